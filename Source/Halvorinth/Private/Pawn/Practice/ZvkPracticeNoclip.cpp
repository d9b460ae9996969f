// Noclip flight: the library's free flight moves the run's own simulation
// record, so the flight ends where the racer then stands; a run with
// flight in it is practice until the next restart.
#include "Game/Console/Public/ZvkInfoTexts.h"
#include "Game/Pawn/Actor/ZvkFrameMicroseconds.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPractice.h"

#include <algorithm>
#include <cmath>

namespace
{
// The first two bound a speed given with the command; the third serves only when neither the
// command nor the rules give a positive one.
constexpr float SlowestFlight = 100.0f;
constexpr float FastestFlight = 20000.0f;
constexpr float DefaultFlight = 320.0f;
}

// Switches both ways. The counting, replay, recording, timer and rewind history are dropped before
// the mode is looked at, so neither entering nor leaving keeps a timed run alive.
void FZvkPractice::ToggleNoclip(int32_t Speed)
{
    if (!Pawn.HasBegunPlay() || !Pawn.GetCollisionWorld() || Pawn.Mode().Is(EZvkPawnMode::Editor) ||
        Pawn.Mode().Is(EZvkPawnMode::Spectate) || Pawn.Demos->IsPlaying() || Pawn.DemoPlayback->IsDemoActive() ||
        Pawn.RogueRun->IsActive() || !Pawn.Downloads->GetWantedCourse().empty())
        return Pawn.PostNotice("SYSTEM", "Noclip is available while playing a loaded map.");
    Pawn.Run().StopRunCounting();
    // Marked as tool-assisted but not as a segmented run: SavePosition reads this pair as
    // practice, and a position saved with the timer idle then can't resume.
    Pawn.Run().SetRunMarkedTas(true);
    Pawn.Run().SetTasRun(false);
    bNoclipUsed = true;
    Pawn.Run().DropRunReplay();
    Pawn.Demos->RestartRecording();
    Pawn.Run().ResetTimer();
    Pawn.Run().ClearSplitNotice();
    ResetSavePointHold();
    ClearRewindHistory();
    if (Pawn.Mode().Is(EZvkPawnMode::Noclip))
    {
        Pawn.LeaveMode(EZvkPawnMode::Noclip);
        NoclipSpeed = 0.0f;
        Pawn.Run().SetPositionAltered(true);
        // The run takes over the view's angles, so play goes on looking where the flight ended.
        const float Angles[3] = {Pawn.View().Pitch(), Pawn.View().Yaw(), Pawn.View().Roll()};
        Pawn.Run().SetAngles(Angles);
        Pawn.Sounds->PrimeMovement();
        return Pawn.PostNotice("SYSTEM", "Noclip off \xC2\xB7 practice until you restart (kill)");
    }
    // Positions saved before the flight can't be put back after it.
    Positions.Drop();
    // Zero or less is kept as 0, meaning no speed was chosen; 50 becomes 100 and 50000 becomes
    // 20000.
    NoclipSpeed = Speed > 0 ? std::clamp(static_cast<float>(Speed), SlowestFlight, FastestFlight) : 0.0f;
    // A pending weapon or a held hook or boost must not carry over into the flight.
    Pawn.Input().SetPendingWeaponSlot(0);
    Pawn.Input().SetHeld(EZvkHeldKey::Hook, false);
    Pawn.Input().SetHeld(EZvkHeldKey::Boost, false);
    Pawn.Weapons->ResetForRestart();
    // Watchers drop what was in flight when the flight began.
    Pawn.ShotWatchers->Reset();
    Pawn.Input().AutoDrive().bActive = false;
    Pawn.EnterMode(EZvkPawnMode::Noclip);
    SetTasPaused(false);
    Pawn.PostNotice("SYSTEM", "Noclip on \xC2\xB7 times don't count");
}

void FZvkPractice::FlyNoclip(float DeltaSeconds)
{
    if (!Pawn.GetCollisionWorld() || !Pawn.Camera)
        return;
    const zvk_usercmd Command = Pawn.Input().BuildCommand();
    // The moves and angles have to be in the simulation record before it is advanced below, or the
    // flight would use the last frame's input.
    zvk_sim_set_moves(&Pawn.Run().EditSim(), Command.forwardmove, Command.rightmove, Command.upmove, Command.buttons);
    const float Angles[3] = {Pawn.View().Pitch(), Pawn.View().Yaw(), Pawn.View().Roll()};
    Pawn.Run().SetAngles(Angles);
    // At a timescale of 1 or more the flight takes the plain frame time. Slower ones go through
    // the scaled path, where a negative frame counts as 0 and the carry is kept from frame to
    // frame.
    const int64_t Micros = RunTimescale >= 1.0f ? ZvkFrameMicroseconds(DeltaSeconds)
                                                : ZvkAccumulateScaledTime(std::max(DeltaSeconds, 0.0f), RunTimescale, RunTimescaleCarry);
    // The chosen speed wins, then the rules' speed, then 320.
    const float Speed = NoclipSpeed > 0.0f ? NoclipSpeed : Pawn.Run().GetRules().speed > 0.0f ? Pawn.Run().GetRules().speed : DefaultFlight;
    zvk_sim_advance_noclip(&Pawn.Run().EditSim(), &Pawn.Run().GetRules(), Micros, Speed);
    float Position[3];
    float ViewHeight = 0.0f;
    // Read after the advance, so the actor and camera show this frame's flight.
    zvk_sim_lerp_origin(&Pawn.Run().GetSim(), Position, &ViewHeight, nullptr);
    Pawn.SetActorLocation(Pawn.CoreToWorld(Position));
    Pawn.Camera->SetRelativeLocation({0.0, 0.0, static_cast<double>(ViewHeight) * Pawn.WorldScale});
    Pawn.Camera->SetWorldRotation(Pawn.GetViewRotation());
    if (hv::PlayerController* Controller = Pawn.GetController())
        Controller->SetControlRotation(Pawn.GetViewRotation());
    // The chase camera and the own figure follow the flight as they follow
    // a run.
    Pawn.ViewHelpers->UpdateAfterPlacement(DeltaSeconds);
}
