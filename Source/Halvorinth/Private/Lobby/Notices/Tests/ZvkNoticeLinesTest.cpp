/*
 * Checks the functions that turn server messages, finishes, presence events and votes into chat
 * lines, together with the room tags put in front of them. These functions take the time as an
 * argument and return plain values, so no pawn, lobby client or clock is needed here. Two helpers
 * build a finish and a vote with fixed details, and the tests vary the fields that decide the
 * outcome. Vote announcements depend on what was seen before, so those tests pass one state object
 * through a series of calls, and the order of the calls matters.
 */
#include "Game/Lobby/Public/ZvkNoticeLines.h"
#include "Game/Lobby/Notices/ZvkRoomTags.h"
#include "Game/Lobby/Public/ZvkVoteLines.h"

#include <gtest/gtest.h>

namespace
{
// Handed in as the current time, so stored times can be compared exactly; 12.5 has an exact binary
// form.
constexpr double Now = 12.5;

TEST(ZvkNoticeLines, NoticesAndChatLinesTakeTheirKindFromTheFlags)
{
    const FZvkChatLine Notice = ZvkMakeNoticeLine("SYSTEM", "Saved.", true, false, "", Now);
    EXPECT_EQ(Notice.Kind, EZvkChatLineKind::Notice);
    EXPECT_EQ(Notice.bNotice, 1);
    EXPECT_EQ(Notice.Name, "SYSTEM");
    EXPECT_EQ(Notice.Time, Now);
    EXPECT_STREQ(ZvkChatLineLabel(Notice), "LOCAL");

    const FZvkChatLine Chat = ZvkMakeNoticeLine("Ann", "hello", false, false, "^2[HB] ", Now);
    EXPECT_EQ(Chat.Kind, EZvkChatLineKind::Chat);
    EXPECT_EQ(Chat.Prefix, "^2[HB] ");
    EXPECT_STREQ(ZvkChatLineLabel(Chat), "CHAT");

    // The notice flag is false here, yet the kind is still Notice: coming from the server is
    // enough, and only a line with both flags false is chat.
    const FZvkChatLine Server = ZvkMakeNoticeLine("SERVER", "Restarting soon.", false, true, "", Now);
    EXPECT_EQ(Server.Kind, EZvkChatLineKind::Notice);
    EXPECT_STREQ(ZvkChatLineLabel(Server), "SERVER");

    EXPECT_EQ(ZvkMakeNoticeLine("", "x", true, false, "", Now).Name, "Runner") << "an empty tag";
    // The text is cut to the chat limit: 400 characters go in and 320 stay.
    EXPECT_EQ(ZvkMakeNoticeLine("RUN", std::string(400, 'a'), true, false, "", Now).Text.size(), 320u);
}

TEST(ZvkNoticeLines, ServerLinesAboutStreamsAndTopTimesFoldIntoRoomLines)
{
    struct FCase
    {
        const char* Text;
        const char* Name;
        const char* FoldedText;
    };
    // The text is split where the marker begins, so the folded text keeps its leading space and
    // can follow the name directly. In the third case the split comes first and the wording
    // changes from Segmented to TAS afterwards.
    const FCase Cases[] = {
        {"Ann is now watching your stream.", "Ann", " is now watching your stream."},
        {"Ben is no longer watching your stream.", "Ben", " is no longer watching your stream."},
        {"Cy set the top Segmented time on speedway (CPM)", "Cy", " set the top TAS time on speedway (CPM)"},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkChatLine Line = ZvkMakeNoticeLine("SERVER", Case.Text, true, true, "", Now);
        EXPECT_EQ(Line.Kind, EZvkChatLineKind::Room) << Case.Text;
        EXPECT_EQ(Line.bNameInText, 1) << Case.Text;
        EXPECT_EQ(Line.Name, Case.Name) << Case.Text;
        EXPECT_EQ(Line.Text, Case.FoldedText) << Case.Text;
    }
    // The ending matches without regard to case, which makes this a room line and clears SERVER
    // from the name. The search for the place to split is exact, so it finds nothing to cut a name
    // from.
    const FZvkChatLine Bare = ZvkMakeNoticeLine("SERVER", "Somebody is WATCHING YOUR STREAM.", true, true, "", Now);
    EXPECT_EQ(Bare.Kind, EZvkChatLineKind::Room) << "the fold test ignores case";
    EXPECT_EQ(Bare.Name, "") << "no marker in its own case: the name stays empty";
    EXPECT_EQ(ZvkMakeNoticeLine("Ann", "Ann is now watching your stream.", false, false, "", Now).Kind, EZvkChatLineKind::Chat)
        << "only server lines fold";
}

TEST(ZvkNoticeLines, ConsoleOutputStaysOutOfTheNoticeStack)
{
    // Console output counts as a notice by flag and kind; bConsoleOnly is what lets the pawn leave
    // it out of its notice list.
    const FZvkChatLine Line = ZvkMakeConsoleOutputLine("CONSOLE", "bind w +forward", Now);
    EXPECT_EQ(Line.bConsoleOnly, 1);
    EXPECT_EQ(Line.bNotice, 1);
    EXPECT_EQ(Line.Kind, EZvkChatLineKind::Notice);
}

// A Previous of -1.0 stands for no earlier time. The mode is FLUX because the expected texts show
// it as HALV, which also covers the change to display names.
FZvkRecordMessage Finish(double Seconds, double Previous, bool bPersonalBest, bool bRecord, int32_t Rank)
{
    FZvkRecordMessage Message;
    Message.Player = "Ann";
    Message.Course = "speedway";
    Message.Mode = "FLUX";
    Message.Seconds = Seconds;
    Message.PreviousSeconds = Previous;
    Message.bPersonalBest = bPersonalBest;
    Message.bRecord = bRecord;
    Message.Rank = Rank;
    return Message;
}

TEST(ZvkNoticeLines, PersonalBestsOnThePodiumGetALineWithTheirGain)
{
    // 83.456 seconds reads as 1:23.456, and the gain is 84.0 - 83.456 = 0.544. Rank 2 is on the
    // podium, so it becomes the place.
    const std::optional<FZvkChatLine> Line = ZvkMakePersonalBestLine(Finish(83.456, 84.0, true, false, 2), Now);
    ASSERT_TRUE(Line);
    EXPECT_EQ(Line->Name, "Ann");
    EXPECT_EQ(Line->Text, " set a personal best on speedway (HALV)! (1:23.456)");
    EXPECT_EQ(Line->Kind, EZvkChatLineKind::Record);
    EXPECT_EQ(Line->bNameInText, 1);
    EXPECT_EQ(Line->Place, 2);
    EXPECT_EQ(Line->Suffix, " (-0.544)");
    EXPECT_FLOAT_EQ(Line->SuffixColor.G, 0.8070f);

    // The gain needs a previous time above the new one, and -1.0 is below it, so the line is made
    // without a suffix.
    EXPECT_EQ(ZvkMakePersonalBestLine(Finish(83.456, -1.0, true, false, 1), Now)->Suffix, "") << "no previous time";
    EXPECT_FALSE(ZvkMakePersonalBestLine(Finish(83.456, 84.0, true, false, 4), Now)) << "rank 4";
    EXPECT_FALSE(ZvkMakePersonalBestLine(Finish(83.456, 84.0, true, true, 1), Now)) << "a record has its own line";
    EXPECT_FALSE(ZvkMakePersonalBestLine(Finish(83.456, 84.0, false, false, 1), Now));
}

TEST(ZvkNoticeLines, ServerRecordsSayWhetherTheyAreTheFirst)
{
    // With no previous time the wording changes to the first record and there is no gain to show.
    // The second case differs only in its previous time of 84.0.
    const FZvkChatLine First = ZvkMakeServerRecordLine(Finish(83.456, -1.0, true, true, 1), Now);
    EXPECT_EQ(First.Text, " set the first server record for speedway (HALV)! (1:23.456)");
    EXPECT_EQ(First.Suffix, "");
    EXPECT_EQ(First.Place, 1);
    EXPECT_EQ(First.Kind, EZvkChatLineKind::Record);

    const FZvkChatLine Broken = ZvkMakeServerRecordLine(Finish(83.456, 84.0, true, true, 1), Now);
    EXPECT_EQ(Broken.Text, " broke the server record for speedway (HALV)! (1:23.456)");
    EXPECT_EQ(Broken.Suffix, " (-0.544)");
}

TEST(ZvkNoticeLines, TheFinishFeedKeepsTheFiveNewest)
{
    std::vector<FZvkFinishFeedEntry> Feed;
    // Seven finishes of 60 to 66 seconds arrive one second apart. The rows for 60 and 61 drop off
    // the front, which leaves 62 first and the arrival at Now + 6 last.
    for (int Index = 0; Index < 7; ++Index)
        ZvkAddFinishFeedRow(Feed, Finish(60.0 + Index, -1.0, false, false, 4), Now + Index);
    ASSERT_EQ(Feed.size(), 5u);
    EXPECT_EQ(Feed.front().Seconds, 62.0);
    EXPECT_EQ(Feed.back().ArrivalTime, Now + 6);
    EXPECT_EQ(Feed.back().Rank, 4) << "a rank outside the podium still makes a row";
}

TEST(ZvkNoticeLines, PresenceEventsFollowTheirTable)
{
    struct FCase
    {
        const char* Event;
        const char* Text;
        uint8_t Sound;
    };
    // The sounds are written as numbers, so renumbering the sound events fails here; 0 means no
    // sound. ENTERED in capitals checks that the event is looked up without regard to case.
    const FCase Cases[] = {
        {"connected", " connected to the server.", 3}, {"ENTERED", " entered the game.", 4},
        {"joined", " has joined the game.", 4},        {"spectators", " has joined the spectators.", 0},
        {"left", " left the server.", 5},
    };
    for (const FCase& Case : Cases)
    {
        const std::optional<FZvkPresenceNotice> Notice = ZvkMakePresenceNotice("Ann", Case.Event, "", "Harbour", Now);
        ASSERT_TRUE(Notice) << Case.Event;
        EXPECT_EQ(Notice->Line.Text, Case.Text);
        EXPECT_EQ(Notice->SoundEvent, Case.Sound) << Case.Event;
        EXPECT_EQ(Notice->Line.Kind, EZvkChatLineKind::Room);
        EXPECT_EQ(Notice->Line.bFromServer, 1);
    }
    EXPECT_FALSE(ZvkMakePresenceNotice("Ann", "waved", "", "", Now)) << "outside the table";
}

TEST(ZvkRoomTags, RoomsAreFoundByNameAndNumber)
{
    EXPECT_EQ(ZvkRoomTag("Halvorinth Harbour"), "^2[HB] ");
    EXPECT_EQ(ZvkRoomTag("lighthouse"), "^3[LH] ");
    // The number moves inside the bracket behind the letters, so #2 of Sprint gives SP2.
    EXPECT_EQ(ZvkRoomTag("Sprint #2"), "^2[SP2] ");
    EXPECT_EQ(ZvkRoomTag("Halvorinth Tokyo #1"), "^3[AS1] ") << "the alternative base name";
    EXPECT_EQ(ZvkRoomTag("Halvorinth Sprint #3"), "^xf93[Global] ") << "a number above 2";
    EXPECT_EQ(ZvkRoomTag("Somewhere"), "^xf93[Global] ");
}

TEST(ZvkRoomTags, PresenceIsTaggedOnlyFromAnotherRoom)
{
    EXPECT_EQ(ZvkPresenceRoomTag("entered", "", "Harbour"), "") << "no event server";
    // The two spellings differ in case and in the leading word, yet count as the same room, so no
    // tag is added.
    EXPECT_EQ(ZvkPresenceRoomTag("entered", "Halvorinth Harbour", "harbour"), "") << "the player's own room";
    EXPECT_EQ(ZvkPresenceRoomTag("connected", "Lighthouse", "Harbour"), "^3[LH] ");
    // With no event server named, left falls back to the player's own room, here Harbour. If that
    // is empty too, as two lines below, there is nothing to tag with.
    EXPECT_EQ(ZvkPresenceRoomTag("left", "", "Harbour"), "^2[HB] ") << "left is always tagged";
    // An unknown room gives Server here, where ZvkRoomTag gives Global.
    EXPECT_EQ(ZvkPresenceRoomTag("left", "Elsewhere", "Harbour"), "^xf93[Server] ");
    EXPECT_EQ(ZvkPresenceRoomTag("left", "", ""), "");
    // A joined event gets no tag, even though the rooms differ.
    EXPECT_EQ(ZvkPresenceRoomTag("joined", "Lighthouse", "Harbour"), "");
}

// The counts stay at 1 yes and 3 no whatever the result, so a passed vote below also reads that
// way: the wording follows Result, not the counts.
FZvkVoteStatus Vote(uint32_t Id, const char* Kind, const char* Result)
{
    FZvkVoteStatus Status;
    Status.Id = Id;
    Status.Kind = Kind;
    Status.Course = "speedway";
    Status.Minutes = 10;
    Status.Caller = "Ann";
    Status.Yes = 1;
    Status.No = 3;
    Status.Result = Result;
    return Status;
}

TEST(ZvkVoteNotices, EachVoteIsAnnouncedOnceAndItsResultAfter)
{
    FZvkVoteNotices Votes;
    const FZvkVoteNotice Called = ZvkObserveVote(Votes, Vote(7, "extend", "pending"), false, Now);
    ASSERT_TRUE(Called.Line);
    EXPECT_EQ(Called.Line->Name, "Ann");
    EXPECT_EQ(Called.Line->Text, " called a vote");
    EXPECT_EQ(Called.Line->Kind, EZvkChatLineKind::Notice);
    // The kind is Notice but the flag stays 0, so the pawn's GetNotices, which filters by the
    // flag, does not list vote calls.
    EXPECT_EQ(Called.Line->bNotice, 0);
    EXPECT_TRUE(Called.bPlayChatSound);

    EXPECT_FALSE(ZvkObserveVote(Votes, Vote(7, "extend", "pending"), false, Now).Line) << "the same pending vote again";

    // The id is the same as before; the change of result from pending to failed is what brings the
    // second line.
    const FZvkVoteNotice Failed = ZvkObserveVote(Votes, Vote(7, "extend", "failed"), false, Now);
    ASSERT_TRUE(Failed.Line);
    EXPECT_EQ(Failed.Line->Name, "");
    EXPECT_EQ(Failed.Line->Text, "Vote failed: extend time by 10 minutes (1 yes, 3 no)");
    EXPECT_FALSE(Failed.bPlayChatSound);

    // Vote 8 was not seen while pending, and its result is still announced.
    EXPECT_EQ(ZvkObserveVote(Votes, Vote(8, "extend", "passed"), false, Now).Line->Text,
              "Vote passed: extend time by 10 minutes (1 yes, 3 no)");
    EXPECT_FALSE(ZvkObserveVote(Votes, Vote(9, "map", "passed"), false, Now).Line) << "a passed map vote says nothing";
    EXPECT_FALSE(ZvkObserveVote(Votes, Vote(10, "random", "passed"), false, Now).Line);
    // A random vote is silent when it passes but gets a line when it fails.
    EXPECT_EQ(ZvkObserveVote(Votes, Vote(11, "random", "failed"), false, Now).Line->Text,
              "Vote failed: change to a random map (1 yes, 3 no)");
}

TEST(ZvkVoteNotices, OwnVotesAreAnsweredYesAndMakeNoSound)
{
    FZvkVoteNotices Votes;
    FZvkVoteStatus Own = Vote(3, "map", "pending");
    // An empty caller is shown as Someone.
    Own.Caller.clear();
    const FZvkVoteNotice Called = ZvkObserveVote(Votes, Own, true, Now);
    EXPECT_EQ(Called.Line->Name, "Someone");
    EXPECT_FALSE(Called.bPlayChatSound);
    // Calling a vote counts as answering yes, so the state holds an answer though none was sent
    // separately.
    EXPECT_EQ(Votes.GetAnswer(3), std::optional<bool>(true));

    // A player who may not vote gets no sound, and no answer is stored for the vote.
    FZvkVoteStatus Ineligible = Vote(4, "map", "pending");
    Ineligible.bEligible = false;
    EXPECT_FALSE(ZvkObserveVote(Votes, Ineligible, false, Now).bPlayChatSound);
    EXPECT_FALSE(Votes.GetAnswer(4));
    // Reset drops the stored answers and the last id together, so the state is back to having seen
    // no vote.
    Votes.Reset();
    EXPECT_FALSE(Votes.GetAnswer(3));
    EXPECT_EQ(Votes.GetLastVoteId(), 0u);
}
}
