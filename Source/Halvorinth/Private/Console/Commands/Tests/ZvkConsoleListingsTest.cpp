/*
 * Compares the text of help, cmdlist, cvarlist and find with literal lines. The listing functions
 * take the filter, the preferences, the screen context and the session variables as arguments and
 * return finished lines, so no console is needed. Expected texts go through Dotted, which puts the
 * real middle dot in place of "~". Several totals and whole listings are pinned, so adding a
 * command or a setting means updating them here.
 */
#include "Game/Console/Commands/ZvkConsoleListings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace
{
// One character on screen but two bytes in UTF-8, which is why widths below are measured with
// Units and not with size().
const std::string Dot = "\xC2\xB7";

// Literal lines with "~" standing for the middle dot.
std::vector<std::string> Dotted(std::vector<std::string> Lines)
{
    // The search goes on behind the dot just put in. Replacing in place is enough, since the dot
    // does not contain "~" itself.
    for (std::string& Line : Lines)
        for (size_t At = Line.find('~'); At != std::string::npos; At = Line.find('~', At + Dot.size()))
            Line.replace(At, 1, Dot);
    return Lines;
}

// The aspect ratio matters to the cg_ field of view values, which are converted for the screen, so
// the tests fix it at 16:9.
FZvkQ3CvarContext WideScreen()
{
    FZvkQ3CvarContext Context;
    Context.AspectRatio = 16.0 / 9.0;
    Context.bFovAspectAdjust = true;
    return Context;
}

size_t Units(const std::string& Line)
{
    return ZvkConsoleTextLength(Line);
}
}

TEST(ConsoleListings, HelpListsEveryListedRowByCategory)
{
    // A category name stands on its first row; the rows after it are indented to the same 14
    // columns. A row that wraps keeps its dot at the end, and other spellings of a command follow
    // it in brackets.
    const std::vector<std::string> Expected = Dotted({
        "GAME          help ~ clear ~ status ~ quit ~ demos ~ demo_play ~ demo_pause ~ demo_resume ~ demo_seek ~",
        "              demo_speed ~ demo_view ~ demo_present ~ demo_watch ~ demo_live ~ demo_leave ~ demo_stop ~",
        "              demo_folder ~ demo_export ~ move ~ spectate ~ noclip ~ follow ~ savepoint ~",
        "              undo_position (undoposition) ~ randommap ~ kill (restart) ~ viewpos ~ map ~ maplist (maps) ~",
        "              team ~ demo ~ record ~ stoprecord ~ video ~ timescale ~ tas_slowmo ~ tas_pause ~ tas_step ~",
        "              tas_rewind ~ setviewpos ~ top (topmain) ~ rank ~ pb ~ splits ~ screenshot ~ condump ~",
        "              toggleconsole ~ echo ~ find ~ cvarlist ~ cmdlist ~ set (seta) ~ toggle ~ cvar_reset ~",
        "              cvar_restart",
        "ONLINE        hide ~ say ~ connect ~ reconnect ~ disconnect (disco) ~ admin ~ msg (w) ~ r ~ say_team ~",
        "              tell ~ players (who) ~ serverinfo ~ ping",
        "PLAYER        name ~ suit ~ showgun ~ loadout ~ q3folder",
        "HUD           speedo ~ speedo_size ~ speedo_color ~ speedo_start ~ speedo_jumps ~ speedo_jumps_color ~",
        "              timer_size ~ crosshair ~ crosshair_style ~ crosshair_size ~ movekeys ~ camera ~ fov ~ fov3 ~",
        "              camdist ~ racers ~ ghost ~ recordghost ~ chatbubbles ~ zoomfov",
        "STRAFEHELPER  helper ~ helper_lines ~ helper_look ~ helper_style ~ helper_width ~ helper_offset ~",
        "              helper_cutoff ~ helper_color ~ helper_alpha ~ helper_inactive",
        "AUDIO         volume ~ music ~ chime",
        "CONTROLS      sensitivity (sens) ~ invert ~ wheel ~ bind ~ binds ~ bindlist ~ unbind ~ unbindall ~",
        "              bind_defaults",
        "GRAPHICS      fullscreen ~ res ~ quality ~ renderscale (resscale) ~ maxfps ~ r_gamma ~ r_showclip ~",
        "              r_fullbright ~ showfps ~ lagometer ~ vsync ~ reflections ~ vid_restart",
        "SCRIPTS       alias ~ unalias ~ aliaslist ~ vstr ~ unset ~ wait ~ stopscripts ~ exec ~ writeconfig ~",
        "              cfglist",
        "A setting typed alone shows its value; help <command> explains one. The / is optional and Tab completes.",
        "              Quake 3 names work too: cg_fov 110; seta sens 2; cg_thirdperson ! -- cvarlist lists them.",
    });
    EXPECT_EQ(ZvkConsoleHelpText(), Expected);
}

TEST(ConsoleListings, HelpLineJoinsHintHelpAliasAndValue)
{
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    Preferences.fov = 110.5f;
    // kill takes no argument and has no value, so the line has neither a hint before the colon nor
    // a "Now" at the end.
    EXPECT_EQ(ZvkConsoleCommandHelpLine(*ZvkFindConsoleCommand("kill"), Preferences),
              "kill: Back to your save point or the spawn: a new attempt, as the Restart key. Also typed restart.");
    // The literal is split after \x93 because a hex escape takes all the hex digits that follow
    // it: the 140 would become part of the escape.
    EXPECT_EQ(ZvkConsoleCommandHelpLine(*ZvkFindConsoleCommand("fov"), Preferences),
              "fov 70\xE2\x80\x93" "140: First-person field of view, in degrees across your screen. Now 110.5.");
    // Looked up by its short name, the row still answers under its main name and gives the short
    // one as "Also typed".
    EXPECT_EQ(ZvkConsoleCommandHelpLine(*ZvkFindConsoleCommand("sens"), Preferences),
              "sensitivity 0.05\xE2\x80\x93" "20: Mouse sensitivity. Also typed sens. Now 2.");
}

TEST(ConsoleListings, CmdListNamesCommandsThenQuakeSpellings)
{
    const std::vector<std::string> Lines = ZvkCmdList("");
    ASSERT_GE(Lines.size(), 2u);
    EXPECT_EQ(Lines.back(), "94 commands; settings: cvarlist");
    std::vector<std::string> Names;
    // Leaves out the last line, which is the count and not a row of names.
    for (size_t Index = 0; Index + 1 < Lines.size(); ++Index)
    {
        EXPECT_LE(Units(Lines[Index]), 104u) << Lines[Index];
        const std::string& Line = Lines[Index];
        for (size_t Start = 0; Start <= Line.size();)
        {
            // Names are two spaces apart. In the last one find gives npos, so min makes End the
            // line's size, and Start = size + 2 then ends the loop.
            const size_t End = std::min(Line.find("  ", Start), Line.size());
            Names.push_back(Line.substr(Start, End - Start));
            Start = End + 2;
        }
    }
    // Must match the number in the closing line, which shows that the count is of the names really
    // listed.
    ASSERT_EQ(Names.size(), 94u);
    EXPECT_EQ(Names.front(), "help");
    EXPECT_EQ(std::vector<std::string>(Names.end() - 6, Names.end()),
              (std::vector<std::string>{"savespawn", "resetspawn", "sets", "setu", "screenshotJPEG", "reset"}));
    // Settings belong to cvarlist, and second spellings such as restart and sens are not listed as
    // names of their own.
    for (const char* Left : {"fov", "gun", "callvote", "restart", "sens"})
        EXPECT_EQ(std::count(Names.begin(), Names.end(), Left), 0) << Left;
}

TEST(ConsoleListings, CmdListFilterKeepsNamesHoldingIt)
{
    // The filter is trimmed, ignores case and matches inside a name, so unbind is found as well.
    // The names keep the order of the full list.
    EXPECT_EQ(ZvkCmdList(" BIND "), (std::vector<std::string>{"bind  binds  bindlist  unbind  unbindall  bind_defaults",
                                                              "6 commands found; settings: cvarlist"}));
    EXPECT_EQ(ZvkCmdList("maps"), (std::vector<std::string>{"0 commands found; settings: cvarlist"})) << "aliases are not matched";
}

TEST(ConsoleListings, CvarListOfFovShowsSettingsThenQuakeNames)
{
    // The cg_ values are the same view given for a 4:3 screen. For fov 100 at 16:9, tan(50°) is
    // 1.192, times 0.75 is 0.894, whose angle is 41.8°, so twice that gives 83.6. The zoom of 22.5
    // becomes 17 in the same way.
    const std::vector<std::string> Expected = Dotted({
        "A   fov                           \"100\"",
        "A   fov3                          \"90\"",
        "A   zoomfov                       \"22.5\"",
        "A   cg_fov                        \"83.6\"  ~ fov",
        "U   cg_fovAspectAdjust            \"1\"  ~ fov",
        "A   cg_zoomfov                    \"17\"  ~ zoomfov",
        "6 settings found  ~  A saved, L at vid_restart, R fixed, S this session, U ui.json (cvar_restart keeps it)",
    });
    EXPECT_EQ(ZvkCvarList("fov", FZvkPreferences::MakeDefault(), WideScreen(), {}), Expected);
}

TEST(ConsoleListings, CvarListAddsSavedThenSessionVariables)
{
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    Preferences.vars = {{"spin", "cg_thirdperson !"}};
    // "other" does not hold the filter text, so 2 variables are found and not 3. The 50 characters
    // of spinfast are shown as 40, with the closing quote kept.
    const std::vector<FZvkNameValue> Session = {{"spinfast", std::string(50, 'x')}, {"other", "y"}};
    // AV marks a variable saved in the profile, V alone one of this session. As soon as variables
    // are listed the closing line explains V and shortens the rest of its legend.
    const std::vector<std::string> Expected = Dotted({
        "AV  spin                          \"cg_thirdperson !\"",
        "V   spinfast                      \"" + std::string(40, 'x') + "\"",
        "0 settings, 2 variables found  ~  A saved, L vid_restart, R fixed, S session, U ui.json, V yours",
    });
    EXPECT_EQ(ZvkCvarList("spin", Preferences, WideScreen(), Session), Expected);

    const std::vector<std::string> All = ZvkCvarList("", Preferences, WideScreen(), Session);
    // Without a filter the line gives plain totals, with no "found", and all three variables
    // count.
    EXPECT_EQ(All.back(), Dotted({"103 settings, 3 variables  ~  A saved, L vid_restart, R fixed, S session, U ui.json, V yours"})[0]);
}

TEST(ConsoleListings, CvarListCutsLongLinesClosingQuoteIncluded)
{
    // 4 + 95 + 2 + 5 characters reach the width: the closing quote is cut.
    const std::string Name(95, 'n');
    // The name is far longer than its column, so a single space separates it from the value. The
    // sum is 106 characters, the full width.
    const std::vector<std::string> Lines = ZvkCvarList("nnn", FZvkPreferences::MakeDefault(), WideScreen(), {{Name, "value"}});
    ASSERT_EQ(Lines.size(), 2u);
    EXPECT_EQ(Lines[0], "V   " + Name + " \"value");
}

TEST(ConsoleListings, FindAnswersShortTextsAndEmptyResults)
{
    const FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    // The spaces are trimmed before counting, so this is one letter and not three.
    EXPECT_EQ(ZvkFind(" f ", Preferences, WideScreen()), std::vector<std::string>{"find takes two letters or more."});
    EXPECT_EQ(ZvkFind("zzqq", Preferences, WideScreen()),
              std::vector<std::string>{"Nothing found. cmdlist and cvarlist list every name."});
}

TEST(ConsoleListings, FindListsWholeNamesOfOtherGamesOnly)
{
    // cg_chatSounds stands for a setting of the game, so its line gives the range and ends in the
    // current value. cl_logchat below has none and shows just its explanation.
    EXPECT_EQ(ZvkFind("cg_chat", FZvkPreferences::MakeDefault(), WideScreen()),
              std::vector<std::string>{"cg_chatSounds 0|1: 1 chimes when a chat message comes in. Halvorinth's chime. Now 1."});
    EXPECT_EQ(ZvkFind("cl_logchat", FZvkPreferences::MakeDefault(), WideScreen()),
              std::vector<std::string>{"cl_logchat: Chat is not written to a log file; condump saves this console."});
}

TEST(ConsoleListings, FindKeepsTwentyLinesAndCountsTheRest)
{
    const std::vector<std::string> Lines = ZvkFind("demo", FZvkPreferences::MakeDefault(), WideScreen());
    // Twenty results and the line that counts the rest. There are 21 matches, just one over the
    // limit, so a new command with demo in its name or help changes the number below.
    ASSERT_EQ(Lines.size(), 21u);
    EXPECT_EQ(Lines[0], "demos: Lists your demos, newest first.");
    EXPECT_EQ(Lines.back(), "...and 1 more: a longer text narrows it.");
    for (const std::string& Line : Lines)
        EXPECT_LE(Units(Line), 106u);
}

TEST(ConsoleListings, FindCutsLongHelpLines)
{
    const std::vector<std::string> Lines = ZvkFind("noclip", FZvkPreferences::MakeDefault(), WideScreen());
    ASSERT_EQ(Lines.size(), 1u);
    // Cut at exactly 106 characters, in the middle of a word and without dots to show it.
    EXPECT_EQ(Lines[0], "noclip: Fly through the map; fire to go faster. No runs or saves: toggled off you stay where you are, prac");
}
