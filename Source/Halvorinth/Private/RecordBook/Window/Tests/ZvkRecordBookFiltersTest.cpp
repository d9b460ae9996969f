// The filter bar and the toolbar as the player uses them, checked where it
// counts: in the request that reaches the server.
#include "Game/RecordBook/Window/Tests/ZvkRecordBookWindowFixture.h"

#include <gtest/gtest.h>

namespace
{
using FFixture = FZvkRecordBookWindowFixture;

// A joined server with the first rankings page answered.
void Open(FFixture& Fixture)
{
    // Connecting must come before Settle, which lets the window send its first request for Answer
    // to reply to. Tests then start with exactly one request recorded, and the clock has moved on
    // a second since the answer.
    Fixture.bConnected = true;
    Fixture.Settle();
    Fixture.Answer("rankings_result", ZvkPlayerRows(0, 2));
    Fixture.Clock += 1.0;
}

// Picks an entry the way a player does: it opens the combo, settles once so that the entries
// exist, then clicks the one tagged with the index. Choose(F, "Db.Style", 2) clicks Db.Style and
// then Db.Style_2. It returns false if either click finds nothing to hit.
bool Choose(FFixture& Fixture, const std::string& Combo, int32_t Index)
{
    if (!Fixture.Driver.Click(Combo))
        return false;
    Fixture.Settle(1);
    const bool bChosen = Fixture.Driver.Click(Combo + "_" + std::to_string(Index));
    Fixture.Settle();
    return bChosen;
}
}

TEST(RecordBookFilterBar, EachFilterReachesTheRankingsRequest)
{
    // Act works the control, and Field names the part of the resulting request that must equal
    // Expected.
    struct FCase
    {
        const char* Name;
        std::function<bool(FFixture&)> Act;
        const char* Field;
        hv::FZvkJson Expected;
    };
    // An entry's index is not what is sent: style entry 2 goes out under its stored name, LEGACY.
    // Modifier entries are bit masks, so 3 = 1 + 2 joins rocket and plasma into RLPG.
    const std::vector<FCase> Cases = {
        {"style VQ3 is sent as LEGACY", [](FFixture& F) { return Choose(F, "Db.Style", 2); }, "style", "LEGACY"},
        {"style HALV is sent as FLUX", [](FFixture& F) { return Choose(F, "Db.Style", 3); }, "style", "FLUX"},
        {"rocket and plasma (mask 3)", [](FFixture& F) { return Choose(F, "Db.Modifiers", 3); }, "mods", "RLPG"},
        {"any combination is the entry after the eight masks", [](FFixture& F) { return Choose(F, "Db.Modifiers", 8); }, "mods", "any"},
        {"sort by world records", [](FFixture& F) { return Choose(F, "Db.Sort", 1); }, "sort", "wrs"},
        {"sort by boards completed", [](FFixture& F) { return Choose(F, "Db.Sort", 4); }, "sort", "boards"},
        {"TAS", [](FFixture& F) { return F.Driver.Click("Db.CategorySegmented"); }, "category", "segmented"},
    };
    for (const FCase& Case : Cases)
    {
        // A new fixture for each case keeps one filter from leaking into the next and makes
        // Requests[1] the request caused by Act.
        FFixture Fixture;
        Open(Fixture);
        ASSERT_TRUE(Case.Act(Fixture)) << Case.Name;
        Fixture.Settle();
        // One request from opening and one from the filter. A third would mean that a single
        // change asks the server twice.
        ASSERT_EQ(Fixture.Requests.size(), 2u) << Case.Name;
        EXPECT_EQ(Fixture.Requests[1]["type"], "db_rankings") << Case.Name;
        EXPECT_EQ(Fixture.Requests[1][Case.Field], Case.Expected) << Case.Name;
    }
}

TEST(RecordBookFilterBar, ModifierEntriesFollowHasteBoardsAndClearFiltersKeepsTas)
{
    FFixture Plain;
    Open(Plain);
    ASSERT_TRUE(Plain.Driver.Click("Db.Modifiers"));
    // The list is left open here, since the entries are only looked up and not chosen.
    Plain.Settle(1);
    EXPECT_TRUE(Plain.Driver.Find("Db.Modifiers_8")) << "masks 0 to 7, then any combination";
    EXPECT_FALSE(Plain.Driver.Find("Db.Modifiers_9"));
    EXPECT_NE(Plain.DeepText("Db.Modifiers_8").find("Any combination"), std::string::npos) << Plain.DeepText("Db.Modifiers_8");

    // With Haste boards a fourth bit joins the mask: 9 = 8 + 1 is Haste and rocket.
    FFixture Haste({}, true);
    Open(Haste);
    ASSERT_TRUE(Choose(Haste, "Db.Modifiers", 9));
    EXPECT_EQ(Haste.Requests.back()["mods"], "RLHS") << "mask 9 is the rocket launcher and Haste";

    // Any combination, TAS, then Clear filters: no modifiers, still TAS.
    Haste.Clock += 1.0;
    // Sixteen masks now take entries 0 to 15, so any combination moves from 8 to 16.
    ASSERT_TRUE(Choose(Haste, "Db.Modifiers", 16));
    Haste.Clock += 1.0;
    ASSERT_TRUE(Haste.Driver.Click("Db.CategorySegmented"));
    Haste.Settle();
    Haste.Clock += 1.0;
    ASSERT_TRUE(Haste.Driver.Click("Db.Reset"));
    Haste.Settle();
    EXPECT_EQ(Haste.Requests.back()["mods"], "");
    EXPECT_EQ(Haste.Requests.back()["category"], "segmented");
    EXPECT_NE(Haste.DeepText("Db.Modifiers").find("No modifiers"), std::string::npos) << Haste.DeepText("Db.Modifiers");
}

TEST(RecordBookToolbar, ATypedSearchWaitsForTheLastKeystrokeAndKeeps30Characters)
{
    FFixture Fixture;
    Open(Fixture);
    ASSERT_TRUE(Fixture.Driver.Click("Db.Find"));
    Fixture.Driver.Type("ab");
    Fixture.Clock += 0.2;
    Fixture.Driver.Type("c");
    Fixture.Settle();
    EXPECT_EQ(Fixture.Driver.TextOf("Db.StatusText"), "Updating search\xE2\x80\xA6");
    EXPECT_EQ(Fixture.Requests.size(), 1u) << "nothing before 0.35 s after the last key";
    // This is 0.3 s after the last key but 0.5 s after the first two, so a wait counted from the
    // first key would already have sent the search. The next step of 0.1 s makes 0.4 s and passes
    // the 0.35 s limit.
    Fixture.Clock += 0.3;
    Fixture.Settle();
    EXPECT_EQ(Fixture.Requests.size(), 1u);
    Fixture.Clock += 0.1;
    Fixture.Settle();
    ASSERT_EQ(Fixture.Requests.size(), 2u);
    EXPECT_EQ(Fixture.Requests[1]["search"], "abc");

    // Forty characters and Enter: the first thirty go at once.
    Fixture.Clock += 1.0;
    // Typing continues after the abc already in the box, so 3 + 37 makes forty characters, of
    // which abc and 27 more are kept.
    Fixture.Driver.Type(std::string(37, 'x'));
    // The clock does not move after the typing, so the third request can come only from Enter.
    Fixture.Driver.PressKey("Enter");
    Fixture.Settle();
    ASSERT_EQ(Fixture.Requests.size(), 3u);
    EXPECT_EQ(Fixture.Requests[2]["search"], "abc" + std::string(27, 'x'));
    EXPECT_EQ(Fixture.Book().SearchText.size(), 30u);
    EXPECT_EQ(Fixture.Driver.TextOf("Db.Find"), "abc" + std::string(27, 'x')) << "the box shows what is kept";
}

TEST(RecordBookToolbar, TheCatalogueFiltersAtOnceAndControlsFollowTheView)
{
    FFixture Fixture;
    Open(Fixture);
    EXPECT_TRUE(Fixture.Driver.IsShown("Db.Sort"));
    EXPECT_FALSE(Fixture.Driver.IsShown("Db.Period"));
    ASSERT_TRUE(Fixture.Driver.Click("Db.RecordsTab"));
    Fixture.Settle();
    EXPECT_FALSE(Fixture.Driver.IsShown("Db.Sort"));
    ASSERT_TRUE(Fixture.Driver.Click("Db.Find"));
    Fixture.Driver.Type("MIRA");
    // The clock has not moved since the typing, so the rows below prove that the catalogue is
    // filtered without the search delay. The request count stays at 1, as neither the tab nor the
    // search asks the server.
    Fixture.Settle();
    EXPECT_TRUE(Fixture.Driver.IsShown("Db.Row.hv_fast_lane")) << "the author matches without case";
    EXPECT_FALSE(Fixture.Driver.IsShown("Db.Row.hv_alpha"));
    EXPECT_NE(Fixture.Driver.TextOf("Db.StatusText"), "Updating search\xE2\x80\xA6");
    EXPECT_EQ(Fixture.Requests.size(), 1u);

    ASSERT_TRUE(Fixture.Driver.Click("Db.RecentTab"));
    Fixture.Settle();
    EXPECT_TRUE(Fixture.Driver.IsShown("Db.Period"));
    // Opening the recent view sends a query by itself, so the period chosen next accounts for the
    // third request.
    ASSERT_EQ(Fixture.Requests.size(), 2u);
    EXPECT_EQ(Fixture.Requests[1]["type"], "db_query");
    Fixture.Clock += 1.0;
    ASSERT_TRUE(Choose(Fixture, "Db.Period", 2));
    ASSERT_EQ(Fixture.Requests.size(), 3u);
    // Only the presence of a date term is checked, not the day it names.
    EXPECT_NE(Fixture.Book().GetLastQueryText().find("date"), std::string::npos) << Fixture.Book().GetLastQueryText();
}
