// The one gate every preferences value passes before it is stored or taken
// from disk: canonical forms first, then the ranges group by group.

#include "Game/Profile/Public/Binds/ZvkActions.h"
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Game/Profile/Public/ZvkCharacters.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkPlayerNames.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Profile/Public/ZvkWeaponPosition.h"

#include "zvk.h"

#include <algorithm>
#include <cmath>

namespace
{
// Negative values fail: they compare as unsigned numbers.
bool InRange(int32_t Value, uint32_t Low, uint32_t High)
{
    // -1 turns into 4294967295, which lies above High, so the same two tests reject it even where
    // Low is 0. This holds while High stays below 2147483648.
    const uint32_t Unsigned = static_cast<uint32_t>(Value);
    return Unsigned >= Low && Unsigned <= High;
}

// Both ends count as inside: for a range of 70 to 140, both 70 and 140 pass. NaN and the
// infinities fail.
bool InRange(float Value, float Low, float High)
{
    return std::isfinite(Value) && Value >= Low && Value <= High;
}

// The lookup reads a C string and would stop at an embedded zero, so a name with one is refused
// before it can match by its first part.
bool NamesAGun(const std::string& Name)
{
    return Name.find('\0') == std::string::npos && zvk_gun_by_name(Name.c_str()) != nullptr;
}

// Repairs values in place and reports nothing. It has to run before CheckGroups, which would
// otherwise judge raw text. What it can mend, such as gamma or an unknown gun, never causes a
// refusal.
void Normalise(FZvkPreferences& Preferences)
{
    Preferences.player = ZvkPlainName(Preferences.player);
    Preferences.suitColor = ZvkResolveNameColorSetting(Preferences.suitColor);
    Preferences.ActiveSurfaceColors = Preferences.ActiveSurfaceColors.ToLinear();
    Preferences.character = ZvkCanonicalCharacterId(Preferences.character);
    if (Preferences.gun != "none" && !NamesAGun(Preferences.gun))
        Preferences.gun = zvk_gun_table()->name;
    // Comes after the gun repair and overrules it, so even "none" becomes the first gun of the
    // table in this mode.
    if (ZvkQuakeArsenalOnly())
    {
        Preferences.weaponStyle = true;
        Preferences.gun = zvk_gun_table()->name;
    }
    Preferences.weaponPosition = ZvkSanitizeWeaponPosition(Preferences.weaponPosition);
    // The finite test is needed because clamp hands NaN back unchanged. NaN becomes 1.0, 3.0
    // becomes 2.0 and 0.1 becomes 0.5.
    Preferences.gamma = std::isfinite(Preferences.gamma) ? std::clamp(Preferences.gamma, 0.5f, 2.0f) : 1.0f;
    std::string Loadout;
    // Text that does not parse as a loadout becomes empty instead of failing the checks.
    Preferences.movementWeapons = ZvkCanonicalLoadout(Preferences.movementWeapons, Loadout) ? Loadout : std::string();
    // There is no fallback here: if this comes back empty, the first row of CheckGroups refuses
    // the preferences.
    Preferences.movement = ZvkCanonicalMode(Preferences.movement);
    // A course that names nothing on this PC falls back to the first course;
    // only a course left empty fails the checks.
    if (!Preferences.lastCourse.empty())
    {
        const std::string Course = ZvkNormalizeCourseId(Preferences.lastCourse);
        Preferences.lastCourse = !Course.empty() && ZvkIsCourseAvailable(Course) ? Course : "hv_vector";
    }
}

// A frame limit of 0 is let through separately, since it lies below the range: 0 and 60 pass, 15
// fails.
bool ControlsAudioGraphicsInRange(const FZvkPreferences& P)
{
    return InRange(P.sensitivity, 0.05f, 20.0f) && InRange(P.fov, 70.0f, 140.0f) && InRange(P.volume, 0.0f, 1.0f) &&
           InRange(P.musicVolume, 0.0f, 1.0f) && InRange(P.quality, 0, 3) && InRange(P.resolutionScale, 50, 100) &&
           InRange(P.resolutionWidth, 640, 7680) && InRange(P.resolutionHeight, 480, 4320) && InRange(P.reflections, 0, 2) &&
           (P.frameLimit == 0 || InRange(P.frameLimit, 30, 1000));
}

// Values are judged, not pulled into range, so a single one outside its bounds makes Validate
// refuse the whole set.
bool HudInRange(const FZvkPreferences& P)
{
    return InRange(P.speedometerLayout, 0, 2) && InRange(P.speedometerColour, 0, 1) && InRange(P.jumpSpeedsColour, 0, 1) &&
           InRange(P.speedometerFont, 0, 10) && InRange(P.timerFont, 0, 10) && InRange(P.speedometerSize, 50, 180) &&
           InRange(P.timerSize, 50, 180) && InRange(P.strafeHelperStyle, 0, 3) && InRange(P.strafeHelperX, 10.0f, 90.0f) &&
           InRange(P.strafeHelperY, 10.0f, 90.0f) && InRange(P.strafeHelperSize, 50.0f, 180.0f) &&
           InRange(P.crosshairSize, 50.0f, 250.0f) && InRange(P.crosshairStyle, 0, 2) && InRange(P.crosshairPlacement, 0, 1);
}

// The designs are listed one by one because the accepted numbers have a gap: 2 to 5 fail.
bool StrafeHelperInRange(const FZvkPreferences& P)
{
    const bool bDesign = P.strafeHelperDesign == 0 || P.strafeHelperDesign == 1 || P.strafeHelperDesign == 6;
    // 1023 is the ten lowest bits set, so any mix of bits 0 to 9 passes and 1024 fails. The active
    // colour needs an alpha of at least 25, while the inactive alpha may go down to 0.
    return bDesign && InRange(P.classicLines, 0, 1023) && InRange(P.classicLineWidth, 0.25f, 5.0f) &&
           InRange(P.classicOffset, 0.0f, 2.0f) && InRange(P.classicCutoff, 0.0f, 230.0f) &&
           InRange(P.classicActiveColor.A, 25, 255) && InRange(P.classicInactiveAlpha, 0, 255) && InRange(P.classicStyle, 0, 2) &&
           InRange(P.classicLine, 0, 4);
}

bool CameraInRange(const FZvkPreferences& P)
{
    return InRange(P.camera, 0, 1) && InRange(P.thirdPersonFov, 70.0f, 140.0f) && InRange(P.thirdPersonDistance, 60.0f, 300.0f);
}

// Every action in table order: a bindable key, and one no earlier action holds.
bool CheckActionKeys(const FZvkPreferences& P, std::string& OutError)
{
    FZvkKeySet Seen;
    for (const FZvkActionDefault& Action : ZvkActionNames())
    {
        // Find gives null for an action without an entry, which fails with the same sentence as a
        // reserved key.
        const hv::FZvkKey* Key = P.ActionKeys.Find(Action.Name);
        if (!Key || !ZvkIsBindableKey(*Key))
        {
            OutError = std::string(Action.Name) + " needs a valid key. Escape, Tab, Enter, Y, F1, F2, and ` are reserved.";
            return false;
        }
        // A clash shows at the later action of the two: with W on both Forward and Jump, Forward
        // is added first and Jump is refused.
        if (Seen.Contains(*Key))
        {
            OutError = "Each action needs a different key.";
            return false;
        }
        Seen.Add(*Key);
    }
    return true;
}

// Stops at the first failure, so the caller gets one sentence even when several groups are wrong.
// OutError is written only on failure by the tests shown here.
bool CheckGroups(const FZvkPreferences& P, std::string& OutError)
{
    // All the conditions are worked out while this table is built, before the loop looks at the
    // first one. A condition added here therefore cannot rely on an earlier row having passed.
    const std::pair<bool, const char*> Groups[] = {
        {!P.movement.empty() && !P.lastCourse.empty(), "Choose an available course and CPM, VQ3, HALV or SLICK movement."},
        {ControlsAudioGraphicsInRange(P), "A control, audio, or graphics value is outside its supported range."},
        {HudInRange(P), "Choose a supported HUD layout, position (10–90%), size (50–180%) and crosshair size (50–250%)."},
        {StrafeHelperInRange(P),
         "Choose a strafehelper design, line style, line width (0.25–5), offset (0–2°), cutoff (0–230) and line alphas."},
        {InRange(P.zoomFov, 10.0f, 70.0f), "Zoom field of view must be 10-70 degrees."},
        {InRange(P.yawSpeed, 0.0f, 3600.0f) && InRange(P.pitchSpeed, 0.0f, 3600.0f), "Keyboard turning takes 0 to 3600 degrees a second."},
    };
    for (const auto& [bPasses, Sentence] : Groups)
        if (!bPasses)
        {
            OutError = Sentence;
            return false;
        }
    if (!P.ValidateAliasesAndVars(OutError))
        return false;
    if (!CameraInRange(P))
    {
        OutError = "Choose first or third person, a field of view of 70–140 and a camera distance of 60–300.";
        return false;
    }
    // The exact count works together with CheckActionKeys: when the number matches and each action
    // of the table is found, there is no room left for an entry under an unknown name.
    if (P.ActionKeys.Num() != ZvkActionCount)
    {
        OutError = "Bindings must include movement, Walk, Restart, the save point, Save Position, Restore Position, Fire, Reload, "
                   "your gun, Rocket, Plasma, Grenade, the hook, and the camera.";
        return false;
    }
    return CheckActionKeys(P, OutError);
}
}

// Preferences keeps the changes made by Normalise even when the result is false, so a caller that
// needs the old values must hold a copy. The weapon keys and chat keys are handled only after the
// action keys have passed, and OutError is left as it was on success.
bool FZvkLocalProfile::Validate(FZvkPreferences& Preferences, std::string& OutError)
{
    Normalise(Preferences);
    std::string Error;
    if (!CheckGroups(Preferences, Error))
    {
        OutError = Error;
        return false;
    }
    ZvkProfileAddQ3WeaponKeys(Preferences);
    Preferences.RepairChatKeys();
    return true;
}
