/*
 * Answers the scoreboard's questions about the server by reading them from the online lobby
 * client. The client is fetched afresh in each call that needs it, so no answer relies on a client
 * seen earlier, and without one the getters fall back to an empty, zero, false or -1 value.
 * Records requests go the other way: sending one first hooks a reply handler into the current
 * client, which passes replies to whatever sink is set at that moment. Racer lookups by name or id
 * are built on the same roster getter the board reads.
 */
#include "Game/RaceOverlay/Board/ZvkLobbyBoardHost.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Profile/Public/ZvkDbQuery.h"
#include "Game/RaceOverlay/Scoreboard/ZvkRosterLayout.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
// GetRoster returns a reference, so the offline case needs an empty list that outlives the call.
const std::vector<FZvkLobbyPlayer> NoPlayers;

// The welcome's words kept as flags of their own.
const bool* FlagOf(const FZvkServerFeatures& Features, std::string_view Word)
{
    struct FFlag
    {
        const char* Word;
        bool FZvkServerFeatures::*Member;
    };
    // Pointers to members keep the table independent of any one features object, so it is built
    // once and serves every client.
    static const FFlag Flags[] = {{"roster", &FZvkServerFeatures::bRoster},           {"map_sessions", &FZvkServerFeatures::bMapSessions},
                                  {"haste_boards", &FZvkServerFeatures::bHasteBoards}, {"segmented_runs", &FZvkServerFeatures::bSegmentedRuns},
                                  {"speed_records", &FZvkServerFeatures::bSpeedRecords}, {"presenting", &FZvkServerFeatures::bPresenting},
                                  {"identity", &FZvkServerFeatures::bIdentity},       {"loadouts", &FZvkServerFeatures::bLoadouts}};
    for (const FFlag& Flag : Flags)
        if (Word == Flag.Word)
            return &(Features.*Flag.Member);
    // Null means the word has no flag of its own, which differs from a pointer to a flag that is
    // false.
    return nullptr;
}
}

bool FZvkLobbyBoardHost::HasServerRoster() const
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    return Client && Client->Features.bRoster;
}

bool FZvkLobbyBoardHost::Offers(std::string_view Feature) const
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    if (!Client)
        return false;
    // A word with its own flag is settled by it: "roster" with bRoster false gives false without
    // reaching the general lookup below.
    if (const bool* Flag = FlagOf(Client->Features, Feature))
        return *Flag;
    // A string_view need not end in a null character, so the word is copied before it is passed as
    // a C string.
    return Client->Features.Offers(std::string(Feature).c_str());
}

bool FZvkLobbyBoardHost::IsWelcomed() const
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    return Client && Client->IsWelcomed();
}

bool FZvkLobbyBoardHost::IsIdentityProved() const
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    return Client && Client->IsIdentified();
}

const std::vector<FZvkLobbyPlayer>& FZvkLobbyBoardHost::GetRoster() const
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    return Client ? Client->Players : NoPlayers;
}

std::string FZvkLobbyBoardHost::GetOwnRosterId() const
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    return Client ? Client->OwnId : std::string();
}

int32_t FZvkLobbyBoardHost::GetPlayerCap() const
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    return Client ? Client->MaxPlayers : 0;
}

std::string FZvkLobbyBoardHost::GetServerName() const
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    return Client ? Client->GetServerName() : std::string();
}

std::string FZvkLobbyBoardHost::GetServerHost() const
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    return Client ? Client->ServerAddressText : std::string();
}

int32_t FZvkLobbyBoardHost::GetServerPort() const
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    return Client ? Client->Port : 0;
}

double FZvkLobbyBoardHost::GetMapClockSeconds() const
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    // -1 stands for no clock, either offline or while the client has no votes object.
    return Client && Client->Votes ? Client->Votes->GetTimeLimitSecondsLeft(hv::MonotonicSeconds()) : -1.0;
}

std::string FZvkLobbyBoardHost::FindRacerFingerprint(std::string_view Name) const
{
    const std::string Wanted = ZvkNormalizeRacerName(Name);
    // An empty wanted name would otherwise match any player whose own name normalizes to nothing.
    if (Wanted.empty())
        return {};
    // Players without a fingerprint are passed over, so of two with the same name the first that
    // has one answers.
    for (const FZvkLobbyPlayer& Player : GetRoster())
        if (ZvkNormalizeRacerName(Player.Name) == Wanted && !Player.Fingerprint.empty())
            return Player.Fingerprint;
    return {};
}

std::string FZvkLobbyBoardHost::GetOwnFingerprint() const
{
    // The first matching id ends the search, even when its fingerprint is empty.
    for (const FZvkLobbyPlayer& Player : GetRoster())
        if (ZvkSameRacerId(Player.Id, GetOwnRosterId()))
            return Player.Fingerprint;
    return {};
}

bool FZvkLobbyBoardHost::SendRecordsRequest(const hv::FZvkJson& Message)
{
    FZvkLobbyClient* Client = GetOnlineClient();
    if (!Client)
        return false;
    // Answers come only after a request: subscribing here is soon enough.
    if (Client != Subscribed)
    {
        // Remembering the client adds the handler once rather than per request; a second copy
        // would deliver each reply twice.
        Subscribed = Client;
        // The handler stays in the client's list and holds the sink only weakly, so a reply
        // arriving after the sink is gone is dropped. The second test matters because calling an
        // empty std::function throws.
        Client->OnFeatureMessage.push_back([Weak = std::weak_ptr<FReplySink>(ReplySink)](const hv::FZvkJson& Reply) {
            if (const auto Sink = Weak.lock(); Sink && *Sink)
                (*Sink)(Reply);
        });
    }
    return Client->SendFeatureRequest(Message);
}

// The function is replaced inside the shared object, so handlers already hooked into a client use
// the new sink without subscribing again.
void FZvkLobbyBoardHost::SetRecordsReplySink(std::function<void(const hv::FZvkJson&)> Sink) { *ReplySink = std::move(Sink); }

std::string FZvkLobbyBoardHost::GetRoomCourseId() const
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    return Client ? Client->GetRoomCourseId() : std::string();
}

int32_t FZvkLobbyBoardHost::GetOwnPingMs() const
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    // -1 keeps "no client" apart from a measured ping of 0.
    return Client ? Client->GetLastPingMs() : -1;
}

void FZvkLobbyBoardHost::RequestMapRating()
{
    // A rating already known or asked for is not asked again.
    if (FZvkLobbyClient* Client = GetOnlineClient())
        Client->RefreshMapRating(GetCourseId(), false);
}

bool FZvkLobbyBoardHost::GetMapRating(double& OutAverage, int32_t& OutVotes) const
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    if (!Client || !Client->OffersMapRatings())
        return false;
    const FZvkMapRating Rating = Client->MapRatings.FindRating(GetCourseId());
    // A known rating with 0 votes counts as none, while one vote is enough. On every false return
    // both outputs keep the caller's values.
    if (Rating.State != EZvkRatingState::Known || Rating.Count < 1)
        return false;
    OutAverage = Rating.Average;
    OutVotes = Rating.Count;
    return true;
}

std::shared_ptr<hv::FZvkJson> FZvkLobbyBoardHost::CompileRecordsQuery(std::string_view QueryText) { return FZvkDbQuery::Compile(QueryText).Request; }
