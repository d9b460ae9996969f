// Which board the run races on (the server's or this PC's), whether it may
// be posted, and the online best replay kept in step with the server.

#include "Game/Pawn/Actor/ZvkOnlineBestReplay.h"
#include "Game/Pawn/Public/ZvkOwnBoardRow.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "Game/Pawn/Public/ZvkRaceRun.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

bool FZvkRaceRun::HasOnlineBoard() const
{
    return !Pawn.RogueRun->IsActive() && Pawn.ServerTakesLoadout();
}

// With true, the run must also have been postable when it began. BeginRunRecord passes false,
// since it is just then working out that very flag.
bool FZvkRaceRun::IsRunPostable(bool bRequireStartedPostable) const
{
    if ((bRequireStartedPostable && !bRunStartedPostable) || Pawn.RogueRun->IsActive() || !Pawn.ServerTakesLoadout() ||
        !Pawn.LobbyClient->CanSubmitTime())
        return false;
    if (!hv::ZvkEqualsIgnoreCase(Pawn.GetCourseId(), Pawn.LobbyClient->GetRoomCourseId()))
        return false;
    // A TAS run needs more than the others: a finished welcome and a server that offers segmented
    // runs.
    return !bTasRun || (Pawn.LobbyClient->IsWelcomed() && Pawn.LobbyClient->OffersSegmentedRuns());
}

void FZvkRaceRun::SetBoardRecords(const FZvkBoard& Board, std::vector<FZvkRunRecord> Rows)
{
    // Board, rows and flag are all set before the sync, which reads them through HasBoardRecords.
    // The flag is kept apart from the rows so that an empty list still counts as an answer.
    BoardRecordsBoard = Board;
    BoardRecords = std::move(Rows);
    bHasBoardRecordRows = true;
    SyncOnlineBestReplay();
}

void FZvkRaceRun::ClearBoardRecords()
{
    BoardRecords.clear();
    bHasBoardRecordRows = false;
}

bool FZvkRaceRun::HasBoardRecords() const
{
    if (!bHasBoardRecordRows)
        return false;
    // Rows that came for another map, rule set, style or loadout do not count, so a change of
    // rules puts them out of use without clearing them.
    const FZvkBoard Current{Pawn.GetCourseId(), GetStyleName(), Pawn.GetMapHash(), GetRulesHash(), GetLoadoutName()};
    return !Current.Course.empty() && BoardRecordsBoard.SameBoard(Current);
}

// Returns a copy, which outlasts the next change of BoardRecords. Of two equal times the earlier
// row is kept.
std::optional<FZvkRunRecord> FZvkRaceRun::FindOwnBoardRecord() const
{
    if (!HasBoardRecords())
        return std::nullopt;
    const std::string Player = FZvkLocalProfile::Get().GetPreferences().player;
    const FZvkRunRecord* Fastest = nullptr;
    for (const FZvkRunRecord& Row : BoardRecords)
        if (ZvkIsOwnBoardRow(Pawn.LobbyClient.Get(), Player, Row.player, Row.IdentityKey) && (!Fastest || Row.seconds < Fastest->seconds))
            Fastest = &Row;
    return Fastest ? std::optional<FZvkRunRecord>(*Fastest) : std::nullopt;
}

// The two paths differ only in the last argument, the same one CurrentPersonalReplayPath fills
// with bOnlineBoard: false for this PC's replay, true for the online one.
bool FZvkRaceRun::PromoteOnlineBestReplay(double Seconds)
{
    const uint32_t MapHash = Pawn.GetMapHash();
    const uint32_t RulesHash = GetRulesHash();
    return ZvkPromoteOnlineBestReplay(FZvkBoardReplayFiles{ZvkRecordGhostReplayPath(MapHash, RulesHash, false),
                                                           ZvkRecordGhostReplayPath(MapHash, RulesHash, true), MapHash, RulesHash},
                                      Seconds);
}

bool FZvkRaceRun::MayCheckBoardOrigin() const
{
    return Pawn.HasBegunPlay() && Pawn.GetCourseEntities() && !Pawn.RogueRun->IsActive() && !Pawn.Demos->IsPlaying();
}

void FZvkRaceRun::ReloadPersonalBest()
{
    // The personal best comes first, because RefreshBoardBest may borrow BoardBestSeconds and
    // BestSplits.
    LoadPersonalBest();
    RefreshBoardBest();
}

void FZvkRaceRun::SyncOnlineBestReplay()
{
    if (!MayCheckBoardOrigin() || !bOnlineBoard || !Pawn.ServerTakesLoadout() || !HasBoardRecords())
        return;
    const std::optional<FZvkRunRecord> Own = FindOwnBoardRecord();
    if (!Own)
        return;
    // A faster server time, or no best at all, calls for a reload even when no replay could be
    // promoted. Otherwise the time stands, and only a promoted replay is worth reloading for.
    if (BoardBestSeconds < 0.0f || ZvkTimeDeltaMs(Own->seconds, BoardBestSeconds) < 0)
    {
        PromoteOnlineBestReplay(Own->seconds);
        ReloadPersonalBest();
    }
    else if (PromoteOnlineBestReplay(Own->seconds))
        ReloadPersonalBest();
}

// The reload sets bOnlineBoard anew, so one change of origin leads to one reload and not to one
// per frame.
void FZvkRaceRun::RefreshBoardOrigin()
{
    // Asked every frame: whether the board's origin moved is the cheaper
    // question, and is most often no.
    if (Pawn.ServerTakesLoadout() != bOnlineBoard && MayCheckBoardOrigin())
        ReloadPersonalBest();
}

void FZvkRaceRun::WarnNoOnlineBoard()
{
    if (!Pawn.IsOnline() || Rules.loadout == 0 || Pawn.ServerTakesLoadout() || bNoOnlineBoardWarned)
        return;
    bNoOnlineBoardWarned = true;
    Pawn.PostNotice("SYSTEM",
                    "No online board for " + ZvkReplaceStyleNamesForDisplay(Pawn.GetModeLabel()) + " here; times stay on this PC");
}

void FZvkRaceRun::TurnRunToPractice(bool bMenuReason)
{
    // Set even when no run is under way: BeginRunRecord reads it and will not count a run started
    // while it stands.
    bRunTurnedToPractice = true;
    if (Timer.state != ZVK_TIMER_RUNNING)
        return;
    bSkipRunReplay = true;
    // The notice is posted only when a counting run is lost, so a second call during the same run
    // says nothing.
    if (!bRunCounts)
        return;
    bRunCounts = false;
    Pawn.PostNotice("RUN", bMenuReason ? "Run turned to practice (menu open too long). Restart to record"
                                       : "Run turned to practice (connection lost). Restart to record");
}
