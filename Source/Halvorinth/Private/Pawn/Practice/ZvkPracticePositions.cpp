// Saved positions: a whole moment of a run kept on a stack of 16, put back
// with the run time going on from the moment of saving.
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPractice.h"

// The first check that fails gives the reason, and an empty reason is what makes the result true.
// Saving and restoring both pass through here, so they are refused in the same situations.
bool FZvkPractice::CheckPracticePositions(std::string& OutReason) const
{
    OutReason.clear();
    if (!Pawn.HasBegunPlay() || !Pawn.GetCollisionWorld())
        OutReason = "Load a map before using practice positions.";
    else if (Pawn.Mode().Is(EZvkPawnMode::Spectate) || Pawn.Demos->IsPlaying())
        OutReason = "Practice positions are available while playing, not spectating.";
    else if (Pawn.Mode().Is(EZvkPawnMode::Editor) || Pawn.Mode().Is(EZvkPawnMode::Noclip) || Pawn.Mode().Is(EZvkPawnMode::Posed) ||
             Pawn.Input().AutoDrive().bActive || Pawn.RogueRun->IsActive())
        OutReason = "Practice positions need normal player movement.";
    else if (Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu) || Pawn.Input().IsTypingText())
        OutReason = "Return to the game before using practice positions.";
    return OutReason.empty();
}

bool FZvkPractice::SavePosition(std::string& OutMessage)
{
    // On a refusal OutMessage already holds the reason, ready to be shown.
    if (!CheckPracticePositions(OutMessage))
        return false;
    FZvkSavedPosition Position;
    Position.DemoCheckpoint = Pawn.TakeDemoSnapshot();
    Position.SpeedTracker = ZvkFindRunSpeedTracker(Pawn);
    Position.PersonalBestTarget = Pawn.Run().GetPersonalBestTarget();
    Position.SplitTarget = Pawn.Run().GetSplitTarget();
    Position.LastSplitIndex = Pawn.Run().GetLastSplitIndex();
    Position.LastSplitSeconds = Pawn.Run().GetLastSplitSeconds();
    Position.PlayerState = Pawn.Run().GetSim().current;
    Position.Timer = Pawn.Run().GetTimer();
    Position.ViewPitch = Pawn.View().Pitch();
    Position.ViewYaw = Pawn.View().Yaw();
    Position.ViewRoll = Pawn.View().Roll();
    // The world, the tick and the two hashes don't get put back as such; a restore compares them
    // with the present to see whether the position still fits.
    Position.World = Pawn.GetCollisionWorld();
    Position.Tick = Pawn.Run().GetSim().tick_count;
    Position.MapHash = Pawn.GetMapHash();
    Position.RulesHash = Pawn.Run().GetRulesHash();
    Position.bGunSelected = Pawn.Input().IsGunSelected();
    // Kept so that a restore brings back the mark as it was at the save instead of the one set
    // since.
    Position.bTeleported = Pawn.Run().IsPositionAltered();
    // A run that still counts may go on as a segmented one; outside a run,
    // only when nothing already made the next run practice.
    Position.bCanResume = Pawn.Run().GetTimer().state != ZVK_TIMER_IDLE
                              ? Pawn.Run().RunCounts()
                              : !Pawn.Run().IsRunTurnedToPractice() && !(Pawn.Run().IsRunMarkedTas() && !Pawn.Run().IsTasRun());
    Positions.Push(std::move(Position));
    OutMessage = "Position saved.";
    return true;
}

// Changes the stack alone. The pawn stays where it is until a restore asks for the newest
// position.
bool FZvkPractice::UndoSavedPosition(std::string& OutMessage)
{
    if (!Positions.Undo())
    {
        OutMessage = "No earlier saved position.";
        return false;
    }
    OutMessage = "Previous saved position recovered.";
    return true;
}

// Every check that can refuse comes before the first change to the run, so a refusal leaves the
// run as it was. Success clears OutMessage.
bool FZvkPractice::RestorePosition(std::string& OutMessage)
{
    if (!CheckPracticePositions(OutMessage))
        return false;
    const FZvkSavedPosition* Saved = Positions.GetNewest();
    if (!Saved)
    {
        OutMessage = "Save a position first.";
        return false;
    }
    // A tick count below the saved one means the simulation was started over since: a position
    // saved at tick 500 no longer fits at tick 40.
    if (Saved->World != Pawn.GetCollisionWorld() || Saved->MapHash != Pawn.GetMapHash() || Saved->RulesHash != Pawn.Run().GetRulesHash() ||
        Pawn.Run().GetSim().tick_count < Saved->Tick)
    {
        Positions.Drop();
        OutMessage = "Saved position is from another map or style; save a new one";
        return false;
    }
    // Copied: nothing below may reach the stack, but the record outlives
    // no change to it.
    const FZvkSavedPosition Position = *Saved;
    ResetSavePointHold();
    Pawn.Input().SetPendingWeaponSlot(0);
    Pawn.Weapons->ResetForRestart();

    // The demo goes on from the checkpoint only for a run that may become
    // segmented; any other restore starts the recording over.
    const bool bResumed = Position.bCanResume && !Pawn.Run().IsRunTurnedToPractice() && Position.DemoCheckpoint &&
                          Pawn.RestoreDemoSnapshot(Position.DemoCheckpoint);
    if (!bResumed)
        Pawn.Demos->RestartRecording();
    Pawn.Run().DropRunReplay();
    // Both outcomes are marked as tool-assisted; the TasRun flag set below tells a resumed,
    // segmented run from plain practice.
    Pawn.Run().SetRunMarkedTas(true);
    Pawn.Run().SetPositionAltered(Position.bTeleported);
    Pawn.Run().SetTasRun(bResumed);
    Pawn.Run().StopRunCounting();
    Tas.bTasUsed = true;

    PutBackPlayerState(Position.PlayerState);
    // The saved tick goes along with the timer because the simulation's own count may have moved
    // on since the save.
    PutBackTimer(Position.Timer, Position.Tick);
    Pawn.Input().SetGunSelected(Position.bGunSelected);
    Pawn.Run().ClearSplitNotice();
    ZvkFindRunSpeedTracker(Pawn) = Position.SpeedTracker;
    // These targets last only when the run isn't resumed; the branch below empties them again for
    // a segmented one.
    Pawn.Run().SetTargets(Position.PersonalBestTarget, Position.SplitTarget);
    Pawn.Run().SetLastSplit(Position.LastSplitIndex, Position.LastSplitSeconds);
    if (bResumed)
    {
        // A segmented continuation: its own board and no timed comparison.
        Pawn.Run().SetTargets(FZvkRunTarget{}, FZvkRunTarget{});
        Pawn.Run().BeginRunRecord();
        ShowSegmentedBoard();
    }
    PresentRestoredState(Position.Tick);
    // The history holds moments that led up to the abandoned state, so rewinding into them from
    // here would jump to another stretch of play.
    ClearRewindHistory();
    OutMessage.clear();
    return true;
}

// Does nothing while input is blocked; otherwise it posts the message whether the save worked or
// was refused.
void FZvkPractice::SavePosition()
{
    if (Pawn.Input().IsInputBlocked())
        return;
    std::string Message;
    SavePosition(Message);
    Pawn.PostNotice("SYSTEM", Message);
}

void FZvkPractice::RestorePosition()
{
    if (Pawn.Input().IsInputBlocked())
        return;
    std::string Message;
    // Only a refusal is posted, since a successful restore leaves the message empty.
    if (!RestorePosition(Message))
        Pawn.PostNotice("SYSTEM", Message);
}

// Lets callers empty the saved positions without touching the run or the pawn.
void FZvkPractice::DropSavedPositions()
{
    Positions.Drop();
}
