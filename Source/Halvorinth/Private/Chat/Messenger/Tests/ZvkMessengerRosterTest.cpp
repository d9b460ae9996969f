/*
 * Checks how a plain list of players becomes messenger rows, with no server, window or widget
 * involved. ZvkDuplicateNameIndices is tried alone first, then ZvkBuildRosterRows, whose result
 * holds two parallel lists: the rows and one repeat number per row. The last case asks for racer
 * actions without a client.
 */
#include "Game/Chat/Messenger/ZvkMessengerRoster.h"

#include <gtest/gtest.h>

namespace
{
// Fills just the three fields these cases vary; Status, Course and the others keep their defaults.
FZvkRosterPlayer Player(std::string Fingerprint, std::string Name, std::string Room)
{
    FZvkRosterPlayer Made;
    Made.Fingerprint = std::move(Fingerprint);
    Made.Name = std::move(Name);
    Made.Room = std::move(Room);
    return Made;
}
}

TEST(MessengerRoster, NamesThatDifferOnlyInCaseBlanksCodesOrPresentationCountAsRepeats)
{
    const struct
    {
        const char* What;
        std::vector<std::string> Names;
        // One number per name, in the same order. The count runs per name and starts at 0, so Ann,
        // Bob, ANN gives 0, 0, 1.
        std::vector<int32_t> Numbers;
    } Cases[] = {
        {"case, blanks, colour codes and U+FE0F", {"Ann", " ann ", "^1A^2NN", "Ann\xEF\xB8\x8F"}, {0, 1, 2, 3}},
        {"different names interleaved", {"Ann", "Bob", "ANN", "bob", "Cy"}, {0, 0, 1, 1, 0}},
        {"none", {}, {}},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkDuplicateNameIndices(Case.Names), Case.Numbers) << Case.What;
}

TEST(MessengerRoster, RacersAreGroupedUnderOneHeadingPerRoomSortedByRoomThenName)
{
    // In the client's order; rooms spelt in different cases are one room.
    const std::vector<FZvkRosterPlayer> Roster = {
        Player("AAAA-0000-0000-0001", "^1Zed", "beta"),       Player("AAAA-0000-0000-0002", "amy", "Alpha"),
        Player("AAAA-0000-0000-0003", " AMY ", "ALPHA"),      Player("AAAA-0000-0000-0004", "Bob", ""),
        Player("AAAA-0000-0000-0005", "^2Amy\xEF\xB8\x8F", "alpha"), Player("AAAA-0000-0000-0006", "Amy", "beta"),
    };
    const FZvkRosterRows Rows = ZvkBuildRosterRows(Roster);

    // Worked by hand: the roomless racer first under no heading; Alpha's
    // three Amys keep the client's order and are numbered 0, 1, 2; in beta
    // Amy sorts before Zed, and the Amy there repeats nobody of her room.
    const struct
    {
        const char* Fingerprint;
        const char* Name;
        // How many earlier racers of the same room share the name; headings carry 0.
        int32_t Repeat;
    } Expected[] = {
        {"AAAA-0000-0000-0004", "Bob", 0}, {"", "Alpha (3 online)", 0},         {"AAAA-0000-0000-0002", "amy", 0},
        {"AAAA-0000-0000-0003", " AMY ", 1}, {"AAAA-0000-0000-0005", "^2Amy\xEF\xB8\x8F", 2}, {"", "beta (2 online)", 0},
        {"AAAA-0000-0000-0006", "Amy", 0}, {"AAAA-0000-0000-0001", "^1Zed", 0},
    };
    // Both sizes are asserted, not just expected, because the loop below indexes both lists and
    // would read past the end of a shorter one.
    ASSERT_EQ(Rows.Rows.size(), std::size(Expected));
    ASSERT_EQ(Rows.Repeats.size(), std::size(Expected));
    for (size_t Row = 0; Row < std::size(Expected); ++Row)
    {
        EXPECT_EQ(Rows.Rows[Row]->Fingerprint, Expected[Row].Fingerprint) << Row;
        EXPECT_EQ(Rows.Rows[Row]->Name, Expected[Row].Name) << Row;
        EXPECT_EQ(Rows.Repeats[Row], Expected[Row].Repeat) << Row;
        EXPECT_EQ(Rows.Rows[Row]->IsHeading(), std::string(Expected[Row].Fingerprint).empty()) << Row;
    }
    EXPECT_TRUE(Rows.Rows[1]->Room.empty() && Rows.Rows[1]->Status.empty()) << "a heading carries nothing but its text";
}

TEST(MessengerRoster, RoomsSortWithoutCaseAndAnEmptyRosterHasNoRows)
{
    const FZvkRosterRows Rows = ZvkBuildRosterRows({Player("AAAA-0000-0000-0001", "x", "beta"), Player("AAAA-0000-0000-0002", "y", "Alpha")});
    // Two headings with one racer each make four rows, which puts the headings at 0 and 2.
    ASSERT_EQ(Rows.Rows.size(), 4u);
    EXPECT_EQ(Rows.Rows[0]->Name, "Alpha (1 online)");
    EXPECT_EQ(Rows.Rows[2]->Name, "beta (1 online)");
    EXPECT_TRUE(ZvkBuildRosterRows({}).Rows.empty());
}

TEST(MessengerRoster, WithoutMessagesNoActionIsOffered)
{
    // A null client must be accepted and refuse each of the five actions, Info included.
    for (const char* Action : {"Message", "Join", "Spectate", "Info", "Block"})
        EXPECT_FALSE(ZvkIsRacerActionEnabled(nullptr, "AAAA-0000-0000-0001", Action)) << Action;
}
