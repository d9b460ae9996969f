// The simulation driver: the frame's held input becomes the command of every
// tick the frame time gives, and the run's hooks lead back into the pawn
// before each tick moves and after it ends.
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnTickInput.h"
#include "Platform/Public/World/ZvkWorld.h"

void AZvkPawn::OnSimulationTickEnd(uint64_t Tick)
{
    ShotWatchers->QueueTick(RaceRun.GetSim().current, Tick);
    PracticeTools->AfterTick();
}

void AZvkPawn::ResetShotEvents()
{
    ShotWatchers->Reset();
}

void AZvkPawn::StepLocalSimulation(const FZvkFrameAdvance& Advance, float DeltaSeconds)
{
    if (InputPart.AutoDrive().bActive && !Mode().HasOverlay(EZvkPawnOverlay::Menu))
        StepAutoDrive(DeltaSeconds);

    const zvk_usercmd Command = InputPart.BuildCommand();
    const zvk_sim& Sim = RaceRun.GetSim();
    const float Angles[3] = {View().Pitch(), View().Yaw(), View().Roll()};

    const uint64_t TicksBefore = Sim.tick_count;
    RaceRun.Advance(Command.forwardmove, Command.rightmove, Command.upmove, Command.buttons, Angles, Advance.Microseconds);
    if (Sim.tick_count != TicksBefore)
        InputPart.CommandTicked();

    Weapons->TickEffects(DeltaSeconds);
    if (!GetCollisionWorld())
        return;
    LevelCourse->UpdateClipBrushMovers(Sim.current);

    PlaceViewAtRun();
    ViewHelpers->UpdateAfterPlacement(DeltaSeconds);
    Weapons->UpdateView(DeltaSeconds);
    Figures->UpdateAfterRunStep(GetWorld() ? GetWorld()->GetTimeSeconds() : 0.0);
}

void AZvkPawn::OnSimulationPreTick(zvk_usercmd& Command)
{
    if (Weapons->ReloadGun(Command.msec))
        Command.buttons |= ZVK_BUTTON_USE;
    if (!InputPart.FillTickCommand(RaceRun.GetSim().tick_count + 1, Command))
        return;
    View().SetPitch(Command.angles[0]);
    View().SetYaw(Command.angles[1]);
    View().SetRoll(Command.angles[2]);
}
