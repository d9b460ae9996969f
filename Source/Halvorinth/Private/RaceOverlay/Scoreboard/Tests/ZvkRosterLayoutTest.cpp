/*
 * Checks the roster functions on plain vectors, with no widgets involved. Tables of cases run
 * through the layout, the text about the hidden racers and the stepping of the pick. A small
 * hand-made list covers the split into racers and spectators and the counting of shared names. The
 * expected values repeat the row limit of eight as literal numbers, so a change of ZvkRosterRows
 * has to be followed here by hand.
 */
#include "Game/RaceOverlay/Scoreboard/ZvkRosterLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Nobody spectates and all names differ, so a player's index is also the racer position and Count
// is the racer count.
std::vector<FZvkRosterEntry> Racers(int Count)
{
    std::vector<FZvkRosterEntry> Players;
    for (int Index = 0; Index < Count; ++Index)
        Players.push_back({"id" + std::to_string(Index), "racer" + std::to_string(Index), "", false, false});
    return Players;
}
}  // namespace

TEST(RosterLayout, EightRowsFollowThePickAndTheMoreLineCountsTheRest)
{
    struct FCase
    {
        int Count;
        const char* Picked;
        int First;
        int Visible;
        const char* More;
    };
    // With 20 racers and id10 picked, position 10 must be the last of eight rows: first row 10 - 7
    // = 3, three above, 20 - 3 - 8 = 9 below.
    const FCase Cases[] = {
        {20, "", 0, 8, "12 more \xE2\x86\x93"},
        {20, "id10", 3, 8, "3 above \xC2\xB7 9 more \xE2\x86\x93"},
        {20, "id7", 0, 8, "12 more \xE2\x86\x93"},
        {20, "id19", 12, 8, "12 above \xC2\xB7 end of list"},
        {9, "id8", 1, 8, "1 above \xC2\xB7 end of list"},
        {8, "id7", 0, 8, ""},
        {3, "ID2", 0, 3, ""},
        {0, "", 0, 0, ""},
        {200, "id199", 192, 8, "192 above \xC2\xB7 end of list"},
        {200, "gone", 0, 8, "192 more \xE2\x86\x93"},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkRosterLayout Layout = ZvkLayOutRoster(Racers(Case.Count), Case.Picked);
        EXPECT_EQ(Layout.FirstVisible, Case.First) << Case.Count << " " << Case.Picked;
        EXPECT_EQ(Layout.VisibleCount, Case.Visible) << Case.Count << " " << Case.Picked;
        EXPECT_EQ(ZvkRosterMoreText(Case.Count, Layout.FirstVisible), Case.More) << Case.Count << " " << Case.Picked;
    }
    EXPECT_EQ(ZvkLayOutRoster(Racers(20), "gone").PickedId, "");
    // The match ignores case, but the result keeps the caller's spelling of the id, not the
    // roster's.
    EXPECT_EQ(ZvkLayOutRoster(Racers(20), "ID4").PickedId, "ID4");
}

TEST(RosterLayout, SpectatorsSplitOffAndSharedNamesGetOrdinals)
{
    // Entries a, c and e all normalise to "fast", and the ordinals run on across both groups, so
    // spectator e gets 2. Entry d spectates but presents, so it counts as a racer.
    std::vector<FZvkRosterEntry> Players = {
        {"a", "^1Fast", "", false, false},
        {"b", "watcher", "", true, false},
        {"c", "fast ", "fp", false, false},
        {"d", "shower", "", true, true},
        {"e", "FAST\xEF\xB8\x8F", "", true, false},
    };
    const FZvkRosterLayout Layout = ZvkLayOutRoster(Players, "");
    EXPECT_EQ(Layout.Racers, (std::vector<int32_t>{0, 2, 3}));
    EXPECT_EQ(Layout.Spectators, (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(Layout.Ordinals, (std::vector<int32_t>{0, 0, 1, 0, 2}));
    EXPECT_EQ(Layout.NameCounts, (std::vector<int32_t>{3, 1, 3, 1, 3}));
    // The picked spectator is no racer: the rows stay at the top.
    EXPECT_EQ(ZvkLayOutRoster(Players, "e").FirstVisible, 0);
    EXPECT_EQ(ZvkNormalizeRacerName("  ^3Run^7ner\xEF\xB8\x8F "), "runner");
}

TEST(RosterLayout, ThePickStepsThroughAnEmptyPickAtEitherEnd)
{
    struct FCase
    {
        int Count;
        int Picked;
        int Step;
        int Expected;
    };
    // Stepping past an end gives -1 instead of wrapping round: 2 + 3 = 5 is outside 0 to 4. An
    // index of 9 among five racers is treated like no pick.
    for (const FCase& Case : {FCase{5, -1, 1, 0}, FCase{5, -1, -1, 4}, FCase{5, 4, 1, -1}, FCase{5, 0, -1, -1},
                              FCase{5, 2, 2, 4}, FCase{5, 2, 3, -1}, FCase{5, 2, 0, 2}, FCase{0, -1, 1, -1},
                              FCase{5, 9, 1, 0}})
        EXPECT_EQ(ZvkMoveRosterPick(Case.Count, Case.Picked, Case.Step), Case.Expected)
            << Case.Count << " " << Case.Picked << " " << Case.Step;
}
