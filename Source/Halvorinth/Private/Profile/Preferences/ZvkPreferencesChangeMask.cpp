/*
 * Compares two sets of preferences and returns a mask with one bit for each category in which they
 * differ. Most fields are reached through a table of member pointers, one row per category, while
 * CompoundChanges handles keys, colours, the weapon position and the player name. The bits from
 * both are joined, so one call can report several categories, and a result of 0 means that no
 * covered field changed. A field that is in neither place raises no bit, so a new setting needs a
 * row or a test of its own.
 */
#include "Game/Profile/Public/ZvkPreferencesChangeMask.h"

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <vector>

namespace
{
using FValues = FZvkPreferenceValues;
namespace Category = ZvkPreferenceCategory;

// The fields of one category, by kind; a category may list fields of
// several kinds.
struct FCategoryFields
{
    uint32_t Bit;
    // A pointer to a member carries the type of that member, so each type needs a list of its own.
    std::vector<bool FValues::*> Switches;
    std::vector<int32_t FValues::*> Numbers;
    std::vector<float FValues::*> Floats;
    std::vector<std::string FValues::*> Texts;
};

// Built on the first call and reused. The order of the rows has no effect, because their bits are
// only joined.
const std::vector<FCategoryFields>& CategoryFields()
{
    // The braces follow the order of the struct: bit, switches, numbers, floats, texts. An empty
    // pair holds the place of a kind without fields, as in Camera, which has no switches and no
    // texts. A field may stand in more than one row: weaponStyle raises both Gun and Binds.
    static const std::vector<FCategoryFields> Rows = {
        {Category::Display, {&FValues::fullbright, &FValues::showClipBrushes}, {}, {&FValues::gamma}, {}},
        {Category::Look, {&FValues::invertY}, {}, {&FValues::sensitivity, &FValues::yawSpeed, &FValues::pitchSpeed}, {}},
        {Category::Volume, {}, {}, {&FValues::volume, &FValues::musicVolume}, {}},
        {Category::Movement, {}, {}, {}, {&FValues::movement, &FValues::movementWeapons}},
        {Category::Hud,
         {&FValues::startSpeed, &FValues::jumpSpeeds, &FValues::showCrosshair, &FValues::showFPS, &FValues::lagometer, &FValues::landingIcon,
          &FValues::landingCircle, &FValues::landingOthers, &FValues::movementKeys, &FValues::grenadeFuseBar, &FValues::showGun,
          &FValues::translucentGun},
         {&FValues::speedometerLayout, &FValues::speedometerSize, &FValues::speedometerFont, &FValues::speedometerColour,
          &FValues::jumpSpeedsColour, &FValues::timerFont, &FValues::timerSize, &FValues::strafeHelperStyle, &FValues::strafeHelperDesign,
          &FValues::classicLines, &FValues::classicInactiveAlpha, &FValues::classicStyle, &FValues::classicLine, &FValues::crosshairStyle,
          &FValues::crosshairPlacement},
         {&FValues::strafeHelperX, &FValues::strafeHelperY, &FValues::strafeHelperSize, &FValues::classicLineWidth, &FValues::classicOffset,
          &FValues::classicCutoff, &FValues::crosshairSize, &FValues::zoomFov},
         {&FValues::landingMarker}},
        {Category::Camera, {}, {&FValues::camera}, {&FValues::fov, &FValues::thirdPersonFov, &FValues::thirdPersonDistance}, {}},
        {Category::Racers, {&FValues::showRacers}, {}, {}, {}},
        {Category::Ghosts, {&FValues::showGhost, &FValues::showRecordGhost}, {}, {}, {}},
        {Category::Gun,
         {&FValues::weaponStyle, &FValues::q3Look},
         {},
         {},
         {&FValues::gun, &FValues::q3Install, &FValues::q3Primary, &FValues::q3GauntletSkin, &FValues::q3MachinegunSkin, &FValues::q3RocketSkin,
          &FValues::q3GrenadeSkin, &FValues::q3PlasmaSkin, &FValues::q3BfgSkin}},
        {Category::Binds, {&FValues::weaponStyle}, {}, {}, {}},
        {Category::Graphics,
         {&FValues::vsync, &FValues::fullscreen},
         {&FValues::quality, &FValues::resolutionScale, &FValues::frameLimit, &FValues::resolutionWidth, &FValues::resolutionHeight},
         {},
         {}},
        {Category::Reflections, {}, {&FValues::reflections}, {}, {}},
        {Category::RaceTriggerMarkers, {&FValues::raceTriggerMarkers}, {}, {}, {}},
        {Category::Appearance, {}, {}, {}, {&FValues::suitColor, &FValues::character}},
    };
    return Rows;
}

// Compares exactly, floats too, so a step of 0.00005 raises the bit even though operator== for
// FZvkPreferences would call the two sets the same.
template <typename T>
bool AnyDiffers(const FValues& A, const FValues& B, const std::vector<T FValues::*>& Fields)
{
    for (T FValues::*Each : Fields)
        if (A.*Each != B.*Each)
            return true;
    return false;
}

// Separate from AnyDiffers because case does not count here: going from "Gauntlet" to "gauntlet"
// is no change.
bool AnyTextDiffers(const FValues& A, const FValues& B, const std::vector<std::string FValues::*>& Fields)
{
    for (std::string FValues::*Each : Fields)
        if (!hv::ZvkEqualsIgnoreCase(A.*Each, B.*Each))
            return true;
    return false;
}

// The three maps are compared by action and key name, so entries in another order are no
// difference.
bool KeysDiffer(const FValues& A, const FValues& B)
{
    return !ZvkKeyMapsEqual(A.ActionKeys, B.ActionKeys) || !ZvkKeyMapsEqual(A.chatKeys, B.chatKeys) ||
           !ZvkKeyMapsEqual(A.q3Keys, B.q3Keys) || A.keyTable != B.keyTable;
}

bool LookDiffers(const FValues& A, const FValues& B)
{
    return !(A.ActiveSurfaceColors == B.ActiveSurfaceColors) || !(A.circuitPalette == B.circuitPalette) ||
           !(A.androidPalette == B.androidPalette);
}

// What the table cannot say field by field.
uint32_t CompoundChanges(const FValues& A, const FValues& B)
{
    // The tests do not exclude each other, and each adds its bits to the same mask.
    uint32_t Mask = 0;
    // The colour fits none of the four kinds in the table, so it is tested by hand and joins the
    // other strafe helper settings under Hud.
    if (A.classicActiveColor != B.classicActiveColor)
        Mask |= Category::Hud;
    if (A.weaponPosition != B.weaponPosition)
        Mask |= Category::Gun;
    if (KeysDiffer(A, B))
        Mask |= Category::Binds;
    // The name is on the ghosts' tags and in the look the server shows.
    if (A.player != B.player)
        Mask |= Category::Ghosts | Category::Appearance;
    if (LookDiffers(A, B))
        Mask |= Category::Appearance;
    return Mask;
}
}

// Sums up the change from Old to New. If gamma goes from 1.0 to 1.2 and another gun is chosen, the
// Display and Gun bits are set and the rest stay clear. Swapping the arguments gives the same
// mask.
uint32_t ZvkPreferencesChangeMask(const FZvkPreferences& Old, const FZvkPreferences& New)
{
    uint32_t Mask = CompoundChanges(Old, New);
    for (const FCategoryFields& Row : CategoryFields())
        if (AnyDiffers(Old, New, Row.Switches) || AnyDiffers(Old, New, Row.Numbers) || AnyDiffers(Old, New, Row.Floats) ||
            AnyTextDiffers(Old, New, Row.Texts))
            Mask |= Row.Bit;
    return Mask;
}
