/*
 * Turns the lobby client's state into identity notices for the player, and ties the client's
 * known-server checks to the player's identity. VisitOf copies what the notices need into a plain
 * record, read both when the status is announced and before a time is posted. Rejoining goes
 * through ConnectLobby, which binds the handlers again before it connects.
 */
#include "Game/Lobby/Client/ZvkPlayerIdentity.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"

namespace
{
constexpr const char* IdentityTag = "IDENTITY";

FZvkIdentityVisit VisitOf(const FZvkLobbyClient* Client)
{
    FZvkIdentityVisit Visit;
    // A client that is connected but not yet welcomed still counts as offline: the visit keeps its
    // defaults.
    if (!Client || !Client->bConnected || !Client->bWelcomed)
        return Visit;
    Visit.bOnline = true;
    Visit.bServerIdentifies = Client->Features.bIdentity;
    Visit.bIdentified = Client->bIdentityActive;
    Visit.bHasResult = Client->ServerIdentityInfo.bPresent;
    Visit.bNameOwned = Client->ServerIdentityInfo.bOwned;
    Visit.MovedTimes = Client->ServerIdentityInfo.Legacy;
    Visit.ReleasedNames = Client->ServerIdentityInfo.Released;
    Visit.NameCode = Client->PostingBlockCode;
    Visit.NameMessage = Client->PostingBlockMessage;
    Visit.bMaySubmitTime = Client->CanSubmitTime();
    return Visit;
}
}

// Both handlers hold the identity by reference, so it must live for as long as the client can call
// them.
void ZvkBindIdentityHandlers(FZvkLobbyClient& Client, FZvkPlayerIdentity& Identity)
{
    Client.CheckKnownServerHandler = [&Identity](const std::string& ServerId, const std::string& Address, std::string& OutMessage) {
        return ZvkCheckKnownServerAddress(Identity, ServerId, Address, OutMessage);
    };
    Client.RememberServerHandler = [&Identity](const std::string& ServerId, const std::string& Address) {
        ZvkRememberServerAddress(Identity, ServerId, Address);
    };
}

void AZvkPawn::AnnounceIdentityStatus()
{
    FZvkPawnLobby& Lobby = *PawnLobby;
    const bool bHasFingerprint = Lobby.Identity && !Lobby.Identity->GetFingerprint().empty();
    const std::string& Player = FZvkLocalProfile::Get().GetPreferences().player;
    for (const std::string& Text : Lobby.IdentityNotices.AnnounceStatus(VisitOf(Lobby.Client.get()), Player, bHasFingerprint))
        PostNotice(IdentityTag, Text);
}

// Returns true when posting is refused, not when it is allowed. A notice is posted whichever the
// answer.
bool AZvkPawn::CheckIdentityForPosting()
{
    std::string Notice;
    const bool bRefused = PawnLobby->IdentityNotices.CheckForPosting(VisitOf(PawnLobby->Client.get()), Notice);
    if (!Notice.empty())
        PostNotice(IdentityTag, Notice);
    return bRefused;
}

bool AZvkPawn::RejoinWithIdentity()
{
    FZvkPawnLobby& Lobby = *PawnLobby;
    if (!IsOnline() || !Lobby.Identity)
        return false;
    PostNotice(IdentityTag, ZvkRejoinNotice(Lobby.Identity->GetFingerprint()));
    // ConnectLobby trimmed and clamped this address when it stored it, so passing it through again
    // leaves it unchanged.
    ConnectLobby(Lobby.LastHost, Lobby.LastPort);
    return true;
}
