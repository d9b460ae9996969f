#pragma once

#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FZvkBoardRecordRow
{
    std::string Course;
    std::string Mode;
    std::string Loadout;
    std::string Player;
    std::string RecordedAt;
    std::string IdentityKey;
    double Seconds = 0.0;
    double MaxSpeed = -1.0;
    double AvgSpeed = -1.0;
    double Distance = -1.0;
    double StartSpeed = -1.0;
    int32_t Rank = 0;
    bool bSegmented = false;
};

// The speed record holders a records page came with (named apart from the
// profile's award pair, which the run tracker keeps).
struct FZvkBoardSpeedAwards
{
    double AwardSpeed = -1.0;
    std::string AwardPlayer;
    double AllTimeSpeed = -1.0;
    std::string AllTimePlayer;
};

// What is known of one board's records on the game server; pages hold rows
// Page*100 to Page*100+99.
struct FZvkBoardRecords
{
    int32_t Total = -1;
    int32_t OwnIndex = -1;
    std::map<int32_t, std::vector<FZvkBoardRecordRow>> Pages;
    std::string Message;
    double RetryAt = 0.0;
    bool bOwnLookupDone = false;
    bool bHasSpeedAwards = false;
    FZvkBoardSpeedAwards SpeedAwards;
};

enum class EZvkMatrixState : uint8_t
{
    Unknown,
    Asked,
    Known,
    Unavailable
};

// A board of the current course: style, weapons ("", "RL", "PG", "RLPG"),
// flags (1 Force Jump, 2 Haste) and whether it is the TAS board.
struct FZvkBrowsedBoard
{
    std::string Style;
    std::string Weapons;
    int32_t ModFlags = 0;
    bool bSegmented = false;
};

// "CPM", "VQ3 +RL+PG", "CPM +⚡+FJ".
std::string ZvkBoardDisplayName(std::string_view Style, std::string_view Weapons, int32_t ModFlags);
// "RLPGFJHS" -> "RLPG" with both flags; "FJ" and/or "HS" back.
void ZvkSplitModifierTags(std::string_view Text, std::string& OutWeapons, int32_t& OutFlags);
std::string ZvkModifierTagText(int32_t Flags);
// style|mods|category, the key the cache is held under.
std::string ZvkBrowseKey(const FZvkBrowsedBoard& Board);
// "course@host:port", the server and course the lookup keeps its pages by
// while connected; empty stands for no server.
std::string ZvkRecordsServerId(const std::string& CourseId, const std::string& ServerHost, int32_t ServerPort);
// Only the game's own courses (hv_ and 1 to 29 of a-z, 0-9, _) are looked up.
bool ZvkIsBrowsableCourseId(std::string_view CourseId);
// The SELECT text of one page (no fingerprint, LIMIT 100) or of the own rank
// (with a fingerprint, LIMIT 1); every value is quoted.
std::string ZvkBuildRecordsQueryText(std::string_view CourseId, std::string_view Style, std::string_view Mods,
                                     std::string_view Fingerprint);
const FZvkBoardRecords* ZvkFindBoardRecords(const std::map<std::string, FZvkBoardRecords>& Cache, std::string_view Key);

// What the lookup reaches of the game: the lobby connection and the board's
// state at this frame. The overlay fills it; tests give their own.
class IZvkRecordsLink
{
public:
    virtual ~IZvkRecordsLink() = default;
    // True when the lobby sent it (it refuses what the server does not offer).
    virtual bool SendFeatureRequest(const hv::FZvkJson& Message) = 0;
    // The SELECT text as a db_query object; null when it does not compile.
    virtual std::shared_ptr<hv::FZvkJson> CompileQuery(std::string_view QueryText) = 0;
    virtual bool IsSelf(std::string_view Player, std::string_view Fingerprint) const = 0;
    // The shown rankings are stale for this browse key.
    virtual void OnBoardRecordsChanged(std::string_view Key) = 0;
    // Browsing ended because the cache went or the board was put away.
    virtual void OnBrowseLeft() = 0;
};

struct FZvkRecordsView
{
    // Pawn, lobby client and a welcomed connection.
    bool bConnected = false;
    bool bServerRoster = false;
    bool bRecordsDb = false;
    bool bRecordsBrowser = false;
    bool bSpeedRecords = false;
    bool bBoardShown = false;
    bool bMouseMode = false;
    std::string CourseId;
    std::string CourseTitle;
    std::string ServerHost;
    int32_t ServerPort = 0;
    std::string OwnFingerprint;
    // Browsing: the board and the page shown.
    bool bBrowsing = false;
    FZvkBrowsedBoard Browsed;
    int32_t BoardPage = 0;
    int32_t RowsPerColumn = 8;
};

// Asks the game server for the boards of a course that have records and for
// the pages of the browsed board, one request at a time, at least a second
// apart, giving an answer up after 16 s. Pages are kept per course and server.
class FZvkRecordsLookup
{
public:
    static constexpr double RequestGap = 1.0;
    static constexpr double AnswerTimeout = 16.0;
    static constexpr double RetryAfterTimeout = 10.0;
    static constexpr int32_t PageRows = 100;
    static constexpr int32_t MaxRows = 5100;

    explicit FZvkRecordsLookup(IZvkRecordsLink& InLink) : Link(InLink) {}

    void Tick(double Now, const FZvkRecordsView& View);
    // Tick of a hidden board: it follows a change of server (its id as
    // ZvkRecordsServerId makes it) and leaves a browse, and needs no clock,
    // as no request is sent or waited for while the board is hidden.
    void TickHidden(const std::string& ServerId, bool bBrowsing);
    void HandleReply(double Now, const FZvkRecordsView& View, const hv::FZvkJson& Reply);

    EZvkMatrixState GetMatrixState() const { return MatrixState; }
    const std::vector<std::string>& GetBrowsableBoards() const { return BrowsableBoards; }
    const FZvkBoardRecords* Find(std::string_view Key) const { return ZvkFindBoardRecords(BoardRecords, Key); }
    bool IsRequestPending() const { return !PendingRequestId.empty(); }
    const std::string& GetServerId() const { return RecordsServerId; }

private:
    // Drops what is kept when another server or course is named, and tells
    // a browse left then; true while the browse goes on.
    bool FollowServer(const std::string& ServerId, bool bBrowsing);

    IZvkRecordsLink& Link;
    std::string RecordsServerId;
    std::string PendingRequestId;
    std::string PendingBoardKey;
    int32_t PendingPage = 0;
    double LastRequestTime = 0.0;
    EZvkMatrixState MatrixState = EZvkMatrixState::Unknown;
    std::vector<std::string> BrowsableBoards;
    std::map<std::string, FZvkBoardRecords> BoardRecords;

    bool CanLookUp(const FZvkRecordsView& View) const;
    bool Send(double Now, hv::FZvkJson Message, const std::string& Key, int32_t Page);
    void SendPage(double Now, const FZvkRecordsView& View, FZvkBoardRecords& Entry, const std::string& Key, int32_t Page);
    void LookUpOwnRank(double Now, const FZvkRecordsView& View, FZvkBoardRecords& Entry, const std::string& Key);
    FZvkBoardRecords& EntryFor(const std::string& Key);
    void HandleMatrixReply(double Now, const hv::FZvkJson& Reply, bool bRetryable, const std::string& Code);
    void HandlePageReply(double Now, const FZvkRecordsView& View, const hv::FZvkJson& Reply, const std::string& Key,
                         int32_t Page, bool bRetryable, const std::string& Code);
};
