// What the player can do with another racer: write to them, look at their
// profile, join them on their course or watch them, here on this server; a
// racer elsewhere is followed to their server when the server list knows
// it, else found through the server list.
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <optional>

namespace
{
std::optional<FZvkLobbyPlayer> FindRacer(const FZvkLobbyClient* Client, const std::string& Fingerprint)
{
    if (!Client || !Client->IsConnected() || Fingerprint.empty())
        return std::nullopt;
    const auto Found = std::find_if(Client->Players.begin(), Client->Players.end(),
                                    [&](const FZvkLobbyPlayer& Player) { return hv::ZvkEqualsIgnoreCase(Player.Fingerprint, Fingerprint); });
    return Found != Client->Players.end() ? std::optional<FZvkLobbyPlayer>(*Found) : std::nullopt;
}
}

void AZvkPawn::RacerAction(const std::string& Action, const std::string& Fingerprint)
{
    if (hv::ZvkEqualsIgnoreCase(Action, "Message"))
    {
        PrivateMessages->OpenConversation(Fingerprint, std::string());
        return;
    }
    if (hv::ZvkEqualsIgnoreCase(Action, "Info"))
    {
        FrontEnd->ShowRacerProfile(Fingerprint);
        return;
    }
    const bool bSpectate = hv::ZvkEqualsIgnoreCase(Action, "Spectate");
    if (!bSpectate && !hv::ZvkEqualsIgnoreCase(Action, "Join"))
        return;
    const FZvkLobbyClient* Client = GetLobbyClient();
    if (const std::optional<FZvkLobbyPlayer> Racer = FindRacer(Client, Fingerprint))
    {
        // A racer who only watches has no run to watch.
        if (ZvkSameRacerId(Racer->Id, Client->OwnId) || (bSpectate && Racer->bSpectating))
            return;
        if (bSpectate)
            Spectating->StartSpectating();
        else if (Mode().Is(EZvkPawnMode::Spectate))
            Spectating->StopSpectating();
        if (!Racer->Course.empty() && !hv::ZvkEqualsIgnoreCase(Racer->Course, Client->RoomCourse))
            SelectCourse(Racer->Course, Run().GetStyleName());
        std::string Followed;
        if (bSpectate)
            Spectating->FollowRacerByName(Racer->Name, Followed);
        SetFrontEndOpen(false, false);
        return;
    }
    FZvkNetworkPresence Presence;
    const bool bKnown = !Fingerprint.empty() && PrivateMessages->FindPresence(Fingerprint, Presence);
    std::string Host;
    int32_t Port = 0;
    if (bKnown && !Presence.Server.empty() && FrontEnd->FindServerNamed(Presence.Server, Host, Port))
    {
        // The roster of that server says when they are there to be watched.
        PawnLobby->PendingFollowFingerprint = bSpectate ? Fingerprint : std::string();
        ConnectLobby(Host, Port);
        return;
    }
    const std::string Sentence = bKnown && !Presence.Server.empty()
                                     ? ZvkStripNameCodes(Presence.Name) + " is on " + Presence.Server + ": pick that server in the Server list to join them."
                                     : std::string("This racer is not in this room: pick their server in the Server list.");
    ConsolePrint("SYSTEM", Sentence);
    OpenFrontEndWindow("servers");
    FrontEnd->PointToServerList(Sentence);
}
