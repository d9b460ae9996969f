/*
 * Hiding the record book hands the focus to an open menu, trying the quick menu first; hiding the
 * scoreboard hands it to the game viewport unless a menu is open or text input is busy.
 */
#include "Game/Pawn/Public/ZvkPawn.h"

void AZvkPawn::HideRecordBook()
{
    InputWindows->MinimizeRecordBook();
    if (Mode().HasOverlay(EZvkPawnOverlay::Menu) && !InputWindows->FocusQuickMenu())
        InputWindows->FocusMainMenu();
}

void AZvkPawn::HideScoreboard()
{
    InputWindows->ReleaseScoreboardCursor();
    InputWindows->ResyncOverlayChat();
    if (!Mode().HasOverlay(EZvkPawnOverlay::Menu) && !InputWindows->IsTextInputBusy())
        InputWindows->FocusGameViewport();
}
