/*
 * Chooses, checks and holds the one record ghost shown on the current board, from the disk store
 * or from the lobby server. Update runs every frame, compares Scene with the keys it holds and
 * sets bReevaluate on a change; Reconsider then picks a source. Requests leave through
 * RequestRecordGhost and their answers return through the callbacks set in Bind. Downloaded and
 * stored bytes both pass through Adopt, which verifies them before they become Replay, and Drop is
 * the way back to showing none. A download that lands in a timed run waits in Deferred.
 */
#include "Game/Lobby/Public/ZvkPawnRecordGhost.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkModule.h"
#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "Game/Profile/Public/ZvkPlayerNames.h"
#include "Game/Profile/Public/ZvkRecordGhostChecks.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <string>

namespace
{
// Held becomes First, Separator and Second joined; true when it read otherwise.
bool HoldJoined(std::string& Held, const std::string& First, const char* Separator, const std::string& Second)
{
    std::string Joined = First + Separator + Second;
    if (Joined == Held)
        return false;
    Held = std::move(Joined);
    return true;
}

// Emptied; true when it held something. Offline and not spectating, the
// keys stay empty every frame without a text made for them.
bool HoldEmpty(std::string& Held)
{
    if (Held.empty())
        return false;
    Held.clear();
    return true;
}
}

// Course "Alpha", mode "CPM" and hashes 12 and 34 give "alpha|cpm|12|34". An empty text means
// there is no board, which callers test for. The loadout is not part of the key.
std::string ZvkBoardKeyText(const FZvkBoardKey& Board)
{
    if (Board.Course.empty() || Board.Mode.empty())
        return {};
    return hv::ZvkLowerAscii(Board.Course) + "|" + hv::ZvkLowerAscii(Board.Mode) + "|" + std::to_string(Board.MapHash) + "|" +
           std::to_string(Board.RulesHash);
}

FZvkPawnRecordGhost::FZvkPawnRecordGhost(std::string StoreFolder) : ReplayPathFor(ZvkRecordGhostReplayPath), Store(std::move(StoreFolder)) {}

FZvkPawnRecordGhost::~FZvkPawnRecordGhost()
{
    // The client's callbacks hold this object's address, so they must go before its members do.
    Unbind();
    zvk_replay_free(&Replay);
}

// The client is not owned. Unbind writes to it, so it must still exist when Unbind or the
// destructor runs.
void FZvkPawnRecordGhost::Bind(FZvkLobbyClient& InClient)
{
    Client = &InClient;
    Client->OnGhostsChanged = [this] { bReevaluate = true; };
    Client->OnGhostRemoved = [this](const FZvkBoardKey& Board, const std::string& Record) { OnRemoved(Board, Record); };
    Client->OnGhostArrived = [this](const FZvkGhostInfo& Info, const std::vector<uint8_t>& Bytes) { OnGhostDownloaded(Info, Bytes); };
    Client->OnGhostFailed = [this](const FZvkBoardKey& Board, const std::string& Reason) {
        OnRequestFailed(Board, Reason, hv::MonotonicSeconds());
    };
    Client->ProvideUploadGhost = [this](const FZvkBoardKey& Board, const std::string& Record, double Seconds, std::vector<uint8_t>& Out) {
        return AnswerRecordGhostRequest(Board, Record, Seconds, Out);
    };
    Client->ProvideGhostAppearance = [this](const FZvkBoardKey& Board, const std::vector<uint8_t>& Bytes) {
        return GetUploadedGhostAppearance(Board, Bytes);
    };
    Client->OnGhostUploadEnded = [](const std::string&, const std::string&) {};
}

// Does nothing without a client, so a second call is harmless.
void FZvkPawnRecordGhost::Unbind()
{
    if (Client == nullptr)
        return;
    Client->OnGhostsChanged = nullptr;
    Client->OnGhostRemoved = nullptr;
    Client->OnGhostArrived = nullptr;
    Client->OnGhostFailed = nullptr;
    Client->ProvideUploadGhost = nullptr;
    Client->ProvideGhostAppearance = nullptr;
    Client->OnGhostUploadEnded = nullptr;
    Client = nullptr;
}

// Empty while disconnected, so callers can compare it with GhostServer to tell whether the shown
// ghost belongs to the server they are on.
std::string FZvkPawnRecordGhost::ConnectedAddress() const
{
    return Client != nullptr && Client->IsConnected() ? Client->ServerAddressText : std::string();
}

// Without a course or mode no board is current, whatever SameBoard would answer.
bool FZvkPawnRecordGhost::IsCurrentBoard(const FZvkBoardKey& Board) const
{
    return !ZvkBoardKeyText(Scene.Board).empty() && Scene.Board.SameBoard(Board);
}

void FZvkPawnRecordGhost::Update()
{
    // The held key is always the text of the parts it was made from: equal
    // parts spare making the text again, as the pawn tells its board every
    // frame, and a board its writer kept spares comparing them.
    const bool bSameBoardParts = Scene.bBoardKept || (Scene.Board.Course == KeyedBoard.Course && Scene.Board.Mode == KeyedBoard.Mode &&
                                                      Scene.Board.MapHash == KeyedBoard.MapHash && Scene.Board.RulesHash == KeyedBoard.RulesHash);
    // Holds for one Update only: unless the writer of Scene sets it again, the next frame compares
    // the parts.
    Scene.bBoardKept = false;
    if (!bSameBoardParts)
        KeyedBoard = Scene.Board;
    // Adopt verifies a replay against Scene.Rules, so a spectator needs the followed racer's rules
    // there before anything is loaded.
    if (Scene.bSpectating)
        Scene.Rules = &Scene.FollowedRules;
    const bool bFollowing = Scene.bSpectating && !Scene.FollowedId.empty();
    if (bFollowing ? HoldJoined(SpectateKey, Scene.FollowedId, "|", Scene.FollowedRecord) : HoldEmpty(SpectateKey))
    {
        ++SpectateKeyChangeCount;
        bReevaluate = true;
    }
    // A change of letter case alone, such as "Alpha" to "alpha", makes the same key and leaves the
    // ghost and any download as they are.
    if (std::string Key; !bSameBoardParts && (Key = ZvkBoardKeyText(Scene.Board)) != BoardKey)
    {
        BoardKey = std::move(Key);
        bReevaluate = true;
        bStoredGhostTried = false;
        // Not forgotten: the stored copy still serves its own board when the player comes back to
        // it.
        if (bActive && !IsCurrentBoard(Ghost.Board))
            Drop(false, "another board is raced");
        if (Client != nullptr && !Client->HasGhostDownloadFor(Scene.Board))
            Client->CancelGhostDownload();
    }
    if (Scene.bSpectating != bLastSpectating)
    {
        bLastSpectating = Scene.bSpectating;
        bReevaluate = true;
    }
    const bool bConnected = Client != nullptr && Client->IsConnected();
    // Going offline empties the identity, so even a reconnect to the same server clears Requested
    // and lets its records be asked for again. RefusedDigests is kept, as bytes that failed
    // verification are the same bytes from any server.
    if (bConnected ? HoldJoined(ServerIdentity, Client->ServerAddressText, "#", Client->ProvenServerId) : HoldEmpty(ServerIdentity))
    {
        Requested.clear();
        PendingRequestKey.clear();
        PendingRequestRecord.clear();
        bReevaluate = true;
    }
    // This is the exact opposite of the test in OnArrived, so a held arrival is not put off a
    // second time.
    if (Deferred.bPending && (!Scene.bTimedRun || Scene.bMenuHolding || Scene.bSpectating))
    {
        FDeferredArrival Taken = std::move(Deferred);
        Deferred = FDeferredArrival{};
        OnArrived(Taken.Info, Taken.Bytes, Taken.Server);
    }
    // bReevaluate stays set here, so the work is done once a board is known.
    if (BoardKey.empty())
        return;
    // The clock is read only for a shown ghost's check or a retry's wait.
    const double Now = (bActive && !Scene.bSpectating) || RetryAt >= 0.0 ? hv::MonotonicSeconds() : 0.0;
    if (!Scene.bSpectating)
        CheckShownRecord(Now);
    if (!bReevaluate && !(RetryAt >= 0.0 && Now >= RetryAt))
        return;
    // Cleared before Reconsider, so that a reevaluation set during it is kept for the next frame.
    bReevaluate = false;
    RetryAt = -1.0;
    // A spectator races the followed racer's record whatever the preference says.
    if (Scene.bSpectating ? !Scene.FollowedRecord.empty() : Scene.bShowRecordGhost)
        Reconsider();
}

// Checks at most four times a second that the shown ghost is still the record, and only for a
// ghost of the connected server. A matching description from the server settles it; otherwise the
// board's first row decides.
void FZvkPawnRecordGhost::CheckShownRecord(double Now)
{
    if (!bActive || Now < NextTopCheckAt)
        return;
    NextTopCheckAt = Now + 0.25;
    const std::string Address = ConnectedAddress();
    if (Address.empty() || Address != GhostServer)
        return;
    const FZvkGhostInfo* Described = Client->Features.bGhosts ? Client->FindGhostInfo(Scene.Board) : nullptr;
    if (Described != nullptr && hv::ZvkEqualsIgnoreCase(Described->Record, Ghost.Record))
        return;
    // An empty FirstRecordId differs from the ghost's record too, so a board known to have no
    // times also drops it.
    if (Scene.bHasBoardRecords && !hv::ZvkEqualsIgnoreCase(Scene.FirstRecordId, Ghost.Record))
        Drop(true, Scene.FirstRecordId.empty() ? "the board has no times" : "the board's #1 is another record");
}

// Takes the first source that applies: the server's description, then the followed racer's record,
// then whatever the store holds for the board. The online sources count only while the raced
// course is the room's course.
void FZvkPawnRecordGhost::Reconsider()
{
    const bool bOnlineCase = Client != nullptr && Scene.bOnline && Client->bWelcomed && Client->Features.bGhosts &&
                             hv::ZvkEqualsIgnoreCase(Scene.Board.Course, Scene.RoomCourse);
    const FZvkGhostInfo* Described = bOnlineCase ? Client->FindGhostInfo(Scene.Board) : nullptr;
    if (Described != nullptr)
    {
        // Copied so that Described does not hang on the client's list while ReconsiderOnline drops
        // ghosts and sends requests.
        const FZvkGhostInfo Copy = *Described;
        ReconsiderOnline(Copy);
        return;
    }
    if (bOnlineCase && Scene.bSpectating)
        return ReconsiderFollowed();
    // One try per board: Update clears the flag when the board key changes. The two nulls accept
    // any stored record.
    if (!bActive && !bStoredGhostTried)
    {
        bStoredGhostTried = true;
        LoadStored(Scene.Board, nullptr, nullptr);
    }
    // A full list may have pushed this board's description out: ask by board.
    if (bOnlineCase && !Scene.bSpectating && Client->ServerGhosts.size() >= ZvkMostServerGhosts && !bActive && !Requested.contains(BoardKey) &&
        !Client->HasGhostDownloadFor(Scene.Board))
        RequestRecordGhost(Scene.Board, BoardKey);
}

// Tries the cheapest way first: the ghost already shown, then the stored copy, then a request.
// True means the described ghost is shown or has just been asked for.
bool FZvkPawnRecordGhost::ReconsiderOnline(const FZvkGhostInfo& Described)
{
    if (Scene.bSpectating && !hv::ZvkEqualsIgnoreCase(Described.Record, Scene.FollowedRecord))
        return false;
    const std::string Address = ConnectedAddress();
    const bool bSameServer = bActive && GhostServer == Address;
    // The player's own record is neither loaded nor requested. A ghost of another record gives way
    // to it, while one already showing that same record stays.
    if (!Scene.bSpectating && IsOwnRecord(Described))
    {
        if (bActive && !hv::ZvkEqualsIgnoreCase(Ghost.Record, Described.Record))
            Drop(bSameServer, "the record is yours now");
        return false;
    }
    // The digest must match as well, so the same record with different bytes is loaded anew.
    if (bSameServer && hv::ZvkEqualsIgnoreCase(Ghost.Record, Described.Record) && hv::ZvkEqualsIgnoreCase(Ghost.Sha256, Described.Sha256))
        return true;
    // The stored copy is forgotten only if it came from this server; what another server gave is
    // kept.
    if (bActive)
        Drop(bSameServer, "the server's record moved on");
    if (LoadStored(Scene.Board, &Described.Record, &Described.Sha256))
        return true;
    // Each reevaluation comes through here, so bytes already refused, asked for, on their way or
    // held back must not be requested again.
    if (RefusedDigests.contains(Described.Sha256) || Requested.contains(Described.Record) || Client->HasGhostDownloadFor(Scene.Board) ||
        (Deferred.bPending && hv::ZvkEqualsIgnoreCase(Deferred.Info.Record, Described.Record)))
        return false;
    return RequestRecordGhost(Scene.Board, Described.Record);
}

// The followed racer's record while the server describes none for its board.
void FZvkPawnRecordGhost::ReconsiderFollowed()
{
    const std::string Record = Scene.FollowedRecord;
    if (bActive && hv::ZvkEqualsIgnoreCase(Ghost.Record, Record) && GhostServer == ConnectedAddress())
        return;
    // No description means no digest to compare, so the record id alone decides whether the stored
    // copy fits.
    if (LoadStored(Scene.Board, &Record, nullptr))
        return;
    if (Requested.contains(Record) || Client->HasGhostDownloadFor(Scene.Board) || (Deferred.bPending && hv::ZvkEqualsIgnoreCase(Deferred.Info.Record, Record)))
        return;
    RequestRecordGhost(Scene.Board, Record);
}

// The client is given only the board. Record is the name the request is remembered by: a record
// id, or the board key when the server's full list had no description. Nothing is remembered if
// the client turns the request down.
bool FZvkPawnRecordGhost::RequestRecordGhost(const FZvkBoardKey& Board, const std::string& Record)
{
    if (Client == nullptr || !Client->RequestGhost(Board))
        return false;
    Requested.insert(Record);
    PendingRequestKey = ZvkBoardKeyText(Board);
    PendingRequestRecord = Record;
    return true;
}

// Only "cancelled" and "rate_limited" allow another try. After other reasons the entry stays in
// Requested, so that reevaluation does not repeat a request that failed.
void FZvkPawnRecordGhost::OnRequestFailed(const FZvkBoardKey& Board, const std::string& Reason, double Now)
{
    std::string Taken;
    if (ZvkBoardKeyText(Board) == PendingRequestKey)
        Taken = PendingRequestRecord;
    PendingRequestKey.clear();
    PendingRequestRecord.clear();
    if (Reason != "cancelled" && Reason != "rate_limited")
        return;
    // The failure was not for the pending request, so the record's name is taken from the server's
    // description if there is one.
    if (Taken.empty() && Client != nullptr)
        if (const FZvkGhostInfo* Described = Client->FindGhostInfo(Board))
            Taken = Described->Record;
    Requested.erase(Taken);
    // A cancelled request is reconsidered on the next Update. A rate-limited one failing at 100.0
    // waits until 103.0.
    if (Reason == "cancelled")
        bReevaluate = true;
    else
        RetryAt = Now + 3.0;
}

void FZvkPawnRecordGhost::OnGhostDownloaded(const FZvkGhostInfo& Info, const std::vector<uint8_t>& Bytes)
{
    if (ZvkBoardKeyText(Info.Board) == PendingRequestKey)
    {
        PendingRequestKey.clear();
        PendingRequestRecord.clear();
    }
    OnArrived(Info, Bytes, ConnectedAddress());
}

// Server is handed in rather than read here, since a deferred ghost may be adopted after the
// connection has changed.
void FZvkPawnRecordGhost::OnArrived(const FZvkGhostInfo& Info, const std::vector<uint8_t>& Bytes, const std::string& Server)
{
    bReevaluate = true;
    if (Scene.bTimedRun && !Scene.bMenuHolding && !Scene.bSpectating)
    {
        // There is one place to wait, so a later arrival replaces an earlier one.
        Deferred = FDeferredArrival{true, Info, Bytes, Server};
        return;
    }
    if (!IsCurrentBoard(Info.Board))
    {
        // The request may have been remembered under either name. Erasing both lets the ghost be
        // asked for again when its board returns.
        Requested.erase(Info.Record);
        Requested.erase(ZvkBoardKeyText(Info.Board));
        return;
    }
    if (bActive)
        Drop(!hv::ZvkEqualsIgnoreCase(Ghost.Record, Info.Record) && GhostServer == Server, "another ghost of the board arrived");
    Adopt(Info, Bytes, false, Server);
}

// Nothing shown is changed until the bytes are verified. A refusal stores the digest, so that the
// same bytes are not tried again, and a refused stored copy is also removed from disk.
bool FZvkPawnRecordGhost::Adopt(const FZvkGhostInfo& Info, const std::vector<uint8_t>& Bytes, bool bFromStore, const std::string& Server)
{
    std::string Error = "no course to check it against";
    zvk_replay Verified{};
    bool bVerified = false;
    zvk_rules Rules{};
    if (Scene.Rules != nullptr && Scene.Course != nullptr)
    {
        Rules = *Scene.Rules;
        FZvkGhostInfo Checked = Info;
        FZvkReplayHeaderInfo Header;
        std::string HeaderError;
        zvk_rules Matched{};
        // A replay may carry another rules hash than its board. With board hash 10 and header hash
        // 7, the current rules must hash to 10 and ZvkMatchRulesHash must find a match for 7; the
        // check then runs against 7. Info is left alone, so the ghost and the store still go by
        // 10.
        if (ZvkCheckReplayHeader(Bytes, Header, HeaderError) && Header.RulesHash != Info.Board.RulesHash &&
            zvk_rules_hash(&Rules) == Info.Board.RulesHash && ZvkMatchRulesHash(Rules, Header.RulesHash, Matched))
        {
            Rules = Matched;
            Checked.Board.RulesHash = Header.RulesHash;
        }
        bVerified = ZvkVerifyRecordGhost(Bytes, Checked, Scene.Course, &Rules, Scene.Timer, Scene.LoadedMapHash, Verified, Error);
    }
    if (!bVerified)
    {
        LastRefusal = Error;
        RefusedDigests.insert(Info.Sha256);
        std::string RemoveError;
        if (bFromStore)
            Store.Remove(Info.Board, Info.Record, RemoveError);
        return false;
    }
    if (!bFromStore)
    {
        // Failing to store the ghost does not stop it from being shown.
        std::string KeepError;
        Store.Keep(Info, Bytes, Server, KeepError);
    }
    // The old replay is freed before the assignment, which hands Verified's memory to Replay.
    // Verified must not be freed after this.
    zvk_replay_free(&Replay);
    Replay = Verified;
    GhostRules = Rules;
    bActive = true;
    Ghost = Info;
    // Counts drops as well, so a ghost replaced through Drop raises it by two.
    ++GhostChangeCount;
    GhostServer = Server;
    return true;
}

// A null Record or Digest matches any entry. Mismatched and refused entries are turned away before
// Lookup fetches their bytes.
bool FZvkPawnRecordGhost::LoadStored(const FZvkBoardKey& Board, const std::string* Record, const std::string* Digest)
{
    Store.EnsureLoaded();
    const FZvkRecordGhostEntry* Entry = Store.FindEntry(Board);
    if (Entry == nullptr || (Record != nullptr && !hv::ZvkEqualsIgnoreCase(*Record, Entry->Record)) || (Digest != nullptr && !hv::ZvkEqualsIgnoreCase(*Digest, Entry->Sha256)) ||
        RefusedDigests.contains(Entry->Sha256))
        return false;
    // A named record is one the connected server vouches for, so the ghost counts as that server's
    // from here on, wherever the file first came from.
    const std::string Server = Record != nullptr ? ConnectedAddress() : Entry->Server;
    FZvkGhostInfo Info;
    std::vector<uint8_t> Bytes;
    std::string Error;
    if (!Store.Lookup(Board, Info, Bytes, Error))
        return false;
    return Adopt(Info, Bytes, true, Server);
}

void FZvkPawnRecordGhost::Drop(bool bForget, const std::string& Reason)
{
    if (!bActive)
        return;
    if (bForget)
    {
        std::string Error;
        // Must come before Ghost is reset below, as it names the entry to remove.
        Store.Remove(Ghost.Board, Ghost.Record, Error);
    }
    zvk_replay_free(&Replay);
    // The pointers just freed must not stay behind, since Adopt and the destructor free Replay
    // again.
    Replay = zvk_replay{};
    bActive = false;
    Ghost = FZvkGhostInfo{};
    ++GhostChangeCount;
    GhostServer.clear();
    LastDropReason = Reason;
}

void FZvkPawnRecordGhost::OnRemoved(const FZvkBoardKey& Board, const std::string& Record)
{
    if (bActive && hv::ZvkEqualsIgnoreCase(Ghost.Record, Record) && GhostServer == ConnectedAddress())
        Drop(true, "the server removed it");
    else
    {
        std::string Error;
        Store.Remove(Board, Record, Error);
    }
    // Otherwise a removed ghost held back during a run would be adopted when the run ends.
    if (Deferred.bPending && hv::ZvkEqualsIgnoreCase(Deferred.Info.Record, Record))
        Deferred = FDeferredArrival{};
    // If the server describes the record again, it can be requested again.
    Requested.erase(Record);
    bReevaluate = true;
}

// Goes from the strongest evidence to the weakest. A fingerprint settles it alone, so a shared
// name cannot make another player's record yours.
bool FZvkPawnRecordGhost::IsOwnRecord(const FZvkGhostInfo& Info) const
{
    if (!Info.Fingerprint.empty())
    {
        if (Client != nullptr && Client->IsConnected() && Client->IsOwnFingerprint(Info.Fingerprint))
            return true;
        return ZvkSameIdentityKey(Scene.PlayerFingerprint, Info.Fingerprint);
    }
    // OwnRowOf may give no answer for a record; the holder's name then decides.
    if (Scene.bHasBoardRecords && Scene.OwnRowOf && IsCurrentBoard(Info.Board))
        if (const std::optional<bool> bOwnRow = Scene.OwnRowOf(Info.Record))
            return *bOwnRow;
    return ZvkSameName(Info.Holder, Scene.PlayerName);
}
