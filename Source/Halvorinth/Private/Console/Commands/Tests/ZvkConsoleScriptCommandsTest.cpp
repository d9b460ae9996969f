/*
 * Feeds console lines for aliases, variables, waits and script stopping to the fixture's console
 * and compares the exact text printed. Run() takes one line, TakePrinted() hands over what was
 * printed since it was last called, and Reloaded() gives the preferences that saved aliases and
 * variables are checked against. Session variables are read from the console itself, because they
 * stay out of the preferences. The tests build their state step by step, so the order of the Run()
 * calls matters. Host.bMenuPending stands for unapplied menu settings, and a waiting script moves
 * on when the test calls TickConsoleScripts().
 */
#include "ZvkConsoleTestFixture.h"

#include <string>

namespace
{
using FZvkConsoleScriptCommandsTest = FZvkConsoleFixture;

// Follows the count that ends an alias listing. The count has no singular form, so one match reads
// "1 aliases".
const std::string AliasCount = "  \u00B7  alias <name> \"<commands>\" makes one, unalias <name> removes it";
const std::string WaitUsage = "wait takes 1 to 1000 frames.";
const std::string MenuRefusal = "Apply or discard your settings changes in the menu first.";

// Names run from Prefix0 to Prefix(Count - 1): Numbered("a", 256) gives a0 to a255, so a7 and v3
// exist in the lists the tests below fill.
std::vector<FZvkNameValue> Numbered(const char* Prefix, int32_t Count)
{
    std::vector<FZvkNameValue> List;
    for (int32_t Index = 0; Index < Count; ++Index)
        List.push_back({Prefix + std::to_string(Index), "echo x"});
    return List;
}
}

TEST_F(FZvkConsoleScriptCommandsTest, AnAliasIsMadeShownListedAndRun)
{
    Run("alias Flip \"echo a; echo b\"");
    Run("alias flop \"echo flip\"");
    // Lookup ignores case, but the answer shows the spelling the alias was stored with, Flip.
    Run("alias flip");
    Run("alias nope");
    Run("flip");
    EXPECT_EQ(TakePrinted(), (Lines{"Alias Flip set.", "Alias flop set.", "alias Flip \"echo a; echo b\"",
                                    "No alias by that name: aliaslist lists yours; alias <name> \"<commands>\" makes one.", "a",
                                    "b"}));

    // The filter looks at names only: flop runs flip but is not named so.
    Run("aliaslist LIP");
    // A filter that matches nothing still prints the footer, with a count of 0.
    Run("aliaslist  zz ");
    // With no name, alias lists everything, as an unfiltered aliaslist does.
    Run("alias");
    EXPECT_EQ(TakePrinted(), (Lines{"alias Flip \"echo a; echo b\"", "1 aliases" + AliasCount, "0 aliases" + AliasCount,
                                    "alias Flip \"echo a; echo b\"", "alias flop \"echo flip\"", "2 aliases" + AliasCount}));

    // Setting it again takes the new spelling and commands, in its place.
    Run("alias FLIP echo c");
    Run("aliaslist");
    EXPECT_EQ(TakePrinted(), (Lines{"Alias FLIP set.", "alias FLIP \"echo c\"", "alias flop \"echo flip\"", "2 aliases" + AliasCount}));
    const FZvkPreferences Saved = Reloaded();
    // FLIP is still first: the entry was replaced where it stood, not removed and added at the
    // end. Commands given without quotes are stored the same way as quoted ones.
    EXPECT_EQ(Saved.aliases, (std::vector<FZvkNameValue>{{"FLIP", "echo c"}, {"flop", "echo flip"}}));
}

TEST_F(FZvkConsoleScriptCommandsTest, AnAliasMadeEarlierOnTheLineRunsLaterOnIt)
{
    // The second command can be found only if hi is looked up when its turn comes, after alias has
    // run. Looking up the whole line beforehand would find no hi.
    Run("alias hi \"echo hello\"; hi");
    EXPECT_EQ(TakePrinted(), (Lines{"Alias hi set.", "hello"}));
}

TEST_F(FZvkConsoleScriptCommandsTest, LongAliasLinesAreCut)
{
    // 155 characters of commands, more than one listing line shows. The cut also drops the closing
    // quote, so the line ends in the ellipsis.
    const std::string Commands = "echo " + std::string(150, 'q');
    Run("alias long " + Commands);
    Run("alias long");
    // "alias long \"echo " is 17 characters: 88 of the q's fit in 105.
    EXPECT_EQ(TakePrinted(), (Lines{"Alias long set.", "alias long \"echo " + std::string(88, 'q') + "\u2026"}));
}

TEST_F(FZvkConsoleScriptCommandsTest, AliasRefusalsStoreNothing)
{
    // One refusal each, in the order of the expected lines: a name already taken by a command, a
    // character outside the allowed set, a + command, empty commands, and commands that name
    // nothing known.
    Run("alias bind \"echo x\"");
    Run("alias a-b \"echo x\"");
    Run("alias jump \"+attack\"");
    Run("alias empty \"\"");
    Run("alias spook \"frobnicate\"");
    EXPECT_EQ(TakePrinted(),
              (Lines{"That name is a command or a setting already: choose another.", "A name takes 1 to 32 letters, digits or _.",
                     "Scripts never press movement, fire or weapons: bind a key to it alone (bind space +moveup).",
                     "Give it commands, in quotes: alias flip \"cg_thirdperson !; say flip\".",
                     "That is never kept: it names a command Halvorinth does not have (cmdlist lists them)."}));

    // This alias would be accepted otherwise, so the refusal comes from the pending menu settings
    // alone.
    Host.bMenuPending = true;
    Run("alias later \"echo x\"");
    EXPECT_EQ(TakePrinted(), (Lines{MenuRefusal}));
    EXPECT_TRUE(Reloaded().aliases.empty());
}

TEST_F(FZvkConsoleScriptCommandsTest, At256AliasesOnlyExistingOnesChange)
{
    // Fills the list through the profile in one save, so the first alias command already meets the
    // limit.
    FZvkPreferences Full = Profile.GetPreferences();
    Full.aliases = Numbered("a", 256);
    ASSERT_TRUE(Profile.Save(Full));
    Run("alias extra \"echo x\"");
    // A7 matches the stored a7, so this replaces an entry and the size stays 256, while extra
    // would have been the 257th.
    Run("alias A7 \"echo seven\"");
    Run("a7");
    EXPECT_EQ(TakePrinted(), (Lines{"At most 256 aliases: unalias one first.", "Alias A7 set.", "seven"}));
    EXPECT_EQ(Reloaded().aliases.size(), 256u);
}

TEST_F(FZvkConsoleScriptCommandsTest, AnAliasThatRunsItselfStopsAtTheNestingLimit)
{
    // The alias names itself before it exists and is still stored, unlike one that names an
    // unknown command. The echo stands before the inner loop, so each level prints once before it
    // goes deeper.
    Run("alias loop \"echo in; loop\"");
    TakePrinted();
    Run("loop");
    // Depths 1 to 16 each print once; depth 17 is refused.
    Lines Expected(16, "in");
    Expected.push_back("Scripts nest 16 deep at most: the script was stopped.");
    EXPECT_EQ(TakePrinted(), Expected);
}

TEST_F(FZvkConsoleScriptCommandsTest, UnaliasNamesEveryUserAndRemovesNothingWhileOneRemains)
{
    Run("alias flip \"echo flip\"");
    // This alias does not run flip itself, it binds a key to it. That counts as a use too, so
    // commands nested inside a bind are searched as well.
    Run("alias keys \"bind g flip\"");
    Run("bind f \"echo f; flip\"");
    Run("seta kept \"flip\"");
    Run("set session \"echo s; flip\"");
    Run("alias spare \"echo spare\"");
    TakePrinted();

    Run("unalias");
    // Two names are a usage error, not a request to remove both; spare is still there for the
    // count below.
    Run("unalias flip spare");
    Run("unalias nosuch");
    Run("unalias FLIP");
    EXPECT_EQ(TakePrinted(), (Lines{"Type unalias <name>; aliaslist lists yours.", "Type unalias <name>; aliaslist lists yours.",
                                    "No alias by that name: aliaslist lists yours.",
                                    "Still run by f, alias keys, kept, session: change or unbind those first."}));
    // flip, keys and spare: the refused unalias left all three.
    EXPECT_EQ(Reloaded().aliases.size(), 3u);

    Run("unalias keys");
    Run("unbind f");
    Run("unset kept");
    Run("unset session");
    TakePrinted();
    Host.bMenuPending = true;
    // Nothing uses flip any more, so what refuses here is the pending menu. The same line succeeds
    // once the flag is cleared, and names the alias as stored, flip.
    Run("unalias FLIP");
    EXPECT_EQ(TakePrinted(), (Lines{MenuRefusal}));
    Host.bMenuPending = false;
    Run("unalias FLIP");
    EXPECT_EQ(TakePrinted(), (Lines{"Alias flip removed."}));
    EXPECT_EQ(Reloaded().aliases, (std::vector<FZvkNameValue>{{"spare", "echo spare"}}));

    // An alias that runs itself is no user of its own.
    Run("alias self \"echo s; self\"");
    Run("unalias self");
    EXPECT_EQ(TakePrinted(), (Lines{"Alias self set.", "Alias self removed."}));
}

TEST_F(FZvkConsoleScriptCommandsTest, SetKeepsASessionVariableAndSetaASavedOne)
{
    Run("set v \"echo one\"");
    Run("vstr v");
    // A name without commands shows the variable instead of setting it, again whatever its case.
    Run("set V");
    EXPECT_EQ(TakePrinted(), (Lines{"v set for this session (seta keeps one).", "one", "v \"echo one\"  \u00B7  vstr v runs it"}));
    EXPECT_TRUE(Reloaded().vars.empty());

    // seta moves it to the saved list.
    Run("seta V \"echo two\"");
    EXPECT_EQ(TakePrinted(), (Lines{"V set, kept."}));
    // A name lives in one list at a time: seta has to take it out of the session list when it
    // saves it.
    EXPECT_TRUE(Console.GetSessionVariables().empty());
    EXPECT_EQ(Reloaded().vars, (std::vector<FZvkNameValue>{{"V", "echo two"}}));

    // set of a saved one changes the saved one.
    Run("set v echo three");
    EXPECT_EQ(TakePrinted(), (Lines{"v set, kept."}));
    EXPECT_TRUE(Console.GetSessionVariables().empty());
    // The saved variable keeps its spelling V although v was typed, where an alias set again takes
    // the new one.
    EXPECT_EQ(Reloaded().vars, (std::vector<FZvkNameValue>{{"V", "echo three"}}));

    // The name as a command shows it, and with commands sets it.
    Run("v");
    Run("v echo four");
    Run("vstr v");
    EXPECT_EQ(TakePrinted(), (Lines{"V \"echo three\"  \u00B7  vstr V runs it", "V set, kept.", "four"}));
    EXPECT_EQ(Reloaded().vars, (std::vector<FZvkNameValue>{{"V", "echo four"}}));
}

TEST_F(FZvkConsoleScriptCommandsTest, OnlyTypedVariableCommandsAnswer)
{
    // From a key or a cfg the variable is made without an answer; the vstr line below shows that
    // both exist.
    Run("set k \"echo k\"", S::Key);
    Run("seta c \"echo c\"", S::Cfg);
    EXPECT_TRUE(TakePrinted().empty());
    Run("vstr k; vstr c");
    EXPECT_EQ(TakePrinted(), (Lines{"k", "c"}));

    Run("unset k", S::Cfg);
    // A typed alias does not make its commands typed: unset c runs with the alias as its source
    // and stays silent.
    Run("alias drop \"unset c\"");
    Run("drop");
    Run("vstr k; vstr c");
    const std::string None = "No variable by that name: set or seta makes one; cvarlist lists yours.";
    EXPECT_EQ(TakePrinted(), (Lines{"Alias drop set.", None, None}));
    EXPECT_TRUE(Reloaded().vars.empty());
}

TEST_F(FZvkConsoleScriptCommandsTest, VariableRefusals)
{
    Run("vstr");
    Run("vstr a b");
    Run("unset");
    Run("unset nosuch");
    Run("set nothing");
    Run("set a-b \"echo x\"");
    Run("set v \"+forward\"");
    // The refused set just before must have stored nothing, so there is no v to remove.
    Run("unset v");
    EXPECT_EQ(TakePrinted(),
              (Lines{"Type vstr <variable>; set <variable> \"<commands>\" makes one.",
                     "Type vstr <variable>; set <variable> \"<commands>\" makes one.", "Type unset <variable>; cvarlist lists yours.",
                     "No variable by that name: cvarlist lists yours.",
                     "set takes a setting (cvarlist lists them) or a variable with its commands: set <name> \"<commands>\".",
                     "A name takes 1 to 32 letters, digits or _.",
                     "Scripts never press movement, fire or weapons: bind a key to it alone (bind space +moveup).",
                     "No variable by that name: cvarlist lists yours."}));
}

TEST_F(FZvkConsoleScriptCommandsTest, UnsetRemovesEitherKindOnce)
{
    Run("set s \"echo s\"");
    Run("seta k \"echo k\"");
    TakePrinted();
    // The answer is the same for a session and a saved variable. The second unset k finds nothing,
    // as the first one removed it.
    Run("unset S");
    Run("unset k");
    Run("unset k");
    EXPECT_EQ(TakePrinted(), (Lines{"Variable removed.", "Variable removed.", "No variable by that name: cvarlist lists yours."}));
    EXPECT_TRUE(Console.GetSessionVariables().empty());
    EXPECT_TRUE(Reloaded().vars.empty());
}

TEST_F(FZvkConsoleScriptCommandsTest, UnappliedMenuSettingsStopOnlyWhatTouchesThePreferences)
{
    Run("set s \"echo s\"");
    Run("seta k \"echo k\"");
    TakePrinted();
    Host.bMenuPending = true;
    // Moving s would write the preferences, so it is refused and s keeps its session commands. set
    // k is refused for the same reason, because k is a saved variable.
    Run("seta s \"echo moved\"");
    Run("set k \"echo changed\"");
    Run("unset k");
    // A new session variable leaves the preferences alone, and vstr only reads, so both work while
    // the menu is pending.
    Run("set t \"echo t\"");
    Run("vstr s; vstr k");
    EXPECT_EQ(TakePrinted(), (Lines{MenuRefusal, MenuRefusal, MenuRefusal, "t set for this session (seta keeps one).", "s", "k"}));
    EXPECT_EQ(Reloaded().vars, (std::vector<FZvkNameValue>{{"k", "echo k"}}));
}

TEST_F(FZvkConsoleScriptCommandsTest, SessionAndSavedVariablesShare256Places)
{
    FZvkPreferences Full = Profile.GetPreferences();
    // v0 to v254 take 255 places, and the session variable last takes the 256th. After that, more
    // is refused from set and seta alike.
    Full.vars = Numbered("v", 255);
    ASSERT_TRUE(Profile.Save(Full));
    Run("set last \"echo last\"");
    Run("set more \"echo more\"");
    Run("seta more \"echo more\"");
    // Changing one that exists, or moving the session one, adds none.
    Run("set last \"echo again\"");
    Run("seta last \"echo kept\"");
    Run("set v3 \"echo three\"");
    EXPECT_EQ(TakePrinted(), (Lines{"last set for this session (seta keeps one).", "At most 256 variables: unset one first.",
                                    "At most 256 variables: unset one first.", "last set for this session (seta keeps one).",
                                    "last set, kept.", "v3 set, kept."}));
    EXPECT_EQ(Reloaded().vars.size(), 256u);
}

TEST_F(FZvkConsoleScriptCommandsTest, WaitTakesWholeFramesAndCutsLongWaits)
{
    // A fraction, zero, a negative number, a word and two numbers each get the usage line, and no
    // wait starts.
    Run("wait 2.5");
    Run("wait 0");
    Run("wait -3");
    Run("wait soon");
    Run("wait 2 3");
    EXPECT_EQ(TakePrinted(), Lines(5, WaitUsage));

    // A bare wait holds the script for one frame.
    Run("echo a; wait; echo b");
    EXPECT_EQ(TakePrinted(), (Lines{"a"}));
    Console.TickConsoleScripts();
    EXPECT_EQ(TakePrinted(), (Lines{"b"}));

    Run("echo c; wait 5000; echo d");
    EXPECT_EQ(TakePrinted(), (Lines{"c"}));
    // These are 999 ticks, after which d must still be held back. The next tick is the 1000th and
    // releases it, so 5000 was cut to 1000 and not refused.
    for (int32_t Frame = 1; Frame < 1000; ++Frame)
        Console.TickConsoleScripts();
    EXPECT_TRUE(Host.Printed.empty());
    Console.TickConsoleScripts();
    EXPECT_EQ(TakePrinted(), (Lines{"d"}));
}

TEST_F(FZvkConsoleScriptCommandsTest, StopScriptsEndsTheWaitingOnes)
{
    Run("stopscripts");
    Run("wait 5; echo one");
    Run("stopscripts");
    Run("wait 5; echo two");
    Run("wait 5; echo three");
    Run("stopscripts");
    // Ten ticks are more than the five frames waited for, so one, two or three would be printed
    // here if a script had survived.
    for (int32_t Frame = 0; Frame < 10; ++Frame)
        Console.TickConsoleScripts();
    EXPECT_EQ(TakePrinted(), (Lines{"No script is waiting.", "1 waiting script stopped.", "2 waiting scripts stopped."}));
}

TEST_F(FZvkConsoleScriptCommandsTest, TheScriptWordsAreTenAndIgnoreCase)
{
    // True means that the word was handled here. say and set give false and print nothing, which
    // leaves them to other handlers.
    EXPECT_TRUE(Console.ExecuteScriptCommand("AliasList", "", S::Typed));
    EXPECT_TRUE(Console.ExecuteScriptCommand("STOPSCRIPTS", "", S::Typed));
    EXPECT_FALSE(Console.ExecuteScriptCommand("say", "hi", S::Typed));
    EXPECT_FALSE(Console.ExecuteScriptCommand("set", "v echo", S::Typed));
    EXPECT_EQ(TakePrinted(), (Lines{"0 aliases" + AliasCount, "No script is waiting."}));

    // Without a matching alias or variable the call returns false and prints nothing; the unknown
    // command answer comes from running the whole line.
    EXPECT_FALSE(Console.RunAliasOrVariable("nothing", "", S::Typed));
    Run("nothing");
    EXPECT_EQ(TakePrinted(), (Lines{"Unknown command. Type help for player commands."}));
}
