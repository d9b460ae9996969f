/*
 * Gives the answers of a console host with no game behind it: requests fail with empty text, and
 * the style name is fixed.
 */
#include "Game/Console/Public/Slots/ZvkConsoleHost.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Profile/Public/ZvkParseStyleName.h"

bool FZvkNullConsoleHost::HandleTasCommand(std::string_view, std::string_view, std::string& OutText)
{
    // Emptied so that text from an earlier call is not shown as this one's answer.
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
