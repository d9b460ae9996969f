/*
 * Finds the user's data directory from the environment: XDG_DATA_HOME first, then .local/share
 * under HOME, and an empty string if neither holds an absolute path.
 */
#include "Platform/Public/Services/ZvkUserFolders.h"

#include "Platform/Public/Services/ZvkPaths.h"

#include <cstdlib>

namespace hv
{
namespace
{
std::string FromEnvironment(const char* Name)
{
    // getenv gives null for an unset variable, which std::string must not be built from.
    const char* Value = std::getenv(Name);
    return Value ? std::string(Value) : std::string();
}
}

std::string ZvkUserSettingsDir()
{
    // A relative value is ignored, as the XDG rules ask.
    if (const std::string Data = FromEnvironment("XDG_DATA_HOME"); ZvkIsAbsolutePath(Data))
        return ZvkMakeAbsolutePath(Data, "/");
    if (const std::string Home = FromEnvironment("HOME"); ZvkIsAbsolutePath(Home))
        return ZvkMakeAbsolutePath(Home + "/.local/share", "/");
    return {};
}
}  // namespace hv
