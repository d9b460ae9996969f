#pragma once

#include <string>

// With -ZvkOfflineOnly the game joins no server until the update check has
// seen that this build is current; the check raises the flag.
void ZvkSetOnlineAllowed(bool bAllowed);
bool ZvkIsOnlineAllowed();

// Empty when joining may go ahead; otherwise the sentence that says why not.
std::string ZvkOnlineGateRefusal();
