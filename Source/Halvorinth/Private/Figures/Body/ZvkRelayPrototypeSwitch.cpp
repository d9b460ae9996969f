#include "Game/Figures/Body/ZvkRelayPrototypeSwitch.h"

#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <string_view>

bool ZvkRelayPrototypeGiven(const std::vector<std::string>& Arguments)
{
    return std::any_of(Arguments.begin(), Arguments.end(), [](const std::string& Argument) {
        return !Argument.empty() && (Argument[0] == '-' || Argument[0] == '/') &&
               hv::ZvkEqualsIgnoreCase(std::string_view(Argument).substr(1), "RelayPrototype");
    });
}

bool ZvkRelayPrototypeEnabled()
{
    static const bool bGiven = ZvkRelayPrototypeGiven(hv::FZvkCommandLine::Arguments());
    return bGiven;
}
