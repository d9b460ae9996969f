/*
 * Checks the console's answers to names known from other games: the table of those names, the
 * lookup that takes a typed word to a row, and the sentence given back. The expected content is
 * written out twice, once as a flat list in table order and once grouped by answer, so the order
 * and the wording are checked apart from each other. Later tests cover words that are not names in
 * the table, the key-only hints that depend on the player's binds, and the looser test for
 * prefixes such as cg_. Each test builds its own data and shares only constant tables, so they can
 * run in any order.
 */
#include "Game/Console/Settings/ZvkOtherGameNames.h"
#include "Game/Profile/Public/ZvkPreferences.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using enum EZvkForeignNameKind;

// Names that share one kind and one exact answer. A kind comes back in several groups when its
// answers differ: KeyOnly has six groups, one for each sentence.
struct FGroup
{
    EZvkForeignNameKind Kind;
    // Spelled as in the table, in lower case, because the row found is compared with this
    // spelling.
    std::vector<const char*> Names;
    // The whole sentence as the player reads it, so a reworded answer in the game's table has to
    // be reworded here too.
    const char* Reason;
};

// The common answer for a not-used row that brings no reason. No group below expects it, since
// each of them has a sentence of its own.
const char* const NotUsed = "Not used in Halvorinth.";

// Every name of another game with its answer, grouped as the answers go.
const std::vector<FGroup>& Groups()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<FGroup> Table = {
        {PhysicsRate, {"com_physicsfps", "pmove_fixed", "pmove_msec", "sv_fps", "cg_specialpredictphysicsfps"},
         "Physics always steps at 8 ms. At 125 fps or more every step gets fresh input; below that, steps share it."},
        {RaceRules, {"g_speed", "g_gravity", "g_knockback", "sv_cheats", "give", "god", "devmap", "aircontrol", "surf", "snap",
                     "autohop", "basespeed", "boostmeter", "overclock"},
         "That changes the race rules. Only move and loadout change them, each on its own boards."},
        {Assist, {"cg_strafebot", "strafebot"}, "Nothing in Halvorinth steers your view or presses keys for you."},
        {Admin, {"rcon", "rconpassword"}, "admin covers server commands; nothing that holds a password is ever kept."},
        {OutsideProgram, {"cl_avi"}, "Halvorinth starts no outside program: demo_export (or video) writes PNG frames instead."},
        {KeyAction, {"weapon", "weapnext", "weapprev", "centerview"},
         "Movement, fire and weapons work on keys: Settings > Controls, or bind <action> <key>."},
        {KeyOnly, {"savepos"}, "Save position works on a key: bind <key> savepos."},
        {KeyOnly, {"respos", "restorepos", "loadpos"}, "Restore position works on a key: bind <key> respos."},
        {KeyOnly, {"messagemode"}, "Quick chat opens on a key: say <message> sends one from here."},
        {KeyOnly, {"chatwindow"}, "The chat window opens on a key: bind <key> chatwindow."},
        {KeyOnly, {"messagemode2"}, "Quick chat on Nearby opens on a key: bind t messagemode2. say_team <message> sends one from here."},
        {KeyOnly, {"messagemode3"},
         "Quick chat on [Private] opens on a key: bind u messagemode3. msg <name> <message> sends one from here."},
        {NotUsedInterface, {"cg_drawstrafebotfactor"}, "No strafebot readout: Halvorinth has no strafebot to show."},
        {NotUsedEngine, {"r_picmip", "r_texturemode", "r_ext_"}, "Not used: quality low|medium|high|epic sets the textures."},
        {NotUsedEngine, {"cg_widescreen", "ui_widescreen"}, "Not used: Halvorinth always draws for your screen's shape."},
        {NotUsedEngine, {"r_dynamicglow", "r_flares", "r_drawsun", "r_mapoverbrightbits"},
         "Not used: quality low|medium|high|epic sets the effects."},
        {NotUsedEngine, {"cl_maxping", "cl_dynamicuserpacket", "cl_smoothensnaplag", "cl_snapordertolerance", "cl_maxpacketusercmds"},
         "Halvorinth networking is not Q3 snapshots: nothing to tune."},
        {NotUsedInterface, {"cg_racetimerx", "cg_racetimery", "cg_speedometerx", "cg_speedometery", "cg_speedometerspeedalign"},
         "HUD positions are fixed; speedo signal|focus|corner moves the speedometer."},
        {NotUsedInterface, {"cg_movementkeysx", "cg_movementkeysy"},
         "HUD positions are fixed; the movement arrows sit around the crosshair."},
        {NotUsedInterface, {"cg_racetimer", "cg_racetimersegmentedinfo", "cg_racetimernospeeds"},
         "The race timer is always shown; timer_size sets its size."},
        {NotUsedInterface, {"cg_drawtimer", "cg_drawclock"}, "The race timer is always shown; there is no map timer or clock on the HUD."},
        {NotUsedInterface, {"cg_crosshaircolor"}, "The crosshair takes the HUD's ink; it has no colour setting."},
        {NotUsedInterface, {"cg_drawfpslowest"}, "showfps shows your frame rate; there is no lowest-frame readout."},
        {NotUsedInterface, {"con_notifytime", "con_col"}, "The console's colours and notify time are fixed."},
        {NotUsedInterface, {"con_drawhelp"}, "The help under the entry is always on."},
        {NotUsedInterface, {"cg_thirdpersonvertoffset"}, "The third-person camera's height is fixed; camdist sets its distance."},
        {NotUsedInterface, {"cg_fovviewmodel"}, "The weapon is drawn at your view's own field of view."},
        {NotUsedInterface, {"cg_jumpsounds", "cg_leadsounds", "cg_rollsounds"}, "Settings > Event sounds holds the game's sound choices."},
        {NotUsedInterface, {"cg_snaphud", "cg_realaccel"}, "No snap HUD or accel graph; the strafehelper shows the angles."},
        {NotUsedInterface, {"r_renderslicksurfaces", "r_ramphelper"}, "Slick and ramp surfaces have no highlight."},
        {NotUsedInterface, {"com_maxfpsminimized"}, "The frame limit is the same in the background."},
        {NotUsedInterface, {"scoresup", "scoresdown"},
         "The board scrolls with PgUp, PgDn and the wheel; when those keys are bound, hold the right mouse button."},
        {NotUsedInterface, {"+button12"}, "The grapple is the Hook key: bind 7 +button12, or bind hook <key>."},
        {NotUsedInterface, {"cg_strafehelperoffset"}, "Not mapped: its unit differs from helper_offset (degrees past the best angle)."},
        {NotUsedInterface, {"cg_gunx", "cg_guny", "cg_gunz"}, "Settings > HUD > Weapon position sets the gun's place; its units differ."},
        {NotUsedInterface, {"color1"}, "suit sets the light other racers see your suit in."},
        {NotUsedInterface, {"model"}, "Settings > Character picks your character."},
        {NotUsedInterface, {"cg_drawantiloopindicator"}, "Halvorinth's HUD has no anti-loop indicator."},
        {NotUsedInterface, {"cg_strafehelper_"}, "The strafehelper always draws Halvorinth's own 8 ms physics."},
        {NotUsedInterface, {"cg_chatbox"}, "The chat's place and size are fixed."},
        {NotUsedInterface, {"cg_crosshairidentifytarget", "cg_drawcrosshairnames"},
         "The crosshair never names players; Tab lists who is here."},
        {NotUsedInterface, {"com_renderfps"}, "maxfps (com_maxfps) limits drawing; there is no second render limit."},
        {NotUsedInterface, {"r_displayrefresh"}, "Your display's own refresh rate is used; vsync waits for it."},
        {NotUsedInterface, {"r_noborder"}, "A window keeps its border; fullscreen on fills the screen."},
        {NotUsedInterface, {"r_screenshotjpegquality"}, "Screenshots are lossless PNG files (screenshot)."},
        {NotUsedInterface, {"cl_autodemo", "cl_drawrecording", "cl_demowritemeta", "cl_ucmddemosave"},
         "Every run is recorded already: demos lists them."},
        {NotUsedInterface, {"com_timestamps"}, "con_timestamps shows this console's times."},
        {NotUsedInterface, {"cl_logchat"}, "Chat is not written to a log file; condump saves this console."},
    };
    return Table;
}

// The rows that also answer for longer words, in table order, because the test collects them while
// walking the table. The closing underscore of cg_strafehelper_ matters: without it the row would
// also begin cg_strafehelperoffset, which has a different answer.
const std::vector<std::string> PrefixRows = {"cg_strafebot", "cl_avi", "r_ext_", "con_col", "cg_leadsounds", "cg_snaphud",
                                             "cg_realaccel", "cg_strafehelper_", "cg_chatbox", "cg_drawcrosshairnames", "cl_autodemo"};
}

TEST(OtherGameNames, TableHoldsTheNamesInOrder)
{
    // Table order, which does not follow the groups above: cg_drawstrafebotfactor stands between
    // cg_strafebot and strafebot although its kind differs from theirs. A new row needs its name
    // here at the same place, and also in a group.
    const char* const Order[] = {
        "com_physicsfps", "pmove_fixed", "pmove_msec", "sv_fps", "g_speed", "g_gravity", "g_knockback", "sv_cheats", "give", "god",
        "devmap", "aircontrol", "surf", "snap", "autohop", "basespeed", "boostmeter", "overclock", "cg_strafebot",
        "cg_drawstrafebotfactor", "strafebot", "rcon", "rconpassword", "cl_avi", "weapon", "weapnext", "weapprev", "centerview",
        "savepos", "respos", "restorepos", "loadpos", "messagemode", "chatwindow", "messagemode2", "messagemode3", "r_picmip",
        "r_texturemode", "r_ext_", "cg_widescreen", "ui_widescreen", "cg_racetimerx", "cg_racetimery", "cg_speedometerx",
        "cg_speedometery", "cg_movementkeysx", "cg_movementkeysy", "cg_racetimer", "cg_crosshaircolor", "cg_drawfpslowest",
        "con_notifytime", "con_col", "con_drawhelp", "cg_thirdpersonvertoffset", "cg_fovviewmodel", "cg_jumpsounds",
        "cg_leadsounds", "cg_rollsounds", "cg_snaphud", "cg_realaccel", "r_renderslicksurfaces", "r_ramphelper",
        "com_maxfpsminimized", "scoresup", "scoresdown", "+button12", "cg_strafehelperoffset", "cg_gunx", "cg_guny", "cg_gunz",
        "color1", "model", "cg_drawantiloopindicator", "cg_drawtimer", "cg_drawclock", "cg_racetimersegmentedinfo",
        "cg_racetimernospeeds", "cg_speedometerspeedalign", "cg_strafehelper_", "cg_specialpredictphysicsfps", "cg_chatbox",
        "cg_crosshairidentifytarget", "cg_drawcrosshairnames", "com_renderfps", "r_displayrefresh", "r_noborder", "r_dynamicglow",
        "r_flares", "r_drawsun", "r_mapoverbrightbits", "r_screenshotjpegquality", "cl_autodemo", "cl_drawrecording",
        "cl_demowritemeta", "cl_ucmddemosave", "com_timestamps", "cl_logchat", "cl_maxping", "cl_dynamicuserpacket",
        "cl_smoothensnaplag", "cl_snapordertolerance", "cl_maxpacketusercmds",
    };
    const auto Rows = ZvkForeignNames();
    // Has to stop the test on a mismatch, since the loop below indexes Order by the table's count
    // and would read past its end if the table were longer.
    ASSERT_EQ(Rows.Count, std::size(Order));
    // The plain number fails even when the table and Order grow together, a reminder that the
    // count in the next test has to move as well.
    ASSERT_EQ(Rows.Count, 102u);
    std::vector<std::string> Prefixes;
    for (size_t Index = 0; Index < Rows.Count; ++Index)
    {
        // The index is printed with a failure: two swapped rows show up as two failures at their
        // positions.
        EXPECT_STREQ(Rows[Index].Name, Order[Index]) << Index;
        if (Rows[Index].bPrefix)
            Prefixes.push_back(Rows[Index].Name);
    }
    EXPECT_EQ(Prefixes, PrefixRows);
}

TEST(OtherGameNames, EveryNameGetsItsKindAndAnswer)
{
    // Counts the names over all groups, to be compared with the table's size at the end.
    size_t Checked = 0;
    for (const FGroup& Group : Groups())
        for (const char* Name : Group.Names)
        {
            // Looks the name up the way a typed word is, rather than by position, so this also
            // shows that each name can be reached.
            const FZvkForeignNameInfo* Row = ZvkFindForeignName(Name);
            // Ends the whole test at the first name without a row, because the checks after it
            // read through the pointer.
            ASSERT_NE(Row, nullptr) << Name;
            // Shows that the name reached its own row and not a prefix row that happens to begin
            // it.
            EXPECT_STREQ(Row->Name, Name);
            EXPECT_EQ(Row->Kind, Group.Kind) << Name;
            EXPECT_EQ(ZvkForeignNameReason(*Row), Group.Reason) << Name;
            // Three kinds count as not used. PhysicsRate is one of them although its answer
            // explains the fixed 8 ms step; RaceRules, Assist and Admin are not.
            const bool bNotUsed = Group.Kind == PhysicsRate || Group.Kind == NotUsedInterface || Group.Kind == NotUsedEngine;
            EXPECT_EQ(Row->IsNotUsed(), bNotUsed) << Name;
            EXPECT_EQ(Row->IsKeyOnly(), Group.Kind == KeyOnly) << Name;
            ++Checked;
        }
    // A row added to the table but to no group leaves this count short of the table's. That holds
    // only while each name is listed once, as a repeated name would make up for a missing one.
    EXPECT_EQ(Checked, 102u);
}

TEST(OtherGameNames, NotUsedKindsWithoutReasonAnswerAlike)
{
    // Made by hand because the table's rows of these two kinds all have a reason, so none of them
    // would reach the common answer.
    const FZvkForeignNameInfo Interface = {"x", 0, NotUsedInterface, ""};
    const FZvkForeignNameInfo Engine = {"y", 0, NotUsedEngine, ""};
    EXPECT_EQ(ZvkForeignNameReason(Interface), NotUsed);
    EXPECT_EQ(ZvkForeignNameReason(Engine), NotUsed);
}

TEST(OtherGameNames, WordsMatchWholeNamesThenPrefixesThenSigns)
{
    struct FCase
    {
        const char* Word;
        const char* Row; // null: no row
        // Not read when Row is null; the KeyAction in those cases only fills the place.
        EZvkForeignNameKind Kind;
    };
    // The cases follow the order of the lookup. CG_STRAFEBOTX matches no whole name but begins
    // with the prefix row cg_strafebot, in any case of letters. +Button12 has a row of its own,
    // which wins over the general sign row that +button5 falls to. A sign with nothing or a digit
    // after it gets no row, and rconx gets none because rcon is not a prefix row.
    const FCase Cases[] = {
        {"CG_STRAFEBOTX", "cg_strafebot", Assist},
        {"cl_avidemo", "cl_avi", OutsideProgram},
        {"r_ext_compressed_textures", "r_ext_", NotUsedEngine},
        {"cg_chatbox_lines", "cg_chatbox", NotUsedInterface},
        {"RCON", "rcon", Admin},
        {"+button5", "+", KeyAction},
        {"-attack", "+", KeyAction},
        {"+Button12", "+button12", NotUsedInterface},
        {"+", nullptr, KeyAction},
        {"+5", nullptr, KeyAction},
        {"rconx", nullptr, KeyAction},
        {"cg_racetimerz", nullptr, KeyAction},
        {"", nullptr, KeyAction},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkForeignNameInfo* Row = ZvkFindForeignName(Case.Word);
        // The cases without a row leave here, before anything reads through the pointer.
        if (!Case.Row)
        {
            EXPECT_EQ(Row, nullptr) << Case.Word;
            continue;
        }
        ASSERT_NE(Row, nullptr) << Case.Word;
        EXPECT_STREQ(Row->Name, Case.Row) << Case.Word;
        EXPECT_EQ(Row->Kind, Case.Kind) << Case.Word;
    }
    // Compares addresses: words with a sign share one row object, which is not among the table's
    // 102 since no name there is a bare sign.
    EXPECT_EQ(ZvkFindForeignName("+button5"), &ZvkKeyActionForeignName());
    // The same sentence that weapon and centerview get from the table, so the two places have to
    // be changed together.
    EXPECT_EQ(ZvkForeignNameReason(ZvkKeyActionForeignName()),
              "Movement, fire and weapons work on keys: Settings > Controls, or bind <action> <key>.");
}

TEST(OtherGameNames, NoPrefixRowBeginsAnotherRowsName)
{
    // Were one prefix to begin another, a longer word could match both and its answer would hang
    // on which was tried first. Each row begins its own name, so a row is not compared with
    // itself.
    for (const FZvkForeignNameInfo& Prefix : ZvkForeignNames())
        for (const FZvkForeignNameInfo& Row : ZvkForeignNames())
            if (Prefix.bPrefix && &Prefix != &Row)
            {
                // A search with rfind from position 0 can match only at the start, so 0 means the
                // name begins with the prefix; anything else gives npos.
                EXPECT_NE(std::string(Row.Name).rfind(Prefix.Name, 0), 0u) << Prefix.Name << " begins " << Row.Name;
            }
}

TEST(OtherGameNames, KeyOnlyAnswersNameTheBoundKey)
{
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    const std::string SaveKey = Preferences.GetActionKeyText("SavePosition");
    // The default binds must give this action a key, or the first hint below would only repeat the
    // unbound case checked at the end.
    ASSERT_NE(SaveKey, "unbound");
    // Blanks, the leading slash and capitals in the typed word make no difference. The stored
    // "works on a key" becomes "works on its key" with the key in brackets.
    EXPECT_EQ(ZvkKeyOnlyCommandHint(*ZvkFindForeignName("savepos"), " /SavePos ", Preferences),
              "Save position works on its key (" + SaveKey + "): bind <key> savepos.");
    // The hint says respos although loadpos was typed, because the names for restoring a position
    // share one answer.
    EXPECT_EQ(ZvkKeyOnlyCommandHint(*ZvkFindForeignName("loadpos"), "loadpos", Preferences),
              "Restore position works on its key (" + Preferences.GetActionKeyText("RestorePosition") + "): bind <key> respos.");
    EXPECT_EQ(ZvkKeyOnlyCommandHint(*ZvkFindForeignName("messagemode"), "messagemode", Preferences),
              "Quick chat opens on its key (" + Preferences.GetActionKeyText("QuickChat") + "): say <message> sends one from here.");
    EXPECT_EQ(ZvkKeyOnlyCommandHint(*ZvkFindForeignName("chatwindow"), "chatwindow", Preferences),
              "The chat window opens on its key (" + Preferences.GetActionKeyText("Chat") + "): bind <key> chatwindow.");
    // Also key-only, yet its stored sentence comes back unchanged, with no current key filled in.
    EXPECT_EQ(ZvkKeyOnlyCommandHint(*ZvkFindForeignName("messagemode2"), "messagemode2", Preferences),
              "Quick chat on Nearby opens on a key: bind t messagemode2. say_team <message> sends one from here.");
    // A row that is not key-only gets its plain reason.
    EXPECT_EQ(ZvkKeyOnlyCommandHint(*ZvkFindForeignName("g_speed"), "g_speed", Preferences),
              "That changes the race rules. Only move and loadout change them, each on its own boards.");

    // Empties both places that hold keys, so that no bind is left for the action; the hint then
    // keeps its form and shows "unbound" in the brackets.
    Preferences.keyTable.clear();
    Preferences.ActionKeys.Clear();
    Preferences.UseKeyTable = true;
    EXPECT_EQ(ZvkKeyOnlyCommandHint(*ZvkFindForeignName("savepos"), "savepos", Preferences),
              "Save position works on its key (unbound): bind <key> savepos.");
}

TEST(OtherGameNames, OtherGamePrefixNeedsMoreThanThePrefix)
{
    struct FCase
    {
        const char* Word;
        bool bPrefixed;
    };
    // The prefix must stand at the start and be followed by something: cg_ alone and xcg_fov fail,
    // while /cg_x passes once its slash is dropped. Blanks around the word, a leading backslash
    // and capitals are allowed too. The word need not be in the table, as se_anything shows, and
    // rate fails because it has no underscore after the r.
    const FCase Cases[] = {
        {"cg_", false},          {"/cg_x", true},     {"se_anything", true}, {"x3_anything", true}, {"BOT_minplayers", true},
        {"  \\r_mode  ", true}, {"r", false},        {"rate", false},       {"mv_", false},         {"net_port", true},
        {"fs_game", true},      {"db_x", true},      {"in_mouse", true},    {"ui_x", true},         {"con_x", true},
        {"com_x", true},        {"s_x", true},       {"m_x", true},         {"sv_x", true},         {"g_x", true},
        {"cl_x", true},         {"xcg_fov", false},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkHasOtherGamePrefix(Case.Word), Case.bPrefixed) << Case.Word;
}
