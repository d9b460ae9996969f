/*
 * Turns the live pawn's chat log, player list, roster and private conversations into what a chat
 * window shows: rows, a list of people by room, a status line, placeholders and copied text. The
 * free functions do the formatting, cleaning and grouping from their arguments alone, while
 * FZvkChatState adds the view's own state: channel, private recipient, scroll position and
 * selection. Its methods fetch the pawn anew through LivePawn() and fall back to a neutral result
 * when there is none. Changes mostly raise the flags bRowsDirty, bPrivateDirty and bNickListDirty,
 * and RebuildRows and RebuildPrivateLog then do the work and clear their own flag. The log is
 * filtered through GatherShownLines for rows, scrolling, selection and copying alike, so these
 * agree on which lines exist.
 */
#include "Game/Chat/Public/ZvkChatState.h"

#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Online/Public/ZvkFingerprint.h"
#include "Game/Online/Public/ZvkPrivateMessages.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Game/Profile/Public/ZvkUtf16Text.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr int32_t Global = FZvkChatChannels::Global;
constexpr int32_t Server = FZvkChatChannels::Server;
constexpr int32_t Map = FZvkChatChannels::Map;
constexpr int32_t Private = FZvkChatChannels::Private;
// A conversation window's id is this before its racer's fingerprint.
constexpr std::string_view ConversationPrefix = "Win.IM.";

// Compares keys one by one, because the spelling of a fingerprint may differ in case from the
// stored key. The result points into Messages and is null when there is no such conversation, so
// it must not be kept across changes to the table.
const FZvkPmConversation* FindConversation(const FZvkPrivateMessages& Messages, const std::string& Fingerprint)
{
    for (const auto& [Key, Talk] : Messages.Conversations)
        if (hv::ZvkEqualsIgnoreCase(Key, Fingerprint))
            return &Talk;
    return nullptr;
}
// Marks a line key made from a log index instead of a sequence number. It keeps index keys apart
// from sequence numbers below 2^63, and it makes the key of index 0 nonzero, which matters because
// SetSelection reads 0 as "no line".
constexpr uint64_t UnnumberedBit = uint64_t{1} << 63;
// Other servers' rooms count in the Global audience this long after a line.
constexpr double RecentRoomSeconds = 1800.0;

struct FChannelLook
{
    const char* Tag;
    const char* Label;
    const char* Css;
};
// Picked by channel number, so the entries must stay in the order of the channel constants.
constexpr FChannelLook Looks[] = {
    {"ChatGlobal", "[Global]", "#ffa453"},
    {"ChatServer", "[Server]", "#3ce8ff"},
    {"ChatMap", "[Nearby]", "#a4c9ff"},
    {"ChatPrivate", "[Private]", "#d9b8ff"},
};

int32_t Clamped(int32_t Channel) { return std::clamp(Channel, 0, 3); }

// The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
// return, independent of the locale.
bool IsBlank(char C) { return C == ' ' || (C >= '\t' && C <= '\r'); }

// Lines of other kinds stay in the log but get no row, and so can't be selected or copied either.
bool IsShownKind(const FZvkChatLine& Line)
{
    return Line.Kind == EZvkChatLineKind::Chat || Line.Kind == EZvkChatLineKind::Record || Line.Kind == EZvkChatLineKind::Room;
}

}

// Gives names that look alike the same key: style codes, emoji variation selectors, outer spaces
// and ASCII case are all dropped. ZvkBuildNickRooms counts equal keys to find racers who share a
// name.
std::string ZvkChatNameKey(std::string_view Name)
{
    std::string Plain = ZvkStripNameCodes(Name);
    std::string Without;
    for (size_t At = 0; At < Plain.size(); ++At)
    {
        // U+FE0F in UTF-8.
        if (Plain.compare(At, 3, "\xEF\xB8\x8F") == 0)
        {
            // Two bytes here and one from the loop's own step pass over the three-byte sequence.
            At += 2;
            continue;
        }
        Without += Plain[At];
    }
    return hv::ZvkLowerAscii(ZvkTrimSpaces(Without));
}

// Identifies a line for the selection. A sequence number stays with its line when the log shifts,
// but the fallback is tied to the position: an unnumbered line at index 5 has the key 2^63 + 5,
// and it gets another key once its index changes.
uint64_t ZvkChatLineKey(const std::vector<FZvkChatLine>& Log, size_t Index)
{
    const uint64_t Sequence = Index < Log.size() ? Log[Index].Sequence : 0;
    return Sequence != 0 ? Sequence : static_cast<uint64_t>(Index) | UnnumberedBit;
}

// Works out the local time of arrival by taking the line's age on the monotonic clock from the
// local time now, in ticks of 100 ns. With 12:00:30 now and an age of 45 seconds, second 43230 of
// the day becomes 43185, which prints as "[11:59]"; seconds are cut, not rounded.
std::string ZvkFormatChatClock(int64_t LocalTicksNow, double MonotonicNow, double ArrivalTime)
{
    constexpr int64_t TicksPerSecond = 10'000'000;
    constexpr int64_t SecondsPerDay = 86'400;
    // An arrival time ahead of the clock counts as age zero, so a line is never shown as later
    // than now.
    const auto Age = static_cast<int64_t>(std::llround(std::max(MonotonicNow - ArrivalTime, 0.0) * static_cast<double>(TicksPerSecond)));
    const int64_t Ticks = LocalTicksNow - Age;
    // Floor division, so that a time before the epoch still has its hour.
    const int64_t Seconds = Ticks >= 0 ? Ticks / TicksPerSecond : -((-Ticks + TicksPerSecond - 1) / TicksPerSecond);
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again: second -1 becomes 86399, which is 23:59.
    const int64_t OfDay = (Seconds % SecondsPerDay + SecondsPerDay) % SecondsPerDay;
    char Text[16];
    std::snprintf(Text, sizeof(Text), "[%02d:%02d]", static_cast<int>(OfDay / 3600), static_cast<int>(OfDay / 60 % 60));
    return Text;
}

// Builds the plain form of a line for the clipboard. An ordinary chat line reads "[11:59] Ann:
// hi". When bNameInText is set, the text continues the sentence that the name begins, so it
// follows without ": ". Text codes are stripped just from ordinary chat text; in other lines the
// text is copied as it is.
std::string ZvkFormatChatCopyLine(const FZvkChatLine& Line, const std::string& Clock)
{
    const bool bSentence = Line.bNameInText != 0;
    const std::string Text = Line.Kind == EZvkChatLineKind::Chat && !bSentence ? ZvkStripTextCodes(Line.Text) : Line.Text;
    return Clock + " " + ZvkStripTextCodes(Line.Prefix) + ZvkStripNameCodes(Line.Name) + (bSentence ? Text : ": " + Text) + Line.Suffix;
}

int32_t ZvkChatTextLimit(std::string_view Text)
{
    size_t At = 0;
    while (At < Text.size() && IsBlank(Text[At]))
        ++At;
    const std::string_view Rest = Text.substr(At);
    // The command must stand as a whole word: "/admin kick" gets the longer limit,
    // "/administrator" does not. The size test comes first, so that Rest[6] is read only when it
    // exists.
    const bool bAdmin = hv::ZvkStartsWithIgnoreCase(Rest, "/admin") && (Rest.size() == 6 || IsBlank(Rest[6]));
    return bAdmin ? 320 : 240;
}

// The limit is chosen from the text as typed, before any repair or cut, and then holds for both
// the truncating and the sanitizing step.
std::string ZvkCleanEntryText(std::string_view Text)
{
    const int32_t Limit = ZvkChatTextLimit(Text);
    // Through UTF-16 and back, broken bytes become replacement characters.
    return ZvkSanitizeText(ZvkTruncateText(ZvkUtf16ToUtf8(ZvkUtf8ToUtf16(Text)), Limit), Limit);
}

// Takes the larger of the two entry limits whatever the text begins with, so the length doesn't
// depend on a leading "/admin".
std::string ZvkCleanShownText(std::string_view Text)
{
    return ZvkSanitizeText(ZvkTruncateText(ZvkUtf16ToUtf8(ZvkUtf8ToUtf16(Text)), 320), 320);
}

// Takes the prefix off once, ignoring case: "halvorinth Europe" becomes "Europe". The space
// belongs to the prefix, so a name that is just "Halvorinth" stays whole, and a name that is
// nothing but the prefix becomes empty. Callers compare rooms by this form.
std::string ZvkStripServerPrefix(std::string_view ServerName)
{
    constexpr std::string_view Prefix = "Halvorinth ";
    return std::string(hv::ZvkStartsWithIgnoreCase(ServerName, Prefix) ? ServerName.substr(Prefix.size()) : ServerName);
}

const char* ZvkChatChannelLabel(int32_t Channel) { return Looks[Clamped(Channel)].Label; }
const char* ZvkChatChannelTag(int32_t Channel) { return Looks[Clamped(Channel)].Tag; }

hv::LinearColor ZvkChatChannelColor(int32_t Channel)
{
    // A number that is no known channel takes the Server look here, whereas the label and tag
    // functions clamp it to the nearest end of the table.
    const int32_t Known = Channel == Global || Channel == Map || Channel == Private ? Channel : Server;
    hv::LinearColor Color{1.0f, 1.0f, 1.0f, 1.0f};
    ZvkParseCssColor(Looks[Known].Css, Color);
    return Color;
}

// Walks the log from its newest line backwards, so rooms, and names within a room, come out most
// recently heard first. If A, B and then A again spoke, the order is A, B. This server's own room
// is left out, and so are lines without a room or a name.
std::vector<FZvkRecentRoom> ZvkCollectRecentRooms(const std::vector<FZvkChatLine>& Log, const std::string& OwnServerName, double Now)
{
    const std::string Own = ZvkStripServerPrefix(OwnServerName);
    std::vector<FZvkRecentRoom> Rooms;
    for (auto Line = Log.rbegin(); Line != Log.rend(); ++Line)
    {
        // Stopping at the first old line relies on the log being in order of time. A line exactly
        // 1800 seconds old still counts.
        if (Now - Line->Time > RecentRoomSeconds)
            break;
        if (Line->Kind != EZvkChatLineKind::Chat || Line->Server.empty() || Line->Name.empty() || hv::ZvkEqualsIgnoreCase(Line->Server, Own))
            continue;
        auto Room = std::find_if(Rooms.begin(), Rooms.end(), [&](const FZvkRecentRoom& R) { return hv::ZvkEqualsIgnoreCase(R.Room, Line->Server); });
        // Insertion may move the vector's storage, so the iterator is taken anew from insert.
        if (Room == Rooms.end())
            Room = Rooms.insert(Rooms.end(), FZvkRecentRoom{Line->Server, {}});
        const std::string Plain = ZvkStripNameCodes(Line->Name);
        // Names are compared without their style codes, but the first one met, which is the
        // newest, is kept with its codes for display.
        const bool bKnown = std::any_of(Room->Names.begin(), Room->Names.end(),
                                        [&](const std::string& Name) { return hv::ZvkEqualsIgnoreCase(ZvkStripNameCodes(Name), Plain); });
        if (!bKnown)
            Room->Names.push_back(Line->Name);
    }
    return Rooms;
}

namespace
{
// The network roster's racers in rooms other than this server's, in roster
// order: a room that is this server's by its raw or its cleaned name is not
// listed twice.
std::vector<const FZvkRosterPlayer*> OtherRoomPlayers(const IZvkChatWindowPawn& Pawn)
{
    // These pointers lead into the pawn's roster and hold only as long as that roster isn't
    // changed, so callers use them at once and don't store them.
    std::vector<const FZvkRosterPlayer*> Found;
    const FZvkPrivateMessages* Messages = Pawn.GetPrivateMessages();
    if (!Messages)
        return Found;
    const std::string Raw = Pawn.GetServerName();
    const std::string Own = ZvkStripServerPrefix(Raw);
    for (const FZvkRosterPlayer& Player : Messages->Roster)
    {
        const std::string Room = ZvkStripServerPrefix(Player.Room);
        if (!Room.empty() && !hv::ZvkEqualsIgnoreCase(Room, Own) && !hv::ZvkEqualsIgnoreCase(Player.Room, Raw))
            Found.push_back(&Player);
    }
    return Found;
}

// The roster stands for the network's rooms once it came and the server
// sends it; until then the rooms heard in the chat stand in.
bool HasNetworkRoster(const IZvkChatWindowPawn& Pawn)
{
    const FZvkPrivateMessages* Messages = Pawn.GetPrivateMessages();
    return Messages && Messages->bRosterKnown && Pawn.OffersNetworkRoster();
}
}

// Guesses a flag from a piece of the room's name, ignoring case. The first fragment that matches
// wins, so "Frankfurt 2" gives "DE"; a room that matches none gives an empty string.
std::string ZvkRoomFlagCountry(std::string_view Room)
{
    struct FFragment
    {
        std::string_view Text;
        const char* Country;
    };
    static constexpr FFragment Fragments[] = {
        {"North America", "US"}, {"Chicago", "US"}, {"Europe", "DE"}, {"Frankfurt", "DE"}, {"Germany", "DE"},
    };
    const std::string Lower = hv::ZvkLowerAscii(Room);
    for (const FFragment& Each : Fragments)
        if (Lower.find(hv::ZvkLowerAscii(Each.Text)) != std::string::npos)
            return Each.Country;
    return {};
}

// Builds the people list. Offline it is a single room with the player alone. Online, this server's
// room always comes first, and on the Map channel it is cut down to racers on the same course. The
// Global channel adds the other rooms, from the roster if possible and otherwise from those
// recently heard in the chat.
std::vector<FZvkNickRoom> ZvkBuildNickRooms(const IZvkChatWindowPawn& Pawn, int32_t Channel)
{
    std::vector<FZvkNickRoom> Rooms;
    if (!Pawn.IsOnline())
    {
        FZvkNickRoom Offline{"Offline", -1, "ChatNickRoom", {}, {}};
        Offline.Rows.push_back({"flag", Pawn.GetOwnName(), ZvkReplaceStyleNamesForDisplay(Pawn.GetStyleName()), Pawn.GetLoadoutName(), "self", {}, true, 0});
        Rooms.push_back(std::move(Offline));
        return Rooms;
    }
    const std::vector<FZvkChatPerson> Players = Pawn.GetPlayers();
    const std::vector<const FZvkRosterPlayer*> Others = OtherRoomPlayers(Pawn);
    // Every racer takes part in the numbering, also those the Map channel
    // leaves out and those of other rooms, after this room's.
    std::vector<std::string> Keys;
    // Keys and Numbers run in parallel: first this room's players in their order, then the others
    // in roster order. The loops below rely on these positions.
    for (const FZvkChatPerson& Player : Players)
        Keys.push_back(ZvkChatNameKey(Player.Name));
    for (const FZvkRosterPlayer* Player : Others)
        Keys.push_back(ZvkChatNameKey(Player->Name));
    std::unordered_map<std::string, int32_t> Seen;
    std::unordered_map<std::string, int32_t> Occurrences;
    std::vector<int32_t> Numbers;
    for (const std::string& Key : Keys)
        ++Occurrences[Key];
    // Numbers equal names from 0 in order of appearance. The keys ann, bob, ann give the
    // occurrences 2, 1, 2 and the numbers 0, 0, 1.
    for (const std::string& Key : Keys)
        Numbers.push_back(Seen[Key]++);

    const std::string Server = ZvkStripServerPrefix(Pawn.GetServerName());
    // Only the server list knows where this room stands; its name says nothing.
    FZvkNickRoom Own{Server.empty() ? "This server" : Server, 0, "ChatNickRoom", {}, Pawn.GetServerCountry()};
    const std::string Course = Pawn.GetCourseId();
    for (size_t Index = 0; Index < Players.size(); ++Index)
    {
        const FZvkChatPerson& Player = Players[Index];
        // Skipping a racer doesn't shift Index, so those who remain keep their numbers. If the
        // first of two Anns is on another course, the second still shows as number 1 on the Map
        // channel.
        if (Channel == Map && !hv::ZvkEqualsIgnoreCase(Player.Course, Course))
            continue;
        FZvkNickRow Row;
        // Loading goes before spectating for the icon, but spectating goes before loading for the
        // text.
        Row.Icon = Player.bLoading ? "refresh" : Player.bSpectating ? "eye" : "flag";
        Row.SubText = Player.bSpectating ? "spec" : Player.bLoading ? "loading" : Player.Mode.empty() ? "-" : ZvkReplaceStyleNamesForDisplay(Player.Mode);
        Row.Loadout = Player.bSpectating || Player.bLoading ? std::string() : Player.Loadout;
        Row.Name = Player.Name;
        Row.Key = Player.Id;
        Row.Fingerprint = Player.Fingerprint;
        Row.bSelf = hv::ZvkEqualsIgnoreCase(Player.Id, Pawn.GetOwnPlayerId());
        Row.bSharedName = Occurrences[Keys[Index]] > 1;
        Row.Duplicate = Row.bSharedName ? Numbers[Index] : 0;
        Own.Rows.push_back(std::move(Row));
    }
    // The count is taken after the course filter, and before the room is moved into the list.
    Own.Count = static_cast<int32_t>(Own.Rows.size());
    Rooms.push_back(std::move(Own));
    if (Channel != Global)
        return Rooms;
    // The other rooms grouped by their cleaned names, in order of first appearance.
    for (size_t Index = 0; Index < Others.size(); ++Index)
    {
        const FZvkRosterPlayer& Player = *Others[Index];
        const std::string Title = ZvkStripServerPrefix(Player.Room);
        // The search starts after the first entry, which is this server's room, so that racers
        // from elsewhere can't be added to it.
        auto Room =
            std::find_if(Rooms.begin() + 1, Rooms.end(), [&](const FZvkNickRoom& R) { return hv::ZvkEqualsIgnoreCase(R.Title, Title); });
        if (Room == Rooms.end())
            Room = Rooms.insert(Rooms.end(), FZvkNickRoom{Title, 0, "ChatNickRoom_" + Title.substr(0, 32), {}, ZvkRoomFlagCountry(Title)});
        const bool bSpectating = hv::ZvkEqualsIgnoreCase(Player.Status, "spectating");
        // The others' keys follow this room's players: with three players here, the second of the
        // others is at 3 + 1 = 4.
        const size_t At = Players.size() + Index;
        FZvkNickRow Row;
        Row.Icon = bSpectating ? "eye" : "flag";
        Row.SubText = bSpectating ? "spec" : Player.Mode.empty() ? std::string() : ZvkReplaceStyleNamesForDisplay(Player.Mode);
        Row.Name = Player.Name;
        Row.Key = Player.Fingerprint;
        Row.Fingerprint = Player.Fingerprint;
        Row.bSharedName = Occurrences[Keys[At]] > 1;
        Row.Duplicate = Row.bSharedName ? Numbers[At] : 0;
        Room->Rows.push_back(std::move(Row));
        Room->Count = static_cast<int32_t>(Room->Rows.size());
    }
    // Rooms heard in the chat would repeat or contradict the roster's, so they are used only when
    // the roster lists nobody elsewhere and isn't in charge.
    if (!Others.empty() || HasNetworkRoster(Pawn))
        return Rooms;
    for (const FZvkRecentRoom& Recent : ZvkCollectRecentRooms(Pawn.GetChatLog(), Pawn.GetServerName(), Pawn.Now()))
    {
        FZvkNickRoom Room{Recent.Room,
                          static_cast<int32_t>(Recent.Names.size()),
                          "ChatNickRoom_" + Recent.Room.substr(0, 32),
                          {},
                          ZvkRoomFlagCountry(Recent.Room)};
        // A name from the chat has no player id or fingerprint at hand, so its plain form serves
        // as the row's key.
        for (const std::string& Name : Recent.Names)
            Room.Rows.push_back({"chat", Name, {}, {}, ZvkStripNameCodes(Name), {}, false, 0});
        Rooms.push_back(std::move(Room));
    }
    return Rooms;
}

// Server is offered even without a pawn, which makes it the channel to fall back on. Unknown
// numbers are not offered.
bool FZvkChatState::IsOffered(int32_t Channel) const
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = LivePawn();
    switch (Channel)
    {
    case Global:
        return Live && Live->OffersNetworkChat();
    case Server:
        return true;
    case Map:
        return Live && Live->OffersMapChat();
    case Private:
        return Live && Live->HasPrivateMessages();
    }
    return false;
}

// Works out the channel on each call, from the private flag first and then the pawn's Global and
// Map flags. A chosen channel that is no longer offered is passed over but its flag stays set, so
// the choice returns once the channel is offered again.
int32_t FZvkChatState::GetChannel() const
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = LivePawn();
    if (!Live)
        return Server;
    if (bPrivateMode && IsOffered(Private))
        return Private;
    if (Live->Channels().bGlobal && IsOffered(Global))
        return Global;
    if (Live->Channels().bMap && IsOffered(Map))
        return Map;
    return Server;
}

// Private is kept as this object's own flag and leaves the pawn's flags alone; the other channels
// live in the pawn's flags, with Server being neither of them. Asking for Private while it isn't
// offered therefore ends up on Server.
void FZvkChatState::ApplyChannel(int32_t Channel)
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = LivePawn();
    if (!Live)
        return;
    if (Channel == Private && IsOffered(Private))
        bPrivateMode = true;
    else
    {
        bPrivateMode = false;
        Live->Channels().bGlobal = Channel == Global;
        Live->Channels().bMap = Channel == Map;
    }
    bNickListDirty = true;
}

void FZvkChatState::SetChannel(int32_t Channel)
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = LivePawn();
    if (!Live)
        return;
    // This must come before the private log is rebuilt: RebuildPrivateLog marks messages as read
    // only when GetChannel already says Private.
    ApplyChannel(Channel);
    if (Channel == Private && bPrivateMode)
    {
        // Without a recipient, the conversation window nearest the top
        // (open or minimised) names one.
        if (PrivateRecipient.empty())
            if (const FZvkWindowManager* Windows = Live->GetWindowManager())
            {
                const std::vector<std::string> Order = Windows->GetWindowZOrder();
                // The order runs from bottom to top, so it is searched from its end.
                for (auto Id = Order.rbegin(); Id != Order.rend(); ++Id)
                    if (Id->size() > ConversationPrefix.size() &&
                        hv::ZvkEqualsIgnoreCase(std::string_view(*Id).substr(0, ConversationPrefix.size()), ConversationPrefix) &&
                        Windows->GetWindowState(*Id) != EZvkWindowState::Closed && ZvkIsFingerprint(Id->substr(ConversationPrefix.size())))
                    {
                        PrivateRecipient = Id->substr(ConversationPrefix.size());
                        break;
                    }
            }
        RebuildPrivateLog();
    }
    // Back to the newest line, as the entry takes the keyboard again.
    ScrollToNewest();
}

void FZvkChatState::CycleChannel()
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = LivePawn();
    if (!Live)
        return;
    std::vector<int32_t> Offered;
    for (int32_t Channel = Global; Channel <= Private; ++Channel)
        if (IsOffered(Channel))
            Offered.push_back(Channel);
    // With Server alone on offer there is nothing to step to.
    if (Offered.size() < 2)
        return;
    const int32_t Current = GetChannel();
    const auto At = std::find(Offered.begin(), Offered.end(), Current);
    // Steps to the next offered channel and wraps round: after the last one comes the first again.
    const int32_t Next = At == Offered.end() || At + 1 == Offered.end() ? Offered.front() : *(At + 1);
    // The pawn's own step knows nothing of bPrivateMode, so both entering and leaving Private go
    // through SetChannel.
    if (Next == Private || Current == Private)
        return SetChannel(Next);
    // The pawn's own step: a Global choice the server does not offer only
    // clears it, and Server stays in use.
    Live->Channels().Cycle(IsOffered(Global), IsOffered(Map));
    bNickListDirty = true;
}

std::string FZvkChatState::GetChannelLabel() const { return LivePawn() ? ZvkChatChannelLabel(GetChannel()) : std::string(); }

hv::LinearColor FZvkChatState::GetChannelColor() const
{
    return LivePawn() ? ZvkChatChannelColor(GetChannel()) : hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f};
}

// Leaves the old recipient in place when the fingerprint is malformed, private messages aren't
// available or no conversation can be had. The name passed on comes from the roster and is empty
// for someone not listed there.
void FZvkChatState::SetPrivateRecipient(const std::string& Fingerprint)
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = LivePawn();
    if (!Live || !Live->HasPrivateMessages() || !ZvkIsFingerprint(Fingerprint))
        return;
    // The client keeps the conversation; a full table keeps the recipient.
    if (FZvkPrivateMessages* Messages = Live->GetPrivateMessages())
    {
        std::string Name;
        for (const FZvkRosterPlayer& Player : Messages->Roster)
            if (hv::ZvkEqualsIgnoreCase(Player.Fingerprint, Fingerprint))
            {
                Name = Player.Name;
                break;
            }
        if (!Messages->FindOrAddConversation(Fingerprint, Name))
            return;
    }
    PrivateRecipient = Fingerprint;
    bNickListDirty = true;
    RebuildPrivateLog();
}

// Looks for a name in the conversation first, then in the roster, then among the players here. A
// conversation whose name is merely the fingerprint counts as unnamed, so that a real name found
// later can replace it. Empty means that no source knows one.
std::string FZvkChatState::GetPrivateRecipientName() const
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = LivePawn();
    if (!Live || PrivateRecipient.empty() || !Live->HasPrivateMessages())
        return {};
    if (const FZvkPrivateMessages* Messages = Live->GetPrivateMessages())
    {
        if (const FZvkPmConversation* Talk = FindConversation(*Messages, PrivateRecipient);
            Talk && !Talk->Name.empty() && !hv::ZvkEqualsIgnoreCase(Talk->Name, PrivateRecipient))
            return Talk->Name;
        for (const FZvkRosterPlayer& Player : Messages->Roster)
            if (hv::ZvkEqualsIgnoreCase(Player.Fingerprint, PrivateRecipient))
                return Player.Name;
    }
    for (const FZvkChatPerson& Player : Live->GetPlayers())
        if (hv::ZvkEqualsIgnoreCase(Player.Fingerprint, PrivateRecipient))
            return Player.Name;
    return {};
}

// Empties the lines before looking anything up, so that without a recipient or a conversation the
// log shows nothing rather than the previous conversation.
void FZvkChatState::RebuildPrivateLog()
{
    bPrivateDirty = false;
    PrivateLines.clear();
    const std::shared_ptr<IZvkChatWindowPawn> Live = LivePawn();
    FZvkPrivateMessages* Messages = Live && Live->HasPrivateMessages() ? Live->GetPrivateMessages() : nullptr;
    if (!Messages || PrivateRecipient.empty())
        return;
    const FZvkPmConversation* Talk = FindConversation(*Messages, PrivateRecipient);
    if (!Talk)
        return;
    PrivateLines = Talk->Lines;
    // Read once the player has it before them.
    if (Talk->Unread > 0 && Live->IsChatOpen() && GetChannel() == Private)
        Messages->MarkRead(Talk->Fingerprint);
}

// Just raises flags, leaving the rebuild for later. An empty fingerprint stands for a change to
// any conversation. The people list is marked even when another conversation changed.
void FZvkChatState::OnPrivateMessagesChanged(const std::string& Fingerprint)
{
    if (Fingerprint.empty() || hv::ZvkEqualsIgnoreCase(Fingerprint, PrivateRecipient))
        bPrivateDirty = true;
    bNickListDirty = true;
}

// Lists the players here who can be written to: those with a fingerprint, not blocked and not
// oneself. If several entries share a fingerprint, the first is kept, so a person appears once.
std::vector<FZvkChatPerson> FZvkChatState::GetPrivateCandidates() const
{
    std::vector<FZvkChatPerson> Candidates;
    const std::shared_ptr<IZvkChatWindowPawn> Live = LivePawn();
    if (!Live || !Live->HasPrivateMessages())
        return Candidates;
    const std::string OwnId = Live->GetOwnPlayerId();
    for (const FZvkChatPerson& Player : Live->GetPlayers())
    {
        const bool bKept = std::any_of(Candidates.begin(), Candidates.end(),
                                       [&](const FZvkChatPerson& Kept) { return hv::ZvkEqualsIgnoreCase(Kept.Fingerprint, Player.Fingerprint); });
        if (Player.Fingerprint.empty() || bKept || hv::ZvkEqualsIgnoreCase(Player.Id, OwnId) || Live->IsSenderBlocked(Player.Fingerprint))
            continue;
        Candidates.push_back(Player);
    }
    return Candidates;
}

// Returns indexes into the pawn's log, oldest first and regardless of ScrollBack. They hold only
// until the log changes.
std::vector<size_t> FZvkChatState::GatherShownLines() const
{
    std::vector<size_t> Shown;
    const std::shared_ptr<IZvkChatWindowPawn> Live = LivePawn();
    if (!Live)
        return Shown;
    const std::vector<FZvkChatLine>& Log = Live->GetChatLog();
    for (size_t Index = 0; Index < Log.size(); ++Index)
    {
        const FZvkChatLine& Line = Log[Index];
        if (!IsShownKind(Line))
            continue;
        // Blocking hides just what the sender wrote as chat; record and room lines with the same
        // fingerprint stay.
        if (Line.Kind == EZvkChatLineKind::Chat && !Line.Fingerprint.empty() && Live->IsSenderBlocked(Line.Fingerprint))
            continue;
        Shown.push_back(Index);
    }
    return Shown;
}

// Rebuilds the rows up to the scroll position and reuses the row objects of lines already shown,
// so whoever holds such a row keeps the same object. Without a pawn it returns early, and
// bRowsDirty stays set for a later try.
void FZvkChatState::RebuildRows()
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = LivePawn();
    if (!Live)
        return;
    bRowsDirty = false;
    const std::vector<FZvkChatLine>& Log = Live->GetChatLog();
    const std::vector<size_t> Shown = GatherShownLines();
    ShownCount = static_cast<int32_t>(Shown.size());
    // The log may have shrunk since the last scroll. The upper bound of ShownCount - 1 leaves at
    // least one row whenever there is a line to show.
    ScrollBack = std::clamp(ScrollBack, 0, std::max(ShownCount - 1, 0));
    const size_t Taken = static_cast<size_t>(std::max(ShownCount - ScrollBack, 0));
    std::vector<std::shared_ptr<FZvkChatRow>> NewRows;
    std::unordered_map<uint64_t, std::shared_ptr<FZvkChatRow>> NewBySequence;
    NewRows.reserve(Taken);
    for (size_t At = 0; At < Taken; ++At)
    {
        const size_t Index = Shown[At];
        const FZvkChatLine& Line = Log[Index];
        std::shared_ptr<FZvkChatRow> Row;
        // A number met a second time in this pass gets a row of its own, since one row object
        // can't stand for two lines.
        if (Line.Sequence != 0 && NewBySequence.count(Line.Sequence) == 0)
        {
            const auto Old = RowsBySequence.find(Line.Sequence);
            // An equal number alone doesn't prove that it is the same line, so time, text and name
            // must agree as well before a row is reused.
            if (Old != RowsBySequence.end() && Old->second->Line.Time == Line.Time && hv::ZvkEqualsIgnoreCase(Old->second->Line.Text, Line.Text) &&
                hv::ZvkEqualsIgnoreCase(Old->second->Line.Name, Line.Name))
                Row = Old->second;
        }
        if (!Row)
            Row = std::make_shared<FZvkChatRow>(FZvkChatRow{Line, -1});
        // A reused row keeps its Line, but its position in the log may have moved.
        Row->LogIndex = static_cast<int32_t>(Index);
        if (Line.Sequence != 0)
            NewBySequence.emplace(Line.Sequence, Row);
        NewRows.push_back(std::move(Row));
    }
    Rows = std::move(NewRows);
    // Only rows of this pass are kept for reuse; a line scrolled out of view gets a new row when
    // it returns.
    RowsBySequence = std::move(NewBySequence);
}

// Positive values go back to older lines, negative ones towards the newest. With 50 shown lines,
// going 10 further from 45 stops at 49. The rows are merely marked, and only if the position
// really changed.
void FZvkChatState::ScrollLog(int32_t Lines)
{
    const int32_t Before = ScrollBack;
    ScrollBack = std::clamp(ScrollBack + Lines, 0, std::max(static_cast<int32_t>(GatherShownLines().size()) - 1, 0));
    if (ScrollBack != Before)
        bRowsDirty = true;
}

// Selects all shown lines between two keys, both ends included and in either direction. Lines are
// remembered by key, not by position, so a selection of numbered lines stays on them while new
// ones arrive.
void FZvkChatState::SetSelection(uint64_t Anchor, uint64_t End)
{
    SelectAnchor = Anchor;
    SelectEnd = End;
    SelectedKeys.clear();
    const std::shared_ptr<IZvkChatWindowPawn> Live = LivePawn();
    const std::vector<size_t> Shown = Live ? GatherShownLines() : std::vector<size_t>();
    int64_t From = -1;
    int64_t To = -1;
    if (Live && Anchor != 0 && End != 0)
        for (size_t At = 0; At < Shown.size(); ++At)
        {
            const uint64_t Key = ZvkChatLineKey(Live->GetChatLog(), Shown[At]);
            if (Key == Anchor)
                From = static_cast<int64_t>(At);
            if (Key == End)
                To = static_cast<int64_t>(At);
        }
    // If either end is 0 or no longer shown, the whole selection is dropped; SelectedKeys is
    // already empty by now.
    if (From < 0 || To < 0)
    {
        SelectAnchor = SelectEnd = 0;
        return;
    }
    // A drag upwards from position 7 to 4 selects positions 4 to 7, just as the drag downwards
    // would.
    for (int64_t At = std::min(From, To); At <= std::max(From, To); ++At)
        SelectedKeys.insert(ZvkChatLineKey(Live->GetChatLog(), Shown[static_cast<size_t>(At)]));
}

// Covers lines newer than the scroll position too. With no shown lines, the present selection is
// left as it is.
void FZvkChatState::SelectAll()
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = LivePawn();
    const std::vector<size_t> Shown = GatherShownLines();
    if (Live && !Shown.empty())
        SetSelection(ZvkChatLineKey(Live->GetChatLog(), Shown.front()), ZvkChatLineKey(Live->GetChatLog(), Shown.back()));
}

// Walks the shown lines instead of the set of keys, which puts the text in log order and leaves
// out selected lines that have since been hidden or removed. Line breaks go between lines, with
// none at the end.
std::string FZvkChatState::GetSelectionText() const
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = LivePawn();
    if (!Live || SelectedKeys.empty())
        return {};
    const std::vector<FZvkChatLine>& Log = Live->GetChatLog();
    std::string Text;
    for (size_t Index : GatherShownLines())
    {
        if (!IsSelected(ZvkChatLineKey(Log, Index)))
            continue;
        if (!Text.empty())
            Text += "\r\n";
        Text += ZvkFormatChatCopyLine(Log[Index], ZvkFormatChatClock(Live->LocalTicksNow(), Live->Now(), Log[Index].Time));
    }
    return Text;
}

// Builds "#channel [count]: details". GetStatus cuts this at the first colon, so the part before
// the details must not contain one.
std::string FZvkChatState::GetStatusText() const
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = LivePawn();
    if (!Live || !Live->IsOnline())
        return "#server [0]: Offline";
    const std::string Name = ZvkStripServerPrefix(Live->GetServerName());
    const std::vector<FZvkChatPerson> Players = Live->GetPlayers();
    char Head[64];
    switch (GetChannel())
    {
    case Server:
        // Only the tag and a number go through the fixed buffer; names are appended as strings, so
        // their length can't overflow it.
        std::snprintf(Head, sizeof(Head), "#server [%d]: ", static_cast<int>(Players.size()));
        return Head + Name;
    case Map:
    {
        const std::string Course = Live->GetCourseId();
        // The same course test as in ZvkBuildNickRooms, so the number matches the list of people.
        const auto Near = std::count_if(Players.begin(), Players.end(), [&](const FZvkChatPerson& P) { return hv::ZvkEqualsIgnoreCase(P.Course, Course); });
        std::snprintf(Head, sizeof(Head), "#nearby [%d]: ", static_cast<int>(Near));
        return Head + ZvkCourseDisplayName(Course) + " on " + Name;
    }
    case Private:
    {
        const std::string Recipient = ZvkStripNameCodes(GetPrivateRecipientName());
        return Recipient.empty() ? "#private: direct messages" : "#private: Private message to " + Recipient;
    }
    default:
        break;
    }
    // Global counts this server's players and then everyone listed elsewhere. Five players on
    // "Chicago" and three in "Europe" give "#global [8]: Chicago + Europe".
    int32_t Count = static_cast<int32_t>(Players.size());
    std::vector<std::string> Listed;
    for (const FZvkRosterPlayer* Player : OtherRoomPlayers(*Live))
    {
        ++Count;
        const std::string Room = ZvkStripServerPrefix(Player->Room);
        // Each racer is counted, but their room is named once.
        if (std::none_of(Listed.begin(), Listed.end(), [&](const std::string& Known) { return hv::ZvkEqualsIgnoreCase(Known, Room); }))
            Listed.push_back(Room);
    }
    // Falls back on the rooms heard in the chat under the same condition as ZvkBuildNickRooms, so
    // status and list agree.
    if (Listed.empty() && !HasNetworkRoster(*Live))
        for (const FZvkRecentRoom& Room : ZvkCollectRecentRooms(Live->GetChatLog(), Live->GetServerName(), Live->Now()))
        {
            Listed.push_back(Room.Room);
            Count += static_cast<int32_t>(Room.Names.size());
        }
    std::string Rooms;
    for (const std::string& Room : Listed)
        Rooms += " + " + Room;
    std::snprintf(Head, sizeof(Head), "#global [%d]: ", static_cast<int>(Count));
    return Head + Name + Rooms;
}

// Gives the short form, such as "#server [5]".
std::string FZvkChatState::GetStatus() const
{
    const std::string Text = GetStatusText();
    return Text.substr(0, Text.find(':'));
}

std::string FZvkChatState::GetHintText() const
{
    // Private comes first, so its note on encryption stays visible even while scrolled back.
    if (GetChannel() == Private)
        return "ENTER send \xC2\xB7 ESC close \xC2\xB7 TAB channel \xC2\xB7 private messages are not encrypted";
    if (ScrollBack < 1)
        return "ENTER send \xC2\xB7 ESC close \xC2\xB7 TAB channel \xC2\xB7 wheel / PGUP history \xC2\xB7 ~ console";
    char Text[96];
    // ScrollBack is also the number of newer lines hidden below the view, so it can be shown as it
    // stands.
    std::snprintf(Text, sizeof(Text), "%d newer \xC2\xB7 END latest \xC2\xB7 wheel / PGUP / PGDN browse", static_cast<int>(ScrollBack));
    return Text;
}

std::string FZvkChatState::GetEntryPlaceholder() const
{
    if (!LivePawn())
        return "Message this server\xE2\x80\xA6";
    switch (GetChannel())
    {
    case Global:
        return "Message all servers\xE2\x80\xA6";
    case Map:
        return "Message players on this map\xE2\x80\xA6";
    case Private:
    {
        const std::string Name = ZvkStripNameCodes(GetPrivateRecipientName());
        return Name.empty() ? "Choose who to message, or /msg name message\xE2\x80\xA6" : "Message " + Name + " privately\xE2\x80\xA6";
    }
    default:
        return "Message this server\xE2\x80\xA6";
    }
}

// Differs from the entry's placeholder only on Private, where the recipient's name is left to
// GetQuickPrefix.
std::string FZvkChatState::GetQuickPlaceholder() const
{
    if (!LivePawn() || GetChannel() != Private)
        return GetEntryPlaceholder();
    return GetPrivateRecipientName().empty() ? "/msg name message\xE2\x80\xA6" : "Private message\xE2\x80\xA6";
}

// Gives "[Private] to Ann" when the recipient has a known name, and otherwise just the channel's
// label.
std::string FZvkChatState::GetQuickPrefix() const
{
    if (!LivePawn())
        return {};
    const std::string Name = ZvkStripNameCodes(GetPrivateRecipientName());
    return GetChannel() == Private && !Name.empty() ? GetChannelLabel() + " to " + Name : GetChannelLabel();
}

std::string FZvkChatState::GetPeopleLabel(int32_t RowCount) const { return "People (" + std::to_string(RowCount) + ")"; }

// Returns true once the text has been handed on and false when it wasn't sent, in which case a
// notice tells the player why unless there is no pawn.
bool FZvkChatState::SubmitText(const std::string& Text, bool bQuickChat)
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = LivePawn();
    if (!Live)
        return false;
    const std::string Trimmed = ZvkTrimSpaces(Text);
    // Commands go the ordinary way even on Private, which lets "/msg name message" work without a
    // recipient. The ordinary way gets the text as typed, while a private message is sent trimmed.
    if (GetChannel() != Private || Trimmed.empty() || Trimmed.starts_with('/'))
    {
        Live->SendChatLine(Text);
        return true;
    }
    if (!PrivateRecipient.empty() && Live->HasPrivateMessages())
    {
        std::string Error;
        if (Live->SendPrivateMessage(PrivateRecipient, Trimmed, Error))
            return true;
        Live->PostNotice("SYSTEM", Error.empty() ? "Private message not sent." : Error);
        return false;
    }
    Live->PostNotice("SYSTEM", bQuickChat ? "Choose who to message in the chat window (Enter), or type /msg name message."
                                          : "Choose who to message (\"to\" beside the entry), or type /msg name message.");
    return false;
}
