/*
 * Drives FZvkMapRatings without a network: the tests pass times in as plain numbers and answer
 * requests with hand-built JSON. The usual path is Request to queue courses, MakeRequest to take a
 * batch, then HandleReply with a Result that copies the batch's id, after which cached states and
 * the status text are checked. Order matters, because a reply counts only while its request is
 * open, and a rating can be set only after a query has made the course Known. Expected numbers
 * follow the class limits, such as 256 courses and 3900 characters a query.
 */
#include "Game/Lobby/Public/ZvkMapRatings.h"

#include <gtest/gtest.h>

namespace
{
// Ids of exactly Length characters: "hv_" and digits.
std::vector<std::string> Courses(int Count, size_t Length)
{
    std::vector<std::string> Ids;
    for (int Index = 0; Index < Count; ++Index)
    {
        std::string Digits = std::to_string(Index);
        // Zeros fill the middle, so index 299 at length 10 gives "hv_0000299". Length must be at
        // least 3 plus the digits of the largest index, because the subtraction is unsigned and
        // would wrap to a huge count.
        Ids.push_back("hv_" + std::string(Length - 3 - Digits.size(), '0') + Digits);
    }
    return Ids;
}

// The numbers are taken as JSON values, not ints, so that a case can pass 3.5 as a count or 0.5 as
// an average.
hv::FZvkJson Row(const std::string& Course, hv::FZvkJson Count, hv::FZvkJson Average, hv::FZvkJson Own)
{
    return {{"course", Course}, {"count", Count}, {"average", Average}, {"your_rating", Own}};
}

hv::FZvkJson Result(const hv::FZvkJson& Request, hv::FZvkJson Rows, const char* Scope = "server")
{
    return {{"type", "map_ratings_result"}, {"request_id", Request["request_id"]}, {"scope", Scope}, {"rows", Rows}};
}

TEST(MapRatings, QueriesAreBoundedByCountAndLengthAndSpaced)
{
    FZvkMapRatings Ratings;
    Ratings.Request(Courses(300, 10), false);
    std::optional<hv::FZvkJson> First = Ratings.MakeRequest(100.0);
    ASSERT_TRUE(First);
    EXPECT_EQ((*First)["type"], "map_ratings_get");
    EXPECT_EQ((*First)["request_id"].get<std::string>().size(), 32u);
    // At 10 characters the length estimate for 256 courses is 160 + 256 x 13 = 3488, below 3900,
    // so here the count limit ends the batch. The last course is still queued, yet already Asked.
    EXPECT_EQ((*First)["courses"].size(), 256u);
    EXPECT_EQ(Ratings.FindRating("hv_0000299").State, EZvkRatingState::Asked);

    hv::FZvkJson Rows = hv::FZvkJson::array();
    // A result must hold one row for every course in the batch, so the reply is built from the
    // request's own list.
    for (const hv::FZvkJson& Course : (*First)["courses"])
        Rows.push_back(Row(Course, 0, 0, 0));
    Ratings.HandleReply(Result(*First, Rows));
    EXPECT_FALSE(Ratings.IsRequestInFlight());
    EXPECT_FALSE(Ratings.MakeRequest(100.9)) << "queries are a second apart";
    // The first query at 100.0 set the next allowed time to 101.0, and that exact time is
    // accepted. The batch is the 300 - 256 courses left over.
    std::optional<hv::FZvkJson> Second = Ratings.MakeRequest(101.0);
    ASSERT_TRUE(Second);
    EXPECT_EQ((*Second)["courses"].size(), 44u);

    FZvkMapRatings Long;
    // 200 courses are fewer than 256, so only the length limit can cut this batch short.
    Long.Request(Courses(200, 32), false);
    EXPECT_EQ((*Long.MakeRequest(0.0))["courses"].size(), 106u) << "160 + 106 x 35 = 3870; one more passes 3900";
}

TEST(MapRatings, ChecksEveryRowOfAResult)
{
    // Each invalid case breaks one rule of IsValidResult and keeps the others, so a failure points
    // at the rule in Why.
    const struct
    {
        hv::FZvkJson Rows;
        const char* Scope;
        bool bValid;
        const char* Why;
    } Cases[] = {
        {{Row("hv_a1", 3, 4.5, 2), Row("hv_b2", 0, 0, 0)}, "network", true, "a rated and an unrated course"},
        {{Row("hv_a1", 3, 0.5, 2), Row("hv_b2", 0, 0, 0)}, "server", false, "an average below 1 with ratings"},
        {{Row("hv_a1", 3, 4.5, 2), Row("hv_b2", 0, 0, 4)}, "server", false, "an own rating of an unrated course"},
        {{Row("hv_a1", 3, 4.5, 2)}, "server", false, "one row short"},
        {{Row("hv_a1", 3, 4.5, 2), Row("hv_a1", 3, 4.5, 2)}, "server", false, "a course twice"},
        {{Row("hv_a1", 3, 4.5, 2), Row("hv_b2", 0, 0, 0)}, "global", false, "an unknown scope"},
        {{Row("hv_a1", 3.5, 4.5, 2), Row("hv_b2", 0, 0, 0)}, "server", false, "a count with a fraction"},
        {{Row("hv_a1", 3, 4.5, 6), Row("hv_b2", 0, 0, 0)}, "server", false, "six stars"},
        {{Row("hv_a1", 3, 4.5, 2), Row("hv_zz", 0, 0, 0)}, "server", false, "a course not asked for"},
    };
    for (const auto& Case : Cases)
    {
        FZvkMapRatings Ratings;
        Ratings.Request({"hv_a1", "hv_b2"}, false);
        const hv::FZvkJson Request = *Ratings.MakeRequest(0.0);
        Ratings.HandleReply(Result(Request, Case.Rows, Case.Scope));
        EXPECT_FALSE(Ratings.IsRequestInFlight()) << Case.Why;
        if (Case.bValid)
        {
            EXPECT_EQ(Ratings.GetStatus(), "") << Case.Why;
            // Capitals show that lookups ignore case, although Request itself takes only
            // lower-case ids.
            const FZvkMapRating Known = Ratings.FindRating("HV_A1");
            EXPECT_EQ(Known.State, EZvkRatingState::Known);
            EXPECT_EQ(Known.Count, 3);
            EXPECT_EQ(Known.OwnStars, 2);
            EXPECT_EQ(Known.Average, 4.5);
            EXPECT_EQ(Ratings.FindRating("hv_b2").State, EZvkRatingState::Known);
            EXPECT_EQ(Ratings.GetScope(), "network");
        }
        else
        {
            EXPECT_EQ(Ratings.GetStatus(), "Invalid ratings response. Refresh to try again.") << Case.Why;
            // One bad row rejects the whole reply: hv_a1 fails even in the case where only the row
            // of hv_b2 is wrong, and no value from the reply is stored.
            EXPECT_EQ(Ratings.FindRating("hv_a1").State, EZvkRatingState::Failed) << Case.Why;
        }
    }
}

TEST(MapRatings, RepliesMustMatchTheRequestAndRequestsTimeOut)
{
    FZvkMapRatings Ratings;
    Ratings.Request({"hv_a1"}, false);
    hv::FZvkJson Request = *Ratings.MakeRequest(10.0);
    // The reply is valid apart from its id, so nothing else can be the reason it is ignored.
    hv::FZvkJson Other = Request;
    Other["request_id"] = std::string(32, '0');
    Ratings.HandleReply(Result(Other, {Row("hv_a1", 1, 5, 0)}));
    EXPECT_TRUE(Ratings.IsRequestInFlight()) << "another id is ignored";
    EXPECT_FALSE(Ratings.MakeRequest(22.0));
    EXPECT_TRUE(Ratings.IsRequestInFlight()) << "12 seconds are allowed";
    // The time-out is noticed only inside MakeRequest. Sent at 10.0, the query is 12.0 old at
    // 22.0, which still passes, and 12.01 old here.
    Ratings.MakeRequest(22.01);
    EXPECT_FALSE(Ratings.IsRequestInFlight());
    EXPECT_EQ(Ratings.GetStatus(), "Connection timed out. Refresh to try again.");
    EXPECT_EQ(Ratings.FindRating("hv_a1").State, EZvkRatingState::Failed);

    Ratings.Request({"hv_a1"}, false);
    EXPECT_TRUE(Ratings.IsQueueEmpty()) << "an unforced request leaves a failed course alone";
    Ratings.Request({"hv_a1"}, true);
    EXPECT_EQ(Ratings.GetStatus(), "");
    Request = *Ratings.MakeRequest(30.0);
    std::string Id = Request["request_id"];
    for (char& C : Id)
        C = static_cast<char>(std::tolower(C));
    Request["request_id"] = Id;
    // MakeRequest has moved hv_a1 out of the queue, so an empty queue afterwards proves that hv_b2
    // was dropped and not kept for later.
    Ratings.Request({"hv_b2"}, true);
    EXPECT_TRUE(Ratings.IsQueueEmpty()) << "a forced refresh while a query runs does nothing";
    Ratings.HandleReply(Result(Request, {Row("hv_a1", 1, 5, 0)}));
    EXPECT_EQ(Ratings.FindRating("hv_a1").State, EZvkRatingState::Known) << "the id matches without regard to case";
}

TEST(MapRatings, SettingARating)
{
    FZvkMapRatings Ratings;
    Ratings.Request({"hv_a1", "hv_b2"}, false);
    const hv::FZvkJson Query = *Ratings.MakeRequest(0.0);
    EXPECT_FALSE(Ratings.MakeSetRequest("hv_a1", 3, 0.5)) << "not while a query runs";
    Ratings.HandleReply(Result(Query, {Row("hv_a1", 2, 4, 0), Row("hv_b2", 0, 0, 0)}));

    EXPECT_FALSE(Ratings.MakeSetRequest("hv_a1", 6, 2.0));
    EXPECT_FALSE(Ratings.MakeSetRequest("hv_c3", 3, 2.0)) << "never asked for";
    const std::optional<hv::FZvkJson> Set = Ratings.MakeSetRequest("hv_a1", 0, 2.0);
    ASSERT_TRUE(Set) << "0 stars takes a rating back";
    // The whole text is compared, so the order of the members counts too. The id is read back from
    // the message because each request makes a new one.
    EXPECT_EQ(Set->dump(), R"({"type":"map_rating_set","request_id":")" + (*Set)["request_id"].get<std::string>() +
                               R"(","course":"hv_a1","stars":0})");
    EXPECT_EQ(Ratings.GetRatingCourse(), "hv_a1");
    Ratings.HandleReply({{"type", "map_ratings_error"}, {"request_id", (*Set)["request_id"]}, {"code", "busy"}});
    EXPECT_EQ(Ratings.GetStatus(), "Rating was not confirmed. Please wait a moment, then try again.");
    // A failed set request differs from a failed query: the course keeps its state and its
    // numbers.
    const FZvkMapRating Kept = Ratings.FindRating("hv_a1");
    EXPECT_EQ(Kept.State, EZvkRatingState::Known) << "the old value stays on show";
    EXPECT_EQ(Kept.Count, 2);

    const struct
    {
        const char* Code;
        const char* Status;
    } Codes[] = {
        {"auth_required", "Sign in to a server with your profile key to rate maps."},
        {"rate_limited", "Please wait a moment, then try again."},
        {"unsupported", "Ratings are unavailable on this server."},
        {"teapot", "Ratings unavailable. Refresh to try again."},
    };
    // These codes answer a query, so the status is the bare sentence, without the "Rating was not
    // confirmed." that a set request puts in front. The last code is one the class does not know.
    for (const auto& Code : Codes)
    {
        FZvkMapRatings Fresh;
        Fresh.Request({"hv_a1"}, false);
        const hv::FZvkJson Asked = *Fresh.MakeRequest(0.0);
        Fresh.HandleReply({{"type", "map_ratings_error"}, {"request_id", Asked["request_id"]}, {"code", Code.Code}});
        EXPECT_EQ(Fresh.GetStatus(), Code.Status);
    }
}

TEST(MapRatings, TheCacheIsCappedAndForgottenOnDisconnect)
{
    FZvkMapRatings Ratings;
    // Exactly as many courses as the cache may hold, so the last one still gets an entry and the
    // next new one cannot.
    const std::vector<std::string> Ids = Courses(8192, 12);
    Ratings.Request(Ids, false);
    EXPECT_EQ(Ratings.FindRating(Ids.back()).State, EZvkRatingState::Asked);
    // Every queued course fails with the query's time-out.
    Ratings.MakeRequest(0.0);
    // At 12 characters the first query takes 249 courses (160 + 249 x 15 = 3895), leaving 7943
    // queued. The last id was never sent, but a time-out fails the queue along with the batch.
    Ratings.MakeRequest(13.0);
    ASSERT_EQ(Ratings.FindRating(Ids.back()).State, EZvkRatingState::Failed);

    Ratings.Request({Ids[0], "hv_new", Ids[1]}, true);
    EXPECT_EQ(Ratings.FindRating(Ids[0]).State, EZvkRatingState::Asked) << "a cached course before the new one is queued";
    // Find is used because FindRating returns a default rating for a missing course and could not
    // show that no entry was made.
    EXPECT_EQ(Ratings.Find("hv_new"), nullptr) << "the cache is full";
    EXPECT_EQ(Ratings.FindRating(Ids[1]).State, EZvkRatingState::Failed) << "nothing after the new one is queued";

    Ratings.OnDisconnect();
    EXPECT_EQ(Ratings.Find(Ids.front()), nullptr);
    EXPECT_TRUE(Ratings.IsQueueEmpty());
    const FZvkMapRating Never = Ratings.FindRating("hv_never");
    EXPECT_TRUE(Never.State == EZvkRatingState::Unknown && Never.Count == 0 && Never.OwnStars == 0 && Never.Average == 0.0);
}
}
