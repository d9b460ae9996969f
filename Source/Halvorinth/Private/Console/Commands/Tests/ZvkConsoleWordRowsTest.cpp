/*
 * Compares what different parts of the console say about the same word: its help line, the
 * cmdlist, the sources it may run from, its cooldown and its completion. The first test pins the
 * full answers for a few chosen words, the second walks the whole command table and compares each
 * second spelling with its main name, and the third checks that the fields of a row fit together.
 * The helpers turn the answers into plain strings and lists that can be compared directly.
 */
#include "Game/Console/Commands/ZvkConsoleListings.h"
#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkConsoleCompletion.h"
#include "Game/Console/Public/ZvkConsoleDispatch.h"
#include "Game/Console/Public/ZvkQuakeCvars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The listings, the source rules and completion all read a word's one row:
// a word answers alike in each of them under either of its spellings.

namespace
{
using FWords = std::vector<std::string>;

// The sources hold one known entry each, so an expected list can name it. speedo_saved begins like
// the speedo settings, which shows that seta offers variables next to settings.
FWords Offered(const std::string& Line)
{
    FZvkCompletionSources Lists;
    Lists.PlayerNames = {"Kim"};
    Lists.CfgFiles = {"mine"};
    Lists.VariableNames = {"speedo_saved"};
    return ZvkCompletionValues(Line, Lists);
}

// The sources Typed, Key, Alias, Vstr, Resumed, WrittenCfg, Autoexec and
// Cfg in turn: y where the word runs, n where it is refused.
std::string SourceLetters(const char* Word)
{
    // A letter's position is the numeric value of its source. For exec, "yynnnyyy" means yes for
    // Typed and Key, no for Alias, Vstr and Resumed, and yes for the three cfg sources.
    std::string Letters;
    for (uint8_t Source = 0; Source < 8; ++Source)
    {
        std::string Refusal;
        Letters += ZvkCommandAllowedFrom(Word, static_cast<EZvkCommandSource>(Source), Refusal) ? 'y' : 'n';
    }
    return Letters;
}

// Compares whole words between spaces, so a word that is merely part of a longer one does not
// count as listed.
bool InCmdList(const std::string& Word)
{
    for (const std::string& Line : ZvkCmdList(""))
        for (const std::string& Listed : ZvkSplitAtSpace(Line))
            if (Listed == Word)
                return true;
    return false;
}
}

TEST(ConsoleWordRows, EachWordsListingSourcesAndCompletionComeFromItsRow)
{
    struct FCase
    {
        const char* Word;
        const char* HelpLine;
        bool bInCmdList;
        const char* Sources;
        const char* Typing;
        FWords Offered;
    };
    // The gun help text is split into two literals because a hex escape takes every hex digit
    // after it: joined, \x93 and the 8 would be read as one number. In Typing, the space at the
    // end asks for the next argument, not for more of the last word.
    const FCase Cases[] = {
        {"spectate", "spectate [0|1]: Watches the other racers; spectate 0 joins the game again.", true, "yynnnnnn", "spectate ",
         {"0", "1"}},
        {"exec", "exec <file> [verbose]: Runs a cfg file from your profile's cfg folder; another game's config is imported, with a summary.",
         true, "yynnnyyy", "exec mine ", {"verbose"}},
        {"w", "msg <name> <message>: A private message; a name with spaces goes in quotes. Also typed w.", true, "ynnnnnnn", "w ", {"Kim"}},
        {"restart", "kill: Back to your save point or the spawn: a new attempt, as the Restart key. Also typed restart.", true, "yyyyynnn",
         "restart ", {}},
        {"chatbubbles", "chatbubbles on|off: Chat bubbles over players typing; this session only.", true, "yyyyyyyy", "chatbubbles ",
         {"on", "off"}},
        {"gun", "gun 1\xE2\x80\x93" "8|none: Your gun, for show.", false, "yyyyyyyy", "gun ", {}},
        {"demo_view", "demo_view <number>: Watches the demo through the camera of that number.", true, "yyyyyyyy", "demo_view ", {"1", "3"}},
        {"quit", "quit: Quits the game.", true, "yyyyynnn", "quit ", {}},
        {"seta", "set <setting> <value>: Sets a setting (saved), or a variable for vstr: set's lasts this session, seta's for good. Also "
                 "typed seta.",
         true, "yyyyyyyy", "seta speedo_s", {"speedo_size", "speedo_start", "speedo_saved"}},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkConsoleCommandInfo* Row = ZvkFindConsoleCommand(Case.Word);
        // Has to be an ASSERT, as the next lines dereference Row.
        ASSERT_NE(Row, nullptr) << Case.Word;
        EXPECT_EQ(ZvkConsoleCommandHelpLine(*Row, FZvkPreferences()), Case.HelpLine) << Case.Word;
        // Looked up by the row's main name: w and restart are second spellings, of msg and kill.
        EXPECT_EQ(InCmdList(Row->Name), Case.bInCmdList) << Case.Word;
        EXPECT_EQ(SourceLetters(Case.Word), Case.Sources) << Case.Word;
        EXPECT_EQ(Offered(Case.Typing), Case.Offered) << Case.Typing;
    }
}

TEST(ConsoleWordRows, EverySecondSpellingAnswersAsItsRow)
{
    size_t Aliases = 0;
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
    {
        // Alias is null for a row with one spelling, and the string built from it below needs a
        // real pointer.
        if (!Row.Alias)
            continue;
        ++Aliases;
        // Compares addresses: both spellings must lead to the very same table row, not to one with
        // equal contents.
        EXPECT_EQ(ZvkFindConsoleCommand(Row.Alias), &Row) << Row.Alias;
        EXPECT_EQ(ZvkClassifyCommand(Row.Alias), ZvkClassifyCommand(Row.Name)) << Row.Alias;
        EXPECT_EQ(SourceLetters(Row.Alias), SourceLetters(Row.Name)) << Row.Alias;
        EXPECT_EQ(ZvkCommandCooldown(Row.Alias, EZvkCommandSource::Key, true), ZvkCommandCooldown(Row.Name, EZvkCommandSource::Key, true))
            << Row.Alias;
        EXPECT_EQ(ZvkRunsWithPendingPreferences(ZvkFindQ3Cvar(Row.Alias)), ZvkRunsWithPendingPreferences(ZvkFindQ3Cvar(Row.Name)))
            << Row.Alias;
        // An empty first argument, one that has been started, and a finished one with the second
        // still empty.
        for (const char* Argument : {" ", " s", " 1 "})
            EXPECT_EQ(Offered(Row.Alias + std::string(Argument)), Offered(Row.Name + std::string(Argument))) << Row.Alias << Argument;
    }
    // Pins the number of second spellings, so the loop cannot pass by finding none; adding or
    // removing one means changing this count.
    EXPECT_EQ(Aliases, 10u);
}

// The lists that read the first argument have one only from the second on,
// and the history's arguments belong to the rule that reads them.
TEST(ConsoleWordRows, RowsHoldOnlyDataTheirReadersUse)
{
    using enum EZvkArgumentList;
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
    {
        for (const EZvkArgumentList List : {Row.Completion[0].List, Row.Completion[0].ThenList})
            EXPECT_TRUE(List != NamedSettingValues && List != BindTargets) << Row.Name;
        // Holds in both directions: a OneArgument row must name arguments, and a row with any
        // other rule must leave the text empty. The text is dereferenced, so it must not be null.
        EXPECT_EQ(Row.History == EZvkHistoryRule::OneArgument, *Row.HistoryArguments != '\0') << Row.Name;
        // Checks one direction only: a row with a function must use the Console runner, but a
        // Console row may go without a function.
        EXPECT_TRUE(Row.Runner == EZvkConsoleRunner::Console || !Row.Run) << Row.Name << " has a function it never runs";
        // A row may set one of these two flags or neither, but not both.
        EXPECT_TRUE(!Row.bShownWithGuns || !Row.bListed) << Row.Name;
    }
}
