/*
 * Changes settings and binds by editing a private copy of the preferences, so a rejected value or
 * refused store leaves the current ones as they were. Setting rows go through ChangeSetting, while
 * bind words share StoreBindsCopy; both check for pending menu changes before calling
 * CommitConsolePreferences. Success messages are prepared from the edited copy and printed only
 * after the commit succeeds.
 */
#include "Console/ZvkConsoleExecute.h"

#include "ZvkAsciiText.h"
#include "Bindings/ZvkBindCommands.h"
#include "Bindings/ZvkConsoleBinds.h"
#include "Bindings/ZvkConsoleKeyNames.h"
#include "Console/ZvkConsoleDispatch.h"
#include "Profile/ZvkLocalProfile.h"
#include "Bindings/ZvkKeyMaps.h"
#include "ConsoleSettings/ZvkSettingsRegistry.h"

// Settings and binds changed from the console: each works on a copy of the
// console's preferences and stores it in one step.

void FZvkConsole::TellNameChange(const std::string& OldName, const std::string& NewName, const std::string& Message,
                                 EZvkCommandSource Source)
{
    // Only a name that really differs causes a rejoin; setting the same name again online just
    // confirms it. The pieces of Text start with a space because the name is posted in front of
    // them.
    const bool bRejoins = Host.IsOnline() && OldName != NewName;
    std::string Text = " is your name now.";
    if (bRejoins)
        Text += " Rejoining the server with it.";
    if (ZvkIsDefaultPlayerName(NewName))
        Text += " Pick your own name to post times online.";
    if (!Message.empty())
        Text += " " + Message;
    PostOwnNameLine(NewName, Text);
    if (bRejoins && Source != EZvkCommandSource::Typed)
        Host.PostNotice("SYSTEM", "Your new name rejoins the server.");
}

bool FZvkConsole::ChangeSetting(const FZvkConsoleCommandInfo& Row, std::string_view Value, EZvkCommandSource Source)
{
    FZvkPreferences Copy = GetConsolePreferences();
    // Saved before ZvkSetSetting edits the copy, since TellNameChange needs both names to tell
    // whether the server must be rejoined.
    const std::string OldName = Copy.player;
    std::string Message, Error;
    if (!ZvkSetSetting(&Row, Value, Copy, Message, Error))
    {
        ConsolePrint(Error);
        return false;
    }
    if (RefusedForPendingChanges())
        return false;
    // Held by value, not by reference, because the commit may replace the object
    // GetConsolePreferences refers to and the comparison below needs the old showClipBrushes.
    const FZvkPreferences Before = GetConsolePreferences();
    if (!CommitConsolePreferences(Copy))
        return false;
    const std::string_view Name = Row.Name;
    if (Name == "name")
        TellNameChange(OldName, Copy.player, Message, Source);
    else if (Name != "r_showclip" || Before.showClipBrushes == Copy.showClipBrushes)
        ConsolePrint(Message);
    return true;
}

void FZvkConsole::RunSettingRow(const FZvkConsoleCommandInfo& Row, const std::string& Rest, EZvkCommandSource Source)
{
    if (!Rest.empty())
    {
        ChangeSetting(Row, Rest, Source);
        return;
    }
    const FZvkPreferences& Preferences = GetConsolePreferences();
    // A bare name gives two answers: the line with the player's name, then the usual description
    // of the setting.
    if (std::string_view(Row.Name) == "name")
        PostOwnNameLine(Preferences.player, " is your name.");
    ConsolePrint(ZvkDescribeSetting(&Row, Preferences));
}

// The result says that the bind word was handled, not that the copy was stored, so it is true
// after a refusal or failed save too.
bool FZvkConsole::StoreBindsCopy(const FZvkPreferences& Copy, const std::string& Message)
{
    if (RefusedForPendingChanges())
        return true;
    if (CommitConsolePreferences(Copy))
        ConsolePrint(Message);
    return true;
}

bool FZvkConsole::RunBindCommand(const std::string& Word, const std::string& Rest, EZvkCommandSource Source)
{
    FZvkPreferences Copy = GetConsolePreferences();
    if (Word == "bind" || Word == "unbind")
    {
        std::string Message, Reply;
        // False means the copy is not to be stored, and Reply holds the answer; Message is used
        // only when there is a change to commit.
        const bool bChanged = Word == "bind" ? ZvkBindCommand(Rest, Copy, Message, Reply) : ZvkUnbindCommand(Rest, Copy, Message, Reply);
        if (!bChanged)
        {
            ConsolePrint(Reply);
            return true;
        }
        return StoreBindsCopy(Copy, Message);
    }
    if (Word == "unbindall")
    {
        // Only a typed line has to confirm. From a script or cfg file, unbindall takes effect at
        // once, so a file can clear the keys before binding its own.
        if (Source == EZvkCommandSource::Typed && !ZvkEqualsIgnoreCase(Rest, "confirm"))
        {
            ConsolePrint("unbindall confirm takes every bind off: no key moves you until you bind keys again. bind_defaults puts the "
                         "default keys back.");
            return true;
        }
        Copy.ClearCommandBinds();
        return StoreBindsCopy(Copy, "Every bind is off: no key moves you. bind_defaults puts the default keys back.");
    }
    if (Word == "bind_defaults")
    {
        if (Rest.empty())
        {
            Copy.keyTable = ZvkDefaultCommandBinds();
            Copy.RebuildBinds();
            return StoreBindsCopy(Copy, "Every key is back on its default.");
        }
        const std::optional<std::string> Action = ZvkParseActionName(Rest);
        // The test for an empty Action comes first, so the dereference beside it is never reached
        // without a value. A parsed name must also be a bindable action.
        if (!Action || !ZvkFindBindableAction(*Action))
        {
            ConsolePrint("bind_defaults takes an action (bind_defaults jump), or nothing for every key.");
            return true;
        }
        Copy.ResetActionBinds(*Action);
        // The description is built from the copy after its reset, so it lists the restored keys.
        return StoreBindsCopy(Copy, ZvkDescribeActionBinds(*Action, Copy));
    }
    if (Word == "binds")
        return PrintLines(ZvkFormatBindsList(Copy));
    if (Word == "bindlist")
        return PrintLines(ZvkBindListLines(Copy));
    return false;
}
