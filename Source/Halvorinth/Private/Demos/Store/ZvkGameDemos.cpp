#include "Game/Demos/Public/ZvkGameDemos.h"

#include "Game/Demos/Public/Slots/ZvkPlayerIdentitySource.h"
#include "Game/Demos/Public/ZvkPawnWeaponSnapshot.h"
#include "Game/Demos/Store/ZvkDemoBoardFiling.h"
#include "Game/Demos/Store/ZvkDemoHudVitals.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkFilingJournal.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/Text/ZvkNumberText.h"

#include <algorithm>
#include <bit>

namespace
{
constexpr double ScanSpacingSeconds = 15.0;

std::string HashSuffix(uint32_t MapHash, uint32_t RulesHash)
{
    return "|" + hv::ZvkFormatHex8(MapHash) + "|" + hv::ZvkFormatHex8(RulesHash);
}

// The keys the HUD shows as held: Forward 1, Left 2, Back 4, Right 8.
int32_t MoveKeyBits(const zvk_usercmd& Command)
{
    return (Command.forwardmove > 0 ? 1 : 0) | (Command.rightmove < 0 ? 2 : 0) | (Command.forwardmove < 0 ? 4 : 0) | (Command.rightmove > 0 ? 8 : 0);
}
}

FZvkGameDemos::FZvkGameDemos(AZvkPawn& InPawn, std::shared_ptr<IZvkDemoUploadLobby> InLobby)
    : Pawn(InPawn), Lobby(InLobby ? std::move(InLobby) : std::make_shared<FZvkNullDemoUploadLobby>()), Held(std::make_unique<FZvkDemoRecorder>())
{
}

double FZvkGameDemos::Now() const
{
    return hv::MonotonicSeconds();
}

bool FZvkGameDemos::MayRecord() const
{
    // A practice run records only as a segmented demo that kept its recording.
    const bool bPractice = Pawn.Run().IsRunTurnedToPractice() || Pawn.Run().IsTasRun();
    const bool bSegmented = Held->IsRecording() && Held->InProgress().Meta.bSegmented;
    return (!bPractice || bSegmented) && (!Pawn.Run().IsRunMarkedTas() || bSegmented) && Pawn.Mode().Is(EZvkPawnMode::Race) &&
           !Pawn.RogueRun->IsActive() && !IsPlaying();
}

const std::string& FZvkGameDemos::CurrentBoardKey() const
{
    // Every tick asks: the key is made again only when one of its parts
    // changes, the course id compared where it lies and the style as its
    // number, whose name is looked up and measured only for a new key.
    const std::string& Course = Pawn.GetCourseId();
    const uint32_t Style = Pawn.Run().GetRules().style;
    const uint32_t MapHash = Pawn.GetMapHash();
    const uint32_t RulesHash = Pawn.Run().GetRulesHash();
    if (KeyedBoard && KeyedStyle == Style && KeyedBoard->MapHash == MapHash && KeyedBoard->RulesHash == RulesHash && KeyedBoard->Course == Course)
        return KeptBoardKey;
    FZvkBoard Board{Course, zvk_style_name(Style), MapHash, RulesHash, {}};
    KeptBoardKey = Board.Course + "|" + Board.Mode + HashSuffix(Board.MapHash, Board.RulesHash);
    KeyedBoard = std::move(Board);
    KeyedStyle = Style;
    ++BoardKeysMade;
    return KeptBoardKey;
}

int32_t FZvkGameDemos::CommandMs() const
{
    return static_cast<int32_t>(Pawn.Run().GetSim().tick_length / 1000);
}

FZvkDemoMeta FZvkGameDemos::StartMeta() const
{
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    FZvkDemoMeta Meta;
    Meta.Course = Pawn.GetCourseId();
    Meta.Mode = Pawn.Run().GetStyleName();
    Meta.MapHash = Pawn.GetMapHash();
    Meta.RulesHash = Pawn.Run().GetRulesHash();
    Meta.Loadout = Pawn.Run().GetLoadoutName();
    Meta.TickMs = CommandMs();
    Meta.bSegmented = Pawn.Run().IsTasRun();
    Meta.OwnerHash = ZvkDemoOwnerHash();
    Meta.Player = Preferences.player;
    Meta.Character = Preferences.character;
    Meta.bQ3Weapons = Preferences.weaponStyle;
    return Meta;
}

const FZvkDemoFrame& FZvkGameDemos::BuildFrame(const zvk_usercmd& Command, const zvk_player_state& State, uint64_t Tick, bool bFinishTick)
{
    // The same frame is filled every tick, with no frame of several
    // kilobytes made new; what no tick writes keeps a new frame's value.
    FZvkDemoFrame& Frame = Building;
    Frame.Command = Command;
    Frame.RunState = std::clamp(Pawn.Run().GetTimer().state, 0, 3);
    Frame.RunSeconds = Frame.RunState != 0 ? zvk_timer_elapsed(&Pawn.Run().GetTimer(), Tick, CommandMs()) * 0.001 : -1.0;
    // The count is the mask's, as every tick leaves it and a new frame has
    // it: it is counted again only when the mask changes, on few ticks.
    const uint64_t Mask = ZvkDemoCheckpointMask(Pawn.Run().GetTimer().checkpoint_hit);
    if (Mask != Frame.Hud.CheckpointMask)
    {
        Frame.Hud.CheckpointMask = Mask;
        Frame.Hud.CheckpointCount = std::popcount(Mask);
        Frame.CheckpointsPassed = Frame.Hud.CheckpointCount;
    }
    Frame.Hud.bValid = true;
    Frame.Hud.bAirborne = State.walking == 0;
    Frame.Hud.Speed = static_cast<int32_t>(zvk_ps_horizontal_speed(&State));
    Frame.Hud.CheckpointTotal = Pawn.Run().GetTimer().checkpoint_total;
    Frame.Hud.MoveKeys = MoveKeyBits(Command);
    const FZvkDemoVitals Vitals = Pawn.CaptureDemoVitals();
    // A course without its own gameplay leaves them as a new frame has them.
    Frame.Hud.Health = 0;
    Frame.Hud.Armour = 0;
    ZvkStoreDemoVitals(Vitals, Frame.Hud);
    const FZvkWeaponState Weapon = ZvkCaptureWeaponState(Pawn, Vitals);
    Frame.HeldWeapon = Weapon.Kind;
    Frame.GunIndex = Weapon.GunIndex;
    Frame.bWeaponActive = Weapon.bActive;
    Frame.Hud.SplitNoticeOpacity = bFinishTick ? 1.0f : 0.0f;
    // The lists trade places, so that neither is allocated again.
    Frame.Shots.swap(Held->PendingShots);
    Held->PendingShots.clear();
    return Frame;
}

void FZvkGameDemos::LaunchPendingSaves()
{
    Held->StartSaves(ZvkGetDemoFolder());
}

void FZvkGameDemos::RecordFrame(const zvk_usercmd& Command, const zvk_player_state& State, uint32_t TimerEvents, uint64_t Tick)
{
    if (!bRefusalBound)
    {
        bRefusalBound = true;
        // The run files its best after the finish tick's frame is recorded.
        std::weak_ptr<FZvkGameDemos> Weak = weak_from_this();
        Pawn.Run().OnPersonalBestRefused.Add([Weak] {
            if (std::shared_ptr<FZvkGameDemos> Demos = Weak.lock())
                Demos->Held->DropFinished();
        });
    }
    // The finish tick's run filing is over by now: its demo goes on file
    // before the tail is in.
    StartEarlySave();
    if (!MayRecord())
    {
        Held->CompleteArchive();
        StartPendingSaves();
        return;
    }
    // The same bytes, as nearly every tick has them, need no case folding.
    const std::string& Key = CurrentBoardKey();
    if (RecorderKeyMatched != BoardKeysMade && Key != Held->BoardKey && !hv::ZvkEqualsIgnoreCase(Key, Held->BoardKey))
    {
        Held->Configure(CommandMs());
        StartPendingSaves();
        Held->BoardKey = Key;
        Held->bStopNoticeShown = false;
        Held->RebuildBestTimes(ZvkGetDemoFolder());
    }
    RecorderKeyMatched = BoardKeysMade;
    if (TimerEvents & ZVK_TIMER_EV_STARTED)
    {
        Held->Begin(StartMeta());
        Held->bStopNoticeShown = false;
    }
    const bool bFinished = (TimerEvents & ZVK_TIMER_EV_FINISHED) != 0;
    Held->RecordFrame(BuildFrame(Command, State, Tick, bFinished), State);
    StartPendingSaves();
    if (!Held->StopReason().empty() && !Held->bStopNoticeShown)
    {
        Held->bStopNoticeShown = true;
        Pawn.PostNotice("SYSTEM", "Demo recording stopped: " + Held->StopReason());
    }
    if (bFinished)
        DecideFiling(Tick);
}

void FZvkGameDemos::DecideFiling(uint64_t Tick)
{
    const double Seconds = zvk_timer_elapsed(&Pawn.Run().GetTimer(), Tick, CommandMs()) * 0.001;
    const bool bEligible = Pawn.Run().RunCounts() && Pawn.Run().GetRunRulesHash() == Pawn.Run().GetRulesHash() &&
                           Pawn.Run().GetRunMapHash() == Pawn.GetMapHash();
    // The pawn files its own best after the demo, so this is the old one.
    const double Reference = Pawn.Run().GetBoardBestSeconds() > 0.0f ? Pawn.Run().GetBoardBestSeconds() : -1.0;
    const bool bPersonalBest = bEligible && (Reference < 0.0 || Seconds < Reference);
    const bool bRecord = Pawn.Run().RankFinishTime(bEligible, Seconds, Pawn.Run().GetRecordTarget()) == 2;
    // Its stop was said when it came, maybe an hour ago: the finish says
    // again that the run has no demo.
    if (Held->IsRecording() && !Held->StopReason().empty())
        Pawn.PostNotice("SYSTEM", "No demo of this run was saved: its recording stopped before the finish.");
    FZvkDemoMeta Meta = Held->InProgress().Meta;
    Meta.bEligible = bEligible;
    const int64_t Best = Held->BestDemoMilliseconds(ZvkDemoBoardKey(Meta));
    if (Best >= 0 && ZvkWholeMilliseconds(Seconds) >= Best)
    {
        // A tie keeps the older demo.
        Held->Clear();
        return;
    }
    const std::string Id = Meta.Id;
    if (Held->MarkFinished(Seconds, bEligible, bPersonalBest, bRecord))
        Held->RouteUpload(Id, FZvkDemoUploadRoute{Lobby->TakesDemos() ? Lobby->ServerAddressText() : std::string(), ZvkPlayerFingerprint()});
}

void FZvkGameDemos::RecordShot(const float End[3], int32_t Gun, bool bHit)
{
    if (!MayRecord() || Held->PendingShots.size() >= size_t(ZvkDemoMaxShots))
        return;
    Held->PendingShots.push_back(FZvkDemoShot{{End[0], End[1], End[2]}, std::clamp(Gun, 0, 7), bHit});
}

void FZvkGameDemos::RestartRecording()
{
    Held->Configure(CommandMs());
    StartPendingSaves();
    Held->BoardKey.clear();
    RecorderKeyMatched = 0;
    Held->PendingShots.clear();
    Held->bStopNoticeShown = false;
}

bool FZvkGameDemos::MarkSegmented()
{
    return Held->MarkSegmented();
}

FZvkDemoSnapshot FZvkGameDemos::TakeSnapshot()
{
    if (Pawn.Run().GetTimer().state == ZVK_TIMER_FINISHED || (Pawn.Run().GetTimer().state == ZVK_TIMER_RUNNING && !Held->IsRecording()))
        return {};
    return Held->TakeSnapshot();
}

bool FZvkGameDemos::RestoreSnapshot(const FZvkDemoSnapshot& Snapshot)
{
    if (!Held->RestoreFromSnapshot(Snapshot))
        return false;
    StartPendingSaves();
    Held->PendingShots.clear();
    Held->bStopNoticeShown = false;
    Held->BoardKey = CurrentBoardKey();
    RecorderKeyMatched = BoardKeysMade;
    Held->RebuildBestTimes(ZvkGetDemoFolder());
    return true;
}

FZvkDemoRecordingPosition FZvkGameDemos::GetRecordingPosition() const
{
    return Held->RecordingPosition();
}

bool FZvkGameDemos::RewindRecording(int64_t TargetFrame, int32_t Generation, bool bToPreRoll)
{
    const FZvkDemoRecordingPosition Position = Held->RecordingPosition();
    if (Generation != Position.Generation || (!bToPreRoll && !Position.bCanCut) || !Held->DropFrames(Position.FrameCounter - TargetFrame, bToPreRoll))
        return false;
    Held->PendingShots.clear();
    return true;
}

FZvkFinishedDemo FZvkGameDemos::FinishedDemo() const
{
    if (!Held->IsFinished())
        return {};
    return {Held->InProgress().Meta.Id, hv::ZvkJoinPath(ZvkGetDemoFolder(), ZvkDemoFileName(Held->InProgress().Meta))};
}

void FZvkGameDemos::StepRetirement()
{
    if (!bRetirementStarted)
    {
        bRetirementStarted = true;
        const std::string DemoFolder = ZvkGetDemoFolder();
        // What a game stopped while filing left is put right before the first filing.
        Retirement = hv::FZvkTaskPool::Get().Launch([DemoFolder] { ZvkRepairDemoFolder(DemoFolder); });
    }
    if (Retirement.IsValid() && Retirement.IsDone())
    {
        Retirement = hv::FZvkTask{};
        Held->RebuildBestTimes(ZvkGetDemoFolder());
    }
}

void FZvkGameDemos::CollectEndedSaves()
{
    for (const FZvkDemoSaveResult& Result : Held->CollectSaves())
    {
        // The best the demo went with is whole, or as whole as it will be.
        ZvkFilingJournalAfterDemo(FZvkLocalProfile::Get().GetProfileFolder(), Result.Id);
        NextScan = 0.0;
        if (!Result.bSaved || !Result.Message.empty())
            Pawn.PostNotice("SYSTEM", Result.Message);
        Held->RebuildBestTimes(ZvkGetDemoFolder());
    }
}

void FZvkGameDemos::LaunchEarlySave()
{
    Held->StartEarlySave(ZvkGetDemoFolder());
}

void FZvkGameDemos::PumpUploads()
{
    StartEarlySave();
    if (Held->IsFinished() && (IsPlaying() || !Pawn.Mode().Is(EZvkPawnMode::Race) || Pawn.RogueRun->IsActive() ||
                               !hv::ZvkEqualsIgnoreCase(CurrentBoardKey(), Held->BoardKey)))
        Held->CompleteArchive();
    StartPendingSaves();
    StartRetirementOnce();
    CollectSaves();
    PumpLobby();
}

void FZvkGameDemos::PumpLobby()
{
    if (!bHandlerBound)
    {
        bHandlerBound = true;
        std::weak_ptr<FZvkGameDemos> Weak = weak_from_this();
        Lobby->SetResultHandler([Weak](const std::string& Id, bool bOk, const std::string& Reason) {
            if (std::shared_ptr<FZvkGameDemos> Demos = Weak.lock())
                Demos->OnArchiveResult(Id, bOk, Reason);
        });
    }
    const bool bTakesDemos = Lobby->TakesDemos();
    const std::string Key = bTakesDemos ? Lobby->ServerAddressText() + "|" + Lobby->OwnId() : std::string();
    // The same bytes, as nearly every frame has them, need no case folding.
    if (Key != ServerKey && !hv::ZvkEqualsIgnoreCase(Key, ServerKey))
    {
        ServerKey = Key;
        UploadingEntry.clear();
        NextScan = 0.0;
    }
    // A demo filed before its tail is sent once the tail is in and on file:
    // no scan while a save is still writing what it would read.
    if (!bTakesDemos || Lobby->IsUploading() || IsPlaying() || Pawn.Run().GetTimer().state == ZVK_TIMER_RUNNING || Held->IsFinished() ||
        Held->HasSavesOrCompleted())
        return;
    if (!Scan.IsValid())
    {
        if (Now() < NextScan)
            return;
        NextScan = Now() + ScanSpacingSeconds;
        FZvkDemoScanJob Job;
        Job.Folder = ZvkGetDemoFolder();
        Job.Server = Lobby->ServerAddressText();
        Job.Identity = ZvkPlayerFingerprint();
        Job.ServerKey = ServerKey;
        Job.Offers = Lobby->Offers();
        Job.bSegmentedAllowed = Job.Offers.bSegmentedRuns;
        ScanResult = std::make_shared<FZvkPendingUpload>();
        const int64_t Started = ZvkUnixSeconds(hv::FZvkDateTime::UtcNow());
        Scan = hv::FZvkTaskPool::Get().Launch([Job, Started, Result = ScanResult] { *Result = ZvkScanPendingUploads(Job, Started); });
        return;
    }
    if (Scan.IsDone())
        TakeScanResult();
}

void FZvkGameDemos::TakeScanResult()
{
    // The game thread never waits for the tasks that hold the lock.
    if (!ZvkDemoFilesLock().TryLock())
        return;
    FZvkPendingUpload Result = std::move(*ScanResult);
    Scan = hv::FZvkTask{};
    ScanResult.reset();
    if (!hv::ZvkEqualsIgnoreCase(Result.ServerKey, ServerKey))
        NextScan = 0.0;
    else if (Result.bFound)
    {
        if (hv::ZvkFileExists(Result.DemoPath) && hv::ZvkFileExists(Result.EntryPath))
        {
            const std::string DemoFolder = hv::ZvkPathFolder(Result.DemoPath);
            if (ZvkWritePendingEntry(DemoFolder, FZvkPendingEntry{Result.Id, hv::ZvkPathFileName(Result.DemoPath), Result.Server, Result.Identity}) &&
                Lobby->StartDemoUpload(FZvkDemoUploadRequest{Result.Id, Result.Meta, std::move(Result.Bytes), Result.Sha256}))
                UploadingEntry = Result.EntryPath;
        }
        else
            NextScan = 0.0;
    }
    ZvkDemoFilesLock().Unlock();
}

void FZvkGameDemos::OnArchiveResult(const std::string& Id, bool bOk, const std::string& Reason)
{
    if (!ZvkDemoFilesLock().TryLock())
    {
        UploadingEntry.clear();
        NextScan = Now() + 1.0;
        return;
    }
    const bool bWritten = bOk ? ZvkConfirmPendingUpload(ZvkGetDemoFolder(), UploadingEntry)
                              : ZvkMarkPendingUploadFailed(UploadingEntry, Id, Reason, ZvkUnixSeconds(hv::FZvkDateTime::UtcNow()));
    UploadingEntry.clear();
    NextScan = Now() + (bWritten ? 1.0 : 60.0);
    ZvkDemoFilesLock().Unlock();
}

void FZvkGameDemos::StopUploads()
{
    Held->CompleteArchive();
    if (Retirement.IsValid())
        Retirement.Wait();
    // A finished attempt is always written before the game ends.
    while (Held->HasSavesOrCompleted())
    {
        StartPendingSaves();
        Held->WaitForSaves();
        PumpUploads();
    }
}
