#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPractice.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"

#include <algorithm>

namespace
{
void FillRun(FZvkRaceView& View, const zvk_timer& Timer)
{
    View.RunState = Timer.state;
    View.CheckpointsHit = Timer.checkpoints_hit;
    View.CheckpointCount = Timer.checkpoint_total;
    View.CheckpointMask = 0;
    for (int32_t Index = 0; Index < std::min(Timer.checkpoint_total, 64); ++Index)
        if (Timer.checkpoint_hit[Index])
            View.CheckpointMask |= uint64_t{1} << Index;
}

// The rules are taken again only once the run's count of their writes has
// moved. The names are the library's fixed ones for the style and the
// loadout alone, written again only when a number changes.
void FillRules(FZvkRaceView& View, const FZvkRaceRun& Run)
{
    if (View.RulesWriteCount == Run.GetRulesWriteCount())
        return;
    const zvk_rules& Rules = Run.GetRules();
    const bool bNamed = View.RulesWriteCount != 0;
    if (!bNamed || Rules.style != View.Rules.style)
        View.StyleName = zvk_style_name(Rules.style);
    if (!bNamed || Rules.loadout != View.Rules.loadout)
        View.LoadoutName = zvk_loadout_name(Rules.loadout);
    View.Rules = Rules;
    View.RulesWriteCount = Run.GetRulesWriteCount();
}
}

void AZvkPawn::RefreshRaceViewScene()
{
    FZvkRaceView& View = ShownRaceView;
    View.WorldScale = WorldScale;
    View.Camera = Camera;
    View.Body = Root;
    View.ViewHelpers = &ViewHelpers.Get();
    View.World = GetWorld();
    View.Level = Level.Get();
    View.Ghost = GhostActor;
    View.RecordGhost = RecordGhostActor;
    View.GhostCursor = &Run().GetGhostCursor();
    View.GhostTrailMesh = GhostTrailMesh;
    View.BoostTrailMesh = BoostTrailMesh;
    View.MirrorCapture = MirrorCapture;
    View.DemoPlayback = &DemoPlayback.Get();
    View.Racers = Racers.get();
}

void AZvkPawn::RefreshRaceViewStateLine()
{
    RefreshRaceViewScene();
    FZvkRaceView& View = ShownRaceView;
    View.Mode = &PawnMode;
    View.Simulation = &Run().GetSim();
    View.Timer = &Run().GetTimer();
    FillRun(View, Run().GetTimer());
    const double TickMs = static_cast<double>(Run().GetSim().tick_length) / 1000.0;
    View.RunSeconds = zvk_timer_elapsed(&Run().GetTimer(), Run().GetSim().tick_count, TickMs) * 0.001f;
    // The timer reads the same on the same scale: when the rules' command
    // time is the tick length, the state line's seconds are the HUD's.
    const double CommandMs = static_cast<double>(Run().GetRules().command_msec);
    View.DisplaySeconds = CommandMs == TickMs ? View.RunSeconds : GetDisplaySeconds();
    View.bTurnedToPractice = Run().IsRunTurnedToPractice();
    View.bTasRun = Run().IsTasRun();
    View.bMarkedTas = Run().IsRunMarkedTas();
    View.bDemoPlaying = Demos->IsPlaying();
    View.bOnline = IsOnline();
    View.ViewPitch = ViewPart.Pitch();
    View.ViewYaw = ViewPart.Yaw();
}

void AZvkPawn::RefreshRaceViewRun()
{
    RefreshRaceViewStateLine();
    FZvkRaceView& View = ShownRaceView;
    FillRules(View, Run());
    // What the held keys make under the rules, which the input keeps for
    // the keys and the rules' writes.
    const zvk_usercmd Command = InputPart.KeyCommand();
    View.ForwardMove = Command.forwardmove;
    View.RightMove = Command.rightmove;
    View.UpMove = Command.upmove;
    View.Buttons = Command.buttons;
    View.BestReplay = &Run().GetBestReplay();
    View.bBestReplayLoaded = Run().IsBestReplayLoaded();
    View.bShowGhost = bShowGhost;
}

void AZvkPawn::RefreshDueRaceView() const
{
    // The view is the pawn's own cache of itself, and no pawn is made const.
    const_cast<AZvkPawn*>(this)->RefreshRaceView();
}

void AZvkPawn::RefreshRaceView()
{
    bRaceViewDue = false;
    RefreshRaceViewRun();
    FZvkRaceView& View = ShownRaceView;
    View.BoardBestSeconds = Run().GetBoardBestSeconds();
    View.Record = &Run().GetRecordTarget();
    View.SplitNotice = &Run().GetSplitNotice();
    View.RunRestartCount = Run().GetRunRestartCount();
    // The own run's readouts hang on whether a demo plays, asked once above.
    const bool bOwnRunReadouts = ShowsOwnRunReadouts(View.bDemoPlaying);
    View.StartSpeed = bOwnRunReadouts ? OwnRunStartSpeed() : -1.0f;
    View.JumpSpeeds = bOwnRunReadouts ? JumpSpeeds.get() : nullptr;

    View.Speed = zvk_ps_horizontal_speed(&Run().GetSim().current);
    View.bGrounded = Run().GetSim().current.walking != 0;

    View.HeldMoveKeys = InputPart.HeldMoveKeyBits();

    // The loaded course is asked for once: the collision world is its
    // world, and the course id is asked for, as GetCourseId() does, only
    // with one.
    View.Course = GetLoadedCourse();
    View.CollisionWorld = View.Course ? View.Course->world : nullptr;
    View.CourseId = View.CollisionWorld ? LevelCourse->GetCourseId() : ZvkNoCourseId();
    View.MapGameplay = MapGameplay;

    View.bGunSelected = InputPart.IsGunSelected();
    View.GameWeapons = GameWeapons();

    View.TasText = PracticeTools->GetTasHudText();
    View.SavePoint = PracticeTools->GetSavePointHud();
    // The key's name hangs on the preferences alone: it is taken again only
    // under a new revision of them, which is never 0.
    if (const FZvkPractice* Tools = Practice())
    {
        const uint64_t Revision = FZvkLocalProfile::Get().GetPreferencesRevision();
        if (View.SavePointKeyRevision != Revision)
        {
            View.SavePointKey = Tools->GetSavePointKeyName();
            View.SavePointKeyRevision = Revision;
        }
    }
    else
    {
        View.SavePointKey.clear();
        View.SavePointKeyRevision = 0;
    }
    View.CenterMessage = GetCenterMessage();
    View.DownloadProgress = GetDownloadProgress();
    if (View.DownloadProgress < 0.0)
        View.DownloadStatus.clear();
    else
        View.DownloadStatus = GetDownloadStatusText();

    View.EditCourseName = EditorPart.EditCourseName;
    View.EditLift = EditorPart.EditLift;
    View.EditRotation = EditorPart.EditRotation;
    View.bEditFreeMode = EditorPart.bEditFreeMode;
    View.EditFreeKind = EditorPart.EditFreeKind;
    View.EditFamily = EditorPart.EditFamily;
    View.EditVariant = EditorPart.EditVariant;

    View.FollowedRacer = ViewPart.FollowedRacer();
}
