/*
 * Decides when two sets of preferences count as the same, forgiving differences in the case of
 * most texts and tiny steps in floats. Arrays of member pointers list the fields by the way they
 * are compared, and small helpers walk them. The operator== at the end joins those results with
 * the keys, the weapon position and the looks. ZvkKeyMapsEqual and ZvkSameLooks can also be called
 * on their own. A field that no list or test names has no influence on the result, so a new one
 * must be added by hand.
 */
#include "Game/Profile/Public/ZvkPreferences.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>

namespace
{
using FValues = FZvkPreferenceValues;

// Floats typed into a row and typed back come out a rounding step apart.
constexpr float SameFloatTolerance = 0.0001f;

bool SameText(const std::string& A, const std::string& B)
{
    return hv::ZvkEqualsIgnoreCase(A, B);
}

// Takes the array by reference so that its length N is deduced, which lets one function serve both
// the switches and the numbers.
template <typename T, size_t N>
bool SameExactly(const FValues& A, const FValues& B, T FValues::* const (&Fields)[N])
{
    for (T FValues::*Field : Fields)
        if (!(A.*Field == B.*Field))
            return false;
    return true;
}

// The player name is left out on purpose of the comparison: SameTexts tests it separately, with
// case.
constexpr std::string FValues::*CaseFreeTexts[] = {
    &FValues::movement,      &FValues::landingMarker,    &FValues::gun,          &FValues::q3Install,     &FValues::q3Primary,
    &FValues::movementWeapons, &FValues::suitColor,      &FValues::character,    &FValues::q3GauntletSkin, &FValues::q3MachinegunSkin,
    &FValues::q3RocketSkin,  &FValues::q3GrenadeSkin,    &FValues::q3PlasmaSkin, &FValues::q3BfgSkin,
};

// Floats belong here and not in an exact list, or a value typed back in could count as a change.
constexpr float FValues::*NearFloats[] = {
    &FValues::sensitivity,      &FValues::fov,           &FValues::volume,          &FValues::gamma,          &FValues::zoomFov,
    &FValues::strafeHelperX,    &FValues::strafeHelperY, &FValues::strafeHelperSize, &FValues::classicLineWidth, &FValues::classicOffset,
    &FValues::classicCutoff,    &FValues::yawSpeed,      &FValues::pitchSpeed,      &FValues::thirdPersonFov, &FValues::thirdPersonDistance,
    &FValues::musicVolume,      &FValues::crosshairSize,
};

constexpr bool FValues::*ExactSwitches[] = {
    &FValues::invertY,     &FValues::scrollJump,     &FValues::chatChime,     &FValues::vsync,         &FValues::showFPS,
    &FValues::lagometer,   &FValues::showClipBrushes, &FValues::fullbright,   &FValues::fullscreen,    &FValues::startSpeed,
    &FValues::jumpSpeeds,  &FValues::raceTriggerMarkers, &FValues::grenadeFuseBar, &FValues::landingIcon, &FValues::landingCircle,
    &FValues::landingOthers, &FValues::movementKeys, &FValues::wheelWeapon,   &FValues::weaponStyle,   &FValues::q3Look,
    &FValues::showGun,     &FValues::translucentGun, &FValues::pilotTimingBand, &FValues::showRacers,  &FValues::showGhost,
    &FValues::showRecordGhost, &FValues::showCrosshair,
};

constexpr int32_t FValues::*ExactNumbers[] = {
    &FValues::quality,           &FValues::resolutionScale,   &FValues::frameLimit,        &FValues::resolutionWidth,
    &FValues::resolutionHeight,  &FValues::reflections,       &FValues::speedometerLayout, &FValues::speedometerSize,
    &FValues::speedometerFont,   &FValues::speedometerColour, &FValues::jumpSpeedsColour,  &FValues::timerFont,
    &FValues::timerSize,         &FValues::strafeHelperStyle, &FValues::strafeHelperDesign, &FValues::classicLines,
    &FValues::classicInactiveAlpha, &FValues::classicStyle,   &FValues::classicLine,       &FValues::camera,
    &FValues::crosshairStyle,    &FValues::crosshairPlacement,
};

// Case counts only for the player name: "Ace" and "ace" are two names, while "Red" and "red" are
// one suit colour.
bool SameTexts(const FValues& A, const FValues& B)
{
    for (std::string FValues::*Field : CaseFreeTexts)
        if (!SameText(A.*Field, B.*Field))
            return false;
    return A.player == B.player;
}

// The test is written as "not within tolerance" so that NaN counts as different, since any
// comparison with NaN is false. The tolerance is a fixed distance, whatever the size of the value:
// 90 and 90.00005 are the same, 90 and 90.001 are not.
bool SameFloats(const FValues& A, const FValues& B)
{
    for (float FValues::*Field : NearFloats)
        if (!(std::fabs(A.*Field - B.*Field) <= SameFloatTolerance))
            return false;
    return true;
}

bool SameKeys(const FValues& A, const FValues& B)
{
    return ZvkKeyMapsEqual(A.ActionKeys, B.ActionKeys) && ZvkKeyMapsEqual(A.q3Keys, B.q3Keys) && ZvkKeyMapsEqual(A.chatKeys, B.chatKeys) &&
           A.keyTable == B.keyTable;
}

bool SameSurfaceNames(const FZvkSurfaceColors& A, const FZvkSurfaceColors& B)
{
    return SameText(A.fabric, B.fabric) && SameText(A.armor, B.armor) && SameText(A.visor, B.visor);
}

// Two palettes match when their current colours and all their saved slots match. Slots are
// compared by position, so the same colours saved in another slot make a difference. B is read
// with the indexes of A, which relies on both having the same number of slots.
bool SamePalette(const FZvkSuitPalette& A, const FZvkSuitPalette& B)
{
    if (!SameSurfaceNames(A.Current, B.Current))
        return false;
    for (size_t Index = 0; Index < A.Saved.size(); ++Index)
    {
        const std::optional<FZvkSurfaceColors>& Left = A.Saved[Index];
        const std::optional<FZvkSurfaceColors>& Right = B.Saved[Index];
        // Two empty slots are equal, and a filled one never equals an empty one. The first test
        // must come first: once it has passed, a filled Left means that Right is filled too and
        // may be read.
        if (Left.has_value() != Right.has_value() || (Left && !SameSurfaceNames(*Left, *Right)))
            return false;
    }
    return true;
}

}

// Compares the active colours and both palettes, so a change to the palette of the character not
// in use also counts.
bool ZvkSameLooks(const FZvkPreferenceValues& A, const FZvkPreferenceValues& B)
{
    return SameSurfaceNames(A.ActiveSurfaceColors, B.ActiveSurfaceColors) && SamePalette(A.circuitPalette, B.circuitPalette) &&
           SamePalette(A.androidPalette, B.androidPalette);
}

// Ignores the order of the entries: Fire on E then Jump on X equals Jump on X then Fire on E. With
// equal counts and no action listed twice, finding each entry of A in B is enough, and B need not
// be walked as well.
bool ZvkKeyMapsEqual(const FZvkKeyMap& A, const FZvkKeyMap& B)
{
    if (A.Num() != B.Num())
        return false;
    for (const FZvkKeyMap::FEntry& Entry : A)
    {
        const hv::FZvkKey* Other = B.Find(Entry.first);
        // An action absent from B makes the maps differ, even if its key in A is an empty one.
        if (!Other || Other->GetName() != Entry.second.GetName())
            return false;
    }
    return true;
}

// Stops at the first group that differs. The last course is not compared here, so moving to
// another course leaves two sets equal, while ZvkLoadoutValuesEqual does see that change.
bool operator==(const FZvkPreferences& A, const FZvkPreferences& B)
{
    return SameTexts(A, B) && SameFloats(A, B) && SameExactly(A, B, ExactSwitches) && SameExactly(A, B, ExactNumbers) &&
           A.classicActiveColor == B.classicActiveColor && SameKeys(A, B) && A.weaponPosition == B.weaponPosition && ZvkSameLooks(A, B);
}
