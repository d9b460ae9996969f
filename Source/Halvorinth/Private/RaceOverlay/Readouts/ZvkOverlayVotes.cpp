/*
 * Turns one reading of the lobby's votes into the texts and show-or-hide answers of the left
 * column. Nothing is kept between calls: each function works from Reading.Votes and Reading.Now,
 * so calls with the same reading describe the same moment. An announced course change takes
 * precedence over the end-of-race map vote, and the called vote is looked up separately through
 * RunningVote. Pointers got from Votes are used within the call and not stored.
 */
#include "Game/RaceOverlay/Readouts/ZvkOverlayVotes.h"

#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/RaceOverlay/Public/ZvkOverlayFormat.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cstdio>

namespace
{
constexpr const char* Ellipsis = "\xE2\x80\xA6";
constexpr const char* VoteKeys = "F1 Yes   F2 No";

// Exactly 0 seconds left still counts as announced; a negative value means no change is planned.
bool IsChangeAnnounced(const FZvkLobbyVotes& Votes, double Now) { return Votes.GetCourseChangeSecondsLeft(Now) >= 0.0; }

// Format must hold a single %lld. Text beyond the buffer is cut off.
std::string WithCount(const char* Format, long long Count)
{
    char Text[96];
    std::snprintf(Text, sizeof Text, Format, Count);
    return Text;
}

// Null both while offline and when no vote runs, so callers need one test for the two.
const FZvkVoteStatus* RunningVote(const FZvkOverlayVoteReading& Reading)
{
    return Reading.Votes ? Reading.Votes->GetVoteStatus(Reading.Now) : nullptr;
}
}

bool ZvkIsMapChangeCountdownShown(const FZvkOverlayVoteReading& Reading)
{
    if (!Reading.Votes)
        return false;
    if (IsChangeAnnounced(*Reading.Votes, Reading.Now))
        return true;
    const FZvkMapVoteState* Vote = Reading.Votes->GetMapVote(Reading.Now);
    // Phase 1 gets its own countdown to the opening of voting below; phase 3 has none and falls
    // through to the general "Preparing next map" line.
    return Vote && (Vote->Phase == 1 || Vote->Phase == 3);
}

std::string ZvkNextMapText(const FZvkOverlayVoteReading& Reading)
{
    if (!Reading.Votes)
        return {};
    const FZvkLobbyVotes& Votes = *Reading.Votes;
    const bool bChange = IsChangeAnnounced(Votes, Reading.Now);
    const FZvkMapVoteState* Vote = Votes.GetMapVote(Reading.Now);
    if (!bChange && Vote && Vote->Phase == 1)
        return "Prepare for next map";
    // The announced id wins over the vote's own choice. Without either, the id is empty and the
    // text stays general.
    const std::string Course = bChange ? Votes.NextCourseId : Vote ? Vote->Next : std::string();
    if (Course.empty())
        return "Preparing next map";
    // While a map vote exists its option title is used, even for an announced change; the
    // catalogue's name serves when there is none.
    return "Next map: " + (Vote ? ZvkVoteOptionTitle(*Vote, Course) : ZvkCourseDisplayName(Course));
}

std::string ZvkMapChangeCountdownText(const FZvkOverlayVoteReading& Reading)
{
    if (!Reading.Votes)
        return {};
    const double ChangeIn = Reading.Votes->GetCourseChangeSecondsLeft(Reading.Now);
    if (ChangeIn >= 0.0)
    {
        const long long N = ZvkCountdownSeconds(ChangeIn);
        // The count is rounded up, so 0.4 s left still reads 1, and the text without a number
        // appears only at 0.
        return N >= 1 ? WithCount("Changing map in %lld", N) + Ellipsis : std::string("Changing map") + Ellipsis;
    }
    const FZvkMapVoteState* Vote = Reading.Votes->GetMapVote(Reading.Now);
    if (Vote && Vote->Phase == 1)
    {
        const long long N = ZvkCountdownSeconds(Vote->SecondsLeftAt(Reading.Now));
        return N >= 1 ? WithCount("Map voting opens in %lld", N) + Ellipsis : std::string("Map voting is opening") + Ellipsis;
    }
    return std::string("Preparing next map") + Ellipsis;
}

bool ZvkIsCallVoteShown(const FZvkOverlayVoteReading& Reading) { return RunningVote(Reading) != nullptr; }

std::string ZvkVoteTimerText(const FZvkOverlayVoteReading& Reading)
{
    const FZvkVoteStatus* Vote = RunningVote(Reading);
    // SecondsLeft was true at ReceivedAt, so the time since then is taken off: received at 100
    // with 30 left, at 112.5 it leaves 17.5, shown as 18. ReceivedAt and Now must come from the
    // same clock.
    const long long N = Vote ? ZvkCountdownSeconds(Vote->ReceivedAt + Vote->SecondsLeft - Reading.Now) : 0;
    return WithCount("VOTE  %llds", N);
}

std::string ZvkVoteQuestionText(const FZvkOverlayVoteReading& Reading)
{
    const FZvkVoteStatus* Vote = RunningVote(Reading);
    if (!Vote)
        return {};
    std::string Question = ZvkVoteDescription(*Vote);
    // Only a first letter from a to z is raised; other text, such as a name in another script,
    // stays as given.
    if (!Question.empty() && Question[0] >= 'a' && Question[0] <= 'z')
        Question[0] = static_cast<char>(Question[0] - 'a' + 'A');
    return Question;
}

std::string ZvkVoteTallyText(const FZvkOverlayVoteReading& Reading)
{
    const FZvkVoteStatus* Vote = RunningVote(Reading);
    if (!Vote)
        return {};
    char Text[96];
    std::snprintf(Text, sizeof Text, "YES %u   NO %u   NEED %u", Vote->Yes, Vote->No, Vote->Required);
    return Text;
}

std::string ZvkVoteHintText(const FZvkOverlayVoteReading& Reading)
{
    const FZvkVoteStatus* Vote = RunningVote(Reading);
    if (!Vote)
        return VoteKeys;
    // Comes before the player's answer, because the voting keys are no use to someone who can't
    // take part.
    if (!Vote->bEligible)
        return "Opened before you joined";
    if (Reading.Answers)
        if (const std::optional<bool> Answer = Reading.Answers->GetAnswer(Vote->Id))
            return *Answer ? "You voted Yes" : "You voted No";
    return VoteKeys;
}

double ZvkMapClockSeconds(const FZvkOverlayVoteReading& Reading)
{
    // The -1 is what ZvkMapClockColor takes as no limit, giving the plain text colour.
    if (!Reading.Votes || Reading.Votes->TimeLimit <= 0)
        return -1.0;
    return Reading.Votes->GetTimeLimitSecondsLeft(Reading.Now);
}
