/*
 * Builds the chat lines for notices, console output, finishes, records and presence events,
 * without posting them or playing sounds. Names go through ZvkPlainName, and text that comes from
 * outside is cut to the chat length. Server text gets a further step that can turn it into a room
 * line in a racer's name. A function that may have nothing to say returns an empty optional, which
 * the caller must check.
 */
#include "Game/Lobby/Public/ZvkNoticeLines.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Lobby/Notices/ZvkRoomTags.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cstdio>

namespace
{
constexpr std::string_view StreamEnding = "watching your stream.";
constexpr std::string_view SegmentedTopTime = " set the top Segmented time on ";
constexpr std::string_view TasTopTime = " set the top TAS time on ";
// The markers begin with a space, so the part before one is the bare name. The last one is the
// Segmented wording, so it must be searched for before that wording is replaced.
constexpr std::string_view RoomMarkers[] = {" is now watching your stream.", " is no longer watching your stream.", SegmentedTopTime};

bool EndsWithIgnoreCase(std::string_view Text, std::string_view Ending)
{
    // The size is checked first because subtracting a longer ending would wrap around the unsigned
    // size.
    return Text.size() >= Ending.size() && hv::ZvkEqualsIgnoreCase(Text.substr(Text.size() - Ending.size()), Ending);
}

void ReplaceAll(std::string& Text, std::string_view From, std::string_view To)
{
    // The search goes on behind the inserted text, so a replacement that contained From would not
    // be replaced again.
    for (size_t At = Text.find(From); At != std::string::npos; At = Text.find(From, At + To.size()))
        Text.replace(At, From.size(), To);
}

// A server line about a stream watcher or a top segmented time reads as a
// room line in the racer's own name.
void FoldServerLine(FZvkChatLine& Line)
{
    // This test ignores case while the marker search below is exact, so a line can become a room
    // line with an empty name.
    if (EndsWithIgnoreCase(Line.Text, StreamEnding) || ZvkContainsIgnoreCase(Line.Text, SegmentedTopTime))
    {
        Line.Kind = EZvkChatLineKind::Room;
        Line.bNameInText = 1;
        Line.Name.clear();
    }
    for (std::string_view Marker : RoomMarkers)
    {
        // The last occurrence is used, so a name that itself contains a marker stays whole. At
        // position 0 there is no name in front, and the line is not split.
        const size_t At = Line.Text.rfind(Marker);
        if (At == std::string::npos || At == 0)
            continue;
        // The name is taken before Text is overwritten, since both views point into Text. "Ben is
        // no longer watching your stream." gives Ben and the rest with its leading space.
        Line.Name = ZvkPlainName(std::string_view(Line.Text).substr(0, At));
        Line.Text = ZvkChatText(std::string_view(Line.Text).substr(At));
        break;
    }
    ReplaceAll(Line.Text, SegmentedTopTime, TasTopTime);
}

std::string BoardTitleOf(const FZvkRecordMessage& Message)
{
    return ZvkFormatBoardTitle(ZvkCourseDisplayName(Message.Course), ZvkReplaceStyleNamesForDisplay(Message.Mode), Message.Loadout);
}

FZvkChatLine RecordLine(const FZvkRecordMessage& Message, std::string Text, double Now)
{
    FZvkChatLine Line;
    Line.Name = ZvkPlainName(Message.Player);
    Line.Text = ZvkChatText(Text);
    Line.Time = Now;
    Line.bNameInText = 1;
    Line.Kind = EZvkChatLineKind::Record;
    return Line;
}

struct FPresenceRow
{
    std::string_view Event;
    std::string_view Text;
    // 0 means the event makes no sound.
    uint8_t SoundEvent;
};

constexpr FPresenceRow PresenceRows[] = {
    {"connected", " connected to the server.", ZvkConnectedSoundEvent},
    {"entered", " entered the game.", ZvkEnteredSoundEvent},
    {"joined", " has joined the game.", ZvkEnteredSoundEvent},
    {"spectators", " has joined the spectators.", 0},
    {"left", " left the server.", ZvkLeftSoundEvent},
};
}

std::string ZvkChatText(std::string_view Text)
{
    return ZvkConsoleTextLeft(Text, ZvkLongestChatText);
}

FZvkChatLine ZvkMakeNoticeLine(std::string_view Name, std::string_view Text, bool bNotice, bool bFromServer,
                               std::string_view Prefix, double Now)
{
    FZvkChatLine Line;
    Line.Name = ZvkPlainName(Name);
    Line.Text = ZvkChatText(Text);
    Line.Time = Now;
    Line.bNotice = bNotice ? 1 : 0;
    Line.bFromServer = bFromServer ? 1 : 0;
    Line.Prefix = std::string(Prefix);
    // A server line is a notice even when bNotice is false, but the flag itself keeps the caller's
    // value.
    Line.Kind = bNotice || bFromServer ? EZvkChatLineKind::Notice : EZvkChatLineKind::Chat;
    // Comes last because it reads the finished text and may replace the name and kind set above.
    if (bFromServer)
        FoldServerLine(Line);
    return Line;
}

FZvkChatLine ZvkMakeConsoleOutputLine(std::string_view Name, std::string_view Text, double Now)
{
    FZvkChatLine Line;
    Line.Name = ZvkPlainName(Name);
    Line.Text = ZvkChatText(Text);
    Line.Time = Now;
    // Set although this is console output, so whoever lists notices must test bConsoleOnly as
    // well.
    Line.bNotice = 1;
    Line.Kind = EZvkChatLineKind::Notice;
    Line.bConsoleOnly = 1;
    return Line;
}

void ZvkAddFinishFeedRow(std::vector<FZvkFinishFeedEntry>& Feed, const FZvkRecordMessage& Message, double Now)
{
    // The values are matched by position, so their order must follow the fields of the feed entry.
    Feed.push_back({ZvkPlainName(Message.Player), Message.Mode, Message.Seconds, Message.PreviousSeconds, Message.bPersonalBest,
                    Message.bRecord, Message.Rank, Now, Message.Loadout});
    // New rows go to the back, so the surplus is erased from the front: with a limit of five, a
    // sixth row removes the first.
    if (Feed.size() > ZvkMostFinishFeedRows)
        Feed.erase(Feed.begin(), Feed.end() - ZvkMostFinishFeedRows);
}

std::optional<FZvkChatLine> ZvkMakePersonalBestLine(const FZvkRecordMessage& Message, double Now)
{
    // Records are left to ZvkMakeServerRecordLine, so one finish does not get two lines. The lower
    // bound also keeps out a rank of 0.
    if (!Message.bPersonalBest || Message.bRecord || Message.Rank < 1 || Message.Rank > 3)
        return std::nullopt;
    FZvkChatLine Line = RecordLine(
        Message, " set a personal best on " + BoardTitleOf(Message) + "! (" + ZvkFormatRaceTime(Message.Seconds) + ")", Now);
    Line.Place = Message.Rank;
    // Without an earlier time, given as a negative value, or without a real gain, the suffix stays
    // empty. 84.0 before and 83.456 now gives (-0.544).
    if (Message.PreviousSeconds > Message.Seconds)
    {
        char Gain[48];
        std::snprintf(Gain, sizeof Gain, " (-%.3f)", Message.PreviousSeconds - Message.Seconds);
        Line.Suffix = Gain;
        Line.SuffixColor = ZvkGainSuffixColor;
    }
    return Line;
}

FZvkChatLine ZvkMakeServerRecordLine(const FZvkRecordMessage& Message, double Now)
{
    std::string Gain;
    // Fills Gain as well as returning the text, so Gain can be tested only after this call.
    std::string Text = ZvkServerRecordMessage(BoardTitleOf(Message), Message.Seconds, Message.PreviousSeconds, Gain);
    FZvkChatLine Line = RecordLine(Message, std::move(Text), Now);
    // The holder of the record is first by definition, so Message.Rank is not read.
    Line.Place = 1;
    if (!Gain.empty())
    {
        Line.Suffix = std::move(Gain);
        Line.SuffixColor = ZvkGainSuffixColor;
    }
    return Line;
}

std::optional<FZvkPresenceNotice> ZvkMakePresenceNotice(std::string_view Player, std::string_view Event,
                                                        std::string_view EventServer, std::string_view OwnServer, double Now)
{
    for (const FPresenceRow& Row : PresenceRows)
    {
        if (!hv::ZvkEqualsIgnoreCase(Event, Row.Event))
            continue;
        FZvkPresenceNotice Notice;
        FZvkChatLine& Line = Notice.Line;
        Line.Name = ZvkPlainName(Player);
        Line.Text = std::string(Row.Text);
        Line.Time = Now;
        Line.bNotice = 1;
        Line.bNameInText = 1;
        Line.bFromServer = 1;
        Line.Kind = EZvkChatLineKind::Room;
        // The tag depends on the event as well as on the two servers: a player leaving is tagged
        // even from the player's own room.
        Line.Prefix = ZvkPresenceRoomTag(Event, EventServer, OwnServer);
        Notice.SoundEvent = Row.SoundEvent;
        return Notice;
    }
    // An event outside the table gives no notice, and the caller then posts nothing.
    return std::nullopt;
}
