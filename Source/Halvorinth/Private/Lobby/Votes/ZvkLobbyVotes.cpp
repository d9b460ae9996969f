/*
 * Keeps the client's picture of the running server vote, the map vote, the coming course change
 * and the time limit. Server messages enter through the Handle methods, which check them and then
 * replace the stored state, while the getters take the current time and judge expiry themselves. A
 * map pick is shown at once, sent by SendMapVote at a limited rate, and laid over incoming states
 * by ReapplyMapVotePick until the server agrees or a grace time runs out. Tick must keep running,
 * because it sends picks that had to wait. OnCourseMessage ends the round and Reset clears
 * everything.
 */
#include "Game/Lobby/Public/ZvkLobbyVotes.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkLobbyNumbers.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
// Least seconds between two sent picks: after one at 10.0, a change at 10.1 waits until 10.25.
constexpr double PickInterval = 0.25;
// With this many seconds or fewer left the interval is ignored, so a late change of mind is not
// held past the end.
constexpr double PickHurry = 0.5;
// Seconds a finished map vote or a due course change still counts as current for the getters.
constexpr double ShownAfterEnd = 20.0;

// Moves one vote of the shown tallies from the old pick to the new one.
void MoveTally(FZvkMapVoteState& State, int32_t To)
{
    // An index of -1, meaning no pick, fails here, as does one past a shorter tally list.
    const auto Within = [&](int32_t Index) { return Index >= 0 && static_cast<size_t>(Index) < State.Votes.size(); };
    // Held at zero because the tallies may not have counted this player's old pick yet.
    if (Within(State.MyPick))
        State.Votes[static_cast<size_t>(State.MyPick)] = std::max(0, State.Votes[static_cast<size_t>(State.MyPick)] - 1);
    if (Within(To))
        ++State.Votes[static_cast<size_t>(To)];
    State.MyPick = To;
}
}

bool FZvkLobbyVotes::IsUsableCourse(const std::string& Course) const { return Client.IsCourseOnServer(Course); }

// Checks the deadline itself, as bVoteRunning is cleared by Tick and can lag. A vote received at
// 100 with 30 seconds left is returned before 130 and is null from 130 on. The pointer is to the
// member, so the next status message changes what it shows.
const FZvkVoteStatus* FZvkLobbyVotes::GetVoteStatus(double Now) const
{
    return bVoteRunning && Now < VoteStatus.ReceivedAt + VoteStatus.SecondsLeft ? &VoteStatus : nullptr;
}

void FZvkLobbyVotes::CallVote(const std::string& Kind, const std::string& Course, int32_t Minutes)
{
    if (!Client.bWelcomed)
        return;
    const bool bMap = hv::ZvkEqualsIgnoreCase(Kind, "map");
    // A server without the callvote feature gets a map call as a plain vote_map; extend and random
    // calls are dropped.
    if (!Client.Features.bCallVote)
    {
        if (bMap && IsUsableCourse(Course))
            Client.SendJson(hv::FZvkJson{{"type", "vote_map"}, {"course", Course}});
        return;
    }
    hv::FZvkJson Call = hv::FZvkJson::object();
    Call["type"] = "callvote";
    if (bMap)
    {
        if (!IsUsableCourse(Course))
            return;
        Call["course"] = Course;
    }
    else if (hv::ZvkEqualsIgnoreCase(Kind, "extend"))
    {
        // Other lengths are dropped without a message, so the caller gets no sign that nothing was
        // sent.
        if (Minutes != 10 && Minutes != 30 && Minutes != 60)
            return;
        Call["minutes"] = Minutes;
    }
    else if (!hv::ZvkEqualsIgnoreCase(Kind, "random"))
        return;
    // Sent with the caller's letter case: the comparisons above ignore case, so "MAP" passes and
    // goes out as "MAP".
    Call["kind"] = Kind;
    Client.SendJson(Call);
}

// Carries no vote id, so the answer goes to whatever vote the server has running when it arrives.
void FZvkLobbyVotes::SendVote(bool bYes)
{
    if (Client.bWelcomed)
        Client.SendJson(hv::FZvkJson{{"type", "vote"}, {"yes", bYes}});
}

void FZvkLobbyVotes::VoteForCourse(const std::string& Course)
{
    if (Client.bWelcomed && IsUsableCourse(Course))
        Client.SendJson(hv::FZvkJson{{"type", "vote_map"}, {"course", Course}});
}

bool FZvkLobbyVotes::HoldsMapVote() const
{
    return Client.bWelcomed && bMapVoteShown && MapVote.Phase != 0;
}

// Still returns the vote for a while after its end so the result can be shown: received at 100
// with 15 seconds left, it lasts through 135.
const FZvkMapVoteState* FZvkLobbyVotes::GetMapVote(double Now) const
{
    if (!HoldsMapVote() || Now > MapVote.ReceivedAt + MapVote.SecondsLeft + ShownAfterEnd)
        return nullptr;
    return &MapVote;
}

// True means the pick stands, including when it was already the pick; false means the vote is not
// open or the index is out of range.
bool FZvkLobbyVotes::VoteMapOption(int32_t Index, double Now)
{
    const FZvkMapVoteState* Vote = GetMapVote(Now);
    if (Vote == nullptr || Vote->Phase != 2 || Index < 0 || static_cast<size_t>(Index) >= Vote->Options.size() || Vote->SecondsLeftAt(Now) <= 0.0)
        return false;
    if (MapVote.MyPick == Index)
        return true;
    MoveTally(MapVote, Index);
    // A new vote forgets the last sent pick. Otherwise option 1 of this vote would look already
    // sent because option 1 was sent in the last one. The test must come before PickVoteId is
    // overwritten.
    if (static_cast<int64_t>(MapVote.Id) != PickVoteId)
        SentPick = -1;
    PendingPick = Index;
    PickVoteId = MapVote.Id;
    bPickUnsent = true;
    SendMapVote(Now);
    return true;
}

void FZvkLobbyVotes::SendMapVote(double Now)
{
    if (!bPickUnsent)
        return;
    const FZvkMapVoteState* Vote = GetMapVote(Now);
    // The vote closed or was replaced while the pick waited, so the pick is dropped and not sent
    // into another vote.
    if (Vote == nullptr || Vote->Phase != 2 || static_cast<int64_t>(Vote->Id) != PickVoteId)
    {
        bPickUnsent = false;
        PendingPick = -1;
        return;
    }
    // Leaves bPickUnsent set, so a later Tick tries again with whatever pick is newest by then.
    if (Now < NextPickSendAt && Vote->SecondsLeftAt(Now) > PickHurry)
        return;
    bPickUnsent = false;
    // Going from A to B and back to A within the interval ends where the server already is, so
    // nothing is sent.
    if (SentPick == PendingPick)
        return;
    Client.SendJson(hv::FZvkJson{{"type", "mapvote"}, {"id", PickVoteId}, {"option", PendingPick}});
    ++MapVotesSent;
    PickSentAt = Now;
    SentPick = PendingPick;
    NextPickSendAt = Now + PickInterval;
}

// Keeps a fresh pick from flickering back when a state the server sent before hearing of it
// arrives.
void FZvkLobbyVotes::ReapplyMapVotePick(const hv::FZvkJson& Message, FZvkMapVoteState& State, double Now)
{
    if (PendingPick == -1)
        return;
    if (static_cast<int64_t>(State.Id) != PickVoteId || State.Phase != 2 || static_cast<size_t>(PendingPick) >= State.Options.size())
    {
        PendingPick = -1;
        bPickUnsent = false;
        return;
    }
    // Without "you" the message says nothing of the pick, and the parser has already carried over
    // the local one.
    if (!Message.contains("you"))
        return;
    if (bPickUnsent || State.MyPick != PendingPick)
    {
        // Grace is the round trip, at most 2 seconds, or 0.5 when unmeasured, plus 0.35. At 80 ms
        // a differing answer is overruled for 0.43 seconds after sending.
        const double Hold = Client.RoundTripMs < 0 ? 0.5 : std::min(2.0, Client.RoundTripMs / 1000.0);
        if (bPickUnsent || Now <= PickSentAt + Hold + 0.35)
        {
            if (State.MyPick != PendingPick)
                MoveTally(State, PendingPick);
            return;
        }
    }
    // Reached when the server confirms the pick or the grace has run out; from here its own answer
    // stands.
    PendingPick = -1;
}

void FZvkLobbyVotes::HandleMapVote(const hv::FZvkJson& Message, double Now)
{
    FZvkMapVoteState State;
    // Late messages of the vote that ended with the last course change are refused too, or they
    // would bring its panel back. MapVote is still the previous state here, which the parser needs
    // for fields the message leaves out.
    if (!ZvkParseMapVote(Message, MapVote, Now, State) || static_cast<int64_t>(State.Id) == LastCourseMapVoteId)
        return;
    ReapplyMapVotePick(Message, State, Now);
    MapVote = std::move(State);
    bMapVoteShown = MapVote.Phase != 0;
    // Called after the new state is stored, so a handler that asks GetMapVote sees the same vote.
    if (OnMapVoteChanged)
        OnMapVoteChanged(MapVote);
}

// False marks a malformed message; true also covers a well-formed one that is ignored, such as one
// with an unknown result.
bool FZvkLobbyVotes::HandleVoteStatus(const hv::FZvkJson& Message, double Now)
{
    const std::string* Course = ZvkJsonString(Message, "course");
    const std::string* Result = ZvkJsonString(Message, "result");
    double Yes = 0.0;
    double Required = 0.0;
    if (Course == nullptr || !IsUsableCourse(*Course) || Result == nullptr || !ZvkLobbyNumberWithin(Message, "yes", 0.0, 256.0, Yes) ||
        !ZvkLobbyNumberWithin(Message, "required", 1.0, 256.0, Required))
        return false;
    if (!Client.Features.bCallVote || (*Result != "pending" && *Result != "passed" && *Result != "failed"))
        return true;
    FZvkVoteStatus Status;
    Status.Result = *Result;
    Status.Course = *Course;
    Status.Yes = static_cast<uint32_t>(Yes);
    Status.Required = static_cast<uint32_t>(Required);
    Status.ReceivedAt = Now;
    double Number = 0.0;
    if (ZvkLobbyNumberWithin(Message, "id", 0.0, 2'000'000'000.0, Number))
        Status.Id = static_cast<uint32_t>(Number);
    const std::string* Kind = ZvkJsonString(Message, "kind");
    // Any kind other than random or extend, or none at all, counts as a map vote.
    Status.Kind = Kind != nullptr && hv::ZvkEqualsIgnoreCase(*Kind, "random") ? "random" : Kind != nullptr && hv::ZvkEqualsIgnoreCase(*Kind, "extend") ? "extend" : "map";
    if (const std::string* Caller = ZvkJsonString(Message, "caller"); Caller != nullptr && !Caller->empty())
        Status.Caller = ZvkPlainName(*Caller);
    if (const std::string* CallerId = ZvkJsonString(Message, "caller_id"))
        Status.CallerId = ZvkSanitizeText(*CallerId, 64);
    const auto Eligible = Message.find("eligible");
    if (Eligible != Message.end() && Eligible->is_boolean())
        Status.bEligible = Eligible->get<bool>();
    if (ZvkLobbyNumberWithin(Message, "minutes", 0.0, 1000.0, Number))
        Status.Minutes = static_cast<uint32_t>(Number);
    if (ZvkLobbyNumberWithin(Message, "no", 0.0, 256.0, Number))
        Status.No = static_cast<uint32_t>(Number);
    if (ZvkLobbyNumberWithin(Message, "seconds_left", 0.0, 600.0, Number))
        Status.SecondsLeft = Number;
    bVoteRunning = Status.Result == "pending";
    VoteStatus = std::move(Status);
    if (OnVoteStatus)
        OnVoteStatus(VoteStatus);
    return true;
}

void FZvkLobbyVotes::HandleNextCourse(const hv::FZvkJson& Message, double Now)
{
    // A message without this field leaves a running countdown alone; one with an unusable course
    // or delay clears it.
    if (Message.contains("next_course"))
    {
        NextCourseId.clear();
        ChangeReason.clear();
        ChangeAt = -1.0;
        const std::string* Next = ZvkJsonString(Message, "next_course");
        double Seconds = 0.0;
        if (Next != nullptr && IsUsableCourse(*Next) && ZvkLobbyNumberWithin(Message, "change_seconds", 0.0, 60.0, Seconds))
        {
            NextCourseId = *Next;
            ChangeAt = Now + Seconds;
            if (const std::string* Reason = ZvkJsonString(Message, "change_reason"))
                ChangeReason = ZvkSanitizeText(*Reason, 64);
        }
    }
    double Number = 0.0;
    if (ZvkLobbyNumberWithin(Message, "time_limit", 0.0, 100'000.0, Number))
        TimeLimit = static_cast<int32_t>(Number);
    // Here too absence changes nothing, while a value out of range ends the countdown.
    if (Message.contains("time_left"))
        TimeLimitEndsAt = ZvkLobbyNumberWithin(Message, "time_left", 0.0, 6'000'000.0, Number) ? Now + Number : -1.0;
}

void FZvkLobbyVotes::OnCourseMessage()
{
    NextCourseId.clear();
    ChangeReason.clear();
    ChangeAt = -1.0;
    // Must be noted before MapVote is cleared, as HandleMapVote uses it to refuse stragglers.
    if (MapVote.Phase != 0)
        LastCourseMapVoteId = MapVote.Id;
    bMapVoteShown = false;
    MapVote = FZvkMapVoteState{};
    PendingPick = -1;
    SentPick = -1;
    PickVoteId = 0;
    bPickUnsent = false;
    PickSentAt = 0.0;
    NextPickSendAt = 0.0;
}

// With the change due at 50, the result is 5 at 45, 0 at 60 and -1 at 71, where -1 means no change
// to show.
double FZvkLobbyVotes::GetCourseChangeSecondsLeft(double Now) const
{
    if (NextCourseId.empty() || ChangeAt < 0.0 || Now > ChangeAt + ShownAfterEnd)
        return -1.0;
    return std::max(0.0, ChangeAt - Now);
}

double FZvkLobbyVotes::GetTimeLimitSecondsLeft(double Now) const { return TimeLimitEndsAt < 0.0 ? -1.0 : std::max(0.0, TimeLimitEndsAt - Now); }

void FZvkLobbyVotes::Tick(double Now)
{
    if (bVoteRunning && Now >= VoteStatus.ReceivedAt + VoteStatus.SecondsLeft)
        bVoteRunning = false;
    SendMapVote(Now);
}

void FZvkLobbyVotes::Reset()
{
    VoteStatus = FZvkVoteStatus{};
    bVoteRunning = false;
    OnCourseMessage();
    // Has to follow OnCourseMessage, which may have just stored the old vote's id here; on a new
    // server that id could belong to a live vote.
    LastCourseMapVoteId = -1;
    TimeLimit = 0;
    TimeLimitEndsAt = -1.0;
}

// Prefers the local catalogue's name, then the title the server sent with the option, then a name
// made from the id.
std::string ZvkVoteOptionTitle(const FZvkMapVoteState& Vote, const std::string& CourseId)
{
    if (FZvkCourseCatalog::Get().Find(CourseId))
        return ZvkCourseDisplayName(CourseId);
    const auto Found = std::find(Vote.Options.begin(), Vote.Options.end(), CourseId);
    const size_t Index = size_t(Found - Vote.Options.begin());
    if (Found != Vote.Options.end() && Index < Vote.Titles.size() && !Vote.Titles[Index].empty())
        return Vote.Titles[Index];
    return ZvkCourseDisplayName(CourseId);
}
