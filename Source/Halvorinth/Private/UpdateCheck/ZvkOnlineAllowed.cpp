/*
 * Online use is allowed unless ZvkOfflineOnly is on the command line while the flag is still
 * false.
 */
#include "UpdateCheck/ZvkOnlineAllowed.h"

#include "ZvkCommandLine.h"

std::atomic<bool> GZvkOnlineAllowed{false};

bool ZvkIsOnlineUseAllowed() { return !FZvkCommandLine::Has("ZvkOfflineOnly") || GZvkOnlineAllowed.load(); }
