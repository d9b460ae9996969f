#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class AZvkPawn;
class FZvkLocalProfile;
class FZvkMenuCourses;
class FZvkMenuPending;

// The Race setup page without its widgets: the movement style, the four
// movement modifiers and the sixteen boards they make.

inline constexpr uint32_t ZvkModifierRocket = 1;
inline constexpr uint32_t ZvkModifierPlasma = 2;
inline constexpr uint32_t ZvkModifierForceJump = 4;
inline constexpr uint32_t ZvkModifierHaste = 8;
inline constexpr uint32_t ZvkBoardCount = 16;

struct FZvkMovementStyleRow
{
    const char* InternalName;
    const char* DisplayName;
    const char* Description;
};

// CPM, LEGACY, FLUX and SLICK, in the order the page shows them.
const std::vector<FZvkMovementStyleRow>& ZvkMovementStyleTable();
// The row of a style, ignoring case; null for a style not in the table.
const FZvkMovementStyleRow* ZvkFindMovementStyle(std::string_view StyleName);

// The pending style, "CPM" standing in for an empty text.
std::string ZvkPendingStyle(const FZvkPreferences& Pending);
bool ZvkIsStyleSelected(const FZvkPreferences& Pending, std::string_view StyleName);
// False when the style already is the pending one.
bool ZvkSelectStyle(FZvkPreferences& Pending, std::string_view StyleName);

// The mask of one of the sixteen set names, matched exactly; 0 for an
// empty or any other text.
uint32_t ZvkCanonicalModifierMask(std::string_view MovementWeapons);

// What decides whether a modifier may be toggled.
struct FZvkModifierFacts
{
    // The physics library applies movement weapons.
    bool bWeaponsSupported = true;
    bool bRogueRun = false;
    // Why movement weapons do not apply; empty when they do.
    std::string WeaponsNote;
};

// The facts of the menu as it stands: its pawn (null when it has none) and
// the course side's note.
FZvkModifierFacts ZvkModifierFactsOf(const FZvkMenuCourses& Courses, const AZvkPawn* Pawn);
// The style buttons wait while a rogue run keeps its own rules.
bool ZvkStyleButtonsEnabled(const AZvkPawn* Pawn);

// Force Jump and Haste follow the physics library and the rogue run; the
// rocket launcher and plasma gun also give way to a course's own weapons.
bool ZvkIsModifierAvailable(uint32_t Bit, const FZvkModifierFacts& Facts);
// False when the modifier is not available; otherwise the pending set
// becomes the set with the bit flipped, in its canonical name.
bool ZvkToggleModifier(FZvkPreferences& Pending, uint32_t Bit, const FZvkModifierFacts& Facts);
// The same on the settings window's pending copy, with the pending-edit step.
bool ZvkSelectStyle(FZvkMenuPending& Menu, std::string_view StyleName);
bool ZvkToggleModifier(FZvkMenuPending& Menu, uint32_t Bit, const FZvkModifierFacts& Facts);

// One line of "Your boards".
struct FZvkBoardLine
{
    uint32_t Mask = 0;
    // "Board_" and the set's name, "Board_Plain" for none.
    std::string Tag;
    // The style's display name, " · ", the modifier names.
    std::string Label;
    // Below zero when the profile holds no run on the board.
    double BestSeconds = -1.0;
    // The race time, or "no time"; shown muted without a time.
    std::string TimeText;
    bool bHasTime = false;
};

FZvkBoardLine ZvkBuildBoardLine(const FZvkLocalProfile& Profile, std::string_view PendingStyle, std::string_view CourseId, uint32_t Mask);
// The sixteen lines in mask order, plain first.
std::vector<FZvkBoardLine> ZvkBuildBoardLines(const FZvkLocalProfile& Profile, std::string_view PendingStyle, std::string_view CourseId);

// "%02d:%06.3f" of whole minutes and the seconds left, or "No time yet"
// for a negative time.
std::string ZvkFormatBestTime(double Seconds);
