/*
 * Connects the lobby client's callbacks to the pawn, which does the posting. Each handler holds
 * the pawn by reference and passes its arguments on; only a finish is converted first, into the
 * record message that the line functions read. Client.Votes must exist before binding, since its
 * callback is set here too.
 */
#include "Game/Lobby/Notices/ZvkLobbyNotices.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Pawn/Public/ZvkPawn.h"

namespace
{
FZvkRecordMessage RecordMessageOf(const FZvkFinishInfo& Finish)
{
    FZvkRecordMessage Message;
    Message.Player = Finish.Player;
    Message.Course = Finish.Course;
    Message.Mode = Finish.Mode;
    Message.Seconds = Finish.Seconds;
    Message.PreviousSeconds = Finish.Previous;
    Message.bPersonalBest = Finish.bPersonalBest ? 1 : 0;
    Message.bRecord = Finish.bRecord ? 1 : 0;
    Message.Rank = Finish.Rank;
    Message.Ranked = Finish.Ranked;
    Message.Loadout = Finish.Loadout;
    // The pawn compares this with the player's own fingerprint, so that the player's own record
    // makes no chat sound.
    Message.Fingerprint = Finish.Identity;
    return Message;
}
}

void ZvkBindLobbyNotices(AZvkPawn& Pawn, FZvkLobbyClient& Client)
{
    Client.OnPresence = [&Pawn](const std::string& Player, const std::string& Event, const std::string& EventServer) {
        Pawn.PostPresenceNotice(Player, Event, EventServer);
    };
    Client.OnFinish = [&Pawn](const FZvkFinishInfo& Finish) {
        const FZvkRecordMessage Message = RecordMessageOf(Finish);
        // Runs for records too, because it also adds the finish feed row. It makes no chat line
        // for a record, so the call below does not announce the finish twice.
        Pawn.PostPersonalBestNotice(Message);
        if (Message.bRecord)
            Pawn.PostRecordNotice(Message);
    };
    Client.Votes->OnVoteStatus = [&Pawn](const FZvkVoteStatus& Status) { Pawn.PostVoteNotice(Status); };
    Client.OnChat = [&Pawn](const std::string& Sender, const std::string& Text, bool bFromServer) {
        Pawn.OnLobbyChat(Sender, Text, bFromServer);
    };
    Client.OnGlobalChat = [&Pawn](const std::string& Sender, const std::string& Text, const std::string& Room) {
        Pawn.OnLobbyGlobalChat(Sender, Text, Room);
    };
    Client.OnMapChat = [&Pawn](const std::string& Sender, const std::string& Text) { Pawn.OnLobbyNearbyChat(Sender, Text); };
    Client.OnStatus = [&Pawn](const std::string& Text) { Pawn.OnLobbyStatusText(Text); };
    Client.OnError = [&Pawn](const std::string& Text) { Pawn.OnLobbyError(Text); };
    // The identity check says why the name may not post times.
    Client.OnNameRejected = [&Pawn](const std::string&, const std::string&) { Pawn.CheckIdentityForPosting(); };
}
