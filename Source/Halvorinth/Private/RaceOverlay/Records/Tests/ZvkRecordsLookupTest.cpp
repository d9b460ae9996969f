/*
 * Exercises the records lookup without a server or a real clock: a fake link records what is sent,
 * a view describes what the player sees, and times are passed in by hand. Most tests tick the
 * lookup until it sends, feed a reply carrying that request's id, then check the cached board and
 * whether another request follows. FFixture first ends the matrix request, so in tests that use it
 * Sent[0] is the matrix and Sent[1] the first page. Times are seconds, and steps of a tenth probe
 * each delay just before and at its end.
 */
#include "Game/RaceOverlay/Records/ZvkRecordsLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const char* const Ellipsis = "\xE2\x80\xA6";

// The lobby as the lookup sees it: what was sent, what it refuses.
class FFakeLink final : public IZvkRecordsLink
{
public:
    // Holds accepted messages only, so its size tells whether a tick sent something.
    std::vector<hv::FZvkJson> Sent;
    std::vector<std::string> Changed;
    int BrowseLeft = 0;
    bool bRefuse = false;
    // Empty means no row belongs to the player.
    std::string SelfName;

    bool SendFeatureRequest(const hv::FZvkJson& Message) override
    {
        // Refuses before recording, so a refused request leaves no trace in Sent.
        if (bRefuse)
            return false;
        Sent.push_back(Message);
        return true;
    }
    // Gives just the type and text. The request_id, offset and category that tests find in Sent
    // are put in by the lookup afterwards.
    std::shared_ptr<hv::FZvkJson> CompileQuery(std::string_view QueryText) override
    {
        // The compiled form is the query compiler's; the text is kept to be read back.
        auto Request = std::make_shared<hv::FZvkJson>(hv::FZvkJson::object());
        (*Request)["type"] = "db_query";
        (*Request)["text"] = std::string(QueryText);
        return Request;
    }
    bool IsSelf(std::string_view Player, std::string_view) const override { return !SelfName.empty() && Player == SelfName; }
    void OnBoardRecordsChanged(std::string_view Key) override { Changed.emplace_back(Key); }
    void OnBrowseLeft() override { ++BrowseLeft; }

    // Empty before the first send; a reply must carry this id to be taken as the answer.
    std::string LastId() const { return Sent.empty() ? std::string() : Sent.back()["request_id"].get<std::string>(); }
};

// A view in which everything needed is on and a board is being browsed; tests switch off what they
// need absent.
FZvkRecordsView BrowsingView(bool bSegmented = false)
{
    FZvkRecordsView View;
    View.bConnected = View.bServerRoster = View.bRecordsDb = View.bRecordsBrowser = true;
    View.bBoardShown = View.bMouseMode = true;
    View.CourseId = "hv_vector";
    View.CourseTitle = "Vector";
    View.ServerHost = "127.0.0.1";
    View.ServerPort = 27960;
    View.bBrowsing = true;
    // Style, weapons, tag flags and TAS. Flag 1 is FJ, so the key is "CPM|RLFJ|normal", or
    // "CPM|RLFJ|segmented" when bSegmented is set.
    View.Browsed = {"CPM", "RL", 1, bSegmented};
    View.RowsPerColumn = 8;
    return View;
}

hv::FZvkJson Row(const char* Course, const char* Style, const char* Mods, const char* Player, double Time)
{
    return {{"course", Course}, {"style", Style}, {"mods", Mods}, {"player", Player}, {"time", Time}};
}

// The style and mods match the browsed board and the times rise by a second, so with the default
// course the page is acceptable. Another course makes it one to reject.
hv::FZvkJson Rows(int Count, const char* Course = "hv_vector")
{
    hv::FZvkJson Out = hv::FZvkJson::array();
    for (int Index = 0; Index < Count; ++Index)
        Out.push_back(Row(Course, "CPM", "RLFJ", "runner", 10.0 + Index));
    return Out;
}

// Gets past the matrix so the next request is the first page of the browsed board.
struct FFixture
{
    // Must stay above Lookup: members are built in declaration order, and Lookup takes a reference
    // to Link.
    FFakeLink Link;
    FZvkRecordsLookup Lookup{Link};
    FZvkRecordsView View = BrowsingView();
    double Now = 100.0;

    FFixture()
    {
        Lookup.Tick(Now, View);
        // A final error ends the matrix request, so it no longer holds up the page requests.
        Lookup.HandleReply(Now, View, {{"type", "db_error"}, {"code", "off"}, {"request_id", Link.LastId()}});
    }
    // Stamps the reply with the newest request's id. A late or foreign reply has to go to
    // HandleReply directly.
    void Answer(hv::FZvkJson Reply)
    {
        Reply["request_id"] = Link.LastId();
        Lookup.HandleReply(Now, View, Reply);
    }
    // Find gives null until the board has an entry, so call this only after a page has been
    // requested or refused.
    const FZvkBoardRecords& Board() const { return *Lookup.Find("CPM|RLFJ|normal"); }
};
}  // namespace

TEST(RecordsLookup, QueryTextQuotesEveryValue)
{
    // Without a fingerprint the query has no such condition and asks for up to 100 rows.
    EXPECT_EQ(ZvkBuildRecordsQueryText("hv_vector", "CPM", "RLFJ", ""),
              "SELECT rank, player, course, time, date, style, mods, max_speed, avg_speed, distance FROM records WHERE "
              "course = 'hv_vector' AND style = 'CPM' AND mods = 'RLFJ' ORDER BY time LIMIT 100;");
    // The quote in the course id is doubled, which keeps it inside the SQL string. Empty mods are
    // still compared, so a board without modifiers doesn't match all of them; a fingerprint
    // narrows the limit to 1.
    EXPECT_EQ(ZvkBuildRecordsQueryText("o'x", "CPM", "", "ab12"),
              "SELECT rank, player, course, time, date, style, mods, max_speed, avg_speed, distance FROM records WHERE "
              "course = 'o''x' AND style = 'CPM' AND mods = '' AND fingerprint = 'ab12' ORDER BY time LIMIT 1;");
}

TEST(RecordsLookup, BoardNamesModifierTagsAndCourseIds)
{
    EXPECT_EQ(ZvkBoardDisplayName("CPM", "", 0), "CPM");
    // The stored style LEGACY is shown as VQ3.
    EXPECT_EQ(ZvkBoardDisplayName("LEGACY", "RLPG", 0), "VQ3 +RL+PG");
    EXPECT_EQ(ZvkBoardDisplayName("CPM", "", 3), "CPM +\xE2\x9A\xA1+FJ");

    struct FSplit
    {
        const char* Text;
        const char* Weapons;
        int32_t Flags;
    };
    // Tags are read from the end of the text, FJ before HS. In "HSFJ" only FJ counts as a tag, and
    // HS stays among the weapons.
    for (const FSplit& Case : {FSplit{"rlpgfjhs", "RLPG", 3}, FSplit{"PGHS", "PG", 2}, FSplit{"FJ", "", 1}, FSplit{"", "", 0},
                               FSplit{"HSFJ", "HS", 1}})
    {
        std::string Weapons;
        // Starts at a value that isn't a valid result, so a Flags left unset would fail even where
        // 0 is expected.
        int32_t Flags = -1;
        ZvkSplitModifierTags(Case.Text, Weapons, Flags);
        EXPECT_EQ(Weapons, Case.Weapons) << Case.Text;
        EXPECT_EQ(Flags, Case.Flags) << Case.Text;
    }
    // The key is in capitals whatever case came in, and flags 3 appends FJ and then HS.
    EXPECT_EQ(ZvkBrowseKey({"cpm", "rl", 3, true}), "CPM|RLFJHS|segmented");

    struct FCourse
    {
        const char* Id;
        bool bOk;
    };
    // The prefix may be in capitals but the rest may not, and something must follow it. The two
    // long ids lie on either side of the length limit.
    for (const FCourse& Case : {FCourse{"hv_vector", true}, FCourse{"HV_vector", true}, FCourse{"hv_Vector", false},
                                FCourse{"hv_", false}, FCourse{"hv_a", true}, FCourse{"hv_aaaaaaaaaaaaaaaaaaaaaaaaaaaaa", true},
                                FCourse{"hv_aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false}, FCourse{"q3dm17", false},
                                FCourse{"hv_o'x", false}})
        EXPECT_EQ(ZvkIsBrowsableCourseId(Case.Id), Case.bOk) << Case.Id;
}

TEST(RecordsLookup, MatrixWaitsForTheMouseAndABusyServerIsAskedAgainThreeSecondsOn)
{
    FFakeLink Link;
    FZvkRecordsLookup Lookup(Link);
    FZvkRecordsView View = BrowsingView();
    View.bBrowsing = false;
    View.bMouseMode = false;
    // Board shown but no mouse mode: the matrix isn't asked for. Line by line the same time is
    // used again below, so the mouse alone makes the difference.
    Lookup.Tick(100.0, View);
    EXPECT_TRUE(Link.Sent.empty());

    View.bMouseMode = true;
    Lookup.Tick(100.0, View);
    ASSERT_EQ(Link.Sent.size(), 1u);
    EXPECT_EQ(Link.Sent[0]["type"], "db_matrix");
    EXPECT_EQ(Link.Sent[0]["course"], "hv_vector");
    EXPECT_EQ(Link.LastId().size(), 32u);
    EXPECT_EQ(Lookup.GetMatrixState(), EZvkMatrixState::Asked);

    // An answer to someone else's request is left alone.
    Lookup.HandleReply(100.5, View, {{"type", "db_result"}, {"request_id", "0"}, {"cells", hv::FZvkJson::object()}});
    EXPECT_EQ(Lookup.GetMatrixState(), EZvkMatrixState::Asked);

    Lookup.HandleReply(100.5, View, {{"type", "db_error"}, {"code", "busy"}, {"request_id", Link.LastId()}});
    EXPECT_EQ(Lookup.GetMatrixState(), EZvkMatrixState::Unknown);
    // The three seconds count from the busy reply at 100.5, not from the request at 100, so 103.4
    // is too early and 103.5 is due.
    Lookup.Tick(103.4, View);
    EXPECT_EQ(Link.Sent.size(), 1u);
    Lookup.Tick(103.5, View);
    ASSERT_EQ(Link.Sent.size(), 2u);

    // Mixes good and malformed cells: an object counts as a board, even an empty one or one under
    // empty mods, while the number under PG and the text under VQ3 are passed over without
    // spoiling the rest.
    hv::FZvkJson Cells = {{"CPM", {{"", hv::FZvkJson::object()}, {"RLFJ", hv::FZvkJson::object()}, {"PG", 3}}},
                          {"VQ3", "not a board"}};
    Lookup.HandleReply(104.0, View, {{"type", "db_result"}, {"request_id", Link.LastId()}, {"cells", Cells}});
    EXPECT_EQ(Lookup.GetMatrixState(), EZvkMatrixState::Known);
    EXPECT_EQ(Lookup.GetBrowsableBoards(), (std::vector<std::string>{"CPM|", "CPM|RLFJ"}));
}

TEST(RecordsLookup, PageRequestsAreSpacedAndCarryOffsetAndCategory)
{
    FFixture F;
    // The gap counts from the matrix request at 100 and holds although that request has been
    // answered; a full second later the page goes out.
    F.Lookup.Tick(F.Now + 0.5, F.View);
    EXPECT_EQ(F.Link.Sent.size(), 1u) << "a second request inside the gap";
    F.Now += 1.0;
    F.Lookup.Tick(F.Now, F.View);
    ASSERT_EQ(F.Link.Sent.size(), 2u);
    const hv::FZvkJson& Page = F.Link.Sent[1];
    EXPECT_EQ(Page["type"], "db_query");
    EXPECT_EQ(Page["offset"], 0);
    EXPECT_EQ(Page["category"], "normal");
    EXPECT_NE(Page["text"].get<std::string>().find("mods = 'RLFJ' ORDER BY time LIMIT 100;"), std::string::npos);

    // One in flight at a time, however long the gap since.
    F.Lookup.Tick(F.Now + 5.0, F.View);
    EXPECT_EQ(F.Link.Sent.size(), 2u);

    F.Link.SelfName = "me";
    // One row is the player's, and another lacks its time and has text for a speed. Faulty fields
    // fall back to 0 and -1, and the row and page are still kept.
    hv::FZvkJson Got = Rows(3);
    Got[1]["player"] = "me";
    Got[2].erase("time");
    Got[2]["max_speed"] = "fast";
    F.Answer({{"type", "db_result"}, {"rows", Got}, {"total", 240}});
    ASSERT_EQ(F.Board().Pages.at(0).size(), 3u);
    EXPECT_EQ(F.Board().Total, 240);
    // The index counts from 0 over the whole board, so the second row is 1.
    EXPECT_EQ(F.Board().OwnIndex, 1);
    EXPECT_DOUBLE_EQ(F.Board().Pages.at(0)[2].Seconds, 0.0);
    EXPECT_DOUBLE_EQ(F.Board().Pages.at(0)[2].MaxSpeed, -1.0);

    // Page 7 of 16 rows shows rows 112 to 127: page 1 is asked next.
    F.View.BoardPage = 7;
    F.Now += 1.0;
    F.Lookup.Tick(F.Now, F.View);
    ASSERT_EQ(F.Link.Sent.size(), 3u);
    EXPECT_EQ(F.Link.Sent[2]["offset"], 100);
}

TEST(RecordsLookup, BadPagesAreRejectedWholeWithASentence)
{
    // The cases keep pointers into this string, so it has to outlive them.
    const std::string CantShow = "This server can't show CPM +RL+FJ records for Vector.";
    struct FCase
    {
        const char* Name;
        hv::FZvkJson Reply;
        bool bSegmented;
        const char* Message;
        int32_t Total;
    };
    // A Total of -1 marks a rejected page. A missing category passes for the normal board but not
    // for TAS, and a given one is compared without regard to case. A missing total becomes the row
    // count, here 4, and a negative one becomes 0.
    const FCase Cases[] = {
        {"101 rows", {{"type", "db_result"}, {"rows", Rows(101)}}, false, CantShow.c_str(), -1},
        {"another course", {{"type", "db_result"}, {"rows", Rows(2, "hv_other")}}, false, CantShow.c_str(), -1},
        {"rows not an array", {{"type", "db_result"}, {"rows", "many"}}, false, CantShow.c_str(), -1},
        {"a final error", {{"type", "db_error"}, {"code", "denied"}}, false, CantShow.c_str(), -1},
        {"no category, TAS board", {{"type", "db_result"}, {"rows", Rows(1)}}, true,
         "This server can't show TAS CPM +RL+FJ records for Vector.", -1},
        {"wrong category", {{"type", "db_result"}, {"rows", Rows(1)}, {"category", "segmented"}}, false, CantShow.c_str(), -1},
        {"no category, normal board, no total", {{"type", "db_result"}, {"rows", Rows(4)}}, false, "", 4},
        {"negative total", {{"type", "db_result"}, {"rows", Rows(1)}, {"total", -5}, {"category", "NORMAL"}}, false, "", 0},
    };
    for (const FCase& Case : Cases)
    {
        FFixture F;
        F.View = BrowsingView(Case.bSegmented);
        F.Now += 1.0;
        F.Lookup.Tick(F.Now, F.View);
        F.Answer(Case.Reply);
        // Looked up by the view's own key, since F.Board() would miss the TAS case.
        const FZvkBoardRecords* Board = F.Lookup.Find(ZvkBrowseKey(F.View.Browsed));
        ASSERT_NE(Board, nullptr) << Case.Name;
        EXPECT_EQ(Board->Message, Case.Message) << Case.Name;
        EXPECT_EQ(Board->Total, Case.Total) << Case.Name;
        EXPECT_EQ(Board->Pages.empty(), Case.Total < 0) << Case.Name;
        // A standing sentence asks no more.
        const size_t Before = F.Link.Sent.size();
        // Thirty seconds is longer than the retry delays tested below, so a planned retry would
        // show here.
        F.Lookup.Tick(F.Now + 30.0, F.View);
        EXPECT_EQ(F.Link.Sent.size() > Before, false) << Case.Name;
    }
}

TEST(RecordsLookup, BusyAndRateAreRetriedAfterTheirDelays)
{
    struct FCase
    {
        const char* Code;
        double Delay;
        std::string Message;
    };
    // Busy tells the player to wait, while the rate limit is retried without a message.
    for (const FCase& Case : {FCase{"busy", 3.0, std::string("The server is preparing these records. Trying again") + Ellipsis},
                              FCase{"rate", 2.0, ""}})
    {
        FFixture F;
        F.Now += 1.0;
        F.Lookup.Tick(F.Now, F.View);
        F.Answer({{"type", "db_error"}, {"code", Case.Code}});
        EXPECT_EQ(F.Board().Message, Case.Message) << Case.Code;
        F.Lookup.Tick(F.Now + Case.Delay - 0.1, F.View);
        // Two are the matrix and the first page; a third would be a retry sent too early.
        EXPECT_EQ(F.Link.Sent.size(), 2u) << Case.Code;
        F.Lookup.Tick(F.Now + Case.Delay, F.View);
        ASSERT_EQ(F.Link.Sent.size(), 3u) << Case.Code;
        EXPECT_EQ(F.Link.Sent[2]["offset"], 0);
        // Sending the retry clears the waiting message, before an answer has come.
        EXPECT_EQ(F.Board().Message, "") << Case.Code;
    }
}

TEST(RecordsLookup, AnUnansweredPageTimesOutAndALateAnswerIsIgnored)
{
    FFixture F;
    F.Now += 1.0;
    F.Lookup.Tick(F.Now, F.View);
    // Kept now, because LastId changes with the next request.
    const std::string Late = F.Link.LastId();

    // Hidden, the board runs no time-out.
    F.View.bBoardShown = false;
    F.View.bBrowsing = false;
    // Forty seconds is well past the limit, yet the request stays pending because the board is
    // hidden. The next ticks go back to an earlier time, which works because the lookup takes time
    // only from its callers.
    F.Lookup.Tick(F.Now + 40.0, F.View);
    EXPECT_TRUE(F.Lookup.IsRequestPending());
    F.View = BrowsingView();

    F.Lookup.Tick(F.Now + 15.9, F.View);
    EXPECT_TRUE(F.Lookup.IsRequestPending());
    // The limit is 16 seconds from sending; at 15.9 the request was still waiting.
    F.Lookup.Tick(F.Now + 16.0, F.View);
    EXPECT_FALSE(F.Lookup.IsRequestPending());
    EXPECT_EQ(F.Board().Message, std::string("The server didn't answer. Trying again") + Ellipsis);

    // The id belongs to the request already given up, so its rows must not be stored.
    F.Lookup.HandleReply(F.Now + 17.0, F.View, {{"type", "db_result"}, {"rows", Rows(2)}, {"request_id", Late}});
    EXPECT_TRUE(F.Board().Pages.empty());

    // The retry waits ten seconds from the time-out, 16 + 10 = 26, and the late reply at 17 didn't
    // move it.
    F.Lookup.Tick(F.Now + 25.9, F.View);
    EXPECT_EQ(F.Link.Sent.size(), 2u);
    F.Lookup.Tick(F.Now + 26.0, F.View);
    EXPECT_EQ(F.Link.Sent.size(), 3u);
    EXPECT_EQ(F.Board().Message, "");
}

TEST(RecordsLookup, MatrixTimeOutAndRefusalMakeItUnavailable)
{
    FFakeLink Link;
    FZvkRecordsLookup Lookup(Link);
    FZvkRecordsView View = BrowsingView();
    View.bBrowsing = false;
    Lookup.Tick(100.0, View);
    Lookup.Tick(116.0, View);
    EXPECT_EQ(Lookup.GetMatrixState(), EZvkMatrixState::Unavailable);
    // Unlike a busy reply, a time-out is final for the matrix: 84 seconds later it hasn't been
    // asked for again.
    Lookup.Tick(200.0, View);
    EXPECT_EQ(Link.Sent.size(), 1u);

    FFakeLink Refusing;
    Refusing.bRefuse = true;
    FZvkRecordsLookup Refused(Refusing);
    // A link that refuses makes the matrix unavailable at once, with no request left to wait for.
    Refused.Tick(100.0, View);
    EXPECT_EQ(Refused.GetMatrixState(), EZvkMatrixState::Unavailable);
    EXPECT_FALSE(Refused.IsRequestPending());

    // A refused page leaves the sentence, not a hang.
    FFixture F;
    // Set after the fixture is built, since its constructor needs the matrix request to go
    // through.
    F.Link.bRefuse = true;
    F.Lookup.Tick(F.Now + 1.0, F.View);
    EXPECT_EQ(F.Board().Message, "This server can't show CPM +RL+FJ records for Vector.");
}

TEST(RecordsLookup, OwnRankIsAskedOnceForALongBoard)
{
    FFixture F;
    F.View.OwnFingerprint = "abcd-ef01-2345-6789";
    F.Now += 1.0;
    F.Lookup.Tick(F.Now, F.View);
    // A full page of 100 out of 250 with none of the player's rows leaves the rank unknown, which
    // is what prompts the separate query.
    F.Answer({{"type", "db_result"}, {"rows", Rows(100)}, {"total", 250}});
    EXPECT_EQ(F.Board().OwnIndex, -1);

    F.Now += 1.0;
    F.Lookup.Tick(F.Now, F.View);
    ASSERT_EQ(F.Link.Sent.size(), 3u);
    const hv::FZvkJson& Own = F.Link.Sent[2];
    // The own-rank query asks for a single row and has no page, hence no offset.
    EXPECT_FALSE(Own.contains("offset"));
    EXPECT_NE(Own["text"].get<std::string>().find("fingerprint = 'abcd-ef01-2345-6789' ORDER BY time LIMIT 1;"),
              std::string::npos);
    F.Answer({{"type", "db_result"}, {"rows", hv::FZvkJson::array({hv::FZvkJson{{"rank", 137}}})}});
    // Ranks count from 1 and indexes from 0, so rank 137 is stored as 136.
    EXPECT_EQ(F.Board().OwnIndex, 136);

    // With the rank known and the first page cached, nothing more is asked.
    F.Lookup.Tick(F.Now + 10.0, F.View);
    EXPECT_EQ(F.Link.Sent.size(), 3u);
}

TEST(RecordsLookup, AnotherServerOrCourseDropsTheCacheAndLeavesBrowsing)
{
    FFixture F;
    F.Now += 1.0;
    F.Lookup.Tick(F.Now, F.View);
    const std::string Late = F.Link.LastId();
    EXPECT_NE(F.Lookup.Find("CPM|RLFJ|normal"), nullptr);

    // Compared as a difference, so a call made earlier, during set-up, doesn't matter.
    const int LeftBefore = F.Link.BrowseLeft;
    F.View.ServerPort = 27961;
    // Only 0.1 s after the last request: the cache is dropped at once and doesn't wait for the gap
    // between requests.
    F.Lookup.Tick(F.Now + 0.1, F.View);
    EXPECT_EQ(F.Link.BrowseLeft, LeftBefore + 1);
    EXPECT_EQ(F.Lookup.Find("CPM|RLFJ|normal"), nullptr);
    EXPECT_EQ(F.Lookup.GetMatrixState(), EZvkMatrixState::Unknown);
    EXPECT_FALSE(F.Lookup.IsRequestPending());
    // The id is made of course, host and port, so a change in one of them counts as another
    // server.
    EXPECT_EQ(F.Lookup.GetServerId(), "hv_vector@127.0.0.1:27961");

    // The old server's answer must not bring the dropped board back.
    F.Lookup.HandleReply(F.Now + 0.2, F.View, {{"type", "db_result"}, {"rows", Rows(2)}, {"request_id", Late}});
    EXPECT_EQ(F.Lookup.Find("CPM|RLFJ|normal"), nullptr);
}

// The hidden board follows the server by its id without regard to case: the
// same id, to the letter or in other letters, keeps what was fetched and the
// id as first held; another id, or none, drops the cache and is held.
TEST(RecordsLookup, TheHiddenBoardKeepsItsCacheForTheSameServerInAnyCase)
{
    struct FStep
    {
        const char* ServerId;
        bool bCacheKept;
        const char* HeldId;
    };
    const FStep Steps[] = {
        {"hv_vector@127.0.0.1:27960", true, "hv_vector@127.0.0.1:27960"},
        {"HV_Vector@127.0.0.1:27960", true, "hv_vector@127.0.0.1:27960"},
        {"hv_vector@127.0.0.1:27961", false, "hv_vector@127.0.0.1:27961"},
        {"", false, ""},
    };
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(Step.ServerId);
        // A new fixture for each step, so each starts from the same held id and a filled cache.
        FFixture F;
        F.Now += 1.0;
        F.Lookup.Tick(F.Now, F.View);
        // Without an entry to begin with, a missing one afterwards would prove nothing.
        ASSERT_NE(F.Lookup.Find("CPM|RLFJ|normal"), nullptr);
        F.Lookup.TickHidden(Step.ServerId, false);
        EXPECT_EQ(F.Lookup.Find("CPM|RLFJ|normal") != nullptr, Step.bCacheKept);
        EXPECT_EQ(F.Lookup.GetServerId(), Step.HeldId);
    }
}
