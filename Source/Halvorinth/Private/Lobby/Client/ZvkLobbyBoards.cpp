/*
 * Posts finished times and segmented runs, reports top run speeds, keeps the speeds the server
 * sends for a board, and gates other feature requests. Times go through BuildSubmission, which
 * checks and builds without changing the client, then TakeSubmitToken and SendJson. A top speed
 * travels from BeginRunTop through NoteRunSpeed to FlushRunTop, which makes it a pending report
 * that SendRunTop sends, holds or drops. Each path to SendJson here first requires bWelcomed.
 */
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkRunSpeedStats.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double MaxReportedSpeed = 50000.0;

// A speed of -1 with an empty holder means no usable entry. Both are filled only when the speed is
// 1 to 50000 and the name is not empty without its codes; 812.5 is stored as 813.
void ReadSpeedEntry(const hv::FZvkJson& Speeds, const char* Key, double& OutSpeed, std::string& OutHolder)
{
    OutSpeed = -1.0;
    OutHolder.clear();
    const auto Entry = Speeds.find(Key);
    if (Entry == Speeds.end() || !Entry->is_object())
        return;
    const auto Speed = Entry->find("max_speed");
    const auto Player = Entry->find("player");
    if (Speed == Entry->end() || !Speed->is_number() || Player == Entry->end() || !Player->is_string())
        return;
    const double Value = Speed->get<double>();
    const std::string& Name = Player->get_ref<const std::string&>();
    if (!std::isfinite(Value) || Value < 1.0 || Value > MaxReportedSpeed || ZvkStripNameCodes(Name).empty())
        return;
    OutSpeed = std::floor(Value + 0.5);
    OutHolder = ZvkPlainName(Name);
}

bool IsOneOf(const std::string& Type, std::initializer_list<const char*> Names)
{
    return std::any_of(Names.begin(), Names.end(), [&](const char* Name) { return Type == Name; });
}
}

// A loadout that uses both modifiers needs both of their flags on top of bLoadouts; an empty one
// needs none.
bool FZvkLobbyClient::ServerHasModifierBoards(const std::string& Loadout) const
{
    if (Loadout.empty())
        return true;
    if (!Features.bLoadouts)
        return false;
    if (ZvkLoadoutUsesForceJump(Loadout) && !Features.bForceJump)
        return false;
    return !(ZvkLoadoutUsesHaste(Loadout) && !Features.bHasteBoards);
}

// A token bucket worked out on demand: one token returns every 5 seconds, up to 3. With 0.5 tokens
// stored 10 seconds ago, it gives 0.5 + 10 * 0.2 = 2.5.
double FZvkLobbyClient::SubmitAllowance() const
{
    const double Now = hv::MonotonicSeconds();
    return std::min(3.0, SubmitTokens + std::max(0.0, Now - SubmitTokensTime) * 0.2);
}

// An active identity is needed only when Features.bIdentity is set; a non-empty PostingBlockCode
// stops posting either way.
bool FZvkLobbyClient::MayPost() const { return bWelcomed && (!Features.bIdentity || bIdentityActive) && PostingBlockCode.empty(); }

bool FZvkLobbyClient::CanSubmitTime() const { return MayPost() && SubmitAllowance() >= 1.0; }

void FZvkLobbyClient::TakeSubmitToken()
{
    // The allowance must be read before the time moves, or the refill since the last send would be
    // lost: 2.5 becomes 1.5 here. Callers make sure of a whole token first.
    SubmitTokens = SubmitAllowance() - 1.0;
    SubmitTokensTime = hv::MonotonicSeconds();
}

// Leaves OutMessage alone when it refuses, and spends no token, so the caller must take one after
// a true result. The posted loadout comes from LoadoutSource; Board.Loadout is ignored.
bool FZvkLobbyClient::BuildSubmission(const FZvkBoardKey& Board, double Seconds, const std::vector<double>& Splits,
                                      const std::string& LoadoutSource, const FZvkRunSpeedStats& Speeds, hv::FZvkJson& OutMessage) const
{
    if (!bWelcomed || !hv::ZvkEqualsIgnoreCase(Board.Course, RoomCourse))
        return false;
    std::string Loadout;
    if (ZvkCanonicalMode(Board.Mode).empty() || !std::isfinite(Seconds) || Seconds < 0.1 || Seconds > 86400.0 ||
        !ZvkCanonicalLoadout(LoadoutSource, Loadout))
        return false;
    if (!ServerHasModifierBoards(Loadout) || !CanSubmitTime())
        return false;
    FZvkBoardKey Posted = Board;
    Posted.Loadout = Loadout;
    OutMessage = hv::FZvkJson::object();
    OutMessage["type"] = "submit_time";
    ZvkSetBoardFields(OutMessage, Posted);
    OutMessage["seconds"] = Seconds;
    if (Features.bRunSpeeds)
        ZvkWriteRunSpeedStats(OutMessage, Speeds, Seconds, EZvkSpeedKeys::Snake);
    const size_t Most = Features.bSplits64 ? 64 : 32;
    // Cut before validation, so splits past the limit are not judged. If the rest fails, the time
    // is still posted, without splits.
    const std::vector<double> Cut(Splits.begin(), Splits.begin() + static_cast<std::ptrdiff_t>(std::min(Most, Splits.size())));
    std::vector<double> Valid;
    if (!Cut.empty() && ZvkValidateSplits(Cut, Seconds, Valid))
    {
        hv::FZvkJson List = hv::FZvkJson::array();
        for (const double Split : Valid)
        {
            // Null holds the place of a split under 0.001, so later ones keep their index: a
            // validated 12.5, 0, 30 goes out as 12.5, null, 30.
            if (Split >= 0.001)
                List.push_back(Split);
            else
                List.push_back(nullptr);
        }
        OutMessage["splits"] = std::move(List);
    }
    return true;
}

void FZvkLobbyClient::SubmitTime(const std::string& Course, const std::string& Mode, uint32_t MapHash, uint32_t RulesHash,
                                 double Seconds, const std::vector<double>& Splits, const std::string& LoadoutSource,
                                 const FZvkRunSpeedStats& Speeds)
{
    hv::FZvkJson Message;
    if (!BuildSubmission(FZvkBoardKey{Course, Mode, MapHash, RulesHash, {}}, Seconds, Splits, LoadoutSource, Speeds, Message))
        return;
    TakeSubmitToken();
    SendJson(Message);
}

void FZvkLobbyClient::SubmitSegmentedRun(const FZvkBoardKey& Board, double Seconds, const std::vector<double>& Splits,
                                         const FZvkRunSpeedStats& Speeds, const std::string& RunId)
{
    hv::FZvkJson Message;
    if (!bWelcomed || !Features.bSegmentedRuns || !BuildSubmission(Board, Seconds, Splits, Board.Loadout, Speeds, Message))
        return;
    TakeSubmitToken();
    // Only the type differs from a normal time at this point, so both kinds of run pass the same
    // checks and draw on one token allowance.
    Message["type"] = "segmented_submit";
    if (!RunId.empty())
        Message["run_id"] = RunId;
    const uint64_t Started = Generation;
    SendJson(Message);
    // A Generation that changed during the send ends the call before any more state is touched.
    if (Generation != Started)
        return;
    SegmentedRequestTime = -10.0;
    RequestSegmentedRecords(Board);
}

void FZvkLobbyClient::ResetRunTop()
{
    RunTopBoard = PendingRunTopBoard = FZvkBoardKey{};
    RunTopSpeed = PendingRunTopSpeed = 0.0;
    bRunTopTracking = bRunTopUnreportable = bRunTopPending = false;
    RunTopNextSendTime = 0.0;
}

void FZvkLobbyClient::BeginRunTop(const std::string& CourseId, const std::string& Style, uint32_t MapHash, uint32_t RulesHash,
                                  const std::string& Loadout)
{
    // A run still being tracked is flushed before its board and speed are overwritten.
    if (bRunTopTracking)
        FlushRunTop();
    if (!bWelcomed || !Features.bSpeedRecords || CourseId.empty() || Style.empty())
        return;
    RunTopBoard = FZvkBoardKey{CourseId, ZvkCanonicalMode(Style), MapHash, RulesHash, Loadout};
    RunTopSpeed = 0.0;
    bRunTopUnreportable = false;
    bRunTopTracking = true;
}

// One unreportable sample spoils the whole run: its top speed is zeroed and later samples are
// ignored until the flag is reset.
void FZvkLobbyClient::NoteRunSpeed(float Speed, bool bReportable)
{
    if (!bRunTopTracking || bRunTopUnreportable)
        return;
    if (!bReportable)
    {
        bRunTopUnreportable = true;
        RunTopSpeed = 0.0;
        return;
    }
    if (std::isfinite(Speed) && Speed > RunTopSpeed)
        RunTopSpeed = Speed;
}

void FZvkLobbyClient::ClearRunTop()
{
    bRunTopTracking = bRunTopUnreportable = false;
    RunTopSpeed = 0.0;
}

void FZvkLobbyClient::FlushRunTop()
{
    const bool bWasTracking = bRunTopTracking;
    const bool bReportable = !bRunTopUnreportable;
    // Copied first because ClearRunTop zeroes the speed and the flags, and it runs even when
    // nothing will be reported.
    const FZvkBoardKey Board = RunTopBoard;
    const double Speed = RunTopSpeed;
    ClearRunTop();
    if (!bWasTracking || !bReportable || Speed < 1.0 || !bWelcomed || !Features.bSpeedRecords)
        return;
    // Only one report can be pending. One for another board is forced out past the one-second wait
    // before its slot is reused; for the same board the higher speed wins.
    if (bRunTopPending && !PendingRunTopBoard.SameBoard(Board))
        SendRunTop(true);
    if (bRunTopPending)
        PendingRunTopSpeed = std::max(PendingRunTopSpeed, Speed);
    else
    {
        PendingRunTopBoard = Board;
        PendingRunTopSpeed = Speed;
        bRunTopPending = true;
    }
    SendRunTop(false);
}

void FZvkLobbyClient::SendRunTop(bool bForce)
{
    const double Now = hv::MonotonicSeconds();
    if (!bRunTopPending || (!bForce && Now < RunTopNextSendTime))
        return;
    const FZvkBoardKey Board = PendingRunTopBoard;
    const double Speed = PendingRunTopSpeed;
    // Cleared before the checks, so a report that fails them is dropped, not retried. One that is
    // merely too early has returned above and stays pending.
    bRunTopPending = false;
    if (!bWelcomed || !Features.bSpeedRecords || !bOwnBoardSet || !OwnBoard.SameBoard(Board) || !MayPost())
        return;
    hv::FZvkJson Message = hv::FZvkJson::object();
    Message["type"] = "run_top";
    // The loadout comes from OwnBoard, not from the run.
    ZvkSetBoardFields(Message, FZvkBoardKey{Board.Course, Board.Mode, Board.MapHash, Board.RulesHash, OwnBoard.Loadout});
    // Rounds after capping: 812.5 gives 813, and 60000 gives 50000.
    Message["max_speed"] = static_cast<int64_t>(std::floor(std::min(Speed, MaxReportedSpeed) + 0.5));
    SendJson(Message);
    RunTopNextSendTime = Now + 1.0;
}

void FZvkLobbyClient::HandleSpeeds(const hv::FZvkJson& Message, const FZvkBoardKey& Board)
{
    // Stored without a loadout, like the key GetBoardSpeeds compares it with. The speeds are reset
    // before reading, so a message without "speeds" clears the previous ones.
    SpeedsBoard = FZvkBoardKey{Board.Course, Board.Mode, Board.MapHash, Board.RulesHash, {}};
    BoardSpeeds = FZvkBoardSpeeds{};
    const auto Speeds = Message.find("speeds");
    if (Speeds == Message.end() || !Speeds->is_object())
        return;
    ReadSpeedEntry(*Speeds, "award", BoardSpeeds.AwardSpeed, BoardSpeeds.AwardHolder);
    ReadSpeedEntry(*Speeds, "all_time", BoardSpeeds.AllTimeSpeed, BoardSpeeds.AllTimeHolder);
}

void FZvkLobbyClient::HandleBoardSpeeds(const hv::FZvkJson& Message)
{
    FZvkBoardKey Board;
    // Messages for a board other than OwnBoard are ignored, so a late one cannot replace the
    // current board's speeds.
    if (!Features.bSpeedRecords || !bOwnBoardSet || !ZvkReadBoardKey(Message, Board) || !OwnBoard.SameBoard(Board))
        return;
    HandleSpeeds(Message, Board);
}

bool FZvkLobbyClient::GetBoardSpeeds(const std::string& Course, const std::string& Mode, uint32_t MapHash, uint32_t RulesHash,
                                     FZvkBoardSpeeds& OutSpeeds) const
{
    OutSpeeds = FZvkBoardSpeeds{};
    const FZvkBoardKey Key{Course, ZvkCanonicalMode(Mode), MapHash, RulesHash, {}};
    if (!bWelcomed || !Features.bSpeedRecords || SpeedsBoard.Course.empty() || SpeedsBoard.Mode.empty() || !SpeedsBoard.SameBoard(Key))
        return false;
    OutSpeeds = BoardSpeeds;
    return true;
}

void FZvkLobbyClient::SendPersonalPut(const hv::FZvkJson& Message)
{
    if (bWelcomed && Features.bPersonalSync)
        SendJson(Message);
}

// Passes only the types listed here, each tied to features the server must offer, and refuses a
// message with an "sql" member. True means Generation stayed the same during the send, not that
// the server answered.
bool FZvkLobbyClient::SendFeatureRequest(const hv::FZvkJson& Message)
{
    const auto TypeField = Message.find("type");
    if (!bWelcomed || !Message.is_object() || TypeField == Message.end() || !TypeField->is_string() || Message.contains("sql"))
        return false;
    const std::string& Type = TypeField->get_ref<const std::string&>();
    bool bListed = false;
    if (IsOneOf(Type, {"db_query", "db_matrix", "db_player", "db_courses", "db_recent"}))
        bListed = Features.Offers("records_db");
    else if (IsOneOf(Type, {"db_rankings", "db_profile"}))
        bListed = Features.Offers("records_db") && Features.Offers("records_rankings");
    else if (IsOneOf(Type, {"pm", "pm_block_sync"}))
        bListed = Features.Offers("private_messages");
    else if (Type == "activity")
        bListed = Features.Offers("activity");
    if (!bListed)
        return false;
    const auto Category = Message.find("category");
    // A category on a db_ request needs records_browser, fits only db_query and db_recent, and
    // must be "normal", or "segmented" when bSegmentedRuns is set. Other types are not checked for
    // one.
    if (Type.starts_with("db_") && Category != Message.end())
    {
        const bool bNormal = Category->is_string() && Category->get_ref<const std::string&>() == "normal";
        const bool bSegmented = Category->is_string() && Category->get_ref<const std::string&>() == "segmented";
        if (!Features.Offers("records_browser") || !IsOneOf(Type, {"db_query", "db_recent"}) ||
            !(bNormal || (bSegmented && Features.bSegmentedRuns)))
            return false;
    }
    const uint64_t Started = Generation;
    SendJson(Message);
    return Generation == Started;
}
