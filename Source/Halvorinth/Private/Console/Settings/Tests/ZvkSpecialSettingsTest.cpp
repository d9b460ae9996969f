/*
 * Tests the settings that have parsing rules of their own: helper lines, helper design, colour and
 * alpha, the wheel, resolution, frame limit, suit light and name. A fixture holds one set of
 * preferences and the last answer texts, and its helpers go through the registry by command name,
 * as the console path does. Steps within a test build on each other, since each Set changes the
 * same preferences, so moving or removing one can change what later lines expect.
 */
#include "Game/Console/Settings/ZvkSettingsRegistry.h"
#include "Game/Console/Settings/ZvkSpecialSettings.h"
#include "Game/Profile/Public/ZvkNameCodes.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// GoogleTest builds a new fixture for each test, so preferences start at the defaults every time
// and nothing carries over between tests.
class SpecialSettings : public testing::Test
{
protected:
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    // Shared by all calls in a test, so a check of either text belongs directly after the Set it
    // is about.
    std::string Message, Error;

    bool Set(const char* Name, std::string_view Value)
    {
        return ZvkSetSetting(ZvkFindConsoleCommand(Name), Value, Preferences, Message, Error);
    }

    // Reads the value as the console shows it, which can differ from the stored field: a mask
    // becomes names, and a colour can become a word.
    std::string Value(const char* Name) { return ZvkGetSettingValue(ZvkFindConsoleCommand(Name), Preferences); }

    // The setting refuses the value with the sentence and changes nothing.
    void ExpectRefused(const char* Name, std::string_view Value, const std::string& Sentence)
    {
        // Copied before the call, so the comparison below covers every field and not just the one
        // being set.
        const FZvkPreferences Before = Preferences;
        EXPECT_FALSE(Set(Name, Value)) << Name << " " << Value;
        EXPECT_EQ(Error, Sentence) << Name << " " << Value;
        EXPECT_EQ(Preferences, Before) << Name << " " << Value;
    }
};
}

TEST_F(SpecialSettings, HelperLinesTakeListsOrChanges)
{
    // With the helper off each message would end in a note about that, and the exact texts below
    // would not match.
    Preferences.strafeHelperDesign = 1;
    ASSERT_TRUE(Set("helper_lines", "wa,wd,center"));
    // Bit numbers follow the order of the line names: wa is 1, wd is 2 and center is 9, giving 2 +
    // 4 + 512 = 518.
    EXPECT_EQ(Preferences.classicLines, (1 << 1) | (1 << 2) | (1 << 9));
    EXPECT_EQ(Message, "Strafehelper lines set to wa wd center.");

    // Changes work on the stored mask: 518 plus 256 for rear, less 512 for center, is 262.
    ASSERT_TRUE(Set("helper_lines", "+rear -center"));
    EXPECT_EQ(Value("helper_lines"), "wa wd rear");
    // A plain word is a list and replaces the whole mask, so wa, wd and rear are gone. The other
    // spelling of center is taken as well.
    ASSERT_TRUE(Set("helper_lines", "Centre"));
    EXPECT_EQ(Value("helper_lines"), "center");
    ASSERT_TRUE(Set("helper_lines", "default"));
    EXPECT_EQ(Preferences.classicLines, 542);
    ASSERT_TRUE(Set("helper_lines", "all"));
    EXPECT_EQ(Message, "Strafehelper lines set to w wa wd a d s sa sd rear center.");
    ASSERT_TRUE(Set("helper_lines", "OFF"));
    EXPECT_EQ(Value("helper_lines"), "none");
    // A repeated line sets the same bit once. Adding the values instead would give 2, which is wa.
    ASSERT_TRUE(Set("helper_lines", "w, w"));
    EXPECT_EQ(Preferences.classicLines, 1);
    ASSERT_TRUE(Set("helper_lines", "++sd"));
    EXPECT_EQ(Value("helper_lines"), "w sd") << "every + after the first is dropped";
    // Empty input is an empty list and clears every line; it is not refused.
    ASSERT_TRUE(Set("helper_lines", ""));
    EXPECT_EQ(Preferences.classicLines, 0);
}

TEST_F(SpecialSettings, HelperLinesRefuseMixedFormsAndUnknownLines)
{
    const std::string NotBoth = "Give helper_lines a list (wa wd a d center) or changes (+rear -center), not both.";
    const std::string NoLine = "No line by that name. Lines: w wa wd a d s sa sd rear center.";
    // Both orders are tried, because the form is only known to be mixed once the second word is
    // read.
    ExpectRefused("helper_lines", "wa +rear", NotBoth);
    ExpectRefused("helper_lines", "+rear wa", NotBoth);
    ExpectRefused("helper_lines", "+", NoLine);
    // A valid first word does not count when a later one is unknown; the mask stays as it was.
    ExpectRefused("helper_lines", "wa front", NoLine);
}

TEST_F(SpecialSettings, HelperTakesOffClassicOrCgaz)
{
    for (const char* Word : {"classic", "On", "lines", "1"})
    {
        // Turned off before each word, so the 1 must come from this word and not from the one
        // before.
        Preferences.strafeHelperDesign = 0;
        ASSERT_TRUE(Set("helper", Word)) << Word;
        EXPECT_EQ(Preferences.strafeHelperDesign, 1) << Word;
    }
    ASSERT_TRUE(Set("helper", "none"));
    EXPECT_EQ(Preferences.strafeHelperDesign, 0);
    ASSERT_TRUE(Set("helper", "CGAZ"));
    EXPECT_EQ(Preferences.strafeHelperDesign, 6);
    ExpectRefused("helper", "fan", "Choose off, classic or cgaz.");
    // Design 4 is not one of the three choices in the refusal above, yet a stored 4 still reads
    // back under its own name.
    Preferences.strafeHelperDesign = 4;
    EXPECT_EQ(Value("helper"), "edgePull");
}

TEST_F(SpecialSettings, HelperColorTakesWordsAndHexLeavingTheAlpha)
{
    // An alpha set apart from the default shows whether a colour change overwrites it.
    Preferences.classicActiveColor.A = 99;
    ASSERT_TRUE(Set("helper_color", "#FF8800"));
    EXPECT_EQ(Preferences.classicActiveColor, (hv::Color{0xFF, 0x88, 0x00, 99}));
    EXPECT_EQ(Message, "Strafehelper active colour set to ff8800.");
    // Each of three digits is doubled, so f80 means ff8800.
    ASSERT_TRUE(Set("helper_color", "f80"));
    EXPECT_EQ(Preferences.classicActiveColor, (hv::Color{0xFF, 0x88, 0x00, 99}));
    ASSERT_TRUE(Set("helper_color", "Coral"));
    EXPECT_EQ(Preferences.classicActiveColor, (hv::Color{0xFF, 0x7A, 0x66, 99}));
    EXPECT_EQ(Value("helper_color"), "coral");
    // Typed as hex, but it equals a named colour, so the word is shown.
    ASSERT_TRUE(Set("helper_color", "8ce9ee"));
    EXPECT_EQ(Value("helper_color"), "cyan");

    const std::string Refusal =
        "Strafehelper active colour takes ink, cyan, violet, coral, amber or green or six hex digits like ff8800.";
    // Four digits are neither the short nor the long form, and only one leading # is dropped.
    ExpectRefused("helper_color", "ff88", Refusal);
    ExpectRefused("helper_color", "#ggg", Refusal);
    ExpectRefused("helper_color", "##fff", Refusal);
}

TEST_F(SpecialSettings, HelperAlphaTakesWholeNumbersFrom25)
{
    const std::string Refusal = "Strafehelper active alpha takes a whole number from 25 to 255.";
    ExpectRefused("helper_alpha", "24", Refusal);
    ExpectRefused("helper_alpha", "100.5", Refusal);
    ExpectRefused("helper_alpha", "256", Refusal);
    // Alpha shares its field with the colour, so red, green and blue are kept here to show that
    // they do not move.
    const hv::Color Before = Preferences.classicActiveColor;
    ASSERT_TRUE(Set("helper_alpha", "255"));
    EXPECT_EQ(Preferences.classicActiveColor, (hv::Color{Before.R, Before.G, Before.B, 255}));
    EXPECT_EQ(Value("helper_alpha"), "255");
}

// Two flags hold three states. scrollJump on means jump, whatever wheelWeapon says; with it off,
// wheelWeapon decides between weapons and off.
TEST_F(SpecialSettings, WheelJumpsStepsWeaponsOrDoesNothing)
{
    ASSERT_TRUE(Set("wheel", "weapons"));
    EXPECT_FALSE(Preferences.scrollJump);
    EXPECT_TRUE(Preferences.wheelWeapon);
    ASSERT_TRUE(Set("wheel", "jump"));
    EXPECT_EQ(Value("wheel"), "jump");
    EXPECT_TRUE(Preferences.wheelWeapon) << "jump leaves the weapons flag";
    // Both flags have to be cleared. With wheelWeapon still set from before, the wheel would read
    // weapons.
    ASSERT_TRUE(Set("wheel", "off"));
    EXPECT_FALSE(Preferences.scrollJump);
    EXPECT_FALSE(Preferences.wheelWeapon);
    ASSERT_TRUE(Set("wheel", "Weapon"));
    EXPECT_EQ(Value("wheel"), "weapons");
    ASSERT_TRUE(Set("wheel", "nothing"));
    EXPECT_EQ(Value("wheel"), "off");
    ExpectRefused("wheel", "scroll", "Mouse wheel takes jump, weapons or off.");
}

TEST_F(SpecialSettings, ResolutionTakesSeveralSeparators)
{
    // The third text uses the multiplication sign as UTF-8 bytes. The literal is split after it
    // because a hex escape takes every hex digit that follows, and 1440 would become part of the
    // escape.
    for (const char* Text : {"2560 x 1440", "2560X1440", "2560\xC3\x97" "1440", "2560*1440", "2560 1440"})
    {
        // Puts the old size back, so each spelling has to make the change itself.
        Preferences.resolutionWidth = 1920;
        Preferences.resolutionHeight = 1080;
        ASSERT_TRUE(Set("res", Text)) << Text;
        EXPECT_EQ(Message, "Display resolution set to 2560x1440.") << Text;
    }
    const std::string Refusal = "Display resolution takes a width and height like 1920x1080, from 640x480 to 7680x4320.";
    // Covers a size under both minimums, a missing height, a third number, a width one over the
    // limit, a fraction and plain words.
    for (const char* Text : {"600x400", "1920", "1920x1080x2", "7681x4320", "1920.5x1080", "widexhigh"})
        ExpectRefused("res", Text, Refusal);
}

TEST_F(SpecialSettings, FrameLimitIsUnlimitedOrThirtyToAThousand)
{
    // 0 lies outside 30 to 1000 and is its own case. All three spellings read back as unlimited,
    // not as 0.
    for (const char* Text : {"off", "Unlimited", "0"})
    {
        Preferences.frameLimit = 144;
        ASSERT_TRUE(Set("maxfps", Text)) << Text;
        EXPECT_EQ(Value("maxfps"), "unlimited") << Text;
    }
    const std::string Refusal = "Frame rate limit takes 0 (unlimited) or a whole number from 30 to 1000.";
    // 29 and 1001 are the first values outside the range; 30 itself is taken at the end.
    ExpectRefused("maxfps", "29", Refusal);
    ExpectRefused("maxfps", "1001", Refusal);
    ExpectRefused("maxfps", "60.5", Refusal);
    ASSERT_TRUE(Set("maxfps", "30"));
    EXPECT_EQ(Value("maxfps"), "30");
}

TEST_F(SpecialSettings, SuitLightTakesAutoPresetsOrReadableHex)
{
    ASSERT_TRUE(Set("suit", "Violet"));
    EXPECT_EQ(Preferences.suitColor, "a7f");
    EXPECT_EQ(Message, "Suit light set to violet (a7f).");
    ASSERT_TRUE(Set("suit", "5af"));
    EXPECT_EQ(Value("suit"), "5af");
    EXPECT_EQ(Message, "Suit light set to 5af.") << "a readable colour needs no note";

    // Black is taken, not refused, but stored as auto with the reason in the message. The colour
    // picked from the name stands in the brackets, so only the text around it is compared.
    ASSERT_TRUE(Set("suit", "000"));
    EXPECT_EQ(Preferences.suitColor, "auto");
    EXPECT_EQ(Message.rfind("Suit light set to auto (", 0), 0u) << Message;
    EXPECT_NE(Message.find(", from your name). Black gives no light, so it is auto."), std::string::npos) << Message;

    // A colour too close to the ghost's is stored changed. The test fixes that it differs and that
    // the note says so, not which colour comes out.
    ASSERT_TRUE(Set("suit", "fa0"));
    EXPECT_NE(Preferences.suitColor, "fa0");
    EXPECT_NE(Message.find("Adjusted so it never looks like your ghost."), std::string::npos) << Message;

    // Nearly black is not black: it is lifted to a visible colour and does not become auto.
    ASSERT_TRUE(Set("suit", "001"));
    EXPECT_NE(Preferences.suitColor, "001");
    EXPECT_NE(Message.find("Brightened so it stays visible."), std::string::npos) << Message;

    ExpectRefused("suit", "purple",
                  "Suit light takes auto, a colour (white, sky, azure, violet, magenta, pink, red, gold, lime, green, mint or aqua) or "
                  "three hex digits like a7f.");
    ASSERT_TRUE(Set("suit", "AUTO"));
    EXPECT_EQ(Preferences.suitColor, "auto");
}

TEST_F(SpecialSettings, QuakeColorCodesBecomeTheGamesDigits)
{
    struct FCase
    {
        const char* Typed;
        const char* Normal;
    };
    // A code's character folds to a digit from 0 to 7, and its low three bits fit these rows: a is
    // 97 and 9 is 57, both 1 modulo 8. A doubled caret is passed over as a pair, so in ^^^a only
    // the third caret starts a code. ^x stays only with three hex digits after it; otherwise x,
    // 120, folds to 0. The emoji is replaced as one character, leaving no stray bytes.
    const FCase Cases[] = {
        {"^aRed^9Fox", "^1Red^1Fox"},
        {"^7White", "^7White"},
        {"a^^b", "a^^b"},
        {"^xF80hot", "^xF80hot"},
        {"^xG80", "^0G80"},
        {"end^", "end^"},
        {"^^^a", "^^^1"},
        {"^\xF0\x9F\x98\x80!", "^0!"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkNormalizeQuakeColorCodes(Case.Typed), Case.Normal) << Case.Typed;
}

TEST_F(SpecialSettings, NameIsStoredCleanedAndShortenedWithANote)
{
    // Codes are brought to the game's digits before the name is stored, so ^a is kept as ^1.
    ASSERT_TRUE(Set("name", "^aFox"));
    EXPECT_EQ(Preferences.player, "^1Fox");
    EXPECT_EQ(Message, "") << "a name that fits is told by the caller";

    ASSERT_TRUE(Set("name", std::string(30, 'k')));
    // Codes are stripped before comparing, since the limit of 24 is about the characters that
    // show.
    EXPECT_EQ(ZvkStripNameCodes(Preferences.player), std::string(24, 'k'));
    EXPECT_EQ(Message, "Name shortened. Up to 24 characters fit, depending on the emoji and colors.");

    // Nothing visible is left once the codes are taken out, so the name falls back to Runner and
    // is never blank.
    ASSERT_TRUE(Set("name", "^1^2"));
    EXPECT_EQ(Preferences.player, "Runner");
    EXPECT_EQ(Value("name"), "Runner");
}
