/*
 * Exercises FZvkLocalProfile::Validate, which both judges a set of preferences and rewrites it in
 * place. Tests of refusal mostly go through Checked, which edits a fresh default and hands back
 * the resulting sentence; tests of rewriting call Validate directly, because they must look at the
 * value afterwards. Bad input meets one of two fates: a frame limit out of range or an unusable
 * action key fails with a sentence, while gamma, weapon offsets, colours and Quake or chat keys
 * are replaced and the check still passes.
 */
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "ZvkCatalogFixture.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// These sentences are compared whole, so a change of wording in the checks has to be made here
// too. Several hold an en dash or a degree sign, which match only if both sources yield the same
// bytes.
const char* const Course = "Choose an available course and CPM, VQ3, HALV or SLICK movement.";
const char* const Ranges = "A control, audio, or graphics value is outside its supported range.";
const char* const Hud = "Choose a supported HUD layout, position (10–90%), size (50–180%) and crosshair size (50–250%).";
const char* const Helper = "Choose a strafehelper design, line style, line width (0.25–5), offset (0–2°), cutoff (0–230) and line alphas.";
const char* const Zoom = "Zoom field of view must be 10-70 degrees.";
const char* const Turning = "Keyboard turning takes 0 to 3600 degrees a second.";
const char* const Camera = "Choose first or third person, a field of view of 70–140 and a camera distance of 60–300.";
const char* const Bindings = "Bindings must include movement, Walk, Restart, the save point, Save Position, Restore Position, Fire, "
                             "Reload, your gun, Rocket, Plasma, Grenade, the hook, and the camera.";
const char* const Different = "Each action needs a different key.";

// An unset key gets this same sentence as a reserved one; the TasRewind case relies on that.
std::string ValidKey(const char* Action)
{
    return std::string(Action) + " needs a valid key. Escape, Tab, Enter, Y, F1, F2, and ` are reserved.";
}

using FChange = std::function<void(FZvkPreferences&)>;

// The sentence the checks give for the default value with one change, or
// "" when it passes.
std::string Checked(const FChange& Change)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    Change(Value);
    // Starts as a marker instead of empty, so that a pass which writes to or clears Error is
    // caught: it yields "error set on success", which no case expects.
    std::string Error = "untouched";
    return FZvkLocalProfile::Validate(Value, Error) ? (Error == "untouched" ? "" : "error set on success") : Error;
}

// Adds nothing to the base fixture except a suite name of its own. The course expectations below,
// such as hv_aperture and hv_vector, depend on the catalogue.
class FZvkPreferenceChecksTest : public FZvkCatalogTest
{
};
}

TEST_F(FZvkPreferenceChecksTest, RangesIncludeBothEndsAndNegativeNumbersFail)
{
    struct FCase
    {
        const char* What;
        FChange Change;
        std::string Expected;
    };
    // Cases sit on both sides of a limit where they can: 1000 frames pass and 1001 fail, 0.05
    // passes and 0.049 fails. Frame limit 0 is accepted although 29 is not, so the permitted
    // values are not one unbroken range. NaN needs its own case because every ordered comparison
    // with it is false, so a test for "too low or too high" would let it through. The last case
    // breaks two groups at once and expects the Ranges sentence, which fixes that group ahead of
    // Zoom.
    const FCase Cases[] = {
        {"defaults", [](FZvkPreferences&) {}, ""},
        {"frame limit 0", [](FZvkPreferences& P) { P.frameLimit = 0; }, ""},
        {"frame limit 29", [](FZvkPreferences& P) { P.frameLimit = 29; }, Ranges},
        {"frame limit 1000", [](FZvkPreferences& P) { P.frameLimit = 1000; }, ""},
        {"frame limit 1001", [](FZvkPreferences& P) { P.frameLimit = 1001; }, Ranges},
        {"width 7680", [](FZvkPreferences& P) { P.resolutionWidth = 7680; }, ""},
        {"width 7681", [](FZvkPreferences& P) { P.resolutionWidth = 7681; }, Ranges},
        {"quality -1", [](FZvkPreferences& P) { P.quality = -1; }, Ranges},
        {"sensitivity 0.05", [](FZvkPreferences& P) { P.sensitivity = 0.05f; }, ""},
        {"sensitivity 0.049", [](FZvkPreferences& P) { P.sensitivity = 0.049f; }, Ranges},
        {"music volume NaN", [](FZvkPreferences& P) { P.musicVolume = NAN; }, Ranges},
        {"timer size 181", [](FZvkPreferences& P) { P.timerSize = 181; }, Hud},
        {"helper x 9.9", [](FZvkPreferences& P) { P.strafeHelperX = 9.9f; }, Hud},
        {"crosshair placement 2", [](FZvkPreferences& P) { P.crosshairPlacement = 2; }, Hud},
        {"active alpha 24", [](FZvkPreferences& P) { P.classicActiveColor.A = 24; }, Helper},
        {"active alpha 25", [](FZvkPreferences& P) { P.classicActiveColor.A = 25; }, ""},
        {"design 2", [](FZvkPreferences& P) { P.strafeHelperDesign = 2; }, Helper},
        {"design 0", [](FZvkPreferences& P) { P.strafeHelperDesign = 0; }, ""},
        {"classic lines 1024", [](FZvkPreferences& P) { P.classicLines = 1024; }, Helper},
        {"zoom 9", [](FZvkPreferences& P) { P.zoomFov = 9; }, Zoom},
        {"yaw 3601", [](FZvkPreferences& P) { P.yawSpeed = 3601; }, Turning},
        {"pitch -1", [](FZvkPreferences& P) { P.pitchSpeed = -1; }, Turning},
        {"camera 2", [](FZvkPreferences& P) { P.camera = 2; }, Camera},
        {"distance 59", [](FZvkPreferences& P) { P.thirdPersonDistance = 59; }, Camera},
        {"first failing group wins", [](FZvkPreferences& P) { P.zoomFov = 9, P.frameLimit = 1; }, Ranges},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(Checked(Case.Change), Case.Expected) << Case.What;
}

TEST_F(FZvkPreferenceChecksTest, ActionKeys)
{
    EXPECT_EQ(Checked([](FZvkPreferences& P) { P.ActionKeys.Set("Rocket", hv::FZvkKey("LeftMouseButton")); }), Different);
    EXPECT_EQ(Checked([](FZvkPreferences& P) { P.ActionKeys.Set("Zoom", hv::FZvkKey("Escape")); }), ValidKey("Zoom"));
    // Two faults at once: Zoom has a reserved key and Gun takes W, which another action holds by
    // default. The answer follows the order of the actions, not of the two Set calls, so the clash
    // at Gun is reported first.
    EXPECT_EQ(Checked([](FZvkPreferences& P) {
                  P.ActionKeys.Set("Zoom", hv::FZvkKey("Escape"));
                  P.ActionKeys.Set("Gun", hv::FZvkKey("W"));
              }),
              Different)
        << "Gun comes before Zoom";
    EXPECT_EQ(Checked([](FZvkPreferences& P) { P.ActionKeys.Set("TasRewind", hv::FZvkKey()); }), ValidKey("TasRewind"));
    // An action name the checks do not know is refused just like a missing one.
    EXPECT_EQ(Checked([](FZvkPreferences& P) { P.ActionKeys.Set("Extra", hv::FZvkKey("K")); }), Bindings);
    EXPECT_EQ(Checked([](FZvkPreferences& P) {
                  // The map is rebuilt without Hook and assigned only after the loop, since
                  // replacing P.ActionKeys inside it would pull the map from under the iteration.
                  FZvkKeyMap Fewer;
                  for (const auto& [Action, Key] : P.ActionKeys)
                      if (Action != "Hook")
                          Fewer.Set(Action, Key);
                  P.ActionKeys = Fewer;
              }),
              Bindings);
}

TEST_F(FZvkPreferenceChecksTest, AliasesAndVariables)
{
    // A script may use a cg_ name and may mention its own alias; the next case shows that only
    // naming the alias that way is refused.
    EXPECT_EQ(Checked([](FZvkPreferences& P) { P.aliases = {{"flip", "cg_thirdperson !; say flip"}, {"go", "flip"}}; }), "");
    EXPECT_EQ(Checked([](FZvkPreferences& P) { P.aliases = {{"cg_fov", "say x"}}; }),
              "An alias or a variable cannot be kept: Names like cg_, r_ or cl_ are other games' settings: choose another.");
    EXPECT_EQ(Checked([](FZvkPreferences& P) { P.vars = {{"fast", "+attack"}}; }),
              "An alias or a variable cannot be kept: Scripts never press movement, fire or weapons: bind a key to it alone (bind "
              "space +moveup).");
    // Names that differ only in case clash. Searching backwards from position 0 can match only at
    // the start, so the result is 0 for the right prefix and npos otherwise, and the rest of the
    // sentence stays free to change.
    EXPECT_EQ(Checked([](FZvkPreferences& P) { P.aliases = {{"Flip", "say a"}, {"flip", "say b"}}; }).rfind(
                  "An alias or a variable cannot be kept: ", 0),
              0u);
    // All 257 entries share one name, yet the sentence is about the number, so the count is
    // checked before duplicates.
    EXPECT_EQ(Checked([](FZvkPreferences& P) { P.aliases.assign(257, {"a", "say a"}); }), "At most 256 aliases and 256 variables.");
}

TEST_F(FZvkPreferenceChecksTest, MembersAreBroughtIntoTheirCanonicalForm)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    // The three digits after ^x belong to the code and are lowered, F00 to f00; the final b is
    // text, and the capital in "Bo" is kept.
    Value.player = "^1Bo^xF00b";
    Value.suitColor = " 0F0 ";
    // One entry for each outcome: three digits are doubled and lose their hash (#ABC to aabbcc),
    // an unreadable name becomes "default", and six digits are only lowered.
    Value.ActiveSurfaceColors = {"#ABC", "not a colour", "A0B0C0"};
    Value.character = "ANDROID";
    Value.gun = "pistol_9mm";
    Value.weaponStyle = false;
    // Each axis is limited to between -20 and 20, and NaN becomes 0 instead of being refused.
    Value.weaponPosition.All = {50, -50, NAN};
    Value.weaponPosition.Overrides["elbow"] = {1, 1, 1};
    Value.gamma = 5;
    Value.movementWeapons = "rlpg";
    Value.movement = "vq3";
    Value.lastCourse = "Aperture";
    std::string Error;
    ASSERT_TRUE(FZvkLocalProfile::Validate(Value, Error)) << Error;
    EXPECT_EQ(Value.player, "^1Bo^xf00b") << "codes stay, in their normal form";
    EXPECT_EQ(Value.suitColor, "0f0");
    EXPECT_EQ(Value.ActiveSurfaceColors, (FZvkSurfaceColors{"aabbcc", "default", "a0b0c0"}));
    // Read as a plain string, this also pins the letter case, whatever the equality of the whole
    // set does with it.
    EXPECT_EQ(Value.ActiveSurfaceColors.fabric, "aabbcc");
    EXPECT_EQ(Value.character, "android");
    EXPECT_EQ(Value.gun, "rifle_auto") << "the Quake arsenal carries the first gun";
    EXPECT_TRUE(Value.weaponStyle);
    EXPECT_EQ(Value.weaponPosition.All, (FZvkWeaponOffset{20, -20, 0}));
    EXPECT_TRUE(Value.weaponPosition.Overrides.empty());
    EXPECT_EQ(Value.gamma, 2.0f);
    EXPECT_EQ(Value.movementWeapons, "");
    EXPECT_EQ(Value.movement, "LEGACY");
    EXPECT_EQ(Value.lastCourse, "hv_aperture");

    // The second round starts from the values already rewritten above. Gamma shows two different
    // repairs: 5 was cut to the upper limit 2, whereas NaN goes to 1. The name "^2" is a colour
    // code with no text after it, so the default name takes its place.
    Value.suitColor = "f00";
    Value.gamma = NAN;
    Value.movementWeapons = "RLPG";
    Value.lastCourse = "hv_no_such_course";
    Value.player = "^2";
    ASSERT_TRUE(FZvkLocalProfile::Validate(Value, Error)) << Error;
    EXPECT_EQ(Value.suitColor, "f55") << "pure red is made readable";
    EXPECT_EQ(Value.gamma, 1.0f);
    EXPECT_EQ(Value.movementWeapons, "RLPG");
    EXPECT_EQ(Value.lastCourse, "hv_vector") << "a course the catalogue does not know";
    EXPECT_EQ(Value.player, "Runner");
}

// A false result does not mean the value is untouched: the movement is no longer "halv"
// afterwards. A caller that needs the original after a refusal must keep its own copy.
TEST_F(FZvkPreferenceChecksTest, NormalisedValuesStayWhenAGroupFails)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    Value.movement = "halv";
    Value.player = "^3Zed";
    std::string Error;
    EXPECT_FALSE(FZvkLocalProfile::Validate(Value, Error));
    EXPECT_EQ(Error, Course);
    EXPECT_EQ(Value.movement, "");
    EXPECT_EQ(Value.player, "^3Zed");

    Value = FZvkPreferences::MakeDefault();
    Value.lastCourse = "";
    EXPECT_FALSE(FZvkLocalProfile::Validate(Value, Error));
    EXPECT_EQ(Error, Course);
}

TEST_F(FZvkPreferenceChecksTest, PassingChecksGiveTheQuakeWeaponsAndChatFreeKeys)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    // W is held by a game action and Tab is reserved. In ActionKeys either would fail the check;
    // here the weapons and the chat simply receive other keys.
    Value.q3Keys.Set("Q3Rocket", hv::FZvkKey("W"));
    Value.q3Keys.Set("Q3Plasma", hv::FZvkKey("Tab"));
    Value.chatKeys.Set("Chat", hv::FZvkKey("Tab"));
    std::string Error;
    ASSERT_TRUE(FZvkLocalProfile::Validate(Value, Error)) << Error;
    EXPECT_EQ(Value.q3Keys.KeyOf("Q3Rocket").GetName(), "Five");
    EXPECT_EQ(Value.q3Keys.KeyOf("Q3Plasma").GetName(), "Eight");
    EXPECT_EQ(Value.chatKeys.KeyOf("Chat").GetName(), "Enter");

    // Every default Quake key and the spares up to Six taken by game actions.
    Value = FZvkPreferences::MakeDefault();
    // Camera now holds Five, the key Q3Rocket was given above, so the search has to go on to the
    // spare keys and ends at Three.
    Value.ActionKeys.Set("Camera", hv::FZvkKey("Five"));
    Value.q3Keys.Set("Q3Rocket", hv::FZvkKey("Camera"));
    ASSERT_TRUE(FZvkLocalProfile::Validate(Value, Error)) << Error;
    EXPECT_EQ(Value.q3Keys.KeyOf("Q3Rocket").GetName(), "Three")
        << "One and Two went to earlier Quake weapons; Three is only Plasma's, a game weapon";
}
