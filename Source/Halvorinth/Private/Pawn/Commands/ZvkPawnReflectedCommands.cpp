// The tuning and view commands by the names scripts and the engine console
// call them: the same changes the player console's words make.

#include "Game/Pawn/Practice/ZvkPawnRogueRun.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/World/ZvkTimers.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>

void AZvkPawn::aircontrol(float Value)
{
    TuneAirControl({Value});
}

void AZvkPawn::autohop(int32_t bOn)
{
    TuneAutoHop({static_cast<float>(bOn)});
}

void AZvkPawn::basespeed(float Value)
{
    TuneBaseSpeed({Value});
}

void AZvkPawn::boostfull()
{
    TuneBoostFull({});
}

void AZvkPawn::boostmeter(float CooldownMs, float ExcessCap)
{
    TuneBoostMeter({CooldownMs, ExcessCap});
}

void AZvkPawn::clipplane(int32_t bOn)
{
    TuneClipPlane({static_cast<float>(bOn)});
}

void AZvkPawn::invertY(int32_t bOn)
{
    TuneInvertY({static_cast<float>(bOn)});
}

void AZvkPawn::kill()
{
    PawnMode.Leave(EZvkPawnMode::Posed);
    ResetToStart();
}

void AZvkPawn::mirror(int32_t bOn)
{
    TuneMirror({static_cast<float>(bOn)});
}

void AZvkPawn::overclock(int32_t bOn)
{
    TuneOverclock({static_cast<float>(bOn)});
}

void AZvkPawn::reflstrength(float Value)
{
    TuneReflectionStrength({Value});
}

void AZvkPawn::snap(int32_t bOn)
{
    TuneSnap({static_cast<float>(bOn)});
}

void AZvkPawn::surf(float Accel, float Cap)
{
    TuneSurf({Accel, Cap});
}

void AZvkPawn::thirdperson(int32_t Mode)
{
    ThirdPersonCommand({static_cast<float>(Mode)});
}

void AZvkPawn::gpworld(int32_t Who)
{
    if (MapGameplay)
        MapGameplay->SetViewSource(Who);
}

void AZvkPawn::spectate(int32_t bOn)
{
    bOn != 0 ? Spectating->StartSpectating() : Spectating->StopSpectating();
}

void AZvkPawn::follow()
{
    if (Mode().Is(EZvkPawnMode::Spectate))
        Spectating->FollowNextRacer();
}

// The chat input opens with the chat window, which is not in this build.
void AZvkPawn::chat(const std::string& Message)
{
    if (Message.empty())
        return ConsolePrint("CONSOLE", "The chat input comes with the chat window, which is not in this build.");
    SendConsoleChat(Message, false);
}

void AZvkPawn::later(float Seconds, const std::string& Command)
{
    hv::World* Where = GetWorld();
    if (Command.empty() || !Where)
        return;
    // The timer is the pawn's: it is dropped unfired once the pawn is gone.
    auto Run = [this, Command] {
        if (hv::PlayerController* Controller = GetController())
            Controller->ConsoleCommand(Command);
    };
    Where->GetTimerManager().SetTimer(this, Run, std::max(Seconds, 0.01f), false);
}

void AZvkPawn::rogue(const std::string& Arg)
{
    RogueRun->Command(Arg);
}

void AZvkPawn::times()
{
    ConsolePrint("CONSOLE", "The times board comes with the scoreboard, which is not in this build: top shows the board.");
}

void AZvkPawn::frontendpage(const std::string&)
{
    ConsolePrint("CONSOLE", "The front end's pages come with the front end, which is not in this build.");
}

void AZvkPawn::quickpage(const std::string&)
{
    ConsolePrint("CONSOLE", "The quick menu's pages come with the quick menu, which is not in this build.");
}

void AZvkPawn::feel()
{
}

void AZvkPawn::fjshow(const std::string&, float, float, float, float, float, float, const std::string&)
{
}

void AZvkPawn::helperpose(const std::string&, float, float, int32_t, int32_t)
{
}

void AZvkPawn::mirrorinfo()
{
}

void AZvkPawn::recordghostpose(int32_t, const std::string&)
{
}

void AZvkPawn::runinfo()
{
}

void AZvkPawn::savepointpose(int32_t, float, float)
{
}
