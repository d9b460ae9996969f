/*
 * Turns a console word known from other games into the sentence this game answers with. A lookup
 * over one constant table yields a row, and the row yields its own sentence or the default one of
 * its kind. For commands that work only on a key, the answer can be built from the player's
 * preferences instead, so that it names the key now bound. A separate, looser test tells only
 * whether a word begins like another game's setting. Nothing here changes state: the tables are
 * constant and the preferences are only read.
 */
#include "Game/Console/Settings/ZvkOtherGameNames.h"

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

namespace
{
using enum EZvkForeignNameKind;

// The constants from here to RestorePos are each the answer of two or more rows in Names, so a
// change of wording reaches all of those rows and must stay true for each.
constexpr const char* QualityTextures = "Not used: quality low|medium|high|epic sets the textures.";
constexpr const char* QualityEffects = "Not used: quality low|medium|high|epic sets the effects.";
constexpr const char* ScreenShape = "Not used: Halvorinth always draws for your screen's shape.";
constexpr const char* Snapshots = "Halvorinth networking is not Q3 snapshots: nothing to tune.";
// Answers the race timer's x and y names as well as the speedometer's, which is why it opens with
// HUD positions in general.
constexpr const char* SpeedoPlace = "HUD positions are fixed; speedo signal|focus|corner moves the speedometer.";
constexpr const char* ArrowsPlace = "HUD positions are fixed; the movement arrows sit around the crosshair.";
constexpr const char* TimerShown = "The race timer is always shown; timer_size sets its size.";
constexpr const char* NoClock = "The race timer is always shown; there is no map timer or clock on the HUD.";
constexpr const char* ConsoleLook = "The console's colours and notify time are fixed.";
constexpr const char* EventSounds = "Settings > Event sounds holds the game's sound choices.";
constexpr const char* NoSnapHud = "No snap HUD or accel graph; the strafehelper shows the angles.";
constexpr const char* NoHighlight = "Slick and ramp surfaces have no highlight.";
constexpr const char* BoardScroll =
    "The board scrolls with PgUp, PgDn and the wheel; when those keys are bound, hold the right mouse button.";
constexpr const char* GunPlace = "Settings > HUD > Weapon position sets the gun's place; its units differ.";
constexpr const char* NoNames = "The crosshair never names players; Tab lists who is here.";
constexpr const char* Recorded = "Every run is recorded already: demos lists them.";
// Given only where no preferences are at hand, through ZvkForeignNameReason. ZvkKeyOnlyCommandHint
// replaces it with a sentence that names the bound key.
constexpr const char* RestorePos = "Restore position works on a key: bind <key> respos.";

// The columns are name, prefix flag, kind and own sentence. With flag 0 a row answers that one
// word; with flag 1 it answers every word that starts so: r_ext_ takes in any r_ext_ name, while
// r_picmip answers only itself. Order matters only between rows that could fit the same word,
// because the first fit wins. A second whole-name row with the same name would never be reached.
constexpr FZvkForeignNameInfo Names[] = {
    {"com_physicsfps", 0, PhysicsRate, ""},
    {"pmove_fixed", 0, PhysicsRate, ""},
    {"pmove_msec", 0, PhysicsRate, ""},
    {"sv_fps", 0, PhysicsRate, ""},
    {"g_speed", 0, RaceRules, ""},
    {"g_gravity", 0, RaceRules, ""},
    {"g_knockback", 0, RaceRules, ""},
    {"sv_cheats", 0, RaceRules, ""},
    {"give", 0, RaceRules, ""},
    {"god", 0, RaceRules, ""},
    {"devmap", 0, RaceRules, ""},
    {"aircontrol", 0, RaceRules, ""},
    {"surf", 0, RaceRules, ""},
    {"snap", 0, RaceRules, ""},
    {"autohop", 0, RaceRules, ""},
    {"basespeed", 0, RaceRules, ""},
    {"boostmeter", 0, RaceRules, ""},
    {"overclock", 0, RaceRules, ""},
    {"cg_strafebot", 1, Assist, ""},
    {"cg_drawstrafebotfactor", 0, NotUsedInterface, "No strafebot readout: Halvorinth has no strafebot to show."},
    {"strafebot", 0, Assist, ""},
    {"rcon", 0, Admin, ""},
    {"rconpassword", 0, Admin, ""},
    {"cl_avi", 1, OutsideProgram, ""},
    {"weapon", 0, KeyAction, ""},
    {"weapnext", 0, KeyAction, ""},
    {"weapprev", 0, KeyAction, ""},
    {"centerview", 0, KeyAction, ""},
    {"savepos", 0, KeyOnly, "Save position works on a key: bind <key> savepos."},
    {"respos", 0, KeyOnly, RestorePos},
    {"restorepos", 0, KeyOnly, RestorePos},
    {"loadpos", 0, KeyOnly, RestorePos},
    {"messagemode", 0, KeyOnly, "Quick chat opens on a key: say <message> sends one from here."},
    {"chatwindow", 0, KeyOnly, "The chat window opens on a key: bind <key> chatwindow."},
    {"messagemode2", 0, KeyOnly, "Quick chat on Nearby opens on a key: bind t messagemode2. say_team <message> sends one from here."},
    {"messagemode3", 0, KeyOnly,
     "Quick chat on [Private] opens on a key: bind u messagemode3. msg <name> <message> sends one from here."},
    {"r_picmip", 0, NotUsedEngine, QualityTextures},
    {"r_texturemode", 0, NotUsedEngine, QualityTextures},
    {"r_ext_", 1, NotUsedEngine, QualityTextures},
    {"cg_widescreen", 0, NotUsedEngine, ScreenShape},
    {"ui_widescreen", 0, NotUsedEngine, ScreenShape},
    {"cg_racetimerx", 0, NotUsedInterface, SpeedoPlace},
    {"cg_racetimery", 0, NotUsedInterface, SpeedoPlace},
    {"cg_speedometerx", 0, NotUsedInterface, SpeedoPlace},
    {"cg_speedometery", 0, NotUsedInterface, SpeedoPlace},
    {"cg_movementkeysx", 0, NotUsedInterface, ArrowsPlace},
    {"cg_movementkeysy", 0, NotUsedInterface, ArrowsPlace},
    {"cg_racetimer", 0, NotUsedInterface, TimerShown},
    {"cg_crosshaircolor", 0, NotUsedInterface, "The crosshair takes the HUD's ink; it has no colour setting."},
    {"cg_drawfpslowest", 0, NotUsedInterface, "showfps shows your frame rate; there is no lowest-frame readout."},
    {"con_notifytime", 0, NotUsedInterface, ConsoleLook},
    {"con_col", 1, NotUsedInterface, ConsoleLook},
    {"con_drawhelp", 0, NotUsedInterface, "The help under the entry is always on."},
    {"cg_thirdpersonvertoffset", 0, NotUsedInterface, "The third-person camera's height is fixed; camdist sets its distance."},
    {"cg_fovviewmodel", 0, NotUsedInterface, "The weapon is drawn at your view's own field of view."},
    {"cg_jumpsounds", 0, NotUsedInterface, EventSounds},
    {"cg_leadsounds", 1, NotUsedInterface, EventSounds},
    {"cg_rollsounds", 0, NotUsedInterface, EventSounds},
    {"cg_snaphud", 1, NotUsedInterface, NoSnapHud},
    {"cg_realaccel", 1, NotUsedInterface, NoSnapHud},
    {"r_renderslicksurfaces", 0, NotUsedInterface, NoHighlight},
    {"r_ramphelper", 0, NotUsedInterface, NoHighlight},
    {"com_maxfpsminimized", 0, NotUsedInterface, "The frame limit is the same in the background."},
    {"scoresup", 0, NotUsedInterface, BoardScroll},
    {"scoresdown", 0, NotUsedInterface, BoardScroll},
    {"+button12", 0, NotUsedInterface, "The grapple is the Hook key: bind 7 +button12, or bind hook <key>."},
    {"cg_strafehelperoffset", 0, NotUsedInterface, "Not mapped: its unit differs from helper_offset (degrees past the best angle)."},
    {"cg_gunx", 0, NotUsedInterface, GunPlace},
    {"cg_guny", 0, NotUsedInterface, GunPlace},
    {"cg_gunz", 0, NotUsedInterface, GunPlace},
    {"color1", 0, NotUsedInterface, "suit sets the light other racers see your suit in."},
    {"model", 0, NotUsedInterface, "Settings > Character picks your character."},
    {"cg_drawantiloopindicator", 0, NotUsedInterface, "Halvorinth's HUD has no anti-loop indicator."},
    {"cg_drawtimer", 0, NotUsedInterface, NoClock},
    {"cg_drawclock", 0, NotUsedInterface, NoClock},
    {"cg_racetimersegmentedinfo", 0, NotUsedInterface, TimerShown},
    {"cg_racetimernospeeds", 0, NotUsedInterface, TimerShown},
    {"cg_speedometerspeedalign", 0, NotUsedInterface, SpeedoPlace},
    {"cg_strafehelper_", 1, NotUsedInterface, "The strafehelper always draws Halvorinth's own 8 ms physics."},
    {"cg_specialpredictphysicsfps", 0, PhysicsRate, ""},
    {"cg_chatbox", 1, NotUsedInterface, "The chat's place and size are fixed."},
    {"cg_crosshairidentifytarget", 0, NotUsedInterface, NoNames},
    {"cg_drawcrosshairnames", 1, NotUsedInterface, NoNames},
    {"com_renderfps", 0, NotUsedInterface, "maxfps (com_maxfps) limits drawing; there is no second render limit."},
    {"r_displayrefresh", 0, NotUsedInterface, "Your display's own refresh rate is used; vsync waits for it."},
    {"r_noborder", 0, NotUsedInterface, "A window keeps its border; fullscreen on fills the screen."},
    {"r_dynamicglow", 0, NotUsedEngine, QualityEffects},
    {"r_flares", 0, NotUsedEngine, QualityEffects},
    {"r_drawsun", 0, NotUsedEngine, QualityEffects},
    {"r_mapoverbrightbits", 0, NotUsedEngine, QualityEffects},
    {"r_screenshotjpegquality", 0, NotUsedInterface, "Screenshots are lossless PNG files (screenshot)."},
    {"cl_autodemo", 1, NotUsedInterface, Recorded},
    {"cl_drawrecording", 0, NotUsedInterface, Recorded},
    {"cl_demowritemeta", 0, NotUsedInterface, Recorded},
    {"cl_ucmddemosave", 0, NotUsedInterface, Recorded},
    {"com_timestamps", 0, NotUsedInterface, "con_timestamps shows this console's times."},
    {"cl_logchat", 0, NotUsedInterface, "Chat is not written to a log file; condump saves this console."},
    {"cl_maxping", 0, NotUsedEngine, Snapshots},
    {"cl_dynamicuserpacket", 0, NotUsedEngine, Snapshots},
    {"cl_smoothensnaplag", 0, NotUsedEngine, Snapshots},
    {"cl_snapordertolerance", 0, NotUsedEngine, Snapshots},
    {"cl_maxpacketusercmds", 0, NotUsedEngine, Snapshots},
};

// Ties the table to the count in the header, so adding or removing a row stops the build until
// ZvkForeignNameCount is changed with it.
static_assert(std::size(Names) == ZvkForeignNameCount);

// Kept out of Names on purpose of matching: as a prefix row there it would also take "+5", while
// ZvkFindForeignName gives this row only after checking that a letter follows the sign. It is
// therefore absent from what ZvkForeignNames returns. The same row serves "-" words.
constexpr FZvkForeignNameInfo KeyActionRow = {"+", 1, KeyAction, ""};

// Used by ZvkHasOtherGamePrefix alone; ZvkFindForeignName never looks here. Each entry keeps its
// underscore, so "cgfoo" does not count as a "cg_" name.
constexpr const char* OtherGamePrefixes[] = {"cg_", "r_",   "cl_", "com_", "s_",  "m_",  "sv_",  "g_",  "ui_",
                                             "con_", "in_", "net_", "fs_", "db_", "x3_", "mv_", "bot_", "se_"};

// Plain range tests do not depend on the locale and accept any char value, whereas std::isalpha is
// undefined for negative ones.
bool IsAsciiLetter(char C)
{
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

// Gives the sentence for rows that carry none of their own. Reached through ZvkForeignNameReason.
const char* DefaultReason(EZvkForeignNameKind Kind)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point at
    // a newly added kind. A value outside the enum falls through to the return at the end.
    switch (Kind)
    {
    case PhysicsRate:
        // The figure follows from the step: 1000 ms / 8 ms = 125. At 60 fps a frame lasts about
        // 16.7 ms, so two or three steps run on the same input.
        return "Physics always steps at 8 ms. At 125 fps or more every step gets fresh input; below that, steps share it.";
    case RaceRules:
        return "That changes the race rules. Only move and loadout change them, each on its own boards.";
    case Assist:
        return "Nothing in Halvorinth steers your view or presses keys for you.";
    case Admin:
        return "admin covers server commands; nothing that holds a password is ever kept.";
    case OutsideProgram:
        return "Halvorinth starts no outside program: demo_export (or video) writes PNG frames instead.";
    case KeyAction:
        return "Movement, fire and weapons work on keys: Settings > Controls, or bind <action> <key>.";
    case NotUsedInterface:
    case NotUsedEngine:
        return "Not used in Halvorinth.";
    // This kind has no general sentence, because the answer depends on the command. Every KeyOnly
    // row must therefore bring its own text.
    case KeyOnly:
        break;
    }
    return "";
}

// Joins the three parts without adding spaces or brackets: Head has to end with the opening
// bracket and Tail has to start with the closing one. Action is the name of a bindable action,
// such as SavePosition, and not the console word the player typed.
std::string WithKey(const char* Head, const FZvkPreferences& Preferences, const char* Action, const char* Tail)
{
    return Head + Preferences.GetActionKeyText(Action) + Tail;
}
}

// PhysicsRate counts as well, although its name does not say so: a pmove or fps line in a cfg is
// passed over like an unused drawing setting. A kind added later is treated as refused until it is
// listed here.
bool FZvkForeignNameInfo::IsNotUsed() const
{
    return Kind == PhysicsRate || Kind == NotUsedInterface || Kind == NotUsedEngine;
}

// The rows have static storage, so pointers and references to them stay valid for the whole run.
TZvkRowView<FZvkForeignNameInfo> ZvkForeignNames()
{
    return {Names, std::size(Names)};
}

const FZvkForeignNameInfo& ZvkKeyActionForeignName()
{
    return KeyActionRow;
}

// Word is compared as it comes: unlike ZvkKeyOnlyCommandHint, this drops no spaces and no leading
// slash, so the caller does that first. The result points into static tables and is never owned by
// the caller.
const FZvkForeignNameInfo* ZvkFindForeignName(std::string_view Word)
{
    // Whole names need a full pass of their own before any prefix is tried, otherwise a prefix row
    // higher in the table could hide an exact row below it.
    for (const FZvkForeignNameInfo& Row : Names)
        if (!Row.bPrefix && hv::ZvkEqualsIgnoreCase(Row.Name, Word))
            return &Row;
    for (const FZvkForeignNameInfo& Row : Names)
        if (Row.bPrefix && hv::ZvkStartsWithIgnoreCase(Word, Row.Name))
            return &Row;
    // "+button12" never gets here, as its own row has matched already, while "+attack" does. The
    // size test guards Word[1], and the letter test lets "-1" or a lone "+" end as null.
    if (Word.size() >= 2 && (Word[0] == '+' || Word[0] == '-') && IsAsciiLetter(Word[1]))
        return &KeyActionRow;
    return nullptr;
}

// Reason must point at a string, never be null, since its first character is read to choose
// between the row's text and the kind's.
std::string ZvkForeignNameReason(const FZvkForeignNameInfo& Row)
{
    return *Row.Reason ? Row.Reason : DefaultReason(Row.Kind);
}

// Chooses by the typed word and not by the row, because only the word tells which action's key to
// look up. Rows of any other kind get their usual sentence, so the caller need not sort them out
// first.
std::string ZvkKeyOnlyCommandHint(const FZvkForeignNameInfo& Row, std::string_view Word, const FZvkPreferences& Preferences)
{
    if (!Row.IsKeyOnly())
        return ZvkForeignNameReason(Row);
    // The comparisons below are exact, so the word is brought to one form first: "/SavePos"
    // becomes "savepos".
    const std::string Name = hv::ZvkLowerAscii(ZvkDropCommandSlash(ZvkTrimConsole(Word)));
    if (Name == "savepos")
        return WithKey("Save position works on its key (", Preferences, "SavePosition", "): bind <key> savepos.");
    if (Name == "respos" || Name == "restorepos" || Name == "loadpos")
        return WithKey("Restore position works on its key (", Preferences, "RestorePosition", "): bind <key> respos.");
    if (Name == "messagemode")
        return WithKey("Quick chat opens on its key (", Preferences, "QuickChat", "): say <message> sends one from here.");
    if (Name == "chatwindow")
        return WithKey("The chat window opens on its key (", Preferences, "Chat", "): bind <key> chatwindow.");
    // Reached by key-only names without a branch above, such as messagemode2 and messagemode3,
    // whose row text already gives a bind line.
    return ZvkForeignNameReason(Row);
}

// Says nothing about whether the name is known: "cg_fov" and an invented "cg_" name both give
// true.
bool ZvkHasOtherGamePrefix(std::string_view Word)
{
    const std::string Name(ZvkDropCommandSlash(ZvkTrimConsole(Word)));
    return std::any_of(std::begin(OtherGamePrefixes), std::end(OtherGamePrefixes), [&](std::string_view Prefix) {
        // The length must be strictly greater, so "cg_" alone gives false and "cg_x" gives true.
        return Name.size() > Prefix.size() && hv::ZvkStartsWithIgnoreCase(Name, Prefix);
    });
}
