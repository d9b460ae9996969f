/*
 * Holds the console's command table and the text helpers that turn a typed line into commands,
 * words and arguments. A line goes through ZvkSplitCommands, then ZvkSplitCommandWord parts each
 * command into a lowercased word and its untouched rest; ZvkFindConsoleCommand looks such a word
 * up in the table, and ZvkTokenizeArgs or ZvkSplitAtSpace can cut the rest into arguments. Text
 * widths are counted in UTF-16 units over UTF-8 bytes, so lengths, cuts and padding agree with one
 * another. The table is constant and the helpers keep no state between calls.
 */
#include "Game/Console/Public/ZvkConsoleCommandTable.h"

#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Console/Public/ZvkConsoleExecute.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

namespace
{
// Indexed by the numeric value of EZvkConsoleCategory, so the order here has to follow the enum's.
// A heading too many fails to compile, but one too few does not: the last slot would be a null
// pointer, which ZvkConsoleCategoryHeading would hand on as it is. A new category therefore needs
// its heading added in the same position.
constexpr const char* Headings[ZvkConsoleCategoryCount] = {"GAME",         "ONLINE", "PLAYER",   "HUD",      "STRAFEHELPER",
                                                           "AUDIO",        "CONTROLS", "GRAPHICS", "SCRIPTS"};

// Line breaks separate commands just as a semicolon does, so pasted or loaded text of several
// lines can be split in one call. A "\r\n" pair counts as two separators; the empty command
// between them is dropped by AddCommand.
bool IsCommandSeparator(char C)
{
    return C == ';' || C == '\n' || C == '\r';
}

// Reads no further than the longest chat word: a line is split in one pass
// however many commands it holds.
bool StartsWithChatWord(std::string_view Text)
{
    // Has to be at least as long as the longest word ZvkIsChatCommandWord accepts. The table's
    // "say_team" is exactly 8 characters; a longer chat word would be refused here before
    // ZvkIsChatCommandWord saw it.
    constexpr size_t LongestChatWord = 8;
    Text = ZvkDropCommandSlash(Text);
    size_t End = 0;
    // The bound is inclusive so that End can reach 9, which tells a word that is too long from one
    // that just fits. "say_team hi" stops at the space with End 8 and is looked up; "say_teams"
    // stops with End 9 and is refused. Only a space ends the word, so a separator typed straight
    // after it, as in "say;", is looked up as part of the word.
    while (End < Text.size() && End <= LongestChatWord && !ZvkIsConsoleSpace(Text[End]))
        ++End;
    return End <= LongestChatWord && ZvkIsChatCommandWord(Text.substr(0, End));
}

// Adds one command without its outer spaces and its leading slash. Text that holds nothing else,
// such as the gap in "clear;;status" or a lone "/", adds no entry, so callers of ZvkSplitCommands
// get no empty strings.
void AddCommand(std::vector<std::string>& Commands, std::string_view Text)
{
    // Trimming comes first, since ZvkDropCommandSlash looks only at the very first character: "
    // /clear " becomes "/clear" and then "clear". The slash helper returns a view into the
    // temporary that ZvkTrimConsole made, so the copy into Command has to happen in this same
    // expression; a string_view kept here would dangle on the next line.
    std::string Command(ZvkDropCommandSlash(ZvkTrimConsole(Text)));
    if (!Command.empty())
        Commands.push_back(std::move(Command));
}

// UTF-8 bytes of the character that starts with Lead, and its UTF-16 units.
void CharacterSize(unsigned char Lead, size_t& OutBytes, size_t& OutUnits)
{
    // The tests run from the highest lead byte down after the ASCII case, so the first that holds
    // gives the size: 0xE2, which starts an en dash, fails 0xF0 and passes 0xE0, giving 3 bytes. A
    // continuation byte, 0x80 to 0xBF, is no valid start and counts as 1. The size is thus never
    // 0, which is what lets the loops below advance and end on malformed text. It comes from the
    // lead byte alone, so it can reach past the end of text that is cut short.
    OutBytes = Lead < 0x80 ? 1 : Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : Lead >= 0xC0 ? 2 : 1;
    // Characters of four UTF-8 bytes lie above U+FFFF and take a surrogate pair in UTF-16; shorter
    // ones take a single unit.
    OutUnits = OutBytes == 4 ? 2 : 1;
}
}

const char* ZvkConsoleCategoryHeading(EZvkConsoleCategory Category)
{
    // The cast makes a negative value a huge index, so the one upper bound check below catches
    // values off either end of the enum. They get an empty heading and not a null pointer, so the
    // result can be printed without a test.
    const size_t Index = static_cast<size_t>(Category);
    return Index < std::size(Headings) ? Headings[Index] : "";
}

// Tells whether listings should leave this row out. It has no say in whether the command can be
// found: ZvkFindConsoleCommand and ZvkIsConsoleCommand do not consult it, so a hidden row such as
// callvote still answers to its name.
bool FZvkConsoleCommandInfo::IsHidden() const
{
    // A listed row is never hidden. One that is not listed shows only if it has bShownWithGuns set
    // and ZvkQuakeArsenalOnly() is false: "gun" comes and goes with that call, while "vote", which
    // lacks the flag, stays hidden whatever it returns. The call is made each time, so the answer
    // can change between two listings.
    return !bListed && (!bShownWithGuns || ZvkQuakeArsenalOnly());
}

// The one table behind lookup, listing, completion and history. A row is carried out in one of
// three ways: through a FZvkConsole method in Run, through a Runner value (Host or Registered), or
// as a setting marked bSetting. Some methods serve several rows: RunTasCommand stands behind the
// four tas_ commands and RunDemoStop behind demo_leave and demo_stop, so a change to one reaches
// them all. Designated initialisers must follow the order in which the struct declares its fields;
// leaving a field out gives it the struct's default.
TZvkRowView<FZvkConsoleCommandInfo> ZvkConsoleCommands()
{
    using enum EZvkConsoleCategory;
    using enum EZvkConsoleRunner;
    using enum EZvkCommandClass;
    using enum EZvkArgumentList;
    using enum EZvkHistoryRule;
    using F = FZvkConsole;
    // In listing order within each category, except zoomfov, which lists last
    // under HUD from its place among the graphics rows.
    // clang-format off
    static constexpr FZvkConsoleCommandInfo Commands[] = {
        {.Name = "help", .Category = Game, .ArgumentHint = "[command]", .HelpText = "Lists every command, or explains one.",
         .Run = &F::RunHelp, .Completion = {{.List = HelpWords}}, .History = Always, .bRunsBesidePending = true},
        {.Name = "clear", .Category = Game, .HelpText = "Clears this console; the chat keeps its lines.", .Run = &F::RunClear,
         .bRunsBesidePending = true},
        {.Name = "status", .Category = Game, .HelpText = "Who is on this server, what they race and their ping.", .Run = &F::RunStatus,
         .bRunsBesidePending = true},
        {.Name = "quit", .Category = Game, .HelpText = "Quits the game.", .Run = &F::RunQuit, .Class = Quit},
        {.Name = "demos", .Category = Game, .HelpText = "Lists your demos, newest first.", .Runner = Registered},
        {.Name = "demo_play", .Category = Game, .ArgumentHint = "<id>", .HelpText = "Plays one of your demos; demos lists them.",
         .Run = &F::RunDemoPlay, .Class = DemoPlayback, .Completion = {{.List = DemoIds}}},
        {.Name = "demo_pause", .Category = Game, .HelpText = "Pauses the demo playing.", .Run = &F::RunDemoPause, .Class = DemoPlayback},
        {.Name = "demo_resume", .Category = Game, .HelpText = "Resumes the paused demo.", .Run = &F::RunDemoResume, .Class = DemoPlayback},
        {.Name = "demo_seek", .Category = Game, .ArgumentHint = "<seconds>",
         .HelpText = "Seeks from the beginning of the demo, including its lead-in.", .Run = &F::RunDemoSeek, .Class = DemoPlayback},
        {.Name = "demo_speed", .Category = Game, .ArgumentHint = "<0.1–4>", .HelpText = "The demo's playback speed; 1 is normal.",
         .Run = &F::RunDemoSpeed, .Class = DemoPlayback},
        {.Name = "demo_view", .Category = Game, .ArgumentHint = "<number>",
         .HelpText = "Watches the demo through the camera of that number.", .Run = &F::RunDemoView, .Class = DemoPlayback,
         .Completion = {{"1 3"}}},
        {.Name = "demo_present", .Category = Game, .ArgumentHint = "<id>",
         .HelpText = "Shows one of your demos to this server; others watch it with demo_watch.", .Run = &F::RunDemoPresent, .Class = Server,
         .Completion = {{.List = DemoIds}}},
        {.Name = "demo_watch", .Category = Game, .ArgumentHint = "[show]",
         .HelpText = "Lists the demos shown on this server, or watches one.", .Run = &F::RunDemoWatch, .Class = Server},
        {.Name = "demo_live", .Category = Game, .HelpText = "Follows the presenter's demo as it plays.", .Run = &F::RunDemoLive,
         .Class = Server},
        {.Name = "demo_leave", .Category = Game, .HelpText = "Stops watching a shown demo.", .Run = &F::RunDemoStop, .Class = Server},
        {.Name = "demo_stop", .Category = Game, .HelpText = "Stops the demo playing.", .Run = &F::RunDemoStop, .Class = DemoPlayback},
        {.Name = "demo_folder", .Category = Game, .HelpText = "Opens the folder that keeps your demos.", .Run = &F::RunDemoFolder,
         .Class = WritesFiles},
        {.Name = "demo_export", .Category = Game, .ArgumentHint = "<1-240>",
         .HelpText = "Exports PNG frames at this frame rate for FFmpeg; no audio track.", .Run = &F::RunDemoExport, .Class = WritesFiles},
        {.Name = "move", .Category = Game, .ArgumentHint = "cpm|vq3|halv|slick",
         .HelpText = "Movement mode; the run restarts at the spawn, on that mode's board.", .Run = &F::RunMove, .Class = RunState,
         .Completion = {{"cpm vq3 halv slick quajk"}}, .History = OneArgument,
         .HistoryArguments = "cpm legacy flux slick vq3 classic halv vadid"},
        {.Name = "spectate", .Category = Game, .ArgumentHint = "[0|1]",
         .HelpText = "Watches the other racers; spectate 0 joins the game again.", .Run = &F::RunSpectate, .Class = Server,
         .Completion = {{"0 1"}}, .History = OneArgument, .HistoryArguments = "0 1"},
        {.Name = "noclip", .Category = Game,
         .HelpText = "Fly through the map; fire to go faster. No runs or saves: toggled off you stay where you are, practice until "
                     "you restart. Bind with bind Noclip N.",
         .Run = &F::RunNoclip, .Class = Practice, .bRunsBesidePending = true},
        {.Name = "follow", .Category = Game, .ArgumentHint = "[name]",
         .HelpText = "While you spectate, follows the next racer or the one named.", .Run = &F::RunFollow,
         .Completion = {{.List = PlayerNames}}, .History = Always},
        {.Name = "savepoint", .Category = Game, .ArgumentHint = "[set|clear]",
         .HelpText = "Makes this spot your spawn; savepoint clear removes it.", .Run = &F::RunSavePoint, .Class = RunState,
         .Completion = {{"set clear"}}, .History = OneArgument, .HistoryArguments = "clear set reset", .bRunsBesidePending = true},
        {.Name = "undo_position", .Alias = "undoposition", .Category = Game,
         .HelpText = "Recovers the previous saved practice position without teleporting; up to 15 undo steps.", .Run = &F::RunUndoPosition,
         .Class = Practice, .bRunsBesidePending = true},
        {.Name = "randommap", .Category = Game, .HelpText = "Loads a course picked at random.", .Run = &F::RunRandomMap, .Class = Server},
        {.Name = "kill", .Alias = "restart", .Category = Game,
         .HelpText = "Back to your save point or the spawn: a new attempt, as the Restart key.", .Runner = Host, .Class = RunState,
         .bRunsBesidePending = true},
        {.Name = "viewpos", .Category = Game, .HelpText = "Where you are and where you look, as setviewpos takes it.", .Runner = Host,
         .bRunsBesidePending = true},
        {.Name = "map", .Category = Game, .ArgumentHint = "<course> [confirm]",
         .HelpText = "Loads a course; online, picks the room's course as the map browser does.", .Runner = Host, .Class = Server,
         .Completion = {{.List = Courses}, {"confirm"}}, .History = Always},
        {.Name = "maplist", .Alias = "maps", .Category = Game, .HelpText = "Lists the courses you can race.", .Runner = Host,
         .bRunsBesidePending = true},
        {.Name = "team", .Category = Game, .ArgumentHint = "<team>", .HelpText = "Joins a team on this server.", .Runner = Host,
         .Class = Server, .Completion = {{"s f"}}, .History = Always},
        {.Name = "demo", .Category = Game, .ArgumentHint = "<id>", .HelpText = "Plays one of your demos, as demo_play does.",
         .Runner = Host, .Class = DemoPlayback, .Completion = {{.List = DemoIds}}},
        {.Name = "record", .Category = Game, .HelpText = "Records a demo from now until stoprecord.", .Runner = Host,
         .bRunsBesidePending = true},
        {.Name = "stoprecord", .Category = Game, .HelpText = "Stops the demo recording that record started.", .Runner = Host,
         .bRunsBesidePending = true},
        {.Name = "video", .Category = Game, .ArgumentHint = "[1–240]",
         .HelpText = "Writes PNG frames of the demo playing, as demo_export does.", .Runner = Host, .Class = WritesFiles,
         .History = Always},
        {.Name = "timescale", .Category = Game, .ArgumentHint = "<0.1-1>",
         .HelpText = "Slow motion (1 is normal): a run timed under it is TAS. A demo playing: its speed (0.1-4).", .Runner = Host,
         .Class = Practice, .Completion = {{"0.25 0.5 1"}}, .History = Always, .bRunsBesidePending = true},
        {.Name = "tas_slowmo", .Category = Game, .HelpText = "Turns TAS slow motion on or off.", .Run = &F::RunTasCommand,
         .Class = Practice, .bRunsBesidePending = true},
        {.Name = "tas_pause", .Category = Game, .HelpText = "Pauses or resumes the run, for TAS.", .Run = &F::RunTasCommand,
         .Class = Practice, .bRunsBesidePending = true},
        {.Name = "tas_step", .Category = Game, .HelpText = "Steps one tick on while paused; held on its key, plays on.",
         .Run = &F::RunTasCommand, .Class = Practice, .bRunsBesidePending = true},
        {.Name = "tas_rewind", .Category = Game,
         .HelpText = "Goes one tick back (up to 30 s of this run), paused; held on its key, rewinds.", .Run = &F::RunTasCommand,
         .Class = Practice, .bRunsBesidePending = true},
        {.Name = "setviewpos", .Category = Game, .ArgumentHint = "<x> <y> <z> [yaw [pitch]]",
         .HelpText = "Puts you at a spot, as viewpos shows it; practice only.", .Runner = Host, .Class = Practice, .History = Always,
         .bRunsBesidePending = true},
        {.Name = "top", .Alias = "topmain", .Category = Game, .ArgumentHint = "[style] [rl|pg|rlpg]",
         .HelpText = "The board's top ten; a style (quajk is halv) shows that board offline.", .Runner = Host,
         .Completion = {{"cpm vq3 halv slick quajk"}, {"rl pg rlpg off"}}, .History = Always, .bRunsBesidePending = true},
        {.Name = "rank", .Category = Game, .ArgumentHint = "[style] [rl|pg|rlpg]", .HelpText = "Your place on the board.", .Runner = Host,
         .Completion = {{"cpm vq3 halv slick quajk"}, {"rl pg rlpg off"}}, .History = Always, .bRunsBesidePending = true},
        {.Name = "pb", .Category = Game, .ArgumentHint = "[style] [rl|pg|rlpg]", .HelpText = "Your personal best on the board.",
         .Runner = Host, .Completion = {{"cpm vq3 halv slick quajk"}, {"rl pg rlpg off"}}, .History = Always, .bRunsBesidePending = true},
        {.Name = "splits", .Category = Game, .HelpText = "Your best split at each checkpoint of this board.", .Runner = Host,
         .bRunsBesidePending = true},
        {.Name = "screenshot", .Category = Game, .ArgumentHint = "[name]", .HelpText = "Saves a screenshot as a PNG file.", .Runner = Host,
         .Class = WritesFiles, .History = Always, .bRunsBesidePending = true},
        {.Name = "condump", .Category = Game, .ArgumentHint = "<file>", .HelpText = "Saves this console's lines to a text file.",
         .Runner = Host, .Class = WritesFiles, .History = Always, .bRunsBesidePending = true},
        {.Name = "toggleconsole", .Category = Game, .HelpText = "Opens or closes this console.", .Runner = Host,
         .bRunsBesidePending = true},
        {.Name = "echo", .Category = Game, .ArgumentHint = "<text>", .HelpText = "Prints the text in this console.", .Run = &F::RunEcho,
         .bRunsBesidePending = true},
        {.Name = "find", .Category = Game, .ArgumentHint = "<text>",
         .HelpText = "Lists the commands and settings whose name or help has the text.", .Run = &F::RunFind, .History = Always,
         .bRunsBesidePending = true},
        {.Name = "cvarlist", .Category = Game, .ArgumentHint = "[filter]", .HelpText = "Every setting and its value, Quake 3 names too.",
         .Run = &F::RunCvarList, .History = Always, .bRunsBesidePending = true},
        {.Name = "cmdlist", .Category = Game, .ArgumentHint = "[filter]", .HelpText = "Every command's name.", .Run = &F::RunCmdList,
         .History = Always, .bRunsBesidePending = true},
        {.Name = "set", .Alias = "seta", .Category = Game, .ArgumentHint = "<setting> <value>",
         .HelpText = "Sets a setting (saved), or a variable for vstr: set's lasts this session, seta's for good.", .Run = &F::RunSet,
         .Class = SettingsAndBinds, .Completion = {{.List = SettingNames, .ThenList = VariableNames}, {.List = NamedSettingValues}},
         .History = SettingLine, .bRunsBesidePending = true},
        {.Name = "toggle", .Category = Game, .ArgumentHint = "<setting> [values]",
         .HelpText = "Flips a switch or steps a choice; given values, steps through them.", .Run = &F::RunToggle, .Class = SettingsAndBinds,
         .Completion = {{.List = SettingNames}, {.List = NamedSettingValues}}, .History = SettingLine, .bRunsBesidePending = true},
        {.Name = "cvar_reset", .Category = Game, .ArgumentHint = "<setting>", .HelpText = "Puts one setting back to its default.",
         .Run = &F::RunCvarReset, .Class = SettingsAndBinds, .Completion = {{.List = SettingNames}}, .History = SettingLine,
         .bRunsBesidePending = true},
        {.Name = "cvar_restart", .Category = Game, .ArgumentHint = "confirm",
         .HelpText = "Every HUD, helper, audio, graphics and controls setting back to its default.", .Run = &F::RunCvarRestart,
         .Class = SettingsAndBinds, .Completion = {{"confirm"}}, .History = Always, .bRunsBesidePending = true},

        {.Name = "hide", .Category = Online, .ArgumentHint = "[on|off]",
         .HelpText = "Hides your figure from the other racers on this server.", .Run = &F::RunHide, .Class = Server,
         .Completion = {{"on off"}}},
        {.Name = "say", .Category = Online, .ArgumentHint = "<message>", .HelpText = "Sends a chat message.", .Run = &F::RunSay,
         .Class = Chat, .bRunsBesidePending = true},
        {.Name = "connect", .Category = Online, .ArgumentHint = "<host[:port]>",
         .HelpText = "Joins a server; the port is 27961 unless given.", .Run = &F::RunConnect, .Class = Server, .History = Always},
        {.Name = "reconnect", .Category = Online, .HelpText = "Joins the last server again.", .Run = &F::RunReconnect, .Class = Server},
        {.Name = "disconnect", .Alias = "disco", .Category = Online, .HelpText = "Leaves the server for the main menu.",
         .Run = &F::RunDisconnect, .Class = Server},
        {.Name = "callvote", .Category = Online, .ArgumentHint = "map <map>|random|extend 10|30|60",
         .HelpText = "Calls a vote on the server.", .bListed = 0, .Run = &F::RunCallVote, .Class = Server},
        {.Name = "vote", .Category = Online, .ArgumentHint = "<map>", .HelpText = "Votes for a course in the map vote.", .bListed = 0,
         .Run = &F::RunVote, .Class = Server, .Completion = {{.List = Courses}}},
        {.Name = "yes", .Category = Online, .HelpText = "Votes yes in the vote running (F1).", .bListed = 0, .Run = &F::RunVoteYes,
         .Class = Server},
        {.Name = "no", .Category = Online, .HelpText = "Votes no in the vote running (F2).", .bListed = 0, .Run = &F::RunVoteNo,
         .Class = Server},
        {.Name = "admin", .Category = Online, .ArgumentHint = "<command>",
         .HelpText = "Sends a command to the server's admin; never kept in any history.", .Run = &F::RunAdmin, .Class = TypedOnly,
         .History = Never},
        {.Name = "msg", .Alias = "w", .Category = Online, .ArgumentHint = "<name> <message>",
         .HelpText = "A private message; a name with spaces goes in quotes.", .Run = &F::RunMsg, .Class = TypedOnly,
         .Completion = {{.List = PlayerNames}}},
        {.Name = "r", .Category = Online, .ArgumentHint = "<message>", .HelpText = "Answers the last private message.", .Run = &F::RunReply,
         .Class = TypedOnly},
        {.Name = "say_team", .Category = Online, .ArgumentHint = "<message>", .HelpText = "Sends a chat message to the racers near you.",
         .Runner = Host, .Class = Chat, .bRunsBesidePending = true},
        {.Name = "tell", .Category = Online, .ArgumentHint = "<name> <message>", .HelpText = "A private message, as msg sends it.",
         .Runner = Host, .Class = TypedOnly, .Completion = {{.List = PlayerNames}}},
        {.Name = "players", .Alias = "who", .Category = Online, .HelpText = "Who is on this server: their map, style, best and ping.",
         .Runner = Host, .bRunsBesidePending = true},
        {.Name = "serverinfo", .Category = Online, .HelpText = "This server's name, address and rules.", .Runner = Host,
         .bRunsBesidePending = true},
        {.Name = "ping", .Category = Online, .HelpText = "Your ping to this server.", .Runner = Host, .bRunsBesidePending = true},

        {.Name = "name", .Category = Player, .ArgumentHint = "<name>",
         .HelpText = "Your name; ^1 to ^7 or ^xRGB colour the letters after them.", .bSetting = 1, .Class = Identity},
        {.Name = "suit", .Category = Player, .ArgumentHint = "auto|<colour>|rgb",
         .HelpText = "Your suit's light; auto picks it from your name.", .bSetting = 1, .Class = Identity},
        {.Name = "gun", .Category = Player, .ArgumentHint = "1–8|none", .HelpText = "Your gun, for show.", .bListed = 0,
         .bShownWithGuns = true, .Runner = Registered, .Class = SettingsAndBinds, .History = OneArgument,
         .HistoryArguments = "0 1 2 3 4 5 6 7 8 none off"},
        {.Name = "showgun", .Category = Player, .ArgumentHint = "on|off", .HelpText = "Shows the weapon in your hands.", .bSetting = 1},
        {.Name = "loadout", .Category = Player, .ArgumentHint = "[set]",
         .HelpText = "Your movement weapons; the run restarts on that set's boards.", .Run = &F::RunLoadout, .Class = RunState,
         .Completion = {{"off rl pg rlpg"}}, .History = OneArgument, .HistoryArguments = "off none rl pg rlpg"},
        {.Name = "q3folder", .Category = Player, .ArgumentHint = "[folder|none]",
         .HelpText = "Your Quake III folder, the one holding baseq3.", .Runner = Registered},

        {.Name = "speedo", .Category = Hud, .ArgumentHint = "signal|focus|corner", .HelpText = "Where the speedometer sits.",
         .bSetting = 1},
        {.Name = "speedo_size", .Category = Hud, .ArgumentHint = "50–180", .HelpText = "Speedometer size, in percent.", .bSetting = 1},
        {.Name = "speedo_color", .Category = Hud, .ArgumentHint = "coloured|white", .HelpText = "The speedometer's colour.", .bSetting = 1},
        {.Name = "speedo_start", .Category = Hud, .ArgumentHint = "on|off", .HelpText = "Shows your speed at the start line.",
         .bSetting = 1},
        {.Name = "speedo_jumps", .Category = Hud, .ArgumentHint = "on|off", .HelpText = "Shows your speed at each jump.", .bSetting = 1},
        {.Name = "speedo_jumps_color", .Category = Hud, .ArgumentHint = "coloured|white", .HelpText = "The jump speeds' colour.",
         .bSetting = 1},
        {.Name = "timer_size", .Category = Hud, .ArgumentHint = "50–180", .HelpText = "Race timer size, in percent.", .bSetting = 1},
        {.Name = "crosshair", .Category = Hud, .ArgumentHint = "on|off", .HelpText = "Shows the crosshair.", .bSetting = 1},
        {.Name = "crosshair_style", .Category = Hud, .ArgumentHint = "plus|dot|line", .HelpText = "The crosshair's shape.", .bSetting = 1},
        {.Name = "crosshair_size", .Category = Hud, .ArgumentHint = "50–250", .HelpText = "Crosshair size, in percent.", .bSetting = 1},
        {.Name = "movekeys", .Category = Hud, .ArgumentHint = "on|off", .HelpText = "Shows the movement keys you hold.", .bSetting = 1},
        {.Name = "camera", .Category = Hud, .ArgumentHint = "first|third", .HelpText = "Your view: first or third person.", .bSetting = 1},
        {.Name = "fov", .Category = Hud, .ArgumentHint = "70–140", .HelpText = "First-person field of view, in degrees across your screen.",
         .bSetting = 1},
        {.Name = "fov3", .Category = Hud, .ArgumentHint = "70–140",
         .HelpText = "Third-person field of view, in degrees across your screen.", .bSetting = 1},
        {.Name = "camdist", .Category = Hud, .ArgumentHint = "60–300", .HelpText = "How far the third-person camera stays behind you.",
         .bSetting = 1},
        {.Name = "racers", .Category = Hud, .ArgumentHint = "on|off", .HelpText = "Shows the other racers.", .bSetting = 1},
        {.Name = "ghost", .Category = Hud, .ArgumentHint = "on|off", .HelpText = "Shows the ghost of your personal best.", .bSetting = 1},
        {.Name = "recordghost", .Category = Hud, .ArgumentHint = "on|off", .HelpText = "Shows the ghost of the server record.",
         .bSetting = 1},
        {.Name = "chatbubbles", .Category = Hud, .ArgumentHint = "on|off",
         .HelpText = "Chat bubbles over players typing; this session only.", .Run = &F::RunChatBubbles, .Class = SettingsAndBinds,
         .Completion = {{"on off"}}, .bRunsBesidePending = true},

        {.Name = "helper", .Category = StrafeHelper, .ArgumentHint = "off|classic|cgaz", .HelpText = "The strafehelper's layout, or off.",
         .bSetting = 1},
        {.Name = "helper_lines", .Category = StrafeHelper, .ArgumentHint = "w wa wd a d s sa sd rear center",
         .HelpText = "The lines drawn; +rear or -center changes one.", .bSetting = 1,
         .Completion = {{"w wa wd a d s sa sd rear center default all none"}}},
        {.Name = "helper_look", .Category = StrafeHelper, .ArgumentHint = "fan|ticks", .HelpText = "The lines drawn as a fan or as ticks.",
         .bSetting = 1},
        {.Name = "helper_style", .Category = StrafeHelper, .ArgumentHint = "tube|needle|chevron|rail|afterimage",
         .HelpText = "The lines' style.", .bSetting = 1},
        {.Name = "helper_width", .Category = StrafeHelper, .ArgumentHint = "0.25–5", .HelpText = "The lines' width.", .bSetting = 1},
        {.Name = "helper_offset", .Category = StrafeHelper, .ArgumentHint = "0–2",
         .HelpText = "How far past the best angle the lines sit, in degrees.", .bSetting = 1},
        {.Name = "helper_cutoff", .Category = StrafeHelper, .ArgumentHint = "0–230",
         .HelpText = "Hides the lines' lower part, in 640x480 pixels.", .bSetting = 1},
        {.Name = "helper_color", .Category = StrafeHelper, .ArgumentHint = "<swatch>|rrggbb", .HelpText = "The held keys' line colour.",
         .bSetting = 1},
        {.Name = "helper_alpha", .Category = StrafeHelper, .ArgumentHint = "25–255", .HelpText = "The held keys' line alpha.",
         .bSetting = 1},
        {.Name = "helper_inactive", .Category = StrafeHelper, .ArgumentHint = "0–255", .HelpText = "The other lines' alpha.",
         .bSetting = 1},

        {.Name = "volume", .Category = Audio, .ArgumentHint = "0–1", .HelpText = "Sound volume.", .bSetting = 1},
        {.Name = "music", .Category = Audio, .ArgumentHint = "0–1", .HelpText = "Music volume.", .bSetting = 1},
        {.Name = "chime", .Category = Audio, .ArgumentHint = "on|off", .HelpText = "A chime when a chat message comes in.", .bSetting = 1},

        {.Name = "sensitivity", .Alias = "sens", .Category = Controls, .ArgumentHint = "0.05–20", .HelpText = "Mouse sensitivity.",
         .bSetting = 1},
        {.Name = "invert", .Category = Controls, .ArgumentHint = "on|off", .HelpText = "Inverts the mouse's up and down.", .bSetting = 1},
        {.Name = "wheel", .Category = Controls, .ArgumentHint = "jump|weapons|off", .HelpText = "What the mouse wheel does.",
         .bSetting = 1},
        {.Name = "bind", .Category = Controls, .ArgumentHint = "<key> <command> | <action> <key>",
         .HelpText = "Puts a command on a key (bind space +moveup), or an action's first key on one (bind jump space).", .Run = &F::RunBind,
         .Class = SettingsAndBinds, .Completion = {{.List = ActionNames, .ThenList = KeyNames}, {.List = BindTargets}}, .History = Always,
         .bRunsBesidePending = true},
        {.Name = "binds", .Category = Controls, .HelpText = "Your keys and what each does.", .Run = &F::RunBinds,
         .bRunsBesidePending = true},
        {.Name = "bindlist", .Category = Controls, .HelpText = "Every bind, as a cfg file writes it.", .Run = &F::RunBindList,
         .bRunsBesidePending = true},
        {.Name = "unbind", .Category = Controls, .ArgumentHint = "<key>|<action>",
         .HelpText = "Takes the command off a key, or an action's keys off it.", .Run = &F::RunUnbind, .Class = SettingsAndBinds,
         .Completion = {{.List = KeyNames}}, .History = Always, .bRunsBesidePending = true},
        {.Name = "unbindall", .Category = Controls, .ArgumentHint = "confirm",
         .HelpText = "Takes every bind off; bind_defaults puts them back.", .Run = &F::RunUnbindAll, .Class = SettingsAndBinds,
         .Completion = {{"confirm"}}, .History = Always, .bRunsBesidePending = true},
        {.Name = "bind_defaults", .Category = Controls, .ArgumentHint = "[action]",
         .HelpText = "Puts the default keys back, for one action or for all.", .Run = &F::RunBindDefaults, .Class = SettingsAndBinds,
         .Completion = {{.List = ActionNames}}, .History = Always, .bRunsBesidePending = true},

        {.Name = "fullscreen", .Category = Graphics, .ArgumentHint = "on|off", .HelpText = "Fullscreen, or a window.", .bSetting = 1},
        {.Name = "res", .Category = Graphics, .ArgumentHint = "<width>x<height>", .HelpText = "Display resolution.", .bSetting = 1},
        {.Name = "quality", .Category = Graphics, .ArgumentHint = "low|medium|high|epic",
         .HelpText = "The quality preset of textures and effects.", .bSetting = 1},
        {.Name = "renderscale", .Alias = "resscale", .Category = Graphics, .ArgumentHint = "50–100",
         .HelpText = "Render scale, in percent of the resolution.", .bSetting = 1},
        {.Name = "maxfps", .Category = Graphics, .ArgumentHint = "0|30–1000", .HelpText = "Frame rate limit; 0 is unlimited.",
         .bSetting = 1},
        {.Name = "r_gamma", .Category = Graphics, .ArgumentHint = "0.5-2", .HelpText = "Display gamma: 1 is normal, higher is brighter.",
         .bSetting = 1},
        {.Name = "r_showclip", .Category = Graphics, .ArgumentHint = "on|off", .HelpText = "Shows the clip brushes.", .bSetting = 1},
        {.Name = "zoomfov", .Category = Hud, .ArgumentHint = "10-70",
         .HelpText = "Field of view while holding Zoom, in degrees across your screen.", .bSetting = 1},
        {.Name = "r_fullbright", .Category = Graphics, .ArgumentHint = "on|off", .HelpText = "Draws the course without its lighting.",
         .bSetting = 1},
        {.Name = "showfps", .Category = Graphics, .ArgumentHint = "on|off", .HelpText = "Shows your frame rate.", .bSetting = 1},
        {.Name = "lagometer", .Category = Graphics, .ArgumentHint = "on|off", .HelpText = "Shows the lagometer.", .bSetting = 1},
        {.Name = "vsync", .Category = Graphics, .ArgumentHint = "on|off", .HelpText = "Waits for your display's refresh.", .bSetting = 1},
        {.Name = "reflections", .Category = Graphics, .ArgumentHint = "off|half|full", .HelpText = "Road reflections.", .bSetting = 1},
        {.Name = "vid_restart", .Category = Graphics, .HelpText = "Applies r_mode -1, r_customwidth, r_customheight and r_fullscreen.",
         .Run = &F::RunVidRestart, .Class = SettingsAndBinds, .bRunsBesidePending = true},

        {.Name = "alias", .Category = Scripts, .ArgumentHint = "<name> <commands>",
         .HelpText = "Gives a list of commands a name that runs them.", .Run = &F::RunAliasCommand, .Completion = {{.List = AliasNames}},
         .History = Always, .bRunsBesidePending = true},
        {.Name = "unalias", .Category = Scripts, .ArgumentHint = "<name>", .HelpText = "Removes an alias.", .Run = &F::RunUnaliasCommand,
         .Completion = {{.List = AliasNames}}, .History = Always, .bRunsBesidePending = true},
        {.Name = "aliaslist", .Category = Scripts, .HelpText = "Lists your aliases.", .Run = &F::RunAliasListCommand, .History = Always,
         .bRunsBesidePending = true},
        {.Name = "vstr", .Category = Scripts, .ArgumentHint = "<variable>", .HelpText = "Runs the commands a variable holds.",
         .Run = &F::RunVstrCommand, .Completion = {{.List = VariableNames}}, .History = Always, .bRunsBesidePending = true},
        {.Name = "unset", .Category = Scripts, .ArgumentHint = "<variable>", .HelpText = "Removes a variable.", .Run = &F::RunUnsetCommand,
         .Completion = {{.List = VariableNames}}, .History = Always, .bRunsBesidePending = true},
        {.Name = "wait", .Category = Scripts, .ArgumentHint = "[frames]",
         .HelpText = "Waits 1 to 1000 frames before the rest of the line runs.", .Run = &F::RunWaitCommand, .History = Always,
         .bRunsBesidePending = true},
        {.Name = "stopscripts", .Category = Scripts, .HelpText = "Stops every waiting script.", .Run = &F::RunStopScriptsCommand,
         .bRunsBesidePending = true},
        {.Name = "exec", .Category = Scripts, .ArgumentHint = "<file> [verbose]",
         .HelpText = "Runs a cfg file from your profile's cfg folder; another game's config is imported, with a summary.",
         .Run = &F::RunExecCommand, .Class = Exec, .Completion = {{.List = CfgFiles}, {"verbose"}}, .History = Always,
         .bRunsBesidePending = true},
        {.Name = "writeconfig", .Category = Scripts, .ArgumentHint = "<file>",
         .HelpText = "Writes your binds, aliases and variables to a cfg file; the one it replaces is kept as .bak.",
         .Run = &F::RunWriteConfigCommand, .Class = WritesFiles, .Completion = {{.List = CfgFiles}}, .History = Always,
         .bRunsBesidePending = true},
        {.Name = "cfglist", .Category = Scripts, .HelpText = "Lists the cfg files in your profile's cfg folder.",
         .Run = &F::RunCfgListCommand, .bRunsBesidePending = true},
    };
    // clang-format on
    static_assert(std::size(Commands) == ZvkConsoleCommandCount);
    // Adding or removing a row means changing ZvkConsoleCommandCount too, or the assertion above
    // stops the build. The array is static, so the view and pointers to its rows stay valid for
    // the whole run and nobody frees them. Names and aliases share one namespace in
    // ZvkFindConsoleCommand, which takes the first match: a new name equal to an earlier row's
    // alias, such as "maps" or "who", could not be reached. Row order also matters to listings, as
    // the note at the top of the table says.
    return {Commands, std::size(Commands)};
}

// Finds the row for a typed word by name or alias, whatever its case, or returns null. " TopMain "
// is trimmed, matches the alias of "top" and gives that row, so a caller that needs the real name
// should read it from the row and not from the word. A leading slash is not dropped here;
// ZvkSplitCommandWord does that beforehand.
const FZvkConsoleCommandInfo* ZvkFindConsoleCommand(std::string_view Word)
{
    const std::string Trimmed = ZvkTrimConsole(Word);
    // Overlong text is turned away before the scan. The longest name in the table,
    // speedo_jumps_color, has 18 characters, so the limit costs no match today; a name or alias of
    // more than 32 units could never be found.
    if (Trimmed.empty() || ZvkConsoleTextLength(Trimmed) > 32)
        return nullptr;
    // Rows are taken by reference because the address of the match is returned: with a copy, that
    // pointer would dangle. Alias is null for rows that have none and has to be tested before it
    // is compared.
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
        if (hv::ZvkEqualsIgnoreCase(Row.Name, Trimmed) || (Row.Alias && hv::ZvkEqualsIgnoreCase(Row.Alias, Trimmed)))
            return &Row;
    return nullptr;
}

// Tells whether a name is the main name of a row. Aliases do not count, unlike in
// ZvkFindConsoleCommand: "sensitivity" gives true and "sens" false. The text is compared as it
// stands, without trimming, so spaces around it make it fail.
bool ZvkIsConsoleCommand(std::string_view EngineName)
{
    // An empty name and "None" in any case are refused outright, which keeps the answer false even
    // if a row called "none" were added. No present row has either as its name.
    if (EngineName.empty() || hv::ZvkEqualsIgnoreCase(EngineName, "None"))
        return false;
    const TZvkRowView<FZvkConsoleCommandInfo> Rows = ZvkConsoleCommands();
    return std::any_of(Rows.begin(), Rows.end(),
                       [&](const FZvkConsoleCommandInfo& Row) { return hv::ZvkEqualsIgnoreCase(Row.Name, EngineName); });
}

// Cuts arguments into words, keeping a quoted stretch together without its quotes. `map "my
// course" // later` gives "map" and "my course". Spaces outside quotes only separate, so they
// never produce empty words, but a quoted empty string does: `set x ""` gives three words, the
// last one empty, which lets a caller tell an empty value from a missing one.
std::vector<std::string> ZvkTokenizeArgs(std::string_view Text)
{
    std::vector<std::string> Words;
    size_t At = 0;
    while (true)
    {
        while (At < Text.size() && ZvkIsConsoleSpace(Text[At]))
            ++At;
        // The end test comes first, as substr throws when At lies beyond the end. A "//" starts a
        // comment only where a word would begin: "a // b" gives just "a", while "a//b" stays one
        // word and quoted slashes are kept.
        if (At >= Text.size() || Text.substr(At, 2) == "//")
            break;
        // A quote groups words only as the first character of a word; further in, it is ordinary
        // text, so `a"b c"` gives `a"b` and `c"`. There is no escape, so a quoted word cannot
        // itself hold a double quote.
        if (Text[At] == '"')
        {
            const size_t Close = Text.find('"', At + 1);
            // Without a closing quote the word runs to the end of the text. A lone quote as the
            // last character works too: the search starts at the end and finds nothing, and the
            // word added is empty.
            const size_t End = Close == std::string_view::npos ? Text.size() : Close;
            Words.emplace_back(Text.substr(At + 1, End - At - 1));
            // Steps over the closing quote, so that it does not open a new word. End equals the
            // text's size only if no closing quote was found; At then stays there and the next
            // pass ends the loop. Text right behind a closing quote starts a word of its own:
            // `"a"b` gives "a" and "b".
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

// Cuts a line, or several, into commands at the separators that stand outside quotes. Quotes stay
// in the result for ZvkTokenizeArgs to read: `bind x "say a; b"; clear` gives `bind x "say a; b"`
// and `clear`. With bChatTakesRest, a command that begins with a chat word takes everything after
// it, so that people can type semicolons and slashes in a message: "clear; say a; b" gives "clear"
// and "say a; b", but three commands without the flag.
std::vector<std::string> ZvkSplitCommands(std::string_view Line, bool bChatTakesRest)
{
    std::vector<std::string> Commands;
    size_t Start = 0;
    // Only moves forward, so that runs of spaces are skipped once however
    // many empty commands they hold.
    size_t WordStart = 0;
    while (Start < Line.size())
    {
        // This test has to come before the scan below, which would otherwise cut the message at
        // its first semicolon or "//". It is repeated for each command, since a chat word may
        // follow others on the line.
        if (bChatTakesRest)
        {
            // WordStart can already be ahead of Start when the skipped spaces included separators,
            // such as line breaks. Taking the larger of the two keeps it from going back over
            // them, and it never falls behind the current command.
            WordStart = std::max(WordStart, Start);
            while (WordStart < Line.size() && ZvkIsConsoleSpace(Line[WordStart]))
                ++WordStart;
            if (StartsWithChatWord(Line.substr(WordStart)))
            {
                // The rest is added from Start, and AddCommand trims the spaces that WordStart
                // passed over. Everything that remains, later lines included, becomes this one
                // command, so nothing is left to split.
                AddCommand(Commands, Line.substr(Start));
                return Commands;
            }
        }
        bool bInQuotes = false;
        size_t At = Start;
        // Looks for the end of the current command. A quote switches the state wherever it stands,
        // even inside a word, which differs from ZvkTokenizeArgs. If it is never closed, no later
        // separator or "//" counts and the command runs to the end of the text.
        for (; At < Line.size(); ++At)
        {
            const char C = Line[At];
            if (C == '"')
                bInQuotes = !bInQuotes;
            else if (!bInQuotes && IsCommandSeparator(C))
                break;
            else if (!bInQuotes && C == '/' && At + 1 < Line.size() && Line[At + 1] == '/')
            {
                // A "//" outside quotes ends the splitting as a whole, even in the middle of a
                // word: the text before it is the last command, and what follows is dropped,
                // including any further lines. A line that starts with "//" adds no command,
                // because AddCommand ignores the empty piece.
                AddCommand(Commands, Line.substr(Start, At - Start));
                return Commands;
            }
        }
        AddCommand(Commands, Line.substr(Start, At - Start));
        // Skips the separator itself. After the last command At equals the line's size, so Start
        // ends up one past it; the loop condition then stops before any substr could be given that
        // position.
        Start = At + 1;
    }
    return Commands;
}

// Parts a command into its first word, in lower case, and the rest, whose case and inner spacing
// are kept for names and messages: "/Bind SPACE  +moveup" gives "bind" and "SPACE  +moveup". Both
// outputs are overwritten on every call, with empty strings if the command is empty.
void ZvkSplitCommandWord(std::string_view Command, std::string& OutWord, std::string& OutRest)
{
    // Text is a view into this copy, so Trimmed has to live until both outputs are written. The
    // copy also lets Command point into OutWord or OutRest, since Command is not read again once
    // they start to change.
    const std::string Trimmed = ZvkTrimConsole(Command);
    const std::string_view Text = ZvkDropCommandSlash(Trimmed);
    size_t Space = 0;
    while (Space < Text.size() && !ZvkIsConsoleSpace(Text[Space]))
        ++Space;
    OutWord = hv::ZvkLowerAscii(Text.substr(0, Space));
    // For a command without arguments Space equals the size, and the extra step would go one past
    // the end, where substr throws. The limit keeps RestStart at the end, so OutRest becomes
    // empty.
    size_t RestStart = std::min(Space + 1, Text.size());
    while (RestStart < Text.size() && ZvkIsConsoleSpace(Text[RestStart]))
        ++RestStart;
    OutRest = std::string(Text.substr(RestStart));
}

// Splits at spaces alone: quotes and "//" are ordinary characters here, unlike in ZvkTokenizeArgs.
// `"a b" // c` gives four words: `"a`, `b"`, `//` and `c`.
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
        // Start reaches the end of the text when only spaces were left, and no word follows then.
        // Without this test, "a " would give "a" and an empty word.
        if (At > Start)
            Words.emplace_back(Text.substr(Start, At - Start));
    }
    return Words;
}

// Puts Joiner between the words, with none before the first or after the last; no words give an
// empty string. Quotes are not put back, so a word with a space in it, as ZvkTokenizeArgs can
// return, will not survive being joined and split again.
std::string ZvkJoinWords(const std::vector<std::string>& Words, std::string_view Joiner)
{
    std::string Text;
    for (size_t Index = 0; Index < Words.size(); ++Index)
    {
        // Tests the position and not whether Text is still empty, so an empty first word keeps its
        // joiner: "" and "a" joined with "," give ",a".
        if (Index)
            Text += Joiner;
        Text += Words[Index];
    }
    return Text;
}

// Accepts the three spellings of one style, in any case and with spaces around them. The whole
// word has to match, so "halv2" fails. The table's rows carry these words in their Completion and
// HistoryArguments lists, so a new spelling may need adding there as well.
bool ZvkIsHalvStyleWord(std::string_view Word)
{
    const std::string Trimmed = ZvkTrimConsole(Word);
    return hv::ZvkEqualsIgnoreCase(Trimmed, "halv") || hv::ZvkEqualsIgnoreCase(Trimmed, "quajk") || hv::ZvkEqualsIgnoreCase(Trimmed, "vadid");
}

// Drops one leading slash or backslash at most: "//x" becomes "/x". Spaces in front hide the
// slash, so callers trim first. The result is a view into the caller's text and must not outlive
// it.
std::string_view ZvkDropCommandSlash(std::string_view Text)
{
    return !Text.empty() && (Text[0] == '/' || Text[0] == '\\') ? Text.substr(1) : Text;
}

// Counts UTF-16 units and not bytes: an "a" followed by a character above U+FFFF is 5 bytes long
// but counts 1 + 2 = 3. ZvkConsoleTextLeft and ZvkConsolePadRight use the same measure through
// CharacterSize, so a limit means the same to all three.
size_t ZvkConsoleTextLength(std::string_view Text)
{
    size_t Units = 0;
    for (size_t At = 0; At < Text.size();)
    {
        size_t Bytes, CharUnits;
        CharacterSize(static_cast<unsigned char>(Text[At]), Bytes, CharUnits);
        // At can jump past the end if the last character is cut short. That character still counts
        // in full, and the loop ends because its condition compares with less-than.
        At += Bytes;
        Units += CharUnits;
    }
    return Units;
}

// Returns as many whole characters from the start as fit in Units. A character is never split, so
// the result can fall one unit short: with a limit of 2, an "a" followed by a character of two
// units gives just "a".
std::string ZvkConsoleTextLeft(std::string_view Text, size_t Units)
{
    size_t At = 0, Taken = 0;
    while (At < Text.size())
    {
        size_t Bytes, CharUnits;
        CharacterSize(static_cast<unsigned char>(Text[At]), Bytes, CharUnits);
        // Stops at the first character that does not fit, even if a narrower one comes after it;
        // skipping ahead would return text that is not the beginning of the original.
        if (Taken + CharUnits > Units)
            break;
        Taken += CharUnits;
        // A truncated last character can claim more bytes than are left, so At is held at the end
        // of the text and stays a valid position.
        At = std::min(At + Bytes, Text.size());
    }
    return std::string(Text.substr(0, At));
}

// Fills text with spaces up to a column width. The width is counted in units because hints in the
// table hold en dashes: "0.1–4" is 7 bytes but 5 units, so padding it to 8 adds 3 spaces, where a
// count of bytes would add 1 and shift the column.
std::string ZvkConsolePadRight(std::string_view Text, size_t Units)
{
    std::string Padded(Text);
    const size_t Length = ZvkConsoleTextLength(Text);
    // Text that is already wide enough comes back whole and is not cut; ZvkConsoleTextLeft does
    // that. The test also guards the unsigned subtraction, which would wrap to a huge count for
    // text longer than Units.
    if (Length < Units)
        Padded.append(Units - Length, ' ');
    return Padded;
}

// Searches lowercased copies of both texts, so neither argument changes. An empty Needle is found
// at position 0 and gives true, which means a filter left empty matches everything.
bool ZvkContainsIgnoreCase(std::string_view Text, std::string_view Needle)
{
    return hv::ZvkLowerAscii(Text).find(hv::ZvkLowerAscii(Needle)) != std::string::npos;
}
