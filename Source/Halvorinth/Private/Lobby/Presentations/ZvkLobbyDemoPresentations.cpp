/*
 * Passes the demo side's presentation calls to the lobby client and reads results back from the
 * client's Presentation record. Without a client, requests return false, lists and texts come back
 * empty, and commands do nothing. The two Take methods empty what they read, so an error or a
 * received demo is handed over once. The list of shows leaves out the player's own show and those
 * of blocked hosts.
 */
#include "Game/Lobby/Presentations/ZvkLobbyDemoPresentations.h"

#include "Game/Demos/Public/ZvkPresentationSteps.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <utility>

bool FZvkLobbyDemoPresentations::AreAvailable() const { return Client && Client->ArePresentationsAvailable(); }

// The pointer leads into the client's live record, so its contents change as messages arrive, and
// it must not outlive the client.
const FZvkLobbyPresentation* FZvkLobbyDemoPresentations::GetRecord() const { return Client ? &Client->Presentation : nullptr; }

bool FZvkLobbyDemoPresentations::StartPresentation(const FZvkDemoMeta& Meta, const std::vector<uint8_t>& Bytes)
{
    return Client && Client->StartPresentation(Meta, Bytes);
}

void FZvkLobbyDemoPresentations::EndPresentation()
{
    if (Client)
        Client->EndPresentation();
}

bool FZvkLobbyDemoPresentations::WatchPresentation(std::string_view ShowId)
{
    return Client && Client->WatchPresentation(std::string(ShowId));
}

void FZvkLobbyDemoPresentations::LeavePresentation()
{
    if (Client)
        Client->LeavePresentation();
}

void FZvkLobbyDemoPresentations::SendControl(const FZvkPresentControl& Control)
{
    if (Client)
        Client->SendPresentControl(Control);
}

void FZvkLobbyDemoPresentations::SendReadyView()
{
    if (Client)
        Client->SendPresentReadyView();
}

std::string FZvkLobbyDemoPresentations::TakeError()
{
    return Client ? std::exchange(Client->Presentation.PresentError, {}) : std::string();
}

std::vector<uint8_t> FZvkLobbyDemoPresentations::TakeReceivedDemo()
{
    return Client ? std::exchange(Client->Presentation.ReceivedDemo, {}) : std::vector<uint8_t>();
}

// A host who is missing from the roster has no fingerprint to test, so that host counts as not
// blocked.
bool FZvkLobbyDemoPresentations::IsPresenterBlocked(std::string_view HostId) const
{
    if (!Client || !IsFingerprintBlocked)
        return false;
    const FZvkLobbyPlayer* Host = Client->FindPlayer(HostId);
    return Host != nullptr && IsFingerprintBlocked(Host->Fingerprint);
}

std::vector<std::pair<std::string, std::string>> FZvkLobbyDemoPresentations::ListShows() const
{
    std::vector<std::pair<std::string, std::string>> Listed;
    if (!AreAvailable())
        return Listed;
    const FZvkLobbyPresentation& Record = Client->Presentation;
    // Ids are compared without regard to case, as in the message handler, so the own show is left
    // out even if the server changed its letter case.
    for (const FZvkLobbyShow& Show : Record.Shows)
        if (!hv::ZvkEqualsIgnoreCase(Show.Id, Record.PresentId) && !IsPresenterBlocked(Show.Host))
            Listed.emplace_back(Show.Id, ZvkShowListText(Show));
    return Listed;
}
