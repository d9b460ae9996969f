/*
 * Runs the strict reader and the writer of the preferences object in FZvkLocalProfile against JSON
 * texts. A text is parsed by Parsed or FileWith and handed to Reads, which starts from a default
 * value, so a member that the text leaves out shows its default afterwards. The tests pin down the
 * written object, the refusal of a whole object for one bad member, and the key bindings the
 * reader chooses itself when weapon keys are absent or a reserved function key is bound.
 */
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The check is an EXPECT because gtest's ASSERT macros need a void function. A text that does not
// parse therefore records a failure and the test goes on.
hv::FZvkJson Parsed(const std::string& Text)
{
    hv::FZvkJson Object;
    EXPECT_TRUE(hv::ZvkParseJson(Text, Object)) << Text;
    return Object;
}

// A file of version 1 with the given members.
hv::FZvkJson FileWith(const std::string& Members)
{
    // The comma is added only with members after it, as JSON allows no trailing comma: an empty
    // text gives {"version": 1}.
    return Parsed("{\"version\": 1" + (Members.empty() ? std::string() : ", " + Members) + "}");
}

// Out is reset on each call, so a test can use one variable for several reads without values of an
// earlier one showing through.
bool Reads(const hv::FZvkJson& Object, FZvkPreferences& Out, bool bLegacy = false)
{
    Out = FZvkPreferences::MakeDefault();
    return FZvkLocalProfile::ReadPreferencesJson(Object, Out, bLegacy);
}

std::string KeyOf(const FZvkPreferences& Value, const char* Action)
{
    return Value.ActionKeys.KeyOf(Action).GetName();
}

// A complete "keys" object. The quoted "Z" must stay its only occurrence, because the test of long
// key names finds and replaces it.
const char* const SevenKeys = "\"keys\": {\"Forward\": \"W\", \"Back\": \"S\", \"Left\": \"A\", \"Right\": \"D\", "
                              "\"Jump\": \"SpaceBar\", \"Crouch\": \"LeftControl\", \"Restart\": \"Z\"}";
}

TEST(PreferencesJson, DefaultsAreWrittenKeyByKeyInTableOrder)
{
    const hv::FZvkJson Written = FZvkLocalProfile::WritePreferencesJson(FZvkPreferences::MakeDefault(), "hv_aperture");
    // The defaults of the preferences value, written out by hand.
    const hv::FZvkJson Expected = Parsed(R"({
        "version": 1, "player": "Runner", "mode": "CPM", "movement": "CPM", "lastCourse": "hv_aperture",
        "sensitivity": 2, "fov": 100, "volume": 0.8, "invertY": false, "scrollJump": true, "chatChime": true,
        "vsync": false, "fullscreen": true, "resolutionWidth": 1920, "resolutionHeight": 1080, "quality": 2,
        "resolutionScale": 100, "frameLimit": 144, "reflections": 1, "speedometerLayout": 0, "movementKeys": true,
        "strafeHelperStyle": 0, "strafeHelperX": 50, "strafeHelperY": 57, "strafeHelperSize": 100,
        "keys": {"Forward": "W", "Back": "S", "Left": "A", "Right": "D", "Jump": "SpaceBar", "Crouch": "LeftControl",
                 "Restart": "Z"},
        "weaponKeys": {"Fire": "LeftMouseButton", "Rocket": "Two", "Plasma": "Three", "Grenade": "Four"}})");
    // The volume must be written as the number 0.8. The float 0.8f widened to double is about
    // 0.800000012 and would not equal the parsed text.
    EXPECT_EQ(Written, Expected) << Written.dump(1);

    FZvkPreferences Back;
    ASSERT_TRUE(Reads(Written, Back));
    EXPECT_EQ(Back.volume, 0.8f);
    EXPECT_EQ(Back.lastCourse, "hv_aperture");
}

TEST(PreferencesJson, ModeIsLegacyOrCpmAndMovementCarriesTheStyle)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    Value.movement = "SLICK";
    hv::FZvkJson Written = FZvkLocalProfile::WritePreferencesJson(Value, "hv_vector");
    EXPECT_EQ(Written["mode"], "CPM");
    EXPECT_EQ(Written["movement"], "SLICK");
    // Case does not matter for the mode: lower-case "legacy" gives "LEGACY", while "SLICK" above
    // went out under "CPM".
    Value.movement = "legacy";
    Written = FZvkLocalProfile::WritePreferencesJson(Value, "hv_vector");
    EXPECT_EQ(Written["mode"], "LEGACY");

    struct FCase
    {
        const char* Members;
        const char* Movement;
    };
    // A movement string wins over the mode and keeps its spelling, as "vq3" does; the unknown
    // "halv" falls back to "CPM". A movement that is no string does not reject the file, so in the
    // last row the mode decides.
    const FCase Cases[] = {
        {R"("mode": "LEGACY")", "LEGACY"},
        {R"("mode": "CPM", "movement": "SLICK")", "SLICK"},
        {R"("movement": "vq3")", "vq3"},
        {R"("movement": "halv")", "CPM"},
        {R"("mode": "LEGACY", "movement": 3)", "LEGACY"},
    };
    for (const FCase& Case : Cases)
    {
        FZvkPreferences Read;
        ASSERT_TRUE(Reads(FileWith(Case.Members), Read)) << Case.Members;
        EXPECT_EQ(Read.movement, Case.Movement) << Case.Members;
    }
}

TEST(PreferencesJson, AnyBadValueRejectsTheWholeFile)
{
    // Types are not converted: "100" is no number and 1 is no boolean. A "keys" object must hold
    // all seven names in their exact case, so "restart" does not stand in for "Restart".
    const char* const Rejected[] = {
        R"({})",
        R"({"version": 2})",
        R"({"version": 0.5})",
        R"({"version": "1"})",
        R"({"version": 1, "frameLimit": 144.5})",
        R"({"version": 1, "sensitivity": 250000})",
        R"({"version": 1, "fov": "100"})",
        R"({"version": 1, "player": 7})",
        R"({"version": 1, "lastCourse": null})",
        R"({"version": 1, "vsync": 1})",
        R"({"version": 1, "borderless": "yes"})",
        R"({"version": 1, "strafeHelperX": true})",
        R"({"version": 1, "keys": {"Forward": "W", "Back": "S", "Left": "A", "Right": "D", "Jump": "SpaceBar", "Crouch": "C"}})",
        R"({"version": 1, "keys": {"Forward": "W", "Back": "S", "Left": "A", "Right": "D", "Jump": "SpaceBar", "Crouch": "C",
            "restart": "Z"}})",
        R"({"version": 1, "keys": []})",
        R"({"version": 1, "weaponKeys": {"Fire": "LeftMouseButton", "Rocket": "Two", "Plasma": 3, "Grenade": "Four"}})",
    };
    for (const char* Text : Rejected)
    {
        FZvkPreferences Read;
        EXPECT_FALSE(Reads(Parsed(Text), Read)) << Text;
    }
    // One character over the limit. Dropping the first character below leaves 64, the longest name
    // that is read.
    const std::string LongKey(65, 'K');
    FZvkPreferences Read;
    // The three characters replaced are Z and its two quotes.
    EXPECT_FALSE(Reads(FileWith(std::string(SevenKeys).replace(std::string(SevenKeys).find("\"Z\""), 3, "\"" + LongKey + "\"")), Read));
    EXPECT_TRUE(Reads(FileWith(std::string(SevenKeys).replace(std::string(SevenKeys).find("\"Z\""), 3, "\"" + LongKey.substr(1) + "\"")), Read))
        << "64 characters are read; the checks later refuse such a key";
}

TEST(PreferencesJson, BroadRangesAndWholeNumbers)
{
    FZvkPreferences Read;
    // Whole numbers go by value and not by notation, so 144.0 is read as 144, whereas 144.5
    // rejects the file.
    ASSERT_TRUE(Reads(FileWith(R"("frameLimit": 144.0, "sensitivity": 50, "quality": -3, "strafeHelperSize": 1e5)"), Read));
    EXPECT_EQ(Read.frameLimit, 144);
    EXPECT_EQ(Read.sensitivity, 50.0f) << "the checks refuse it, not the reader";
    EXPECT_EQ(Read.quality, -3);
    EXPECT_EQ(Read.strafeHelperSize, 100000.0f);

    // Both orders are tried because "fullscreen" has to win wherever it stands.
    for (const char* Order : {R"("borderless": false, "fullscreen": true)", R"("fullscreen": true, "borderless": false)"})
    {
        ASSERT_TRUE(Reads(FileWith(Order), Read));
        EXPECT_TRUE(Read.fullscreen) << Order;
    }
    // The default is true, so false can only come from "borderless" taking the place of the absent
    // "fullscreen".
    ASSERT_TRUE(Reads(FileWith(R"("borderless": false)"), Read));
    EXPECT_FALSE(Read.fullscreen);
}

TEST(PreferencesJson, WeaponKeysOfAnOlderFileMoveOffTheMovementKeys)
{
    // Jump on the left mouse button: Fire moves to One. Forward on Two:
    // Rocket moves to the first free key (Three), which sends Plasma to
    // Four and Grenade to Five.
    FZvkPreferences Read;
    // There is no "weaponKeys" member, which is what leaves the placing of the weapons to the
    // reader.
    ASSERT_TRUE(Reads(FileWith(R"("keys": {"Forward": "Two", "Back": "S", "Left": "A", "Right": "D",
                                           "Jump": "LeftMouseButton", "Crouch": "LeftControl", "Restart": "Z"})"),
                      Read));
    EXPECT_EQ(KeyOf(Read, "Fire"), "One");
    EXPECT_EQ(KeyOf(Read, "Rocket"), "Three");
    EXPECT_EQ(KeyOf(Read, "Plasma"), "Four");
    EXPECT_EQ(KeyOf(Read, "Grenade"), "Five");

    ASSERT_TRUE(Reads(FileWith(SevenKeys), Read));
    EXPECT_EQ(KeyOf(Read, "Fire"), "LeftMouseButton") << "nothing collides";
}

TEST(PreferencesJson, ReservedFunctionKeysAreRepaired)
{
    // Shared by both reads below; Rocket on F2 is the reserved key to repair.
    const std::string Weapons = R"("weaponKeys": {"Fire": "LeftMouseButton", "Rocket": "F2", "Plasma": "Three", "Grenade": "Four"})";
    FZvkPreferences Read;
    ASSERT_TRUE(Reads(FileWith(R"("keys": {"Forward": "W", "Back": "S", "Left": "A", "Right": "D", "Jump": "SpaceBar",
                                           "Crouch": "Z", "Restart": "F1"}, )" + Weapons),
                      Read));
    // One is the first number key that neither the movement keys nor the weapon keys hold.
    EXPECT_EQ(KeyOf(Read, "Restart"), "One") << "its default Z is Crouch's";
    EXPECT_EQ(KeyOf(Read, "Rocket"), "Two") << "its default is free";

    ASSERT_TRUE(Reads(FileWith(R"("keys": {"Forward": "W", "Back": "S", "Left": "A", "Right": "D", "Jump": "SpaceBar",
                                           "Crouch": "LeftControl", "Restart": "F1"}, )" + Weapons),
                      Read));
    // Crouch is on LeftControl this time, so Restart gets its default back and no number key is
    // needed.
    EXPECT_EQ(KeyOf(Read, "Restart"), "Z");
}

TEST(PreferencesJson, LegacyLayoutDefaults)
{
    FZvkPreferences Read;
    // The text has neither "keys" nor "weaponKeys", so the names below come from the defaults that
    // the third argument selects.
    ASSERT_TRUE(Reads(FileWith(""), Read, true));
    EXPECT_EQ(KeyOf(Read, "Restart"), "R");
    EXPECT_EQ(KeyOf(Read, "Rocket"), "One");
    EXPECT_EQ(KeyOf(Read, "Plasma"), "Two");
    EXPECT_EQ(KeyOf(Read, "Grenade"), "Three");
    // Gun and Rocket both report One: Gun is not among the seven movement and four weapon keys,
    // and is not moved out of the way.
    EXPECT_EQ(KeyOf(Read, "Gun"), "One") << "only the eleven keys of preferences.json";
}

TEST(PreferencesJson, NumbersIgnoreTheProcessLocale)
{
    // German uses a decimal comma, so number formatting that followed the locale would write 1,25
    // and break the JSON.
    FZvkTestLocale German("de_DE.UTF-8");
    if (!German.bActive)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    Value.sensitivity = 1.25f;
    std::string Text;
    ASSERT_TRUE(hv::ZvkSerializeJson(FZvkLocalProfile::WritePreferencesJson(Value, "hv_vector"), Text));
    // The comma at the end of the searched text fixes where the number stops; 0.800000012 would
    // not match "0.8,".
    EXPECT_NE(Text.find("\"sensitivity\": 1.25,"), std::string::npos) << Text;
    EXPECT_NE(Text.find("\"volume\": 0.8,"), std::string::npos) << Text;
    FZvkPreferences Read;
    ASSERT_TRUE(Reads(Parsed(Text), Read));
    EXPECT_EQ(Read.sensitivity, 1.25f);
    EXPECT_EQ(Read.volume, 0.8f);
}
