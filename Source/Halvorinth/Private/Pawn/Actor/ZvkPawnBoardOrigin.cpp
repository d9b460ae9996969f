// Which board the pawn races on (the server's or this PC's), whether a run
// may be posted, and the online best replay kept in step with the server.

#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Actor/ZvkOnlineBestReplay.h"
#include "Game/Pawn/Public/ZvkOwnBoardRow.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

bool AZvkPawn::HasOnlineBoard() const
{
    return !bRogueRunActive && ServerTakesLoadout();
}

// The flag asks in addition that the run was postable when it started. The course must also match
// the room's, ignoring case, so a run on another course is not posted to the room.
bool AZvkPawn::IsRunPostable(bool bRequireStartedPostable) const
{
    if ((bRequireStartedPostable && !bRunStartedPostable) || bRogueRunActive || !ServerTakesLoadout() || !LobbyClient->CanSubmitTime())
        return false;
    if (!hv::ZvkEqualsIgnoreCase(GetCourseId(), LobbyClient->GetRoomCourseId()))
        return false;
    // A run marked bTasRun needs a welcomed lobby that offers segmented runs; other runs pass
    // here.
    return !bTasRun || (LobbyClient->IsWelcomed() && LobbyClient->OffersSegmentedRuns());
}

void AZvkPawn::SetBoardRecords(const FZvkBoard& Board, std::vector<FZvkRunRecord> Rows)
{
    BoardRecordsBoard = Board;
    BoardRecords = std::move(Rows);
    bHasBoardRecordRows = true;
    SyncOnlineBestReplay();
}

// Rows count only while course, style, both hashes and loadout still match the board they came
// for. An empty list for the right board still counts as having records.
bool AZvkPawn::HasBoardRecords() const
{
    const FZvkBoard Current{GetCourseId(), GetStyleName(), GetMapHash(), GetRulesHash(), GetLoadoutName()};
    return bHasBoardRecordRows && !Current.Course.empty() && BoardRecordsBoard.SameBoard(Current);
}

std::optional<FZvkRunRecord> AZvkPawn::FindOwnBoardRecord() const
{
    if (!HasBoardRecords())
        return std::nullopt;
    const std::string Player = FZvkLocalProfile::Get().GetPreferences().player;
    const FZvkRunRecord* Fastest = nullptr;
    // Keeps the fastest own row; on equal times the earlier one stays.
    for (const FZvkRunRecord& Row : BoardRecords)
        if (ZvkIsOwnBoardRow(LobbyClient.Get(), Player, Row.player, Row.IdentityKey) && (!Fastest || Row.seconds < Fastest->seconds))
            Fastest = &Row;
    return Fastest ? std::optional<FZvkRunRecord>(*Fastest) : std::nullopt;
}

bool AZvkPawn::PromoteOnlineBestReplay(double Seconds)
{
    const uint32_t MapHash = GetMapHash();
    const uint32_t RulesHash = GetRulesHash();
    // The last argument of the path call picks the file: false for the personal best, true for the
    // online best.
    return ZvkPromoteOnlineBestReplay(
        FZvkBoardReplayFiles{ZvkRecordGhostReplayPath(MapHash, RulesHash, false), ZvkRecordGhostReplayPath(MapHash, RulesHash, true), MapHash, RulesHash},
        Seconds);
}

// Holds back replay work until play has begun with a loaded course, and during rogue runs and demo
// playback.
bool AZvkPawn::MayCheckBoardOrigin() const
{
    const AZvkLevel* Course = Level.Get();
    return bBegunPlay && Course && Course->LoadedCourse.world && Course->bHasMapEntities && !bRogueRunActive && !Demos->IsPlaying();
}

void AZvkPawn::ReloadPersonalBest()
{
    LoadPersonalBest();
    RefreshBoardBest();
}

void AZvkPawn::SyncOnlineBestReplay()
{
    if (!MayCheckBoardOrigin() || !bOnlineBoard || !ServerTakesLoadout() || !HasBoardRecords())
        return;
    const std::optional<FZvkRunRecord> Own = FindOwnBoardRecord();
    if (!Own)
        return;
    // A negative best means none is loaded. With none, or with a faster server time, the best is
    // reloaded whether or not a replay was promoted.
    if (BoardBestSeconds < 0.0f || ZvkTimeDeltaMs(Own->seconds, BoardBestSeconds) < 0)
    {
        PromoteOnlineBestReplay(Own->seconds);
        ReloadPersonalBest();
    }
    else if (PromoteOnlineBestReplay(Own->seconds))
        ReloadPersonalBest();
}

void AZvkPawn::RefreshBoardOrigin()
{
    // Reloads only when the server's acceptance of the loadout no longer agrees with the board in
    // use.
    if (MayCheckBoardOrigin() && ServerTakesLoadout() != bOnlineBoard)
        ReloadPersonalBest();
}
