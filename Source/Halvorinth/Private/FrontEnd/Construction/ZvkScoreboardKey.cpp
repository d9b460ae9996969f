/*
 * Turns presses and releases of the scoreboard key into showing and hiding the race board, either
 * as a toggle or, with the hold setting, for as long as the key is down.
 */
#include "Game/FrontEnd/Public/Slots/ZvkScoreboardKey.h"

#include "Game/FrontEnd/Public/Slots/ZvkFrontEnd.h"
#include "Game/FrontEnd/Public/Slots/ZvkInputWindows.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"

namespace
{
bool IsRaceInputFree(const AZvkPawn& Pawn)
{
    return !Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu) && !Pawn.Input().IsTypingText();
}
}

void ZvkPressScoreboardKey(AZvkPawn& Pawn)
{
    if (!IsRaceInputFree(Pawn))
        return;
    IZvkRaceOverlay& Board = Pawn.FrontEnd->GetRaceOverlay();
    const bool bHold = FZvkUiSettings::Get().Current().bScoreboardHold;
    // A hidden board is shown. A shown one stays up only with the hold setting and outside pointer
    // mode; otherwise the press hides it.
    const bool bShow = !Board.IsBoardShown() || (bHold && !Board.IsBoardPointerMode());
    Board.SetBoardShown(bShow);
    if (bShow && !Board.IsBoardPointerMode())
        Pawn.InputWindows->FocusGameViewport();
}

void ZvkReleaseScoreboardKey(AZvkPawn& Pawn)
{
    IZvkRaceOverlay& Board = Pawn.FrontEnd->GetRaceOverlay();
    // Not gated by free race input, so a held board still goes away if a menu or text entry began
    // while the key was down. Only the focus change below is gated.
    if (Board.IsBoardShown() && FZvkUiSettings::Get().Current().bScoreboardHold && !Board.IsBoardPointerMode())
        Board.SetBoardShown(false);
    if (!Board.IsBoardShown() && IsRaceInputFree(Pawn))
        Pawn.InputWindows->FocusGameViewport();
}
