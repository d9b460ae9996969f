#pragma once

// The record ghost of the pawn: which board's server record it shows, when
// it asks the lobby for that ghost and asks again, how an arrived or stored
// ghost is verified by re-simulation before it is kept or shown, and when it
// is dropped. The figure that runs the adopted replay reads the result.

#include "Game/Profile/Public/ZvkGhostInfo.h"
#include "Game/Profile/Public/ZvkRecordGhosts.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "zvk.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class FZvkLobbyClient;

// The rules' style and loadout a board's mode and loadout names were
// written from; bFromRules is false for names taken from anywhere else.
struct FZvkBoardNamesSource
{
    bool bFromRules = false;
    uint32_t Style = 0;
    uint32_t Loadout = 0;
};

// What the pawn tells the record ghost each frame.
struct FZvkRecordGhostScene
{
    // The raced board; an empty course when none is raced.
    FZvkBoardKey Board;
    // Where the pawn took Board's names from, so that unchanged rules leave
    // them unread.
    FZvkBoardNamesSource BoardNames;
    // Set by a writer that left every part of Board as the last Update read
    // it, so that the parts are not compared again; Update clears it.
    bool bBoardKept = false;
    bool bTimedRun = false;
    bool bMenuHolding = false;
    bool bShowRecordGhost = true;
    bool bOnline = false;
    // The room's course as the server last announced it.
    std::string RoomCourse;
    // The loaded course a ghost is re-simulated on; null without one.
    const zvk_course* Course = nullptr;
    const zvk_rules* Rules = nullptr;
    const zvk_timer* Timer = nullptr;
    uint32_t LoadedMapHash = 0;
    // The server's records of the board, when the pawn holds them.
    bool bHasBoardRecords = false;
    // The record id of their first row; empty when there are no rows.
    std::string FirstRecordId;
    std::string PlayerFingerprint;
    std::string PlayerName;
    // Whether the server's row of a record, among those records, is the
    // player's own; none without such a row.
    std::function<std::optional<bool>(const std::string& Record)> OwnRowOf;
    // While spectating the followed racer's board is raced: its rules (Rules
    // points at them), the racer's id and the record its state names; the
    // id and record are empty without a followed state.
    bool bSpectating = false;
    zvk_rules FollowedRules{};
    std::string FollowedId;
    std::string FollowedRecord;
};

// Record ids and digests, which servers may write in either case.
struct FZvkIdLessIgnoreCase
{
    bool operator()(const std::string& A, const std::string& B) const { return hv::ZvkCompareIgnoreCase(A, B) < 0; }
};
using FZvkIdsIgnoringCase = std::set<std::string, FZvkIdLessIgnoreCase>;

// "<course>|<mode>|<map hash>|<rules hash>"; empty when course or mode is.
std::string ZvkBoardKeyText(const FZvkBoardKey& Board);

class FZvkPawnRecordGhost
{
public:
    explicit FZvkPawnRecordGhost(std::string StoreFolder);
    ~FZvkPawnRecordGhost();
    FZvkPawnRecordGhost(const FZvkPawnRecordGhost&) = delete;
    FZvkPawnRecordGhost& operator=(const FZvkPawnRecordGhost&) = delete;

    // Binds the lobby client's ghost handlers to this ghost; the client
    // must outlive it or be unbound first.
    void Bind(FZvkLobbyClient& InClient);
    void Unbind();

    // The scene this frame's is written over, in place, so that its strings
    // keep their room; Update reads it.
    FZvkRecordGhostScene& EditScene() { return Scene; }
    const FZvkRecordGhostScene& GetScene() const { return Scene; }
    // Once per frame, after the lobby client's tick and the scene's writing.
    void Update();

    bool RequestRecordGhost(const FZvkBoardKey& Board, const std::string& Record);
    void OnRequestFailed(const FZvkBoardKey& Board, const std::string& Reason, double Now);
    void OnGhostDownloaded(const FZvkGhostInfo& Info, const std::vector<uint8_t>& Bytes);
    void OnArrived(const FZvkGhostInfo& Info, const std::vector<uint8_t>& Bytes, const std::string& Server);
    bool Adopt(const FZvkGhostInfo& Info, const std::vector<uint8_t>& Bytes, bool bFromStore, const std::string& Server);
    // Record and digest, when given, must be the stored entry's.
    bool LoadStored(const FZvkBoardKey& Board, const std::string* Record, const std::string* Digest);
    void Drop(bool bForget, const std::string& Reason);
    void OnRemoved(const FZvkBoardKey& Board, const std::string& Record);
    bool IsOwnRecord(const FZvkGhostInfo& Info) const;
    // Moves on whenever a ghost is adopted or dropped, so that a holder of
    // what the adopted ghost reads can tell it still stands.
    uint64_t GetGhostChangeCount() const { return GhostChangeCount; }
    // "<followed id>|<its record>" while spectating a racer, else empty; the
    // shown ghost restarts whenever it changes.
    const std::string& GetSpectateKey() const { return SpectateKey; }
    // Moves on whenever the spectate key reads otherwise.
    uint64_t GetSpectateKeyChangeCount() const { return SpectateKeyChangeCount; }
    // The player's best replay of the board when it matches the record.
    bool AnswerRecordGhostRequest(const FZvkBoardKey& Board, const std::string& Record, double RecordSeconds,
                                  std::vector<uint8_t>& OutBytes);
    // The figure to send with those bytes: the side file of the replay last
    // answered, else of the board's offline best; the defaults unless the
    // file names exactly these bytes.
    FZvkGhostAppearance GetUploadedGhostAppearance(const FZvkBoardKey& Board, const std::vector<uint8_t>& Bytes) const;

    // The adopted ghost.
    bool bActive = false;
    FZvkGhostInfo Ghost;
    zvk_replay Replay{};
    zvk_rules GhostRules{};
    std::string GhostServer;

    // Why the last ghost was dropped and why the last one was refused; for
    // logs, never shown.
    std::string LastDropReason;
    std::string LastRefusal;
    std::string LastAnsweredReplayPath;

    // The player's best replay of a board (map hash, rules hash, online);
    // the profile's replays folder unless a test points elsewhere.
    std::function<std::string(uint32_t, uint32_t, bool)> ReplayPathFor;
    // Whether the board's course file of its map hash is on this PC; the
    // course catalogue's answer unless a test says otherwise.
    std::function<bool(const FZvkBoardKey&)> HasCourseFile;
    // Where the notice about the player's missing record replay goes; once
    // in the pawn's life.
    std::function<void(const std::string&)> PrintNotice;
    bool bMissingReplayNoticeShown = false;

    FZvkRecordGhosts Store;
    // Record ids (or board key texts) asked for on this server.
    FZvkIdsIgnoringCase Requested;
    FZvkIdsIgnoringCase RefusedDigests;

private:
    struct FDeferredArrival
    {
        bool bPending = false;
        FZvkGhostInfo Info;
        std::vector<uint8_t> Bytes;
        std::string Server;
    };

    std::string ConnectedAddress() const;
    bool IsCurrentBoard(const FZvkBoardKey& Board) const;
    void CheckShownRecord(double Now);
    void Reconsider();
    bool ReconsiderOnline(const FZvkGhostInfo& Described);
    void ReconsiderFollowed();

    FZvkLobbyClient* Client = nullptr;
    uint64_t GhostChangeCount = 0;
    FZvkRecordGhostScene Scene;
    // The board parts BoardKey was made from.
    FZvkBoardKey KeyedBoard;
    std::string BoardKey;
    std::string SpectateKey;
    uint64_t SpectateKeyChangeCount = 0;
    bool bLastSpectating = false;
    std::string ServerIdentity;
    bool bReevaluate = true;
    bool bStoredGhostTried = false;
    double RetryAt = -1.0;
    double NextTopCheckAt = 0.0;
    std::string PendingRequestKey;
    std::string PendingRequestRecord;
    FDeferredArrival Deferred;
};
