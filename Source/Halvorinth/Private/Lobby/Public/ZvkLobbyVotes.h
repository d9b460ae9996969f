#pragma once

// What the lobby client knows of the server's votes, the end-of-race map
// vote, the announced course change and the time limit, and the player's
// requests and pick. Every deadline is a receive time plus the server's
// seconds on the monotonic clock. Game thread only.

#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class FZvkLobbyClient;

struct FZvkVoteStatus
{
    uint32_t Id = 0;
    std::string Kind = "map";
    std::string Course;
    uint32_t Minutes = 0;
    std::string Caller;
    std::string CallerId;
    bool bEligible = true;
    uint32_t Yes = 0;
    uint32_t No = 0;
    uint32_t Required = 1;
    double SecondsLeft = 0.0;
    std::string Result;
    double ReceivedAt = 0.0;
};

struct FZvkMapVoteState
{
    uint32_t Id = 0;
    // 0 cancelled or none, 1 prepare, 2 vote, 3 result.
    uint8_t Phase = 0;
    std::string Course;
    std::vector<std::string> Options;
    std::vector<std::string> Titles;
    std::vector<int32_t> Votes;
    int32_t MyPick = -1;
    int32_t Winner = -1;
    std::string Next;
    std::string Text;
    double SecondsLeft = 0.0;
    double ReceivedAt = 0.0;

    double SecondsLeftAt(double Now) const;
};

// A mapvote message read against the state before it; false refuses it.
bool ZvkParseMapVote(const hv::FZvkJson& Message, const FZvkMapVoteState& Previous, double Now, FZvkMapVoteState& OutState);

class FZvkLobbyVotes
{
public:
    explicit FZvkLobbyVotes(FZvkLobbyClient& InClient) : Client(InClient) {}

    const FZvkVoteStatus* GetVoteStatus(double Now) const;
    void CallVote(const std::string& Kind, const std::string& Course, int32_t Minutes);
    void SendVote(bool bYes);
    void VoteForCourse(const std::string& Course);
    const FZvkMapVoteState* GetMapVote(double Now) const;
    // A map vote GetMapVote shows at some time: false spares asking the
    // clock, as the pawn looks for the vote every frame.
    bool HoldsMapVote() const;
    bool VoteMapOption(int32_t Index, double Now);
    void SendMapVote(double Now);
    double GetCourseChangeSecondsLeft(double Now) const;
    double GetTimeLimitSecondsLeft(double Now) const;

    // The course-change and time-limit fields of a welcome, course or clock.
    void HandleNextCourse(const hv::FZvkJson& Message, double Now);
    // Before a course message is read: the change and the map vote end.
    void OnCourseMessage();
    // False for a vote_status the connection must fail on.
    bool HandleVoteStatus(const hv::FZvkJson& Message, double Now);
    void HandleMapVote(const hv::FZvkJson& Message, double Now);
    void ReapplyMapVotePick(const hv::FZvkJson& Message, FZvkMapVoteState& State, double Now);
    // Expires the running vote; every frame.
    void Tick(double Now);
    void Reset();

    FZvkVoteStatus VoteStatus;
    bool bVoteRunning = false;
    FZvkMapVoteState MapVote;
    bool bMapVoteShown = false;
    int64_t LastCourseMapVoteId = -1;
    int32_t PendingPick = -1;
    int64_t PickVoteId = 0;
    int32_t SentPick = -1;
    bool bPickUnsent = false;
    double PickSentAt = 0.0;
    double NextPickSendAt = 0.0;
    int32_t MapVotesSent = 0;
    std::string NextCourseId;
    std::string ChangeReason;
    double ChangeAt = -1.0;
    int32_t TimeLimit = 0;
    double TimeLimitEndsAt = -1.0;

    std::function<void(FZvkVoteStatus)> OnVoteStatus;
    std::function<void(FZvkMapVoteState)> OnMapVoteChanged;

private:
    bool IsUsableCourse(const std::string& Course) const;

    FZvkLobbyClient& Client;
};

// An option's title: the catalogue's name of a known course, else the
// server's title of the first option with that id, else the name made from
// the id. The map vote's cards and the overlay's next-map line both show it.
std::string ZvkVoteOptionTitle(const FZvkMapVoteState& Vote, const std::string& CourseId);
