#pragma once

#include <atomic>

// Set once the update check has found this game up to date; lifts an
// offline-only start (the switch ZvkOfflineOnly with ZvkOnlineAfterCheck).
extern std::atomic<bool> GZvkOnlineAllowed;

// True unless the game started offline-only and no check has lifted it.
bool ZvkIsOnlineUseAllowed();
