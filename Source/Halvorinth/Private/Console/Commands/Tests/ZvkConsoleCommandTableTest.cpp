/*
 * Pins down the console's command table and the text helpers around it by comparing them with
 * lists written out by hand. The table tests walk ZvkConsoleCommands() row by row or look one row
 * up with ZvkFindConsoleCommand, so a moved, renamed or reflagged row shows up as a differing
 * list. The text tests feed small strings through the tokenizer, the command splitter and the
 * UTF-16 length helpers, with their edge cases kept as data in local case tables. The tests keep
 * no state between them and can run in any order. A deliberate change to the table usually has to
 * be repeated in several of the lists here.
 */
#include "Game/Console/Public/ZvkConsoleCommandTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace
{
// Collects one category's row names in table order. Rows of a category need not be adjacent in the
// table, so the result shows their order relative to each other, not their positions.
std::vector<std::string> NamesOf(EZvkConsoleCategory Category)
{
    std::vector<std::string> Names;
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
        if (Row.Category == Category)
            Names.push_back(Row.Name);
    return Names;
}

// Turns a space-separated literal into a list, so that long expected lists stay readable. Only the
// space character separates words; a tab would become part of a word.
std::vector<std::string> Words(const char* Text)
{
    std::vector<std::string> Result;
    std::string Word;
    for (const char* C = Text;; ++C)
    {
        // The terminator counts as a separator too, so the last word is stored before the return
        // below ends the loop. In "a  b" the second space finds Word empty and adds nothing, and
        // an empty text gives an empty list.
        if (*C == ' ' || *C == '\0')
        {
            if (!Word.empty())
                Result.push_back(Word);
            Word.clear();
            if (*C == '\0')
                return Result;
        }
        else
            Word += *C;
    }
}
}

// Compares whole vectors, so both the set of names and their order within a category matter. How
// rows of different categories interleave is left to the zoomfov test.
TEST(ConsoleCommandTable, CategoriesHoldTheirRowsInListingOrder)
{
    using enum EZvkConsoleCategory;
    // A new command has to be added at its table position within its category, and both totals
    // below raised by one. The map's own order has no effect on the result.
    const std::map<EZvkConsoleCategory, const char*> Expected = {
        {Game, "help clear status quit demos demo_play demo_pause demo_resume demo_seek demo_speed demo_view demo_present "
               "demo_watch demo_live demo_leave demo_stop demo_folder demo_export move spectate noclip follow savepoint "
               "undo_position randommap kill viewpos map maplist team demo record stoprecord video timescale tas_slowmo "
               "tas_pause tas_step tas_rewind setviewpos top rank pb splits screenshot condump toggleconsole echo find "
               "cvarlist cmdlist set toggle cvar_reset cvar_restart"},
        {Online, "hide say connect reconnect disconnect callvote vote yes no admin msg r say_team tell players serverinfo ping"},
        {Player, "name suit gun showgun loadout q3folder"},
        {Hud, "speedo speedo_size speedo_color speedo_start speedo_jumps speedo_jumps_color timer_size crosshair "
              "crosshair_style crosshair_size movekeys camera fov fov3 camdist racers ghost recordghost chatbubbles zoomfov"},
        {StrafeHelper, "helper helper_lines helper_look helper_style helper_width helper_offset helper_cutoff helper_color "
                       "helper_alpha helper_inactive"},
        {Audio, "volume music chime"},
        {Controls, "sensitivity invert wheel bind binds bindlist unbind unbindall bind_defaults"},
        {Graphics, "fullscreen res quality renderscale maxfps r_gamma r_showclip r_fullbright showfps lagometer vsync "
                   "reflections vid_restart"},
        {Scripts, "alias unalias aliaslist vstr unset wait stopscripts exec writeconfig cfglist"},
    };
    size_t Total = 0;
    for (const auto& [Category, Names] : Expected)
    {
        EXPECT_EQ(NamesOf(Category), Words(Names)) << ZvkConsoleCategoryHeading(Category);
        Total += Words(Names).size();
    }
    // The first total counts the words written above and the second the rows in the table. Both
    // are needed: a row whose category has no entry in Expected is never compared in the loop, but
    // it still raises Count.
    EXPECT_EQ(Total, 143u);
    EXPECT_EQ(ZvkConsoleCommands().Count, 143u);
}

// The category of zoomfov is Hud, yet its row sits between two Graphics rows. That is why it comes
// last in the Hud list above, and why it appears between r_showclip and r_fullbright in the
// settings list below.
TEST(ConsoleCommandTable, ZoomFovStandsAmongTheGraphicsRows)
{
    const auto Rows = ZvkConsoleCommands();
    for (size_t Index = 0; Index < Rows.Count; ++Index)
        if (std::string(Rows[Index].Name) == "zoomfov")
        {
            EXPECT_STREQ(Rows[Index - 1].Name, "r_showclip");
            EXPECT_STREQ(Rows[Index + 1].Name, "r_fullbright");
            // Ends the whole test at the first match, so the FAIL after the loop is reached only
            // when no row has the name.
            return;
        }
    FAIL() << "zoomfov is missing";
}

// Both flags are gathered in one pass over the table, so the expected lists are in table order
// across categories: gun follows the vote words because its row comes later.
TEST(ConsoleCommandTable, FlagsMarkFiftySettingsAndFiveUnlistedRows)
{
    std::vector<std::string> Unlisted;
    std::vector<std::string> Settings;
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
    {
        if (!Row.bListed)
            Unlisted.push_back(Row.Name);
        if (Row.bSetting)
            Settings.push_back(Row.Name);
    }
    EXPECT_EQ(Unlisted, Words("callvote vote yes no gun"));
    // Fifty names in table order. Commands that act rather than hold a value, such as bind or
    // vid_restart, are absent, and so is chatbubbles, whose help text says it lasts for this
    // session only.
    EXPECT_EQ(Settings, Words("name suit showgun speedo speedo_size speedo_color speedo_start speedo_jumps speedo_jumps_color "
                              "timer_size crosshair crosshair_style crosshair_size movekeys camera fov fov3 camdist racers ghost "
                              "recordghost helper helper_lines helper_look helper_style helper_width helper_offset helper_cutoff "
                              "helper_color helper_alpha helper_inactive volume music chime sensitivity invert wheel fullscreen "
                              "res quality renderscale maxfps r_gamma r_showclip zoomfov r_fullbright showfps lagometer vsync "
                              "reflections"));
}

// Checks every column of selected rows, help text included to the letter. Rewording a help line or
// hint of one of these rows means changing it here as well.
TEST(ConsoleCommandTable, TellingRowsCarryTheirColumns)
{
    struct FCase
    {
        const char* Name;
        // Null means that the row must have no alias at all; an empty string in the row would fail
        // the check.
        const char* Alias;
        EZvkConsoleCategory Category;
        const char* Hint;
        const char* Help;
        bool bSetting;
        bool bListed;
    };
    using enum EZvkConsoleCategory;
    // Ranges such as "50\xE2\x80\x93" "180" hold a UTF-8 en dash and are split into two literals
    // on purpose. A \x escape takes every hex digit that follows, so joined up, \x93180 would be
    // read as one oversized escape. Hints like "10-70" use a plain hyphen, and the comparison
    // tells the two apart.
    const FCase Cases[] = {
        {"help", nullptr, Game, "[command]", "Lists every command, or explains one.", false, true},
        {"demo_seek", nullptr, Game, "<seconds>", "Seeks from the beginning of the demo, including its lead-in.", false, true},
        {"demo_export", nullptr, Game, "<1-240>", "Exports PNG frames at this frame rate for FFmpeg; no audio track.", false, true},
        {"noclip", nullptr, Game, "",
         "Fly through the map; fire to go faster. No runs or saves: toggled off you stay where you are, practice until you "
         "restart. Bind with bind Noclip N.",
         false, true},
        {"undo_position", "undoposition", Game, "",
         "Recovers the previous saved practice position without teleporting; up to 15 undo steps.", false, true},
        {"kill", "restart", Game, "", "Back to your save point or the spawn: a new attempt, as the Restart key.", false, true},
        {"map", nullptr, Game, "<course> [confirm]", "Loads a course; online, picks the room's course as the map browser does.", false,
         true},
        {"maplist", "maps", Game, "", "Lists the courses you can race.", false, true},
        {"timescale", nullptr, Game, "<0.1-1>",
         "Slow motion (1 is normal): a run timed under it is TAS. A demo playing: its speed (0.1-4).", false, true},
        {"top", "topmain", Game, "[style] [rl|pg|rlpg]", "The board's top ten; a style (quajk is halv) shows that board offline.",
         false, true},
        {"set", "seta", Game, "<setting> <value>",
         "Sets a setting (saved), or a variable for vstr: set's lasts this session, seta's for good.", false, true},
        {"cvar_restart", nullptr, Game, "confirm", "Every HUD, helper, audio, graphics and controls setting back to its default.",
         false, true},
        {"connect", nullptr, Online, "<host[:port]>", "Joins a server; the port is 27961 unless given.", false, true},
        {"disconnect", "disco", Online, "", "Leaves the server for the main menu.", false, true},
        {"callvote", nullptr, Online, "map <map>|random|extend 10|30|60", "Calls a vote on the server.", false, false},
        {"yes", nullptr, Online, "", "Votes yes in the vote running (F1).", false, false},
        {"msg", "w", Online, "<name> <message>", "A private message; a name with spaces goes in quotes.", false, true},
        {"players", "who", Online, "", "Who is on this server: their map, style, best and ping.", false, true},
        {"name", nullptr, Player, "<name>", "Your name; ^1 to ^7 or ^xRGB colour the letters after them.", true, true},
        {"gun", nullptr, Player, "1\xE2\x80\x93" "8|none", "Your gun, for show.", false, false},
        {"speedo_size", nullptr, Hud, "50\xE2\x80\x93" "180", "Speedometer size, in percent.", true, true},
        {"chatbubbles", nullptr, Hud, "on|off", "Chat bubbles over players typing; this session only.", false, true},
        {"zoomfov", nullptr, Hud, "10-70", "Field of view while holding Zoom, in degrees across your screen.", true, true},
        {"helper_lines", nullptr, StrafeHelper, "w wa wd a d s sa sd rear center", "The lines drawn; +rear or -center changes one.",
         true, true},
        {"helper_color", nullptr, StrafeHelper, "<swatch>|rrggbb", "The held keys' line colour.", true, true},
        {"sensitivity", "sens", Controls, "0.05\xE2\x80\x93" "20", "Mouse sensitivity.", true, true},
        {"bind", nullptr, Controls, "<key> <command> | <action> <key>",
         "Puts a command on a key (bind space +moveup), or an action's first key on one (bind jump space).", false, true},
        {"renderscale", "resscale", Graphics, "50\xE2\x80\x93" "100", "Render scale, in percent of the resolution.", true, true},
        {"maxfps", nullptr, Graphics, "0|30\xE2\x80\x93" "1000", "Frame rate limit; 0 is unlimited.", true, true},
        {"r_gamma", nullptr, Graphics, "0.5-2", "Display gamma: 1 is normal, higher is brighter.", true, true},
        {"vid_restart", nullptr, Graphics, "", "Applies r_mode -1, r_customwidth, r_customheight and r_fullscreen.", false, true},
        {"wait", nullptr, Scripts, "[frames]", "Waits 1 to 1000 frames before the rest of the line runs.", false, true},
        {"exec", nullptr, Scripts, "<file> [verbose]",
         "Runs a cfg file from your profile's cfg folder; another game's config is imported, with a summary.", false, true},
        {"writeconfig", nullptr, Scripts, "<file>",
         "Writes your binds, aliases and variables to a cfg file; the one it replaces is kept as .bak.", false, true},
    };
    for (const FCase& Case : Cases)
    {
        // Looks the row up by its name, then compares the name again below, since the lookup also
        // accepts aliases and could otherwise land on a different row unnoticed.
        const FZvkConsoleCommandInfo* Row = ZvkFindConsoleCommand(Case.Name);
        // ASSERT leaves the test on a missing row, because the checks after it read through the
        // pointer. The remaining cases are then not run.
        ASSERT_NE(Row, nullptr) << Case.Name;
        EXPECT_STREQ(Row->Name, Case.Name);
        if (Case.Alias)
        {
            EXPECT_STREQ(Row->Alias, Case.Alias) << Case.Name;
        }
        else
        {
            EXPECT_EQ(Row->Alias, nullptr) << Case.Name;
        }
        EXPECT_EQ(Row->Category, Case.Category) << Case.Name;
        EXPECT_STREQ(Row->ArgumentHint, Case.Hint) << Case.Name;
        EXPECT_STREQ(Row->HelpText, Case.Help) << Case.Name;
        // The comparison with zero turns the row's flag into a plain bool, so that it can be
        // matched against the case's bool.
        EXPECT_EQ(Row->bSetting != 0, Case.bSetting) << Case.Name;
        EXPECT_EQ(Row->bListed != 0, Case.bListed) << Case.Name;
    }
}

// Reads IsHidden() where the flags test reads bListed, and expects the same five names. Hiding or
// listing a command therefore changes both tests.
TEST(ConsoleCommandTable, OnlyTheFourVoteWordsAndTheGunAreHidden)
{
    std::vector<std::string> Hidden;
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
        if (Row.IsHidden())
            Hidden.push_back(Row.Name);
    // The build puts the Quake III weapons in place of the guns.
    EXPECT_EQ(Hidden, Words("callvote vote yes no gun"));
}

TEST(ConsoleCommandTable, NamesAndAliasesAreUniqueIgnoringCase)
{
    // Names and aliases share one map, so an alias that repeats another row's name, or its own
    // row's, is caught as well as two equal names. The first sight of a word raises its count to 1
    // and passes; a second makes it 2 and fails.
    std::map<std::string, int> Seen;
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
    {
        // Rows without an alias hold null here, which must be skipped before a std::string is
        // built from it.
        for (const char* Word : {Row.Name, Row.Alias})
            if (Word)
            {
                std::string Lower = Word;
                // The cast to unsigned char is required: std::tolower has undefined behaviour for
                // negative values, which a plain char may hold for bytes above 127.
                for (char& C : Lower)
                    C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
                EXPECT_EQ(++Seen[Lower], 1) << Word;
            }
    }
}

// Case and surrounding spaces are ignored, but a leading slash is not removed: "/help" finds
// nothing. Callers have to strip it first, as ZvkSplitCommandWord does.
TEST(ConsoleCommandTable, LookupTakesNamesAndAliasesInAnyCase)
{
    struct FCase
    {
        std::string Word;
        // The name of the row that must be found, or null when the lookup must find none.
        const char* Row;
    };
    // "cg_fov" has no row although completion offers it, so such names are not resolved by this
    // lookup. The last case is a word of 33 letters that matches no name.
    const FCase Cases[] = {
        {"restart", "kill"},  {"Seta", "set"},  {"WHO", "players"},     {"  fov  ", "fov"}, {"sens", "sensitivity"},
        {"w", "msg"},         {"/help", nullptr}, {"", nullptr},        {"   ", nullptr},   {"cg_fov", nullptr},
        {std::string(33, 'a'), nullptr},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkConsoleCommandInfo* Row = ZvkFindConsoleCommand(Case.Word);
        if (!Case.Row)
        {
            EXPECT_EQ(Row, nullptr) << Case.Word;
            // A case that expects no row is finished here; going on would reach the ASSERT, which
            // demands one.
            continue;
        }
        ASSERT_NE(Row, nullptr) << Case.Word;
        EXPECT_STREQ(Row->Name, Case.Row) << Case.Word;
    }
}

// Stricter than the lookup: "restart" finds the kill row through ZvkFindConsoleCommand, but is not
// accepted here because it is only that row's alias.
TEST(ConsoleCommandTable, EngineNamesCountOnlyRowNames)
{
    EXPECT_TRUE(ZvkIsConsoleCommand("kill"));
    EXPECT_TRUE(ZvkIsConsoleCommand("zoomfov"));
    EXPECT_FALSE(ZvkIsConsoleCommand("restart")) << "an alias is no row name";
    EXPECT_FALSE(ZvkIsConsoleCommand("None"));
    EXPECT_FALSE(ZvkIsConsoleCommand(""));
}

TEST(ConsoleWords, TokenizerSplitsQuotesAndStopsAtComments)
{
    struct FCase
    {
        const char* Text;
        std::vector<std::string> Words;
    };
    // A quote or a // has its special meaning only where a token starts: a"b keeps its quote and
    // path/to//x stays whole. A closing quote ends the token even without a space, so "a"b gives a
    // and b. An empty pair of quotes yields one empty token, and an unclosed quote runs to the end
    // of the text.
    const FCase Cases[] = {
        {"bind x \"say a; b\" // a comment", {"bind", "x", "say a; b"}},
        {"a\"b c", {"a\"b", "c"}},
        {"\"\"", {""}},
        {"  one\t two  ", {"one", "two"}},
        {"\"open to the end", {"open to the end"}},
        {"path/to//x", {"path/to//x"}},
        {"x //", {"x"}},
        {"// all comment", {}},
        {"\"a\"b", {"a", "b"}},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkTokenizeArgs(Case.Text), Case.Words) << Case.Text;
}

// Commands come back trimmed, without one leading slash or backslash, and empty ones are dropped.
// Quotes stay in the text, since each command is tokenized later on its own terms.
TEST(ConsoleWords, LinesSplitAtSeparatorsOutsideQuotes)
{
    struct FCase
    {
        const char* Line;
        // When true, a command that starts with a chat word swallows the rest of the line,
        // semicolons and // included. When false, chat is split like anything else.
        bool bChatTakesRest;
        std::vector<std::string> Commands;
    };
    // The chat word must match as a whole, so "saying" and "say_teams" still split. Aliases count
    // as well: "w bob hi; there // x" stays one command because w is the alias of msg. The word is
    // also recognised after a slash and in capitals, as in /SAY_TEAM.
    const FCase Cases[] = {
        {"echo a; echo b", false, {"echo a", "echo b"}},
        {"bind x \"say a; b\"; echo c", false, {"bind x \"say a; b\"", "echo c"}},
        {"echo a // b; c", false, {"echo a"}},
        {"/say hi; \\kill", false, {"say hi", "kill"}},
        {"one\ntwo\r\nthree", false, {"one", "two", "three"}},
        {" ; ;  ", false, {}},
        {"//", false, {}},
        {"say hi; bind x quit", true, {"say hi; bind x quit"}},
        {"say hi; bind x quit", false, {"say hi", "bind x quit"}},
        {"echo a; w bob hi; there // x", true, {"echo a", "w bob hi; there // x"}},
        {"saying hi; x", true, {"saying hi", "x"}},
        {"say_teams a; b", true, {"say_teams a", "b"}},
        {"a;  \n /SAY_TEAM b; c", true, {"a", "SAY_TEAM b; c"}},
        {" ;\t; tell x; y", true, {"tell x; y"}},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkSplitCommands(Case.Line, Case.bChatTakesRest), Case.Commands) << Case.Line;
}

// A line of 160,000 semicolons took 22 s when each command copied the rest
// of the line: at these sizes that was most of an hour.
TEST(ConsoleWords, LongLinesSplitInOnePass)
{
    // Each case repeats Unit Repeats times and expects Commands commands, the last one equal to
    // LastCommand. Lines of bare separators or spaces must produce none.
    struct FCase
    {
        std::string Unit;
        size_t Repeats;
        size_t Commands;
        std::string LastCommand;
    };
    // Each line comes to two million characters or more. No time is measured, so a splitter that
    // copies the remainder for each command shows up as a test that hardly ends. "sa" is one
    // letter short of the chat word say and must go on splitting in both modes.
    const FCase Cases[] = {
        {";", 2000000, 0, ""},
        {"\n", 2000000, 0, ""},
        {" ", 2000000, 0, ""},
        {"x;", 1000000, 1000000, "x"},
        {"sa;", 700000, 700000, "sa"},
        {"ab cd;", 400000, 400000, "ab cd"},
    };
    for (const FCase& Case : Cases)
    {
        std::string Line;
        Line.reserve(Case.Unit.size() * Case.Repeats + 8);
        for (size_t Index = 0; Index < Case.Repeats; ++Index)
            Line += Case.Unit;
        for (const bool bChatTakesRest : {false, true})
        {
            const std::vector<std::string> Commands = ZvkSplitCommands(Line, bChatTakesRest);
            ASSERT_EQ(Commands.size(), Case.Commands) << Case.Unit;
            // Three of the cases yield no commands, and back() on an empty vector is undefined.
            if (!Commands.empty())
            {
                EXPECT_EQ(Commands.back(), Case.LastCommand) << Case.Unit;
            }
        }
        // A chat word after them still takes the rest of the line.
        const std::vector<std::string> Chat = ZvkSplitCommands(Line + "say a;b", true);
        ASSERT_FALSE(Chat.empty());
        EXPECT_EQ(Chat.back(), "say a;b") << Case.Unit;
    }
}

// The word is lowered for matching while the rest keeps its case, as chat text needs. Only one
// leading slash or backslash goes, so "//say x" leaves "/say". A tab ends the word just as a space
// does.
TEST(ConsoleWords, CommandSplitsIntoLowerCaseWordAndRest)
{
    struct FCase
    {
        const char* Command;
        const char* Word;
        const char* Rest;
    };
    const FCase Cases[] = {
        {"  /SAY   Hello There ", "say", "Hello There"},
        {"\\Kill", "kill", ""},
        {"fov\t110", "fov", "110"},
        {"", "", ""},
        {"//say x", "/say", "x"},
    };
    for (const FCase& Case : Cases)
    {
        std::string Word, Rest;
        ZvkSplitCommandWord(Case.Command, Word, Rest);
        EXPECT_EQ(Word, Case.Word) << Case.Command;
        EXPECT_EQ(Rest, Case.Rest) << Case.Command;
    }
}

// Lengths are neither bytes nor characters: "a", the dot and "b" make 3 units in 4 bytes, while
// the smile alone makes 2.
TEST(ConsoleText, LengthsAndCutsCountUtf16Units)
{
    const std::string Dot = "\xC2\xB7";           // one unit, two bytes
    const std::string Smile = "\xF0\x9F\x98\x80"; // two units, four bytes
    EXPECT_EQ(ZvkConsoleTextLength("a" + Dot + "b"), 3u);
    EXPECT_EQ(ZvkConsoleTextLength(Smile), 2u);
    EXPECT_EQ(ZvkConsoleTextLeft("ab" + Dot + "cd", 3), "ab" + Dot);
    // The limit of 2 would take "a" and half of the smile's surrogate pair, so the cut falls back
    // to 1 unit. With a limit of 3 the whole smile fits.
    EXPECT_EQ(ZvkConsoleTextLeft("a" + Smile + "b", 2), "a") << "a character is never cut in half";
    EXPECT_EQ(ZvkConsoleTextLeft("a" + Smile + "b", 3), "a" + Smile);
    EXPECT_EQ(ZvkConsolePadRight(Dot, 3), Dot + "  ");
}

// Case and outer spaces are ignored, but the whole word has to match: "halve" is refused although
// it begins with halv.
TEST(ConsoleWords, HalvStyleHasThreeSpellings)
{
    for (const char* Word : {"halv", "HALV", "quajk", "Vadid", " quajk "})
        EXPECT_TRUE(ZvkIsHalvStyleWord(Word)) << Word;
    for (const char* Word : {"flux", "cpm", "halve", ""})
        EXPECT_FALSE(ZvkIsHalvStyleWord(Word)) << Word;
}

TEST(ConsoleWords, SplitAtSpaceAndJoin)
{
    // Tabs and newlines separate too, and runs of them leave no empty words. The parentheses
    // around the expected vector keep the preprocessor from taking its commas as macro argument
    // separators.
    EXPECT_EQ(ZvkSplitAtSpace("  a \t bb\n c "), (std::vector<std::string>{"a", "bb", "c"}));
    EXPECT_TRUE(ZvkSplitAtSpace(" \t ").empty());
    EXPECT_EQ(ZvkJoinWords({"a", "bb", "c"}, ", "), "a, bb, c");
    EXPECT_EQ(ZvkJoinWords({}, ", "), "");
}
