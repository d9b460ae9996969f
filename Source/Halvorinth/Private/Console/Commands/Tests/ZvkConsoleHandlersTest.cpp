/*
 * Checks that the console's tables agree with each other and that words nobody handles get a
 * fitting answer. Rows of the command table must have exactly one owner, and the separate key
 * words must be known as other games' names that work on keys alone. The last test runs real lines
 * through the fixture to follow the order in which a word is looked up.
 */
#include "ZvkConsoleTestFixture.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkQuakeCvars.h"

#include <set>
#include <string>
#include <vector>

namespace
{
using FZvkConsoleHandlersTest = FZvkConsoleFixture;

// Collects the words of a handler table and checks it on the way: a row without a function or a
// word listed twice fails the calling test, but the walk goes on, so one run reports all such
// rows.
std::set<std::string> WordsOf(TZvkRowView<FZvkConsole::FHandlerRow> Rows)
{
    std::set<std::string> Words;
    for (const FZvkConsole::FHandlerRow& Row : Rows)
    {
        EXPECT_NE(Row.Run, nullptr) << Row.Word;
        EXPECT_TRUE(Words.insert(Row.Word).second) << Row.Word << " is listed twice";
    }
    return Words;
}
}

TEST(ZvkConsoleHandlers, EveryRowIsTheConsolesTheHostsOrASetting)
{
    // The game around the console answers these through its general commands.
    const std::set<std::string> HostWords = {"kill",     "viewpos",    "map",     "maplist",    "team",       "demo",
                                             "record",   "stoprecord", "video",   "timescale",  "setviewpos", "top",
                                             "rank",     "pb",         "splits",  "screenshot", "condump",    "toggleconsole",
                                             "say_team", "tell",       "players", "serverinfo", "ping"};
    // Their subsystems register these: the Quake III content, the guns, the demo store.
    const std::set<std::string> RegisteredWords = {"q3folder", "gun", "demos"};
    std::set<std::string> Hosts, Registered;
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
    {
        const bool bHost = Row.Runner == EZvkConsoleRunner::Host;
        const bool bRegistered = ZvkRegisteredConsoleHandler(Row) != nullptr;
        if (bHost)
            Hosts.insert(Row.Name);
        if (Row.Runner == EZvkConsoleRunner::Registered)
            Registered.insert(Row.Name);
        // Counts the owners of a row. With 0 the word would be listed but do nothing; with 2 it
        // would be unclear who answers. A Registered row counts only once its handler is there.
        const int Owners = (Row.Run ? 1 : 0) + (bHost ? 1 : 0) + (Row.bSetting ? 1 : 0) + (bRegistered ? 1 : 0);
        EXPECT_EQ(Owners, 1) << Row.Name << " needs exactly one of a handler, the host, its setting or a registered handler";
    }
    // Compared as whole sets, so a word added to or taken from the table must be changed in the
    // list above too.
    EXPECT_EQ(Hosts, HostWords);
    EXPECT_EQ(Registered, RegisteredWords);
    EXPECT_EQ(ZvkRefusedConsoleHandlers(), std::vector<std::string>{}) << "a registrar named no row waiting for its handler";
}

TEST(ZvkConsoleHandlers, KeyWordsAreOtherGamesNamesForKeysOnly)
{
    for (const std::string& Word : WordsOf(FZvkConsole::KeyWordHandlers()))
    {
        const FZvkConsoleWordLookup Lookup = ZvkFindQ3Cvar(Word);
        EXPECT_EQ(Lookup.Command, nullptr) << Word;
        // Asserted, because the next line dereferences the pointer.
        ASSERT_NE(Lookup.ForeignName, nullptr) << Word;
        EXPECT_TRUE(Lookup.ForeignName->IsKeyOnly()) << Word;
    }
}

TEST_F(FZvkConsoleHandlersTest, AWordWithoutAHandlerFallsToAliasesThenUnknown)
{
    Run("alias hi \"echo hello\"");
    // Drops the answer to the alias line, which would otherwise land in the first case.
    TakePrinted();
    const struct
    {
        // kill is a host word, but the fixture's host does not answer it. Unknown names starting
        // with cg_ or tas_ get answers of their own, and an alias is found in any case.
        const char* Line;
        const char* Printed;
    } Cases[] = {
        {"kill", "Unknown command. Type help for player commands."},
        {"restart", "Unknown command. Type help for player commands."},
        {"cvar_reset", "Unknown command. Type help for player commands."},
        {"frobnicate", "Unknown command. Type help for player commands."},
        {"cg_frobnicate", "Not used in Halvorinth: cvarlist lists the names it takes."},
        {"tas_frobnicate", "No command by that name. Type help for the list."},
        {"HI", "hello"},
    };
    for (const auto& Case : Cases)
    {
        Run(Case.Line);
        EXPECT_EQ(TakePrinted(), (Lines{Case.Printed})) << Case.Line;
    }
}
