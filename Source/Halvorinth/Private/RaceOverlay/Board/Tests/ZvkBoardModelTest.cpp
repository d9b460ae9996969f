/*
 * Tests the scoreboard's layout and its model without drawing anything. A rig joins a fake host,
 * the board model and a real records lookup whose link is faked, so a test changes the host's
 * fields and reads back what the model answers. Boards of other styles become browsable once the
 * lookup has its matrix, which the rig delivers as a server reply. Several tests run as one long
 * sequence in which each step builds on the state left by the step before.
 */
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/RaceOverlay/Public/Tests/ZvkBoardFakeHost.h"
#include "Game/RaceOverlay/Board/ZvkBoardModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A lookup whose server answers the boards question with the cells given,
// or refuses it (Unavailable).
struct FMatrixLink final : IZvkRecordsLink
{
    // Keeps refused messages too, since SendFeatureRequest records before it answers. The reply in
    // AnswerMatrix takes its request id from the first one.
    std::vector<hv::FZvkJson> Sent;
    bool bAccept = true;
    bool SendFeatureRequest(const hv::FZvkJson& Message) override
    {
        Sent.push_back(Message);
        return bAccept;
    }
    std::shared_ptr<hv::FZvkJson> CompileQuery(std::string_view) override { return nullptr; }
    bool IsSelf(std::string_view, std::string_view) const override { return false; }
    void OnBoardRecordsChanged(std::string_view) override {}
    // Counted so that two lookups can be compared by how often they reported that a browse was
    // left.
    void OnBrowseLeft() override { ++BrowseLeft; }
    int BrowseLeft = 0;
};

// The order of the members matters: Model is built on Host and Lookup on Link, and members are
// constructed in the order they are declared.
struct FBoardRig
{
    FZvkBoardFakeHost Host;
    FZvkBoardModel Model{Host};
    FMatrixLink Link;
    FZvkRecordsLookup Lookup{Link};

    FBoardRig()
    {
        // The model is handed the address of this rig's own Lookup, so a copied rig would still
        // point at the lookup of the first one.
        Model.SetRecordsLookup(&Lookup);
        // The height the layout gives for a 1920 x 1080 view without a timer inset: 1050 - 118 =
        // 932.
        Model.FrameHeight = 932.0f;
    }
    // Adds to the features already offered and takes none away; a test that needs fewer erases
    // them from Host.Offered itself.
    void GoOnline(std::initializer_list<const char*> Features)
    {
        Host.bRoster = true;
        for (const char* Each : Features)
            Host.Offered.insert(Each);
    }
    // The server lists these boards ("STYLE|MODS") as having records.
    void AnswerMatrix(const std::vector<std::string>& Boards)
    {
        // Both flags stay on afterwards. A test about a hidden board or one without the mouse has
        // to switch them off again after this call.
        Model.bShown = Model.bMouseMode = true;
        Lookup.Tick(100.0, Model.MakeRecordsView());
        // Exactly one request may have been sent, so this helper suits a fresh rig and a single
        // call. A failed ASSERT leaves just the helper; the calling test runs on.
        ASSERT_EQ(Link.Sent.size(), 1u);
        hv::FZvkJson Cells = hv::FZvkJson::object();
        for (const std::string& Board : Boards)
        {
            // "SLICK|PG" becomes Cells["SLICK"]["PG"], and "SLICK|" gets an empty key, the board
            // without modifiers. The bar is required: without it both parts would be the whole
            // text.
            const size_t Bar = Board.find('|');
            Cells[Board.substr(0, Bar)][Board.substr(Bar + 1)] = hv::FZvkJson::object();
        }
        // The reply has to carry the id of the request that was sent, which is why the question is
        // ticked out first and answered half a second later.
        Lookup.HandleReply(100.5, Model.MakeRecordsView(),
                           hv::FZvkJson{{"type", "db_result"}, {"request_id", Link.Sent[0]["request_id"]}, {"cells", Cells}});
        ASSERT_EQ(Lookup.GetMatrixState(), EZvkMatrixState::Known);
    }
};

FZvkCategoryTarget Style(const char* Name) { return {EZvkCategoryKind::Style, Name}; }
FZvkCategoryTarget Weapons(const char* Key) { return {EZvkCategoryKind::Weapons, Key}; }
const FZvkCategoryTarget ForceJump{EZvkCategoryKind::ForceJump, ""};
const FZvkCategoryTarget Haste{EZvkCategoryKind::Haste, ""};
}

TEST(BoardStageLayout, PlacesTheFrameByTheViewAndTheTimer)
{
    struct FCase
    {
        // An Inset of -1 stands for no timer, which leaves the top at 118 v. Other insets are
        // divided by Dpi before the limits apply: 400 at a Dpi of 2 gives 200, but at a Dpi of 1
        // it is held at 320.
        float W, H, Dpi, Inset;
        float Scale, Left, Top, Height;
    };
    // Worked by hand: v = H/1080, scale = min((W-32)/1240, v), top 118 v or
    // the inset within 60 v .. 320 v, height (1050 v - top) / scale.
    const FCase Cases[] = {
        {1920, 1080, 1, -1, 1.0f, 340, 118, 932},
        {1280, 720, 1, -1, 0.6666667f, 227, 78, 933.0f},
        {1920, 1080, 1, 200, 1.0f, 340, 200, 850},
        {1920, 1080, 2, 400, 1.0f, 340, 200, 850},
        {1920, 1080, 1, 400, 1.0f, 340, 320, 730},
        {1920, 1080, 1, 10, 1.0f, 340, 60, 990},
        {800, 1080, 1, -1, 0.6193548f, 16, 118, 1504.79f},
        {0, 0, 1, 200, 1.0f, 340, 118, 932},
        {1920, 100, 1, -1, 0.0925926f, 903, 10, 942.0f},
    };
    // Left is rounded and Top is cut down: at 1280 x 720 they are 226.67 and 78.67 and become 227
    // and 78. The height is worked from the cut top, (700 - 78) / 0.6667 = 933. An empty view is
    // laid out as 1920 x 1080, and its inset is ignored.
    for (const FCase& Case : Cases)
    {
        const FZvkBoardLayout Got = ZvkBoardStageLayout({Case.W, Case.H}, Case.Dpi, Case.Inset);
        SCOPED_TRACE(testing::Message() << Case.W << "x" << Case.H << " inset " << Case.Inset);
        EXPECT_NEAR(Got.Scale, Case.Scale, 1e-4f);
        EXPECT_FLOAT_EQ(Got.Left, Case.Left);
        EXPECT_FLOAT_EQ(Got.Top, Case.Top);
        EXPECT_NEAR(Got.Height, Case.Height, 0.05f);
        EXPECT_FLOAT_EQ(Got.Width, 1240.0f);
    }
}

TEST(BoardModel, RowsPerColumnFollowTheSpaceAboveTheRankings)
{
    // A ranking row takes two lines and an odd line is left over, so 55 lines give 27 rows.
    FBoardRig Rig;
    // Offline: 932 - 159 - 54 = 719 units, 719/13 - 6/13 = 54.85, 55 lines.
    EXPECT_EQ(Rig.Model.ComputeRowsPerColumn(), 27);
    // 240 - 213 = 27 units hold a single line, so the least value of 6 rows applies.
    Rig.Model.FrameHeight = 240.0f;
    EXPECT_EQ(Rig.Model.ComputeRowsPerColumn(), 6);
    Rig.Model.FrameHeight = 932.0f;
    Rig.GoOnline({"map_sessions"});
    for (int Index = 0; Index < 3; ++Index)
        Rig.Host.AddRacer("id" + std::to_string(Index), "Racer" + std::to_string(Index));
    // 3 rows: 34*3 + 201 = 303, spectators 41, +6: 350; (932-350-54)/13 - 6/13 = 40.15.
    EXPECT_EQ(Rig.Model.ComputeRowsPerColumn(), 20);
    Rig.Model.SpectatorsHeight = 80.0f;
    // 303 + 80 + 6 = 389; 489/13 - 6/13 = 37.15.
    EXPECT_EQ(Rig.Model.ComputeRowsPerColumn(), 18);
    // A height of zero counts as not measured, and the sum goes back to the 41 units used before
    // 80 was set.
    Rig.Model.SpectatorsHeight = 0.0f;
    // 200 racers: 8 rows and the "more" line: 34*8 + 225 = 497, +41 +6 = 544.
    for (int Index = 3; Index < 200; ++Index)
        Rig.Host.AddRacer("id" + std::to_string(Index), "Racer" + std::to_string(Index));
    // 932 - 544 - 54 = 334 units; 334/13 - 6/13 = 25.23, so 25 lines and 12 rows.
    EXPECT_EQ(Rig.Model.ComputeRowsPerColumn(), 12);
    // A picked racer on another course adds the prompt line: 34*8 + 274.
    Rig.Host.Roster[150].Course = "hv_other";
    // The id and the flag are set by hand here, in place of the key presses that normally change
    // both together.
    Rig.Model.PickedRacerId = "id150";
    Rig.Model.bRacerPicked = true;
    ASSERT_FALSE(Rig.Model.GetJoinPromptText().empty());
    // 593 used: 285/13 - 6/13 = 21.46, 21 lines, 10 rows.
    EXPECT_EQ(Rig.Model.ComputeRowsPerColumn(), 10);
}

TEST(BoardModel, PageKeysStopAtTheEndsAndHomeFindsTheOwnRow)
{
    FBoardRig Rig;
    // An empty board still counts as one page, but it shows no page text, and the page keys report
    // that they did nothing.
    Rig.Model.RefreshBoard();
    EXPECT_EQ(Rig.Model.GetBoardPageCount(), 1);
    EXPECT_EQ(Rig.Model.GetBoardPageText(), "");
    EXPECT_FALSE(Rig.Model.HandleBoardKey("Home"));
    EXPECT_FALSE(Rig.Model.HandleBoardKey("PageDown"));

    // 27 rows a column, 54 a page: 120 rows make 3 pages.
    Rig.Host.AddTimes(120);
    Rig.Host.SelfName = "r70";
    Rig.Model.RefreshBoard();
    ASSERT_EQ(Rig.Model.RowsPerColumn, 27);
    EXPECT_EQ(Rig.Model.GetBoardPageCount(), 3);
    EXPECT_EQ(Rig.Model.GetBoardPageText(), "page 1 / 3");
    // False means the key had no effect: the first page is already shown. The same goes for
    // PageDown on the last page.
    EXPECT_FALSE(Rig.Model.HandleBoardKey("PageUp"));
    EXPECT_TRUE(Rig.Model.HandleBoardKey("PageDown"));
    EXPECT_TRUE(Rig.Model.HandleBoardKey("Right"));
    EXPECT_FALSE(Rig.Model.HandleBoardKey("PageDown"));
    EXPECT_EQ(Rig.Model.GetBoardPageText(), "page 3 / 3");
    // The third page has index 2, and 2 x 54 = 108.
    EXPECT_EQ(Rig.Model.GetFirstRowOfPage(), 108);
    EXPECT_TRUE(Rig.Model.HandleBoardKey("Left"));
    EXPECT_EQ(Rig.Model.BoardPage, 1);
    EXPECT_TRUE(Rig.Model.HandleBoardKey("PageUp"));
    // r70 is the 71st fastest: row 70, page 70 / 54 = 1.
    EXPECT_EQ(Rig.Model.OwnRacedRow, 70);
    EXPECT_TRUE(Rig.Model.HandleBoardKey("Home"));
    EXPECT_EQ(Rig.Model.BoardPage, 1);
    EXPECT_FALSE(Rig.Model.HandleBoardKey("Escape"));
    // One click for each key that took effect: PageDown, Right, Left, PageUp and Home. The refused
    // presses and Escape add none.
    EXPECT_EQ(Rig.Host.Clicks, 5);

    FZvkShownBoardRow Row;
    // Rows count from 0 and ranks from 1. With 120 times the last valid row is 119, so asking for
    // row 120 fails.
    ASSERT_TRUE(Rig.Model.GetBoardRow(70, Row));
    EXPECT_EQ(Row.Player, "r70");
    EXPECT_EQ(Row.Rank, 71);
    EXPECT_DOUBLE_EQ(Row.Seconds, 80.0);
    EXPECT_FALSE(Rig.Model.GetBoardRow(120, Row));
}

TEST(BoardModel, AResizeKeepsTheFirstRowInView)
{
    FBoardRig Rig;
    Rig.Host.AddTimes(70);
    Rig.Model.RefreshBoard();
    // Set after RefreshBoard, which works out the rows itself and would give 27. Ten rows in two
    // columns make 20 a page, so page 3 begins at row 60.
    Rig.Model.RowsPerColumn = 10;
    Rig.Model.BoardPage = 3;
    // 433 - 213 = 220 units: 16.46 lines, 8 rows a column; row 60 / 16 = page 3.
    Rig.Model.FrameHeight = 433.0f;
    const uint64_t Before = Rig.Model.RankingsRevision;
    Rig.Model.KeepPageOnResize();
    EXPECT_EQ(Rig.Model.RowsPerColumn, 8);
    EXPECT_EQ(Rig.Model.BoardPage, 3);
    // The page number is 3 before and after, yet the page now begins at row 48 instead of 60. The
    // revision has to rise for the rankings to be seen as changed.
    EXPECT_GT(Rig.Model.RankingsRevision, Before);
    // Back to 27 a column: row 48 is on page 0 of 54 rows.
    Rig.Model.FrameHeight = 932.0f;
    Rig.Model.KeepPageOnResize();
    EXPECT_EQ(Rig.Model.RowsPerColumn, 27);
    EXPECT_EQ(Rig.Model.BoardPage, 0);
    // 6 rows a column at the least.
    Rig.Model.FrameHeight = 10.0f;
    Rig.Model.KeepPageOnResize();
    EXPECT_EQ(Rig.Model.RowsPerColumn, 6);
}

TEST(BoardModel, UpAndDownWalkThePickableRacersThroughAnEmptyPick)
{
    FBoardRig Rig;
    Rig.GoOnline({"map_sessions"});
    Rig.Host.AddRacer("a", "Alpha");
    Rig.Host.AddRacer("w", "Watcher", true);
    Rig.Host.AddRacer("b", "Bravo");
    // Racers first, the spectator after them.
    const auto Order = [&] {
        std::string Ids;
        for (const FZvkLobbyPlayer* Each : Rig.Model.GetPickableRacers())
            Ids += Each->Id;
        return Ids;
    };
    // The watcher was added between the two racers and still comes last, so the order does not
    // simply follow the roster.
    EXPECT_EQ(Order(), "abw");
    struct FStep
    {
        const char* Key;
        const char* Picked;
    };
    // The empty pick is one more stop on the ring: Up from nothing goes to the last entry, Down
    // from the last goes to nothing, and the next Down goes to the first.
    const FStep Steps[] = {{"Up", "w"}, {"Down", ""}, {"Down", "a"}, {"Down", "b"}, {"Up", "a"}, {"Up", ""}, {"Up", "w"}};
    for (const FStep& Step : Steps)
    {
        EXPECT_TRUE(Rig.Model.HandleBoardKey(Step.Key));
        EXPECT_EQ(Rig.Model.PickedRacerId, Step.Picked) << Step.Key;
        EXPECT_EQ(Rig.Model.bRacerPicked, *Step.Picked != '\0');
    }
    // The wheel turned up by one is Up.
    Rig.Model.ScrollBoard(-1);
    EXPECT_EQ(Rig.Model.PickedRacerId, "b");
    Rig.Model.ScrollBoard(0);
    EXPECT_EQ(Rig.Model.PickedRacerId, "b");

    // Without map sessions the spectator is left out; presenting racers
    // count as racers, and picking needs a proved identity.
    Rig.Host.Offered.clear();
    Rig.Host.Offered.insert("presenting");
    Rig.Host.Presenters.insert("w");
    // The key steps above worked without a proved identity because map sessions were offered. With
    // presenting alone, the same roster cannot be picked from until bProved is set.
    EXPECT_FALSE(Rig.Model.CanPickRacers());
    Rig.Host.bProved = true;
    EXPECT_TRUE(Rig.Model.CanPickRacers());
    Rig.Host.Presenters.clear();
    EXPECT_EQ(Order(), "ab");
    Rig.Host.bRoster = false;
    // Without a roster the key still counts as handled, but the pick is left as it was.
    EXPECT_TRUE(Rig.Model.HandleBoardKey("Down"));
    EXPECT_EQ(Rig.Model.PickedRacerId, "b");
}

TEST(BoardModel, TheJoinPromptNamesWhatEnterDoes)
{
    FBoardRig Rig;
    Rig.GoOnline({"map_sessions"});
    Rig.Host.OwnId = "me";
    Rig.Host.AddRacer("me", "Myself");
    // Without its colour code this name equals "bob" apart from case, so the second of the two is
    // shown as "bob (1)" to tell them apart.
    Rig.Host.AddRacer("b1", "^1Bob");
    Rig.Host.AddRacer("b2", "bob", false, "hv_other");
    Rig.Host.AddRacer("s", "Sam", true);
    Rig.Host.AddRacer("p", "Pia", true);
    Rig.Host.Presenters.insert("p");
    const std::string Other = ZvkCourseDisplayName("hv_other");
    struct FCase
    {
        const char* Picked;
        bool bSpectating;
        std::string Text;
        std::string Request;
    };
    // A racer on the same course offers nothing while one races and can be followed while
    // spectating. A racer on another course can be joined, or followed when spectating. A plain
    // spectator offers nothing, a presenting one can be watched. "B2" finds "b2", as ids match
    // without regard to case.
    const FCase Cases[] = {
        {"me", false, "", ""},
        {"b1", false, "", ""},
        {"b2", false, "Press Enter to join bob (1) on " + Other, "Join"},
        {"B2", false, "Press Enter to join bob (1) on " + Other, "Join"},
        {"b1", true, "Press Enter to follow Bob", "Follow"},
        {"b2", true, "Press Enter to follow bob (1) on " + Other, "Follow"},
        {"s", true, "", ""},
        {"p", false, "Press Enter to watch Pia's demo", "Watch"},
        {"gone", false, "", ""},
    };
    for (const FCase& Case : Cases)
    {
        Rig.Model.PickedRacerId = Case.Picked;
        Rig.Host.bSpectating = Case.bSpectating;
        EXPECT_EQ(Rig.Model.GetJoinPromptText(), Case.Text) << Case.Picked;
        Rig.Host.Actions.clear();
        Rig.Model.JoinSelectedRacer();
        // An empty prompt must go with no request at all, so that Enter does what the line says.
        // The request carries the id as it was picked, hence "Join B2" and not "Join b2".
        EXPECT_EQ(Rig.Host.Actions.empty() ? std::string() : Rig.Host.Actions[0], Case.Request.empty() ? "" : Case.Request + " " + Case.Picked);
    }
    // The prompt's name keeps its colour codes.
    Rig.Host.bSpectating = true;
    Rig.Model.PickedRacerId = "b1";
    EXPECT_EQ(Rig.Model.GetJoinPromptPart(3), "^1Bob");
    EXPECT_EQ(Rig.Model.GetJoinPromptPart(1), "Enter");
    EXPECT_EQ(Rig.Model.GetJoinPromptPart(2), " to follow ");
}

TEST(BoardModel, ThePlayersAndServerLinesReadTheRoster)
{
    FBoardRig Rig;
    EXPECT_EQ(Rig.Model.GetBoardServerLine(), "Offline");
    EXPECT_EQ(Rig.Model.GetRosterCountText(), "");
    EXPECT_EQ(Rig.Model.GetPlayersSuffix(), "");
    EXPECT_EQ(Rig.Model.GetBoardTitle(), "CPM Race");
    Rig.GoOnline({});
    Rig.Host.AddRacer("a", "Alpha");
    EXPECT_EQ(Rig.Model.GetRosterCountText() + Rig.Model.GetPlayersSuffix(), "1 player");
    Rig.Host.AddRacer("b", "Bravo");
    EXPECT_EQ(Rig.Model.GetRosterCountText() + Rig.Model.GetPlayersSuffix(), "2 players");
    Rig.Host.Cap = 16;
    EXPECT_EQ(Rig.Model.GetRosterCountText() + Rig.Model.GetPlayersSuffix(), "2/16 players");
    // Until the server has a name, its host and port stand in for it.
    EXPECT_EQ(Rig.Model.GetBoardServerLine(), "127.0.0.1:27960");
    Rig.Host.ServerName = "HALVORINTH Test Server";
    Rig.Host.ClockLeft = 244.2;
    // The leading "HALVORINTH " is dropped from the name, and the time is rounded up: 244.2
    // seconds become 245, shown as 4:05.
    EXPECT_EQ(Rig.Model.GetBoardServerLine(), "Test Server  \xC2\xB7  4:05 left");
    Rig.Host.Raced.Style = "FLUX";
    Rig.Host.bSpectating = true;
    // The title uses the style's display name, so FLUX reads as HALV.
    EXPECT_EQ(Rig.Model.GetBoardTitle(), "Spectating \xC2\xB7 HALV Race");
}

TEST(BoardModel, CategoryButtonsMarkTheShownAndTheRacedBoard)
{
    FBoardRig Rig;
    const FZvkCategoryTarget Buttons[] = {Style("CPM"), Style("LEGACY"), Style("FLUX"), Style("SLICK"), Weapons(""),
                                          Haste,        Weapons("RL"),   Weapons("PG"), Weapons("RLPG"), ForceJump};
    // Gives one digit for each button, in the order of Buttons, with the same hover flag for all
    // of them.
    const auto States = [&](bool bHoverAll) {
        std::string Text;
        for (const FZvkCategoryTarget& Button : Buttons)
            Text += std::to_string(Rig.Model.GetCategoryButtonState(Button, bHoverAll));
        return Text;
    };
    //                         CPM VQ3 HALV SLICK Plain HS RL PG RLPG FJ
    EXPECT_EQ(States(false), "1000100000");
    Rig.Host.Raced = {"CPM", "RL", 1, false};
    // The raced board is CPM with RL and modifier flag 1, so three buttons are marked: the style,
    // the weapon set and ForceJump.
    EXPECT_EQ(States(false), "1000001001");
    Rig.GoOnline({"records_db", "haste_boards"});
    Rig.Host.Course = "hv_zz_loop";
    Rig.AnswerMatrix({"SLICK|", "SLICK|PG", "CPM|RLFJ", "CPM|RLPGHS"});
    Rig.Model.BrowseBoard("SLICK", "", 0);
    ASSERT_TRUE(Rig.Model.bBrowsing);
    // While browsing, 1 marks the parts of the shown board and 2 those of the raced one. SLICK and
    // Plain get 1; CPM, RL and ForceJump get 2.
    EXPECT_EQ(States(false), "2001102002");
    // Hovered: CPM is the raced style (4), SLICK PG has records (3); VQ3,
    // SLICK haste, RL and RLPG lead to boards without records.
    EXPECT_EQ(States(true), "4001102302");
    Rig.Model.bMouseMode = false;
    // Hovering counts only in mouse mode, so the digits are those from before the hover.
    EXPECT_EQ(States(true), "2001102002");
    Rig.Model.bMouseMode = true;
    // A button that leads to a board without records is dimmed, but only while the mouse could
    // click it; outside mouse mode the same button is drawn in full.
    EXPECT_FLOAT_EQ(Rig.Model.GetCategoryButtonOpacity(Weapons("RLPG")), 0.35f);
    EXPECT_FLOAT_EQ(Rig.Model.GetCategoryButtonOpacity(Weapons("PG")), 1.0f);
    Rig.Model.bMouseMode = false;
    EXPECT_FLOAT_EQ(Rig.Model.GetCategoryButtonOpacity(Weapons("RLPG")), 1.0f);
}

TEST(BoardModel, ClicksBrowseOtherBoardsAndComeBackToTheRacedPage)
{
    FBoardRig Rig;
    Rig.GoOnline({"records_db", "records_browser", "segmented_runs"});
    Rig.Host.AddTimes(200);
    Rig.Model.RefreshBoard();
    // Set after RefreshBoard, which goes back to page 0. 200 times at 54 a page make four pages,
    // so page 2 exists.
    Rig.Model.BoardPage = 2;
    Rig.AnswerMatrix({"CPM|PG", "LEGACY|", "SLICK|RLPGHS", "SLICK|FJ"});
    int32_t Steps = 0;
    Rig.Model.OnLookupStep = [&] { ++Steps; };

    // Not in mouse mode: handled, nothing happens.
    Rig.Model.bMouseMode = false;
    EXPECT_TRUE(Rig.Model.OnCategoryButtonDown(Weapons("PG")));
    EXPECT_FALSE(Rig.Model.bBrowsing);
    Rig.Model.bMouseMode = true;
    // A board without records does nothing either.
    EXPECT_TRUE(Rig.Model.OnCategoryButtonDown(Weapons("RL")));
    EXPECT_FALSE(Rig.Model.bBrowsing);
    EXPECT_TRUE(Rig.Model.OnCategoryButtonDown(Weapons("PG")));
    EXPECT_TRUE(Rig.Model.bBrowsing);
    EXPECT_EQ(Rig.Model.Browsed.Weapons, "PG");
    EXPECT_EQ(Rig.Model.BoardPage, 0);
    EXPECT_EQ(Rig.Model.SavedRacedPage, 2);
    // Of the three clicks, just the one that opened a board asked for a lookup step.
    EXPECT_EQ(Steps, 1);
    // No cache entry yet: no rows, one page.
    EXPECT_EQ(Rig.Model.GetBoardRowCount(), 0);
    EXPECT_EQ(Rig.Model.GetBoardPageCount(), 1);
    EXPECT_EQ(Rig.Model.GetBoardTitleLine(), ZvkCourseDisplayName("hv_zz_loop") + " \xC2\xB7 " + ZvkBoardDisplayName("CPM", "PG", 0));

    // SLICK has records on FJ and on RLPGHS; FJ comes first of the sets.
    Rig.Model.BrowseStyle("SLICK");
    EXPECT_EQ(Rig.Model.Browsed.Style, "SLICK");
    EXPECT_EQ(Rig.Model.Browsed.Weapons, "");
    EXPECT_EQ(Rig.Model.Browsed.ModFlags, 1);
    Rig.Host.Offered.insert("haste_boards");
    Rig.Model.BrowseStyle("SLICK");
    EXPECT_EQ(Rig.Model.Browsed.ModFlags, 1) << "the shown modifiers have records: kept";

    // B flips the category while browsing a server that has TAS records.
    EXPECT_TRUE(Rig.Model.ToggleBrowsedCategory());
    EXPECT_TRUE(Rig.Model.IsTasBoardShown());
    EXPECT_EQ(Rig.Model.GetRankingsTitle(), "TAS records");
    EXPECT_EQ(Rig.Model.GetBoardCategoryHint(), " normal records");
    // Another browsed board keeps TAS.
    Rig.Model.BrowseBoard("LEGACY", "", 0);
    EXPECT_TRUE(Rig.Model.bBrowseSegmented);
    // Plain on the raced CPM board goes back to it and its page.
    Rig.Model.BrowseBoard("CPM", "", 0);
    // Choosing the raced board is not a browse of its own: it ends the current one and restores
    // page 2 from SavedRacedPage.
    EXPECT_FALSE(Rig.Model.bBrowsing);
    EXPECT_EQ(Rig.Model.BoardPage, 2);
    EXPECT_FALSE(Rig.Model.ToggleBrowsedCategory());

    // Without TAS browsing, B leaves the browse and the pawn toggles its own.
    Rig.Host.Offered.erase("segmented_runs");
    Rig.Model.BrowseBoard("LEGACY", "", 0);
    EXPECT_FALSE(Rig.Model.bBrowseSegmented);
    EXPECT_FALSE(Rig.Model.ToggleBrowsedCategory());
    EXPECT_FALSE(Rig.Model.bBrowsing);
    EXPECT_EQ(Rig.Model.BoardPage, 2);
    Rig.Model.OnTasButtonDown();
    EXPECT_EQ(Rig.Host.SegmentedToggles, 1);
    // A new raced board leaves browsing without the saved page.
    Rig.Model.BrowseBoard("LEGACY", "", 0);
    // Here the page is 0 and not the saved 2, since a page number kept from the earlier rankings
    // means nothing on a new board.
    Rig.Model.RefreshBoard();
    EXPECT_FALSE(Rig.Model.bBrowsing);
    EXPECT_EQ(Rig.Model.BoardPage, 0);
}

TEST(BoardModel, TipsSayWhyABoardCannotBeBrowsed)
{
    FBoardRig Rig;
    EXPECT_EQ(Rig.Model.GetCategoryButtonTip(Style("SLICK")),
              "Offline, the rankings show the board you race. Other boards' records can be browsed on a server.");
    Rig.GoOnline({"records_db"});
    // This course is refused while "HV_vector" below is accepted: the case of the prefix does not
    // matter, but a capital V after it does.
    Rig.Host.Course = "hv_Vector";
    EXPECT_EQ(Rig.Model.GetBrowseTip(), "This server offers no records lookup for this map: the rankings show the board you race.");
    Rig.Host.Course = "HV_vector";
    EXPECT_EQ(Rig.Model.GetBrowseTip(), "Right-click to use the mouse, then pick a style or modifiers to browse that board's records.");
    Rig.Model.bMouseMode = true;
    EXPECT_EQ(Rig.Model.GetCategoryButtonTip(Style("SLICK")), "Looking up this map's boards\xE2\x80\xA6");
    EXPECT_EQ(Rig.Model.GetCategoryButtonTip(Weapons("RL")), "Looking up this map's boards\xE2\x80\xA6");
    // The raced style's tip needs no matrix, so it is ready while the other buttons are still
    // waiting for the lookup.
    EXPECT_EQ(Rig.Model.GetCategoryButtonTip(Style("CPM")), "CPM: the style you race.");
    // A server that cannot answer: every board counts as browsable.
    Rig.Link.bAccept = false;
    Rig.Model.bShown = true;
    Rig.Lookup.Tick(100.0, Rig.Model.MakeRecordsView());
    ASSERT_EQ(Rig.Lookup.GetMatrixState(), EZvkMatrixState::Unavailable);
    const std::string Course = ZvkCourseDisplayName("HV_vector");
    EXPECT_EQ(Rig.Model.GetCategoryButtonTip(Style("LEGACY")), "Show VQ3 records on " + Course + " (read only).");
    EXPECT_EQ(Rig.Model.GetCategoryButtonTip(Weapons("")), ZvkBoardDisplayName("CPM", "", 0) + ": the board you race.");
    // Flag 2 is haste. An unavailable matrix opens the boards the server could hold, and haste is
    // not among them until "haste_boards" is offered.
    EXPECT_FALSE(Rig.Model.IsBoardBrowsable("CPM", "", 2)) << "no haste boards on this server";
    EXPECT_EQ(Rig.Model.GetCategoryButtonTip(Haste), "No " + ZvkBoardDisplayName("CPM", "", 2) + " records on " + Course + " yet.");
}

TEST(BoardModel, AStyleWithRecordsOnlyOnItsLastSetBrowsesThatSet)
{
    FBoardRig Rig;
    Rig.GoOnline({"records_db", "haste_boards"});
    Rig.AnswerMatrix({"SLICK|RLPGHS"});
    // FLUX has no records on any set, so there is nothing to fall back on and the raced board
    // stays.
    Rig.Model.BrowseStyle("FLUX");
    EXPECT_FALSE(Rig.Model.bBrowsing);
    Rig.Model.BrowseStyle("SLICK");
    ASSERT_TRUE(Rig.Model.bBrowsing);
    // The matrix key "RLPGHS" is split into the weapon set "RLPG" and modifier flag 2.
    EXPECT_EQ(Rig.Model.Browsed.Weapons, "RLPG");
    EXPECT_EQ(Rig.Model.Browsed.ModFlags, 2);
    // Without haste boards that one is never browsable.
    Rig.Host.Offered.erase("haste_boards");
    // The matrix still lists the board; the offered features are checked again on each question,
    // so withdrawing one takes effect at once.
    EXPECT_FALSE(Rig.Model.IsBoardBrowsable("SLICK", "RLPG", 2));
}

TEST(BoardModel, TheHiddenBoardsViewStepsTheLookupAsTheWholeViewDoes)
{
    // Two boards that knew their matrix, hidden, see the same changes; one
    // ticks its lookup with the whole view and the clock, the other with the
    // hidden view and no clock.
    FBoardRig Whole;
    FBoardRig Hidden;
    for (FBoardRig* Rig : {&Whole, &Hidden})
    {
        Rig->GoOnline({"records_db"});
        Rig->AnswerMatrix({"CPM|"});
        Rig->Model.bShown = false;
    }
    struct FStep
    {
        const char* What;
        // A plain function pointer, so a change can hold no state of its own and does the same to
        // both rigs.
        void (*Change)(FBoardRig&);
        const char* ServerId;
    };
    // The changes add up: the other host keeps the new port, and the roster goes from a server
    // that has been welcomed again. The id is course@host:port, and it is empty without a welcome
    // or a roster.
    const FStep Steps[] = {
        {"nothing changes", [](FBoardRig&) {}, "hv_zz_loop@127.0.0.1:27960"},
        {"a browse starts", [](FBoardRig& Rig) { Rig.Model.bBrowsing = true; }, "hv_zz_loop@127.0.0.1:27960"},
        {"another port", [](FBoardRig& Rig) { Rig.Host.ServerPort = 27961; }, "hv_zz_loop@127.0.0.1:27961"},
        {"another host", [](FBoardRig& Rig) { Rig.Host.ServerHost = "10.0.0.2"; }, "hv_zz_loop@10.0.0.2:27961"},
        {"another course", [](FBoardRig& Rig) { Rig.Host.Course = "hv_vector"; }, "hv_vector@10.0.0.2:27961"},
        {"not welcomed", [](FBoardRig& Rig) { Rig.Host.bWelcomed = false; }, ""},
        {"welcomed again", [](FBoardRig& Rig) { Rig.Host.bWelcomed = true; }, "hv_vector@10.0.0.2:27961"},
        {"the roster goes", [](FBoardRig& Rig) { Rig.Host.bRoster = false; }, ""},
        {"the features go too", [](FBoardRig& Rig) { Rig.Host.Offered.clear(); }, ""},
    };
    double Now = 200.0;
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(Step.What);
        Now += 2.0;
        Step.Change(Whole);
        Step.Change(Hidden);
        Whole.Lookup.Tick(Now, Whole.Model.MakeRecordsView());
        // The hidden tick gets just the server id and the browsing flag. Whatever else the whole
        // view carries must therefore make no difference while the board is hidden.
        Hidden.Lookup.TickHidden(Hidden.Model.MakeHiddenServerId(), Hidden.Model.bBrowsing);
        // Checked against a written id as well as against the other rig, since both could be wrong
        // in the same way.
        EXPECT_EQ(Hidden.Lookup.GetServerId(), Step.ServerId);
        EXPECT_EQ(Hidden.Lookup.GetServerId(), Whole.Lookup.GetServerId());
        EXPECT_EQ(Hidden.Lookup.GetMatrixState(), Whole.Lookup.GetMatrixState());
        EXPECT_EQ(Hidden.Lookup.IsRequestPending(), Whole.Lookup.IsRequestPending());
        EXPECT_EQ(Hidden.Link.BrowseLeft, Whole.Link.BrowseLeft);
        EXPECT_EQ(Hidden.Link.Sent.size(), Whole.Link.Sent.size());
    }
    // Two counts of zero would also have been equal, so this makes sure that a browse really was
    // left during the steps.
    EXPECT_GT(Hidden.Link.BrowseLeft, 0) << "the browse was left";
}
