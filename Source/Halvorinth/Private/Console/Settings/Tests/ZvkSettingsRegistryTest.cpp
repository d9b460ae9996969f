/*
 * Checks the settings registry that lies behind the console: finding a row, describing it,
 * setting, toggling and resetting it, and the number and word helpers underneath. The tests go
 * from a command name to its row, hand the row and an FZvkPreferences value to the registry, then
 * compare the exact answer text and the stored fields. Nearly every sentence is pinned word for
 * word, so rewording a label, hint or refusal means changing the tables here too. The tests that
 * change preferences start from MakeDefault(), so several expectations, such as the first toggle
 * step, rest on the default values.
 */
#include "Game/Console/Settings/ZvkSettingsRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Both are spelled as UTF-8 bytes, so the comparison does not hang on how the compiler reads the
// source file. Dash is the en dash in ranges such as 50–180. Dot is a middle dot with two spaces
// on each side, standing between the value and the usage text.
const std::string Dash = "\xE2\x80\x93";
const std::string Dot = "  \xC2\xB7  ";

const FZvkConsoleCommandInfo* Row(const char* Name)
{
    return ZvkFindConsoleCommand(Name);
}

// Holds everything one registry call gives back. Each helper below starts with a new one, so an
// empty Message or Error really means this call wrote nothing there, not that an earlier text was
// cleared.
struct FSet
{
    bool bTaken;
    std::string Message;
    std::string Error;
};

// Preferences is taken by reference and changed in place, so calls in a row build on each other.
// That is what the toggle tests use to walk through the choices.
FSet Set(const char* Name, std::string_view Value, FZvkPreferences& Preferences)
{
    FSet Result;
    Result.bTaken = ZvkSetSetting(Row(Name), Value, Preferences, Result.Message, Result.Error);
    return Result;
}

FSet Toggle(const char* Name, FZvkPreferences& Preferences)
{
    FSet Result;
    Result.bTaken = ZvkToggleSetting(Row(Name), Preferences, Result.Message, Result.Error);
    return Result;
}

FSet Reset(const char* Name, FZvkPreferences& Preferences)
{
    FSet Result;
    Result.bTaken = ZvkResetSetting(Row(Name), Preferences, Result.Message, Result.Error);
    return Result;
}
}

TEST(SettingsRegistry, EverySettingRowAndNoOtherHasADescriptor)
{
    size_t Settings = 0;
    for (const FZvkConsoleCommandInfo& Command : ZvkConsoleCommands())
    {
        // Compares the two truths in both directions: a setting row without a descriptor fails,
        // and so does a descriptor on a plain command.
        EXPECT_EQ(ZvkFindSetting(&Command) != nullptr, Command.bSetting != 0) << Command.Name;
        Settings += ZvkFindSetting(&Command) != nullptr;
    }
    // The 48 rows of the table in the next test plus name and suit. Adding a setting changes this
    // number and the table together.
    EXPECT_EQ(Settings, 50u);
    // A name lookup that finds nothing can be passed straight on, because a null row gives a null
    // descriptor.
    EXPECT_EQ(ZvkFindSetting(nullptr), nullptr);
}

TEST(SettingsRegistry, DescribeLinesGiveLabelHintAndDefault)
{
    struct FCase
    {
        const char* Name;
        const char* Label;
        // Serves as both the current value and the default in the expected line, which works
        // because the lines are described from default preferences.
        std::string Value;
        std::string Hint;
    };
    const std::string OnOff = "on|off";
    const FCase Cases[] = {
        {"showgun", "Show held weapon", "on", OnOff},
        {"speedo", "Speedometer", "signal", "signal|focus|corner"},
        {"speedo_size", "Speedometer size", "100", "50" + Dash + "180"},
        {"speedo_color", "Speedometer colour", "coloured", "coloured|white"},
        {"speedo_start", "Start speed", "off", OnOff},
        {"speedo_jumps", "Jump speeds", "off", OnOff},
        {"speedo_jumps_color", "Jump speeds colour", "coloured", "coloured|white"},
        {"timer_size", "Timer size", "100", "50" + Dash + "180"},
        {"crosshair", "Crosshair", "on", OnOff},
        {"crosshair_style", "Crosshair style", "plus", "plus|dot|line"},
        {"crosshair_size", "Crosshair size", "100", "50" + Dash + "250"},
        {"movekeys", "Movement keys", "on", OnOff},
        {"camera", "Camera", "first", "first|third"},
        {"fov", "First-person field of view", "100", "70" + Dash + "140"},
        {"fov3", "Third-person field of view", "90", "70" + Dash + "140"},
        {"camdist", "Third-person distance", "150", "60" + Dash + "300"},
        {"racers", "Show other racers", "on", OnOff},
        {"ghost", "Your ghost", "on", OnOff},
        {"recordghost", "Record ghost", "on", OnOff},
        {"zoomfov", "Zoom field of view", "22.5", "10" + Dash + "70"},
        {"helper", "Strafehelper", "cgaz", "off|classic|cgaz"},
        {"helper_lines", "Strafehelper lines", "wa wd a d center",
         "w wa wd a d s sa sd rear center (a list), +rear / -center (a change), default, all or none"},
        {"helper_look", "Strafehelper look", "fan", "fan|ticks"},
        {"helper_style", "Strafehelper line style", "tube", "tube|needle|chevron|rail|afterimage"},
        {"helper_width", "Strafehelper line width", "1", "0.25" + Dash + "5"},
        {"helper_offset", "Strafehelper offset", "0.75", "0" + Dash + "2"},
        {"helper_cutoff", "Strafehelper cutoff", "230", "0" + Dash + "230"},
        {"helper_color", "Strafehelper active colour", "ink", "ink|cyan|violet|coral|amber|green or rrggbb"},
        {"helper_alpha", "Strafehelper active alpha", "235", "25" + Dash + "255"},
        {"helper_inactive", "Strafehelper inactive alpha", "200", "0" + Dash + "255"},
        {"volume", "Sound volume", "0.8", "0" + Dash + "1"},
        {"music", "Music volume", "0.5", "0" + Dash + "1"},
        {"chime", "Chat chime", "on", OnOff},
        {"sensitivity", "Mouse sensitivity", "2", "0.05" + Dash + "20"},
        {"invert", "Invert mouse Y", "off", OnOff},
        {"wheel", "Mouse wheel", "jump", "jump|weapons|off"},
        {"fullscreen", "Fullscreen", "on", OnOff},
        {"res", "Display resolution", "1920x1080", "<width>x<height>, 640x480 to 7680x4320"},
        {"quality", "Quality preset", "high", "low|medium|high|epic"},
        {"renderscale", "Render scale", "100", "50" + Dash + "100"},
        {"maxfps", "Frame rate limit", "144", "0 (unlimited) or 30" + Dash + "1000"},
        {"r_gamma", "Gamma", "1", "0.5" + Dash + "2"},
        {"r_showclip", "Clip brushes", "off", OnOff},
        {"r_fullbright", "Fullbright", "off", OnOff},
        {"showfps", "Show FPS", "off", OnOff},
        {"lagometer", "Lagometer", "off", OnOff},
        {"vsync", "VSync", "off", OnOff},
        {"reflections", "Road reflections", "half", "off|half|full"},
    };
    const FZvkPreferences Defaults = FZvkPreferences::MakeDefault();
    for (const FCase& Case : Cases)
    {
        // For speedo_start this builds "Start speed: off", the dot, then "speedo_start on|off,
        // default off".
        EXPECT_EQ(ZvkDescribeSetting(Row(Case.Name), Defaults),
                  std::string(Case.Label) + ": " + Case.Value + Dot + Case.Name + " " + Case.Hint + ", default " + Case.Value);
        // The hint is also checked alone, since the descriptor exposes it apart from the finished
        // line.
        EXPECT_EQ(ZvkFindSetting(Row(Case.Name))->ArgumentHint, Case.Hint) << Case.Name;
    }
    // Keeps the table complete: a setting added to the registry but not here would otherwise go
    // undescribed without a failure.
    EXPECT_EQ(std::size(Cases), 48u) << "name and suit have lines of their own";
}

// These two do not follow the common pattern. The name line is a whole instruction that ends with
// the stored name, colour codes included, and has no default.
TEST(SettingsRegistry, NameAndSuitDescribeThemselves)
{
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    Preferences.player = "^1Red^7Fox";
    EXPECT_EQ(ZvkDescribeSetting(Row("name"), Preferences),
              "Type name <new name>. Use ^0 to ^7 or ^xRGB for colour, ^^ for a caret, and :egg: for an emoji. Up to 24 "
              "characters. Current name: ^1Red^7Fox");
    // The stored a7f matches a preset, so the line shows the preset's word with the hex behind it.
    // The default stays auto, which shows that the current value and the default are told apart.
    Preferences.suitColor = "a7f";
    EXPECT_EQ(ZvkDescribeSetting(Row("suit"), Preferences),
              "Suit light: violet (a7f)" + Dot +
                  "suit auto|white|sky|azure|violet|magenta|pink|red|gold|lime|green|mint|aqua or three hex digits (rgb), default auto");
}

TEST(SettingsRegistry, AliasRowsReachTheirSetting)
{
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    // The answer uses the setting's label, so typing the alias or the full name reads the same.
    EXPECT_EQ(Set("sens", "3", Preferences).Message, "Mouse sensitivity set to 3.");
    // Spaces around the value are dropped before it is read.
    EXPECT_EQ(Set("sensitivity", " 3 ", Preferences).Message, "Mouse sensitivity set to 3.");
    EXPECT_EQ(Preferences.sensitivity, 3.0f);
    EXPECT_EQ(Set("resscale", "75", Preferences).Message, "Render scale set to 75.");
    EXPECT_EQ(Preferences.resolutionScale, 75);
}

TEST(SettingsRegistry, TypedKindsCheckTheirValues)
{
    struct FCase
    {
        const char* Name;
        const char* Value;
        bool bTaken;
        // Compared with Message when the value is taken and with Error when it is refused.
        const char* Answer;
    };
    // Whole-number settings judge the value and not its spelling: 120.0 passes, 120.5 does not.
    // Form is checked apart from range, so 1e2 is refused although it would be 100. Length counts
    // as well: 100 padded with zeros to 24 digits is read, while 25 digits are refused. Range ends
    // belong to the range, so 0.05 passes for sensitivity and 0.0499 fails.
    const FCase Cases[] = {
        {"speedo_size", "120.0", true, "Speedometer size set to 120."},
        {"speedo_size", "120.5", false, "Speedometer size takes a whole number from 50 to 180."},
        {"speedo_size", "181", false, "Speedometer size takes a whole number from 50 to 180."},
        {"speedo_size", "+50", true, "Speedometer size set to 50."},
        {"fov", "1e2", false, "First-person field of view takes a number from 70 to 140."},
        {"fov", "150", false, "First-person field of view takes a number from 70 to 140."},
        {"fov", "0000000000000000000000100", false, "First-person field of view takes a number from 70 to 140."},
        {"fov", "000000000000000000000100", true, "First-person field of view set to 100."},
        {"fov", "105.25", true, "First-person field of view set to 105.25."},
        {"volume", ".5", true, "Sound volume set to 0.5."},
        {"volume", "1.", true, "Sound volume set to 1."},
        {"sensitivity", "0.05", true, "Mouse sensitivity set to 0.05."},
        {"sensitivity", "0.0499", false, "Mouse sensitivity takes a number from 0.05 to 20."},
        {"crosshair", "yes", true, "Crosshair set to on."},
        {"crosshair", "TRUE", true, "Crosshair set to on."},
        {"crosshair", "0", true, "Crosshair set to off."},
        {"crosshair", "maybe", false, "Crosshair takes on or off."},
        {"speedo_color", "Colour", true, "Speedometer colour set to coloured."},
        {"speedo_color", "WHITE", true, "Speedometer colour set to white."},
        {"speedo", "foo", false, "Speedometer takes signal, focus or corner."},
        {"quality", "epic", true, "Quality preset set to epic."},
        {"crosshair_style", "default", true, "Crosshair style set to plus."},
        {"helper_style", "Rail", true, "Strafehelper line style set to rail."},
        {"reflections", "none", false, "Road reflections takes off, half or full."},
    };
    for (const FCase& Case : Cases)
    {
        // Defaults are made anew for every row, so the order of the table does not matter.
        FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
        const FZvkPreferences Before = Preferences;
        const FSet Result = Set(Case.Name, Case.Value, Preferences);
        EXPECT_EQ(Result.bTaken, Case.bTaken) << Case.Name << " " << Case.Value;
        EXPECT_EQ(Case.bTaken ? Result.Message : Result.Error, Case.Answer) << Case.Name << " " << Case.Value;
        // An answer goes to one string only. The other must stay empty, or a caller could print a
        // success and a refusal for the same input.
        EXPECT_TRUE((Case.bTaken ? Result.Error : Result.Message).empty()) << Case.Name << " " << Case.Value;
        if (!Case.bTaken)
        {
            // The whole struct is compared, so a refused value may not touch any other field
            // either.
            EXPECT_EQ(Preferences, Before) << Case.Name << " " << Case.Value;
        }
    }
}

TEST(SettingsRegistry, SwitchesTakeToggleAndChoicesShowClampedIndexes)
{
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    // The two flips below only read off and then on if the crosshair starts on, so the test stops
    // here if that default changes.
    ASSERT_TRUE(Preferences.showCrosshair);
    EXPECT_EQ(Set("crosshair", "toggle", Preferences).Message, "Crosshair set to off.");
    EXPECT_EQ(Set("crosshair", "toggle", Preferences).Message, "Crosshair set to on.");

    // 7 lies past the three layouts and is shown as the last one, corner. Toggling must step from
    // that clamped index 2 and wrap to 0, signal; stepping from the raw 7 would give 8, and 8
    // modulo 3 is 2, corner again.
    Preferences.speedometerLayout = 7;
    EXPECT_EQ(ZvkGetSettingValue(Row("speedo"), Preferences), "corner");
    EXPECT_EQ(Toggle("speedo", Preferences).Message, "Speedometer set to signal.") << "toggling goes on from the choice shown";
    // Below the range the first choice is shown.
    Preferences.speedometerLayout = -3;
    EXPECT_EQ(ZvkGetSettingValue(Row("speedo"), Preferences), "signal");
}

TEST(SettingsRegistry, StrafeHelperNotesFollowTheHelperState)
{
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    // Design 0 is off. A strafehelper setting is still stored then, but the answer adds how to
    // make its effect visible.
    Preferences.strafeHelperDesign = 0;
    EXPECT_EQ(Set("helper_width", "2", Preferences).Message,
              "Strafehelper line width set to 2. The strafehelper is off; helper classic shows it.");
    EXPECT_EQ(Set("helper_cutoff", "100", Preferences).Message,
              "Strafehelper cutoff set to 100. The strafehelper is off; helper classic shows it.");
    // Setting helper itself turns the display on, so no note about it being off may follow.
    EXPECT_EQ(Set("helper", "cgaz", Preferences).Message, "Strafehelper set to cgaz.");

    Preferences.strafeHelperDesign = 1;
    // Index 1 of helper_look is ticks. The cutoff is stored but has no effect in that look, so the
    // answer names the look it needs; the width, set next, gets no such note.
    Preferences.classicStyle = 1;
    EXPECT_EQ(Set("helper_cutoff", "100", Preferences).Message,
              "Strafehelper cutoff set to 100. The cutoff applies to the fan look (helper_look fan).");
    EXPECT_EQ(Set("helper_width", "3", Preferences).Message, "Strafehelper line width set to 3.");
    // Back on the fan look the cutoff applies, and the note goes away.
    Preferences.classicStyle = 0;
    EXPECT_EQ(Set("helper_cutoff", "90", Preferences).Message, "Strafehelper cutoff set to 90.");
    EXPECT_EQ(Set("volume", "1", Preferences).Message, "Sound volume set to 1.");
}

TEST(SettingsRegistry, ToggleFlipsSwitchesAndStepsChoices)
{
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    FSet Result = Toggle("fov", Preferences);
    EXPECT_FALSE(Result.bTaken);
    // The refusal reuses the label with its first letter in lower case, because it stands in the
    // middle of the sentence, and gives the range from the hint.
    EXPECT_EQ(Result.Error, "! flips a switch or steps a choice; first-person field of view takes 70" + Dash + "140.");

    EXPECT_EQ(Toggle("invert", Preferences).Message, "Invert mouse Y set to on.");
    EXPECT_EQ(Toggle("invert", Preferences).Message, "Invert mouse Y set to off.");

    // The steps follow the order of the choices and wrap. The wheel starts at its default, jump,
    // so the third toggle is back at jump.
    for (const char* Next : {"weapons", "off", "jump"})
        EXPECT_EQ(Toggle("wheel", Preferences).Message, std::string("Mouse wheel set to ") + Next + ".");
    for (const char* Next : {"focus", "corner", "signal"})
        EXPECT_EQ(Toggle("speedo", Preferences).Message, std::string("Speedometer set to ") + Next + ".");

    // Design 3 has a name for display but is not among off, classic and cgaz, so there is no
    // position to step from.
    Preferences.strafeHelperDesign = 3;
    ASSERT_EQ(ZvkGetSettingValue(Row("helper"), Preferences), "compass");
    EXPECT_EQ(Toggle("helper", Preferences).Message, "Strafehelper set to off.") << "a value none of the choices goes to the first";
    // Goes on from the off reached just above, so one full round ends at off again.
    for (const char* Next : {"classic", "cgaz", "off"})
        EXPECT_EQ(Toggle("helper", Preferences).Message, std::string("Strafehelper set to ") + Next + ".");

    Result = Toggle("help", Preferences);
    EXPECT_EQ(Result.Error, "! flips a switch or steps a choice; that is not a setting.");
}

TEST(SettingsRegistry, ResetPutsOneSettingBack)
{
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    // Only bit 0, the w line, so the reset has something to change.
    Preferences.classicLines = 1;
    Preferences.strafeHelperDesign = 0;
    // A reset answers like a set of the default value, with the same note while the helper is off.
    EXPECT_EQ(Reset("helper_lines", Preferences).Message,
              "Strafehelper lines set to wa wd a d center. The strafehelper is off; helper classic shows it.");
    Preferences.strafeHelperDesign = 6;
    Preferences.classicLines = 1;
    EXPECT_EQ(Reset("helper_lines", Preferences).Message, "Strafehelper lines set to wa wd a d center.");
    // 542 is 2 + 4 + 8 + 16 + 512, bits 1, 2, 3, 4 and 9, which are wa, wd, a, d and center in the
    // order of the line names.
    EXPECT_EQ(Preferences.classicLines, 542);

    Preferences.player = "Fox";
    // Name and suit refuse a reset, and each answer tells which command changes them instead.
    const FSet Name = Reset("name", Preferences);
    EXPECT_FALSE(Name.bTaken);
    EXPECT_EQ(Name.Error, "Your name stays: name <new name> changes it.");
    const FSet Suit = Reset("suit", Preferences);
    EXPECT_EQ(Suit.Error, "Your suit light stays: suit auto picks it from your name.");
    // For a command that is no setting the answer points to the list.
    EXPECT_EQ(Reset("kill", Preferences).Error, "reset takes a setting: cvarlist lists them.");
    EXPECT_EQ(Preferences.player, "Fox");
}

// A full reset works on a copy and returns it. Who the player is, the chosen movement and course,
// the game folder, key bindings and weapon position carry over; view, sound, helper and display
// values go back to their defaults.
TEST(SettingsRegistry, ResetAllKeepsIdentityKeysAndPlace)
{
    FZvkPreferences Before = FZvkPreferences::MakeDefault();
    Before.player = "^2Fox";
    Before.suitColor = "a7f";
    Before.movement = "FLUX";
    Before.lastCourse = "hv_kestrel_run";
    Before.q3Install = "/games/q3";
    Before.movementWeapons = "RLPG";
    Before.ActionKeys.Set("Jump", hv::FZvkKey("F"));
    Before.q3Keys.Set("Q3Rocket", hv::FZvkKey("G"));
    Before.chatKeys.Set("Chat", hv::FZvkKey("T"));
    // The wheel setting is stored in these two flags, yet a full reset keeps them, since they
    // count as controls like the key bindings.
    Before.scrollJump = false;
    Before.wheelWeapon = false;
    Before.keyTable = {{hv::FZvkKey("K"), "kill"}};
    Before.UseKeyTable = true;
    Before.weaponPosition.All.X = 4;
    Before.weaponPosition.Overrides["rocket"] = {1, 2, 3};
    // From here on the values are the ones that must not survive the reset.
    Before.fov = 120;
    Before.volume = 0.1f;
    Before.strafeHelperDesign = 0;
    // One field holds two settings, the colour and its alpha, and both parts differ from the
    // default here so that each has to be put back.
    Before.classicActiveColor = {1, 2, 3, 30};
    Before.frameLimit = 0;
    Before.resolutionWidth = 800;
    Before.translucentGun = true;
    Before.raceTriggerMarkers = false;
    Before.showClipBrushes = true;

    const FZvkPreferences After = ZvkResetAllSettings(Before);
    const FZvkPreferences Defaults = FZvkPreferences::MakeDefault();
    EXPECT_EQ(After.player, Before.player);
    EXPECT_EQ(After.suitColor, Before.suitColor);
    EXPECT_EQ(After.movement, Before.movement);
    EXPECT_EQ(After.lastCourse, Before.lastCourse);
    EXPECT_EQ(After.q3Install, Before.q3Install);
    EXPECT_EQ(After.movementWeapons, Before.movementWeapons);
    EXPECT_EQ(After.ActionKeys, Before.ActionKeys);
    EXPECT_EQ(After.q3Keys, Before.q3Keys);
    EXPECT_EQ(After.chatKeys, Before.chatKeys);
    EXPECT_FALSE(After.scrollJump);
    EXPECT_FALSE(After.wheelWeapon);
    EXPECT_EQ(After.keyTable, Before.keyTable);
    EXPECT_TRUE(After.UseKeyTable);
    EXPECT_EQ(After.weaponPosition, Before.weaponPosition);

    // Written as plain numbers and not read from Defaults, so a changed default shows up here as
    // well.
    EXPECT_EQ(After.fov, 100.0f);
    EXPECT_EQ(After.volume, 0.8f);
    // Design 6 is cgaz, the default helper.
    EXPECT_EQ(After.strafeHelperDesign, 6);
    EXPECT_EQ(After.classicActiveColor, Defaults.classicActiveColor) << "colour and alpha both";
    EXPECT_EQ(After.frameLimit, 144);
    EXPECT_EQ(After.resolutionWidth, 1920);
    EXPECT_FALSE(After.showClipBrushes);
    EXPECT_FALSE(After.translucentGun);
    EXPECT_TRUE(After.raceTriggerMarkers);
}

TEST(SettingsRegistry, RowsThatAreNoSettingAnswerPlainly)
{
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    // Set, toggle and reset each have their own wording for a row that is no setting.
    EXPECT_EQ(Set("help", "1", Preferences).Error, "That is not a setting.");
    // Reading functions give empty text or an empty list for such a row and do not report an
    // error.
    EXPECT_EQ(ZvkDescribeSetting(Row("help"), Preferences), "");
    EXPECT_EQ(ZvkGetSettingValue(Row("chatbubbles"), Preferences), "");
    EXPECT_TRUE(ZvkGetSettingChoices(Row("help")).empty());
    // A range is a setting but has no words to offer, so its list is empty too.
    EXPECT_TRUE(ZvkGetSettingChoices(Row("fov")).empty());
    // The order is part of the contract, because toggling steps through the choices in this order.
    EXPECT_EQ(ZvkGetSettingChoices(Row("wheel")), (std::vector<std::string>{"jump", "weapons", "off"}));
    EXPECT_EQ(ZvkGetSettingChoices(Row("crosshair")), (std::vector<std::string>{"on", "off"}));
}

TEST(SettingNumbers, ReaderTakesSignDigitsAndOnePoint)
{
    struct FCase
    {
        const char* Text;
        bool bRead;
        double Number;
    };
    // Only an optional sign, digits and one point are read: no exponent, hex, comma or inf. A
    // digit on one side of the point is enough, so .5 and 5. pass while a lone point fails. The
    // last two long rows mark the limit, 24 digits read and 25 refused.
    const FCase Cases[] = {
        {"1e5", false, 0},  {"1,5", false, 0},  {"--1", false, 0},   {".", false, 0},      {"-", false, 0},
        {"", false, 0},     {"1.2.3", false, 0}, {"5-", false, 0},   {"0x10", false, 0},   {"inf", false, 0},
        {".5", true, 0.5},  {"5.", true, 5},    {"+5", true, 5},     {" -7.25 ", true, -7.25},
        {"-0", true, 0},    {"123456789012345678901234", true, 123456789012345678901234.0},
        {"1234567890123456789012345", false, 0},
    };
    for (const FCase& Case : Cases)
    {
        // A number that no row expects, so a reader that returns true without writing a result
        // fails the comparison.
        double Number = -99;
        EXPECT_EQ(ZvkParseSettingNumber(Case.Text, Number), Case.bRead) << Case.Text;
        if (Case.bRead)
        {
            // Needed only after a successful read; what a failed read leaves in Number is not
            // fixed by this test.
            EXPECT_DOUBLE_EQ(Number, Case.Number) << Case.Text;
        }
    }
}

TEST(SettingNumbers, TextHasAtMostThreeDecimals)
{
    EXPECT_EQ(ZvkFormatSettingNumber(0.05), "0.05");
    EXPECT_EQ(ZvkFormatSettingNumber(22.5), "22.5");
    EXPECT_EQ(ZvkFormatSettingNumber(100), "100");
    EXPECT_EQ(ZvkFormatSettingNumber(0.0001), "0");
    // A small negative number rounds to zero and must lose its sign too, or the text would be
    // "-0".
    EXPECT_EQ(ZvkFormatSettingNumber(-0.0001), "0");
    // The fourth decimal is rounded, not cut: 1.23456 becomes 1.235.
    EXPECT_EQ(ZvkFormatSettingNumber(1.23456), "1.235");
    EXPECT_EQ(ZvkFormatSettingNumber(-2.5), "-2.5");
    // As a double, 0.8f is about 0.80000001. Three decimals hide that, so preferences stored as
    // float read back the way they were typed.
    EXPECT_EQ(ZvkFormatSettingNumber(0.8f), "0.8");
}

TEST(SettingWords, SwitchWordsAndChoiceLists)
{
    // The result is 1 for on, 0 for off, 2 for toggle and -1 for any other word, with letter case
    // ignored. Testing it as a bool would take toggle and unknown words for on.
    for (const char* On : {"1", "on", "TRUE", "Yes"})
        EXPECT_EQ(ZvkSwitchWordValue(On), 1) << On;
    for (const char* Off : {"0", "OFF", "false", "no"})
        EXPECT_EQ(ZvkSwitchWordValue(Off), 0) << Off;
    EXPECT_EQ(ZvkSwitchWordValue("Toggle"), 2);
    // This function expects a trimmed word; the parse function below strips spaces and tabs first.
    EXPECT_EQ(ZvkSwitchWordValue(" on"), -1);
    EXPECT_EQ(ZvkParseSwitchWord(" on\t"), 1);
    EXPECT_EQ(ZvkSwitchWordValue("2"), -1);

    // Commas stand between the words except before the last, which gets "or". One word stands
    // alone, and an empty list gives empty text.
    EXPECT_EQ(ZvkJoinChoiceWords({"a", "b", "c"}), "a, b or c");
    EXPECT_EQ(ZvkJoinChoiceWords({"a", "b"}), "a or b");
    EXPECT_EQ(ZvkJoinChoiceWords({"a"}), "a");
    EXPECT_EQ(ZvkJoinChoiceWords({}), "");
    EXPECT_TRUE(ZvkIsWordInList("JUMP", {"jump", "off"}));
    // Letter case is ignored but spaces are not, so the caller has to trim.
    EXPECT_FALSE(ZvkIsWordInList("jump ", {"jump", "off"}));
}
