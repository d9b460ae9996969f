/*
 * Checks the vote and map-change texts from server message to finished string. A message goes into
 * the lobby client's vote handlers with the time it arrived, a reading pairs that state with a
 * later time, and the text functions are asked about the reading. Times are plain numbers, so a
 * countdown is tested without waiting for it. The handlers keep state between calls, so the order
 * of messages within a test matters.
 */
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/RaceOverlay/Readouts/ZvkOverlayVotes.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

// The left column's texts as the lobby client's parsed messages leave them:
// each test welcomes a client from a scripted peer on 127.0.0.1 and hands its
// vote handlers the server's messages at chosen times.
namespace
{
constexpr double T0 = 1000.0;
const std::string Dots = "\xE2\x80\xA6";

struct FOverlayVotes
{
    // Built from a welcome that offers both kinds of vote. Tests assert bReady before they touch
    // Votes(), which dereferences the client's pointer unchecked.
    FZvkScriptedLobbySession Session{ZvkTestWelcome(hv::FZvkJson::array({"callvote", "mapvote"}))};
    FZvkVoteNotices Answers;

    FZvkLobbyVotes& Votes() { return *Session.Client().Votes; }
    // The reading points at the fixture's votes and answers and fixes only the time. It sees
    // changes made after it was taken, and must not outlive the fixture.
    FZvkOverlayVoteReading At(double Now) { return {&Votes(), &Answers, Now}; }
};

hv::FZvkJson MapVote(const char* Phase, double SecondsLeft)
{
    // The two options differ on purpose in shape: an object with a course and a title, and a bare
    // course name.
    hv::FZvkJson Message{{"type", "mapvote"},
                         {"phase", Phase},
                         {"id", 4},
                         {"seconds_left", SecondsLeft},
                         {"options", hv::FZvkJson::array({hv::FZvkJson{{"course", "hv_first_steps"}, {"title", "Vector Run"}}, "hv_second"})}};
    return Message;
}

hv::FZvkJson CalledVote(const char* Kind, double SecondsLeft)
{
    return {{"type", "vote_status"}, {"id", 9},    {"course", "hv_first_steps"}, {"result", "pending"}, {"kind", Kind},
            {"minutes", 10},         {"yes", 2},   {"no", 1},                    {"required", 3},       {"seconds_left", SecondsLeft}};
}
}

TEST(OverlayVotes, TheCourseChangeCountsWholeSecondsUpward)
{
    FOverlayVotes Fixture;
    ASSERT_TRUE(Fixture.Session.bReady);
    // No course change has been announced yet, so there is nothing to count down.
    EXPECT_FALSE(ZvkIsMapChangeCountdownShown(Fixture.At(T0)));
    Fixture.Votes().HandleNextCourse({{"next_course", "hv_first_steps"}, {"change_seconds", 10}}, T0);

    struct FCase
    {
        double SecondsLeft;
        std::string Text;
    };
    const FCase Cases[] = {
        {10.0, "Changing map in 10" + Dots},
        {4.2, "Changing map in 5" + Dots},
        {2.0, "Changing map in 2" + Dots},
        {0.2, "Changing map in 1" + Dots},
        {0.0, "Changing map" + Dots},
    };
    for (const FCase& Case : Cases)
    {
        // Turns the seconds left into a time: 4.2 left of 10 is T0 + 5.8, and the text rounds 4.2
        // up to 5. At exactly 0 the number is dropped from the text.
        const FZvkOverlayVoteReading Reading = Fixture.At(T0 + 10.0 - Case.SecondsLeft);
        EXPECT_TRUE(ZvkIsMapChangeCountdownShown(Reading));
        EXPECT_EQ(ZvkMapChangeCountdownText(Reading), Case.Text) << Case.SecondsLeft;
        EXPECT_EQ(ZvkNextMapText(Reading), "Next map: " + ZvkCourseDisplayName("hv_first_steps"));
    }
    // The lobby client keeps reporting 0 for a while after the change time.
    EXPECT_EQ(ZvkMapChangeCountdownText(Fixture.At(T0 + 15.0)), "Changing map" + Dots);
}

TEST(OverlayVotes, TheMapVoteAnnouncesItsOpeningAndItsResult)
{
    FOverlayVotes Fixture;
    ASSERT_TRUE(Fixture.Session.bReady);
    Fixture.Votes().HandleMapVote(MapVote("prepare", 3.3), T0);
    // 3.3 s were left at T0, so 0.3 remain here, which still shows as 1; the wording changes only
    // once nothing is left.
    const FZvkOverlayVoteReading Early = Fixture.At(T0 + 3.0);
    EXPECT_TRUE(ZvkIsMapChangeCountdownShown(Early));
    EXPECT_EQ(ZvkNextMapText(Early), "Prepare for next map");
    EXPECT_EQ(ZvkMapChangeCountdownText(Early), "Map voting opens in 1" + Dots);
    EXPECT_EQ(ZvkMapChangeCountdownText(Fixture.At(T0 + 3.3)), "Map voting is opening" + Dots);

    // While the players vote, another layer shows the vote: the panel hides.
    Fixture.Votes().HandleMapVote(MapVote("vote", 20.0), T0 + 4.0);
    EXPECT_FALSE(ZvkIsMapChangeCountdownShown(Fixture.At(T0 + 5.0)));

    hv::FZvkJson Result = MapVote("result", 8.0);
    // An index into the options: 0 is the first one, whose title is "Vector Run".
    Result["winner"] = 0;
    Fixture.Votes().HandleMapVote(Result, T0 + 25.0);
    const FZvkOverlayVoteReading After = Fixture.At(T0 + 26.0);
    EXPECT_TRUE(ZvkIsMapChangeCountdownShown(After));
    // The option's own title, not the catalogue's name.
    EXPECT_EQ(ZvkNextMapText(After), "Next map: Vector Run");
    // The result phase shows no number, although the message carried 8 seconds.
    EXPECT_EQ(ZvkMapChangeCountdownText(After), "Preparing next map" + Dots);
}

TEST(OverlayVotes, ACalledVoteShowsItsTimerQuestionTallyAndHint)
{
    FOverlayVotes Fixture;
    ASSERT_TRUE(Fixture.Session.bReady);
    // Without a vote the texts still have to be answerable: the timer reads 0s, the question and
    // tally are empty, and the hint keeps its default.
    const FZvkOverlayVoteReading None = Fixture.At(T0);
    EXPECT_FALSE(ZvkIsCallVoteShown(None));
    EXPECT_EQ(ZvkVoteTimerText(None), "VOTE  0s");
    EXPECT_EQ(ZvkVoteQuestionText(None), "");
    EXPECT_EQ(ZvkVoteTallyText(None), "");
    EXPECT_EQ(ZvkVoteHintText(None), "F1 Yes   F2 No");

    ASSERT_TRUE(Fixture.Votes().HandleVoteStatus(CalledVote("extend", 15.0), T0));
    // 15 s less 4.5 leaves 10.5, shown as 11.
    const FZvkOverlayVoteReading Running = Fixture.At(T0 + 4.5);
    EXPECT_TRUE(ZvkIsCallVoteShown(Running));
    EXPECT_EQ(ZvkVoteTimerText(Running), "VOTE  11s");
    EXPECT_EQ(ZvkVoteQuestionText(Running), "Extend time by 10 minutes");
    EXPECT_EQ(ZvkVoteTallyText(Running), "YES 2   NO 1   NEED 3");
    EXPECT_EQ(ZvkVoteHintText(Running), "F1 Yes   F2 No");
    // The vote's id is 9, so this answer belongs to it. Running is not taken again: it reads the
    // answers through its pointer, and the later answer replaces the earlier one.
    Fixture.Answers.RecordAnswer(9, false);
    EXPECT_EQ(ZvkVoteHintText(Running), "You voted No");
    Fixture.Answers.RecordAnswer(9, true);
    EXPECT_EQ(ZvkVoteHintText(Running), "You voted Yes");
    // The hint names F1 and F2 whatever the vote keys are bound to; an
    // answer to another vote is not this one's.
    Fixture.Answers.Reset();
    Fixture.Answers.RecordAnswer(8, true);
    EXPECT_EQ(ZvkVoteHintText(Running), "F1 Yes   F2 No");

    // The same id with another kind updates the question as well. Its 15 seconds count from T0 +
    // 5, so it ends at T0 + 20, the time of the last check.
    hv::FZvkJson Late = CalledVote("map", 15.0);
    Late["eligible"] = false;
    ASSERT_TRUE(Fixture.Votes().HandleVoteStatus(Late, T0 + 5.0));
    EXPECT_EQ(ZvkVoteHintText(Fixture.At(T0 + 6.0)), "Opened before you joined");
    EXPECT_EQ(ZvkVoteQuestionText(Fixture.At(T0 + 6.0)), "Change the map to " + ZvkCourseDisplayName("hv_first_steps"));
    // Past its seconds the vote is over and the panel goes.
    EXPECT_FALSE(ZvkIsCallVoteShown(Fixture.At(T0 + 20.0)));
}

TEST(OverlayVotes, TheMapClockRunsOnlyWithATimeLimitAndNothingShowsOffline)
{
    FOverlayVotes Fixture;
    ASSERT_TRUE(Fixture.Session.bReady);
    // -1 stands for no map clock, which keeps it apart from a clock that has reached 0.
    EXPECT_DOUBLE_EQ(ZvkMapClockSeconds(Fixture.At(T0)), -1.0);
    Fixture.Votes().HandleNextCourse({{"time_limit", 1800}, {"time_left", 600}}, T0);
    EXPECT_DOUBLE_EQ(ZvkMapClockSeconds(Fixture.At(T0 + 300.0)), 300.0);
    // 600 s were left at T0, so 700 s later the difference is -100; it is held at 0 and does not
    // turn into the -1 of no clock.
    EXPECT_DOUBLE_EQ(ZvkMapClockSeconds(Fixture.At(T0 + 700.0)), 0.0);

    // A default reading, with no client or answers given to it: the panels stay hidden and the
    // texts fall back to the same defaults as without a vote.
    const FZvkOverlayVoteReading Offline;
    EXPECT_FALSE(ZvkIsMapChangeCountdownShown(Offline));
    EXPECT_FALSE(ZvkIsCallVoteShown(Offline));
    EXPECT_EQ(ZvkNextMapText(Offline), "");
    EXPECT_EQ(ZvkMapChangeCountdownText(Offline), "");
    EXPECT_EQ(ZvkVoteTimerText(Offline), "VOTE  0s");
    EXPECT_EQ(ZvkVoteHintText(Offline), "F1 Yes   F2 No");
    EXPECT_DOUBLE_EQ(ZvkMapClockSeconds(Offline), -1.0);
}
