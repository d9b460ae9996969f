/*
 * Checks the force jump part of a racer's state line in both directions: text parsed into a
 * record, a record formatted as text, and one roll taken through both. A last check copies the
 * game's own jump state into the same record.
 */
#include "Game/Figures/Public/ZvkRacerStateLine.h"

#include <gtest/gtest.h>

namespace
{
// Members goes in without a leading comma, since the text before it already ends in one.
FZvkRacerForceJump Parsed(const std::string& Members)
{
    hv::FZvkJson Object;
    EXPECT_TRUE(hv::ZvkParseJson(R"({"p":[0,0,0],"v":[0,0,0],"a":[0,0],)" + Members + "}", Object));
    FZvkRacerState State;
    EXPECT_TRUE(ZvkParseRacerState(Object, 1.0, State));
    return State.ForceJump;
}

FZvkRacerForceJump Record(int32_t Kind, int32_t Charge, int32_t MoveFlags, int32_t Elapsed, int32_t Move, uint32_t JumpWord)
{
    FZvkRacerForceJump Made;
    Made.Kind = Kind;
    Made.Charge = Charge;
    Made.MoveFlags = MoveFlags;
    Made.MoveElapsedMs = Elapsed;
    Made.Move = Move;
    Made.JumpWord = JumpWord;
    return Made;
}
}

// The packed codes worked from the form: poses 1 to 95 are a landing with
// 8 ms steps from 0 (a pose carries no attack flag), 200 to 224 the falling
// pose (8 x code - 1600 ms), 250 the idle pose, 225 to 249 no pose at all;
// the jump word holds the pose time from bit 16 and the pose from bit 8.
TEST(RacerForceJumpForm, PackedStatesAreDecodedIntoTheLibrarysLayout)
{
    struct FCase
    {
        const char* Members;
        FZvkRacerForceJump Expected;
    };
    // Code 205 gives 8 x 205 - 1600 = 40 ms in pose 6, and code 10 gives (10 - 1) x 8 = 72 ms in
    // pose 0. Rolls 2 and 3 become moves 6 and 7 with move flag 8, but at 1292 ms the roll is over
    // and leaves no move.
    const FCase Cases[] = {
        {R"("fj":[70,0,205,0])", Record(5, 70, 0, 0, 0, 40u << 16 | 6u << 8)},
        {R"("fj":[70,0,10,1])", Record(5, 70, 0, 0, 9, 72u << 16)},
        {R"("fj":[55,0,250,0],"roll":[2,300])", Record(5, 55, 8, 300, 6, 0)},
        {R"("fj":[55,0,250,0],"roll":[2,1292])", Record(5, 55, 0, 0, 0, 0)},
        {R"("fj":[30,0,0,0],"roll":[3,100])", Record(1, 30, 8, 100, 7, 0)},
        {R"("fj":[40,2,150,1])", Record(1, 40, 0, 150, 2, 1)},
        {R"("fj":[40,0,240,0])", Record(5, 40, 0, 0, 0, 0)},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(Parsed(Case.Members), Case.Expected) << Case.Members;
    EXPECT_EQ(Parsed(R"("roll":[2,300])"), FZvkRacerForceJump{}) << "a roll without fj is ignored";
}

TEST(RacerForceJumpForm, OutgoingStatesTakeTheFormTheirKindCalls)
{
    struct FCase
    {
        const char* Name;
        FZvkRacerForceJump Sent;
        const char* Text;
    };
    // The landing goes back the same way: 72 / 8 + 1 = 10. A plain flip's jump word of 5 is sent
    // as 1, and kind 0 sends nothing even when its other fields are filled.
    const FCase Cases[] = {
        {"a decoded roll", Record(5, 55, 8, 300, 6, 0), R"(,"fj":[55,0,250,0],"roll":[2,300])"},
        {"a decoded flip", Record(5, 80, 0, 420, 3, 0), R"(,"fj":[80,3,420,0])"},
        {"a decoded landing", Record(5, 20, 0, 0, 9, 72u << 16), R"(,"fj":[20,0,10,0])"},
        {"a plain roll", Record(1, 30, 8, 100, 7, 0), R"(,"fj":[30,0,0,0],"roll":[3,100])"},
        {"a plain flip", Record(1, 40, 0, 150, 2, 5), R"(,"fj":[40,2,150,1])"},
        {"none", Record(0, 40, 0, 150, 2, 5), ""},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkFormatForceJump(Case.Sent), Case.Text) << Case.Name;
    const FZvkRacerForceJump Roll = Record(5, 55, 8, 300, 6, 0);
    // The formatted text starts with a comma, which Parsed supplies itself.
    EXPECT_EQ(Parsed(ZvkFormatForceJump(Roll).substr(1)), Roll) << "read back as sent";

    zvk_forcejump_state Own{};
    Own.kind = 5;
    Own.power = 64;
    Own.flags = 8;
    Own.move_time = 12;
    Own.move = 5;
    Own.anim = 3;
    EXPECT_EQ(ZvkRacerForceJumpOf(Own), Record(5, 64, 8, 12, 5, 3));
    // Kind and move were both 5 above, so a mix-up of the two shows only now that they differ.
    Own.kind = 1;
    EXPECT_EQ(ZvkRacerForceJumpOf(Own).Kind, 1);
}
