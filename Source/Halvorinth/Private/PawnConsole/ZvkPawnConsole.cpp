#include "Pawn/ZvkPawn.h"

#include "ConsoleWindow/ZvkPawnConsoleWindow.h"
#include "PawnConsole/ZvkPawnConsoleHost.h"
#include "Profile/ZvkLocalProfile.h"
#include "Ui/Core/ZvkWidget.h"

// The player console in the pawn: lines typed, bound to keys and read from
// cfg files all run through one console, shown in its window where the game
// draws widgets.

void AZvkPawn::CreateConsole()
{
    if (PlayerConsole)
        return;
    PlayerConsole = std::make_shared<FZvkPawnConsole>(*this);
    ConsoleWindow.Set(ZvkMakePawnConsoleWindow(*this));
    PlayerConsole->Get().RunAutoexec();
}

void AZvkPawn::DestroyConsole()
{
    if (!PlayerConsole)
        return;
    PlayerConsole->Get().FlushPendingPreferences();
    PlayerConsole.reset();
    ConsoleWindow.Set(nullptr);
    bConsoleOpen = false;
}

hv::Visibility AZvkPawn::GetConsoleVisibility() const
{
    if (bConsoleOpen)
        return hv::Visibility::Visible;
    // The closing slide shows but takes no clicks.
    return ConsoleWindow->IsClosing() ? hv::Visibility::HitTestInvisible : hv::Visibility::Collapsed;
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
