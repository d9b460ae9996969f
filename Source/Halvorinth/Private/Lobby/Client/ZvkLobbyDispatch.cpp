#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include "Game/Lobby/Public/ZvkLobbyLineCheck.h"
#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>

namespace
{
bool BoolField(const FZvkJson& Message, const char* Key, bool& OutValue)
{
    const auto Found = Message.find(Key);
    if (Found == Message.end() || !Found->is_boolean())
        return false;
    OutValue = Found->get<bool>();
    return true;
}

bool NumberInRange(const FZvkJson& Message, const char* Key, double Low, double High, double& OutValue)
{
    const auto Found = Message.find(Key);
    if (Found == Message.end() || !Found->is_number())
        return false;
    OutValue = Found->get<double>();
    return std::isfinite(OutValue) && OutValue >= Low && OutValue <= High;
}

bool IsPresenceEvent(const std::string& Event)
{
    for (const char* Known : {"connected", "entered", "joined", "spectators", "left"})
        if (Event == Known)
            return true;
    return false;
}

void Forward(FZvkLobbyClient& Client, const FZvkJson& Message)
{
    const uint64_t Started = Client.Generation;
    for (const auto& Subscriber : Client.OnFeatureMessage)
    {
        Subscriber(Message);
        if (Client.Generation != Started)
            return;
    }
}

bool HandleChat(FZvkLobbyClient& Client, const FZvkJson& Message)
{
    const std::string* Player = ZvkJsonString(Message, "player");
    const std::string* Text = ZvkJsonString(Message, "text");
    if (Player == nullptr || Text == nullptr)
        return false;
    const std::string* Fingerprint = ZvkJsonString(Message, "fingerprint");
    const std::string* Id = ZvkJsonString(Message, "id");
    const bool bFromServer = Id != nullptr && *Id == "server";
    if (!bFromServer && Client.IsSenderBlocked && Fingerprint != nullptr && !Fingerprint->empty() &&
        Client.IsSenderBlocked(*Fingerprint))
        return true;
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
        if (Who != nullptr && Who->size() <= 256 && !ZvkTrimSpaces(ZvkStripNameCodes(*Who)).empty() && Event != nullptr &&
            IsPresenceEvent(*Event))
        {
            Client.OnPresence(ZvkPlainName(*Who), *Event, RoomText);
            return true;
        }
    }
    const auto Record = Message.find("record");
    FZvkRecordAnnouncement Announcement;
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

bool HandleLiveHide(FZvkLobbyClient& Client, const FZvkJson& Message)
{
    bool bOn = false;
    if (!Client.Features.bLiveHide || !BoolField(Message, "on", bOn))
        return false;
    double Remaining = 0.0;
    double Refill = 0.0;
    bool bCounting = false;
    bool bKnown = false;
    const bool bQuota = Client.Features.bHideQuota;
    if (bQuota && (!NumberInRange(Message, "remaining", 0.0, 3600.0, Remaining) ||
                   !NumberInRange(Message, "refill", 0.0, 259200.0, Refill) || !BoolField(Message, "counting", bCounting) ||
                   !BoolField(Message, "known", bKnown) || (bCounting && !(bOn && bKnown))))
        return false;
    const bool bWasOn = Client.bLiveHideOn;
    const bool bReport = Client.bLiveHidePending || (bOn != bWasOn && (!bQuota || bOn));
    Client.LiveHideRemaining = bQuota ? Remaining : 0.0;
    Client.LiveHideRefill = bQuota ? Refill : 0.0;
    Client.LiveHideReceivedAt = hv::MonotonicSeconds();
    Client.bLiveHideCounting = bCounting;
    Client.bLiveHideKnown = bQuota && bKnown;
    Client.bLiveHideRequested = Client.bLiveHideOn = bOn;
    Client.bLiveHidePending = false;
    const uint64_t Started = Client.Generation;
    if (bReport && Client.OnLiveHide)
        Client.OnLiveHide(bOn);
    if (Client.Generation == Started && bOn != bWasOn && Client.OnSessionChanged)
        Client.OnSessionChanged();
    return true;
}

void HandleAdmin(FZvkLobbyClient& Client, const FZvkJson& Message)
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
    if (Client.Generation == Started && bOk && Detail != nullptr && !Detail->empty() && Client.OnServerNotice)
        Client.OnServerNotice(true, ZvkSanitizeText(*Detail, 320));
}
}

bool FZvkLobbyClient::HandleLine(const uint8_t* Bytes, size_t Length)
{
    if (!ZvkCheckUtf8(Bytes, Length))
        return false;
    FZvkJson Message;
    if (!ZvkParseJson(std::string_view(reinterpret_cast<const char*>(Bytes), Length), Message) || !Message.is_object())
        return false;
    const std::string* TypeField = ZvkJsonString(Message, "type");
    if (TypeField == nullptr)
        return false;
    const std::string& Type = *TypeField;
    const auto Is = [&](const char* Name) { return ZvkEqualsIgnoreCase(Type, Name); };

    if (Is("segmented_records"))
    {
        if (!bWelcomed || !Features.bSegmentedRuns || !Message.contains("request_id"))
            return false;
        return HandleSegmentedRecords(Message);
    }
    if (Is("live_hide"))
        return HandleLiveHide(*this, Message);
    if (Is("error"))
        return HandleError(Message);
    if (Is("identity_challenge"))
        return AnswerIdentityChallenge(Message);
    if (Is("welcome"))
        return HandleWelcome(Message);
    if (Is("course"))
        return HandleCourse(Message);
    if (!bWelcomed)
        return false;
    if (Is("map_ratings_result") || Is("map_ratings_error"))
    {
        if (OffersMapRatings())
            MapRatings.HandleReply(Message);
        return true;
    }
    if (Is("rankings_result") || Is("profile_result") || Is("rankings_error") || Is("rankings_not_modified"))
    {
        if (Features.Offers("records_db") && Features.Offers("records_rankings"))
            Forward(*this, Message);
        return true;
    }
    const bool bDbType = ZvkStartsWithIgnoreCase(Type, "db_");
    const bool bPmType = ZvkStartsWithIgnoreCase(Type, "pm_") || Is("pm");
    if (bDbType || Is("network_roster") || bPmType)
    {
        const bool bOffered = bDbType ? Features.Offers("records_db")
                              : bPmType ? Features.Offers("private_messages")
                                        : Features.Offers("network_roster");
        if (bOffered)
            Forward(*this, Message);
        return true;
    }
    if (Is("personal_state"))
    {
        if (Features.bPersonalSync && OnPersonalState)
            OnPersonalState(Message);
        return true;
    }
    if (Is("chat"))
        return HandleChat(*this, Message);
    if (Is("records"))
        return HandleRecordsPage(Message);
    if (Is("board_speeds"))
    {
        HandleBoardSpeeds(Message);
        return true;
    }
    if (Is("records_changed"))
        return HandleRecordsChanged(Message);
    if (Is("vote_status"))
        return Votes->HandleVoteStatus(Message, hv::MonotonicSeconds());
    if (Is("clock"))
    {
        if (Features.bCallVote)
            Votes->HandleNextCourse(Message, hv::MonotonicSeconds());
        return true;
    }
    if (Is("pong"))
    {
        HandlePong();
        return true;
    }
    if (Is("roster"))
        return Features.bRoster && ZvkParseRoster(*this, Message);
    if (Is("state"))
        return Features.bRoster && HandleRacerState(Message);
    if (Is("states"))
        return Features.bRoster && HandleRacerStates(Message);
    if (Is("finish"))
    {
        FZvkFinishInfo Finish;
        if (Features.bRoster && OnFinish && ZvkParseFinishMessage(Message, Finish))
            OnFinish(Finish);
        return true;
    }
    if (Is("mapvote"))
    {
        Votes->HandleMapVote(Message, hv::MonotonicSeconds());
        return true;
    }
    if (Is("admin"))
    {
        HandleAdmin(*this, Message);
        return true;
    }
    if (Is("maps") || Is("map_chunk") || Is("map_done") || Is("map_error"))
    {
        if (!Features.bMaps)
            return true;
        if (Is("maps"))
            HandleCourseListMessage(Message);
        else if (Is("map_chunk"))
            HandleMapChunk(Message);
        else if (Is("map_done"))
            HandleMapDone(Message);
        else
            HandleMapError(Message);
        return true;
    }
    if (Type.starts_with("pkg_"))
    {
        if (Features.bPackages)
            HandlePackageMessage(Message);
        return true;
    }
    if (Type.starts_with("present_"))
    {
        if (ArePresentationsAvailable())
            HandlePresentMessage(Type, Message);
        return true;
    }
    if (Type.starts_with("demo_"))
    {
        if (bIdentityActive && Features.bDemos)
            HandleDemoArchiveMessage(Type, Message);
        return true;
    }
    if (Type.starts_with("ghost_"))
    {
        if (Features.bGhosts)
            HandleGhostMessage(Message);
        return true;
    }
    return true;
}
