/*
 * Checks the text form of a racer's state in both directions. Own values go through
 * ZvkFormatStateLine and are compared with the whole line, newline included, so member order,
 * decimals and clamps are all pinned. Received text goes through Parsed into ZvkParseRacerState,
 * where a bad required array refuses the line, while a bad optional member is clamped or falls
 * back to a default. Each table row stands alone, with no state carried from one to the next.
 */
#include "Game/Figures/Public/ZvkRacerStateLine.h"

#include <gtest/gtest.h>

namespace
{
// ASSERT_TRUE needs a void function, so a parse failure is only recorded here and Value still goes
// back to the caller; the streamed text tells which row broke.
hv::FZvkJson Parsed(const std::string& Text)
{
    hv::FZvkJson Value;
    EXPECT_TRUE(hv::ZvkParseJson(Text, Value)) << Text;
    return Value;
}
}

TEST(RacerStateLine, FormatsTheFixedLineWithClampsAndOptionalMembers)
{
    struct FCase
    {
        const char* Why;
        FZvkOwnStateLine Values;
        const char* Expected;
    };
    FZvkOwnStateLine Plain;
    // Position keeps one decimal and velocity none: 1.25 is an exact tie and prints as 1.2, 320.4
    // prints as 320, and 3e7 is cut to 1000000.0.
    Plain.Position[0] = 1.25;
    Plain.Position[1] = -2.0;
    Plain.Position[2] = 3e7;
    Plain.Velocity[0] = 320.4;
    Plain.Velocity[2] = -2e6;
    Plain.Pitch = 20000.0f;
    Plain.Yaw = 725.0f;
    Plain.SenderClock = 2e9;
    FZvkOwnStateLine Running = Plain;
    Running.RunSeconds = 12.3456;
    Running.RunState = 7;
    Running.Checkpoint = 65;
    Running.SenderClock = -3.0;
    Running.Flags = 0;
    FZvkOwnStateLine Flagged = Plain;
    Flagged.Flags = 70000;
    FZvkWeaponState Rocket;
    Rocket.Kind = 1;
    Rocket.bActive = true;
    FZvkOwnStateLine Armed = Plain;
    Armed.Flags = 9;
    // Only the pointer is copied into the table, so Rocket has to outlive the loop below.
    Armed.Weapon = &Rocket;
    const FCase Cases[] = {
        {"yaw modulo 360, pitch and clock clamped, no run",
         Plain,
         R"({"type":"state","p":[1.2,-2.0,1000000.0],"v":[320,0,-100000],"a":[10000.0,5.0],"t":null,"r":0,"cp":0,"k":1000000000.000})"
         "\n"},
        {"run time, run state and checkpoint clamped, flags of 0 sent",
         Running,
         R"({"type":"state","p":[1.2,-2.0,1000000.0],"v":[320,0,-100000],"a":[10000.0,5.0],"t":12.346,"r":2,"cp":64,"k":0.000,"f":0})"
         "\n"},
        {"flags past 65535 left out",
         Flagged,
         R"({"type":"state","p":[1.2,-2.0,1000000.0],"v":[320,0,-100000],"a":[10000.0,5.0],"t":null,"r":0,"cp":0,"k":1000000000.000})"
         "\n"},
        {"flags then the weapon",
         Armed,
         R"({"type":"state","p":[1.2,-2.0,1000000.0],"v":[320,0,-100000],"a":[10000.0,5.0],"t":null,"r":0,"cp":0,"k":1000000000.000,"f":9,"w":[1,0,1]})"
         "\n"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkFormatStateLine(Case.Values, {}), Case.Expected) << Case.Why;
}

TEST(RacerStateLine, ReadsRequiredAndOptionalFieldsAndRefusesBadOnes)
{
    struct FCase
    {
        const char* Line;
        bool bAccepted;
    };
    const FCase Cases[] = {
        {R"({"p":[1,2,3],"v":[4,5,6],"a":[7,8]})", true},
        {R"({"p":[1,2],"v":[4,5,6],"a":[7,8]})", false},
        {R"({"p":[1,2,3,4],"v":[4,5,6],"a":[7,8]})", false},
        {R"({"p":[1000001,2,3],"v":[4,5,6],"a":[7,8]})", false},
        {R"({"p":[1,2,3],"v":[100001,5,6],"a":[7,8]})", false},
        {R"({"p":[1,2,3],"v":[4,5,6],"a":[10001,8]})", false},
        {R"({"p":[1,"2",3],"v":[4,5,6],"a":[7,8]})", false},
        {R"({"v":[4,5,6],"a":[7,8]})", false},
        {R"({"p":[1,2,3],"v":[4,5,6]})", false},
    };
    for (const FCase& Case : Cases)
    {
        FZvkRacerState State;
        EXPECT_EQ(ZvkParseRacerState(Parsed(Case.Line), 5.0, State), Case.bAccepted) << Case.Line;
    }
    FZvkRacerState State;
    // Optional members don't refuse the line: "r" 9 is cut to 2, "cp" -3 is raised to 0, "f" 70000
    // is dropped and "rk" 3 reads as 0. A null "t" becomes -1.
    ASSERT_TRUE(ZvkParseRacerState(Parsed(R"({"p":[1,2,3],"v":[4,5,6],"a":[7,8],"t":null,"k":12.5,"r":9,"cp":-3,"f":70000,"rk":3})"),
                                   5.0, State));
    EXPECT_EQ(State.ReceivedAt, 5.0);
    EXPECT_EQ(State.Position[2], 3.0);
    EXPECT_EQ(State.Velocity[1], 5.0);
    EXPECT_EQ(State.Pitch, 7.0f);
    EXPECT_EQ(State.Yaw, 8.0f);
    EXPECT_EQ(State.RunSeconds, -1.0);
    EXPECT_EQ(State.SenderClock, 12.5);
    EXPECT_EQ(State.RunState, 2);
    EXPECT_EQ(State.Checkpoint, 0);
    EXPECT_FALSE(State.bHasFlags);
    EXPECT_EQ(State.Rank, 0);
}

TEST(RacerStateLine, ReadsForceJumpAndRankOnlyWithinTheirRanges)
{
    struct FCase
    {
        const char* Extra;
        int32_t Kind;
        int32_t Rank;
    };
    const FCase Cases[] = {
        {R"("fj":[100,4,799,1],"rk":1)", 1, 1},
        {R"("fj":[101,0,0,0],"rk":2)", 0, 2},
        {R"("fj":[1,2,3],"rk":1.5)", 0, 0},
        {R"("fj":[1,2.5,3,0],"rk":3)", 0, 0},
    };
    for (const FCase& Case : Cases)
    {
        FZvkRacerState State;
        // The fixed part ends in a comma, so Extra needs at least one member to keep the JSON
        // valid. The ASSERT shows that a wrong "fj" or "rk" does not cost the racer the whole
        // state.
        ASSERT_TRUE(ZvkParseRacerState(Parsed(std::string(R"({"p":[0,0,0],"v":[0,0,0],"a":[0,0],)") + Case.Extra + "}"), 0.0, State));
        EXPECT_EQ(State.ForceJump.Kind, Case.Kind) << Case.Extra;
        EXPECT_EQ(State.Rank, Case.Rank) << Case.Extra;
    }
}
