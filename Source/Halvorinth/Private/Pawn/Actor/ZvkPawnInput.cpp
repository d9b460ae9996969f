#include "Game/Pawn/Commands/ZvkConsoleFocus.h"
#include "Game/Pawn/Public/ZvkPawn.h"

// What the engine and the reflected interface reach of the input by the
// pawn's name: the input component, the menu key's word, noclip and the
// console's hook.

void AZvkPawn::SetupPlayerInputComponent(hv::InputComponent* Component)
{
    if (Component)
        InputPart.Bind(*Component);
}

void AZvkPawn::menu()
{
    if (Mode().HasOverlay(EZvkPawnOverlay::Console))
    {
        CloseConsole();
        return;
    }
    if (Mode().HasOverlay(EZvkPawnOverlay::Chat))
    {
        CloseChat();
        return;
    }
    if (Demos->IsPlaying())
    {
        // The transport window has no taskbar button: this key brings it back.
        if (Mode().HasOverlay(EZvkPawnOverlay::Menu))
            SetFrontEndOpen(false, false);
        else
            InputWindows->FocusDemoControls();
        return;
    }
    const bool bCourseLoaded = GetCollisionWorld() != nullptr;
    const bool bQuick = !Mode().HasOverlay(EZvkPawnOverlay::Menu) && (IsOnline() || (FrontEndPart.IsRaceEntered() && (bCourseLoaded || RogueRun->IsActive())));
    SetFrontEndOpen(!Mode().HasOverlay(EZvkPawnOverlay::Menu), bQuick);
}

void AZvkPawn::CloseChat()
{
    if (!Mode().HasOverlay(EZvkPawnOverlay::Chat))
        return;
    PawnMode.Close(EZvkPawnOverlay::Chat);
    InputPart.ReleaseHeldInput();
    Chat().Channels().RestoreSaved(InputWindows.Get());
    InputWindows->CloseOverlayChat();
    // The demo transport first, then the end-of-race vote, else the game.
    if (!InputWindows->FocusDemoControls() && !InputWindows->FocusMapVote())
    {
        // Over the race the mouse looks around again; the menus keep their cursor.
        if (!Mode().HasOverlay(EZvkPawnOverlay::Menu))
            ZvkSetPlayerInputMode(*this, hv::InputMode::GameOnly);
        InputWindows->FocusGameViewport();
    }
}

void AZvkPawn::noclip(int32_t bOn)
{
    PracticeTools->ToggleNoclip(bOn);
}

void AZvkPawn::hookfire(int32_t Held)
{
    Run().StopRunCounting();
    InputPart.SetHeld(EZvkHeldKey::Hook, Held != 0);
}
