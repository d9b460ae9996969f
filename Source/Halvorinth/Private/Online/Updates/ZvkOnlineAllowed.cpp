/*
 * Permits online use unless ZvkOfflineOnly is given while the flag is false.
 */
#include "Game/Online/Public/ZvkOnlineAllowed.h"

#include "Platform/Public/Services/ZvkCommandLine.h"

std::atomic<bool> GZvkOnlineAllowed{false};

bool ZvkIsOnlineUseAllowed() { return !hv::FZvkCommandLine::Has("ZvkOfflineOnly") || GZvkOnlineAllowed.load(); }
