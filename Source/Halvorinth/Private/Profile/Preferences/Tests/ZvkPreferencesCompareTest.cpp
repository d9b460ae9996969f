// What counts as a change: the settings window's equality and the
// categories that applying a changed value touches.
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Game/Profile/Public/ZvkPreferencesChangeMask.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using FEdit = std::function<void(FZvkPreferences&)>;
namespace Category = ZvkPreferenceCategory;

// One edit to the default preferences and whether the window should still call the result equal to
// the unedited default.
struct FEditCase
{
    const char* What;
    FEdit Edit;
    bool bEqual;
};

// Builds a new default for each call, so one case cannot leak its edit into the next.
FZvkPreferences Edited(const FEdit& Edit)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    Edit(Value);
    return Value;
}
}

// Three rules show in the table. Most names compare ignoring case, but the player name and key
// table commands do not. Small differences in the sensitivity are forgiven. The last course,
// aliases, variables and SyncedActionKeys do not count at all, so two values can be equal here and
// still hold different data.
TEST(PreferencesEquality, EachFieldComparesAsTheSettingsWindowShowsIt)
{
    const FZvkPreferences Saved = FZvkPreferences::MakeDefault();
    // The tolerance cases bracket the limit for a default sensitivity of 2: stored as a float,
    // 2.0001f lies about 0.0000999 above 2 and counts as equal, while 2.0002f does not. An edit
    // that expects false must really move away from the default; setting the lowest bit of
    // classicLines, for instance, works only while that bit is clear by default.
    const std::vector<FEditCase> Cases = {
        {"nothing", [](FZvkPreferences&) {}, true},
        {"the player name in another case", [](FZvkPreferences& P) { P.player = "RUNNER"; }, false},
        {"the movement style in another case", [](FZvkPreferences& P) { P.movement = "cpm"; }, true},
        {"another movement style", [](FZvkPreferences& P) { P.movement = "VQ3"; }, false},
        {"the gun in another case", [](FZvkPreferences& P) { P.gun = "RIFLE_AUTO"; }, true},
        {"a Quake III skin", [](FZvkPreferences& P) { P.q3BfgSkin = "X"; }, false},
        {"the character in another case", [](FZvkPreferences& P) { P.character = "Relay"; }, true},
        {"a sensitivity 0.0001 away", [](FZvkPreferences& P) { P.sensitivity = 2.0001f; }, true},
        {"a sensitivity 0.0002 away", [](FZvkPreferences& P) { P.sensitivity = 2.0002f; }, false},
        {"a music volume 0.0002 away", [](FZvkPreferences& P) { P.musicVolume = 0.5002f; }, false},
        {"one classic line more", [](FZvkPreferences& P) { P.classicLines |= 1; }, false},
        {"the active line alpha", [](FZvkPreferences& P) { P.classicActiveColor.A = 10; }, false},
        {"the last course", [](FZvkPreferences& P) { P.lastCourse = "hv_elsewhere"; }, true},
        {"an alias", [](FZvkPreferences& P) { P.aliases.push_back({"go", "say go"}); }, true},
        {"a variable", [](FZvkPreferences& P) { P.vars.push_back({"x", "1"}); }, true},
        {"the bind bookkeeping", [](FZvkPreferences& P) { P.SyncedActionKeys.Set("Jump", hv::FZvkKey("C")); }, true},
        {"a movement key", [](FZvkPreferences& P) { P.ActionKeys.Set("Jump", hv::FZvkKey("C")); }, false},
        {"a chat key", [](FZvkPreferences& P) { P.chatKeys.Set("Chat", hv::FZvkKey("T")); }, false},
        {"an action named in another case", [](FZvkPreferences& P) {
             // Copies the map entry by entry so that the number of entries and their keys stay the
             // same and the case of one action name is the sole difference.
             FZvkKeyMap Renamed;
             for (const auto& [Action, Key] : P.q3Keys)
                 Renamed.Set(Action == "Q3Bfg" ? "q3bfg" : Action, Key);
             P.q3Keys = Renamed;
         }, true},
        {"a key table command in another case", [](FZvkPreferences& P) { P.keyTable.push_back({hv::FZvkKey("K"), "say Hi"}); }, false},
        {"one axis of the shared weapon position", [](FZvkPreferences& P) { P.weaponPosition.All.Y = 2.5; }, false},
        {"an override for the rocket launcher", [](FZvkPreferences& P) { P.weaponPosition.Overrides["rocket"] = {}; }, false},
        {"a surface colour name in another case", [](FZvkPreferences& P) { P.ActiveSurfaceColors.fabric = "DEFAULT"; }, true},
        {"a saved palette set", [](FZvkPreferences& P) { P.circuitPalette.Saved[2] = FZvkSurfaceColors{}; }, false},
        {"a saved android palette set", [](FZvkPreferences& P) {
             // The set stored here is itself a default one, and it still counts as a change: a
             // slot filled with default colours is not the same as a slot never saved.
             P.androidPalette.Saved[0] = FZvkSurfaceColors{};
         }, false},
        {"the pilot timing band", [](FZvkPreferences& P) { P.pilotTimingBand = true; }, false},
        {"the crosshair placement", [](FZvkPreferences& P) { P.crosshairPlacement = 1; }, false},
    };
    for (const FEditCase& Case : Cases)
        EXPECT_EQ(Edited(Case.Edit) == Saved, Case.bEqual) << Case.What;

    // Both sides get a filled slot and are compared with each other. Against Saved they would
    // differ simply because its slot is unfilled, which would hide the question of case.
    FZvkPreferences A = Saved;
    FZvkPreferences B = Saved;
    A.androidPalette.Saved[4] = FZvkSurfaceColors{"ff0000", "default", "default"};
    B.androidPalette.Saved[4] = FZvkSurfaceColors{"FF0000", "default", "default"};
    EXPECT_TRUE(A == B) << "saved palette names compare ignoring case";
}

// Keeps the two comparisons apart. Equality answers whether the window has something to show as
// changed, SameSettings whether the stored data differ. Deciding on a save by equality alone would
// lose a new last course.
TEST(PreferencesEquality, TheStoredCompareStillSeesWhatTheWindowIgnores)
{
    const FZvkPreferences Saved = FZvkPreferences::MakeDefault();
    FZvkPreferences Other = Saved;
    Other.lastCourse = "hv_elsewhere";
    EXPECT_TRUE(Other == Saved);
    EXPECT_FALSE(Other.SameSettings(Saved)) << "the files would differ";
}

// The mask tells which parts need to be applied again after an edit. It is compared as a whole
// number, so a surplus category fails a case just as a missing one does.
TEST(PreferencesChangeMask, EachFieldSetsExactlyItsCategory)
{
    struct FCase
    {
        const char* What;
        FEdit Edit;
        // The categories expected, joined with |. Zero means that nothing has to be applied, as
        // for a movement style that differs only in case or a new last course.
        uint32_t Mask;
    };
    // Most fields belong to one category, but two touch more: the player name reaches Ghosts and
    // Appearance, and the weapon style Gun and Binds. Each edit relies on the default being
    // different. If the default of fullscreen became false, for example, that case would produce 0
    // and fail, though the mask itself was right; the weapon style avoids this by inverting
    // whatever is there. A new preference field needs a row here, since nothing else in the table
    // would notice that it sets no category.
    const std::vector<FCase> Cases = {
        {"nothing", [](FZvkPreferences&) {}, 0},
        {"gamma", [](FZvkPreferences& P) { P.gamma = 1.5f; }, Category::Display},
        {"full bright", [](FZvkPreferences& P) { P.fullbright = true; }, Category::Display},
        {"clip brushes", [](FZvkPreferences& P) { P.showClipBrushes = true; }, Category::Display},
        {"sensitivity", [](FZvkPreferences& P) { P.sensitivity = 3.0f; }, Category::Look},
        {"invert Y", [](FZvkPreferences& P) { P.invertY = true; }, Category::Look},
        {"yaw speed", [](FZvkPreferences& P) { P.yawSpeed = 100.0f; }, Category::Look},
        {"pitch speed", [](FZvkPreferences& P) { P.pitchSpeed = 100.0f; }, Category::Look},
        {"volume", [](FZvkPreferences& P) { P.volume = 0.2f; }, Category::Volume},
        {"music volume", [](FZvkPreferences& P) { P.musicVolume = 0.2f; }, Category::Volume},
        {"movement style", [](FZvkPreferences& P) { P.movement = "VQ3"; }, Category::Movement},
        {"movement style in another case", [](FZvkPreferences& P) { P.movement = "cpm"; }, 0},
        {"movement weapons", [](FZvkPreferences& P) { P.movementWeapons = "RL"; }, Category::Movement},
        {"speedometer size", [](FZvkPreferences& P) { P.speedometerSize = 120; }, Category::Hud},
        {"timer font", [](FZvkPreferences& P) { P.timerFont = 3; }, Category::Hud},
        {"jump speeds", [](FZvkPreferences& P) { P.jumpSpeeds = true; }, Category::Hud},
        {"strafe helper x", [](FZvkPreferences& P) { P.strafeHelperX = 40.0f; }, Category::Hud},
        {"classic line colour", [](FZvkPreferences& P) { P.classicActiveColor.R = 1; }, Category::Hud},
        {"crosshair size", [](FZvkPreferences& P) { P.crosshairSize = 50.0f; }, Category::Hud},
        {"frames per second", [](FZvkPreferences& P) { P.showFPS = true; }, Category::Hud},
        {"landing marker", [](FZvkPreferences& P) { P.landingMarker = "ring"; }, Category::Hud},
        {"grenade fuse bar", [](FZvkPreferences& P) { P.grenadeFuseBar = true; }, Category::Hud},
        {"gun shown", [](FZvkPreferences& P) { P.showGun = false; }, Category::Hud},
        {"zoom field of view", [](FZvkPreferences& P) { P.zoomFov = 30.0f; }, Category::Hud},
        {"field of view", [](FZvkPreferences& P) { P.fov = 110.0f; }, Category::Camera},
        {"third-person distance", [](FZvkPreferences& P) { P.thirdPersonDistance = 200.0f; }, Category::Camera},
        {"camera", [](FZvkPreferences& P) { P.camera = 1; }, Category::Camera},
        {"racers", [](FZvkPreferences& P) { P.showRacers = false; }, Category::Racers},
        {"ghost", [](FZvkPreferences& P) { P.showGhost = false; }, Category::Ghosts},
        {"record ghost", [](FZvkPreferences& P) { P.showRecordGhost = false; }, Category::Ghosts},
        {"player name in another case", [](FZvkPreferences& P) { P.player = "runner"; }, Category::Ghosts | Category::Appearance},
        {"gun", [](FZvkPreferences& P) { P.gun = "none"; }, Category::Gun},
        {"Quake III folder", [](FZvkPreferences& P) { P.q3Install = "/games/q3"; }, Category::Gun},
        {"Quake III skin", [](FZvkPreferences& P) { P.q3RocketSkin = "chrome"; }, Category::Gun},
        {"weapon position", [](FZvkPreferences& P) { P.weaponPosition.All.Z = 1.0; }, Category::Gun},
        {"weapon style", [](FZvkPreferences& P) { P.weaponStyle = !P.weaponStyle; }, Category::Gun | Category::Binds},
        {"a movement key", [](FZvkPreferences& P) { P.ActionKeys.Set("Jump", hv::FZvkKey("C")); }, Category::Binds},
        {"a Quake III key", [](FZvkPreferences& P) { P.q3Keys.Set("Q3Bfg", hv::FZvkKey("Zero")); }, Category::Binds},
        {"a chat key", [](FZvkPreferences& P) { P.chatKeys.Set("QuickChat", hv::FZvkKey("U")); }, Category::Binds},
        {"a command bind", [](FZvkPreferences& P) { P.keyTable.push_back({hv::FZvkKey("K"), "say hi"}); }, Category::Binds},
        {"quality", [](FZvkPreferences& P) { P.quality = 0; }, Category::Graphics},
        {"frame limit", [](FZvkPreferences& P) { P.frameLimit = 0; }, Category::Graphics},
        {"resolution height", [](FZvkPreferences& P) { P.resolutionHeight = 720; }, Category::Graphics},
        {"fullscreen", [](FZvkPreferences& P) { P.fullscreen = false; }, Category::Graphics},
        {"reflections", [](FZvkPreferences& P) { P.reflections = 2; }, Category::Reflections},
        {"race trigger markers", [](FZvkPreferences& P) { P.raceTriggerMarkers = false; }, Category::RaceTriggerMarkers},
        {"suit colour", [](FZvkPreferences& P) { P.suitColor = "f80"; }, Category::Appearance},
        {"character", [](FZvkPreferences& P) { P.character = "android"; }, Category::Appearance},
        {"surface colours", [](FZvkPreferences& P) { P.ActiveSurfaceColors.visor = "00ff00"; }, Category::Appearance},
        {"last course", [](FZvkPreferences& P) { P.lastCourse = "hv_elsewhere"; }, 0},
        {"volume and gamma", [](FZvkPreferences& P) {
             // Edits two unrelated fields to show that categories add up, instead of the first
             // difference found ending the comparison.
             P.volume = 0.1f;
             P.gamma = 2.0f;
         }, Category::Volume | Category::Display},
    };
    // Serves as the old side of every comparison. Edited starts from the same default, so the edit
    // is the only difference the mask can see.
    const FZvkPreferences Old = FZvkPreferences::MakeDefault();
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkPreferencesChangeMask(Old, Edited(Case.Edit)), Case.Mask) << Case.What;
    // 0x3FFF is 2 to the power of 14 minus 1, that is, the fourteen lowest bits set, one for each
    // category used in the table. Adding a category on the next bit would make it 0x7FFF, so this
    // line fails until the number is updated, a reminder to add cases for the new category as
    // well.
    EXPECT_EQ(Category::All, 0x3FFFu) << "fourteen categories";
}
