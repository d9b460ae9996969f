/*
 * Checks the stages a received line passes before its JSON is read: the byte-level check, the
 * queue that cuts the stream into lines, and the cleaners for text shown to the player. The tests
 * call these directly, without a connection. Many cases sit on both sides of a limit, so a limit
 * moved by one shows up here.
 */
#include "Game/Lobby/Public/ZvkLobbyLineCheck.h"
#include "Game/Lobby/Public/ZvkLobbyReceiveQueue.h"
#include "Game/Profile/Public/ZvkLobbyText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Passes the length along, so a zero byte inside the line is seen as data. Despite its name, the
// function called also judges bracket depth, bracket balance and unclosed strings.
bool Check(const std::string& Line) { return ZvkCheckUtf8(reinterpret_cast<const uint8_t*>(Line.data()), Line.size()); }

// Nested(2) gives "[[]]", so the depth is the argument, and a brace around it adds one.
std::string Nested(int Depth) { return std::string(static_cast<size_t>(Depth), '[') + std::string(static_cast<size_t>(Depth), ']'); }

TEST(LobbyLineCheck, AcceptsWellFormedLinesAndRefusesEachKindOfBreak)
{
    const struct
    {
        // The length of 10 keeps the zero byte in the string. Brackets are merely counted:
        // {"a":[1}] passes because the count returns to zero, so a line that passes is not yet
        // proven to be JSON.
        std::string Line;
        bool bValid;
        const char* Why;
    } Cases[] = {
        {"", true, "an empty line"},
        {R"({"type":"chat","text":"h\u00e9 \"}\" ["})", true, "brackets and escaped quotes inside a string"},
        {"{\"t\":\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"}", true, "two-, three- and four-byte characters"},
        {"{" + Nested(15) + "}", true, "16 deep"},
        {"{" + Nested(16) + "}", false, "17 deep"},
        {std::string("{\"a\":\"b\0\"}", 10), false, "a zero byte"},
        {"{\"a\":\"\xC0\xAF\"}", false, "an overlong two-byte slash"},
        {"{\"a\":\"\xE0\x80\xAF\"}", false, "an overlong three-byte slash"},
        {"{\"a\":\"\xF0\x80\x80\xAF\"}", false, "an overlong four-byte slash"},
        {"{\"a\":\"\xED\xA0\x80\"}", false, "an encoded surrogate U+D800"},
        {"{\"a\":\"\xF4\x90\x80\x80\"}", false, "above U+10FFFF"},
        {"{\"a\":\"\x80\"}", false, "a lone continuation byte"},
        {"{\"a\":\"\xE2\x82\"}", false, "a sequence cut short by the quote"},
        {"{\"a\":\"\xE2\x82", false, "a sequence cut short by the line's end"},
        {"{\"a\":\"open}", false, "a line ending inside a string"},
        {"{\"a\":1}}", false, "closing below zero"},
        {"{\"a\":[1}]", true, "kinds of bracket are not matched against each other"},
        {"{\"a\":1", false, "a bracket left open"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Check(Case.Line), Case.bValid) << Case.Why;
}

TEST(LobbyReceiveQueue, SplitsAtNewlinesAndKeepsTheUnfinishedTail)
{
    FZvkLobbyReceiveQueue Queue;
    const std::string Bytes = "{\"a\":1}\n{\"b\":2}\n{\"c\"";
    ASSERT_TRUE(Queue.Append(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size()));
    std::string_view Line;
    ASSERT_EQ(Queue.PeekLine(Line), EZvkLineTake::Line);
    // The view does not own its bytes, so it is read before PopLine removes the line. Peeking
    // alone leaves the line at the front.
    EXPECT_EQ(Line, "{\"a\":1}");
    Queue.PopLine();
    ASSERT_EQ(Queue.PeekLine(Line), EZvkLineTake::Line);
    EXPECT_EQ(Line, "{\"b\":2}");
    Queue.PopLine();
    EXPECT_EQ(Queue.PeekLine(Line), EZvkLineTake::None);
    // The four bytes of {"c" stay queued, ready for the rest of their line.
    EXPECT_EQ(Queue.Size(), 4u);
}

TEST(LobbyReceiveQueue, ALineOfExactly4MiBIsTakenAndOneByteMoreIsTooLongEvenBeforeItsNewline)
{
    for (const size_t Length : {ZvkLobbyMaxInboundLine, ZvkLobbyMaxInboundLine + 1})
    {
        FZvkLobbyReceiveQueue Unfinished;
        const std::string Body(Length, 'x');
        // Append accepts even the body that is one byte too long; the line limit is PeekLine's to
        // report.
        ASSERT_TRUE(Unfinished.Append(reinterpret_cast<const uint8_t*>(Body.data()), Body.size()));
        std::string_view Line;
        EXPECT_EQ(Unfinished.PeekLine(Line), Length > ZvkLobbyMaxInboundLine ? EZvkLineTake::TooLong : EZvkLineTake::None);
        const uint8_t Newline = '\n';
        ASSERT_TRUE(Unfinished.Append(&Newline, 1));
        // The newline does not count towards the length. At the limit it turns None into Line,
        // while one byte more stays TooLong.
        EXPECT_EQ(Unfinished.PeekLine(Line), Length > ZvkLobbyMaxInboundLine ? EZvkLineTake::TooLong : EZvkLineTake::Line);
    }
    FZvkLobbyReceiveQueue Full;
    const std::string Big(ZvkLobbyMaxQueueBytes, 'y');
    EXPECT_TRUE(Full.Append(reinterpret_cast<const uint8_t*>(Big.data()), Big.size()));
    const uint8_t More = 'z';
    // The queue as a whole has its own limit: a full one refuses even a single byte.
    EXPECT_FALSE(Full.Append(&More, 1));
}

TEST(LobbyReceiveQueue, DropsOnlyStateLinesWrittenWithTypeFirstAndNoSpaces)
{
    FZvkLobbyReceiveQueue Queue;
    const std::string Bytes = "{\"type\":\"state\",\"p\":1}\n"
                              "{\"type\":\"chat\",\"player\":\"a\",\"text\":\"b\"}\n"
                              "{\"type\":\"states\",\"list\":[]}\n"
                              "{ \"type\":\"state\"}\n"
                              "{\"p\":1,\"type\":\"state\"}\n"
                              "{\"type\":\"statesman\"}\n"
                              "{\"type\":\"state\"";
    ASSERT_TRUE(Queue.Append(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size()));
    // The two dropped lines are the "state" and "states" ones. The match includes the closing
    // quote, which is why "statesman" stays.
    EXPECT_EQ(Queue.DropStateLines(), 2);
    std::string Kept;
    std::string_view Line;
    while (Queue.PeekLine(Line) == EZvkLineTake::Line)
    {
        Kept += std::string(Line) + "|";
        Queue.PopLine();
    }
    EXPECT_EQ(Kept, "{\"type\":\"chat\",\"player\":\"a\",\"text\":\"b\"}|{ \"type\":\"state\"}|{\"p\":1,\"type\":\"state\"}|"
                    "{\"type\":\"statesman\"}|");
    // The tail begins like a state line but has no newline yet. Dropping it would leave the bytes
    // that arrive later looking like a line of their own.
    EXPECT_EQ(Queue.Size(), std::string("{\"type\":\"state\"").size());
}

TEST(LobbyText, CleanersCutAndBlankWhatAServerMaySend)
{
    // The literal is split because c and d are hex digits and would join the escape before them.
    // Tab, delete and the three-byte U+202E each become one space.
    EXPECT_EQ(ZvkSanitizeText("a\tb\x7F" "c\xE2\x80\xAE" "d", 10), "a b c d");
    EXPECT_EQ(ZvkSanitizeText("abcdef", 3), "abc");
    EXPECT_EQ(ZvkSanitizeText("abc", 0), "");
    // e followed by a combining acute accent is one character on screen.
    EXPECT_EQ(ZvkTruncateText("abe\xCC\x81", 3), "ab");
    // The text is 5 bytes, 4 code points and 3 visible characters. It fits at 4, so code points
    // are counted, and at 3 the e goes along with its accent.
    EXPECT_EQ(ZvkTruncateText("abe\xCC\x81", 4), "abe\xCC\x81");
    EXPECT_EQ(ZvkTruncateText("x", 0), "");
    EXPECT_EQ(ZvkCleanChatText(std::string(300, 'a')).size(), 240u);
    EXPECT_EQ(ZvkTrimSpaces("  host\t\n"), "host");
}
}
