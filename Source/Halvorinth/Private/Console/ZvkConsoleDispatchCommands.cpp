/*
 * Carries a console word through a chain of group handlers, where true means the word was
 * recognised, even if the answer was only a usage line or a refusal. RunOwnCommand drives the
 * chain and falls back to settings, names of other games, and aliases or variables. The handlers
 * keep no state of their own: they check the argument, ask the Host whether the action is possible
 * now, then call it and print the outcome. Actions that would clash with unsaved menu edits first
 * pass RefusedForPendingChanges, which prints the reason itself.
 */
#include "Console/ZvkConsoleExecute.h"

#include "ZvkAsciiText.h"
#include "ZvkClock.h"
#include "Console/ZvkConsoleDispatch.h"
#include "Console/ZvkConsoleListings.h"
#include "ConsoleSettings/ZvkOtherGameNames.h"
#include "Preferences/ZvkQuakeArsenal.h"
#include "ConsoleSettings/ZvkSettingsRegistry.h"
#include "Text/ZvkText.h"

#include <cstdlib>

// The dispatcher's own commands, tried in a fixed order after the general
// and script executors declined the word.

namespace
{
// RunDemoNumber takes demo_export in its final else without testing for it, so a word added here
// without a branch there would start a frame export.
bool IsDemoNumberWord(const std::string& Word)
{
    return Word == "demo_seek" || Word == "demo_speed" || Word == "demo_view" || Word == "demo_export";
}
}

// True means stop: the refusal is already printed, so callers just return. They call it after
// checking the argument, so a mistyped command gets its usage text rather than advice about the
// menu.
bool FZvkConsole::RefusedForPendingChanges(const char* Refusal)
{
    if (!Host.HasPendingMenuChanges())
        return false;
    ConsolePrint(Refusal);
    return true;
}

bool FZvkConsole::RunOwnCommand(const std::string& Word, const std::string& Rest, const FZvkConsoleWordLookup& Lookup,
                                EZvkCommandSource Source)
{
    // The || chain stops at the first handler that knows the word. Because aliases and variables
    // come last, one named like a word handled here, such as say or gun, is never reached through
    // this function.
    if (RunChatCommand(Word, Rest, Source) || RunPracticeCommand(Word, Rest) || RunDemoCommand(Word, Rest) ||
        RunPlayerCommand(Word, Rest) || RunServerCommand(Word, Rest, Source) || RunBindCommand(Word, Rest, Source))
        return true;
    // A word that is also a Quake III variable is not treated as a setting row here; it goes on to
    // the steps below.
    if (Lookup.Command && !Lookup.Q3Cvar && Lookup.Command->bSetting)
    {
        RunSettingRow(*Lookup.Command, Rest, Source);
        return true;
    }
    if (ZvkHasOtherGamePrefix(Word))
    {
        ConsolePrint("Not used in Halvorinth: cvarlist lists the names it takes.");
        return true;
    }
    return RunAliasOrVariable(Word, Rest, Source);
}

bool FZvkConsole::RunChatCommand(const std::string& Word, const std::string& Rest, EZvkCommandSource Source)
{
    if (Word == "admin")
    {
        // The limit covers the whole line as typed: word, one space and argument. "admin kick"
        // counts 5 + 1 + 4 = 10, while a bare "admin" counts 5 with no space.
        if (ZvkConsoleTextLength(Word) + (Rest.empty() ? 0 : 1 + ZvkConsoleTextLength(Rest)) > ZvkLongestAdminCommand)
            ConsolePrint("Admin command is too long.");
        else
            Host.HandleAdminCommand(Rest);
        return true;
    }
    if (Word != "say")
        return false;
    // Emptiness and length are tested before the source, so AllowScriptedChat is asked only about
    // a line that could be sent. Typed text goes out as entered; a scripted line is split into
    // tokens and joined again with single spaces. When AllowScriptedChat refuses, the word still
    // counts as handled. The 240 in the message is plain text and does not follow
    // ZvkLongestChatMessage.
    if (Rest.empty())
        ConsolePrint("Use say <message>; it sends to your selected chat channel.");
    else if (ZvkConsoleTextLength(Rest) > static_cast<size_t>(ZvkLongestChatMessage))
        ConsolePrint("Chat messages can contain up to 240 characters.");
    else if (Source == EZvkCommandSource::Typed)
        Host.SendChatLine(Rest);
    else if (AllowScriptedChat())
        Host.SendScriptedChat(ZvkJoinWords(ZvkTokenizeArgs(Rest), " "), false);
    return true;
}

bool FZvkConsole::RunPracticeCommand(const std::string& Word, const std::string& Rest)
{
    if (Word == "noclip")
    {
        if (Rest.empty())
            Host.ToggleNoclip();
        else
            ConsolePrint("Use noclip with no arguments to toggle map exploration.");
        return true;
    }
    // The whole tas_ prefix is claimed here, so a tas_ name the host declines gets the same answer
    // as an unknown command and never falls through to aliases.
    if (Word.starts_with("tas_"))
    {
        std::string Out;
        if (!Host.HandleTasCommand(Word, Rest, Out))
            ConsolePrint("No command by that name. Type help for the list.");
        else if (!Out.empty())
            ConsolePrint(Out);
        return true;
    }
    if (Word == "undo_position")
    {
        std::string Out;
        if (Rest.empty())
            Host.UndoSavedPosition(Out);
        ConsolePrint(Rest.empty() ? Out : "Use undo_position with no arguments.");
        return true;
    }
    if (Word != "savepoint")
        return false;
    const std::string Argument = ZvkLowerAscii(Rest);
    if (Argument.empty() || Argument == "set")
    {
        std::string Out;
        Host.SetSavePoint(Out);
        // The host's sentence is expected without its full stop, which is added here.
        ConsolePrint(Out + ".");
    }
    else if (Argument == "clear" || Argument == "reset")
    {
        // Only removal is refused here while spectating; setting a point goes straight to the
        // host, whose answer is printed.
        if (Host.IsSpectating())
            ConsolePrint("Can't remove the save point while spectating.");
        else
            ConsolePrint(Host.ClearSavePoint() ? "Save point removed." : "No save point to remove.");
    }
    else
        ConsolePrint("Type savepoint to make this spot your spawn, or savepoint clear to remove it.");
    return true;
}

void FZvkConsole::RunHelp(const std::string& RestIn)
{
    if (RestIn.empty())
    {
        PrintLines(ZvkConsoleHelpText());
        return;
    }
    // A view is enough, since RestIn outlives it. One leading slash is dropped, so "/gun" finds
    // gun, while "//gun" is looked up as "/gun".
    std::string_view Rest = RestIn;
    if (Rest.starts_with('/'))
        Rest.remove_prefix(1);
    const FZvkConsoleCommandInfo* Row = ZvkFindConsoleCommand(Rest);
    // A hidden command gets the same reply as a missing one, so help does not reveal that it
    // exists.
    if (Row && !Row->IsHidden())
        ConsolePrint(ZvkConsoleCommandHelpLine(*Row, GetConsolePreferences()));
    else
        ConsolePrint("No command by that name. Type help for the list.");
}

void FZvkConsole::RunHide(const std::string& Rest)
{
    const FZvkHideState Hide = Host.GetHideState();
    const std::string Argument = ZvkLowerAscii(Rest);
    // The order matters: without server support no request is sent, and while one awaits
    // confirmation neither on nor off sends another. The waiting answer also replaces the plain
    // state report, because bOn is not yet settled.
    if (!Hide.bClientConnected || !Hide.bOffered)
        ConsolePrint("This server does not support Hide yet.");
    else if (Hide.bWaiting)
        ConsolePrint("Waiting for the server to confirm Hide.");
    else if (Argument == "on" || Argument == "1")
        Host.SetLiveHide(true);
    else if (Argument == "off" || Argument == "0")
        Host.SetLiveHide(false);
    else if (!Argument.empty())
        ConsolePrint("Use hide on or hide off.");
    else
        ConsolePrint(Hide.bOn ? "Hide on: your live route is private. Public WR ghosts remain."
                              : "Hide off: your live route is visible. Use hide on.");
}

bool FZvkConsole::RunDemoCommand(const std::string& Word, const std::string& Rest)
{
    // Shared by demo_play and demo_present, which differ only in usage text and the host method
    // passed as a member pointer. The console closes only if that method returns true, so a failed
    // start leaves it open.
    const auto PlayOrRefuse = [&](const char* Usage, bool (IZvkConsoleHost::*Start)(std::string_view)) {
        if (Rest.empty())
            ConsolePrint(Usage);
        else if (!RefusedForPendingChanges() && (Host.*Start)(Rest))
            Host.CloseConsole();
    };
    if (Word == "demos")
        Host.ListDemos();
    else if (Word == "demo_folder")
        Host.OpenDemoFolder();
    else if (Word == "demo_play")
        PlayOrRefuse("Use demo_play <id>; demos lists your files, or open Play > My demos.", &IZvkConsoleHost::PlayDemoFile);
    else if (Word == "demo_present")
        PlayOrRefuse("Use demo_present <id>; demos lists your own recordings.", &IZvkConsoleHost::PresentDemo);
    else if (Word == "demo_watch")
    {
        // With no argument this lists what can be watched and leaves the console open; with one it
        // follows the same rule as PlayOrRefuse.
        if (Rest.empty())
            for (const auto& [Show, Description] : Host.ListPresentations())
                ConsolePrint(Show + "  " + Description);
        else if (!RefusedForPendingChanges() && Host.WatchPresentation(Rest))
            Host.CloseConsole();
    }
    else if (Word == "demo_live")
        Host.FollowPresenter();
    else if (Word == "demo_leave" || Word == "demo_stop")
        Host.StopDemoPlayback();
    else if (Word == "demo_pause")
        Host.PauseDemo();
    else if (Word == "demo_resume")
        Host.ResumeDemo();
    else if (IsDemoNumberWord(Word))
        RunDemoNumber(Word, Rest);
    else
        return false;
    return true;
}

void FZvkConsole::RunDemoNumber(const std::string& Word, const std::string& Rest)
{
    if (!Host.IsPlayingDemo())
        return ConsolePrint("Play a demo first: Play > My demos.");
    if (!ZvkIsPlainNumber(Rest))
        return ConsolePrint("Enter a number after the command.");
    // The text is read both ways and each command picks one. For a text like 2.7, strtod gives 2.7
    // while strtol stops at the point and gives 2, so seek and speed can use fractions, view and
    // export only whole numbers.
    const double Number = std::strtod(Rest.c_str(), nullptr);
    const int32_t Whole = static_cast<int32_t>(std::strtol(Rest.c_str(), nullptr, 10));
    if (Word == "demo_seek")
        Host.SeekDemo(Number);
    else if (Word == "demo_speed")
        Host.SetDemoSpeed(Number);
    else if (Word == "demo_view")
        Host.SetDemoView(Whole);
    else
    {
        Host.StartFrameExport(Whole);
        Host.CloseConsole();
    }
}

void FZvkConsole::RunMove(const std::string& Rest)
{
    if (Rest.empty())
        return ConsolePrint("Movement: " + ZvkReplaceStyleNamesForDisplay(Host.GetStyleName()) +
                            "  ·  move cpm|vq3|halv|slick; each mode races its own boards");
    uint32_t Style = 0;
    // The host's parser knows this mode as "flux", so the words players use for it are translated
    // first. ZvkReplaceStyleNamesForDisplay handles names going the other way, towards the screen.
    if (!Host.ParseStyleName(ZvkIsHalvStyleWord(Rest) ? std::string("flux") : Rest, Style))
        return ConsolePrint("Use /move cpm, /move vq3, /move halv or /move slick.");
    if (Host.IsRogueliteRunActive())
        return ConsolePrint("A roguelite run keeps the movement mode it started in.");
    if (RefusedForPendingChanges())
        return;
    Host.Move(Style);
    // Both the menu and the notice come after Move, so GetModeLabel is read once the host has
    // handled the change.
    Host.SyncMainMenu();
    Host.PostNotice("MOVEMENT", ZvkReplaceStyleNamesForDisplay(Host.GetModeLabel()) + " · restarted at spawn");
}

void FZvkConsole::RunGun(const std::string& Rest)
{
    // With only the Quake arsenal in play, the key list answers every form of the command and no
    // gun is changed.
    if (ZvkQuakeArsenalOnly())
        return ConsolePrint(Host.QuakeArsenalKeysText());
    if (Rest.empty())
        return ConsolePrint("Your gun: " + Host.GunLabel() + ". Use /gun 1 to /gun 8, or the letters: " + Host.GunListText() +
                            "; /gun none for no weapon.");
    if (Host.GunIndexFromArg(Rest) < 0)
        return ConsolePrint("Unknown gun. Use gun to list the choices.");
    if (RefusedForPendingChanges())
        return;
    Host.Gun(Rest);
    Host.SyncMainMenu();
    // The label is fetched again after the change, so the line names what the host now holds
    // rather than echoing the argument.
    ConsolePrint("Your gun: " + Host.GunLabel() + ".");
}

void FZvkConsole::RunChatBubbles(const std::string& Rest)
{
    if (Rest.empty())
        return ConsolePrint(std::string("Chat bubbles: ") + (Host.GetChatBubbles() ? "on" : "off") +
                            "  ·  chatbubbles on|off, this session only");
    const int Switch = ZvkParseSwitchWord(Rest);
    if (Switch < 0)
        return ConsolePrint("Use chatbubbles on or chatbubbles off.");
    // Negative values were refused above; 2 flips the current state, 1 is on and the rest is off.
    // With bubbles showing, 2 gives !true, so they go off. The result goes to the host and not
    // into the preferences, hence no check for pending menu changes.
    const bool bOn = Switch == 2 ? !Host.GetChatBubbles() : Switch == 1;
    Host.SetChatBubbles(bOn);
    ConsolePrint(bOn ? "Chat bubbles on for this session." : "Chat bubbles off for this session.");
}

bool FZvkConsole::RunPlayerCommand(const std::string& Word, const std::string& Rest)
{
    if (Word == "hide")
        RunHide(Rest);
    else if (Word == "help")
        RunHelp(Rest);
    else if (Word == "status")
        Host.AppendChatLine({"CONNECTION", Host.GetConnectionLabel(), hv::MonotonicSeconds(), 4});
    else if (Word == "clear")
        Host.ClearConsoleLog();
    else if (Word == "quit")
        Host.QuitGame();
    else if (Word == "move")
        RunMove(Rest);
    else if (Word == "randommap")
    {
        if (!RefusedForPendingChanges("Apply or discard your settings before changing the map."))
            Host.RandomMapCommand();
    }
    else if (Word == "loadout")
    {
        // A bare loadout skips the pending-changes check but still reaches the host; only one with
        // an argument can be refused.
        if (Rest.empty() || !RefusedForPendingChanges())
        {
            Host.Loadout(Rest);
            Host.SyncMainMenu();
        }
    }
    else if (Word == "gun")
        RunGun(Rest);
    else if (Word == "chatbubbles")
        RunChatBubbles(Rest);
    else
        return false;
    return true;
}

void FZvkConsole::RunConnect(const std::string& Rest)
{
    if (Rest.empty())
        return ConsolePrint("Type connect <host[:port]>; the port is 27961 unless given. Play > Online lists the servers.");
    std::string ServerHost;
    int32_t Port = 0;
    if (!Host.ParseHostPort(Rest, ZvkDefaultServerPort, ServerHost, Port))
        return ConsolePrint("That is not a server address: a host name or IP, with :port when it is not 27961.");
    if (RefusedForPendingChanges("Apply or discard your settings before joining a server."))
        return;
    std::string LastHost;
    int32_t LastPort = 0;
    // Being online is part of the test, so the last server can be joined again after leaving it.
    // Host names compare without case, but the port must match too: the same host on another port
    // is a different server.
    if (Host.IsOnline() && Host.GetLastServer(LastHost, LastPort) && ZvkEqualsIgnoreCase(LastHost, ServerHost) && LastPort == Port)
        return ConsolePrint("You are already on that server.");
    ConsolePrint("Joining " + ServerHost + ":" + std::to_string(Port) + "...");
    Host.ConnectLobby(ServerHost, Port);
}

bool FZvkConsole::RunServerCommand(const std::string& Word, const std::string& Rest, EZvkCommandSource Source)
{
    if (Word == "spectate")
    {
        if (!Rest.empty() && Rest != "1" && Rest != "0")
            ConsolePrint("Use spectate to watch, or spectate 0 to join the game.");
        else if (Rest == "0")
            Host.StopSpectating();
        else
            Host.StartSpectating();
    }
    else if (Word == "follow")
    {
        std::string Out;
        if (!Host.IsSpectating())
            ConsolePrint("Enter spectate first to follow a player.");
        else if (Rest.empty())
            Host.FollowNextRacer();
        else if (!Host.FollowPlayerByName(Rest, Out) || !Out.empty())
            ConsolePrint(Out);
    }
    else if (Word == "connect")
        RunConnect(Rest);
    else if (Word == "reconnect")
    {
        std::string LastHost;
        int32_t LastPort = 0;
        // Unlike connect, this does not stop when the player is already on that server, so it can
        // be used to join the current one afresh.
        if (!Host.GetLastServer(LastHost, LastPort))
            ConsolePrint("No server to rejoin yet. Use connect <host[:port]>, or Play > Online.");
        else if (!RefusedForPendingChanges("Apply or discard your settings before joining a server."))
        {
            ConsolePrint("Rejoining " + LastHost + ":" + std::to_string(LastPort) + "...");
            Host.ConnectLobby(LastHost, LastPort);
        }
    }
    else if (Word == "disconnect")
    {
        // An attempt still in progress counts as well, so disconnect can also break off a join
        // before it completes.
        if (!Host.IsOnline() && !Host.IsConnecting())
            ConsolePrint("You are not on a server.");
        else
        {
            Host.DisconnectLobby();
            ConsolePrint("Left the server.");
            Host.OpenFrontEndWindow("play");
        }
    }
    else if (Word == "callvote" || Word == "vote" || Word == "yes" || Word == "no")
    {
        if (!Host.IsOnline())
            ConsolePrint("Join a server through the Online menu first.");
        else if (Word == "callvote")
            Host.CallVoteCommand(Rest);
        else if (Word == "vote")
        {
            // The argument is resolved to a course id first; an empty id means no match and no
            // vote is sent.
            const std::string Course = Host.ResolveCourseId(Rest);
            if (Course.empty())
                ConsolePrint("Use vote <map name>.");
            else
                Host.VoteForCourse(Course);
        }
        else
            Host.CastVote(Word == "yes");
    }
    else if (Word == "msg" || Word == "r")
        Host.SendPrivateMessageCommand(Word == "r" ? "/r" : "/msg", Rest, Source == EZvkCommandSource::Typed);
    else
        return false;
    return true;
}
