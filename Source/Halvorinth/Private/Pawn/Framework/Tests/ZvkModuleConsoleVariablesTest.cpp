/*
 * Checks the registered console variables against one table of expected names, types, defaults and
 * help texts. The first test looks up each row by name and compares what the console manager
 * holds; the second walks the same rows to check the order of registration. It then types a value
 * into the console and reads it back through the variable's own handle. Both tests work on the one
 * process-wide manager, so a changed value has to be put back before a test ends.
 */
#include "Game/Pawn/Public/ZvkModuleConsoleVariables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
struct FVariableRow
{
    const char* Name;
    hv::ConsoleVariableType Type;
    // A double serves both types: Int rows are cast to int32_t and Float rows to float before
    // comparing, so 0.3154047 is checked as the float nearest to it.
    double Default;
    const char* Help;
};

// Short names keep the table narrow; Int also picks the integer comparison in the first test.
constexpr hv::ConsoleVariableType Int = hv::ConsoleVariableType::Int;
constexpr hv::ConsoleVariableType Float = hv::ConsoleVariableType::Float;

// The order of rows matters, because the second test expects these names to come in the same order
// in the manager. A new variable's row goes where it registers, not where its name sorts:
// zvk.BfgTrialScale stands before zvk.BfgTrial.
const FVariableRow Rows[] = {
    {"zvk.BfgTrialScale", Float, 0.34, "BFG first-person mesh scale."},
    {"zvk.BfgTrial", Int, 1, "The Halvorinth BFG model: 0 never, 1 the Halvorinth look (and Quake III's without its BFG files), 2 both looks."},
    {"zvk.BfgTrialX", Float, 86.0, "BFG first-person mount forward offset in cm."},
    {"zvk.BfgTrialY", Float, 21.0, "BFG first-person mount right offset in cm."},
    {"zvk.BfgTrialYaw", Float, 175.0, "BFG first-person mesh yaw in degrees."},
    {"zvk.BfgTrialZ", Float, -36.0, "BFG first-person mount height in cm."},
    {"zvk.HudDeck", Int, 1, "LCD HUD deck; 0 restores legacy readouts for review."},
    {"zvk.OriginalShaderTime", Float, -1.0,
     "Original-map shader clock in seconds; negative = live (seconds since the map loaded). For calibration captures at a fixed animation time."},
    {"zvk.LandingShadow", Int, 1, "Player ground shadows: 0 off, 1 on. Uses the selected built-in ground marker."},
    {"zvk.PlasmaTrialScale", Float, 0.3154047, "Trial mesh scale."},
    {"zvk.PlasmaTrial", Int, 1, "Use the original Halvorinth plasma gun."},
    {"zvk.PlasmaTrialX", Float, 76.0, "Trial mount forward offset."},
    {"zvk.PlasmaTrialY", Float, 20.0, "Trial mount side offset."},
    {"zvk.PlasmaTrialZ", Float, -44.0, "Trial mount height."},
    {"zvk.GrenadeTrialScale", Float, 0.245, "Trial mesh scale."},
    {"zvk.GrenadeTrial", Int, 1, "Use the original Halvorinth grenade launcher."},
    {"zvk.GrenadeTrialX", Float, 56.0, "Trial mount forward offset in cm."},
    {"zvk.GrenadeTrialY", Float, 11.5, "Trial mount right offset in cm."},
    {"zvk.GrenadeTrialYaw", Float, 171.0, "Trial mesh yaw in degrees."},
    {"zvk.GrenadeTrialZ", Float, -29.0, "Trial mount height in cm."},
    {"zvk.RocketTrial", Int, 1, "Use the original Halvorinth rocket launcher."},
    {"zvk.SlipringPitch", Float, 35.0, "Gauntlet rest pitch."},
    {"zvk.SlipringRoll", Float, -45.0, "Gauntlet rest roll."},
    {"zvk.SlipringScale", Float, 1.0, "Uniform gauntlet scale."},
    {"zvk.SlipringX", Float, 44.0, "Axle forward position in cm."},
    {"zvk.SlipringY", Float, 23.0, "Axle right position in cm."},
    {"zvk.SlipringYaw", Float, -30.0, "Gauntlet rest yaw."},
    {"zvk.SlipringZ", Float, -13.0, "Axle height in cm."},
    {"zvk.SlipringTrial", Int, 1, "Use the original stun baton gauntlet."},
    {"zvk.SpindleScale", Float, 1.05, "Viewmodel scale."},
    {"zvk.SpindleX", Float, 68.0, "Barrel axle forward offset (cm)."},
    {"zvk.SpindleY", Float, 17.0, "Barrel axle right offset (cm)."},
    {"zvk.SpindleYaw", Float, -12.0, "Viewmodel rest yaw."},
    {"zvk.SpindleZ", Float, -19.2, "Barrel axle vertical offset (cm)."},
    {"zvk.SpindleTrial", Int, 1, "Use the original Spindle machine gun."},
};

TEST(ZvkModuleConsoleVariables, EachExistsWithItsTypeDefaultAndHelp)
{
    // The count is written out by hand, so a row lost or added by mistake stops the test. A new
    // variable needs both its row and a higher number here.
    ASSERT_EQ(std::size(Rows), 35u);
    for (const FVariableRow& Row : Rows)
    {
        const hv::ConsoleVariable* Variable = hv::ConsoleManager::Get().FindVariable(Row.Name);
        // Stops the test at a missing name, since the lines below read through the pointer.
        ASSERT_NE(Variable, nullptr) << Row.Name;
        EXPECT_EQ(Variable->GetType(), Row.Type) << Row.Name;
        EXPECT_EQ(Variable->GetHelp(), Row.Help) << Row.Name;
        if (Row.Type == Int)
            EXPECT_EQ(Variable->GetInt(), static_cast<int32_t>(Row.Default)) << Row.Name;
        else
            EXPECT_EQ(Variable->GetFloat(), static_cast<float>(Row.Default)) << Row.Name << ": the float nearest the decimal";
        // Cheat protection is expected on zvk.HudDeck alone; for the other 34 rows the right side
        // is false, so an unexpected flag fails too. The std::string makes this a comparison of
        // text, not of pointers.
        EXPECT_EQ(Variable->HasFlags(hv::ConsoleCheat), std::string(Row.Name) == "zvk.HudDeck") << Row.Name;
    }
}

// Registration order: the table's.
TEST(ZvkModuleConsoleVariables, TheyRegisterInTheTablesOrder)
{
    const std::vector<std::string> Names = hv::ConsoleManager::Get().GetVariableNames();
    size_t Last = 0;
    for (const FVariableRow& Row : Rows)
    {
        // Other variables may stand between two rows, as only the relative order is checked.
        const auto Found = std::find(Names.begin(), Names.end(), Row.Name);
        ASSERT_NE(Found, Names.end()) << Row.Name;
        const size_t Position = static_cast<size_t>(Found - Names.begin());
        // Not a strict comparison, because Last starts at 0 and the first row may itself be found
        // at position 0.
        EXPECT_GE(Position, Last) << Row.Name;
        Last = Position;
    }
    // A value typed in takes effect at the next read.
    std::string Output;
    ASSERT_TRUE(hv::ConsoleManager::Get().Execute("zvk.SpindleZ 3.5", nullptr, Output));
    EXPECT_EQ(CVarZvkSpindleZ.GetValueOnGameThread(), 3.5f);
    // Without the reset, the default check of the first test would read 3.5 if it ran later in the
    // same process.
    CVarZvkSpindleZ->ResetToDefault();
    EXPECT_EQ(CVarZvkSpindleZ.GetValueOnGameThread(), -19.2f);
}
}
