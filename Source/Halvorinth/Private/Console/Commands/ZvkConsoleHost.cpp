#include "Game/Console/Public/Slots/ZvkConsoleHost.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Profile/Public/ZvkParseStyleName.h"

bool FZvkNullConsoleHost::HandleTasCommand(std::string_view, std::string_view, std::string& OutText)
{
    OutText.clear();
    return false;
}

std::string FZvkNullConsoleHost::GetStyleName() const
{
    return "CPM";
}

bool FZvkNullConsoleHost::ParseStyleName(std::string_view Text, uint32_t& OutStyle) const
{
    return ZvkParseStyleName(ZvkTrimConsole(Text), OutStyle);
}

bool FZvkNullConsoleHost::FollowPlayerByName(std::string_view, std::string& OutText)
{
    OutText.clear();
    return false;
}

namespace
{
bool IsHostCharacter(char C)
{
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '.' || C == '-';
}
}

bool FZvkNullConsoleHost::ParseHostPort(std::string_view Text, int32_t DefaultPort, std::string& OutHost, int32_t& OutPort) const
{
    const std::string Trimmed = ZvkTrimConsole(Text);
    const size_t Colon = Trimmed.find(':');
    const std::string Host = Trimmed.substr(0, Colon);
    if (Host.empty() || Host.size() > 253)
        return false;
    for (char C : Host)
        if (!IsHostCharacter(C))
            return false;
    int32_t Port = DefaultPort;
    if (Colon != std::string::npos)
    {
        const std::string PortText = Trimmed.substr(Colon + 1);
        if (PortText.empty() || PortText.size() > 5)
            return false;
        Port = 0;
        for (char C : PortText)
        {
            if (C < '0' || C > '9')
                return false;
            Port = Port * 10 + (C - '0');
        }
        if (Port < 1 || Port > 65535)
            return false;
    }
    OutHost = Host;
    OutPort = Port;
    return true;
}
