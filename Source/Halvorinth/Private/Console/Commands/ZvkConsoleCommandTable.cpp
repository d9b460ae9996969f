#include "Game/Console/Public/ZvkConsoleCommandTable.h"

#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

namespace
{
using enum EZvkConsoleCategory;

constexpr uint8_t S = 1; // a setting
constexpr uint8_t L = 1; // listed

// In listing order within each category, except zoomfov, which lists last
// under HUD from its place among the graphics rows.
constexpr FZvkConsoleCommandInfo Commands[] = {
    {"help", nullptr, Game, "[command]", "Lists every command, or explains one.", 0, L},
    {"clear", nullptr, Game, "", "Clears this console; the chat keeps its lines.", 0, L},
    {"status", nullptr, Game, "", "Who is on this server, what they race and their ping.", 0, L},
    {"quit", nullptr, Game, "", "Quits the game.", 0, L},
    {"demos", nullptr, Game, "", "Lists your demos, newest first.", 0, L},
    {"demo_play", nullptr, Game, "<id>", "Plays one of your demos; demos lists them.", 0, L},
    {"demo_pause", nullptr, Game, "", "Pauses the demo playing.", 0, L},
    {"demo_resume", nullptr, Game, "", "Resumes the paused demo.", 0, L},
    {"demo_seek", nullptr, Game, "<seconds>", "Seeks from the beginning of the demo, including its lead-in.", 0, L},
    {"demo_speed", nullptr, Game, "<0.1–4>", "The demo's playback speed; 1 is normal.", 0, L},
    {"demo_view", nullptr, Game, "<number>", "Watches the demo through the camera of that number.", 0, L},
    {"demo_present", nullptr, Game, "<id>", "Shows one of your demos to this server; others watch it with demo_watch.", 0, L},
    {"demo_watch", nullptr, Game, "[show]", "Lists the demos shown on this server, or watches one.", 0, L},
    {"demo_live", nullptr, Game, "", "Follows the presenter's demo as it plays.", 0, L},
    {"demo_leave", nullptr, Game, "", "Stops watching a shown demo.", 0, L},
    {"demo_stop", nullptr, Game, "", "Stops the demo playing.", 0, L},
    {"demo_folder", nullptr, Game, "", "Opens the folder that keeps your demos.", 0, L},
    {"demo_export", nullptr, Game, "<1-240>", "Exports PNG frames at this frame rate for FFmpeg; no audio track.", 0, L},
    {"move", nullptr, Game, "cpm|vq3|halv|slick", "Movement mode; the run restarts at the spawn, on that mode's board.", 0, L},
    {"spectate", nullptr, Game, "[0|1]", "Watches the other racers; spectate 0 joins the game again.", 0, L},
    {"noclip", nullptr, Game, "",
     "Fly through the map; fire to go faster. No runs or saves: toggled off you stay where you are, practice until "
     "you restart. Bind with bind Noclip N.",
     0, L},
    {"follow", nullptr, Game, "[name]", "While you spectate, follows the next racer or the one named.", 0, L},
    {"savepoint", nullptr, Game, "[set|clear]", "Makes this spot your spawn; savepoint clear removes it.", 0, L},
    {"undo_position", "undoposition", Game, "",
     "Recovers the previous saved practice position without teleporting; up to 15 undo steps.", 0, L},
    {"randommap", nullptr, Game, "", "Loads a course picked at random.", 0, L},
    {"kill", "restart", Game, "", "Back to your save point or the spawn: a new attempt, as the Restart key.", 0, L},
    {"viewpos", nullptr, Game, "", "Where you are and where you look, as setviewpos takes it.", 0, L},
    {"map", nullptr, Game, "<course> [confirm]", "Loads a course; online, picks the room's course as the map browser does.", 0, L},
    {"maplist", "maps", Game, "", "Lists the courses you can race.", 0, L},
    {"team", nullptr, Game, "<team>", "Joins a team on this server.", 0, L},
    {"demo", nullptr, Game, "<id>", "Plays one of your demos, as demo_play does.", 0, L},
    {"record", nullptr, Game, "", "Records a demo from now until stoprecord.", 0, L},
    {"stoprecord", nullptr, Game, "", "Stops the demo recording that record started.", 0, L},
    {"video", nullptr, Game, "[1–240]", "Writes PNG frames of the demo playing, as demo_export does.", 0, L},
    {"timescale", nullptr, Game, "<0.1-1>",
     "Slow motion (1 is normal): a run timed under it is TAS. A demo playing: its speed (0.1-4).", 0, L},
    {"tas_slowmo", nullptr, Game, "", "Turns TAS slow motion on or off.", 0, L},
    {"tas_pause", nullptr, Game, "", "Pauses or resumes the run, for TAS.", 0, L},
    {"tas_step", nullptr, Game, "", "Steps one tick on while paused; held on its key, plays on.", 0, L},
    {"tas_rewind", nullptr, Game, "", "Goes one tick back (up to 30 s of this run), paused; held on its key, rewinds.", 0, L},
    {"setviewpos", nullptr, Game, "<x> <y> <z> [yaw [pitch]]", "Puts you at a spot, as viewpos shows it; practice only.", 0, L},
    {"top", "topmain", Game, "[style] [rl|pg|rlpg]", "The board's top ten; a style (quajk is halv) shows that board offline.", 0, L},
    {"rank", nullptr, Game, "[style] [rl|pg|rlpg]", "Your place on the board.", 0, L},
    {"pb", nullptr, Game, "[style] [rl|pg|rlpg]", "Your personal best on the board.", 0, L},
    {"splits", nullptr, Game, "", "Your best split at each checkpoint of this board.", 0, L},
    {"screenshot", nullptr, Game, "[name]", "Saves a screenshot as a PNG file.", 0, L},
    {"condump", nullptr, Game, "<file>", "Saves this console's lines to a text file.", 0, L},
    {"toggleconsole", nullptr, Game, "", "Opens or closes this console.", 0, L},
    {"echo", nullptr, Game, "<text>", "Prints the text in this console.", 0, L},
    {"find", nullptr, Game, "<text>", "Lists the commands and settings whose name or help has the text.", 0, L},
    {"cvarlist", nullptr, Game, "[filter]", "Every setting and its value, Quake 3 names too.", 0, L},
    {"cmdlist", nullptr, Game, "[filter]", "Every command's name.", 0, L},
    {"set", "seta", Game, "<setting> <value>",
     "Sets a setting (saved), or a variable for vstr: set's lasts this session, seta's for good.", 0, L},
    {"toggle", nullptr, Game, "<setting> [values]", "Flips a switch or steps a choice; given values, steps through them.", 0, L},
    {"cvar_reset", nullptr, Game, "<setting>", "Puts one setting back to its default.", 0, L},
    {"cvar_restart", nullptr, Game, "confirm", "Every HUD, helper, audio, graphics and controls setting back to its default.", 0, L},

    {"hide", nullptr, Online, "[on|off]", "Hides your figure from the other racers on this server.", 0, L},
    {"say", nullptr, Online, "<message>", "Sends a chat message.", 0, L},
    {"connect", nullptr, Online, "<host[:port]>", "Joins a server; the port is 27961 unless given.", 0, L},
    {"reconnect", nullptr, Online, "", "Joins the last server again.", 0, L},
    {"disconnect", "disco", Online, "", "Leaves the server for the main menu.", 0, L},
    {"callvote", nullptr, Online, "map <map>|random|extend 10|30|60", "Calls a vote on the server.", 0, 0},
    {"vote", nullptr, Online, "<map>", "Votes for a course in the map vote.", 0, 0},
    {"yes", nullptr, Online, "", "Votes yes in the vote running (F1).", 0, 0},
    {"no", nullptr, Online, "", "Votes no in the vote running (F2).", 0, 0},
    {"admin", nullptr, Online, "<command>", "Sends a command to the server's admin; never kept in any history.", 0, L},
    {"msg", "w", Online, "<name> <message>", "A private message; a name with spaces goes in quotes.", 0, L},
    {"r", nullptr, Online, "<message>", "Answers the last private message.", 0, L},
    {"say_team", nullptr, Online, "<message>", "Sends a chat message to the racers near you.", 0, L},
    {"tell", nullptr, Online, "<name> <message>", "A private message, as msg sends it.", 0, L},
    {"players", "who", Online, "", "Who is on this server: their map, style, best and ping.", 0, L},
    {"serverinfo", nullptr, Online, "", "This server's name, address and rules.", 0, L},
    {"ping", nullptr, Online, "", "Your ping to this server.", 0, L},

    {"name", nullptr, Player, "<name>", "Your name; ^1 to ^7 or ^xRGB colour the letters after them.", S, L},
    {"suit", nullptr, Player, "auto|<colour>|rgb", "Your suit's light; auto picks it from your name.", S, L},
    {"gun", nullptr, Player, "1–8|none", "Your gun, for show.", 0, 0},
    {"showgun", nullptr, Player, "on|off", "Shows the weapon in your hands.", S, L},
    {"loadout", nullptr, Player, "[set]", "Your movement weapons; the run restarts on that set's boards.", 0, L},
    {"q3folder", nullptr, Player, "[folder|none]", "Your Quake III folder, the one holding baseq3.", 0, L},

    {"speedo", nullptr, Hud, "signal|focus|corner", "Where the speedometer sits.", S, L},
    {"speedo_size", nullptr, Hud, "50–180", "Speedometer size, in percent.", S, L},
    {"speedo_color", nullptr, Hud, "coloured|white", "The speedometer's colour.", S, L},
    {"speedo_start", nullptr, Hud, "on|off", "Shows your speed at the start line.", S, L},
    {"speedo_jumps", nullptr, Hud, "on|off", "Shows your speed at each jump.", S, L},
    {"speedo_jumps_color", nullptr, Hud, "coloured|white", "The jump speeds' colour.", S, L},
    {"timer_size", nullptr, Hud, "50–180", "Race timer size, in percent.", S, L},
    {"crosshair", nullptr, Hud, "on|off", "Shows the crosshair.", S, L},
    {"crosshair_style", nullptr, Hud, "plus|dot|line", "The crosshair's shape.", S, L},
    {"crosshair_size", nullptr, Hud, "50–250", "Crosshair size, in percent.", S, L},
    {"movekeys", nullptr, Hud, "on|off", "Shows the movement keys you hold.", S, L},
    {"camera", nullptr, Hud, "first|third", "Your view: first or third person.", S, L},
    {"fov", nullptr, Hud, "70–140", "First-person field of view, in degrees across your screen.", S, L},
    {"fov3", nullptr, Hud, "70–140", "Third-person field of view, in degrees across your screen.", S, L},
    {"camdist", nullptr, Hud, "60–300", "How far the third-person camera stays behind you.", S, L},
    {"racers", nullptr, Hud, "on|off", "Shows the other racers.", S, L},
    {"ghost", nullptr, Hud, "on|off", "Shows the ghost of your personal best.", S, L},
    {"recordghost", nullptr, Hud, "on|off", "Shows the ghost of the server record.", S, L},
    {"chatbubbles", nullptr, Hud, "on|off", "Chat bubbles over players typing; this session only.", 0, L},

    {"helper", nullptr, StrafeHelper, "off|classic|cgaz", "The strafehelper's layout, or off.", S, L},
    {"helper_lines", nullptr, StrafeHelper, "w wa wd a d s sa sd rear center", "The lines drawn; +rear or -center changes one.", S, L},
    {"helper_look", nullptr, StrafeHelper, "fan|ticks", "The lines drawn as a fan or as ticks.", S, L},
    {"helper_style", nullptr, StrafeHelper, "tube|needle|chevron|rail|afterimage", "The lines' style.", S, L},
    {"helper_width", nullptr, StrafeHelper, "0.25–5", "The lines' width.", S, L},
    {"helper_offset", nullptr, StrafeHelper, "0–2", "How far past the best angle the lines sit, in degrees.", S, L},
    {"helper_cutoff", nullptr, StrafeHelper, "0–230", "Hides the lines' lower part, in 640x480 pixels.", S, L},
    {"helper_color", nullptr, StrafeHelper, "<swatch>|rrggbb", "The held keys' line colour.", S, L},
    {"helper_alpha", nullptr, StrafeHelper, "25–255", "The held keys' line alpha.", S, L},
    {"helper_inactive", nullptr, StrafeHelper, "0–255", "The other lines' alpha.", S, L},

    {"volume", nullptr, Audio, "0–1", "Sound volume.", S, L},
    {"music", nullptr, Audio, "0–1", "Music volume.", S, L},
    {"chime", nullptr, Audio, "on|off", "A chime when a chat message comes in.", S, L},

    {"sensitivity", "sens", Controls, "0.05–20", "Mouse sensitivity.", S, L},
    {"invert", nullptr, Controls, "on|off", "Inverts the mouse's up and down.", S, L},
    {"wheel", nullptr, Controls, "jump|weapons|off", "What the mouse wheel does.", S, L},
    {"bind", nullptr, Controls, "<key> <command> | <action> <key>",
     "Puts a command on a key (bind space +moveup), or an action's first key on one (bind jump space).", 0, L},
    {"binds", nullptr, Controls, "", "Your keys and what each does.", 0, L},
    {"bindlist", nullptr, Controls, "", "Every bind, as a cfg file writes it.", 0, L},
    {"unbind", nullptr, Controls, "<key>|<action>", "Takes the command off a key, or an action's keys off it.", 0, L},
    {"unbindall", nullptr, Controls, "confirm", "Takes every bind off; bind_defaults puts them back.", 0, L},
    {"bind_defaults", nullptr, Controls, "[action]", "Puts the default keys back, for one action or for all.", 0, L},

    {"fullscreen", nullptr, Graphics, "on|off", "Fullscreen, or a window.", S, L},
    {"res", nullptr, Graphics, "<width>x<height>", "Display resolution.", S, L},
    {"quality", nullptr, Graphics, "low|medium|high|epic", "The quality preset of textures and effects.", S, L},
    {"renderscale", "resscale", Graphics, "50–100", "Render scale, in percent of the resolution.", S, L},
    {"maxfps", nullptr, Graphics, "0|30–1000", "Frame rate limit; 0 is unlimited.", S, L},
    {"r_gamma", nullptr, Graphics, "0.5-2", "Display gamma: 1 is normal, higher is brighter.", S, L},
    {"r_showclip", nullptr, Graphics, "on|off", "Shows the clip brushes.", S, L},
    {"zoomfov", nullptr, Hud, "10-70", "Field of view while holding Zoom, in degrees across your screen.", S, L},
    {"r_fullbright", nullptr, Graphics, "on|off", "Draws the course without its lighting.", S, L},
    {"showfps", nullptr, Graphics, "on|off", "Shows your frame rate.", S, L},
    {"lagometer", nullptr, Graphics, "on|off", "Shows the lagometer.", S, L},
    {"vsync", nullptr, Graphics, "on|off", "Waits for your display's refresh.", S, L},
    {"reflections", nullptr, Graphics, "off|half|full", "Road reflections.", S, L},
    {"vid_restart", nullptr, Graphics, "", "Applies r_mode -1, r_customwidth, r_customheight and r_fullscreen.", 0, L},

    {"alias", nullptr, Scripts, "<name> <commands>", "Gives a list of commands a name that runs them.", 0, L},
    {"unalias", nullptr, Scripts, "<name>", "Removes an alias.", 0, L},
    {"aliaslist", nullptr, Scripts, "", "Lists your aliases.", 0, L},
    {"vstr", nullptr, Scripts, "<variable>", "Runs the commands a variable holds.", 0, L},
    {"unset", nullptr, Scripts, "<variable>", "Removes a variable.", 0, L},
    {"wait", nullptr, Scripts, "[frames]", "Waits 1 to 1000 frames before the rest of the line runs.", 0, L},
    {"stopscripts", nullptr, Scripts, "", "Stops every waiting script.", 0, L},
    {"exec", nullptr, Scripts, "<file> [verbose]",
     "Runs a cfg file from your profile's cfg folder; another game's config is imported, with a summary.", 0, L},
    {"writeconfig", nullptr, Scripts, "<file>",
     "Writes your binds, aliases and variables to a cfg file; the one it replaces is kept as .bak.", 0, L},
    {"cfglist", nullptr, Scripts, "", "Lists the cfg files in your profile's cfg folder.", 0, L},
};

static_assert(std::size(Commands) == ZvkConsoleCommandCount);

constexpr const char* Headings[ZvkConsoleCategoryCount] = {"GAME",         "ONLINE", "PLAYER",   "HUD",      "STRAFEHELPER",
                                                           "AUDIO",        "CONTROLS", "GRAPHICS", "SCRIPTS"};

bool IsCommandSeparator(char C)
{
    return C == ';' || C == '\n' || C == '\r';
}

// Reads no further than the longest chat word: a line is split in one pass
// however many commands it holds.
bool StartsWithChatWord(std::string_view Text)
{
    constexpr size_t LongestChatWord = 8;
    Text = ZvkDropCommandSlash(Text);
    size_t End = 0;
    while (End < Text.size() && End <= LongestChatWord && !ZvkIsConsoleSpace(Text[End]))
        ++End;
    return End <= LongestChatWord && ZvkIsChatCommandWord(Text.substr(0, End));
}

void AddCommand(std::vector<std::string>& Commands, std::string_view Text)
{
    std::string Command(ZvkDropCommandSlash(ZvkTrimConsole(Text)));
    if (!Command.empty())
        Commands.push_back(std::move(Command));
}

// UTF-8 bytes of the character that starts with Lead, and its UTF-16 units.
void CharacterSize(unsigned char Lead, size_t& OutBytes, size_t& OutUnits)
{
    OutBytes = Lead < 0x80 ? 1 : Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : Lead >= 0xC0 ? 2 : 1;
    OutUnits = OutBytes == 4 ? 2 : 1;
}
}

const char* ZvkConsoleCategoryHeading(EZvkConsoleCategory Category)
{
    const size_t Index = static_cast<size_t>(Category);
    return Index < std::size(Headings) ? Headings[Index] : "";
}

bool FZvkConsoleCommandInfo::IsHidden() const
{
    if (bListed)
        return false;
    const std::string_view Word = Name;
    if (Word == "gun")
        return ZvkQuakeArsenalOnly();
    return Word == "callvote" || Word == "vote" || Word == "yes" || Word == "no";
}

TZvkRowView<FZvkConsoleCommandInfo> ZvkConsoleCommands()
{
    return {Commands, std::size(Commands)};
}

const FZvkConsoleCommandInfo* ZvkFindConsoleCommand(std::string_view Word)
{
    const std::string Trimmed = ZvkTrimConsole(Word);
    if (Trimmed.empty() || ZvkConsoleTextLength(Trimmed) > 32)
        return nullptr;
    for (const FZvkConsoleCommandInfo& Row : Commands)
        if (ZvkEqualsIgnoreCase(Row.Name, Trimmed) || (Row.Alias && ZvkEqualsIgnoreCase(Row.Alias, Trimmed)))
            return &Row;
    return nullptr;
}

bool ZvkIsConsoleCommand(std::string_view EngineName)
{
    if (EngineName.empty() || ZvkEqualsIgnoreCase(EngineName, "None"))
        return false;
    return std::any_of(std::begin(Commands), std::end(Commands),
                       [&](const FZvkConsoleCommandInfo& Row) { return ZvkEqualsIgnoreCase(Row.Name, EngineName); });
}

std::vector<std::string> ZvkTokenizeArgs(std::string_view Text)
{
    std::vector<std::string> Words;
    size_t At = 0;
    while (true)
    {
        while (At < Text.size() && ZvkIsConsoleSpace(Text[At]))
            ++At;
        if (At >= Text.size() || Text.substr(At, 2) == "//")
            break;
        if (Text[At] == '"')
        {
            const size_t Close = Text.find('"', At + 1);
            const size_t End = Close == std::string_view::npos ? Text.size() : Close;
            Words.emplace_back(Text.substr(At + 1, End - At - 1));
            At = End == Text.size() ? End : End + 1;
            continue;
        }
        const size_t Start = At;
        while (At < Text.size() && !ZvkIsConsoleSpace(Text[At]))
            ++At;
        Words.emplace_back(Text.substr(Start, At - Start));
    }
    return Words;
}

std::vector<std::string> ZvkSplitCommands(std::string_view Line, bool bChatTakesRest)
{
    std::vector<std::string> Commands;
    size_t Start = 0;
    // Only moves forward, so that runs of spaces are skipped once however
    // many empty commands they hold.
    size_t WordStart = 0;
    while (Start < Line.size())
    {
        if (bChatTakesRest)
        {
            WordStart = std::max(WordStart, Start);
            while (WordStart < Line.size() && ZvkIsConsoleSpace(Line[WordStart]))
                ++WordStart;
            if (StartsWithChatWord(Line.substr(WordStart)))
            {
                AddCommand(Commands, Line.substr(Start));
                return Commands;
            }
        }
        bool bInQuotes = false;
        size_t At = Start;
        for (; At < Line.size(); ++At)
        {
            const char C = Line[At];
            if (C == '"')
                bInQuotes = !bInQuotes;
            else if (!bInQuotes && IsCommandSeparator(C))
                break;
            else if (!bInQuotes && C == '/' && At + 1 < Line.size() && Line[At + 1] == '/')
            {
                AddCommand(Commands, Line.substr(Start, At - Start));
                return Commands;
            }
        }
        AddCommand(Commands, Line.substr(Start, At - Start));
        Start = At + 1;
    }
    return Commands;
}

void ZvkSplitCommandWord(std::string_view Command, std::string& OutWord, std::string& OutRest)
{
    const std::string Trimmed = ZvkTrimConsole(Command);
    const std::string_view Text = ZvkDropCommandSlash(Trimmed);
    size_t Space = 0;
    while (Space < Text.size() && !ZvkIsConsoleSpace(Text[Space]))
        ++Space;
    OutWord = ZvkLowerAscii(Text.substr(0, Space));
    size_t RestStart = std::min(Space + 1, Text.size());
    while (RestStart < Text.size() && ZvkIsConsoleSpace(Text[RestStart]))
        ++RestStart;
    OutRest = std::string(Text.substr(RestStart));
}

std::vector<std::string> ZvkSplitAtSpace(std::string_view Text)
{
    std::vector<std::string> Words;
    size_t At = 0;
    while (At < Text.size())
    {
        while (At < Text.size() && ZvkIsConsoleSpace(Text[At]))
            ++At;
        const size_t Start = At;
        while (At < Text.size() && !ZvkIsConsoleSpace(Text[At]))
            ++At;
        if (At > Start)
            Words.emplace_back(Text.substr(Start, At - Start));
    }
    return Words;
}

std::string ZvkJoinWords(const std::vector<std::string>& Words, std::string_view Joiner)
{
    std::string Text;
    for (size_t Index = 0; Index < Words.size(); ++Index)
    {
        if (Index)
            Text += Joiner;
        Text += Words[Index];
    }
    return Text;
}

bool ZvkIsHalvStyleWord(std::string_view Word)
{
    const std::string Trimmed = ZvkTrimConsole(Word);
    return ZvkEqualsIgnoreCase(Trimmed, "halv") || ZvkEqualsIgnoreCase(Trimmed, "quajk") || ZvkEqualsIgnoreCase(Trimmed, "vadid");
}

bool ZvkIsConsoleSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\v' || C == '\f' || C == '\r';
}

std::string ZvkTrimConsole(std::string_view Text)
{
    size_t Start = 0, End = Text.size();
    while (Start < End && ZvkIsConsoleSpace(Text[Start]))
        ++Start;
    while (End > Start && ZvkIsConsoleSpace(Text[End - 1]))
        --End;
    return std::string(Text.substr(Start, End - Start));
}

std::string_view ZvkDropCommandSlash(std::string_view Text)
{
    return !Text.empty() && (Text[0] == '/' || Text[0] == '\\') ? Text.substr(1) : Text;
}

size_t ZvkConsoleTextLength(std::string_view Text)
{
    size_t Units = 0;
    for (size_t At = 0; At < Text.size();)
    {
        size_t Bytes, CharUnits;
        CharacterSize(static_cast<unsigned char>(Text[At]), Bytes, CharUnits);
        At += Bytes;
        Units += CharUnits;
    }
    return Units;
}

std::string ZvkConsoleTextLeft(std::string_view Text, size_t Units)
{
    size_t At = 0, Taken = 0;
    while (At < Text.size())
    {
        size_t Bytes, CharUnits;
        CharacterSize(static_cast<unsigned char>(Text[At]), Bytes, CharUnits);
        if (Taken + CharUnits > Units)
            break;
        Taken += CharUnits;
        At = std::min(At + Bytes, Text.size());
    }
    return std::string(Text.substr(0, At));
}

std::string ZvkConsolePadRight(std::string_view Text, size_t Units)
{
    std::string Padded(Text);
    const size_t Length = ZvkConsoleTextLength(Text);
    if (Length < Units)
        Padded.append(Units - Length, ' ');
    return Padded;
}

bool ZvkContainsIgnoreCase(std::string_view Text, std::string_view Needle)
{
    return ZvkLowerAscii(Text).find(ZvkLowerAscii(Needle)) != std::string::npos;
}
