/*
 * Keeps one atomic flag for the whole process, false at start, and combines it with command line
 * switches into a refusal text. Without -ZvkOfflineOnly the flag has no influence and the refusal
 * is empty.
 */
#include "Game/Lobby/Client/ZvkLobbyOnlineGate.h"

#include "Platform/Public/Services/ZvkCommandLine.h"

#include <atomic>

namespace
{
std::atomic<bool> GOnlineAllowed{false};
}

void ZvkSetOnlineAllowed(bool bAllowed) { GOnlineAllowed = bAllowed; }

bool ZvkIsOnlineAllowed() { return GOnlineAllowed; }

std::string ZvkOnlineGateRefusal()
{
    if (!hv::FZvkCommandLine::Has("ZvkOfflineOnly") || GOnlineAllowed)
        return {};
    std::string ProfileDir;
    // ProfileDir serves as a probe: the softer wording needs -ZvkOnlineAfterCheck and no readable
    // ZvkProfileDir value.
    if (hv::FZvkCommandLine::Has("ZvkOnlineAfterCheck") && !hv::FZvkCommandLine::Value("ZvkProfileDir", ProfileDir))
        return "Offline for now: the update check has not succeeded yet. Online opens as soon as this game reaches the update "
               "service and sees it is current, or start Halvorinth again.";
    return "Offline play only: the update check did not finish. Close the game and start Halvorinth again to check for updates "
           "before joining a server.";
}
