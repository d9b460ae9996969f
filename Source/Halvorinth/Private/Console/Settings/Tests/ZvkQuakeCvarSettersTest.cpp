/*
 * Feeds Quake III cvar arguments to the setters and checks the reply text, the refusal text and
 * the stored values. The fixture owns one set of preferences and one context; Set looks a row up
 * by name and runs its setter on them, and Value reads the same pair back through the row's
 * getter, in Quake III units. Calls within a test build on what earlier calls stored, so their
 * order matters. GoogleTest makes a new fixture for each test, so nothing carries over from one
 * test to the next.
 */
#include "Game/Console/Public/ZvkQuakeCvars.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// bTaken has no default, so Set must assign it before the result is read; both strings start
// empty.
struct FResult
{
    bool bTaken;
    std::string Message;
    std::string Error;
};

class QuakeCvarSetters : public testing::Test
{
protected:
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    FZvkQ3CvarContext Context;

    // Fixes a 16:9 screen with widening on, because the expected degrees below depend on both.
    // Widening multiplies the tangent of half the angle by (16/9) / (4/3) = 1.333.
    void SetUp() override
    {
        Context.AspectRatio = 16.0 / 9.0;
        Context.bFovAspectAdjust = true;
    }

    // Name must have a Quake III row, as the looked-up pointer is used directly. The setter
    // changes the fixture's Preferences and Context in place, so the effects stay for the next
    // call in the same test.
    FResult Set(const char* Name, std::string_view Argument)
    {
        FResult Result;
        Result.bTaken = ZvkFindQ3Cvar(Name).Q3Cvar->Set(Argument, Preferences, Context, Result.Message, Result.Error);
        return Result;
    }

    // Reads the current state, not the last argument, so the two can differ: after m_pitch -0.0224
    // this gives -0.022.
    std::string Value(const char* Name) { return ZvkQ3CvarValue(*ZvkFindQ3Cvar(Name).Q3Cvar, Preferences, Context); }
};
}

TEST_F(QuakeCvarSetters, FovWidensA43ViewToTheScreen)
{
    // tan(45) x 1.333 = 1.333, the tangent of 53.13 degrees, so the full angle is 106.26 and is
    // stored as 106.3.
    FResult Result = Set("cg_fov", "90");
    ASSERT_TRUE(Result.bTaken) << Result.Error;
    EXPECT_EQ(Result.Message, "Field of view, first and third person, set to 106.3 degrees across your screen (cg_fov 90: a 4:3 view "
                              "widened, cg_fovAspectAdjust 1).");
    EXPECT_FLOAT_EQ(Preferences.fov, 106.3f);
    EXPECT_FLOAT_EQ(Preferences.thirdPersonFov, 106.3f);
    // The getter undoes the widening. 106.3 narrows to 90.04, which prints as 90, so the rounding
    // of the stored value does not show.
    EXPECT_EQ(Value("cg_fov"), "90");

    // 170 is a valid cg_fov, so it is taken and then limited. tan(85) x 1.333 = 15.24 gives 172.5
    // degrees, past the upper limit of 140, and the reply names both the widened and the kept
    // value.
    Result = Set("cg_fov", "170");
    EXPECT_EQ(Result.Message, "Field of view, first and third person, set to 140 degrees across your screen (cg_fov 170: a 4:3 view "
                              "widened, cg_fovAspectAdjust 1). 172.5 is outside 70 to 140, so it is 140.");
    EXPECT_FLOAT_EQ(Preferences.fov, 140.0f);

    // With the adjustment off the degrees are stored as typed and the getter does not narrow them:
    // 110 in, 110 out.
    Context.bFovAspectAdjust = false;
    Result = Set("cg_fov", "110");
    EXPECT_EQ(Result.Message,
              "Field of view, first and third person, set to 110 degrees across your screen (cg_fov 110, cg_fovAspectAdjust 0).");
    EXPECT_EQ(Value("cg_fov"), "110");
}

// Setting cg_fov writes both view fields, but a read can return just one. The fields are made to
// differ here to show which: 100 from fov with the default camera, 80 from thirdPersonFov once
// camera is 1.
TEST_F(QuakeCvarSetters, FovGetterFollowsTheCamera)
{
    Context.bFovAspectAdjust = false;
    Preferences.fov = 100;
    Preferences.thirdPersonFov = 80;
    EXPECT_EQ(Value("cg_fov"), "100");
    Preferences.camera = 1;
    EXPECT_EQ(Value("cg_fov"), "80");
}

// The typed angle is judged on its own, apart from the 70 to 140 limit: 170 is taken and limited,
// but 180 is refused. Half of 180 is 90 degrees, where the tangent used for widening has no finite
// value.
TEST_F(QuakeCvarSetters, FovRefusesDegreesOutsideOneTo179)
{
    const FZvkPreferences Before = Preferences;
    for (const char* Argument : {"0", "180", "wide", "90 90", ""})
    {
        const FResult Result = Set("cg_fov", Argument);
        EXPECT_FALSE(Result.bTaken) << Argument;
        EXPECT_EQ(Result.Error, "cg_fov takes a number of degrees, 110 for example.") << Argument;
    }
    EXPECT_EQ(Set("cg_zoomfov", "179.5").Error, "cg_zoomfov takes a number of degrees, 30 for example.");
    // Compared after the zoom refusal too, so one check shows that none of the six attempts wrote
    // a preference.
    EXPECT_EQ(Preferences, Before);
}

// tan(60) x 1.333 = 2.309 gives 133.2 degrees. cg_fov would keep that, but zoom has its own limits
// of 10 to 70.
TEST_F(QuakeCvarSetters, ZoomFovKeepsToItsOwnRange)
{
    const FResult Result = Set("cg_zoomfov", "120");
    EXPECT_EQ(Result.Message, "Zoom field of view set to 70 degrees across your screen (cg_zoomfov 120: a 4:3 view widened, "
                              "cg_fovAspectAdjust 1). 133.2 is outside 10 to 70, so it is 70.");
    EXPECT_FLOAT_EQ(Preferences.zoomFov, 70.0f);
}

// Switches vary in the words they take: cg_drawFPS accepts yes, r_swapInterval refuses toggle.
// Some replies use the wording of the game's own setting, as cg_thirdPerson does with "Camera",
// and others are written for the cvar.
TEST_F(QuakeCvarSetters, AspectAdjustAndSwitchesAnswer)
{
    EXPECT_EQ(Set("cg_fovAspectAdjust", "0").Message,
              "cg_fovAspectAdjust set to 0: cg_fov and cg_zoomfov are degrees across your screen.");
    EXPECT_EQ(Set("cg_fovAspectAdjust", "1").Message,
              "cg_fovAspectAdjust set to 1: cg_fov and cg_zoomfov are 4:3 views, widened to your screen.");
    EXPECT_EQ(Set("cg_fovAspectAdjust", "x").Error, "cg_fovAspectAdjust takes 0 or 1.");
    EXPECT_EQ(Set("cg_thirdPerson", "1").Message, "Camera set to third.");
    EXPECT_EQ(Set("cg_thirdPerson", "x").Error, "cg_thirdPerson takes 0 or 1.");
    EXPECT_EQ(Set("cg_drawFPS", "yes").Message, "Show FPS set to on.");
    EXPECT_EQ(Set("r_swapInterval", "toggle").Error, "r_swapInterval takes 0 or 1.");
    EXPECT_EQ(Set("cg_draw2D", "0").Message, "HUD hidden for this session, for shots and video: cg_draw2D 1 shows it.");
    EXPECT_EQ(Set("cg_draw2D", "1").Message, "HUD shown.");
    EXPECT_EQ(Set("con_timestamps", "1").Message, "Console times shown.");
    EXPECT_EQ(Set("con_timestamps", "0").Message, "Console times hidden.");
    EXPECT_EQ(Set("s_muteWhenUnfocused", "1").Message, "The game is silent while another window has the focus.");
    EXPECT_EQ(Set("s_muteWhenUnfocused", "0").Message, "The game keeps playing sound while another window has the focus.");
    EXPECT_EQ(Set("r_renderTriggerBrushes", "0").Message, "Race trigger markers set to off.");
}

// Stricter than cg_drawFPS, which takes yes: the argument must be a single number equal to 0 or 1.
// 1.0 and -0 pass because they compare equal to those, while 0.5 is neither rounded up nor cut
// down to 0.
TEST_F(QuakeCvarSetters, MuteWhenUnfocusedTakesOnlyZeroOrOne)
{
    constexpr const char* Refusal = "s_muteWhenUnfocused takes 0 or 1.";
    constexpr const char* Silent = "The game is silent while another window has the focus.";
    constexpr const char* Playing = "The game keeps playing sound while another window has the focus.";
    const struct
    {
        const char* Argument;
        const char* Message;
        const char* Error;
        // Refused rows expect 7, the value put in before the call. It is neither 0 nor 1, so a
        // refusal that still stored a switch state would show.
        int32_t Stored;
    } Cases[] = {
        {"1", Silent, "", 1},     {"0", Playing, "", 0},    {"1.0", Silent, "", 1},  {"-0", Playing, "", 0},
        {"2", "", Refusal, 7},    {"-1", "", Refusal, 7},   {"0.5", "", Refusal, 7}, {"on", "", Refusal, 7},
        {"yes", "", Refusal, 7},  {"off", "", Refusal, 7},  {"1 1", "", Refusal, 7}, {"", "", Refusal, 7},
    };
    for (const auto& Case : Cases)
    {
        // The checks below do not print the argument, so the trace adds it to a failure.
        SCOPED_TRACE(Case.Argument);
        // A refusal leaves the value it found.
        Context.MuteWhenUnfocused = 7;
        const FResult Result = Set("s_muteWhenUnfocused", Case.Argument);
        // A row expects its argument to be taken when its Error text starts with the terminator,
        // that is, when no refusal is given.
        EXPECT_EQ(Result.bTaken, *Case.Error == 0);
        EXPECT_EQ(Result.Message, Case.Message);
        EXPECT_EQ(Result.Error, Case.Error);
        EXPECT_EQ(Context.MuteWhenUnfocused, Case.Stored);
    }
}

// The three states live in two flags: 1 shows the weapon with translucentGun off, 2 sets both. The
// argument is read as a number, so 2.0 is state 2, and the word "on" is refused here.
TEST_F(QuakeCvarSetters, DrawGunHasThreeStates)
{
    EXPECT_EQ(Set("cg_drawGun", "0").Message, "Show held weapon set to off.");
    EXPECT_EQ(Value("cg_drawGun"), "0");
    EXPECT_EQ(Set("cg_drawGun", "1").Message, "Show held weapon set to on.");
    EXPECT_FALSE(Preferences.translucentGun);
    EXPECT_EQ(Set("cg_drawGun", "2.0").Message, "Show held weapon set to on, translucent.");
    EXPECT_EQ(Set("cg_drawGun", "3").Error, "cg_drawGun takes 0 (hidden), 1 (shown) or 2 (translucent).");
    EXPECT_EQ(Set("cg_drawGun", "on").Error, "cg_drawGun takes 0 (hidden), 1 (shown) or 2 (translucent).");
}

TEST_F(QuakeCvarSetters, CrosshairNamesItsShapeWhenTurnedOn)
{
    // Style 1 is the dot. The 4 below just turns the crosshair on; it is not stored as a shape.
    Preferences.crosshairStyle = 1;
    EXPECT_EQ(Set("cg_drawCrosshair", "4").Message,
              "Crosshair set to on. Its shape stays the dot: crosshair_style plus|dot|line changes it.");
    EXPECT_EQ(Set("cg_drawCrosshair", "0").Message, "Crosshair set to off.");
    EXPECT_EQ(Set("cg_drawCrosshair", "big").Error, "cg_drawCrosshair takes a number: 0 hides the crosshair, any other shows it.");
    // Pixels become percent with 24 as 100: 13 / 24 x 100 = 54.17, reported as 54.2. The accepted
    // 12 to 60 pixels therefore span 50 to 250 percent, and 61 is refused, not limited.
    EXPECT_EQ(Set("cg_crosshairSize", "24").Message, "Crosshair size set to 100.");
    EXPECT_FLOAT_EQ(Preferences.crosshairSize, 100.0f);
    EXPECT_EQ(Set("cg_crosshairSize", "13").Message, "Crosshair size set to 54.2.");
    EXPECT_EQ(Set("cg_crosshairSize", "61").Error, "cg_crosshairSize takes 12 to 60 pixels (24 is Halvorinth's 100 %).");
    Preferences.crosshairSize = 150;
    // The way back: 150 x 24 / 100 = 36 pixels.
    EXPECT_EQ(Value("cg_crosshairSize"), "36");
}

TEST_F(QuakeCvarSetters, ScalesBecomeWholePercents)
{
    // 0.625 has an exact binary form, so 62.5 is a true tie and this line really tests which way
    // ties round.
    EXPECT_EQ(Set("cg_raceTimerSize", "0.625").Message, "Timer size set to 63.") << "halves go up";
    EXPECT_EQ(Set("cg_speedometerSize", "1.8").Message, "Speedometer size set to 180.");
    EXPECT_EQ(Value("cg_speedometerSize"), "1.8");
    EXPECT_EQ(Set("cg_speedometerSize", "2").Error, "cg_speedometerSize takes a scale from 0.5 to 1.8 (1 is normal).");
}

// 0 is refused because the speedometer cannot be hidden, and any other number is taken without
// being stored. Hence the two kinds of answer, and preferences that stay equal throughout.
TEST_F(QuakeCvarSetters, SpeedometerIsAlwaysOn)
{
    const FZvkPreferences Before = Preferences;
    FResult Result = Set("cg_speedometer", "0");
    EXPECT_FALSE(Result.bTaken);
    EXPECT_EQ(Result.Error, "The speedometer is always shown here: speedo signal|focus|corner moves it.");
    Result = Set("cg_speedometer", "5");
    EXPECT_TRUE(Result.bTaken);
    EXPECT_EQ(Result.Message, "The speedometer is on (it always is). Its EternalJK2MV layout bits are not read: speedo "
                              "signal|focus|corner picks where it sits.");
    EXPECT_EQ(Preferences, Before);
    EXPECT_EQ(Set("cg_speedometer", "left").Error, "cg_speedometer takes a number: speedo signal|focus|corner picks where it sits.");
}

// Design 6 is the default, cgaz, and 1 is classic. A nonzero number keeps a design that is already
// on, so 7 leaves 6 in place. After 0 there is no design left to keep, and 1 turns on classic. The
// steps must stay in this order.
TEST_F(QuakeCvarSetters, StrafeHelperTurnsOnClassicOrKeepsItsLayout)
{
    const std::string NotRead = " Its EternalJK2MV bits are not read: helper_lines picks the lines, helper classic|cgaz the layout.";
    EXPECT_EQ(Set("cg_strafeHelper", "7").Message, "Strafehelper on, cgaz as it was." + NotRead);
    EXPECT_EQ(Preferences.strafeHelperDesign, 6);
    EXPECT_EQ(Set("cg_strafeHelper", "0").Message, "Strafehelper set to off.");
    EXPECT_EQ(Set("cg_strafeHelper", "1").Message, "Strafehelper set to classic." + NotRead);
    EXPECT_EQ(Preferences.strafeHelperDesign, 1);
    EXPECT_EQ(Set("cg_strafeHelper", "x").Error, "cg_strafeHelper takes a number: 0 turns the strafehelper off, any other turns it on.");
}

// The two ends differ: 300 is lowered to 230 with a note in the reply, while -1 is refused.
TEST_F(QuakeCvarSetters, CutoffStopsAt230)
{
    EXPECT_EQ(Set("cg_strafeHelperCutoff", "300").Message,
              "Strafehelper cutoff set to 230. 300 -> 230: Halvorinth's cutoff stops at 230, in the same 640x480 pixels.");
    EXPECT_EQ(Set("cg_strafeHelperCutoff", "100").Message, "Strafehelper cutoff set to 100.");
    EXPECT_EQ(Set("cg_strafeHelperCutoff", "-1").Error, "cg_strafeHelperCutoff takes a number from 0 to 230 (640x480 pixels).");
}

TEST_F(QuakeCvarSetters, ActiveColorTakesThreeOrFourBytes)
{
    // The quotes are part of the argument and the setter has to strip them. Alpha 10 is below the
    // floor of 25 and is raised to it.
    FResult Result = Set("cg_strafeHelperActiveColor", "\"255 0 0 10\"");
    ASSERT_TRUE(Result.bTaken) << Result.Error;
    EXPECT_EQ(Result.Message, "Strafehelper active colour set to ff0000, alpha 25. The alpha is kept from 25 to 255.");
    // The outer parentheses keep the macro from splitting the initializer at its commas.
    EXPECT_EQ(Preferences.classicActiveColor, (hv::Color{255, 0, 0, 25}));

    // Relies on the call above, which left the alpha at 25. These three bytes match a named
    // colour, so the reply says cyan where the first one printed hex.
    Result = Set("cg_strafeHelperActiveColor", "140 233 238");
    EXPECT_EQ(Result.Message, "Strafehelper active colour set to cyan, alpha 25.") << "three bytes keep the alpha";

    const FZvkPreferences Before = Preferences;
    // Too few or too many numbers, a byte above 255, a fraction and letters share one refusal.
    for (const char* Argument : {"255 0", "\"255 0\"", "1 2 3 4 5", "256 0 0", "1.5 0 0", "a b c"})
        EXPECT_EQ(Set("cg_strafeHelperActiveColor", Argument).Error, "cg_strafeHelperActiveColor takes \"R G B A\", each 0 to 255.")
            << Argument;
    EXPECT_EQ(Preferences, Before);
}

// An 8 ms step matches 1000 / 8 = 125 frames a second. At 60 a frame lasts 16.7 ms and spans about
// two steps, hence the extra sentence, which is gone at 125. Empty text is refused and not read as
// 0, which would mean unlimited.
TEST_F(QuakeCvarSetters, FrameLimitNotesHowPhysicsSteps)
{
    EXPECT_EQ(Set("com_maxfps", "60").Message, "Frame rate limit set to 60. Below 125 fps several 8 ms physics steps share one input "
                                               "sample. It limits drawing only: physics always steps at 8 ms.");
    EXPECT_EQ(Set("com_maxfps", "0").Message, "Frame rate limit set to unlimited. It limits drawing only: physics always steps at 8 ms.");
    EXPECT_EQ(Value("com_maxfps"), "0");
    EXPECT_EQ(Set("com_maxfps", "125").Message, "Frame rate limit set to 125. It limits drawing only: physics always steps at 8 ms.");
    EXPECT_EQ(Set("com_maxfps", "").Error, "com_maxfps takes 0 (unlimited) or a frame rate from 30 to 1000.");
}

// Display values go into the context as pending, and the getter prefers a pending value to the
// preference. So r_customwidth reads 1920 from the preference at first, then 2560, while
// resolutionWidth itself stays 1920.
TEST_F(QuakeCvarSetters, DisplayValuesWaitForVidRestart)
{
    EXPECT_EQ(Set("r_fullscreen", "0").Message, "r_fullscreen 0 waits for vid_restart.");
    EXPECT_TRUE(Preferences.fullscreen) << "only the pending value changes";
    EXPECT_EQ(Value("r_fullscreen"), "0");
    EXPECT_EQ(Set("r_mode", "-1").Message, "r_mode -1: r_customwidth and r_customheight apply at vid_restart.");
    EXPECT_EQ(Set("r_mode", "3").Error, "Only r_mode -1 is used: set r_customwidth and r_customheight, then vid_restart.");
    EXPECT_EQ(Value("r_customwidth"), "1920");
    EXPECT_EQ(Set("r_customwidth", "2560").Message, "r_customwidth 2560 waits for vid_restart.");
    EXPECT_EQ(Value("r_customwidth"), "2560");
    EXPECT_EQ(Set("r_customwidth", "639").Error, "r_customwidth takes a whole number from 640 to 7680.");
    EXPECT_EQ(Set("r_customheight", "1440.5").Error, "r_customheight takes a whole number from 480 to 4320.");
    EXPECT_EQ(Preferences.resolutionWidth, 1920);
}

// What is kept is the sign, as invertY, so the size must be close to 0.022. -0.0224 and 0.0216 are
// both off by 0.0004 and pass; 0.03 and 0 are too far away.
TEST_F(QuakeCvarSetters, PitchSignInvertsTheMouse)
{
    EXPECT_EQ(Set("m_pitch", "-0.0224").Message, "Invert mouse Y set to on.");
    EXPECT_TRUE(Preferences.invertY);
    EXPECT_EQ(Value("m_pitch"), "-0.022");
    EXPECT_EQ(Set("m_pitch", "0.0216").Message, "Invert mouse Y set to off.");
    EXPECT_EQ(Set("m_pitch", "0.03").Error, "m_pitch takes 0.022, or -0.022 to invert: sensitivity sets the speed.");
    EXPECT_EQ(Set("m_pitch", "0").Error, "m_pitch takes 0.022, or -0.022 to invert: sensitivity sets the speed.");
}

TEST_F(QuakeCvarSetters, TurnSpeedsAndConsoleHeight)
{
    EXPECT_EQ(Set("cl_yawspeed", "200").Message, "Turning (+left, +right) set to 200 degrees a second.");
    // 0 is inside the range and is stored as a speed of 0, not taken as a request for the default.
    EXPECT_EQ(Set("cl_pitchspeed", "0").Message, "Looking (+lookup, +lookdown) set to 0 degrees a second.");
    EXPECT_EQ(Set("cl_yawspeed", "3601").Error, "cl_yawspeed takes 0 to 3600 degrees a second (Quake 3's is 140).");

    EXPECT_EQ(Set("con_height", "0.95").Error, "con_height takes a fraction of the screen from 0.25 to 0.9.");
    EXPECT_EQ(Set("con_height", "0.9").Message, "Console height set to 0.9 of the screen.");
    EXPECT_EQ(Value("con_height"), "0.9");
    // This lies 0.0000005 under the minimum, yet it is taken and becomes 0.25. The float check
    // below would notice if the typed value were stored unchanged: the gap is about 33 float steps
    // and the check allows 4.
    EXPECT_EQ(Set("con_height", "0.2499995").Message, "Console height set to 0.25 of the screen.");
    EXPECT_FLOAT_EQ(Context.ConsoleHeight, 0.25f);
}
