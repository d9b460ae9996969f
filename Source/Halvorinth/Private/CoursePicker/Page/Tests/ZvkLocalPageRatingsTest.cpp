// The Local page's ratings over a scripted game server on 127.0.0.1: the
// listed courses are asked for once, the answers show as stars, and the
// page sends nothing where the server offers no ratings.
#include "Game/CoursePicker/Public/ZvkLocalPage.h"

#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "ZvkLobbyScriptedSession.h"

#include <memory>

namespace
{
// The UTF-8 bytes are written as escapes, so the comparisons do not depend on the encoding the
// compiler assumes for the source.
const std::string Star = "\xE2\x98\x85";
const std::string Loading = "Loading\xE2\x80\xA6";

// Repeats the whole multi-byte character, so Stars(4) is four characters but twelve bytes.
// Stars(0) is empty.
std::string Stars(int Count)
{
    std::string Text;
    for (int Each = 0; Each < Count; ++Each)
        Text += Star;
    return Text;
}

// The title is the id without its first three characters: "hv_alpha" becomes "alpha". An id
// shorter than three characters would make substr throw.
FZvkCourseInfo Course(const std::string& Id)
{
    FZvkCourseInfo Made;
    Made.Id = Id;
    Made.Title = Id.substr(3);
    Made.LocalMapPath = "/maps/" + Id + ".map";
    return Made;
}

// Size and hashes are the same for every course; only the id tells the entries apart in these
// tests.
hv::FZvkJson Listed(const std::string& Id) { return {{"id", Id}, {"size", 1000}, {"map_hash", 7}, {"sha256", std::string(64, 'a')}}; }

// A welcome to a server that lists alpha, bravo and zulu (this PC has no zulu).
hv::FZvkJson Welcome(const hv::FZvkJson& Features)
{
    // Features says what the server can do, while the "maps" key set below is its actual course
    // list. The list is sent whatever the features are.
    hv::FZvkJson Made = ZvkTestWelcome(Features);
    Made["maps"] = hv::FZvkJson::array({Listed("hv_alpha"), Listed("hv_bravo"), Listed("hv_zulu")});
    return Made;
}

// A count of 0 is the answer for a course that was asked for and has no ratings. Own is the
// player's own rating and stays 0 unless a test sets it.
hv::FZvkJson Row(const std::string& Course, int Count, double Average, int Own = 0)
{
    return {{"course", Course}, {"count", Count}, {"average", Average}, {"your_rating", Own}};
}
}

class FZvkLocalPageRatingsTest : public FZvkDesktopWidgetTest
{
protected:
    // Builds a page over three local courses with a fresh state each time, so no filter or
    // selection carries over. The session is held as a bare pointer that the Lobby callback
    // dereferences, so no frame may run on the page once its session is gone. A null session gives
    // the page a null client.
    std::shared_ptr<SZvkLocalPage> MakePage(FZvkScriptedLobbySession* Session)
    {
        FZvkLocalPageSources Sources;
        Sources.GetCourses = [] { return std::vector<FZvkCourseInfo>{Course("hv_alpha"), Course("hv_bravo"), Course("hv_delta")}; };
        Sources.StartCourse = [](const std::string&) {};
        // Clock and bOnline are read through this at each call, so a test can change them after
        // the page is made.
        Sources.Clock = [this] { return Clock; };
        Sources.IsOnline = [this] { return bOnline; };
        Sources.Lobby = [Session]() -> FZvkLobbyClient* { return Session ? &Session->Client() : nullptr; };
        auto Page = SZvkLocalPage::Make(std::move(Sources), std::make_shared<FZvkLocalPageState>());
        Place(Page, 0.0f, 0.0f, 1400.0f, 800.0f);
        return Page;
    }
    // Frames of the page, each followed by the client's exchange with the peer.
    void Frames(FZvkScriptedLobbySession& Session, int Count)
    {
        for (int Each = 0; Each < Count; ++Each)
        {
            // The page goes first so that a request it makes can leave in the same round. An
            // answer read by the pump is seen by the page only in the next frame, which is why
            // tests run more than one round after Say.
            Driver.Frame();
            Session.Pump();
        }
    }

    // Moves only when a test adds to it, so the page's half-minute wait takes no real time. The
    // client's spacing between requests does not follow it.
    double Clock = 100.0;
    bool bOnline = true;
};

TEST_F(FZvkLocalPageRatingsTest, TheListedCoursesAreAskedForOnceAndTheirAnswersShowAsStars)
{
    FZvkScriptedLobbySession Session(Welcome(hv::FZvkJson::array({"maps", "map_ratings"})));
    ASSERT_TRUE(Session.bReady);
    auto Page = MakePage(&Session);
    Frames(Session, 3);

    // What remains is the overlap of both lists: hv_delta is on this PC but not on the server, and
    // hv_zulu is on the server but not on this PC.
    EXPECT_EQ(Page->GetGrid()->GetFilteredCourseIds(), (std::vector<std::string>{"hv_alpha", "hv_bravo"}))
        << "on a server that lists its courses only those can be raced";
    // Heard gives every message of that type so far. The counts in these tests are therefore
    // totals, and a size of 1 later on means that nothing new was sent.
    std::vector<hv::FZvkJson> Asked = Session.Heard("map_ratings_get");
    ASSERT_EQ(Asked.size(), 1u) << Session.Peer.Received;
    EXPECT_EQ(Asked[0]["courses"], hv::FZvkJson::array({"hv_alpha", "hv_bravo"})) << "the page's courses the server has, in the page's order";
    EXPECT_EQ(Driver.TextOf("CourseRatingText_hv_alpha"), Loading);
    EXPECT_EQ(Driver.TextOf("CourseStars_hv_alpha"), "");

    // 3.6 rounds to 4 of 5 stars; bravo was asked for and nobody rated it.
    Session.Say({{"type", "map_ratings_result"},
                 {"request_id", Asked[0]["request_id"]},
                 {"scope", "network"},
                 {"rows", hv::FZvkJson::array({Row("hv_alpha", 7, 3.6), Row("hv_bravo", 0, 0.0)})}});
    Frames(Session, 3);
    EXPECT_EQ(Driver.TextOf("CourseStars_hv_alpha"), Stars(4));
    // The empty stars are a text of their own, and together the two always make five here: 4
    // filled and 1 empty.
    EXPECT_EQ(Driver.TextOf("CourseNoStars_hv_alpha"), Stars(1));
    EXPECT_EQ(Driver.TextOf("CourseRatingText_hv_alpha"), " (7)");
    EXPECT_EQ(Driver.TextOf("CourseStars_hv_bravo"), "");
    EXPECT_EQ(Driver.TextOf("CourseRatingText_hv_bravo"), "Unrated");

    // The answer changed the cache: the page looks again, but nothing known is asked twice.
    Clock += 20.0;
    // The clock went from 100 to 120, still less than half a minute after the ask.
    Frames(Session, 5);
    EXPECT_EQ(Session.Heard("map_ratings_get").size(), 1u) << Session.Peer.Received;

    // Half a minute on, the listed courses are asked for again, known ones included.
    Clock += 15.0;
    // At 135 the first ask is 35 seconds old, which is past the half minute.
    Frames(Session, 2);
    // The client keeps a second between requests; it sends this one when that has passed.
    EXPECT_TRUE(Session.PumpUntil([&] { return Session.Heard("map_ratings_get").size() >= 2; }));
    Asked = Session.Heard("map_ratings_get");
    ASSERT_EQ(Asked.size(), 2u) << Session.Peer.Received;
    EXPECT_EQ(Asked[1]["courses"], hv::FZvkJson::array({"hv_alpha", "hv_bravo"}));
}

TEST_F(FZvkLocalPageRatingsTest, RefreshRatingsAsksAgainForKnownCoursesButNotWhileAnAskIsOpen)
{
    FZvkScriptedLobbySession Session(Welcome(hv::FZvkJson::array({"maps", "map_ratings"})));
    ASSERT_TRUE(Session.bReady);
    auto Page = MakePage(&Session);
    Frames(Session, 3);
    // Looks the button up again at each call and dereferences the result, so it may be used only
    // while the page is on the screen.
    const auto Enabled = [&] { return Driver.Find("MapRatingsRefresh")->IsEnabled(); };
    EXPECT_FALSE(Driver.IsShown("MapRatingsRefresh")) << "in the filter controls, folded at first";
    ASSERT_TRUE(Driver.Click("MapFilters"));
    ASSERT_TRUE(Driver.IsShown("MapRatingsRefresh"));
    EXPECT_EQ(ZvkLabelOf(Driver, "MapRatingsRefresh"), "Refresh ratings");
    std::vector<hv::FZvkJson> Asked = Session.Heard("map_ratings_get");
    ASSERT_EQ(Asked.size(), 1u) << Session.Peer.Received;
    EXPECT_FALSE(Enabled()) << "the first ask is still open";
    Driver.Click("MapRatingsRefresh");
    Frames(Session, 2);
    EXPECT_EQ(Session.Heard("map_ratings_get").size(), 1u) << "a click on the disabled button asks nothing";
    // Nothing rated passes a star filter yet: the empty list says why.
    EXPECT_FALSE(Driver.IsShown("CourseListEmpty"));
    // With no rating known yet, a minimum of three stars leaves no course, and the text for the
    // empty list appears.
    Page->GetGrid()->SetMinStars(3);
    Frames(Session, 1);
    EXPECT_TRUE(Driver.IsShown("CourseListEmpty"));
    EXPECT_EQ(Driver.TextOf("CourseListEmpty"), "Loading ratings\xE2\x80\xA6");
    Page->GetGrid()->SetMinStars(0);

    Session.Say({{"type", "map_ratings_result"},
                 {"request_id", Asked[0]["request_id"]},
                 {"scope", "network"},
                 {"rows", hv::FZvkJson::array({Row("hv_alpha", 7, 3.6), Row("hv_bravo", 0, 0.0)})}});
    Frames(Session, 3);
    ASSERT_TRUE(Enabled());
    // Both are known, and well inside the half minute: only the button asks for them again.
    ASSERT_TRUE(Driver.Click("MapRatingsRefresh"));
    // Read before the session is pumped, so the button has to go dead on the click itself and not
    // when the message leaves.
    EXPECT_FALSE(Enabled()) << "the new ask is queued or open";
    EXPECT_TRUE(Session.PumpUntil([&] { return Session.Heard("map_ratings_get").size() >= 2; }));
    Asked = Session.Heard("map_ratings_get");
    ASSERT_EQ(Asked.size(), 2u) << Session.Peer.Received;
    EXPECT_EQ(Asked[1]["courses"], hv::FZvkJson::array({"hv_alpha", "hv_bravo"}));

    // A refused ask ends the wait, so the button comes back for another try.
    Session.Say({{"type", "map_ratings_error"}, {"request_id", Asked[1]["request_id"]}, {"message", "Ratings are resting"}});
    // The error carries the second ask's request_id, which ties it to the ask the button is
    // waiting for.
    Frames(Session, 3);
    EXPECT_TRUE(Enabled()) << Session.Peer.Received;
    // Five stars is more than either course has: alpha shows four and bravo is unrated. The list
    // is empty again, and this time the text tells of the failed ask.
    Page->GetGrid()->SetMinStars(5);
    Frames(Session, 1);
    EXPECT_EQ(Driver.TextOf("CourseListEmpty"), "Ratings unavailable \xC2\xB7 Refresh to retry");
    Page->GetGrid()->SetMinStars(0);
    Page->GetGrid()->SetSearchText("zzz");
    Frames(Session, 1);
    EXPECT_EQ(Driver.TextOf("CourseListEmpty"), "No map matches.") << "no star filter: nothing to wait for";
}

TEST_F(FZvkLocalPageRatingsTest, AStarClickRatesTheSelectedCourseOnceItsRatingIsKnown)
{
    FZvkScriptedLobbySession Session(Welcome(hv::FZvkJson::array({"maps", "map_ratings", "identity"})), true);
    ASSERT_TRUE(Session.bReady);
    ASSERT_TRUE(Session.Client().IsIdentified());
    auto Page = MakePage(&Session);
    Frames(Session, 2);
    const std::vector<hv::FZvkJson> Asked = Session.Heard("map_ratings_get");
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_FALSE(Page->GetGrid()->CanRateSelected()) << "nothing to rate before the course's rating is known";
    // Alpha's row says the player already gave it 5 stars. The rating of 3 sent below shows that
    // an earlier rating does not block a new one.
    Session.Say({{"type", "map_ratings_result"},
                 {"request_id", Asked[0]["request_id"]},
                 {"scope", "server"},
                 {"rows", hv::FZvkJson::array({Row("hv_alpha", 2, 4.5, 5), Row("hv_bravo", 1, 2.0)})}});
    Frames(Session, 3);
    // The test selects nothing itself; the page has picked its first listed course.
    ASSERT_EQ(Page->GetState().SelectedCourseId, "hv_alpha");
    ASSERT_TRUE(Page->GetGrid()->CanRateSelected());
    Page->GetGrid()->HandleRateClicked(3);
    // One exchange is enough and no page frame is needed, so the rating goes out straight from the
    // click handler.
    Session.Pump();
    const std::vector<hv::FZvkJson> Set = Session.Heard("map_rating_set");
    ASSERT_EQ(Set.size(), 1u) << Session.Peer.Received;
    EXPECT_EQ(Set[0]["course"], "hv_alpha");
    EXPECT_EQ(Set[0]["stars"], 3);
}

TEST_F(FZvkLocalPageRatingsTest, OfflineOrWithoutTheOfferNothingIsAskedAndTheColumnSaysSo)
{
    // Text is compared only where bColumnShown is true, so the offline case can leave it empty.
    struct FCase
    {
        const char* Name;
        bool bOnline;
        bool bOffered;
        bool bColumnShown;
        std::string Text;
        size_t Listed;
    };
    // Each case takes away one condition and keeps the other, so the silence has a single cause:
    // offline with ratings offered, then online without the offer.
    const FCase Cases[] = {
        {"offline", false, true, false, "", 3},
        // Without ratings or map sessions the server's list does not narrow the page's.
        {"online on a server without ratings", true, false, true, "Unavailable", 3},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The page of the previous case still refers to a session destroyed at the end of its loop
        // pass, so it has to leave the screen before frames run again.
        ClearScreen();
        FZvkScriptedLobbySession Session(Welcome(Case.bOffered ? hv::FZvkJson::array({"maps", "map_ratings"}) : hv::FZvkJson::array({"maps"})));
        ASSERT_TRUE(Session.bReady);
        bOnline = Case.bOnline;
        auto Page = MakePage(&Session);
        Frames(Session, 3);
        // The refresh button is folded away with the filters. Without this click it would count as
        // hidden in both cases, whatever the server offers.
        ASSERT_TRUE(Driver.Click("MapFilters"));
        EXPECT_TRUE(Session.Heard("map_ratings_get").empty()) << Session.Peer.Received;
        EXPECT_EQ(Driver.IsShown("MapColumnRating"), Case.bColumnShown);
        EXPECT_EQ(Driver.IsShown("CourseRating_hv_alpha"), Case.bColumnShown);
        EXPECT_EQ(Driver.IsShown("MapRatingsRefresh"), Case.bColumnShown);
        if (Case.bColumnShown)
        {
            EXPECT_FALSE(Driver.Find("MapRatingsRefresh")->IsEnabled()) << "nothing to refresh where ratings are not offered";
        }
        if (Case.bColumnShown)
        {
            EXPECT_EQ(Driver.TextOf("CourseRatingText_hv_alpha"), Case.Text);
            EXPECT_EQ(Driver.TextOf("CourseStars_hv_alpha"), "");
        }
        // All three local courses stay, hv_delta among them, although the welcome does not list
        // it.
        EXPECT_EQ(Page->GetGrid()->GetFilteredCourseIds().size(), Case.Listed);
    }
}
