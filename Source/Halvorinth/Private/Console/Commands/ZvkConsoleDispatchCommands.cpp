/*
 * Runs the console commands for chat, practice, movement and the session by checking their
 * arguments and passing the work to Host. Most handlers print their own usage or refusal text and
 * return without a result, so the dispatcher learns nothing about failure from them. Commands that
 * would disturb unsaved menu changes go through RefusedForPendingChanges before they act.
 */
#include "Game/Console/Public/ZvkConsoleExecute.h"

#include "Game/Console/Commands/ZvkConsoleListings.h"
#include "Game/Console/Public/ZvkConsoleDispatch.h"
#include "Game/Console/Settings/ZvkSettingsRegistry.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

// The dispatcher's own commands of chat, practice, the player and the game.

bool FZvkConsole::RefusedForPendingChanges(const char* Refusal)
{
    // True means that the refusal has already been printed and the caller must stop without
    // acting.
    if (!Host.HasPendingMenuChanges())
        return false;
    ConsolePrint(Refusal);
    return true;
}

void FZvkConsole::RunAdmin(const FZvkConsoleCall& Call)
{
    // Measures the command as one line, counting the space between name and argument: a
    // 5-character name with 10 characters of text makes 16. Without an argument no space is
    // counted.
    const size_t Length = ZvkConsoleTextLength(Call.Name) + (Call.Rest.empty() ? 0 : 1 + ZvkConsoleTextLength(Call.Rest));
    if (Length > ZvkLongestAdminCommand)
        ConsolePrint("Admin command is too long.");
    else
        Host.HandleAdminCommand(Call.Rest);
}

void FZvkConsole::RunSay(const FZvkConsoleCall& Call)
{
    // The length limit applies to typed and scripted chat alike, and comes before
    // AllowScriptedChat so that an overlong message never gets that far. Scripted text is rebuilt
    // from Args with single spaces, while typed text is sent as it stands in Rest.
    if (Call.Rest.empty())
        ConsolePrint("Use say <message>; it sends to your selected chat channel.");
    else if (ZvkConsoleTextLength(Call.Rest) > static_cast<size_t>(ZvkLongestChatMessage))
        ConsolePrint("Chat messages can contain up to 240 characters.");
    else if (Call.Source == EZvkCommandSource::Typed)
        Host.SendChatLine(Call.Rest);
    else if (AllowScriptedChat())
        Host.SendScriptedChat(ZvkJoinWords(Call.Args, " "), false);
}

void FZvkConsole::RunNoclip(const FZvkConsoleCall& Call)
{
    if (Call.Rest.empty())
        Host.ToggleNoclip();
    else
        ConsolePrint("Use noclip with no arguments to toggle map exploration.");
}

void FZvkConsole::RunTasCommand(const FZvkConsoleCall& Call)
{
    std::string Out;
    // When Host does not take the command, the answer is the same text that help gives for an
    // unknown name.
    if (!Host.HandleTasCommand(Call.Name, Call.Rest, Out))
        ConsolePrint("No command by that name. Type help for the list.");
    else if (!Out.empty())
        ConsolePrint(Out);
}

void FZvkConsole::RunUndoPosition(const FZvkConsoleCall& Call)
{
    std::string Out;
    // The position is changed only when no argument was given; otherwise Out stays empty and the
    // usage text is printed instead.
    if (Call.Rest.empty())
        Host.UndoSavedPosition(Out);
    ConsolePrint(Call.Rest.empty() ? Out : "Use undo_position with no arguments.");
}

void FZvkConsole::RunSavePoint(const FZvkConsoleCall& Call)
{
    // The argument is lowered first, so "CLEAR" works like "clear". Spectating is tested here only
    // for removal; setting leaves the outcome to Host, whose message gets its full stop added
    // here.
    const std::string Argument = hv::ZvkLowerAscii(Call.Rest);
    if (Argument.empty() || Argument == "set")
    {
        std::string Out;
        Host.SetSavePoint(Out);
        ConsolePrint(Out + ".");
    }
    else if (Argument == "clear" || Argument == "reset")
    {
        if (Host.IsSpectating())
            ConsolePrint("Can't remove the save point while spectating.");
        else
            ConsolePrint(Host.ClearSavePoint() ? "Save point removed." : "No save point to remove.");
    }
    else
        ConsolePrint("Type savepoint to make this spot your spawn, or savepoint clear to remove it.");
}

void FZvkConsole::RunSavePosition(const FZvkConsoleCall&)
{
    Host.SavePositionCommand();
}

void FZvkConsole::RunRestorePosition(const FZvkConsoleCall&)
{
    Host.RestorePositionCommand();
}

void FZvkConsole::RunQuickChat(const FZvkConsoleCall&)
{
    Host.OpenQuickChat();
}

void FZvkConsole::RunChatWindow(const FZvkConsoleCall&)
{
    Host.OpenChatWindow();
}

void FZvkConsole::RunChatInModeTwo(const FZvkConsoleCall&)
{
    Host.OpenChatInMode(2);
}

void FZvkConsole::RunChatInModeThree(const FZvkConsoleCall&)
{
    Host.OpenChatInMode(3);
}

void FZvkConsole::RunHelp(const FZvkConsoleCall& Call)
{
    if (Call.Rest.empty())
        return PrintLines(ZvkConsoleHelpText());
    std::string_view Rest = Call.Rest;
    // Drops one leading slash, so "help /move" finds the same row as "help move".
    if (Rest.starts_with('/'))
        Rest.remove_prefix(1);
    const FZvkConsoleCommandInfo* Row = ZvkFindConsoleCommand(Rest);
    // A hidden command gets the same answer as an unknown one, so help doesn't reveal that it
    // exists.
    if (Row && !Row->IsHidden())
        ConsolePrint(ZvkConsoleCommandHelpLine(*Row, GetConsolePreferences()));
    else
        ConsolePrint("No command by that name. Type help for the list.");
}

void FZvkConsole::RunStatus(const FZvkConsoleCall&)
{
    // Goes into the chat log as a system line with its own name and time, rather than through
    // ConsolePrint.
    FZvkChatLine Line;
    Line.Name = "CONNECTION";
    Line.Text = Host.GetConnectionLabel();
    Line.Time = hv::MonotonicSeconds();
    Line.Kind = EZvkChatLineKind::System;
    Host.AppendChatLine(std::move(Line));
}

void FZvkConsole::RunClear(const FZvkConsoleCall&)
{
    Host.ClearConsoleLog();
}

void FZvkConsole::RunQuit(const FZvkConsoleCall&)
{
    Host.QuitGame();
}

void FZvkConsole::RunMove(const FZvkConsoleCall& Call)
{
    if (Call.Rest.empty())
        return ConsolePrint("Movement: " + ZvkReplaceStyleNamesForDisplay(Host.GetStyleName()) +
                            "  ·  move cpm|vq3|halv|slick; each mode races its own boards");
    uint32_t Style = 0;
    // Words accepted by ZvkIsHalvStyleWord are passed on as "flux", the name ParseStyleName is
    // given for that mode. Style is used only after the parse succeeds.
    if (!Host.ParseStyleName(ZvkIsHalvStyleWord(Call.Rest) ? std::string("flux") : Call.Rest, Style))
        return ConsolePrint("Use /move cpm, /move vq3, /move halv or /move slick.");
    // An active roguelite run is refused before the pending-changes test, so the player isn't
    // asked to settle the menu for a switch that would be turned down anyway.
    if (Host.IsRogueliteRunActive())
        return ConsolePrint("A roguelite run keeps the movement mode it started in.");
    if (RefusedForPendingChanges())
        return;
    // The mode label is read after Move, so that the notice describes the state following the
    // switch.
    Host.Move(Style);
    Host.SyncMainMenu();
    Host.PostNotice("MOVEMENT", ZvkReplaceStyleNamesForDisplay(Host.GetModeLabel()) + " · restarted at spawn");
}

void FZvkConsole::RunRandomMap(const FZvkConsoleCall&)
{
    if (!RefusedForPendingChanges("Apply or discard your settings before changing the map."))
        Host.RandomMapCommand();
}

void FZvkConsole::RunLoadout(const FZvkConsoleCall& Call)
{
    // An empty argument goes through even with pending changes; only a call with an argument is
    // held back.
    if (!Call.Rest.empty() && RefusedForPendingChanges())
        return;
    Host.Loadout(Call.Rest);
    Host.SyncMainMenu();
}

void FZvkConsole::RunChatBubbles(const FZvkConsoleCall& Call)
{
    if (Call.Rest.empty())
        return ConsolePrint(std::string("Chat bubbles: ") + (Host.GetChatBubbles() ? "on" : "off") +
                            "  ·  chatbubbles on|off, this session only");
    const int Switch = ZvkParseSwitchWord(Call.Rest);
    if (Switch < 0)
        return ConsolePrint("Use chatbubbles on or chatbubbles off.");
    // A negative result was refused above. 2 flips the current state, so bubbles that are on go
    // off; 1 means on and 0 means off.
    const bool bOn = Switch == 2 ? !Host.GetChatBubbles() : Switch == 1;
    Host.SetChatBubbles(bOn);
    ConsolePrint(bOn ? "Chat bubbles on for this session." : "Chat bubbles off for this session.");
}
