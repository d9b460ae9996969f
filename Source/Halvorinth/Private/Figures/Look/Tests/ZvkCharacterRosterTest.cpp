/*
 * Pins the compiled roster's rows and their order, then the lookups built on them. Ids are matched
 * by text with ASCII case ignored, and an id that matches nothing is answered by row 0, the relay.
 * Mesh path and mesh existence go through the same lookup, so they share that fallback.
 */
#include "Game/Figures/Look/ZvkCharacterRoster.h"

#include <gtest/gtest.h>

#include <string>

TEST(ZvkCharacterRoster, HoldsCircuitThenAndroid)
{
    const auto Roster = ZvkGetCharacterRoster();
    // Asserted rather than expected, since the loop below indexes both rows.
    ASSERT_EQ(Roster.size(), 2u);
    const struct
    {
        std::string Id, DisplayName, NativeFolder;
        int MaterialColors;
    } Expected[] = {{"relay", "Circuit", "CircuitNative", 3}, {"android", "Android", "AndroidNative", 7}};
    for (size_t Row = 0; Row < 2; ++Row)
    {
        EXPECT_EQ(Roster[Row].Id, Expected[Row].Id);
        EXPECT_EQ(Roster[Row].DisplayName, Expected[Row].DisplayName);
        // Wrapped in a string because EXPECT_EQ on two C strings would compare their pointers.
        EXPECT_EQ(std::string(Roster[Row].Description), "");
        EXPECT_EQ(Roster[Row].NativeFolder, Expected[Row].NativeFolder);
        EXPECT_EQ(Roster[Row].MaterialColors, Expected[Row].MaterialColors);
        EXPECT_EQ(Roster[Row].bGlows, 0);
    }
}

TEST(ZvkCharacterRoster, LookupIgnoresAsciiCaseAndFallsBackToRelay)
{
    // Nothing is trimmed: "android " keeps its space, matches no row and gets the relay.
    const struct
    {
        const char* Asked;
        std::string Found;
    } Cases[] = {{"", "relay"},       {"RELAY", "relay"}, {"ANDROID", "android"}, {"AnDrOiD", "android"},
                 {"robot", "relay"},  {"android ", "relay"},
                 // A non-ASCII letter differing only in case does not match.
                 {"andr\xc3\x96id", "relay"}};
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(ZvkFindCharacter(Case.Asked).Id, Case.Found) << Case.Asked;
    }
}

TEST(ZvkCharacterRoster, MeshPathsAndTheBuiltInBody)
{
    EXPECT_EQ(ZvkCharacterMeshPath("relay"), "/Game/Characters/CircuitNative/SK_CircuitNative.SK_CircuitNative");
    EXPECT_EQ(ZvkCharacterMeshPath("Android"), "/Game/Characters/AndroidNative/SK_AndroidNative.SK_AndroidNative");
    // The relay body is built in code, so it exists whatever the content holds.
    EXPECT_TRUE(ZvkCharacterMeshExists("Relay"));
    // An unknown id resolves to row 0, so it reports the relay's body.
    EXPECT_TRUE(ZvkCharacterMeshExists("nobody"));
    // The project ships no android mesh.
    EXPECT_FALSE(ZvkCharacterMeshExists("android"));
}
