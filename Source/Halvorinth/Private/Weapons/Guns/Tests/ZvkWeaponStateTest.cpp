/*
 * Checks the small weapon state of a racer: a weapon kind, a gun index and an activity flag.
 * ZvkPackWeaponState chooses the three from the local inputs, ZvkAppendWeaponState writes them as
 * the JSON member "w", and ZvkParseRemoteWeaponState reads that member back. Writing forces values
 * into range, while reading refuses those outside it and says why.
 */
#include "Game/Weapons/Public/ZvkWeaponState.h"

#include <gtest/gtest.h>

TEST(WeaponState, PackingShowsTheWeaponInTheHand)
{
    struct FCase
    {
        const char* What;
        FZvkWeaponStateInput Input;
        // Kind, gun and activity. With the hook out the kind is that of the weapon to come back,
        // or -1 if there is none, unless the gun is selected, which gives 0.
        FZvkWeaponState Want;
    };
    const FCase Cases[] = {
        {"rocket held", {1, false, false, 0, true, 3, true, 0.0f, 0}, {1, 3, true}},
        {"rocket refiring", {1, false, false, 0, true, 3, false, 0.0f, 1}, {1, 3, true}},
        {"plasma idle", {2, false, false, 0, true, 3, false, 0.0f, 0}, {2, 3, false}},
        {"gun kicking", {0, true, false, 0, true, 5, false, 0.03f, 0}, {0, 5, true}},
        {"gun refire does not count", {0, true, false, 0, true, 5, false, 0.0f, 50}, {0, 5, false}},
        {"hook out, rocket to come back", {0, false, true, 1, false, 0, false, 0.0f, 0}, {1, 0, false}},
        {"hook out, nothing to come back", {0, false, true, 4, false, 0, true, 0.0f, 0}, {-1, 0, false}},
        {"hook out but gun selected", {0, true, true, 1, true, 2, false, 0.0f, 0}, {0, 2, false}},
        {"BFG", {5, false, false, 0, false, 0, false, 0.0f, 0}, {5, 0, false}},
        {"kind 4 shows as grenade", {4, false, false, 0, false, 0, false, 0.0f, 0}, {3, 0, false}},
        {"gun index clamped", {0, true, false, 0, true, 42, false, 0.0f, 0}, {0, 7, false}},
    };
    // The 42 of the last row comes out as 7, the highest gun index that the reader accepts.
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkPackWeaponState(Case.Input), Case.Want) << Case.What;
}

TEST(WeaponState, WritingClampsWhatCannotBeSent)
{
    // The text begins with a comma because it continues a JSON object that already has a member.
    // Kind 4 is written as 3, since the reader refuses 4.
    const std::pair<FZvkWeaponState, const char*> Cases[] = {
        {{5, 7, true}, ",\"w\":[5,7,1]"},
        {{4, 0, false}, ",\"w\":[3,0,0]"},
        {{3, -2, false}, ",\"w\":[3,0,0]"},
        {{-7, 9, true}, ",\"w\":[-1,7,1]"},
    };
    for (const auto& [State, Text] : Cases)
        EXPECT_EQ(ZvkAppendWeaponState(State), Text);
}

TEST(WeaponState, ReadingAcceptsOnlyAWellFormedMember)
{
    FZvkWeaponState State;
    std::string Error;
    hv::FZvkJson Line;
    ASSERT_TRUE(hv::ZvkParseJson(R"({"n":"ada","w":[5,7,1]})", Line));
    ASSERT_TRUE(ZvkParseRemoteWeaponState(Line, State, Error));
    EXPECT_EQ(State, (FZvkWeaponState{5, 7, true}));
    ASSERT_TRUE(hv::ZvkParseJson(R"({"w":[-1,0,0.0]})", Line));
    ASSERT_TRUE(ZvkParseRemoteWeaponState(Line, State, Error)) << "a whole number written with a point is still whole";
    EXPECT_EQ(State, (FZvkWeaponState{-1, 0, false}));

    // A root that is not an object is reported like a missing member. The rows go from the shape
    // of the list to whole numbers, then to the range of kind, gun and activity.
    const std::pair<const char*, const char*> Refused[] = {
        {R"({"x":1})", "The racer state has no weapon member \"w\"."},
        {R"([1,2,3])", "The racer state has no weapon member \"w\"."},
        {R"({"w":"1,0,0"})", "The weapon member \"w\" is not a list of three numbers."},
        {R"({"w":[3,0]})", "The weapon member \"w\" is not a list of three numbers."},
        {R"({"w":[3,0,0,0]})", "The weapon member \"w\" is not a list of three numbers."},
        {R"({"w":[1.5,0,0]})", "The weapon member \"w\" holds something other than a whole number within -1000000 to 1000000."},
        {R"({"w":["1",0,0]})", "The weapon member \"w\" holds something other than a whole number within -1000000 to 1000000."},
        {R"({"w":[true,0,0]})", "The weapon member \"w\" holds something other than a whole number within -1000000 to 1000000."},
        {R"({"w":[1,null,0]})", "The weapon member \"w\" holds something other than a whole number within -1000000 to 1000000."},
        {R"({"w":[1e300,0,0]})", "The weapon member \"w\" holds something other than a whole number within -1000000 to 1000000."},
        {R"({"w":[4,0,0]})", "The weapon kind 4 is none of -1, 0, 1, 2, 3 or 5."},
        {R"({"w":[-2,0,0]})", "The weapon kind -2 is none of -1, 0, 1, 2, 3 or 5."},
        {R"({"w":[3,8,0]})", "The gun 8 is outside 0 to 7."},
        {R"({"w":[3,-1,0]})", "The gun -1 is outside 0 to 7."},
        {R"({"w":[3,0,2]})", "The weapon activity 2 is neither 0 nor 1."},
    };
    for (const auto& [Text, Sentence] : Refused)
    {
        SCOPED_TRACE(Text);
        // The text must be valid JSON, so that the refusal below comes from the weapon member and
        // not from the JSON parser.
        ASSERT_TRUE(hv::ZvkParseJson(Text, Line));
        // Differs from the values in the rows, so that a partial write would show: [3,8,0] has a
        // good kind but a bad gun, and the 3 must not reach State.
        const FZvkWeaponState Before{2, 4, true};
        State = Before;
        EXPECT_FALSE(ZvkParseRemoteWeaponState(Line, State, Error));
        EXPECT_EQ(Error, Sentence);
        EXPECT_EQ(State, Before) << "a refused member leaves the state as it was";
    }
}
