/*
 * Checks the table of Quake III names and the functions built on it: looking up a typed word,
 * setting, reading back, describing, help text and expansion into a console command. Rows come in
 * three kinds and are handled by kind: variables go through a setter and a getter over preferences
 * and a context, fixed rows compare the argument with a constant, and command rows turn into a
 * command line. Cvar finds a row and SetCvar runs its setter on state owned by the calling test,
 * so the tests share no changeable data.
 */
#include "Game/Console/Public/ZvkQuakeCvars.h"
#include "Game/Console/Settings/ZvkSettingsRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Separator in the describe lines: a middle dot with two spaces on both sides. It is spelled as
// UTF-8 bytes, so the encoding of the source does not matter.
const std::string Dot = "  \xC2\xB7  ";

// Throws when the name has no Quake III row, so a renamed or removed row fails the test with its
// name in the message instead of dereferencing null.
const FZvkQ3CvarInfo& Cvar(const char* Name)
{
    const FZvkQ3CvarInfo* Row = ZvkFindQ3Cvar(Name).Q3Cvar;
    if (!Row)
        throw std::runtime_error(std::string("no Quake III row ") + Name);
    return *Row;
}

// Sets the two inputs of the field of view conversion explicitly, so the expected degrees do not
// hang on the context's defaults.
FZvkQ3CvarContext WideScreen()
{
    FZvkQ3CvarContext Context;
    Context.AspectRatio = 16.0 / 9.0;
    Context.bFovAspectAdjust = true;
    return Context;
}

struct FResult
{
    bool bTaken;
    std::string Message;
    std::string Error;
};

// Preferences and Context belong to the caller and are changed in place, which lets a test compare
// them with copies made before the call. Both texts start empty, so one that the setter leaves
// alone reads as empty.
FResult SetCvar(const char* Name, std::string_view Argument, FZvkPreferences& Preferences, FZvkQ3CvarContext& Context)
{
    FResult Result;
    Result.bTaken = Cvar(Name).Set(Argument, Preferences, Context, Result.Message, Result.Error);
    return Result;
}
}

// Pins the order as well as the content: a row that is added, moved or renamed must be changed in
// this list too.
TEST(QuakeCvars, TableHoldsFiftyNineRowsInOrder)
{
    const char* const Order[] = {
        "cg_fov", "cg_fovAspectAdjust", "cg_zoomfov", "cg_thirdPerson", "cg_thirdPersonRange", "cg_drawGun", "cg_drawFPS",
        "cg_lagometer", "cg_draw2D", "cg_drawCrosshair", "cg_crosshairSize", "cg_raceTimerSize", "cg_speedometer",
        "cg_speedometerSize", "cg_movementKeys", "cg_strafeHelper", "cg_strafeHelperCutoff", "cg_strafeHelperLineWidth",
        "cg_strafeHelperInactiveAlpha", "cg_strafeHelperActiveColor", "r_renderTriggerBrushes", "r_renderClipBrushes", "s_volume",
        "s_musicvolume", "cg_chatSounds", "s_muteWhenUnfocused", "com_maxfps", "r_swapInterval", "r_fullscreen", "r_mode",
        "r_customwidth", "r_customheight", "m_pitch", "cl_yawspeed", "cl_pitchspeed", "cl_anglespeedkey", "con_height",
        "con_timestamps", "m_yaw", "cl_mouseAccel", "m_filter", "cl_freelook", "cl_run", "cg_bobpitch", "cg_bobroll", "cg_bobup",
        "cg_runpitch", "cg_runroll", "rate", "snaps", "cl_maxpackets", "cl_packetdup", "cl_timenudge", "savespawn", "resetspawn",
        "sets", "setu", "screenshotJPEG", "reset",
    };
    const auto Rows = ZvkQ3Cvars();
    // These two must be assertions that stop the test, since the loop below uses one index for
    // both the table and the list.
    ASSERT_EQ(Rows.Count, 59u);
    ASSERT_EQ(std::size(Order), 59u);
    size_t Variables = 0, Fixed = 0, Commands = 0;
    for (size_t Index = 0; Index < Rows.Count; ++Index)
    {
        const FZvkQ3CvarInfo& Row = Rows[Index];
        EXPECT_STREQ(Row.Name, Order[Index]);
        EXPECT_EQ(ZvkQ3CvarName(Row), Order[Index]);
        // The predicates give bool, which adds 0 or 1 to the counters.
        Variables += Row.IsVariable();
        Fixed += Row.IsFixed();
        Commands += Row.Kind == EZvkQ3CvarKind::Command;
        // Getter and setter must be present for variables and null for the other two kinds, so
        // code that calls them can go by the kind.
        EXPECT_EQ(Row.Getter != nullptr, Row.IsVariable()) << Row.Name;
        EXPECT_EQ(Row.Setter != nullptr, Row.IsVariable()) << Row.Name;
        // OwnSetting may be null for a row with no counterpart. When it is set it has to name an
        // existing console command.
        if (Row.OwnSetting)
        {
            EXPECT_NE(ZvkFindConsoleCommand(Row.OwnSetting), nullptr) << Row.Name << " stands for a command of the table";
        }
    }
    // 37 + 16 + 6 = 59, so the three kinds together account for the whole table.
    EXPECT_EQ(Variables, 37u);
    EXPECT_EQ(Fixed, 16u);
    EXPECT_EQ(Commands, 6u);
}

// One column changes its meaning with the kind: FixedOrCommand holds the constant of a fixed row,
// the command template of a command row, and null for a variable. A null Own means that the row
// has no setting of the game behind it.
TEST(QuakeCvars, SampleRowsCarryTheirColumns)
{
    struct FCase
    {
        const char* Name;
        const char* Own;
        EZvkQ3CvarKind Kind;
        const char* Flags;
        const char* Hint;
        const char* Values;
        const char* FixedOrCommand;
    };
    using enum EZvkQ3CvarKind;
    const FCase Cases[] = {
        {"cg_fov", "fov", Variable, "A", "<degrees>", "", nullptr},
        {"cg_fovAspectAdjust", "fov", Variable, "U", "0|1", "0 1", nullptr},
        {"cg_drawGun", "showgun", Variable, "A", "0|1|2", "0 1 2", nullptr},
        {"cg_draw2D", nullptr, Variable, "S", "0|1", "0 1", nullptr},
        {"cg_speedometer", "speedo", Variable, "A", "<number>", "1", nullptr},
        {"cg_strafeHelperActiveColor", "helper_color", Variable, "A", "\"R G B A\"", "", nullptr},
        {"r_fullscreen", "fullscreen", Variable, "AL", "0|1", "0 1", nullptr},
        {"r_mode", "res", Variable, "L", "-1", "-1", nullptr},
        {"r_customheight", "res", Variable, "AL", "480-4320", "", nullptr},
        {"m_pitch", "invert", Variable, "A", "0.022|-0.022", "0.022 -0.022", nullptr},
        {"cl_yawspeed", nullptr, Variable, "A", "0-3600", "", nullptr},
        {"con_height", nullptr, Variable, "U", "0.25-0.9", "", nullptr},
        {"s_muteWhenUnfocused", nullptr, Variable, "U", "0|1", "0 1", nullptr},
        {"cl_anglespeedkey", nullptr, Fixed, "R", "", "", "1"},
        {"m_yaw", nullptr, Fixed, "R", "", "", "0.022"},
        {"cl_timenudge", nullptr, Fixed, "R", "", "", "n/a"},
        {"savespawn", "savepoint", Command, "", "", "", "savepoint set"},
        {"sets", "set", Command, "", "<setting> <value>", "", "set %s"},
        {"screenshotJPEG", "screenshot", Command, "", "[name]", "", "screenshot %s"},
        {"reset", "cvar_reset", Command, "", "<setting>", "", "cvar_reset %s"},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkQ3CvarInfo& Row = Cvar(Case.Name);
        // Null is checked apart from text, because a missing own setting is null here and not an
        // empty string.
        if (Case.Own)
        {
            EXPECT_STREQ(Row.OwnSetting, Case.Own) << Case.Name;
        }
        else
        {
            EXPECT_EQ(Row.OwnSetting, nullptr) << Case.Name;
        }
        EXPECT_EQ(Row.Kind, Case.Kind) << Case.Name;
        EXPECT_STREQ(Row.Flags, Case.Flags) << Case.Name;
        EXPECT_STREQ(Row.ArgumentHint, Case.Hint) << Case.Name;
        EXPECT_STREQ(Row.Values, Case.Values) << Case.Name;
        if (Case.FixedOrCommand)
        {
            EXPECT_STREQ(Row.FixedOrCommand, Case.FixedOrCommand) << Case.Name;
        }
        else
        {
            EXPECT_EQ(Row.FixedOrCommand, nullptr) << Case.Name;
        }
    }
    EXPECT_STREQ(Cvar("cg_crosshairSize").HelpText, "Crosshair size in pixels; 24 is Halvorinth's 100 %.");
    EXPECT_STREQ(Cvar("cl_run").HelpText, "You always run; walk (Left Shift) slows you.");
    EXPECT_STREQ(Cvar("snaps").HelpText, "Halvorinth networking is not Q3 snapshots: nothing to tune.");
}

// Each variable row writes exactly the value it maps to, in the game's
// units, and reads it back in Quake III's.
TEST(QuakeCvars, EveryVariableReadsAndWritesItsValue)
{
    using P = FZvkPreferences;
    using C = FZvkQ3CvarContext;
    // One row of the round trip: the argument typed, the change it should make to default state,
    // and the text the getter should then return.
    struct FCase
    {
        const char* Name;
        const char* Argument;
        std::function<void(P&, C&)> Change;
        const char* Reads;
    };
    // Arguments are in Quake III units and the changes in the game's. A crosshair of 36 pixels is
    // 36 / 24 = 150 percent; a zoom of 30 degrees widens to 39.3, since tan(15) x 1.333 = 0.357 is
    // the tangent of 19.66. Reads can differ from the argument: cutoff 300 reads 230, and "on"
    // reads 1. Pending display values need both the value and its flag, because the flag marks the
    // value as set.
    const FCase Cases[] = {
        {"cg_fov", "90", [](P& Pr, C&) { Pr.fov = Pr.thirdPersonFov = 106.3f; }, "90"},
        {"cg_fovAspectAdjust", "0", [](P&, C& Cx) { Cx.bFovAspectAdjust = false; }, "0"},
        {"cg_zoomfov", "30", [](P& Pr, C&) { Pr.zoomFov = 39.3f; }, "30"},
        {"cg_thirdPerson", "1", [](P& Pr, C&) { Pr.camera = 1; }, "1"},
        {"cg_thirdPersonRange", "200", [](P& Pr, C&) { Pr.thirdPersonDistance = 200; }, "200"},
        {"cg_drawGun", "2", [](P& Pr, C&) { Pr.showGun = Pr.translucentGun = true; }, "2"},
        {"cg_drawFPS", "1", [](P& Pr, C&) { Pr.showFPS = true; }, "1"},
        {"cg_lagometer", "on", [](P& Pr, C&) { Pr.lagometer = true; }, "1"},
        {"cg_draw2D", "0", [](P&, C& Cx) { Cx.bDraw2D = false; }, "0"},
        {"cg_drawCrosshair", "0", [](P& Pr, C&) { Pr.showCrosshair = false; }, "0"},
        {"cg_crosshairSize", "36", [](P& Pr, C&) { Pr.crosshairSize = 150; }, "36"},
        {"cg_raceTimerSize", "1.25", [](P& Pr, C&) { Pr.timerSize = 125; }, "1.25"},
        {"cg_speedometer", "1", [](P&, C&) {}, "1"},
        {"cg_speedometerSize", "0.5", [](P& Pr, C&) { Pr.speedometerSize = 50; }, "0.5"},
        {"cg_movementKeys", "0", [](P& Pr, C&) { Pr.movementKeys = false; }, "0"},
        {"cg_strafeHelper", "0", [](P& Pr, C&) { Pr.strafeHelperDesign = 0; }, "0"},
        {"cg_strafeHelperCutoff", "300", [](P& Pr, C&) { Pr.classicCutoff = 230; }, "230"},
        {"cg_strafeHelperLineWidth", "2.5", [](P& Pr, C&) { Pr.classicLineWidth = 2.5f; }, "2.5"},
        {"cg_strafeHelperInactiveAlpha", "128", [](P& Pr, C&) { Pr.classicInactiveAlpha = 128; }, "128"},
        {"cg_strafeHelperActiveColor", "\"255 136 0 100\"", [](P& Pr, C&) { Pr.classicActiveColor = {255, 136, 0, 100}; },
         "255 136 0 100"},
        {"r_renderTriggerBrushes", "0", [](P& Pr, C&) { Pr.raceTriggerMarkers = false; }, "0"},
        {"r_renderClipBrushes", "1", [](P& Pr, C&) { Pr.showClipBrushes = true; }, "1"},
        {"s_volume", "0.25", [](P& Pr, C&) { Pr.volume = 0.25f; }, "0.25"},
        {"s_musicvolume", "0", [](P& Pr, C&) { Pr.musicVolume = 0; }, "0"},
        {"cg_chatSounds", "0", [](P& Pr, C&) { Pr.chatChime = false; }, "0"},
        {"s_muteWhenUnfocused", "1", [](P&, C& Cx) { Cx.MuteWhenUnfocused = 1; }, "1"},
        {"com_maxfps", "250", [](P& Pr, C&) { Pr.frameLimit = 250; }, "250"},
        {"r_swapInterval", "1", [](P& Pr, C&) { Pr.vsync = true; }, "1"},
        {"r_fullscreen", "0", [](P&, C& Cx) { Cx.bPendingFullscreen = false, Cx.bHasPendingFullscreen = true; }, "0"},
        {"r_mode", "-1", [](P&, C& Cx) { Cx.bModeSet = true; }, "-1"},
        {"r_customwidth", "2560", [](P&, C& Cx) { Cx.PendingWidth = 2560, Cx.bHasPendingWidth = true; }, "2560"},
        {"r_customheight", "1440", [](P&, C& Cx) { Cx.PendingHeight = 1440, Cx.bHasPendingHeight = true; }, "1440"},
        {"m_pitch", "-0.022", [](P& Pr, C&) { Pr.invertY = true; }, "-0.022"},
        {"cl_yawspeed", "200", [](P& Pr, C&) { Pr.yawSpeed = 200; }, "200"},
        {"cl_pitchspeed", "90.5", [](P& Pr, C&) { Pr.pitchSpeed = 90.5f; }, "90.5"},
        {"con_height", "0.4", [](P&, C& Cx) { Cx.ConsoleHeight = 0.4f; }, "0.4"},
        {"con_timestamps", "1", [](P&, C& Cx) { Cx.bConsoleTimestamps = true; }, "1"},
    };
    size_t Covered = 0;
    for (const FCase& Case : Cases)
    {
        P Preferences = P::MakeDefault();
        C Context = WideScreen();
        // The expected pair is copied before the setter runs, so Change is applied to untouched
        // defaults.
        P ExpectedPreferences = Preferences;
        C ExpectedContext = Context;
        Case.Change(ExpectedPreferences, ExpectedContext);

        const FResult Result = SetCvar(Case.Name, Case.Argument, Preferences, Context);
        EXPECT_TRUE(Result.bTaken) << Case.Name << ": " << Result.Error;
        EXPECT_FALSE(Result.Message.empty()) << Case.Name;
        // Whole objects are compared, so a setter that also changes a neighbouring field fails,
        // even though its own value is right.
        EXPECT_EQ(Preferences, ExpectedPreferences) << Case.Name;
        EXPECT_EQ(Context, ExpectedContext) << Case.Name;
        // Reads from the state the setter has just changed, so setter and getter are tested as a
        // pair.
        EXPECT_EQ(ZvkQ3CvarValue(Cvar(Case.Name), Preferences, Context), Case.Reads) << Case.Name;
        Covered += Cvar(Case.Name).IsVariable();
    }
    // This is the same 37 as in the table test. A new variable row needs a case above and a higher
    // count in both places.
    EXPECT_EQ(Covered, 37u) << "every variable row has a case";
}

// A fixed row takes just its own value and changes nothing. The comparison ignores case, so N/A
// matches n/a, but the whole argument must match, so "1 1" is refused. The refusal is built from
// the fixed value and the row's help text.
TEST(QuakeCvars, FixedRowsAnswerWithTheirValue)
{
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    FZvkQ3CvarContext Context = WideScreen();
    const FZvkPreferences Before = Preferences;

    FResult Result = SetCvar("cl_run", "1", Preferences, Context);
    EXPECT_TRUE(Result.bTaken);
    EXPECT_EQ(Result.Message, "cl_run is always 1 here.");
    Result = SetCvar("cl_run", "0", Preferences, Context);
    EXPECT_FALSE(Result.bTaken);
    EXPECT_EQ(Result.Error, "cl_run is fixed at 1: You always run; walk (Left Shift) slows you.");
    Result = SetCvar("cl_run", "1 1", Preferences, Context);
    EXPECT_EQ(Result.Error, "cl_run is fixed at 1: You always run; walk (Left Shift) slows you.");
    Result = SetCvar("rate", "25000", Preferences, Context);
    EXPECT_EQ(Result.Error, "rate is fixed at n/a: Halvorinth networking is not Q3 snapshots: nothing to tune.");
    Result = SetCvar("rate", "N/A", Preferences, Context);
    EXPECT_EQ(Result.Message, "rate is always n/a here.");
    EXPECT_EQ(Preferences, Before);
}

// Expansion trims the argument and puts it in place of %s. A template with no %s, as for
// savespawn, drops the argument, and an empty argument leaves no trailing space: "screenshot %s"
// becomes "screenshot". Variable and fixed rows give an empty string.
TEST(QuakeCvars, CommandRowsAreNoSettingAndExpandToCommands)
{
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    FZvkQ3CvarContext Context = WideScreen();
    EXPECT_EQ(SetCvar("sets", "crosshair off", Preferences, Context).Error, "That is not a setting.");
    EXPECT_EQ(ZvkExpandQ3Command(Cvar("sets"), " crosshair off "), "set crosshair off");
    EXPECT_EQ(ZvkExpandQ3Command(Cvar("savespawn"), "anything"), "savepoint set");
    EXPECT_EQ(ZvkExpandQ3Command(Cvar("screenshotJPEG"), ""), "screenshot");
    EXPECT_EQ(ZvkExpandQ3Command(Cvar("reset"), "fov"), "cvar_reset fov");
    EXPECT_EQ(ZvkExpandQ3Command(Cvar("cg_fov"), "90"), "");
    EXPECT_EQ(ZvkExpandQ3Command(Cvar("rate"), "90"), "");
}

TEST(QuakeCvars, RefusedVariableLeavesEverythingAsItWas)
{
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    FZvkQ3CvarContext Context = WideScreen();
    // Starts from false, the opposite of the default, so a refusal that reset the switch would be
    // noticed, and the accepted 2 further down has something to change.
    Context.bDraw2D = false;
    const FZvkPreferences Before = Preferences;
    const FZvkQ3CvarContext ContextBefore = Context;
    FResult Result = SetCvar("cg_draw2D", "maybe", Preferences, Context);
    EXPECT_FALSE(Result.bTaken);
    EXPECT_EQ(Result.Error, "cg_draw2D takes 0 or 1.");
    EXPECT_EQ(Result.Message, "");
    EXPECT_EQ(Preferences, Before);
    EXPECT_EQ(Context, ContextBefore);

    // A nonzero number counts as on for this switch, unlike s_muteWhenUnfocused, which refuses 2.
    Result = SetCvar("cg_draw2D", "2", Preferences, Context);
    EXPECT_TRUE(Result.bTaken);
    EXPECT_TRUE(Context.bDraw2D) << "any number but zero is 1";
}

// A refusal can come from two places. An argument that is one number goes on to the game's own
// setting, whose range error is passed back in its own words: 10 gives "Third-person distance
// ...". An argument that is not one number, such as "100 200" or empty text, is refused by the row
// itself, and that text starts with the cvar's name.
TEST(QuakeCvars, OwnSettingRefusalsPassThrough)
{
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    FZvkQ3CvarContext Context = WideScreen();
    EXPECT_EQ(SetCvar("cg_thirdPersonRange", "10", Preferences, Context).Error, "Third-person distance takes a number from 60 to 300.");
    EXPECT_EQ(SetCvar("cg_thirdPersonRange", "100 200", Preferences, Context).Error,
              "cg_thirdPersonRange takes a distance from 60 to 300.");
    EXPECT_EQ(SetCvar("com_maxfps", "20", Preferences, Context).Error,
              "Frame rate limit takes 0 (unlimited) or a whole number from 30 to 1000.");
    EXPECT_EQ(SetCvar("s_volume", "", Preferences, Context).Error, "s_volume takes a volume from 0 to 1.");
}

// A lookup can fill three pointers: a console command, a Quake III row and a name known from other
// games. The first two can be set together, since a row with an own setting also brings in that
// setting's command.
TEST(QuakeCvars, LookupFindsCommandQuakeRowAndOtherGamesName)
{
    // Spaces around the word, a leading slash and letter case are ignored; the backslash below is
    // dropped in the same way.
    FZvkConsoleWordLookup Lookup = ZvkFindQ3Cvar(" /CG_FOV ");
    ASSERT_NE(Lookup.Q3Cvar, nullptr);
    EXPECT_STREQ(Lookup.Q3Cvar->Name, "cg_fov");
    ASSERT_NE(Lookup.Command, nullptr);
    EXPECT_STREQ(Lookup.Command->Name, "fov") << "the own setting's row";
    EXPECT_EQ(Lookup.ForeignName, nullptr);

    Lookup = ZvkFindQ3Cvar("cg_widescreen");
    EXPECT_EQ(Lookup.Command, nullptr);
    EXPECT_EQ(Lookup.Q3Cvar, nullptr);
    ASSERT_NE(Lookup.ForeignName, nullptr);
    EXPECT_STREQ(Lookup.ForeignName->Name, "cg_widescreen");

    // A word may reach a command under another name, so the command found is called kill and not
    // restart.
    Lookup = ZvkFindQ3Cvar("\\restart");
    ASSERT_NE(Lookup.Command, nullptr);
    EXPECT_STREQ(Lookup.Command->Name, "kill");

    // The typed word is the name of the Quake III row, while the command beside it is the row's
    // own setting, cvar_reset.
    Lookup = ZvkFindQ3Cvar("reset");
    EXPECT_STREQ(Lookup.Q3Cvar->Name, "reset");
    EXPECT_STREQ(Lookup.Command->Name, "cvar_reset");

    Lookup = ZvkFindQ3Cvar("weapon");
    EXPECT_EQ(Lookup.Command, nullptr);
    ASSERT_NE(Lookup.ForeignName, nullptr) << "a word of no command or Quake III row asks the other games";

    // A word of 33 letters, a slash with nothing after it and plain spaces must give three null
    // pointers.
    for (const std::string& Word : {std::string(33, 'x'), std::string("/"), std::string("  ")})
    {
        Lookup = ZvkFindQ3Cvar(Word);
        EXPECT_EQ(Lookup.Command, nullptr) << Word;
        EXPECT_EQ(Lookup.Q3Cvar, nullptr) << Word;
        EXPECT_EQ(Lookup.ForeignName, nullptr) << Word;
    }
}

// The line has the Quake III value first, then the usage, then the game's own value where the row
// has a setting. With widening on the two numbers differ: tan(50) / 1.333 = 0.894 is the tangent
// of 41.8, so a stored 100 reads 83.6.
TEST(QuakeCvars, DescribeLinesNameTheOwnSettingAndTheAdjustment)
{
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    FZvkQ3CvarContext Context = WideScreen();
    EXPECT_EQ(ZvkQ3CvarDescribe(Cvar("cg_fov"), Preferences, Context),
              "cg_fov: 83.6" + Dot + "cg_fov <degrees>; Halvorinth's fov is 100 (cg_fovAspectAdjust 1)");
    // With the adjustment off nothing is converted, so both numbers in the line are 22.5.
    Context.bFovAspectAdjust = false;
    EXPECT_EQ(ZvkQ3CvarDescribe(Cvar("cg_zoomfov"), Preferences, Context),
              "cg_zoomfov: 22.5" + Dot + "cg_zoomfov <degrees>; Halvorinth's zoomfov is 22.5 (cg_fovAspectAdjust 0)");
    EXPECT_EQ(ZvkQ3CvarDescribe(Cvar("rate"), Preferences, Context),
              "rate: n/a (fixed)" + Dot + "Halvorinth networking is not Q3 snapshots: nothing to tune.");
    // cg_draw2D has no own setting, so the line ends after the usage.
    EXPECT_EQ(ZvkQ3CvarDescribe(Cvar("cg_draw2D"), Preferences, Context), "cg_draw2D: 1" + Dot + "cg_draw2D 0|1");
}

// The parts appear as the row provides them. m_filter has no argument hint and no own setting, so
// both are left out. savespawn is a command with no value to read, so its line has no "Now".
TEST(QuakeCvars, HelpLinesAddOwnSettingAndValue)
{
    const FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    const FZvkQ3CvarContext Context = WideScreen();
    EXPECT_EQ(ZvkQ3CvarHelpLine(Cvar("com_maxfps"), Preferences, Context),
              "com_maxfps 0|30-1000: Frame rate limit; drawing only, physics always steps at 8 ms. Halvorinth's maxfps. Now 144.");
    EXPECT_EQ(ZvkQ3CvarHelpLine(Cvar("m_filter"), Preferences, Context), "m_filter: Mouse input is never smoothed. Now 0.");
    EXPECT_EQ(ZvkQ3CvarHelpLine(Cvar("savespawn"), Preferences, Context),
              "savespawn: Makes this spot your spawn (savepoint). Halvorinth's savepoint.");
}

// Goes with the Flags column checked above: the two rows that are saved at once carry "A" alone.
// r_fullscreen has "AL" and waits for vid_restart, and the rows marked "S", "U" or "R" and the
// command row are not saved at once either.
TEST(QuakeCvars, SavedAtOnceOnlyForSavedRowsOutsideVidRestart)
{
    EXPECT_TRUE(Cvar("cg_fov").IsSavedAtOnce());
    EXPECT_TRUE(Cvar("cl_yawspeed").IsSavedAtOnce());
    EXPECT_FALSE(Cvar("r_fullscreen").IsSavedAtOnce());
    EXPECT_FALSE(Cvar("r_customwidth").IsSavedAtOnce());
    EXPECT_FALSE(Cvar("cg_draw2D").IsSavedAtOnce());
    EXPECT_FALSE(Cvar("con_height").IsSavedAtOnce());
    EXPECT_FALSE(Cvar("m_yaw").IsSavedAtOnce());
    EXPECT_FALSE(Cvar("sets").IsSavedAtOnce());
}

// The viewport comes first: 1280 / 1024 = 1.25. With a viewport of 0 x 0 the preferred resolution
// is used, 2560 / 1080 = 2.37. If its height is 0 as well, the answer is 16:9, which avoids
// dividing by zero and keeps the field of view conversion usable.
TEST(QuakeCvars, AspectComesFromViewportThenResolution)
{
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    EXPECT_DOUBLE_EQ(FZvkQ3CvarContext::AspectFor(1280, 1024, Preferences), 1.25);
    Preferences.resolutionWidth = 2560;
    Preferences.resolutionHeight = 1080;
    EXPECT_DOUBLE_EQ(FZvkQ3CvarContext::AspectFor(0, 0, Preferences), 2560.0 / 1080.0);
    Preferences.resolutionHeight = 0;
    EXPECT_DOUBLE_EQ(FZvkQ3CvarContext::AspectFor(0, 0, Preferences), 16.0 / 9.0);
}
