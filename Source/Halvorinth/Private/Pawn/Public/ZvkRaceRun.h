#pragma once

// Sections, in order:
//   Run records
//   The race run
//     Life cycle
//     The movement library's records
//     Simulation
//     Rules
//     Run logic
//     Board and run record
//     Run store
//     What practice made of the attempt
//     Run record and board records
//     Test hooks
//     Private: run logic
//     Private: state

#include "Game/Pawn/Run/ZvkReplaySpill.h"
#include "Game/Profile/Public/ZvkGhostAppearance.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/Profile/Public/ZvkRunHistory.h"
#include "Game/Profile/Public/ZvkRunStore.h"
#include "Platform/Public/Objects/ZvkDelegates.h"
#include "zvk.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class AZvkPawn;
struct FZvkRunSpeedStats;
struct FZvkRunSpeedTracker;

// --- Run records ---

// What a run is compared with: seconds (-1 for none), a split per checkpoint,
// the holder and whether the holder is the player.
using FZvkRunTarget = FZvkBoardBest;
// The last split or finish tile the HUD shows.
using FZvkSplitNotice = FZvkSplitTile;

enum class EZvkRunEventKind : uint8_t
{
    Start,
    Checkpoint,
    Finish,
    Reset,
};

// One run timer event as the post-tick handler saw it.
struct FZvkRunEvent
{
    EZvkRunEventKind Kind = EZvkRunEventKind::Start;
    uint64_t Tick = 0;
    int32_t Checkpoint = -1;
    // The split or the run time; 0 for a start or a reset.
    double Milliseconds = 0.0;
};

// --- The race run ---

// The player's run on the course: the movement library's simulation, rules,
// timer and replays, what the run is compared with and what it counts for,
// the record taken at its start and the board's records, and the logic
// after every tick that starts, splits, finishes and files it. The pawn owns
// one and steps it every frame; the pawn's other parts and the later
// subsystems read it through the const accessors. Each frame goes through
// the library's run as a whole: the run's hooks let the tick input and the
// gun's reload set each command before it moves, and bring the pawn's
// weapons, map events and falls between a tick and the timer's reading of
// it.
class FZvkRaceRun
{
public:
    // --- Life cycle ---
    explicit FZvkRaceRun(AZvkPawn& InPawn);
    ~FZvkRaceRun();
    FZvkRaceRun(const FZvkRaceRun&) = delete;
    FZvkRaceRun& operator=(const FZvkRaceRun&) = delete;

    // The first run at the spawn point once the pawn begins play.
    void BeginPlay(const float Origin[3]);
    void EndPlay();

    // --- The movement library's records ---
    const zvk_sim& GetSim() const { return Sim; }
    const zvk_rules& GetRules() const { return Rules; }
    const zvk_timer& GetTimer() const { return Timer; }
    const zvk_replay& GetBestReplay() const { return BestReplay; }
    const zvk_replay_cursor& GetBestCursor() const { return BestCursor; }
    // The ghost's place in the best replay: the run starts it, the ghost
    // figure moves it on.
    zvk_replay_cursor& GetGhostCursor() { return BestCursor; }
    // The records themselves, for the pawn's tools that move the racer by
    // hand (practice, noclip, spectating) and for tests.
    zvk_sim& EditSim() { return Sim; }
    zvk_timer& EditTimer() { return Timer; }
    // Counted as a write of the rules: a write through the reference comes
    // before the rules are next asked about.
    zvk_rules& EditRules()
    {
        ++RulesWriteCount;
        return Rules;
    }

    // --- Simulation ---
    // A new simulation at the origin facing the pawn's view.
    void InitSimulation(const float Origin[3], bool bKeepTickCount);
    // A new simulation at the point facing the angles, without a run: the
    // poses and the weapon spots.
    void PoseAt(const float Point[3], const float Angles[3], bool bKeepTickCount);
    // Runs the ticks the frame's time makes due with the moves and angles given.
    void Advance(int32_t Forward, int32_t Right, int32_t Up, uint32_t Buttons, const float Angles[3], int64_t Microseconds);
    void SetAngles(const float Angles[3]);
    // The state shown as it is, without a blend from the one before: demo playback.
    void ShowState(const zvk_player_state& State);
    void ResetTimer();
    // Clears the timer and loads the course's timing volumes (none without a map).
    void LoadCourseTimer(const zvk_course* Course, const zvk_map* Map);

    // --- Rules ---
    void RebuildRules();
    void BindLoadoutToLevel();
    // The style's default rules, before the pawn's tuning is applied.
    void SetStyleDefaults(uint32_t Style);
    // Rules and loadout as they were, or as a demo was recorded under.
    void SetRules(const zvk_rules& InRules, uint8_t InLoadoutMask);
    // A new loadout and the rules it gives; true when the rules hash changed
    // and the attempt under way no longer counts.
    bool ChangeLoadout(uint32_t Mask);
    void SetLoadoutMask(uint8_t Mask) { LoadoutMask = Mask; }
    uint8_t GetLoadoutMask() const { return LoadoutMask; }
    // Moves on with every write of the rules, so that what is made from them
    // is made again only when the count has moved.
    uint64_t GetRulesWriteCount() const { return RulesWriteCount; }
    std::string GetStyleName() const;
    std::string GetLoadoutName() const;
    uint32_t GetRulesHash() const;

    // --- Run logic ---
    void ResetToStart();
    void ResetRun();
    void ClearSplitNotice();
    // A tuning change, a tool or a practice move voids the attempt under way.
    void StopRunCounting() { bRunCounts = false; }
    bool RunCounts() const { return bRunCounts; }
    // The run turns to practice (the menu stayed open too long, or the
    // connection was lost); the menu closing takes the mark back.
    void TurnRunToPractice(bool bMenuReason);
    void ClearTurnedToPractice() { bRunTurnedToPractice = false; }
    bool IsRunTurnedToPractice() const { return bRunTurnedToPractice; }
    const FZvkSplitNotice& GetSplitNotice() const { return SplitNotice; }
    int32_t GetLastSplitIndex() const { return LastSplitIndex; }
    float GetLastSplitSeconds() const { return LastSplitSeconds; }
    void SetLastSplit(int32_t Index, float Seconds);
    const FZvkRunTarget& GetPersonalBestTarget() const { return PersonalBestTarget; }
    const FZvkRunTarget& GetRecordTarget() const { return RecordTarget; }
    const FZvkRunTarget& GetSplitTarget() const { return SplitTarget; }
    void SetTargets(const FZvkRunTarget& PersonalBest, const FZvkRunTarget& Split);
    void EmptyTargets();
    float GetKillHeight() const { return KillHeight; }
    const float* GetSpawnOrigin() const { return SpawnOrigin; }
    // Raised on every restart of the run; the strafe helper's trail starts afresh.
    int32_t GetRunRestartCount() const { return RunRestartCount; }
    FZvkRunSpeedTracker& SpeedTracker() const;

    // --- Board and run record ---
    bool IsRunPostable(bool bRequireStartedPostable) const;
    void BeginRunRecord();
    void RefreshBoardBest();
    uint8_t RankFinishTime(bool bCounts, double Seconds, const FZvkRunTarget& Target) const;
    void SubmitFinishedRun(double Seconds, const std::vector<double>& Splits);
    // The server's copy of a finished run, after the identity check.
    // True when the time went to the server.
    bool PostFinishedRun(double Seconds, const std::vector<double>& Splits, const FZvkRunSpeedStats& Speeds, bool bPostable);
    // The best a finish on the run's board beats to be a personal best: the
    // history's fastest row of the same origin.
    double PreviousBestForFinish(bool bPostable) const;
    void StoreAbandonedRun();
    // The board's personal best into the local history as "Previous best",
    // unless the board is online; the history skips one it holds already.
    void FilePreviousBest();
    void LoadPersonalBest();
    void RecordCheckpointSplit(int32_t Index, double Seconds);
    std::vector<double> GetBestSplits() const;
    // The board's personal best and splits as the server and the profile hold them.
    bool HasOnlineBoard() const;
    void LoadBestSplits();
    void SeedBestSplits();
    std::string GetSessionBoardKey() const;
    // The lobby's record rows of a board; those of the current board are its records.
    void SetBoardRecords(const FZvkBoard& Board, std::vector<FZvkRunRecord> Rows);
    void ClearBoardRecords();
    bool HasBoardRecords() const;
    std::optional<FZvkRunRecord> FindOwnBoardRecord() const;
    bool PromoteOnlineBestReplay(double Seconds);
    void SyncOnlineBestReplay();
    void RefreshBoardOrigin();
    void WarnNoOnlineBoard();
    float GetBoardBestSeconds() const { return BoardBestSeconds; }
    // The splits of the board's best, as the run compares with them.
    const std::vector<double>& GetBoardBestSplits() const { return BestSplits; }
    bool HasBest() const { return bHasBest; }
    bool IsOnlineBoard() const { return bOnlineBoard; }
    bool IsBestReplayLoaded() const { return bBestReplayLoaded; }
    float GetBestReplaySeconds() const { return BestReplaySeconds; }
    const FZvkGhostAppearance& GetGhostAppearance() const { return GhostAppearance; }

    // --- Run store ---
    // Where the run files its finished runs and split times and reads its
    // bests: the profile, unless another store is given.
    void SetRunStore(IZvkRunStore* Store) { RunStore = Store; }
    IZvkRunStore& GetRunStore() const;
    // Each personal-best replay file as soon as it is written, by path: the
    // ghost then races the copy kept in memory, whatever becomes of the file.
    hv::MulticastDelegate<const std::string&> OnPersonalReplayFiled;
    // A new best whose replay could not be filed: nothing else of the run
    // may be filed as a best either.
    hv::MulticastDelegate<> OnPersonalBestRefused;

    // --- What practice made of the attempt ---
    // Marked tool-assisted, a tool-assisted (segmented) run, moved by hand,
    // and no replay kept of it; the practice tools set these.
    bool IsRunMarkedTas() const { return bRunMarkedTas; }
    bool IsTasRun() const { return bTasRun; }
    bool IsPositionAltered() const { return bPositionAltered; }
    bool SkipsRunReplay() const { return bSkipRunReplay; }
    void SetRunMarkedTas(bool bOn) { bRunMarkedTas = bOn; }
    void SetTasRun(bool bOn) { bTasRun = bOn; }
    void SetPositionAltered(bool bOn) { bPositionAltered = bOn; }
    // No replay of the attempt under way: the one so far is dropped and
    // nothing more is recorded until the next start.
    void DropRunReplay();

    // --- Run record and board records ---
    // The run record taken at the start.
    const std::string& GetRunId() const { return RunId; }
    const std::string& GetRunPlayer() const { return RunPlayer; }
    const std::string& GetRunLoadout() const { return RunLoadout; }
    uint32_t GetRunRulesHash() const { return RunRulesHash; }
    uint32_t GetRunMapHash() const { return RunMapHash; }
    bool RunStartedPostable() const { return bRunStartedPostable; }
    // The run was started on the board it is on now.
    bool IsOnStartedBoard() const;
    const std::vector<FZvkRunRecord>& GetBoardRecords() const { return BoardRecords; }
    // This session's split bests by board key.
    const std::map<std::string, std::vector<double>>& GetSessionSplitBests() const { return SessionSplitBests; }

    // --- Test hooks ---
    // A run standing as a test needs it, without racing there.
    void SetBoardBestForTest(float Seconds) { BoardBestSeconds = Seconds; }
    void SetBestReplayLoadedForTest(bool bLoaded) { bBestReplayLoaded = bLoaded; }
    void SetStartedPostableForTest(bool bPostable) { bRunStartedPostable = bPostable; }
    void SetRunCountsForTest(bool bCounts) { bRunCounts = bCounts; }
    void SetTurnedToPracticeForTest(bool bTurned) { bRunTurnedToPractice = bTurned; }
    // A best replay recorded by the test itself.
    zvk_replay& EditBestReplayForTest() { return BestReplay; }

private:
    // --- Private: run logic ---
    // Inside each tick of a frame, in the library run's order: the command
    // before the move; the pawn's game work, the course's kill height and
    // the fall (false: the tick is not timed); a reset the timer saw (false:
    // the racer went back); the events, the run's replay and the demo's frame.
    static void BeforeMoveHook(void* User, zvk_run* Race, zvk_usercmd* Command);
    static int AfterMoveHook(void* User, zvk_run* Race, const zvk_usercmd* Command, uint64_t Tick);
    static int AfterTimerHook(void* User, zvk_run* Race, const zvk_run_events* Events);
    static void AfterTickHook(void* User, zvk_run* Race, const zvk_usercmd* Command, const zvk_run_events* Events);
    bool HandleMovedTick(const zvk_usercmd& Command, uint64_t Tick);
    bool HandleTimerReset(const zvk_run_events& Events);
    void HandleTimedTick(const zvk_usercmd& Command, const zvk_run_events& Events);
    void HandleStartEvent(const zvk_player_state& State);
    void HandleCheckpointEvent(const zvk_run_events& Events, bool bFinishedToo, uint64_t Tick);
    void HandleFinishEvent(uint64_t Tick);
    // False with a SYSTEM notice when the replay could not be filed.
    bool FilePersonalBest(float Seconds, const std::vector<double>& Splits);
    void TakeSplitTarget();
    void BroadcastRunEvent(EZvkRunEventKind Kind, uint64_t Tick, int32_t Checkpoint, double Milliseconds);
    // The personal best again, then the board best the HUD compares with.
    void ReloadPersonalBest();
    // The board's replay at Path when it is one of this board and no slower than its best.
    void LoadBestReplay(const std::string& Path);
    bool MayCheckBoardOrigin() const;
    std::string CurrentPersonalReplayPath() const;

    // --- Private: state ---
    AZvkPawn& Pawn;
    IZvkRunStore* RunStore = nullptr;

    // The movement library's run: its simulation, rules and timer. It
    // records nothing: the run's replay below follows the pawn's own rules.
    zvk_run Race{};
    zvk_sim& Sim = Race.sim;
    zvk_rules& Rules = Race.rules;
    zvk_timer& Timer = Race.timer;
    // Moved on by every write of the rules. The hash is asked several times
    // a tick and is made again only once the count moved since.
    uint64_t RulesWriteCount = 1;
    mutable uint64_t HashedWriteCount = 0;
    mutable uint32_t HashOfRules = 0;
    // The tick under way inside a frame: whether the timer read it and
    // whether the map's gameplay already sent the racer back.
    uint64_t MovedTick = 0;
    bool bTickTimed = false;
    bool bRespawnHandled = false;
    zvk_replay RunReplay{};
    // The run's older records, on the disk while it goes on.
    FZvkReplaySpill RunSpill;
    zvk_replay BestReplay{};
    zvk_replay_cursor BestCursor{};

    // Run bookkeeping.
    FZvkRunTarget PersonalBestTarget;
    FZvkRunTarget RecordTarget;
    FZvkRunTarget SplitTarget;
    float BoardBestSeconds = -1.0f;
    std::vector<double> BestSplits;
    bool bHasBest = false;
    bool bBestReplayLoaded = false;
    float BestReplaySeconds = -1.0f;
    FZvkGhostAppearance GhostAppearance;
    bool bOnlineBoard = false;
    bool bRunCounts = false;
    bool bRunMarkedTas = false;
    bool bTasRun = false;
    bool bPositionAltered = false;
    bool bSkipRunReplay = false;
    uint32_t RunRulesHash = 0;
    uint32_t RunMapHash = 0;
    bool bRunTurnedToPractice = false;
    FZvkSplitNotice SplitNotice;
    int32_t LastSplitIndex = -1;
    float LastSplitSeconds = -1.0f;
    uint8_t LoadoutMask = 0;
    bool bNoOnlineBoardWarned = false;
    float KillHeight = -100000.0f;
    float SpawnOrigin[3] = {0.0f, 0.0f, 0.0f};
    int32_t RunRestartCount = 0;

    // The run record taken at the start.
    std::string RunId;
    std::string RunPlayer;
    std::string RunLoadout;
    bool bRunStartedPostable = false;
    // The board records and the board they are for.
    std::vector<FZvkRunRecord> BoardRecords;
    FZvkBoard BoardRecordsBoard;
    bool bHasBoardRecordRows = false;
    // Split bests of this session by board key; -1 for a checkpoint without a time.
    std::map<std::string, std::vector<double>> SessionSplitBests;
};
