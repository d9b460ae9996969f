/*
 * Builds the text that information commands show and parses the arguments of timescale and
 * setviewpos. The board functions take rows already in rank order, with a zero-based PlayerIndex
 * that may lie outside the rows when the player has no time. Names pass through ZvkConsoleName and
 * are cut to a fixed room before they join a line, and most lines then go through
 * ZvkClampConsoleLine. The parsers return false with a message and leave their result untouched on
 * bad input. Nothing here keeps state between calls; the time accumulator leaves its remainder
 * with the caller.
 */
#include "Game/Console/Public/ZvkInfoTexts.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Settings/ZvkSettingsRegistry.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Two widths of the same separator: the wider one parts the fields of a line, the narrower one
// parts the items of a list.
constexpr const char* PartJoiner = "  \xC2\xB7  ";
constexpr const char* ItemJoiner = " \xC2\xB7 ";

std::string Cut(std::string_view Text, size_t Units)
{
    return ZvkConsoleTextLeft(Text, Units);
}

std::string StatusLine(const FZvkConsolePlayer& Player)
{
    // The first part carries the two-space indent, so the joined line sits under the heading of
    // the status board.
    std::vector<std::string> Parts = {"  " + Cut(ZvkConsoleName(Player.Name), 32) + (Player.bYou ? " (you)" : "")};
    // Watching and loading replace the course, board and best time, so a player who is both shows
    // only "watching".
    if (Player.bWatching)
        Parts.push_back("watching");
    else if (Player.bLoading)
        Parts.push_back("loading");
    else
    {
        if (!Player.Course.empty())
            Parts.push_back(Cut(Player.Course, 32));
        if (!Player.Board.empty())
            Parts.push_back(Player.Board);
        Parts.push_back(Player.Best > 0 ? ZvkFormatRaceTime(Player.Best) : "no time");
    }
    // A negative ping means there is none to show; 0 is still printed as "0 ms".
    if (Player.Ping >= 0)
        Parts.push_back(std::to_string(Player.Ping) + " ms");
    return ZvkClampConsoleLine(ZvkJoinWords(Parts, PartJoiner));
}

bool IsInside(int32_t Index, const std::vector<FZvkRunRecord>& Rows)
{
    // The sign is tested before the cast, because a negative index turned into size_t would become
    // a huge number.
    return Index >= 0 && static_cast<size_t>(Index) < Rows.size();
}

std::string NoTimes(std::string_view Board)
{
    return "No times on " + std::string(Board) + " yet.";
}
}

std::string ZvkClampConsoleLine(std::string_view Text)
{
    if (ZvkConsoleTextLength(Text) <= ZvkConsoleLineWidth)
        return std::string(Text);
    // Three units are kept back for the dots, so a shortened line comes out no wider than the
    // limit.
    return ZvkConsoleTextLeft(Text, ZvkConsoleLineWidth - 3) + "...";
}

std::string ZvkConsoleName(std::string_view Name)
{
    // Trimming comes last because removing codes can leave blanks at the ends. A name with nothing
    // left becomes "?", so a row never has an empty name.
    const std::string Plain = ZvkTrimConsole(ZvkStripNameCodes(ZvkPlainName(Name)));
    return Plain.empty() ? "?" : Plain;
}

std::string ZvkOrdinal(int32_t Number)
{
    // The last two digits are needed for the teens: 112 gives 112 % 100 = 12 and so "112th", while
    // 122 gives 22, falls through to its last digit 2 and becomes "122nd".
    const int32_t Hundreds = std::abs(Number % 100);
    const int32_t Last = std::abs(Number % 10);
    const char* Suffix = Hundreds >= 11 && Hundreds <= 13 ? "th" : Last == 1 ? "st" : Last == 2 ? "nd" : Last == 3 ? "rd" : "th";
    return std::to_string(Number) + Suffix;
}

std::vector<std::string> ZvkFormatStatusBoard(std::string_view ServerName, int32_t MaxPlayers, const std::vector<FZvkConsolePlayer>& Players)
{
    const std::string Server = ServerName.empty() ? "this server" : std::string(ServerName);
    const std::string Count = std::to_string(Players.size());
    // A limit of 0 or less counts as unknown and is left out: "5 on this server:" instead of "5 of
    // 16 on this server:".
    std::vector<std::string> Lines = {ZvkClampConsoleLine(
        MaxPlayers <= 0 ? Count + " on " + Server + ":" : Count + " of " + std::to_string(MaxPlayers) + " on " + Server + ":")};
    for (const FZvkConsolePlayer& Player : Players)
        Lines.push_back(StatusLine(Player));
    return Lines;
}

std::string ZvkFormatPlayersLine(const std::vector<FZvkConsolePlayer>& Players)
{
    std::vector<std::string> Names;
    for (const FZvkConsolePlayer& Player : Players)
        Names.push_back(Cut(ZvkConsoleName(Player.Name), 24) + (Player.bYou ? " (you)" : Player.bWatching ? " (watching)" : ""));
    const std::string Line = std::to_string(Players.size()) + " here: " + ZvkJoinWords(Names, ", ");
    // This line has its own limit of 200 units: 197 of text and three dots. The count in front
    // still covers the players whose names are cut away.
    return ZvkConsoleTextLength(Line) > 200 ? ZvkConsoleTextLeft(Line, 197) + "..." : Line;
}

std::string ZvkFormatRankLine(std::string_view Board, const std::vector<FZvkRunRecord>& Rows, int32_t PlayerIndex)
{
    const std::string Name(Board);
    const std::string Count = std::to_string(Rows.size());
    if (Rows.empty())
        return ZvkClampConsoleLine(NoTimes(Board));
    // Also taken for a negative index, so the row access below is always in range.
    if (!IsInside(PlayerIndex, Rows))
        return ZvkClampConsoleLine("No time of yours on " + Name + " yet; " + Count + " on the board.");
    const FZvkRunRecord& Mine = Rows[static_cast<size_t>(PlayerIndex)];
    // First place is handled apart, since comparing the record with itself would say nothing.
    if (PlayerIndex == 0)
        return ZvkClampConsoleLine(Name + ": you are 1st of " + Count + PartJoiner + ZvkFormatRaceTime(Mine.seconds) + ", the record.");
    const FZvkRunRecord& First = Rows.front();
    return ZvkClampConsoleLine(Name + ": you are " + ZvkOrdinal(PlayerIndex + 1) + " of " + Count + PartJoiner +
                               ZvkFormatRaceTime(Mine.seconds) + PartJoiner + "#1 " + Cut(ZvkConsoleName(First.player), 24) + " " +
                               ZvkFormatRaceTime(First.seconds) + " (" + ZvkFormatTimeDelta(Mine.seconds, First.seconds) + ").");
}

std::string ZvkFormatTopLine(std::string_view Board, const std::vector<FZvkRunRecord>& Rows, int32_t PlayerIndex)
{
    if (Rows.empty())
        return NoTimes(Board);
    std::vector<std::string> Items;
    for (size_t Index = 0; Index < std::min<size_t>(3, Rows.size()); ++Index)
        Items.push_back(std::to_string(Index + 1) + " " + Cut(ZvkConsoleName(Rows[Index].player), 24) + " " +
                        ZvkFormatSeconds(Rows[Index].seconds));
    std::string Line = std::string("Top") + ItemJoiner + std::string(Board) + ": " + ZvkJoinWords(Items, ItemJoiner);
    // The first three places are already listed, so the player's own entry is added only from
    // fourth place on: index 3 gives "you 4th".
    if (PlayerIndex >= 3 && IsInside(PlayerIndex, Rows))
        Line += std::string(ItemJoiner) + "you " + ZvkOrdinal(PlayerIndex + 1) + " " +
                ZvkFormatSeconds(Rows[static_cast<size_t>(PlayerIndex)].seconds);
    return Line;
}

std::vector<std::string> ZvkFormatTopBoard(std::string_view Board, const std::vector<FZvkRunRecord>& Rows, int32_t PlayerIndex,
                                           int32_t Places)
{
    if (Rows.empty())
        return {ZvkClampConsoleLine(NoTimes(Board))};
    const int32_t RowCount = static_cast<int32_t>(std::min<size_t>(Rows.size(), INT32_MAX));
    // Rows is not empty here, so the lower bound 1 never exceeds RowCount, as std::clamp requires.
    // With 4 rows, Places 10 shows 4 and Places 0 shows 1.
    const int32_t Shown = std::clamp(Places, 1, RowCount);
    // The "Top" prefix appears only when rows are left out; a complete board needs no such hint.
    const std::string Prefix = Shown < RowCount ? "Top " + std::to_string(Shown) + PartJoiner : std::string();
    std::vector<std::string> Lines = {
        ZvkClampConsoleLine(Prefix + std::string(Board) + PartJoiner + std::to_string(Rows.size()) + " on the board")};
    for (int32_t Index = 0; Index < Shown; ++Index)
        Lines.push_back(ZvkClampConsoleLine(ZvkFormatBoardRow(Index, Rows[static_cast<size_t>(Index)], Index == PlayerIndex)));
    // A player below the shown rows gets one more line. With 10 shown, index 24 adds the row for
    // place 25; an index under 10 was already marked in the loop.
    if (PlayerIndex >= Shown && IsInside(PlayerIndex, Rows))
        Lines.push_back(ZvkClampConsoleLine(ZvkFormatBoardRow(PlayerIndex, Rows[static_cast<size_t>(PlayerIndex)], true)));
    return Lines;
}

std::string ZvkFormatBoardRow(int32_t Index, const FZvkRunRecord& Row, bool bPlayer)
{
    char Place[16];
    // The place is padded to four columns so that the times line up under each other up to place
    // 9999.
    std::snprintf(Place, sizeof(Place), "%4d", Index + 1);
    const std::string Head = std::string(Place) + ".  " + ZvkFormatRaceTime(Row.seconds) + "  ";
    const std::string Tail = bPlayer ? "  <- you" : "";
    const size_t Used = ZvkConsoleTextLength(Head) + ZvkConsoleTextLength(Tail);
    // The name takes what the head and tail leave, but never less than 8 units. In that narrow
    // case the row can pass the width, and ZvkFormatTopBoard clamps it. Testing the sum first also
    // keeps the unsigned subtraction from wrapping.
    const size_t Room = Used + 8 > ZvkConsoleLineWidth ? 8 : ZvkConsoleLineWidth - Used;
    return Head + Cut(ZvkConsoleName(Row.player), Room) + Tail;
}

std::vector<std::string> ZvkFormatSplitsBoard(std::string_view Title, const std::vector<double>& Splits)
{
    std::vector<std::string> Items;
    // Unusable splits are skipped, but the rest keep their own numbers: 12.5, 0, 30.1 lists splits
    // 1 and 3.
    for (size_t Index = 0; Index < Splits.size(); ++Index)
        if (std::isfinite(Splits[Index]) && Splits[Index] > 0)
            Items.push_back(std::to_string(Index + 1) + " " + ZvkFormatSeconds(Splits[Index]));
    if (Items.empty())
        return {ZvkClampConsoleLine(std::string(Title) + " none yet.")};
    return ZvkWrapConsoleItems(Title, Items, "    ");
}

std::vector<std::string> ZvkWrapConsoleItems(std::string_view FirstLine, const std::vector<std::string>& Items, std::string_view Indent)
{
    const size_t IndentLength = ZvkConsoleTextLength(Indent);
    // An item's room shrinks by the indent, so a 4-unit indent leaves 98 units for the item. An
    // indent of 102 or more leaves 0, which also avoids wrapping below zero.
    const size_t ItemRoom = IndentLength < 102 ? 102 - IndentLength : 0;
    std::vector<std::string> Lines;
    std::string Line(FirstLine);
    for (size_t Index = 0; Index < Items.size(); ++Index)
    {
        const std::string Item = Cut(Items[Index], ItemRoom);
        if (Index == 0)
        {
            // The first item always joins the heading, with one space unless the heading is empty
            // or ends in a space. No joiner is used, as nothing precedes the item in the list.
            Line += Line.empty() || Line.back() == ' ' ? Item : " " + Item;
            continue;
        }
        // Lengths are measured in console units rather than bytes, the joiner included, because
        // its separator takes more than one byte.
        if (ZvkConsoleTextLength(Line) + ZvkConsoleTextLength(ItemJoiner) + ZvkConsoleTextLength(Item) > ZvkConsoleLineWidth)
        {
            // Every console line keeps to the width, the first one too.
            Lines.push_back(ZvkClampConsoleLine(Line));
            Line = std::string(Indent) + Item;
        }
        else
            Line += ItemJoiner + Item;
    }
    // The line still being filled is stored here. With no items this is the heading alone, so the
    // result always has at least one line.
    Lines.push_back(ZvkClampConsoleLine(Line));
    return Lines;
}

bool ZvkParseTimescale(std::string_view Argument, double& OutScale, std::string& OutMessage)
{
    OutMessage.clear();
    double Scale = 0;
    // The bounds have a little slack so that a value a rounding error away from 0.1 or 1 is
    // accepted; the clamp below then brings it back into the exact range.
    if (!ZvkParseSettingNumber(Argument, Scale) || Scale < 0.099999999 || Scale > 1.000000001)
    {
        OutMessage = "timescale takes 0.1 to 1: slow motion for practice; 1 is normal speed.";
        return false;
    }
    OutScale = std::clamp(Scale, 0.1, 1.0);
    return true;
}

bool ZvkParseSetViewPos(std::string_view Arguments, FZvkViewPos& OutPos, std::string& OutMessage)
{
    OutMessage.clear();
    std::vector<double> Values;
    bool bRefused = false;
    for (const std::string& Piece : ZvkSplitAtSpace(Arguments))
    {
        double Value = 0;
        // Once one piece is refused the rest are no longer parsed, but the loop goes on. The count
        // doesn't matter then, as either reason leads to the same message.
        bRefused = bRefused || !ZvkParseSettingNumber(Piece, Value) || std::fabs(Value) > 1000000;
        Values.push_back(Value);
    }
    if (bRefused || Values.size() < 3 || Values.size() > 5)
    {
        OutMessage = "Type setviewpos <x> <y> <z> [yaw [pitch]], numbers as viewpos shows them.";
        return false;
    }
    FZvkViewPos Pos;
    Pos.X = Values[0];
    Pos.Y = Values[1];
    Pos.Z = Values[2];
    if (Values.size() >= 4)
    {
        // Brings yaw into the range above -180 up to and including 180: 270 becomes -90, 540
        // leaves 180, and -180 becomes 180. fmod keeps the sign of its input, hence the two
        // corrections.
        double Yaw = std::fmod(Values[3], 360.0);
        if (Yaw > 180)
            Yaw -= 360;
        else if (Yaw <= -180)
            Yaw += 360;
        Pos.Yaw = Yaw;
        Pos.bHasYaw = true;
    }
    if (Values.size() == 5)
    {
        // Pitch is limited rather than wrapped, so 120 becomes 89.
        Pos.Pitch = std::clamp(Values[4], -89.0, 89.0);
        Pos.bHasPitch = true;
    }
    // The position is copied out only when complete, so a refused command leaves the caller's
    // value as it was.
    OutPos = Pos;
    return true;
}

int64_t ZvkAccumulateScaledTime(double FrameSeconds, double TimeScale, double& InOutCarry)
{
    // NaN needs its own test because std::clamp would pass it through; it counts as normal speed.
    const double Scale = std::isnan(TimeScale) ? 1.0 : std::clamp(TimeScale, 0.0, 1.0);
    // An endless frame counts as none, and a frame of ages stops at what the
    // result can hold.
    const double Frame = std::isfinite(FrameSeconds) && FrameSeconds >= 0 ? FrameSeconds : 0.0;
    const double Carry = std::isfinite(InOutCarry) ? InOutCarry : 0.0;
    // Counts in millionths of a second. A frame of 0.0125 s at scale 0.1 gives 1250. The cap lies
    // below the int64_t maximum, so the cast at the end can't overflow.
    const double Value = std::min(Frame * 1000000.0 * Scale + Carry, 9.0e18);
    const double Whole = std::floor(Value);
    // The fraction goes back to the caller and is added next time, so slow motion loses no time to
    // rounding: 833.25 returns 833 and carries 0.25. The caller must keep one carry per clock.
    InOutCarry = Value - Whole;
    return static_cast<int64_t>(Whole);
}
