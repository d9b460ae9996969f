/*
 * Turns the player's server commands into votes, course changes or admin requests, and explains on
 * screen why one cannot be carried out. Each command looks the lobby client up through the pawn
 * when it runs, so no client pointer is kept between calls. What happens next depends on the room:
 * where racers pick their own course it is changed directly, elsewhere it takes a vote or an
 * admin. Checks run from the most general obstacle to the most specific, and the first that
 * applies gives the message.
 */
#include "Game/Lobby/Session/ZvkLobbyServerCommands.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkResolveCourseId.h"
#include "Game/Lobby/Public/Slots/ZvkAdminCommand.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkLobbyAdminRequests.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Lobby/Votes/ZvkRandomCourse.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <chrono>

namespace
{
// A map vote in this phase no longer counts as under way.
constexpr int32_t ResultPhase = 3;

// Ids are compared without regard to ASCII case, as a server may write them differently from the
// local catalog.
bool HasCourse(const std::vector<std::string>& Ids, const std::string& CourseId)
{
    return std::any_of(Ids.begin(), Ids.end(), [&](const std::string& Id) { return hv::ZvkEqualsIgnoreCase(Id, CourseId); });
}

// A different draw in every session.
int32_t SessionSeed()
{
    // The cast drops the high bits of the tick count, which does no harm: the seed has to vary,
    // not to measure time.
    return static_cast<int32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
}

FZvkLobbyServerCommands::FZvkLobbyServerCommands(AZvkPawn& InPawn) : Pawn(InPawn), Draws(SessionSeed()) {}

// Returns null both without a client and while one is still connecting, so callers need a single
// test.
FZvkLobbyClient* FZvkLobbyServerCommands::ConnectedClient() const
{
    FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    return Client && Client->IsConnected() ? Client : nullptr;
}

bool FZvkLobbyServerCommands::IsConnecting() const
{
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    return Client && Client->IsConnecting();
}

// On false the two outputs are left untouched. An empty host means that there is no server to go
// back to.
bool FZvkLobbyServerCommands::GetLastServer(std::string& OutHost, int32_t& OutPort) const
{
    const FZvkPawnLobby& Lobby = *Pawn.PawnLobby;
    if (Lobby.LastHost.empty())
        return false;
    OutHost = Lobby.LastHost;
    OutPort = Lobby.LastPort;
    return true;
}

// Either sign is enough: the vote is visible on the pawn, or the client holds a vote state that
// has not reached its result.
bool FZvkLobbyServerCommands::IsMapVoteUnderWay(const FZvkLobbyClient& Client) const
{
    const FZvkMapVoteState* MapVote = Client.Votes->GetMapVote(hv::MonotonicSeconds());
    return Pawn.IsMapVoteVisible() || (MapVote && MapVote->Phase != ResultPhase);
}

void FZvkLobbyServerCommands::CallVote(const std::string& Arguments)
{
    // Does nothing, without a message, when there is no connection.
    FZvkLobbyClient* Client = ConnectedClient();
    if (!Client)
        return;
    const std::vector<std::string> Words = ZvkSplitAtSpace(Arguments);
    // Only the first word is lowered, so "/callvote MAP x" works and the course name keeps its
    // spelling. Empty arguments give an empty kind, which ends at the usage text.
    const std::string Kind = Words.empty() ? std::string() : hv::ZvkLowerAscii(Words[0]);
    const bool bPublishesCourses = !Client->RoomCourseIds.empty();
    // Tested before the kind of vote, so during the end-of-map vote even a mistyped command gets
    // this answer.
    if (IsMapVoteUnderWay(*Client))
        Pawn.ConsolePrint("SYSTEM", "Call votes wait until the next map: the end-of-map vote is on.");
    else if (Kind == "map" && Words.size() > 1)
        CallMapVote(*Client, ZvkJoinWords(std::vector<std::string>(Words.begin() + 1, Words.end()), " "));
    else if (Kind == "random" && Words.size() == 1)
    {
        if (bPublishesCourses)
            Client->Votes->CallVote("random", {}, 0);
        else
            Pawn.ConsolePrint("SYSTEM", "This server has no random map votes. Use /randommap: it picks one of the server's maps.");
    }
    else if (Kind == "extend" && Words.size() == 2 && (Words[1] == "10" || Words[1] == "30" || Words[1] == "60"))
    {
        // stoi cannot throw here, since the condition above lets only "10", "30" and "60" through.
        if (Client->Votes->TimeLimit > 0)
            Client->Votes->CallVote("extend", {}, std::stoi(Words[1]));
        else
            Pawn.ConsolePrint("SYSTEM", "This server has no time limit to extend.");
    }
    else
        Pawn.ConsolePrint("SYSTEM", "Use /callvote map <course>, /callvote random or /callvote extend 10|30|60.");
}

// The name is resolved to an id first, and only then held against the room's list. An empty list
// means the server published none, and the vote goes out for the server to judge.
void FZvkLobbyServerCommands::CallMapVote(FZvkLobbyClient& Client, const std::string& CourseName)
{
    const std::string CourseId = ZvkResolveCourseId(CourseName);
    if (CourseId.empty())
        Pawn.ConsolePrint("SYSTEM", "That course is not available. Choose a map from the server's map list.");
    else if (!Client.RoomCourseIds.empty() && !HasCourse(Client.RoomCourseIds, CourseId))
        Pawn.ConsolePrint("SYSTEM", "This server does not offer " + ZvkCourseDisplayName(CourseId) + ".");
    else
        Client.Votes->CallVote("map", CourseId, 0);
}

void FZvkLobbyServerCommands::VoteForCourse(const std::string& CourseId)
{
    if (FZvkLobbyClient* Client = ConnectedClient())
        Client->Votes->VoteForCourse(CourseId);
}

FZvkHideState FZvkLobbyServerCommands::GetHideState() const
{
    // Returned with its defaults when offline, so the feature flags are read only from a connected
    // client.
    FZvkHideState State;
    const FZvkLobbyClient* Client = ConnectedClient();
    if (!Client)
        return State;
    State.bClientConnected = true;
    State.bOffered = Client->Features.bLiveHide;
    State.bWaiting = Client->bLiveHidePending;
    State.bOn = Client->bLiveHideOn;
    return State;
}

void FZvkLobbyServerCommands::SetLiveHide(bool bOn)
{
    if (FZvkLobbyClient* Client = ConnectedClient())
        Client->SetLiveHide(bOn);
}

std::vector<std::string> FZvkLobbyServerCommands::RandomMapCandidates(const FZvkLobbyClient* Client) const
{
    // With a client the server's list is used even if it is empty; the local catalog serves only
    // when there is no connection.
    if (Client)
        return Client->RoomCourseIds;
    std::vector<std::string> Ids;
    for (const FZvkCourseInfo& Course : FZvkCourseCatalog::Get().GetCourseIds())
        Ids.push_back(Course.Id);
    return Ids;
}

// A room that runs one course for everyone votes for a random one from the
// list it published; a server of separate map sessions, and no server at
// all, changes it here.
void FZvkLobbyServerCommands::RandomMap()
{
    FZvkLobbyClient* Client = ConnectedClient();
    const std::vector<std::string> Candidates = RandomMapCandidates(Client);
    // Online this is the room's course, which is what the draw has to avoid, and not the one
    // loaded by the pawn.
    const std::string Current = Client ? Client->RoomCourse : Pawn.GetCourseId();
    if (!Client || Client->LetsRacersPickCourse())
        return PickRandomCourseHere(Client, Candidates, Current);
    // One reading for both vote questions below, so they are judged at the same moment.
    const double Now = hv::MonotonicSeconds();
    // Asks whether the vote could lead anywhere: with only the current course in the list, in
    // whatever case, or with blank ids, there is nothing to draw.
    const bool bOtherCourse =
        std::any_of(Candidates.begin(), Candidates.end(), [&](const std::string& Id) { return !Id.empty() && !hv::ZvkEqualsIgnoreCase(Id, Current); });
    if (IsMapVoteUnderWay(*Client))
        Pawn.PostNotice("SERVER", "Call votes wait until the next map: the end-of-map vote is on.");
    else if (Client->Votes->GetVoteStatus(Now))
        Pawn.PostNotice("SERVER", "A vote is running. Wait for it to end.");
    else if (Client->Votes->GetCourseChangeSecondsLeft(Now) >= 0.0)
        Pawn.PostNotice("SERVER", "The map is about to change.");
    else if (!bOtherCourse)
        Pawn.PostNotice("SERVER", "No other map matches.");
    else
        Client->Votes->CallVote("random", {}, 0);
}

void FZvkLobbyServerCommands::PickRandomCourseHere(const FZvkLobbyClient* Client, const std::vector<std::string>& Candidates,
                                                   const std::string& Current)
{
    // An empty result means that no candidate was left to pick. The draw comes before the wait
    // check, so that message wins if both apply.
    const std::string CourseId = ZvkPickRandomCourse(Candidates, Current, Draws.GetFraction());
    if (CourseId.empty())
        Pawn.PostNotice("SERVER", "No other map matches.");
    else if (Client && Client->CourseRequestAllowedAt > hv::MonotonicSeconds())
        Pawn.PostNotice("SERVER", "Wait a moment before choosing another map.");
    else
        Pawn.SelectCourse(CourseId, Pawn.Run().GetStyleName());
}

void FZvkLobbyServerCommands::MapCommand(const std::string& CourseId)
{
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    // Dereferences Client, so it may be called only after the null test, as the condition below
    // does. An empty list offers everything.
    const auto Offered = [&]
    {
        const std::vector<std::string>& Ids = Client->RoomCourseIds;
        return Ids.empty() ||
               std::any_of(Ids.begin(), Ids.end(), [&](const std::string& Id) { return hv::ZvkEqualsIgnoreCase(Id, CourseId); });
    };
    if (Client && !Offered())
        return Pawn.ConsolePrint("CONSOLE", "This server does not offer " + ZvkCourseDisplayName(CourseId) + ".");
    if (Pawn.LobbyClient->LetsRacersPickCourse())
    {
        // Comes before the wait check, so asking for the present course gets its own answer even
        // while a change is not yet allowed.
        if (hv::ZvkEqualsIgnoreCase(CourseId, Pawn.GetCourseId()))
            return Pawn.ConsolePrint("CONSOLE", "You are on that course.");
        if (Client && Client->CourseRequestAllowedAt > hv::MonotonicSeconds())
            return Pawn.ConsolePrint("CONSOLE", "Wait a moment before choosing another map.");
        Pawn.ConsolePrint("CONSOLE", "Loading " + ZvkCourseDisplayName(CourseId) + ".");
        return Pawn.SelectCourse(CourseId, Pawn.Run().GetStyleName());
    }
    // Reached only where racers do not pick the course themselves; without call votes the message
    // below is all that is left.
    if (Client && Client->Features.bCallVote)
        return Client->Votes->CallVote("map", CourseId, 0);
    Pawn.ConsolePrint("CONSOLE", "This server picks the course: admin map <course> changes it, for its admins.");
}

void FZvkLobbyServerCommands::AdminCommand(const std::string& Text)
{
    // Any client will do here, connected or not: the context built from it tells the handler
    // whether it is online.
    FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    const FZvkAdminContext Context = ZvkAdminContextOf(Client);
    // Offline nothing is sent, so a client that never connected answers
    // through the null requests.
    FZvkNullLobbyAdmin Offline;
    std::string Reply;
    if (Client)
    {
        // Lives only for this command, so its reference to the client cannot outlast it.
        FZvkLobbyAdminRequests Requests(*Client);
        Reply = ZvkHandleAdminCommand(Text, Context, Requests);
    }
    else
        Reply = ZvkHandleAdminCommand(Text, Context, Offline);
    // An empty reply means that the handler has nothing to say, and no blank line is printed.
    if (!Reply.empty())
        Pawn.ConsolePrint("SYSTEM", Reply);
}

// The commands keep a reference to the pawn, so the pawn must outlive the returned object.
std::shared_ptr<IZvkServerCommands> ZvkMakeServerCommands(AZvkPawn& Pawn)
{
    return std::make_shared<FZvkLobbyServerCommands>(Pawn);
}
