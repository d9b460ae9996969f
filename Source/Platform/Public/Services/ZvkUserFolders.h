#pragma once

#include <string>

namespace hv
{
// The user's folder for an application's own data, where the engine would
// keep its user settings: $XDG_DATA_HOME, else ~/.local/share; empty when
// neither is known. Absolute and without a trailing slash.
std::string ZvkUserSettingsDir();
}  // namespace hv
