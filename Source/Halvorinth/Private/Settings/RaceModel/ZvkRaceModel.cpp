/*
 * Holds the rules for picking a movement style and modifiers, and turns a course's stored times
 * into one text line per modifier set. A modifier set is kept as a canonical name in the
 * preferences and handled as a bit mask, with the name table of zvk.h converting between the two.
 * The overloads that take the menu's pending copy call the plain ones first and mark the copy
 * edited only when something changed. Availability is worked out from a small set of facts
 * gathered from the library, the pawn and the course side, so the rules themselves need no running
 * game.
 */
#include "Game/Settings/Public/ZvkRaceModel.h"

#include "Game/MainMenu/Public/ZvkMenuCourses.h"
#include "Game/MainMenu/Public/ZvkMenuPending.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkModule.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "zvk.h"

#include <cmath>
#include <cstdio>

const std::vector<FZvkMovementStyleRow>& ZvkMovementStyleTable()
{
    // The table is built on first use and never changed afterwards, so row pointers handed out by
    // the lookup stay valid and can be compared with each other. The first name is the one stored
    // and hashed, the second is only for display.
    static const std::vector<FZvkMovementStyleRow> Rows = {
        {"CPM", "CPM", "Air control"},
        {"LEGACY", "VQ3", "Classic strafing"},
        {"FLUX", "HALV", "Fast A/D strafing, light air control"},
        {"SLICK", "SLICK", "CPM on ice. Hold Walk for traction"},
    };
    return Rows;
}

const FZvkMovementStyleRow* ZvkFindMovementStyle(std::string_view StyleName)
{
    for (const FZvkMovementStyleRow& Row : ZvkMovementStyleTable())
        if (hv::ZvkEqualsIgnoreCase(Row.InternalName, StyleName))
            return &Row;
    return nullptr;
}

std::string ZvkPendingStyle(const FZvkPreferences& Pending)
{
    return Pending.movement.empty() ? std::string("CPM") : Pending.movement;
}

bool ZvkIsStyleSelected(const FZvkPreferences& Pending, std::string_view StyleName)
{
    return hv::ZvkEqualsIgnoreCase(ZvkPendingStyle(Pending), StyleName);
}

bool ZvkSelectStyle(FZvkPreferences& Pending, std::string_view StyleName)
{
    // The comparison ignores case, so with "cpm" stored, choosing "CPM" changes nothing and keeps
    // the old spelling.
    if (ZvkIsStyleSelected(Pending, StyleName))
        return false;
    Pending.movement = std::string(StyleName);
    return true;
}

uint32_t ZvkCanonicalModifierMask(std::string_view MovementWeapons)
{
    // Starts at 1 because mask 0 is also the answer for a name that matches no set. The match is
    // exact, including case and order: "RLPG" gives 3, "PGRL" gives 0.
    for (uint32_t Mask = 1; Mask < ZvkBoardCount; ++Mask)
        if (MovementWeapons == zvk_loadout_name(Mask))
            return Mask;
    return 0;
}

bool ZvkIsModifierAvailable(uint32_t Bit, const FZvkModifierFacts& Facts)
{
    if (Bit == ZvkModifierForceJump || Bit == ZvkModifierHaste)
        return Facts.bWeaponsSupported && !Facts.bRogueRun;
    if (Bit == ZvkModifierRocket || Bit == ZvkModifierPlasma)
        return Facts.WeaponsNote.empty();
    // Zero, an unknown bit or several bits joined together are refused, so a toggle changes one
    // modifier at a time.
    return false;
}

bool ZvkToggleModifier(FZvkPreferences& Pending, uint32_t Bit, const FZvkModifierFacts& Facts)
{
    if (!ZvkIsModifierAvailable(Bit, Facts))
        return false;
    // XOR flips the one bit and leaves the rest: "PGHS" is 10, and with the rocket bit it becomes
    // 11, "RLPGHS". Toggling the last bit off gives mask 0 and the empty name.
    Pending.movementWeapons = zvk_loadout_name(ZvkCanonicalModifierMask(Pending.movementWeapons) ^ Bit);
    return true;
}

bool ZvkSelectStyle(FZvkMenuPending& Menu, std::string_view StyleName)
{
    if (!ZvkSelectStyle(Menu.PendingPreferences, StyleName))
        return false;
    Menu.MarkPendingEdited();
    return true;
}

bool ZvkToggleModifier(FZvkMenuPending& Menu, uint32_t Bit, const FZvkModifierFacts& Facts)
{
    if (!ZvkToggleModifier(Menu.PendingPreferences, Bit, Facts))
        return false;
    Menu.MarkPendingEdited();
    return true;
}

FZvkBoardLine ZvkBuildBoardLine(const FZvkLocalProfile& Profile, std::string_view PendingStyle, std::string_view CourseId, uint32_t Mask)
{
    const std::string Style = PendingStyle.empty() ? std::string("CPM") : std::string(PendingStyle);
    // The mask is cut to the board range, so 17 would read as 1. This works because the number of
    // boards is a power of two.
    const std::string Loadout = zvk_loadout_name(Mask & (ZvkBoardCount - 1));
    FZvkBoardLine Line;
    Line.Mask = Mask & (ZvkBoardCount - 1);
    Line.Tag = "Board_" + (Loadout.empty() ? std::string("Plain") : Loadout);
    Line.Label = ZvkReplaceStyleNamesForDisplay(Style) + " \xC2\xB7 " + ZvkModifierNames(Line.Mask);
    // Hash and lookup both take the resolved internal style, never the display name; a run is
    // found only under the name it was stored with.
    const uint32_t RulesHash = ZvkCourseRulesHash(CourseId, Style, Loadout);
    const float Best = Profile.GetBestSecondsForRules(CourseId, Style, RulesHash, Loadout);
    // A best that is infinite, not a number or negative means no run. Zero counts as a time.
    Line.bHasTime = std::isfinite(Best) && Best >= 0.0f;
    Line.BestSeconds = Line.bHasTime ? Best : -1.0;
    Line.TimeText = Line.bHasTime ? ZvkFormatRaceTime(Line.BestSeconds) : std::string("no time");
    return Line;
}

std::vector<FZvkBoardLine> ZvkBuildBoardLines(const FZvkLocalProfile& Profile, std::string_view PendingStyle, std::string_view CourseId)
{
    std::vector<FZvkBoardLine> Lines;
    for (uint32_t Mask = 0; Mask < ZvkBoardCount; ++Mask)
        Lines.push_back(ZvkBuildBoardLine(Profile, PendingStyle, CourseId, Mask));
    return Lines;
}

std::string ZvkFormatBestTime(double Seconds)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up
    // here.
    if (!(Seconds >= 0.0) || !std::isfinite(Seconds))
        return "No time yet";
    const int Minutes = static_cast<int>(Seconds / 60.0);
    char Text[48];
    std::snprintf(Text, sizeof Text, "%02d:%06.3f", Minutes, Seconds - Minutes * 60.0);
    return Text;
}

FZvkModifierFacts ZvkModifierFactsOf(const FZvkMenuCourses& Courses, const AZvkPawn* Pawn)
{
    // The pawn and its rogue run may both be null, and either one missing reads as no rogue run.
    return {.bWeaponsSupported = ZvkMovementWeaponsSupported(), .bRogueRun = Pawn && Pawn->RogueRun && Pawn->RogueRun->IsActive(), .WeaponsNote = Courses.MovementWeaponsNote()};
}

bool ZvkStyleButtonsEnabled(const AZvkPawn* Pawn)
{
    return !(Pawn && Pawn->RogueRun && Pawn->RogueRun->IsActive());
}
