/*
 * Checks what the console offers while a line is being typed: matches for the command word, values
 * for its arguments and the hint shown for the entry. Argument tests go through Values, which
 * hands the line to ZvkCompletionValues together with the fixed lists from Sources. Exact
 * comparisons pin the order of the suggestions, while Holds is used where only their presence
 * matters. Setting choices are read from the settings registry, so those expectations follow it
 * when it changes.
 */
#include "Game/Console/Bindings/ZvkConsoleKeyNames.h"
#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkConsoleCompletion.h"
#include "Game/Console/Settings/ZvkSettingsRegistry.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <gtest/gtest.h>

namespace
{
using FWords = std::vector<std::string>;

// Stands in for the lists of courses, demos, players and files. "Vector" repeats "vector" in
// another case to show that such a duplicate is offered once, and the player name with a space
// already carries its quotes.
FZvkCompletionSources Sources()
{
    FZvkCompletionSources Lists;
    Lists.Courses = {"vector", "beta", "Vector"};
    Lists.DemoIds = {"d1"};
    Lists.PlayerNames = {"\"Jo Jo\"", "Kim"};
    Lists.CfgFiles = {"autoexec", "mine"};
    Lists.AliasNames = {"flip"};
    Lists.VariableNames = {"v1", "s1"};
    return Lists;
}

// Builds the lists afresh on each call, so no test can affect another.
FWords Values(std::string_view Line)
{
    return ZvkCompletionValues(Line, Sources());
}

// An exact, case-sensitive search for a whole entry.
bool Holds(const FWords& Words, const char* Word)
{
    return std::find(Words.begin(), Words.end(), Word) != Words.end();
}
}

TEST(ConsoleCompletion, CommandWords)
{
    // Outer spaces and case in the typed text are ignored. The front entry matters: the hint for
    // the unfinished word "spe" below is the one for spectate.
    const FWords Spe = ZvkCommandWordMatches("  SPE ");
    ASSERT_FALSE(Spe.empty());
    EXPECT_EQ(Spe.front(), "spectate");
    EXPECT_TRUE(Holds(Spe, "speedo"));
    for (const std::string& Word : Spe)
        EXPECT_TRUE(hv::ZvkStartsWithIgnoreCase(Word, "spe")) << Word;

    const FWords Sens = ZvkCommandWordMatches("sens");
    EXPECT_EQ(Sens, (FWords{"sensitivity", "sens"})) << "a name, then its second spelling";
    // Quake III names without a table row are offered as well, in their own mixed-case spelling.
    EXPECT_EQ(ZvkCommandWordMatches("cg_draw"), (FWords{"cg_drawGun", "cg_drawFPS", "cg_draw2D", "cg_drawCrosshair"}));
    // Only the command word is withheld. Once "vote " is typed in full, its argument still
    // completes, as the cases further down show.
    EXPECT_FALSE(Holds(ZvkCommandWordMatches("call"), "callvote")) << "unlisted";
    // An empty word matches everything, which brings table names, aliases such as restart and
    // Quake III names into one list.
    const FWords All = ZvkCommandWordMatches("");
    EXPECT_TRUE(Holds(All, "kill") && Holds(All, "restart") && Holds(All, "cg_fov") && Holds(All, "snaps"));
}

TEST(ConsoleCompletion, OnlyTheLastCommandIsCompleted)
{
    // Without a space after it, "spec" is still the command word, and Values deals only with
    // arguments.
    EXPECT_TRUE(Values("cg_fov 90; spec").empty()) << "the command word itself";
    EXPECT_EQ(Values("cg_fov 90; spectate "), (FWords{"0", "1"}));
    // The quote is never closed, so the whole rest belongs to say, and the spectate inside it is
    // not completed.
    EXPECT_EQ(Values("say \"hi; spectate "), FWords{}) << "a ';' inside quotes splits nothing";
    EXPECT_EQ(Values("  /spectate 1"), FWords{"1"});
    EXPECT_TRUE(Values("").empty());
    EXPECT_TRUE(Values("kill ").empty());
    EXPECT_TRUE(Values("xyzzy ").empty());
}

TEST(ConsoleCompletion, ArgumentsByCommand)
{
    // A trailing space starts a new, empty argument that matches every value; without it the last
    // word filters, as "writeconfig m" leaves only mine. The position counts too: "map vector c"
    // completes the second argument, whereas "vote vector " has none left to offer.
    const std::pair<const char*, FWords> Cases[] = {
        {"map ", {"vector", "beta"}},
        {"map vector c", {"confirm"}},
        {"vote ", {"vector", "beta"}},
        {"vote vector ", {}},
        {"top halv ", {"rl", "pg", "rlpg", "off"}},
        {"pb ", {"cpm", "vq3", "halv", "slick", "quajk"}},
        {"move q", {"quajk"}},
        {"follow ", {"\"Jo Jo\"", "Kim"}},
        {"demo_play ", {"d1"}},
        {"exec ", {"autoexec", "mine"}},
        {"exec mine ", {"verbose"}},
        {"writeconfig m", {"mine"}},
        {"vstr ", {"v1", "s1"}},
        {"alias ", {"flip"}},
        {"unbindall ", {"confirm"}},
        {"timescale ", {"0.25", "0.5", "1"}},
        {"cg_drawFPS ", {"0", "1"}},
        {"cg_drawFPS 1 ", {}},
        {"bind space +F", {"+forward"}},
        {"bind_defaults tas", {"tasslow", "taspause", "tasstep", "tasrewind"}},
    };
    for (const auto& [Line, Expected] : Cases)
        EXPECT_EQ(Values(Line), Expected) << Line;

    // The alias sens must offer the same choices as the full name.
    EXPECT_EQ(Values("sens "), ZvkGetSettingChoices(ZvkFindConsoleCommand("sensitivity")));
    EXPECT_EQ(Values("showfps "), ZvkGetSettingChoices(ZvkFindConsoleCommand("showfps")));
    const FWords Lines = Values("helper_lines ");
    EXPECT_TRUE(Holds(Lines, "rear") && Holds(Lines, "none") && Holds(Lines, "default"));
}

// The name argument of set takes settings and also variables such as v1, while toggle takes no
// variables. After the name, the values offered are those of the setting named.
TEST(ConsoleCompletion, SettingNamesAndValues)
{
    const FWords Sets = Values("sets ");
    EXPECT_TRUE(Holds(Sets, "fov") && Holds(Sets, "sensitivity") && Holds(Sets, "cg_fov"));
    EXPECT_FALSE(Holds(Sets, "kill")) << "a command that is no setting";
    EXPECT_FALSE(Holds(Sets, "snaps")) << "a fixed Quake III name";
    EXPECT_TRUE(Holds(Sets, "v1")) << "sets completes as the command it spells, set";
    EXPECT_FALSE(Holds(Values("toggle "), "v1"));
    EXPECT_EQ(Values("set cg_drawFPS "), (FWords{"0", "1"}));
    EXPECT_EQ(Values("toggle showfps "), ZvkGetSettingChoices(ZvkFindConsoleCommand("showfps")));
    // Resetting takes a name and no value, so nothing follows it.
    EXPECT_TRUE(Values("cvar_reset fov ").empty());
}

// The first argument decides what the second offers: after a key such as space come commands,
// after an action such as jump come keys. The first argument itself lists the actions, then the
// keys.
TEST(ConsoleCompletion, BindOffersActionsKeysAndOneWordCommands)
{
    EXPECT_EQ(Values("bind space "), (FWords{"+forward",   "+back",      "+moveleft", "+moveright", "+moveup",    "+movedown",
                                              "kill",       "+attack",    "+speed",    "+savepoint", "+hook",      "+zoom",
                                              "savepos",    "respos",     "noclip",    "tas_slowmo", "tas_pause",  "+tas_step",
                                              "+tas_rewind", "messagemode", "chatwindow", "+left",   "+right",     "+lookup",
                                              "+lookdown",  "centerview", "weapnext",  "weapprev"}));
    EXPECT_EQ(Values("bind jump "), ZvkKeyNameList());
    EXPECT_EQ(Values("unbind "), ZvkKeyNameList());

    const FWords First = Values("bind ");
    const FWords Actions = {"forward",  "back",    "left",        "right",  "jump",         "crouch",          "restart",
                            "fire",     "rocket",  "plasma",      "grenade", "gun",         "camera",          "walk",
                            "savepoint", "hook",   "zoom",        "clipbrushes", "saveposition", "restoreposition", "noclip",
                            "tasslow",  "taspause", "tasstep",    "tasrewind"};
    // Has to stop the test when the list is too short, since the lines below take the first 25
    // entries and then read the one after them.
    ASSERT_GT(First.size(), Actions.size());
    EXPECT_EQ(FWords(First.begin(), First.begin() + static_cast<std::ptrdiff_t>(Actions.size())), Actions) << "reload names nothing";
    EXPECT_EQ(First[Actions.size()], "space");
    EXPECT_TRUE(Values("bind jump space ").empty());
}

TEST(ConsoleCompletion, EntryHints)
{
    const FZvkPreferences Defaults = FZvkPreferences::MakeDefault();
    const FZvkQ3CvarContext Context;
    // The hint describes the last command on the line, and an unfinished word gets the hint of its
    // first match. Unknown words, the unlisted callvote and rcon give an empty hint. A typed value
    // does not replace the current one: "rate 25000" still shows n/a.
    const std::pair<const char*, std::string> Cases[] = {
        {"cg_drawFPS", "cg_drawFPS 0|1 = 0 \u00B7 1 shows your frame rate. Halvorinth's showfps."},
        {"rate 25000", "rate = n/a \u00B7 Halvorinth networking is not Q3 snapshots: nothing to tune."},
        {"spectate", "spectate [0|1]: Watches the other racers; spectate 0 joins the game again."},
        {"spe", "spectate [0|1]: Watches the other racers; spectate 0 joins the game again."},
        {"kill; spectate 1", "spectate [0|1]: Watches the other racers; spectate 0 joins the game again."},
        {"g_speed 1000", "g_speed: That changes the race rules. Only move and loadout change them, each on its own boards."},
        {"+strafe", "Movement, fire and weapons work on keys: Settings > Controls, or bind <action> <key>."},
        {"callvote map x", ""},
        {"xyzzy", ""},
        {"xyzzy 1", ""},
        {"", ""},
        {"rcon secret", ""},
        {"kill; rcon secret", ""},
    };
    for (const auto& [Line, Hint] : Cases)
        EXPECT_EQ(ZvkConsoleEntryHint(Line, Defaults, Context), Hint) << Line;
    // Were the line split at the semicolon, the hint would describe the kill row, which restart is
    // an alias of.
    EXPECT_TRUE(ZvkConsoleEntryHint("say hi; /restart", Defaults, Context).starts_with("say ")) << "chat takes the rest of the line";

    const std::string Fov = ZvkConsoleEntryHint("fov", Defaults, Context);
    EXPECT_EQ(Fov, "fov 70\u2013140 = " + ZvkGetSettingValue(ZvkFindConsoleCommand("fov"), Defaults) +
                       " \u00B7 First-person field of view, in degrees across your screen.");

    const std::string Long = ZvkConsoleEntryHint("cg_fov", Defaults, Context);
    EXPECT_TRUE(Long.starts_with("cg_fov <degrees> = ")) << Long;
    // The ellipsis counts as one UTF-16 unit, so a long hint keeps 105 units of its text before
    // it.
    EXPECT_EQ(ZvkConsoleTextLength(Long), 106u);
    EXPECT_TRUE(Long.ends_with("\u2026"));
}
