/*
 * Turns what the lobby client hears into calls on the pawn: chat lines, notices, board records,
 * votes and the spectating of a followed racer. Binding fills the client's callbacks, each wrapped
 * so that it looks the pawn up again at the moment it fires and does nothing if the pawn is gone.
 * The record, status and hide handlers then read the client's present state, so the same event can
 * fill the board while connected and clear it otherwise. A follow begun on another server is
 * finished here, when a roster change finally lists the racer. The client must exist before
 * binding, and binding again replaces the earlier handlers.
 */
#include "Game/FrontEnd/Lobby/ZvkLobbyEventHandlers.h"

#include "Game/FrontEnd/Lobby/ZvkLobbyViews.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Lobby/Public/ZvkNoticeLines.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace
{
// The newest lines an admin reply may repeat without being printed again.
constexpr size_t AdminEchoLines = 3;

// Copies the finish as it was sent, with its own rank and flags, unlike the overload below, which
// fixes the place. The two flags become 1 or 0.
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
    Message.Fingerprint = Finish.Identity;
    return Message;
}

// A server record announced in the chat is the room's first place.
FZvkRecordMessage RecordMessageOf(const FZvkRecordAnnouncement& Record)
{
    FZvkRecordMessage Message;
    Message.Player = Record.Player;
    Message.Course = Record.Course;
    Message.Mode = Record.Mode;
    Message.Seconds = Record.Seconds;
    Message.PreviousSeconds = Record.Previous;
    // Only the record flag and the first place are set by hand; bPersonalBest and Ranked are not
    // filled and keep the message's defaults.
    Message.bRecord = 1;
    Message.Rank = 1;
    Message.Loadout = Record.Loadout;
    Message.Fingerprint = Record.Identity;
    return Message;
}

// A handler that runs Body with the pawn while it lives, and does nothing
// once it is gone.
template <class... Args, class Body>
std::function<void(Args...)> WithPawn(AZvkPawn& Pawn, Body Run)
{
    // Callers spell out Args to match the callback's signature, as in WithPawn<bool>, while Body
    // is deduced from the lambda. The closure holds a handle, not a plain pointer, so it can be
    // stored in the client longer than the pawn lives. Forwarding moves arguments taken by value,
    // such as the record rows, and passes references through.
    return [Weak = hv::Handle<AZvkPawn>(&Pawn), Run](Args... Arguments) {
        if (AZvkPawn* Live = Weak.Get())
            Run(*Live, std::forward<Args>(Arguments)...);
    };
}

// Rows are kept only if they are a finished set for a known board on a live connection; otherwise
// the old ones are cleared. The best time and the views are refreshed either way, so neither goes
// on showing the earlier rows.
void OnLobbyRecords(AZvkPawn& Pawn, IZvkLobbyViews& Views, std::vector<FZvkRunRecord> Rows)
{
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    if (Client && Client->IsConnected() && Client->bRecordsComplete && Client->bOwnBoardSet)
    {
        // The board comes from the client's OwnBoard, not from the pawn, so the rows are filed
        // under the board the client holds them for.
        const FZvkBoardKey& Board = Client->OwnBoard;
        Pawn.Run().SetBoardRecords(FZvkBoard{Board.Course, Board.Mode, Board.MapHash, Board.RulesHash, Board.Loadout}, std::move(Rows));
    }
    else
        Pawn.Run().ClearBoardRecords();
    Pawn.Run().RefreshBoardBest();
    Views.RefreshBoard();
}

void OnLobbyStatusText(AZvkPawn& Pawn, const std::string& Text)
{
    Pawn.OnLobbyStatusText(Text);
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    // The identity is announced once per welcome by the lobby's own tick.
    if (!Client || !Client->IsConnected())
    {
        Pawn.Run().ClearBoardRecords();
        Pawn.Spectating->StopSpectating();
        Pawn.PawnLobby->MapVote.Hide();
    }
    Pawn.Run().RefreshBoardBest();
}

void OnLobbyRosterChanged(AZvkPawn& Pawn, IZvkLobbyViews& Views)
{
    IZvkRaceOverlay& Overlay = Pawn.FrontEnd->GetRaceOverlay();
    // The board is redrawn at once only if it is on screen with no menu over it. The mark below is
    // set whenever the overlay is present, shown or not.
    if (Overlay.IsPresent() && Overlay.IsBoardShown() && !Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu))
        Views.RefreshBoard();
    if (Overlay.IsPresent())
        Views.MarkRosterChanged();
    // A racer followed here from another server is watched once they show up.
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    // A copy, because the member is cleared below before the fingerprint is passed on; a reference
    // would then be empty.
    const std::string Pending = Pawn.PawnLobby->PendingFollowFingerprint;
    if (Pending.empty() || !Client || !Client->IsConnected())
        return;
    const bool bArrived = std::any_of(Client->Players.begin(), Client->Players.end(),
                                      [&](const FZvkLobbyPlayer& Player) { return hv::ZvkEqualsIgnoreCase(Player.Fingerprint, Pending); });
    if (!bArrived)
        return;
    // Cleared before the action runs, so a later roster, or one that arrives during the call, does
    // not start the watching a second time.
    Pawn.PawnLobby->PendingFollowFingerprint.clear();
    Pawn.RacerAction("Spectate", Pending);
}

void BindChat(AZvkPawn& Pawn, FZvkLobbyClient& Client)
{
    Client.OnChat = WithPawn<const std::string&, const std::string&, bool>(
        Pawn, [](AZvkPawn& Live, const std::string& Sender, const std::string& Text, bool bFromServer) { Live.OnLobbyChat(Sender, Text, bFromServer); });
    Client.OnGlobalChat = WithPawn<const std::string&, const std::string&, const std::string&>(
        Pawn, [](AZvkPawn& Live, const std::string& Sender, const std::string& Text, const std::string& Room) {
            Live.OnLobbyGlobalChat(Sender, Text, Room);
        });
    Client.OnMapChat = WithPawn<const std::string&, const std::string&>(
        Pawn, [](AZvkPawn& Live, const std::string& Sender, const std::string& Text) { Live.OnLobbyNearbyChat(Sender, Text); });
}

// Two of these callbacks sit on the client's Votes object, which must therefore exist at binding.
// Both kinds of record news pass through RecordMessageOf, so the pawn gets one message type
// whether the server announced a record or reported a finish.
void BindAnnouncements(AZvkPawn& Pawn, FZvkLobbyClient& Client)
{
    Client.OnPresence = WithPawn<const std::string&, const std::string&, const std::string&>(
        Pawn, [](AZvkPawn& Live, const std::string& Player, const std::string& Event, const std::string& EventServer) {
            Live.PostPresenceNotice(Player, Event, EventServer);
        });
    Client.OnRecordAnnounced = WithPawn<const FZvkRecordAnnouncement&>(
        Pawn, [](AZvkPawn& Live, const FZvkRecordAnnouncement& Record) { Live.PostRecordNotice(RecordMessageOf(Record)); });
    // A finish adds its feed row; a top-three personal best also its line.
    Client.OnFinish = WithPawn<const FZvkFinishInfo&>(
        Pawn, [](AZvkPawn& Live, const FZvkFinishInfo& Finish) { Live.PostPersonalBestNotice(RecordMessageOf(Finish)); });
    Client.Votes->OnVoteStatus = WithPawn<FZvkVoteStatus>(Pawn, [](AZvkPawn& Live, FZvkVoteStatus Status) { Live.PostVoteNotice(Status); });
    Client.Votes->OnMapVoteChanged = WithPawn<FZvkMapVoteState>(Pawn, [](AZvkPawn& Live, FZvkMapVoteState State) {
        Live.OnMapVote(FZvkMapVoteRecord{static_cast<int32_t>(State.Id), State.Phase, State.Text});
    });
    Client.OnServerNotice = WithPawn<bool, const std::string&>(
        Pawn, [](AZvkPawn& Live, bool bOk, const std::string& Text) { ZvkOnLobbyAdminReply(Live, bOk, Text); });
}

// The record and roster handlers each hold a shared pointer to the views, which keeps them alive
// until those callbacks are replaced or cleared.
void BindSession(AZvkPawn& Pawn, FZvkLobbyClient& Client, const std::shared_ptr<IZvkLobbyViews>& Views)
{
    Client.OnRecordsComplete = WithPawn<std::vector<FZvkRunRecord>>(
        Pawn, [Views](AZvkPawn& Live, std::vector<FZvkRunRecord> Rows) { OnLobbyRecords(Live, *Views, std::move(Rows)); });
    Client.OnError = WithPawn<const std::string&>(Pawn, [](AZvkPawn& Live, const std::string& Text) { Live.OnLobbyError(Text); });
    // The identity check says why the name may not post times.
    Client.OnNameRejected =
        WithPawn<const std::string&, const std::string&>(Pawn, [](AZvkPawn& Live, const std::string&, const std::string&) { Live.CheckIdentityForPosting(); });
    Client.OnStatus = WithPawn<const std::string&>(Pawn, [](AZvkPawn& Live, const std::string& Text) { OnLobbyStatusText(Live, Text); });
    Client.OnLiveHide = WithPawn<bool>(Pawn, [](AZvkPawn& Live, bool bOn) { ZvkOnLobbyLiveHide(Live, bOn); });
    Client.OnSessionChanged = WithPawn<>(Pawn, [Views](AZvkPawn& Live) { OnLobbyRosterChanged(Live, *Views); });
}
}

void ZvkBindLobbyEventHandlers(AZvkPawn& Pawn, std::shared_ptr<IZvkLobbyViews> Views)
{
    // Without a client there is nothing to bind to, and a client made later needs this call again.
    FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    if (!Client)
        return;
    BindChat(Pawn, *Client);
    BindAnnouncements(Pawn, *Client);
    BindSession(Pawn, *Client, Views);
}

void ZvkUnbindLobbyEventHandlers(AZvkPawn& Pawn)
{
    // PawnLobby is tested before the client is asked for, so this can run on a pawn whose lobby is
    // already gone.
    FZvkLobbyClient* Client = Pawn.PawnLobby ? Pawn.GetLobbyClient() : nullptr;
    if (!Client)
        return;
    // The callbacks cleared here include the two that hold the views, which lets go of them. Those
    // left bound, such as chat and errors, still rely on WithPawn's check once the pawn is gone.
    Client->OnStatus = nullptr;
    Client->OnRecordsComplete = nullptr;
    Client->OnSessionChanged = nullptr;
    Client->Votes->OnMapVoteChanged = nullptr;
    Client->OnServerNotice = nullptr;
    Client->OnPresence = nullptr;
}

void ZvkOnLobbyAdminReply(AZvkPawn& Pawn, bool bOk, const std::string& Text)
{
    if (Text.empty())
        return;
    // The server often says the same in its own line first.
    const std::vector<FZvkChatLine>& Log = Pawn.Chat().GetChatLog();
    // Subtracting only when the log is longer than three avoids wrapping below zero: ten lines
    // start the search at index 7, two lines at index 0.
    const size_t From = Log.size() > AdminEchoLines ? Log.size() - AdminEchoLines : 0;
    // The reply is put through ZvkChatText before it is compared, and case is ignored, so "TIME
    // EXTENDED" matches the server's "Time extended". Lines from players do not count, even with
    // the same words.
    const bool bEchoed = std::any_of(Log.begin() + static_cast<std::ptrdiff_t>(From), Log.end(), [&](const FZvkChatLine& Line) {
        return Line.bFromServer && hv::ZvkEqualsIgnoreCase(Line.Text, ZvkChatText(Text));
    });
    // Only an accepted reply is dropped as an echo. A refusal is printed even when the server has
    // just said the same, so the player sees that the command failed.
    if (bOk && bEchoed)
        return;
    Pawn.ConsolePrint(bOk ? "ADMIN" : "SYSTEM", Text);
}

std::string ZvkLiveHideNotice(bool bOn, bool bAllowanceKnown, double SecondsLeft)
{
    if (!bOn)
        return "Hide off \xC2\xB7 your route is visible";
    if (!bAllowanceKnown)
        return "Hide on \xC2\xB7 your route is hidden";
    // Negative time counts as zero, then half a second is added and the sum floored: 59.49 gives
    // 59 and 125.5 gives 126, shown as 2:06. Rounding before the split into minutes keeps 59.5
    // from showing as 0:60.
    const long long Whole = static_cast<long long>(std::floor(std::max(SecondsLeft, 0.0) + 0.5));
    char Text[64];
    std::snprintf(Text, sizeof Text, "Hide on \xC2\xB7 %lld:%02lld left", Whole / 60, Whole % 60);
    return Text;
}

void ZvkOnLobbyLiveHide(AZvkPawn& Pawn, bool bOn)
{
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    if (!Client)
        return;
    // A known allowance counts only while connected, so one left from an earlier session is not
    // shown. The 0.0 passed otherwise is a filler that the notice does not read.
    const bool bKnown = Client->IsConnected() && Client->bLiveHideKnown;
    Pawn.PostNotice("SYSTEM", ZvkLiveHideNotice(bOn, bKnown, bKnown ? Client->LiveHideSecondsLeft() : 0.0));
}
