#include "Game/Pawn/Public/ZvkPawn.h"

void AZvkPawn::HideRecordBook()
{
    InputWindows->MinimizeRecordBook();
    if (bFrontEndOpen && !InputWindows->FocusQuickMenu())
        InputWindows->FocusMainMenu();
}

void AZvkPawn::HideScoreboard()
{
    InputWindows->ReleaseScoreboardCursor();
    InputWindows->ResyncOverlayChat();
    if (!bFrontEndOpen && !InputWindows->IsTextInputBusy())
        InputWindows->FocusGameViewport();
}
