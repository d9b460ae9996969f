/*
 * Checks the exact text that the console's info commands print, and the number parsing and clock
 * arithmetic next to them. Racer and run records go in by hand or through two small builders, and
 * the returned lines are compared character for character, so a change of wording, spacing or
 * rounding shows up here. The tests share only constants and builders, with no state between them,
 * and can run in any order. Many cases sit right at a limit: 106 characters to a line, 24 to a
 * name, 32 to a course.
 */
#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkInfoTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// The middle dot in UTF-8: one character on screen but two bytes in the string, so byte sizes and
// character counts differ in lines that hold it.
const std::string Dot = "\xC2\xB7";
const std::string Parts = "  " + Dot + "  ";

// Only the name and the time are set; the other fields keep the defaults of the record.
FZvkRunRecord RunRow(const char* Player, double Seconds)
{
    FZvkRunRecord Row;
    Row.player = Player;
    Row.seconds = Seconds;
    return Row;
}

// Rows come out fastest first, one second apart: index 0 is R1 at 1:00.000 and index 16 is R17 at
// 1:16.000.
std::vector<FZvkRunRecord> Board(size_t Count)
{
    std::vector<FZvkRunRecord> Rows;
    for (size_t Index = 0; Index < Count; ++Index)
        Rows.push_back(RunRow(("R" + std::to_string(Index + 1)).c_str(), 60.0 + static_cast<double>(Index)));
    return Rows;
}
}

TEST(InfoTexts, OrdinalsFollowEnglish)
{
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3, and the same goes for 111 and 112.
    // 21 and 101 go back to "st".
    const std::pair<int, const char*> Cases[] = {{1, "1st"},    {2, "2nd"},    {3, "3rd"},    {4, "4th"},  {11, "11th"},
                                                 {12, "12th"},  {13, "13th"},  {21, "21st"},  {22, "22nd"}, {23, "23rd"},
                                                 {101, "101st"}, {111, "111th"}, {112, "112th"}, {0, "0th"}};
    for (const auto& [Number, Text] : Cases)
        EXPECT_EQ(ZvkOrdinal(Number), Text) << Number;
}

TEST(InfoTexts, ConsoleLinesAndNamesAreClamped)
{
    // 106 characters still fit. One more and the line is cut to 103 plus three dots, which makes
    // 106 again.
    EXPECT_EQ(ZvkClampConsoleLine(std::string(106, 'a')), std::string(106, 'a'));
    EXPECT_EQ(ZvkClampConsoleLine(std::string(107, 'a')), std::string(103, 'a') + "...");
    EXPECT_EQ(ZvkClampConsoleLine(std::string(110, 'a') + Dot), std::string(103, 'a') + "...");
    // A caret and digit form a colour code and take no part in the visible name, so a name made of
    // codes alone counts as empty.
    EXPECT_EQ(ZvkConsoleName("^1Red^7Fox"), "RedFox");
    EXPECT_EQ(ZvkConsoleName(""), "Runner") << "a name with nothing visible is the default name";
    EXPECT_EQ(ZvkConsoleName("^1^2"), "Runner");
}

TEST(InfoTexts, StatusBoardListsEveryRacer)
{
    // The three flags at the end mean, in order: this is you, watching, loading. A ping of -1 is
    // left out while 0 is printed, a time of -1 reads "no time", and an empty course or ruleset
    // drops out together with its separator.
    FZvkConsolePlayer Me{"^1Fox", "Vector", "CPM", 72.25, 35, true, false, false};
    FZvkConsolePlayer Watcher{"Owl", "Vector", "CPM", 0, -1, false, true, false};
    FZvkConsolePlayer Loader{"Cat", "", "", 0, 120, false, false, true};
    FZvkConsolePlayer NoTime{"Elk", std::string(40, 'c'), "", -1, 0, false, false, false};
    const std::vector<std::string> Lines = ZvkFormatStatusBoard("", 16, {Me, Watcher, Loader, NoTime});
    const std::vector<std::string> Expected = {
        "4 of 16 on this server:",
        "  Fox (you)" + Parts + "Vector" + Parts + "CPM" + Parts + "1:12.250" + Parts + "35 ms",
        "  Owl" + Parts + "watching",
        "  Cat" + Parts + "loading" + Parts + "120 ms",
        "  Elk" + Parts + std::string(32, 'c') + Parts + "no time" + Parts + "0 ms",
    };
    EXPECT_EQ(Lines, Expected);
    // Without a server name the heading says "this server", and a limit of 0 drops the "of 16"
    // part. The heading is there even with no players.
    EXPECT_EQ(ZvkFormatStatusBoard("Halv EU", 0, {})[0], "0 on Halv EU:");
}

TEST(InfoTexts, StatusLinesKeepToTheWidth)
{
    // Indent, name, separator, course and separator already take 2 + 24 + 5 + 32 + 5 = 68
    // characters, so the long third field and what follows cannot fit in 106.
    FZvkConsolePlayer Long{std::string(40, 'n'), std::string(40, 'c'), std::string(60, 'b'), 10, 5, false, false, false};
    const std::string Line = ZvkFormatStatusBoard("x", 0, {Long})[1];
    // The width is counted in characters; Line.size() would be larger, since each dot in the
    // separators has two bytes.
    EXPECT_EQ(ZvkConsoleTextLength(Line), 106u);
    EXPECT_EQ(Line.substr(Line.size() - 3), "...");
    EXPECT_EQ(Line.substr(0, 2 + 24), "  " + std::string(24, 'n')) << "the name first";
}

TEST(InfoTexts, PlayersLineNamesEveryoneBriefly)
{
    // The first player is both you and watching: "(you)" wins and only one remark is shown.
    const std::vector<FZvkConsolePlayer> Players = {{"^2Fox", "", "", 0, 0, true, true, false},
                                                   {std::string(30, 'o'), "", "", 0, 0, false, true, false},
                                                   {"", "", "", 0, 0, false, false, false}};
    EXPECT_EQ(ZvkFormatPlayersLine(Players), "3 here: Fox (you), " + std::string(24, 'o') + " (watching), Runner");

    // Uncut, the line would have 9 + 40 * 5 + 39 * 2 = 287 characters. It is cut to 197 plus three
    // dots.
    std::vector<FZvkConsolePlayer> Crowd(40, FZvkConsolePlayer{"Racer", "", "", 0, 0, false, false, false});
    const std::string Line = ZvkFormatPlayersLine(Crowd);
    EXPECT_EQ(Line.size(), 200u);
    EXPECT_EQ(Line.substr(197), "...");
}

TEST(InfoTexts, RankLineTellsThePlaceAndTheGap)
{
    // The own index counts from 0, so 1 is 2nd place. The gap is own time minus the first: 12.5 -
    // 12.0 gives +0.500.
    const std::vector<FZvkRunRecord> Two = {RunRow("^1Fox", 12.0), RunRow("Me", 12.5)};
    EXPECT_EQ(ZvkFormatRankLine("Vector (CPM)", Two, 1),
              "Vector (CPM): you are 2nd of 2" + Parts + "0:12.500" + Parts + "#1 Fox 0:12.000 (+0.500).");
    EXPECT_EQ(ZvkFormatRankLine("Vector (CPM)", Two, 0), "Vector (CPM): you are 1st of 2" + Parts + "0:12.000, the record.");
    EXPECT_EQ(ZvkFormatRankLine("Vector (CPM)", Two, -1), "No time of yours on Vector (CPM) yet; 2 on the board.");
    // An index just past the last row is treated like -1, as no time of yours, rather than read
    // from the list.
    EXPECT_EQ(ZvkFormatRankLine("Vector (CPM)", Two, 2), "No time of yours on Vector (CPM) yet; 2 on the board.");
    EXPECT_EQ(ZvkFormatRankLine("Vector (CPM)", {}, -1), "No times on Vector (CPM) yet.");
}

TEST(InfoTexts, TopLineShowsThreeAndThePlayerBelowThem)
{
    const std::vector<FZvkRunRecord> Rows = {RunRow("A", 10), RunRow("B", 11), RunRow("C", 12.5), RunRow("D", 13)};
    // Unlike the rank line, this one leaves out the minutes below 60 seconds: 10.000 here, but
    // 1:15.000 for 75 seconds.
    const std::string Head = "Top " + Dot + " V: 1 A 10.000 " + Dot + " 2 B 11.000 " + Dot + " 3 C 12.500";
    EXPECT_EQ(ZvkFormatTopLine("V", Rows, 2), Head) << "the third place shows already";
    // The player is added at the end only from 4th place on, since the first three are listed
    // anyway.
    EXPECT_EQ(ZvkFormatTopLine("V", Rows, 3), Head + " " + Dot + " you 4th 13.000");
    EXPECT_EQ(ZvkFormatTopLine("V", {RunRow("A", 75)}, 0), "Top " + Dot + " V: 1 A 1:15.000");
    EXPECT_EQ(ZvkFormatTopLine("V", {}, -1), "No times on V yet.");
}

TEST(InfoTexts, TopBoardListsPlacesAndThePlayer)
{
    // All four rows fit into the ten places, so the heading has no "Top 10". Five lines are the
    // heading and four rows.
    const std::vector<std::string> Four = ZvkFormatTopBoard("V", Board(4), 1, 10);
    ASSERT_EQ(Four.size(), 5u);
    EXPECT_EQ(Four[0], "V" + Parts + "4 on the board");
    EXPECT_EQ(Four[1], "   1.  1:00.000  R1");
    EXPECT_EQ(Four[2], "   2.  1:01.000  R2  <- you");

    // Twelve lines: the heading, ten places, and the own row at index 16, which lies below the
    // places shown.
    const std::vector<std::string> Many = ZvkFormatTopBoard("V", Board(25), 16, 10);
    ASSERT_EQ(Many.size(), 12u);
    EXPECT_EQ(Many[0], "Top 10" + Parts + "V" + Parts + "25 on the board");
    EXPECT_EQ(Many[10], "  10.  1:09.000  R10");
    EXPECT_EQ(Many[11], "  17.  1:16.000  R17  <- you");

    // A limit of 0 is raised to 1. Index 0 is that one row already, so no extra own row follows.
    EXPECT_EQ(ZvkFormatTopBoard("V", Board(3), 0, 0).size(), 2u) << "at least one place";
    EXPECT_EQ(ZvkFormatTopBoard("V", {}, 0, 10), std::vector<std::string>{"No times on V yet."});
}

TEST(InfoTexts, BoardRowShowsTheConsoleName)
{
    EXPECT_EQ(ZvkFormatBoardRow(0, RunRow(std::string(120, 'z').c_str(), 5), true),
              "   1.  0:05.000  " + std::string(24, 'z') + "  <- you")
        << "a name keeps to the name limits";
    // Minutes do not roll over into hours: 3725.5 seconds are 62 * 60 + 5.5. The place is padded
    // to four characters, which 9999 fills.
    EXPECT_EQ(ZvkFormatBoardRow(9998, RunRow("^3Fox", 3725.5), false), "9999.  62:05.500  Fox");
}

TEST(InfoTexts, SplitsSkipCheckpointsWithoutATime)
{
    // A checkpoint without a time is left out but keeps its number, so 25.5 is still labelled 3.
    // Zero, negative and NaN all count as no time.
    EXPECT_EQ(ZvkFormatSplitsBoard("Best splits:", {12.0, 0, 25.5}),
              std::vector<std::string>{"Best splits: 1 12.000 " + Dot + " 3 25.500"});
    EXPECT_EQ(ZvkFormatSplitsBoard("Best splits:", {0, -1, std::nan("")}), std::vector<std::string>{"Best splits: none yet."});
    EXPECT_EQ(ZvkFormatSplitsBoard("Best splits:", {}), std::vector<std::string>{"Best splits: none yet."});
}

TEST(InfoTexts, ItemsWrapUnderAnIndent)
{
    std::vector<double> Splits;
    for (int Index = 0; Index < 24; ++Index)
        Splits.push_back(10 + Index + Index * 0.007);
    // The tilde stands in for the dot here. The first line has 100 characters and the next item
    // would add 11; the second has 95 and would grow by 12 to 107, one over the limit.
    const std::vector<std::string> Expected = {
        "Best splits on hv_vector: 1 10.000 ~ 2 11.007 ~ 3 12.014 ~ 4 13.021 ~ 5 14.028 ~ 6 15.035 ~ 7 16.042",
        "    8 17.049 ~ 9 18.056 ~ 10 19.063 ~ 11 20.070 ~ 12 21.077 ~ 13 22.084 ~ 14 23.091 ~ 15 24.098",
        "    16 25.105 ~ 17 26.112 ~ 18 27.119 ~ 19 28.126 ~ 20 29.133 ~ 21 30.140 ~ 22 31.147 ~ 23 32.154",
        "    24 33.161",
    };
    std::vector<std::string> Dotted = Expected;
    // The search can resume at the same position because the replacement holds no tilde.
    for (std::string& Line : Dotted)
        for (size_t At = Line.find('~'); At != std::string::npos; At = Line.find('~', At))
            Line.replace(At, 1, Dot);
    EXPECT_EQ(ZvkFormatSplitsBoard("Best splits on hv_vector:", Splits), Dotted);

    EXPECT_EQ(ZvkWrapConsoleItems("", {"a", "b"}, "  "), std::vector<std::string>{"a " + Dot + " b"});
    // A heading that ends in a space gets no second one.
    EXPECT_EQ(ZvkWrapConsoleItems("Head ", {"a"}, "  "), std::vector<std::string>{"Head a"});
    // An item too long for a line is cut to 98 characters, without dots.
    EXPECT_EQ(ZvkWrapConsoleItems("Head", {std::string(120, 'i')}, "    "),
              std::vector<std::string>{"Head " + std::string(98, 'i')});
}

TEST(InfoTexts, TimescaleTakesATenthToOne)
{
    const std::string Refusal = "timescale takes 0.1 to 1: slow motion for practice; 1 is normal speed.";
    // 1e-1 equals 0.1 but is refused: exponents are not accepted, only plain decimals.
    for (const char* Text : {"0.05", "2", "", "1e-1", "half"})
    {
        double Scale = -1;
        std::string Message;
        EXPECT_FALSE(ZvkParseTimescale(Text, Scale, Message)) << Text;
        EXPECT_EQ(Message, Refusal) << Text;
    }
    // Values a hair outside the range snap to the limit exactly, which is why the comparison below
    // needs no tolerance. The stale message proves that success clears it.
    const std::pair<const char*, double> Taken[] = {{"1.0000000005", 1.0}, {"0.0999999995", 0.1}, {" 0.5 ", 0.5}, {"1", 1.0}};
    for (const auto& [Text, Expected] : Taken)
    {
        double Scale = -1;
        std::string Message = "stale";
        EXPECT_TRUE(ZvkParseTimescale(Text, Scale, Message)) << Text;
        EXPECT_EQ(Scale, Expected) << Text;
        EXPECT_EQ(Message, "") << Text;
    }
}

TEST(InfoTexts, SetViewPosReadsPositionYawAndPitch)
{
    FZvkViewPos Pos;
    std::string Message;
    ASSERT_TRUE(ZvkParseSetViewPos("1 -2.5 3", Pos, Message));
    EXPECT_EQ(Pos.X, 1);
    EXPECT_EQ(Pos.Y, -2.5);
    EXPECT_EQ(Pos.Z, 3);
    EXPECT_FALSE(Pos.bHasYaw);
    EXPECT_FALSE(Pos.bHasPitch);

    // Yaw is wrapped into the range above -180 up to and including 180: -190 + 360 = 170, 725 -
    // 720 = 5, and -180 becomes 180.
    const std::pair<const char*, double> Yaws[] = {{"-190", 170}, {"540", 180}, {"180", 180}, {"-180", 180}, {"725", 5}, {"-360", 0}};
    for (const auto& [Yaw, Expected] : Yaws)
    {
        ASSERT_TRUE(ZvkParseSetViewPos(std::string("0 0 0 ") + Yaw, Pos, Message)) << Yaw;
        EXPECT_TRUE(Pos.bHasYaw);
        EXPECT_DOUBLE_EQ(Pos.Yaw, Expected) << Yaw;
    }
    // Pitch is clamped to 89 either way instead of being refused, and repeated spaces count as one
    // separator.
    ASSERT_TRUE(ZvkParseSetViewPos("0  0  0  10  120", Pos, Message));
    EXPECT_EQ(Pos.Pitch, 89);
    EXPECT_TRUE(Pos.bHasPitch);
    ASSERT_TRUE(ZvkParseSetViewPos("0 0 0 10 -95.5", Pos, Message));
    EXPECT_EQ(Pos.Pitch, -89);

    const std::string Refusal = "Type setviewpos <x> <y> <z> [yaw [pitch]], numbers as viewpos shows them.";
    // Too few numbers, too many, one beyond a million, a word, an exponent, and nothing at all.
    // Exactly a million is still accepted, as the last check shows.
    for (const char* Text : {"1 2", "1 2 3 4 5 6", "1 2 1000001", "1 2 x", "1 2 3e2", ""})
    {
        Message.clear();
        EXPECT_FALSE(ZvkParseSetViewPos(Text, Pos, Message)) << Text;
        EXPECT_EQ(Message, Refusal) << Text;
    }
    EXPECT_TRUE(ZvkParseSetViewPos("1000000 -1000000 0", Pos, Message));
}

TEST(InfoTexts, ScaledClockCarriesFractionsOfAMicrosecond)
{
    double Carry = 0;
    // 0.015625 s at half speed is 7812.5 microseconds. The whole part is returned and the half
    // waits in Carry, so the second call gives 7813 and no time is lost.
    EXPECT_EQ(ZvkAccumulateScaledTime(0.015625, 0.5, Carry), 7812);
    EXPECT_DOUBLE_EQ(Carry, 0.5);
    EXPECT_EQ(ZvkAccumulateScaledTime(0.015625, 0.5, Carry), 7813);
    EXPECT_DOUBLE_EQ(Carry, 0.0);

    Carry = 0;
    EXPECT_EQ(ZvkAccumulateScaledTime(0.01, std::nan(""), Carry), 10000) << "a scale that is no number counts as 1";
    EXPECT_EQ(ZvkAccumulateScaledTime(0.01, 3, Carry), 10000) << "at most normal speed";
    EXPECT_EQ(ZvkAccumulateScaledTime(0.01, -1, Carry), 0);
    // An elapsed time that is negative, NaN or infinite adds nothing and leaves Carry at 0, so one
    // bad frame cannot spoil later ones.
    EXPECT_EQ(ZvkAccumulateScaledTime(-0.01, 1, Carry), 0);
    EXPECT_EQ(ZvkAccumulateScaledTime(std::nan(""), 1, Carry), 0);
    EXPECT_EQ(ZvkAccumulateScaledTime(std::numeric_limits<double>::infinity(), 1, Carry), 0);
    EXPECT_EQ(Carry, 0.0);
}
