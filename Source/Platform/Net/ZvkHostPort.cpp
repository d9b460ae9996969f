/*
 * Splits address text into a host and a port and checks both, character by character. A port that
 * is absent or empty falls back to the default, which must pass the same range check.
 */
#include "Platform/Net/ZvkHostPort.h"

#include <algorithm>

namespace hv
{
namespace
{
constexpr size_t LongestHost = 253;
// Five digits reach 99999 at most, so the sum below cannot overflow; the final check turns away
// what exceeds 65535.
constexpr size_t LongestPort = 5;

bool IsSpace(char C)
{
    return C == ' ' || (C >= '\t' && C <= '\r');
}

std::string_view TrimSpaces(std::string_view Text)
{
    while (!Text.empty() && IsSpace(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsSpace(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

bool IsHostCharacter(char C)
{
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '-' || C == '.' || C == '_';
}
}

// Use the outputs only on true: "a b:80" fails but leaves port 80 behind. "::1" splits at its last
// colon into the host ":", which is refused.
bool ZvkParseHostPort(std::string_view Text, int32_t DefaultPort, std::string& OutHost, int32_t& OutPort)
{
    const std::string_view Trimmed = TrimSpaces(Text);
    const size_t Colon = Trimmed.rfind(':');
    const std::string_view HostText = Colon == std::string_view::npos ? Trimmed : Trimmed.substr(0, Colon);
    const std::string_view PortText = Colon == std::string_view::npos ? std::string_view() : Trimmed.substr(Colon + 1);
    OutPort = DefaultPort;
    if (!PortText.empty())
    {
        if (PortText.size() > LongestPort)
            return false;
        int32_t Value = 0;
        for (const char Digit : PortText)
        {
            if (Digit < '0' || Digit > '9')
                return false;
            Value = Value * 10 + (Digit - '0');
        }
        OutPort = Value;
    }
    OutHost = TrimSpaces(HostText);
    return !OutHost.empty() && OutHost.size() <= LongestHost && std::all_of(OutHost.begin(), OutHost.end(), IsHostCharacter) &&
           OutPort >= 1 && OutPort <= 65535;
}
}
