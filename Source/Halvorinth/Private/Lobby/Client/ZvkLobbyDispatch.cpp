/*
 * Takes one received lobby line and decides whether it is handled, passed over or fatal to the
 * connection. HandleLine checks the bytes, parses the JSON, finds the type's row in InboundTypes
 * and applies that row's timing and feature gates before it calls the row's handler. Wrappers such
 * as Answers and Keeps turn the handler's outcome into the bool that HandleLine returns, where
 * false fails the connection. Results leave through the client's optional callbacks. A callback
 * can change the client itself, so handlers that go on after one compare Generation first.
 */
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include "Game/Lobby/Public/ZvkLobbyLineCheck.h"
#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>
#include <functional>
#include <string>

namespace
{
// Takes a JSON true or false only, so the number 1 counts as missing. OutValue is left alone on
// failure, which lets HandleAdmin preset bOk to false and ignore the result.
bool BoolField(const hv::FZvkJson& Message, const char* Key, bool& OutValue)
{
    const auto Found = Message.find(Key);
    if (Found == Message.end() || !Found->is_boolean())
        return false;
    OutValue = Found->get<bool>();
    return true;
}

// Both bounds are allowed. OutValue is written before the range is checked, so it may hold an
// unusable number when the result is false; use it only after true.
bool NumberInRange(const hv::FZvkJson& Message, const char* Key, double Low, double High, double& OutValue)
{
    const auto Found = Message.find(Key);
    if (Found == Message.end() || !Found->is_number())
        return false;
    OutValue = Found->get<double>();
    return std::isfinite(OutValue) && OutValue >= Low && OutValue <= High;
}

// Compares in exact case. Any other event makes HandleChat go on to its later cases instead of
// calling OnPresence.
bool IsPresenceEvent(const std::string& Event)
{
    for (const char* Known : {"connected", "entered", "joined", "spectators", "left"})
        if (Event == Known)
            return true;
    return false;
}

// Subscribers get the message as parsed, with no field checked here. The loop ends once one of
// them has moved Generation, so the rest do not get a line that belongs to an earlier state of the
// client.
void Forward(FZvkLobbyClient& Client, const hv::FZvkJson& Message)
{
    const uint64_t Started = Client.Generation;
    for (const auto& Subscriber : Client.OnFeatureMessage)
    {
        Subscriber(Message);
        if (Client.Generation != Started)
            return;
    }
}

// Sorts a chat line into the first case that fits: blocked sender, global chat, map chat,
// presence, record announcement, then plain chat. A case whose callback is unset is skipped, so a
// global line can still reach OnChat when OnGlobalChat is empty. Only a missing player or text
// returns false and fails the connection.
bool HandleChat(FZvkLobbyClient& Client, const hv::FZvkJson& Message)
{
    const std::string* Player = ZvkJsonString(Message, "player");
    const std::string* Text = ZvkJsonString(Message, "text");
    if (Player == nullptr || Text == nullptr)
        return false;
    const std::string* Fingerprint = ZvkJsonString(Message, "fingerprint");
    const std::string* Id = ZvkJsonString(Message, "id");
    const bool bFromServer = Id != nullptr && *Id == "server";
    // A blocked line is dropped but still counts as handled. Server lines and lines without a
    // fingerprint skip the test. This comes before LastChatFingerprint is set, so a blocked line
    // leaves the earlier value in place.
    if (!bFromServer && Client.IsSenderBlocked && Fingerprint != nullptr && !Fingerprint->empty() &&
        Client.IsSenderBlocked(*Fingerprint))
        return true;
    // Set before any chat callback runs, so that a callback can look up the sender of the line it
    // is being given. It is empty for server lines and for senders without a fingerprint.
    Client.LastChatFingerprint = bFromServer || Fingerprint == nullptr ? std::string() : ZvkSanitizeText(*Fingerprint, 32);
    const std::string* Channel = ZvkJsonString(Message, "channel");
    const std::string* Room = ZvkJsonString(Message, "room");
    const std::string RoomText = Room != nullptr ? ZvkSanitizeText(*Room, 40) : std::string();
    const auto& Features = Client.Features;
    if (Features.bNetworkChat && Channel != nullptr && *Channel == "global" && Client.OnGlobalChat)
    {
        Client.OnGlobalChat(ZvkPlainName(*Player), ZvkCleanChatText(*Text), RoomText);
        return true;
    }
    if (Features.bMapChat && Features.bMapSessions && Channel != nullptr && *Channel == "map" && Client.OnMapChat)
    {
        Client.OnMapChat(ZvkPlainName(*Player), ZvkCleanChatText(*Text));
        return true;
    }
    const auto Presence = Message.find("presence");
    if (bFromServer && Client.OnPresence && Presence != Message.end() && Presence->is_object())
    {
        const std::string* Who = ZvkJsonString(*Presence, "player");
        const std::string* Event = ZvkJsonString(*Presence, "event");
        // A name made up only of name codes and spaces would come out blank, so such a line is not
        // treated as presence.
        if (Who != nullptr && Who->size() <= 256 && !ZvkTrimSpaces(ZvkStripNameCodes(*Who)).empty() && Event != nullptr &&
            IsPresenceEvent(*Event))
        {
            Client.OnPresence(ZvkPlainName(*Who), *Event, RoomText);
            return true;
        }
    }
    const auto Record = Message.find("record");
    FZvkRecordAnnouncement Announcement;
    // An announcement that does not parse is not an error: the line falls through and is shown as
    // plain chat.
    if (Client.OnRecordAnnounced && Record != Message.end() && Record->is_object() &&
        ZvkParseRecordAnnouncement(*Record, Announcement))
    {
        Client.OnRecordAnnounced(Announcement);
        return true;
    }
    if (Client.OnChat)
        Client.OnChat(ZvkPlainName(*Player), ZvkCleanChatText(*Text), bFromServer);
    return true;
}

// Reads and checks every field into locals before it writes to the client, so a refused message
// leaves the earlier live-hide state whole. The quota fields are required only when the server
// offers bHideQuota.
bool HandleLiveHide(FZvkLobbyClient& Client, const hv::FZvkJson& Message)
{
    bool bOn = false;
    if (!BoolField(Message, "on", bOn))
        return false;
    double Remaining = 0.0;
    double Refill = 0.0;
    bool bCounting = false;
    bool bKnown = false;
    const bool bQuota = Client.Features.bHideQuota;
    // A running count makes sense only while hiding is on and the quota is known, so counting=true
    // with on=false or known=false refuses the line.
    if (bQuota && (!NumberInRange(Message, "remaining", 0.0, 3600.0, Remaining) ||
                   !NumberInRange(Message, "refill", 0.0, 259200.0, Refill) || !BoolField(Message, "counting", bCounting) ||
                   !BoolField(Message, "known", bKnown) || (bCounting && !(bOn && bKnown))))
        return false;
    const bool bWasOn = Client.bLiveHideOn;
    // An answer to a pending request is always reported. Otherwise only a change is, and with a
    // quota only a change to on: if hiding goes from on to off unasked under a quota, OnLiveHide
    // stays silent while OnSessionChanged still fires.
    const bool bReport = Client.bLiveHidePending || (bOn != bWasOn && (!bQuota || bOn));
    Client.LiveHideRemaining = bQuota ? Remaining : 0.0;
    Client.LiveHideRefill = bQuota ? Refill : 0.0;
    // The local time at which Remaining and Refill were true, which a reader needs to work out how
    // much has passed since.
    Client.LiveHideReceivedAt = hv::MonotonicSeconds();
    Client.bLiveHideCounting = bCounting;
    Client.bLiveHideKnown = bQuota && bKnown;
    // The server's answer also overwrites the requested state, so a refused request does not
    // linger as wanted.
    Client.bLiveHideRequested = Client.bLiveHideOn = bOn;
    Client.bLiveHidePending = false;
    // Taken after all state is stored, so the callbacks see the new values. If OnLiveHide moves
    // Generation, the second callback is left out.
    const uint64_t Started = Client.Generation;
    if (bReport && Client.OnLiveHide)
        Client.OnLiveHide(bOn);
    if (Client.Generation == Started && bOn != bWasOn && Client.OnSessionChanged)
        Client.OnSessionChanged();
    return true;
}

// The login flag is updated even when nobody listens for notices. A reply without "ok" is reported
// as a failure, and one without "admin" leaves the login flag as it was.
void HandleAdmin(FZvkLobbyClient& Client, const hv::FZvkJson& Message)
{
    bool bOk = false;
    BoolField(Message, "ok", bOk);
    bool bAdmin = false;
    if (BoolField(Message, "admin", bAdmin))
        Client.bAdminLoggedIn = bAdmin;
    if (!Client.OnServerNotice)
        return;
    const std::string* Text = ZvkJsonString(Message, "message");
    const uint64_t Started = Client.Generation;
    Client.OnServerNotice(bOk, Text != nullptr ? ZvkSanitizeText(*Text, 240) : std::string());
    const std::string* Detail = ZvkJsonString(Message, "detail");
    // The first notice may have moved Generation or cleared OnServerNotice, so both are tested
    // again. Detail is shown only for a successful reply.
    if (Client.Generation == Started && bOk && Detail != nullptr && !Detail->empty() && Client.OnServerNotice)
        Client.OnServerNotice(true, ZvkSanitizeText(*Detail, 320));
}

void HandleRatingsReply(FZvkLobbyClient& Client, const hv::FZvkJson& Message)
{
    Client.MapRatings.HandleReply(Message);
}

void HandlePersonalState(FZvkLobbyClient& Client, const hv::FZvkJson& Message)
{
    if (Client.OnPersonalState)
        Client.OnPersonalState(Message);
}

// A finish that does not parse is dropped without failing the connection, since the table wraps
// this handler in Keeps.
void HandleFinish(FZvkLobbyClient& Client, const hv::FZvkJson& Message)
{
    FZvkFinishInfo Finish;
    if (Client.OnFinish && ZvkParseFinishMessage(Message, Finish))
        Client.OnFinish(Finish);
}

// Unlike the clock and map vote handlers below, this one passes its result on, so a false from
// Votes fails the connection.
bool HandleVoteStatus(FZvkLobbyClient& Client, const hv::FZvkJson& Message)
{
    return Client.Votes->HandleVoteStatus(Message, hv::MonotonicSeconds());
}

void HandleClock(FZvkLobbyClient& Client, const hv::FZvkJson& Message)
{
    Client.Votes->HandleNextCourse(Message, hv::MonotonicSeconds());
}

void HandleMapVote(FZvkLobbyClient& Client, const hv::FZvkJson& Message)
{
    Client.Votes->HandleMapVote(Message, hv::MonotonicSeconds());
}

// How a row's name meets a message's type.
enum class EZvkTypeMatch
{
    // The whole type, in any case.
    Whole,
    // The type's start, in any case.
    Prefix,
    // The type's start, in this case only.
    CasedPrefix,
};

// Whether a type may come before the welcome.
enum class EZvkTypeTime
{
    // Skips only the welcome test; the row's feature gate still applies.
    Anytime,
    // Such a line fails the connection while bWelcomed is false.
    AfterWelcome,
};

// A line of a feature the server did not offer is passed over unread, or
// refused, which fails the connection.
enum class EZvkUnoffered
{
    // The handler is not called and the connection goes on.
    Kept,
    Refused,
};

// Short names for the table rows; FindInboundType and HandleLine compare against them too.
constexpr EZvkTypeMatch Whole = EZvkTypeMatch::Whole;
constexpr EZvkTypeMatch Prefix = EZvkTypeMatch::Prefix;
constexpr EZvkTypeMatch CasedPrefix = EZvkTypeMatch::CasedPrefix;
constexpr EZvkTypeTime Anytime = EZvkTypeTime::Anytime;
constexpr EZvkTypeTime AfterWelcome = EZvkTypeTime::AfterWelcome;
constexpr EZvkUnoffered Kept = EZvkUnoffered::Kept;
constexpr EZvkUnoffered Refused = EZvkUnoffered::Refused;

// For types tied to no feature. HandleLine never reads Unoffered in these rows, because the gate
// cannot be false.
bool Always(const FZvkLobbyClient&)
{
    return true;
}

// The flag is a template argument, so each use is a plain function that fits the IsOffered
// pointer: Offered<&FZvkServerFeatures::bMaps> tests Features.bMaps.
template <bool FZvkServerFeatures::*Flag>
bool Offered(const FZvkLobbyClient& Client)
{
    return Client.Features.*Flag;
}

bool RecordsDbOffered(const FZvkLobbyClient& Client)
{
    return Client.Features.Offers("records_db");
}

// Rankings need both names; a server that offers "records_rankings" without "records_db" has its
// ranking lines passed over.
bool RankingsOffered(const FZvkLobbyClient& Client)
{
    return Client.Features.Offers("records_db") && Client.Features.Offers("records_rankings");
}

bool NetworkRosterOffered(const FZvkLobbyClient& Client)
{
    return Client.Features.Offers("network_roster");
}

bool PrivateMessagesOffered(const FZvkLobbyClient& Client)
{
    return Client.Features.Offers("private_messages");
}

bool MapRatingsOffered(const FZvkLobbyClient& Client)
{
    return Client.OffersMapRatings();
}

bool PresentationsOffered(const FZvkLobbyClient& Client)
{
    return Client.ArePresentationsAvailable();
}

// The demo archive keeps runs under a proven identity only.
bool DemoArchiveOffered(const FZvkLobbyClient& Client)
{
    return Client.bIdentityActive && Client.Features.bDemos;
}

// A handler of the message whose answer is the line's: false fails the
// connection.
template <auto Handler>
bool Answers(FZvkLobbyClient& Client, const std::string&, const hv::FZvkJson& Message)
{
    // std::invoke calls a member function on Client and a free function with Client as its first
    // argument, so HandleWelcome and HandleLiveHide can share this wrapper.
    return std::invoke(Handler, Client, Message);
}

// A handler after which the line is kept whatever it made of it.
template <auto Handler>
bool Keeps(FZvkLobbyClient& Client, const std::string&, const hv::FZvkJson& Message)
{
    // Whatever the handler returns is dropped, so a handler that can find a line bad enough to
    // fail the connection belongs in Answers.
    std::invoke(Handler, Client, Message);
    return true;
}

// The same for a handler that needs only that the line came ...
template <auto Handler>
bool KeepsUnread(FZvkLobbyClient& Client, const std::string&, const hv::FZvkJson&)
{
    std::invoke(Handler, Client);
    return true;
}

// ... and for one that reads the type too.
template <auto Handler>
bool KeepsTyped(FZvkLobbyClient& Client, const std::string& Type, const hv::FZvkJson& Message)
{
    std::invoke(Handler, Client, Type, Message);
    return true;
}
}

struct FZvkLobbyClient::FInboundType
{
    const char* Name;
    EZvkTypeMatch Match;
    EZvkTypeTime Time;
    // The feature the type belongs to.
    bool (*IsOffered)(const FZvkLobbyClient& Client);
    EZvkUnoffered Unoffered;
    // True keeps the connection, false fails it.
    bool (*Handle)(FZvkLobbyClient& Client, const std::string& Type, const hv::FZvkJson& Message);
};

// Each row gives name, match, earliest time, feature gate, what happens when the gate is false,
// and handler. "pm" needs its own row beside "pm_", because the prefix is longer than that type. A
// row with Anytime and a feature flag, such as live_hide, is still refused for as long as its flag
// is false.
const FZvkLobbyClient::FInboundType FZvkLobbyClient::InboundTypes[] = {
    {"segmented_records", Whole, AfterWelcome, Offered<&FZvkServerFeatures::bSegmentedRuns>, Refused,
     Answers<&FZvkLobbyClient::HandleSegmentedRecords>},
    {"live_hide", Whole, Anytime, Offered<&FZvkServerFeatures::bLiveHide>, Refused, Answers<&HandleLiveHide>},
    {"error", Whole, Anytime, Always, Kept, Answers<&FZvkLobbyClient::HandleError>},
    {"identity_challenge", Whole, Anytime, Always, Kept, Answers<&FZvkLobbyClient::AnswerIdentityChallenge>},
    {"welcome", Whole, Anytime, Always, Kept, Answers<&FZvkLobbyClient::HandleWelcome>},
    // A course change before the welcome is refused by its handler.
    {"course", Whole, Anytime, Always, Kept, Answers<&FZvkLobbyClient::HandleCourse>},
    {"map_ratings_result", Whole, AfterWelcome, MapRatingsOffered, Kept, Keeps<&HandleRatingsReply>},
    {"map_ratings_error", Whole, AfterWelcome, MapRatingsOffered, Kept, Keeps<&HandleRatingsReply>},
    {"rankings_result", Whole, AfterWelcome, RankingsOffered, Kept, Keeps<&Forward>},
    {"profile_result", Whole, AfterWelcome, RankingsOffered, Kept, Keeps<&Forward>},
    {"rankings_error", Whole, AfterWelcome, RankingsOffered, Kept, Keeps<&Forward>},
    {"rankings_not_modified", Whole, AfterWelcome, RankingsOffered, Kept, Keeps<&Forward>},
    {"db_", Prefix, AfterWelcome, RecordsDbOffered, Kept, Keeps<&Forward>},
    {"network_roster", Whole, AfterWelcome, NetworkRosterOffered, Kept, Keeps<&Forward>},
    {"pm_", Prefix, AfterWelcome, PrivateMessagesOffered, Kept, Keeps<&Forward>},
    {"pm", Whole, AfterWelcome, PrivateMessagesOffered, Kept, Keeps<&Forward>},
    {"personal_state", Whole, AfterWelcome, Offered<&FZvkServerFeatures::bPersonalSync>, Kept, Keeps<&HandlePersonalState>},
    {"chat", Whole, AfterWelcome, Always, Kept, Answers<&HandleChat>},
    {"records", Whole, AfterWelcome, Always, Kept, Answers<&FZvkLobbyClient::HandleRecordsPage>},
    {"board_speeds", Whole, AfterWelcome, Always, Kept, Keeps<&FZvkLobbyClient::HandleBoardSpeeds>},
    {"records_changed", Whole, AfterWelcome, Always, Kept, Answers<&FZvkLobbyClient::HandleRecordsChanged>},
    {"vote_status", Whole, AfterWelcome, Always, Kept, Answers<&HandleVoteStatus>},
    {"clock", Whole, AfterWelcome, Offered<&FZvkServerFeatures::bCallVote>, Kept, Keeps<&HandleClock>},
    {"pong", Whole, AfterWelcome, Always, Kept, KeepsUnread<&FZvkLobbyClient::HandlePong>},
    {"roster", Whole, AfterWelcome, Offered<&FZvkServerFeatures::bRoster>, Refused, Answers<&ZvkParseRoster>},
    {"state", Whole, AfterWelcome, Offered<&FZvkServerFeatures::bRoster>, Refused, Answers<&FZvkLobbyClient::HandleRacerState>},
    {"states", Whole, AfterWelcome, Offered<&FZvkServerFeatures::bRoster>, Refused, Answers<&FZvkLobbyClient::HandleRacerStates>},
    {"finish", Whole, AfterWelcome, Offered<&FZvkServerFeatures::bRoster>, Kept, Keeps<&HandleFinish>},
    {"mapvote", Whole, AfterWelcome, Always, Kept, Keeps<&HandleMapVote>},
    {"admin", Whole, AfterWelcome, Always, Kept, Keeps<&HandleAdmin>},
    {"maps", Whole, AfterWelcome, Offered<&FZvkServerFeatures::bMaps>, Kept, Keeps<&FZvkLobbyClient::HandleCourseListMessage>},
    {"map_chunk", Whole, AfterWelcome, Offered<&FZvkServerFeatures::bMaps>, Kept, Keeps<&FZvkLobbyClient::HandleMapChunk>},
    {"map_done", Whole, AfterWelcome, Offered<&FZvkServerFeatures::bMaps>, Kept, Keeps<&FZvkLobbyClient::HandleMapDone>},
    {"map_error", Whole, AfterWelcome, Offered<&FZvkServerFeatures::bMaps>, Kept, Keeps<&FZvkLobbyClient::HandleMapError>},
    {"pkg_", CasedPrefix, AfterWelcome, Offered<&FZvkServerFeatures::bPackages>, Kept, Keeps<&FZvkLobbyClient::HandlePackageMessage>},
    {"present_", CasedPrefix, AfterWelcome, PresentationsOffered, Kept, KeepsTyped<&FZvkLobbyClient::HandlePresentMessage>},
    {"demo_", CasedPrefix, AfterWelcome, DemoArchiveOffered, Kept, KeepsTyped<&FZvkLobbyClient::HandleDemoArchiveMessage>},
    {"ghost_", CasedPrefix, AfterWelcome, Offered<&FZvkServerFeatures::bGhosts>, Kept, Keeps<&FZvkLobbyClient::HandleGhostMessage>},
};

// Returns a row of the static table, or null for an unknown type. "PONG" finds the pong row and
// "DB_x" the db_ row, since both ignore case; "Ghost_x" finds nothing, since ghost_ must match in
// its own case.
const FZvkLobbyClient::FInboundType* FZvkLobbyClient::FindInboundType(const std::string& Type)
{
    // Whole types first, then prefixes; no whole type starts with a prefix.
    for (const FInboundType& Row : InboundTypes)
        if (Row.Match == Whole && hv::ZvkEqualsIgnoreCase(Type, Row.Name))
            return &Row;
    for (const FInboundType& Row : InboundTypes)
        if ((Row.Match == Prefix && hv::ZvkStartsWithIgnoreCase(Type, Row.Name)) || (Row.Match == CasedPrefix && Type.starts_with(Row.Name)))
            return &Row;
    return nullptr;
}

// Returns false to fail the connection. The order of the tests matters: a known AfterWelcome type
// that comes too early fails even if its feature is not offered, while after the welcome the row's
// Unoffered value decides.
bool FZvkLobbyClient::HandleLine(const uint8_t* Bytes, size_t Length)
{
    // Runs before the parser, so that nesting beyond ZvkLobbyMaxLineDepth and zero bytes never
    // reach it.
    if (!ZvkCheckUtf8(Bytes, Length))
        return false;
    hv::FZvkJson Message;
    if (!hv::ZvkParseJson(std::string_view(reinterpret_cast<const char*>(Bytes), Length), Message) || !Message.is_object())
        return false;
    // Points into Message, which therefore has to outlive the handler call below.
    const std::string* TypeField = ZvkJsonString(Message, "type");
    if (TypeField == nullptr)
        return false;
    const FInboundType* Row = FindInboundType(*TypeField);
    // A type this client does not know is passed over, once welcomed.
    if (Row == nullptr)
        return bWelcomed;
    if (Row->Time == AfterWelcome && !bWelcomed)
        return false;
    // With no "records_db" offered, a "db_x" line returns true here unhandled; with bRoster false,
    // a "state" line returns false.
    if (!Row->IsOffered(*this))
        return Row->Unoffered == Kept;
    return Row->Handle(*this, *TypeField, Message);
}
