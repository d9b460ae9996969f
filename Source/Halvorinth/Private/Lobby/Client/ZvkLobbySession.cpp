/*
 * Runs the lobby conversation from the greeting through the welcome, course changes and server
 * errors. The hello states who the player is and which features the client knows; the welcome
 * answers with the server's features, identity details and course lists, and sets up the session
 * state. Welcome and course messages both end in ApplyCourseChange, which replaces the room's
 * course and clears what belonged to the old one. Callbacks and sends can change Generation, so
 * the handlers compare it afterwards and stop when it differs. Returning false means a malformed
 * or misplaced message, while a refusal already passed to FailConnection returns true.
 */
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* const HelloFeatures[] = {
    "map_sessions", "network_chat", "personal_sync", "records_db", "records_rankings", "records_browser", "network_roster",
    "activity", "map_ratings", "votes", "loadouts", "force_jump", "haste_boards", "maps", "mapvote", "identity", "racers",
    "course_themes", "surface_colors", "characters", "weapon_relay", "remote_vitals", "live_hide", "spectate_info",
    "packages", "catalog128", "catalog256", "catalog4096", "segmented_runs", "orig_caps2", "orig_xdf1", "orig_gp2",
    "ghost_v7", "run_speeds", "speed_records", "presenting", "demos", "splits64", "ghosts"};

// These names are kept as text in Offered and looked up through Offers; they have no flag in the
// table below.
const char* const ForwardedFeatures[] = {"records_db",      "records_rankings", "records_browser", "network_roster",
                                         "private_messages", "activity",         "map_ratings"};

// Turns one feature name from the server into a flag or an entry in Offered. Names found in
// neither list are ignored, so a server may announce features this client does not know.
void ApplyFeature(FZvkServerFeatures& Features, const std::string& Name)
{
    struct FFlag
    {
        const char* Name;
        bool FZvkServerFeatures::*Member;
    };
    // Each row ties a name to a member pointer, so a further flag needs one more row and no new
    // branch.
    static const FFlag Flags[] = {
        {"map_sessions", &FZvkServerFeatures::bMapSessions}, {"network_chat", &FZvkServerFeatures::bNetworkChat},
        {"map_chat", &FZvkServerFeatures::bMapChat},         {"personal_sync", &FZvkServerFeatures::bPersonalSync},
        {"loadouts", &FZvkServerFeatures::bLoadouts},        {"force_jump", &FZvkServerFeatures::bForceJump},
        {"haste_boards", &FZvkServerFeatures::bHasteBoards}, {"roster", &FZvkServerFeatures::bRoster},
        {"live_hide", &FZvkServerFeatures::bLiveHide},       {"hide_quota", &FZvkServerFeatures::bHideQuota},
        {"callvote", &FZvkServerFeatures::bCallVote},        {"admin", &FZvkServerFeatures::bAdmin},
        {"maps", &FZvkServerFeatures::bMaps},                {"packages", &FZvkServerFeatures::bPackages},
        {"ghosts", &FZvkServerFeatures::bGhosts},            {"identity", &FZvkServerFeatures::bIdentity},
        {"named_times", &FZvkServerFeatures::bNamedTimes},   {"run_speeds", &FZvkServerFeatures::bRunSpeeds},
        {"speed_records", &FZvkServerFeatures::bSpeedRecords}, {"splits64", &FZvkServerFeatures::bSplits64},
        {"segmented_runs", &FZvkServerFeatures::bSegmentedRuns}, {"demos", &FZvkServerFeatures::bDemos},
        {"presenting", &FZvkServerFeatures::bPresenting},
        {"racers", &FZvkServerFeatures::bRacers},
        {"weapon_relay", &FZvkServerFeatures::bWeaponRelay},
        {"remote_vitals", &FZvkServerFeatures::bRemoteVitals},
        {"spectate_info", &FZvkServerFeatures::bSpectateInfo},
        {"appearance", &FZvkServerFeatures::bAppearance},
        {"surface_colors", &FZvkServerFeatures::bSurfaceColors},
        {"characters", &FZvkServerFeatures::bCharacters},
        {"ghost_v7", &FZvkServerFeatures::bGhostV7}};
    for (const FFlag& Flag : Flags)
        if (hv::ZvkEqualsIgnoreCase(Name, Flag.Name))
            Features.*Flag.Member = true;
    // Checking Offers first keeps a name that the server repeats from being stored twice. The
    // stored spelling is the one from the list above.
    for (const char* Forwarded : ForwardedFeatures)
        if (hv::ZvkEqualsIgnoreCase(Name, Forwarded) && !Features.Offers(Forwarded))
            Features.Offered.push_back(Forwarded);
}

// True for an explicit false alone. A missing key or another type gives false, so a server that
// says nothing about identification does not switch identity off.
bool IsFalse(const hv::FZvkJson& Message, const char* Key)
{
    const auto Found = Message.find(Key);
    return Found != Message.end() && Found->is_boolean() && !Found->get<bool>();
}

std::string CourseDisplayName(const std::string& Course) { return ZvkSanitizedCopy(ZvkSanitizedCopy(Course, 32), 40); }

std::vector<std::string> PlainNames(const hv::FZvkJson& Identity, const char* Key)
{
    std::vector<std::string> Names;
    const auto Found = Identity.find(Key);
    if (Found == Identity.end() || !Found->is_array())
        return Names;
    // Entries that are not strings are skipped, and after 8 names the rest are ignored, which
    // bounds what the server can make the client hold.
    for (const hv::FZvkJson& Element : *Found)
        if (Element.is_string() && Names.size() < 8)
            Names.push_back(ZvkPlainName(Element.get<std::string>()));
    return Names;
}
}

bool FZvkServerFeatures::Offers(const char* Name) const
{
    for (const std::string& Offer : Offered)
        if (hv::ZvkEqualsIgnoreCase(Offer, Name))
            return true;
    return false;
}

// Builds the greeting from its arguments alone and touches no connection state. Colour and key are
// left out entirely when there is none, so the server sees a missing field and not an empty one.
hv::FZvkJson ZvkMakeHelloMessage(const std::string& Name, const std::string& NameColor, const FZvkIdentityKeyPair& Keys,
                             const FZvkSurfaceColors& Colors, const std::string& Character)
{
    hv::FZvkJson Hello = hv::FZvkJson::object();
    Hello["type"] = "hello";
    Hello["client_build"] = 2026112901;
    Hello["protocol"] = 1;
    Hello["name"] = Name;
    Hello["character"] = Character;
    hv::FZvkJson FeatureList = hv::FZvkJson::array();
    for (const char* Feature : HelloFeatures)
        FeatureList.push_back(Feature);
    Hello["features"] = std::move(FeatureList);
    ZvkWriteSurfaceColors(Hello, Colors);
    if (!NameColor.empty())
        Hello["color"] = NameColor;
    if (Keys.IsUsable())
        Hello["key"] = ZvkBytesToHex(Keys.PublicKey);
    return Hello;
}

void FZvkLobbyClient::SendHello()
{
    bHelloHadKey = IdentityKeys.IsUsable();
    hv::FZvkJson Hello = ZvkMakeHelloMessage(PlayerName, NameColor, IdentityKeys, SurfaceColors, CharacterId);
    // Private messages are not in the fixed list, because the client offers them only while
    // something is attached to handle them.
    if (bPrivateMessagesAttached)
        Hello["features"].push_back("private_messages");
    SendJson(Hello);
    // Remembers what this hello told the server, separately from the current settings, which may
    // change later.
    CharacterSent = CharacterId;
    SurfaceColorsSent = SurfaceColors;
    NameColorSent = NameColor;
}

// A course is usable if it is on this PC or if the server lists it as a course or a package. The
// id must be valid before either server list is searched; the check for this PC receives it as it
// came.
bool FZvkLobbyClient::IsCourseOnServer(const std::string& Course) const
{
    return (IsCourseOnThisPc && IsCourseOnThisPc(Course)) || (ZvkIsValidCourseId(Course) && FindServerCourse(Course) != nullptr) ||
           (ZvkIsValidCourseId(Course) && FindServerPackage(Course) != nullptr);
}

// Accepts the first welcome of a session and fills the state that the rest of the client relies
// on. The order matters: features and courses are read first, then identity and limits, and the
// course change and subscribers come last, when they can see complete data.
bool FZvkLobbyClient::HandleWelcome(const hv::FZvkJson& Message)
{
    const std::string* Course = ZvkJsonString(Message, "course");
    const std::string* Mode = ZvkJsonString(Message, "mode");
    const auto Protocol = Message.find("protocol");
    // A second welcome is refused, as is one without a usable mode or with a protocol other than
    // the 1 sent in the hello.
    if (bWelcomed || Course == nullptr || Mode == nullptr || ZvkCanonicalMode(*Mode).empty() || Protocol == Message.end() ||
        !Protocol->is_number() || Protocol->get<double>() != 1.0)
        return false;
    FZvkServerFeatures Offered;
    const auto FeatureList = Message.find("features");
    if (FeatureList != Message.end() && FeatureList->is_array())
        for (const hv::FZvkJson& Element : *FeatureList)
            if (Element.is_string())
                ApplyFeature(Offered, Element.get<std::string>());
    ReadWelcomeCourses(Message, Offered);
    // This test comes before bWelcomed is set, so a server whose course cannot be played never
    // counts as joined.
    if (!IsCourseOnServer(*Course))
    {
        const char* Why = Offered.bMaps || Offered.bPackages ? "which the server does not offer for download" : "which it cannot send";
        FailConnection("This server is racing " + CourseDisplayName(*Course) + ", which is not on this PC and " + Why + ".");
        return true;
    }
    const double Now = hv::MonotonicSeconds();
    // Replaces the features as a whole, so no flag from earlier survives.
    Features = std::move(Offered);
    bWelcomed = true;
    if (Features.bGhosts && Features.bGhostV7)
    {
        GhostByteBudget = 8'000'000.0;
        GhostMessageBudget = 1'050.0;
    }
    // Identity needs both the server's feature and a proof that was sent. After that, an
    // identified value of false in the message or in its identity object switches it off again.
    bIdentityActive = Features.bIdentity && bIdentityProofSent;
    ServerIdentityTexts.clear();
    ServerIdentityInfo = FZvkServerIdentityInfo{};
    if (IsFalse(Message, "identified"))
        bIdentityActive = false;
    const auto Identity = Message.find("identity");
    if (Identity != Message.end() && Identity->is_object())
    {
        if (IsFalse(*Identity, "identified"))
            bIdentityActive = false;
        for (const char* Key : {"fingerprint", "id", "key"})
        {
            const std::string* Text = ZvkJsonString(*Identity, Key);
            // Texts over 128 bytes are skipped, not shortened, since a cut fingerprint or key
            // would no longer match the real one.
            if (Text != nullptr && !Text->empty() && Text->size() <= 128)
                ServerIdentityTexts.push_back(ZvkSanitizedCopy(*Text, 128));
        }
        const auto Flag = [&](const char* Key) {
            const auto Found = Identity->find(Key);
            return Found != Identity->end() && Found->is_boolean() && Found->get<bool>();
        };
        ServerIdentityInfo.bNew = Flag("new");
        ServerIdentityInfo.bOwned = Flag("owned");
        const auto Legacy = Identity->find("legacy");
        if (Legacy != Identity->end() && Legacy->is_number())
        {
            const double Value = Legacy->get<double>();
            // The range is checked while the value is still a double, because converting one that
            // does not fit int32_t is undefined. A bad number leaves the field at its default.
            if (std::isfinite(Value) && Value >= 0.0 && Value <= 1'000'000.0)
                ServerIdentityInfo.Legacy = static_cast<int32_t>(Value);
        }
        ServerIdentityInfo.Names = PlainNames(*Identity, "names");
        ServerIdentityInfo.Released = PlainNames(*Identity, "released");
        ServerIdentityInfo.bPresent = true;
    }
    // The details were read before the outcome was certain. Clearing them here means no identity
    // text from the server remains when identity is inactive.
    if (!bIdentityActive)
    {
        ServerIdentityTexts.clear();
        ServerIdentityInfo = FZvkServerIdentityInfo{};
    }
    PostingBlockCode.clear();
    PostingBlockMessage.clear();
    SubmitTokens = 3.0;
    SubmitTokensTime = Now;
    const auto Unposted = Message.find("unposted");
    if (Unposted != Message.end() && Unposted->is_object())
    {
        if (const std::string* Code = ZvkJsonString(*Unposted, "code"))
            PostingBlockCode = ZvkTrimSpaces(ZvkSanitizedCopy(*Code, 32));
        const std::string* Text = ZvkJsonString(*Unposted, "message");
        // A message without a code is dropped, as HandleError decides by the code whether a stored
        // message still applies.
        if (!PostingBlockCode.empty() && Text != nullptr)
            PostingBlockMessage = ZvkSanitizedCopy(*Text, 240);
    }
    const uint64_t Started = Generation;
    if (bIdentityActive && RememberServerHandler)
    {
        // The handler may change Generation. If it does, the rest of this welcome belongs to a
        // connection that is no longer current, so nothing more is applied.
        RememberServerHandler(ProvenServerId, ServerAddressText);
        if (Generation != Started)
            return true;
    }
    if (const std::string* Id = ZvkJsonString(Message, "id"))
        OwnId = ZvkSanitizedCopy(*Id, 64);
    if (Features.bRoster)
    {
        SendJson(hv::FZvkJson{{"type", "roster"}});
        LastPingAt = 0.0;
        SendRacersFlag();
    }
    const auto Courses = Message.find("courses");
    if (Courses != Message.end() && Courses->is_array())
        for (const hv::FZvkJson& Element : *Courses)
        {
            if (!Element.is_string())
                continue;
            const std::string& Id = Element.get_ref<const std::string&>();
            const std::string Clean = ZvkSanitizedCopy(Id, 64);
            // Two lists grow here. RoomCourseIds takes each distinct cleaned id, while RoomCourses
            // takes the ids that IsCourseOnServer accepts, in the server's own spelling. Both stop
            // at 4608 entries.
            if (RoomCourseIds.size() < 4608 && std::find(RoomCourseIds.begin(), RoomCourseIds.end(), Clean) == RoomCourseIds.end())
                RoomCourseIds.push_back(Clean);
            if (RoomCourses.size() < 4608 && IsCourseOnServer(Id) &&
                std::find(RoomCourses.begin(), RoomCourses.end(), Id) == RoomCourses.end())
                RoomCourses.push_back(Id);
        }
    SetStatusText("Online · client-reported times");
    if (Generation != Started)
        return true;
    // Comes after the lists, features and own id are set, because it calls OnRoomCourseChanged,
    // whose receiver may ask for any of them.
    ApplyCourseChange(Message);
    if (Generation != Started)
        return true;
    for (const auto& Subscriber : OnFeatureMessage)
    {
        Subscriber(Message);
        // Tested after each subscriber, since any of them can change Generation; the remaining
        // ones are then not called.
        if (Generation != Started)
            return true;
    }
    return true;
}

// Moves a welcomed client to the server's next course. A course that cannot be had ends the
// connection before any run or vote state is touched; otherwise both are reset before the new
// course is applied.
bool FZvkLobbyClient::HandleCourse(const hv::FZvkJson& Message)
{
    const std::string* Course = ZvkJsonString(Message, "course");
    const std::string* Mode = ZvkJsonString(Message, "mode");
    if (!bWelcomed || Course == nullptr || Mode == nullptr || ZvkCanonicalMode(*Mode).empty())
        return false;
    if (!IsCourseOnServer(*Course))
    {
        FailConnection("The server moved to " + CourseDisplayName(*Course) +
                       ", which is not on this PC and which it does not offer for download.");
        return true;
    }
    ResetRunTop();
    Votes->OnCourseMessage();
    ApplyCourseChange(Message);
    return true;
}

// Both callers have already checked that course and mode are strings and that the mode is known;
// the direct lookups below depend on it.
void FZvkLobbyClient::ApplyCourseChange(const hv::FZvkJson& Message)
{
    SpeedsBoard = FZvkBoardKey{};
    BoardSpeeds = FZvkBoardSpeeds{};
    RequestedCourse.clear();
    ClearRacerTracks();
    RoomCourse = Message["course"].get<std::string>();
    RoomMode = ZvkCanonicalMode(Message["mode"].get<std::string>());
    // The board is dropped before the empty result is reported, so a listener does not find the
    // old board still set for the new course.
    DropOwnBoard();
    const uint64_t Started = Generation;
    ReportRecordsComplete({});
    if (Generation != Started)
        return;
    Votes->HandleNextCourse(Message, hv::MonotonicSeconds());
    ApplyRoomGhosts(Message);
    if (Generation != Started)
        return;
    // Called last, with the new course and mode in place. No state is touched afterwards, so
    // Generation needs no test here; HandleWelcome makes its own on return.
    if (OnRoomCourseChanged)
        OnRoomCourseChanged(RoomCourse, RoomMode);
}

TZvkSubsystemSlot<IZvkUpdateRequired, FZvkNullUpdateRequired>& FZvkLobbyClient::UpdateRequired()
{
    // Created on the first call and shared by all clients in the process, so whatever is put in
    // the slot applies to each of them.
    static TZvkSubsystemSlot<IZvkUpdateRequired, FZvkNullUpdateRequired> Slot;
    return Slot;
}

// Sorts a server error into three cases: a fatal one closes the connection, a name refusal is
// stored as the reason times are not posted, and any other may end a records listing and is passed
// to OnError.
bool FZvkLobbyClient::HandleError(const hv::FZvkJson& Message)
{
    const std::string* Raw = ZvkJsonString(Message, "message");
    if (Raw == nullptr)
        return false;
    const std::string Text = ZvkSanitizedCopy(*Raw, 240);
    const auto Fatal = Message.find("fatal");
    if (Fatal != Message.end() && Fatal->is_boolean() && Fatal->get<bool>())
    {
        if (ZvkIsUpdateRequiredMessage(Text))
        {
            // Set before FailConnection, so code that reacts to the lost connection can already
            // tell that an update is needed.
            bUpdateRequired = true;
            UpdateRequired()->MarkUpdateRequired();
        }
        FailConnection(Text);
        return true;
    }
    const double Now = hv::MonotonicSeconds();
    if (hv::ZvkEqualsIgnoreCase(Text, "Time submission rate limit"))
    {
        // The server's limit has been reached, so the local allowance, which the welcome sets to
        // 3, drops to zero and counts from now.
        SubmitTokens = 0.0;
        SubmitTokensTime = Now;
    }
    const std::string* RawCode = ZvkJsonString(Message, "code");
    const std::string Code = RawCode != nullptr ? ZvkSanitizedCopy(*RawCode, 32) : std::string();
    const bool bNameCode = hv::ZvkEqualsIgnoreCase(Code, "default_name") || hv::ZvkEqualsIgnoreCase(Code, "reserved_name");
    const uint64_t Started = Generation;
    if (!bNameCode)
    {
        // The error is not matched to a request id, so while a records page is awaited it is taken
        // as the answer. The listing ends with an empty report, and its id is kept in case the
        // page still comes.
        if (bRecordsActive && RecordsRequestTime > 0.0)
        {
            EndRecordsListing(true);
            ReportRecordsComplete({});
            if (Generation != Started)
                return true;
        }
        if (!hv::ZvkEqualsIgnoreCase(Text, "The server selects the room course") && OnError)
            OnError(Text);
        return true;
    }
    // A new code discards the message of the previous one. While the code stays the same, the
    // first message is kept and later ones do not replace it.
    if (!hv::ZvkEqualsIgnoreCase(PostingBlockCode, Code))
    {
        PostingBlockCode = Code;
        PostingBlockMessage.clear();
    }
    // The prefix is 12 characters long, so "Not posted. Pick a name" is stored as "Pick a name".
    // The callbacks below still receive the full text.
    if (PostingBlockMessage.empty())
        PostingBlockMessage = hv::ZvkStartsWithIgnoreCase(Text, "Not posted. ") ? Text.substr(12) : Text;
    if (OnNameRejected)
        OnNameRejected(Code, Text);
    else if (OnError)
        OnError(Text);
    return true;
}
