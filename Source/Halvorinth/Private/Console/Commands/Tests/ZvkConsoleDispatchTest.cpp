/*
 * Calls the free functions behind command dispatch directly, without building a console. They take
 * the word, the source or the time as arguments, and time is a plain number of seconds, so no test
 * has to wait. The chat rule alone keeps state, in a list of send times that the caller owns and
 * passes in again.
 */
#include "Game/Console/Public/ZvkConsoleDispatch.h"

#include <gtest/gtest.h>

using S = EZvkCommandSource;

TEST(ZvkConsoleDispatchRules, CooldownsBySourceAndConnection)
{
    // The wait depends on word, source and connection together: name from a key costs 10 s online,
    // where it rejoins the server, but 0 offline or when typed. screenshot costs 1 s even when
    // typed, and case makes no difference.
    struct FCase
    {
        const char* Word;
        S Source;
        bool bOnline;
        double Seconds;
    } Cases[] = {
        {"screenshot", S::Typed, false, 1}, {"SCREENSHOT", S::Key, true, 1}, {"connect", S::Typed, true, 0},
        {"connect", S::Key, false, 5},      {"vote", S::Alias, true, 5},     {"name", S::Key, true, 10},
        {"name", S::Key, false, 0},         {"name", S::Typed, true, 0},     {"fov", S::Key, true, 0},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkCommandCooldown(Case.Word, Case.Source, Case.bOnline), Case.Seconds) << Case.Word;
}

TEST(ZvkConsoleDispatchRules, LongestCommandPerWord)
{
    EXPECT_EQ(ZvkMaxCommandLength("admin"), 320);
    EXPECT_EQ(ZvkMaxCommandLength("BIND"), 300);
    for (const char* Word : {"alias", "set", "seta", "sets", "setu"})
        EXPECT_EQ(ZvkMaxCommandLength(Word), 1100) << Word;
    for (const char* Word : {"echo", "unbind", "say", "connect"})
        EXPECT_EQ(ZvkMaxCommandLength(Word), 240) << Word;
}

TEST(ZvkConsoleDispatchRules, CommandsThatRunBesideACfgFilesPendingPreferences)
{
    for (const char* Word : {"fov", "echo", "bind", "tas_step", "g_speed", "frobnicate", "cg_fov", "restart"})
        EXPECT_TRUE(ZvkRunsWithPendingPreferences(ZvkFindQ3Cvar(Word))) << Word;
    for (const char* Word : {"connect", "quit", "move", "demo_play", "gun"})
        EXPECT_FALSE(ZvkRunsWithPendingPreferences(ZvkFindQ3Cvar(Word))) << Word;
}

TEST(ZvkConsoleDispatchRules, ScriptedChatTakesThreeIn5SecondsAndTwelveAMinute)
{
    std::vector<double> Times;
    EXPECT_TRUE(ZvkTryTakeChatSlot(Times, 100.0));
    EXPECT_TRUE(ZvkTryTakeChatSlot(Times, 101.0));
    EXPECT_TRUE(ZvkTryTakeChatSlot(Times, 102.0));
    // At 104.9 the line of 100.0 is 4.9 s old, so three are still recent. The refusal records no
    // time, which is why the list below holds four entries and not five.
    EXPECT_FALSE(ZvkTryTakeChatSlot(Times, 104.9));
    // The first line is 5 s old now and no longer counts as recent.
    EXPECT_TRUE(ZvkTryTakeChatSlot(Times, 105.0));
    EXPECT_EQ(Times, (std::vector<double>{100.0, 101.0, 102.0, 105.0}));

    std::vector<double> Minute;
    // Lines at 0, 5, ... 55 keep clear of the limit of three in 5 s, so the refusal at 59.9 can
    // come from the minute limit alone.
    for (int Index = 0; Index < 12; ++Index)
        Minute.push_back(Index * 5.0);
    EXPECT_FALSE(ZvkTryTakeChatSlot(Minute, 59.9));
    // At 60 s the line sent at 0 has left the minute.
    EXPECT_TRUE(ZvkTryTakeChatSlot(Minute, 60.0));
    EXPECT_EQ(Minute.size(), 12u);
    EXPECT_EQ(Minute.front(), 5.0);
    EXPECT_EQ(Minute.back(), 60.0);
}

TEST(ZvkConsoleDispatchRules, DefaultPlayerName)
{
    // Case, outer spaces and colour codes are ignored, the ^x form with its three hex digits
    // included; an inner space is not.
    for (const char* Name : {"Runner", "runner", "^1Run^2ner", "  RUNNER ", "^x0f0Runner"})
        EXPECT_TRUE(ZvkIsDefaultPlayerName(Name)) << Name;
    for (const char* Name : {"Runner2", "Run ner", "^^Runner", ""})
        EXPECT_FALSE(ZvkIsDefaultPlayerName(Name)) << Name;
}

TEST(ZvkConsoleDispatchRules, DemoNumbersAreSignDigitsAndOnePoint)
{
    for (const char* Text : {"3", "-2.5", "+7", "5.", ".5", "0010"})
        EXPECT_TRUE(ZvkIsPlainNumber(Text)) << Text;
    for (const char* Text : {"1e3", "1.2.3", ".", "-", "", "0x10", " 4", "inf"})
        EXPECT_FALSE(ZvkIsPlainNumber(Text)) << Text;
}

TEST(ZvkConsoleDispatchRules, TheSettingASetCommandChanges)
{
    // The answer is the setting's own spelling, without slash or capitals, or empty when no known
    // setting would change.
    EXPECT_EQ(ZvkSettingChangedBy("set", "name Bob"), "name");
    EXPECT_EQ(ZvkSettingChangedBy("set", "/NAME \"Bob Two\""), "name");
    EXPECT_EQ(ZvkSettingChangedBy("toggle", "showfps"), "showfps");
    EXPECT_EQ(ZvkSettingChangedBy("cvar_reset", "fov"), "fov");
    // A Quake III name stands for the game's own setting.
    EXPECT_EQ(ZvkSettingChangedBy("set", "cg_fov 90"), "fov");
    EXPECT_EQ(ZvkSettingChangedBy("set", "frobnicate 1"), "");
    EXPECT_EQ(ZvkSettingChangedBy("set", ""), "");
    EXPECT_EQ(ZvkSettingChangedBy("echo", "name Bob"), "");
}
