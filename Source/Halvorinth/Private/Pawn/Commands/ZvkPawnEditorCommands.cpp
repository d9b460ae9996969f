// The course editor's console commands. Their lines are the developer's
// on-screen messages, never notices or console lines.

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Pawn/CourseEditor/ZvkEditorLines.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnCourseEditor.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "zvk_course_doc.h"

#include <algorithm>

void AZvkPawn::PrintEditorLine(const std::string& Text)
{
    ZvkPrintEditorLine(DebugScreen.Get(), Text);
}

void AZvkPawn::edit(const std::string& Name)
{
    if (FZvkPawnCourseEditor* Editor = ZvkPawnCourseEditor(*this))
        Editor->Enter(ZvkTrimConsole(Name));
}

void AZvkPawn::edithelp()
{
    for (const char* Line : {"EDITOR -- fly: move keys, jump up, crouch down. mouse1: place corner A then B.",
                             "piece <name> | grid <n> | lift <n> | pheight <n> | undo | cancel | play",
                             "Gates and rails are the line you draw; spawn is one click, facing your aim.",
                             "Every placement saves the file. Steep ramps become surf by themselves."})
        PrintEditorLine(Line);
}

void AZvkPawn::piece(const std::string& Name)
{
    const int32_t Kind = zvk_piece_kind_parse(hv::ZvkLowerAscii(Name).c_str());
    if (Kind < 0)
        return PrintEditorLine("piece: floor slick block ramp rail start checkpoint finish pit spawn");
    EditFreeKind = Kind;
    bEditCornerSet = false;
    bEditFreeMode = true;
    CourseEditor->HidePreview();
    PrintEditorLine(std::string("freeform: ") + zvk_piece_kind_name(Kind) + " -- two clicks, corner to corner");
}

void AZvkPawn::grid(float Size)
{
    EditGrid = std::clamp(Size, 0.0f, 512.0f);
}

void AZvkPawn::lift(float Height)
{
    EditLift = std::clamp(Height, -4096.0f, 4096.0f);
}

void AZvkPawn::pheight(float Value)
{
    EditFreeParam = std::clamp(Value, 0.0f, 4096.0f);
}

void AZvkPawn::cancel()
{
    bEditCornerSet = false;
}

void AZvkPawn::undo()
{
    if (!Mode().Is(EZvkPawnMode::Editor))
        return;
    int32_t Count = 1;
    if (!EditUndoCounts.empty())
    {
        Count = EditUndoCounts.back();
        EditUndoCounts.pop_back();
    }
    if (Count >= 1 && CourseEditor->UndoPieces(Count) > 0)
        CourseEditor->SaveAndReload();
    bEditCornerSet = false;
}

void AZvkPawn::play()
{
    if (!Mode().Is(EZvkPawnMode::Editor))
        return PrintEditorLine("play: not editing -- use 'edit <name>' first");
    PawnMode.Leave(EZvkPawnMode::Editor);
    CourseEditor->HidePreview();
    Run().ResetRun();
    ResetToStart();
    PrintEditorLine("racing " + EditCourseName + " -- records for this exact version start now");
}

void AZvkPawn::sens(float Value)
{
    if (Value > 0.0f)
        MouseSensitivity = Value;
}

void AZvkPawn::ghost(int32_t bOn)
{
    bShowGhost = bOn != 0;
}

void AZvkPawn::TurnEditorPlacement()
{
    EditRotation = (EditRotation + 1) % 4;
    CourseEditor->RebuildPreview();
}
