/*
 * Creates and destroys the pawn's console, runs its lines, ticks it, and opens and closes its
 * window. The console object is made on first need, while the Console overlay in the pawn's mode
 * says whether it is open. Opening saves the keyboard focus and closing gives it back.
 */
#include "Game/Pawn/Public/ZvkPawn.h"

#include "Game/FrontEnd/Public/Slots/ZvkConsoleWindowMaker.h"
#include "Game/Pawn/Commands/ZvkConsoleFocus.h"
#include "Game/Pawn/Commands/ZvkPawnConsoleHost.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Ui/Core/ZvkWidget.h"

// The player console in the pawn: lines typed, bound to keys and read from
// cfg files all run through one console, shown in its window where the game
// draws widgets.

TZvkSubsystemSlot<IZvkConsoleWindowMaker, FZvkNoConsoleWindowMaker>& ZvkConsoleWindowMaker()
{
    // Built on the first call, so it exists for whoever asks first, whatever the order of static
    // initialisation.
    static TZvkSubsystemSlot<IZvkConsoleWindowMaker, FZvkNoConsoleWindowMaker> Maker;
    return Maker;
}

void AZvkPawn::CreateConsole()
{
    if (PlayerConsole)
        return;
    PlayerConsole = std::make_shared<FZvkPawnConsole>(*this);
    ConsoleWindow.Set(ZvkConsoleWindowMaker()->Make(*this));
    PlayerConsole->ApplyStoredMute();
}

void AZvkPawn::DestroyConsole()
{
    if (!PlayerConsole)
        return;
    // Must come before the reset, which lets go of the console that holds the pending preferences.
    PlayerConsole->Get().FlushPendingPreferences();
    PlayerConsole.reset();
    ConsoleWindow.Set(nullptr);
    PawnMode.Close(EZvkPawnOverlay::Console);
}

hv::Visibility AZvkPawn::GetConsoleVisibility() const
{
    if (Mode().HasOverlay(EZvkPawnOverlay::Console))
        return hv::Visibility::Visible;
    // The closing slide shows but takes no clicks.
    return ConsoleWindow->IsClosing() ? hv::Visibility::HitTestInvisible : hv::Visibility::Collapsed;
}

uint64_t AZvkPawn::GetConsoleClearMark() const
{
    return PlayerConsole ? PlayerConsole->GetHost().GetClearMark() : 0;
}

FZvkConsole& AZvkPawn::GetPlayerConsole()
{
    // Creates the console if need be, so a line can run before anything else has asked for it.
    CreateConsole();
    return PlayerConsole->Get();
}

void AZvkPawn::SubmitConsoleInput(const std::string& Line)
{
    ExecuteConsoleLine(Line, EZvkCommandSource::Typed);
}

void AZvkPawn::ExecuteConsoleLine(const std::string& Line, EZvkCommandSource Source)
{
    FZvkConsole& Console = GetPlayerConsole();
    // A due autoexec runs first, so the line acts on top of what that script has set.
    PlayerConsole->RunAutoexecWhenDue();
    Console.ExecuteConsoleLine(Line, Source);
}

void AZvkPawn::TickPlayerConsole()
{
    if (!PlayerConsole)
        return;
    PlayerConsole->Tick();
    PlayerConsole->RunAutoexecWhenDue();
    PlayerConsole->Get().TickConsoleScripts();
}

void AZvkPawn::ToggleConsole()
{
    if (Mode().HasOverlay(EZvkPawnOverlay::Console))
        return CloseConsole();
    // Refuses to open before the front end is built, without a console, or over a quick menu that
    // stands alone.
    if (!FrontEndPart.IsBuilt() || !PlayerConsole || (Mode().HasOverlay(EZvkPawnOverlay::Menu) && FrontEnd->GetMenus().IsQuickMenuAlone()))
        return;
    CloseChat();
    // Saved before FocusInput below moves the focus, or the console's own input would be what is
    // remembered.
    PlayerConsole->GetSavedFocus().Save();
    PawnMode.Open(EZvkPawnOverlay::Console);
    FrontEnd->GetRaceOverlay().SetBoardShown(false);
    // Keys held now may be released into the console, where the game would not see them go up.
    InputPart.ReleaseHeldInput();
    FrontEnd->GetRaceOverlay().SyncChatWindows();
    ConsoleWindow->Open();
    ZvkSetPlayerInputMode(*this, hv::InputMode::GameAndUi);
    ConsoleWindow->FocusInput();
}

void AZvkPawn::CloseConsole()
{
    if (!Mode().HasOverlay(EZvkPawnOverlay::Console))
        return;
    // Closed first, so that the calls below which ask the mode find the console gone.
    PawnMode.Close(EZvkPawnOverlay::Console);
    InputPart.ReleaseHeldInput();
    ConsoleWindow->ResetInput();
    ConsoleWindow->BeginClose();
    FrontEnd->GetRaceOverlay().SyncChatWindows();
    if (PlayerConsole)
        ZvkReturnConsoleKeyboard(*this, PlayerConsole->GetSavedFocus());
}
