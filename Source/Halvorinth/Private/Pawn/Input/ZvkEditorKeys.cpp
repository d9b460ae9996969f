/*
 * Turns key presses and wheel steps into course editor actions while the editor's key mode is in
 * use. Fire and boost both place the current piece, restart turns it, and other keys go to the
 * editor by action name.
 */
#include "Game/Pawn/Input/ZvkModeKeys.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnCourseEditor.h"
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

void FZvkEditorKeys::PressFire()
{
    if (FZvkPawnCourseEditor* Editor = ZvkPawnCourseEditor(Pawn))
        Editor->PlaceEditPiece();
}

void FZvkEditorKeys::PressBoost()
{
    if (FZvkPawnCourseEditor* Editor = ZvkPawnCourseEditor(Pawn))
        Editor->PlaceEditPiece();
}

void FZvkEditorKeys::PressRestart()
{
    Pawn.TurnEditorPlacement();
}

void FZvkEditorKeys::PressEditorKey(const char* Action)
{
    if (FZvkPawnCourseEditor* Editor = ZvkPawnCourseEditor(Pawn))
        Editor->OnEditorKey(Action);
}

// The wheel steps the catalogue family when it is bound to jump.
void FZvkEditorKeys::TurnWheel(const std::string&, int32_t Direction, const FZvkCommandBind* Bind)
{
    const int32_t Count = Pawn.CourseEditor->GetFamilyCount();
    if (!Bind || !hv::ZvkEqualsIgnoreCase(Bind->Command, "+moveup") || Count <= 0)
        return;
    // Adding Count lets a step back wrap: with 5 families, 0 and -1 give 4, and 4 and +1 give 0.
    // The max catches a negative remainder.
    Pawn.EditorPlacement().EditFamily = std::max((Count + Pawn.EditorPlacement().EditFamily + Direction) % Count, 0);
    Pawn.EditorPlacement().EditVariant = 0;
    Pawn.EditorPlacement().bEditFreeMode = false;
    Pawn.EditorPlacement().bEditCornerSet = false;
    // Comes last, so the preview is built from the new family and the cleared placement state.
    Pawn.CourseEditor->RebuildPreview();
}
