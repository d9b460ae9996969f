#include "Pawn/ZvkPawn.h"

#include "PawnConsole/ZvkPawnConsoleHost.h"
#include "Profile/ZvkLocalProfile.h"

// The player console in the pawn: lines typed, bound to keys and read from
// cfg files all run through one console. Its window comes with the widget
// kit; until then the console-window slot stands in for it.

void AZvkPawn::CreateConsole()
{
    if (PlayerConsole)
        return;
    PlayerConsole = std::make_shared<FZvkPawnConsole>(*this);
    PlayerConsole->Get().RunAutoexec();
}

void AZvkPawn::DestroyConsole()
{
    if (!PlayerConsole)
        return;
    PlayerConsole->Get().FlushPendingPreferences();
    PlayerConsole.reset();
    bConsoleOpen = false;
}

FZvkConsole& AZvkPawn::GetPlayerConsole()
{
    CreateConsole();
    return PlayerConsole->Get();
}

void AZvkPawn::SubmitConsoleInput(const std::string& Line)
{
    ExecuteConsoleLine(Line, EZvkCommandSource::Typed);
}

void AZvkPawn::ExecuteConsoleLine(const std::string& Line, EZvkCommandSource Source)
{
    GetPlayerConsole().ExecuteConsoleLine(Line, Source);
}

void AZvkPawn::TickPlayerConsole()
{
    if (!PlayerConsole)
        return;
    PlayerConsole->Tick();
    PlayerConsole->Get().TickConsoleScripts();
}

void AZvkPawn::ToggleConsole()
{
    if (bConsoleOpen)
        return CloseConsole();
    if (!PlayerConsole)
        return;
    CloseChat();
    bConsoleOpen = true;
    ReleaseHeldInput();
    ConsoleWindow->Open();
    ConsoleWindow->FocusInput();
}
