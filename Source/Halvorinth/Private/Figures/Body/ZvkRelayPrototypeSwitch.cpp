/*
 * Looks for named switches among the process's command-line arguments.
 */
#include "Game/Figures/Body/ZvkRelayPrototypeSwitch.h"

#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <string_view>

namespace
{
bool SwitchGiven(const std::vector<std::string>& Arguments, std::string_view Switch)
{
    return std::any_of(Arguments.begin(), Arguments.end(), [Switch](const std::string& Argument) {
        // The empty check must precede reading Argument[0]. Just one mark is dropped, so
        // "-relaygpu" matches and "--RelayGpu" doesn't.
        return !Argument.empty() && (Argument[0] == '-' || Argument[0] == '/') && hv::ZvkEqualsIgnoreCase(std::string_view(Argument).substr(1), Switch);
    });
}
}

bool ZvkRelayPrototypeGiven(const std::vector<std::string>& Arguments)
{
    return SwitchGiven(Arguments, "RelayPrototype");
}

bool ZvkRelayGpuEnabled()
{
    return SwitchGiven(hv::FZvkCommandLine::Arguments(), "RelayGpu");
}

bool ZvkRelayPrototypeEnabled()
{
    // The static is filled on the first call, so later argument changes have no effect.
    static const bool bGiven = ZvkRelayPrototypeGiven(hv::FZvkCommandLine::Arguments());
    return bGiven;
}
