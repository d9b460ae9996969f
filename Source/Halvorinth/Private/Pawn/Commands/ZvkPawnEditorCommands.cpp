// The course editor's console commands. Their lines are the developer's
// on-screen messages, never notices or console lines.

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Pawn/Commands/ZvkPawnCommands.h"
#include "Game/Pawn/CourseEditor/ZvkEditorLines.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnCourseEditor.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "zvk_course_doc.h"

#include <algorithm>

void FZvkPawnCommands::PrintEditorLine(const std::string& Text)
{
    ZvkPrintEditorLine(Pawn.DebugScreen.Get(), Text);
}

// The name is trimmed before the editor gets it. Without an editor on the pawn the command does
// nothing.
void FZvkPawnCommands::Edit(const std::string& Name)
{
    if (FZvkPawnCourseEditor* Editor = ZvkPawnCourseEditor(Pawn))
        Editor->Enter(ZvkTrimConsole(Name));
}

void FZvkPawnCommands::EditHelp()
{
    for (const char* Line : {"EDITOR -- fly: move keys, jump up, crouch down. mouse1: place corner A then B.",
                             "piece <name> | grid <n> | lift <n> | pheight <n> | undo | cancel | play",
                             "Gates and rails are the line you draw; spawn is one click, facing your aim.",
                             "Every placement saves the file. Steep ramps become surf by themselves."})
        PrintEditorLine(Line);
}

void FZvkPawnCommands::Piece(const std::string& Name)
{
    // The name is lowered first, so "Ramp" and "ramp" give the same kind. A negative kind means an
    // unknown name, and the list of names is printed with no placement state touched.
    const int32_t Kind = zvk_piece_kind_parse(hv::ZvkLowerAscii(Name).c_str());
    if (Kind < 0)
        return PrintEditorLine("piece: floor slick block ramp rail start checkpoint finish pit spawn");
    Pawn.EditorPlacement().EditFreeKind = Kind;
    // A corner set for the previous kind is forgotten, so the next click starts a new piece
    // instead of closing a half-drawn one with the new kind.
    Pawn.EditorPlacement().bEditCornerSet = false;
    Pawn.EditorPlacement().bEditFreeMode = true;
    Pawn.CourseEditor->HidePreview();
    PrintEditorLine(std::string("freeform: ") + zvk_piece_kind_name(Kind) + " -- two clicks, corner to corner");
}

void FZvkPawnCommands::Grid(float Size)
{
    // Values outside the range are pulled to its nearest end without a message: 1000 becomes 512
    // and -5 becomes 0.
    Pawn.EditorPlacement().EditGrid = std::clamp(Size, 0.0f, 512.0f);
}

void FZvkPawnCommands::Lift(float Height)
{
    Pawn.EditorPlacement().EditLift = std::clamp(Height, -4096.0f, 4096.0f);
}

void FZvkPawnCommands::PieceHeight(float Value)
{
    Pawn.EditorPlacement().EditFreeParam = std::clamp(Value, 0.0f, 4096.0f);
}

void FZvkPawnCommands::CancelCorner()
{
    Pawn.EditorPlacement().bEditCornerSet = false;
}

void FZvkPawnCommands::Undo()
{
    if (!Pawn.Mode().Is(EZvkPawnMode::Editor))
        return;
    // Each undo takes back one recorded step, which may be several pieces. With counts 1 and 4
    // stored, the first undo removes 4 pieces and the next removes 1; once the list is empty, each
    // undo tries a single piece.
    int32_t Count = 1;
    if (!Pawn.EditorPlacement().EditUndoCounts.empty())
    {
        Count = Pawn.EditorPlacement().EditUndoCounts.back();
        Pawn.EditorPlacement().EditUndoCounts.pop_back();
    }
    // The course is saved and reloaded only if pieces were really removed. The half-placed corner
    // below is dropped in either case.
    if (Count >= 1 && Pawn.CourseEditor->UndoPieces(Count) > 0)
        Pawn.CourseEditor->SaveAndReload();
    Pawn.EditorPlacement().bEditCornerSet = false;
}

void FZvkPawnCommands::Play()
{
    if (!Pawn.Mode().Is(EZvkPawnMode::Editor))
        return PrintEditorLine("play: not editing -- use 'edit <name>' first");
    // Editor mode is left before the run is reset, so the run and the return to the start happen
    // outside the editor.
    Pawn.LeaveMode(EZvkPawnMode::Editor);
    Pawn.CourseEditor->HidePreview();
    Pawn.Run().ResetRun();
    Pawn.ResetToStart();
    PrintEditorLine("racing " + Pawn.EditorPlacement().EditCourseName + " -- records for this exact version start now");
}

void FZvkPawnCommands::Sensitivity(float Value)
{
    // Zero and negative values are ignored and the old sensitivity is kept.
    if (Value > 0.0f)
        Pawn.MouseSensitivity = Value;
}

void FZvkPawnCommands::Ghost(int32_t bOn)
{
    Pawn.bShowGhost = bOn != 0;
}

void AZvkPawn::TurnEditorPlacement()
{
    // The rotation steps through 0, 1, 2, 3 and back to 0. The preview is rebuilt afterwards so
    // that it shows the new turn.
    EditorPart.EditRotation = (EditorPart.EditRotation + 1) % 4;
    CourseEditor->RebuildPreview();
}
