/*
 * Carries out the console commands that read or change a setting, the player name or the key
 * binds. A change takes a copy from GetConsolePreferences, lets a setting or bind function edit it
 * and fill in a message or an error, asks RefusedForPendingChanges, and hands the copy to
 * CommitConsolePreferences. Success text appears only after the commit returned true, and a
 * rejected edit ends before the commit, with its copy thrown away.
 */
#include "Game/Console/Public/ZvkConsoleExecute.h"

#include "Game/Console/Bindings/ZvkBindCommands.h"
#include "Game/Console/Bindings/ZvkConsoleKeyNames.h"
#include "Game/Console/Public/ZvkConsoleDispatch.h"
#include "Game/Console/Settings/ZvkSettingsRegistry.h"
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Game/Profile/Public/Binds/ZvkKeyMaps.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

// Settings and binds changed from the console: each works on a copy of the
// console's preferences and stores it in one step.

void FZvkConsole::TellNameChange(const std::string& OldName, const std::string& NewName, const std::string& Message,
                                 EZvkCommandSource Source)
{
    // Setting the name already in use is no change: with OldName equal to NewName there is neither
    // the rejoin text nor the notice, even online.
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

void FZvkConsole::ChangeSetting(const FZvkConsoleCommandInfo& Row, std::string_view Value, EZvkCommandSource Source)
{
    FZvkPreferences Copy = GetConsolePreferences();
    // Taken before ZvkSetSetting, which edits Copy in place.
    const std::string OldName = Copy.player;
    std::string Message, Error;
    if (!ZvkSetSetting(&Row, Value, Copy, Message, Error))
        return ConsolePrint(Error);
    if (RefusedForPendingChanges())
        return;
    // A copy, not a reference: the commit replaces the object that GetConsolePreferences refers
    // to, and the comparison below needs the old value.
    const FZvkPreferences Before = GetConsolePreferences();
    if (!CommitConsolePreferences(Copy))
        return;
    const std::string_view Name = Row.Name;
    // A name change answers through the chat line instead of Message alone. For r_showclip the
    // message is printed only when the value stayed the same; a real change prints nothing here.
    if (Name == "name")
        TellNameChange(OldName, Copy.player, Message, Source);
    else if (Name != "r_showclip" || Before.showClipBrushes == Copy.showClipBrushes)
        ConsolePrint(Message);
}

void FZvkConsole::ChangeSettingBy(const FZvkConsoleCommandInfo& Row, FSettingChange Change)
{
    FZvkPreferences Copy = GetConsolePreferences();
    std::string Message, Error;
    if (!Change(&Row, Copy, Message, Error))
        ConsolePrint(Error);
    else if (!RefusedForPendingChanges() && CommitConsolePreferences(Copy))
        ConsolePrint(Message);
}

void FZvkConsole::RunSettingRow(const FZvkConsoleCall& Call)
{
    const FZvkConsoleCommandInfo& Row = *Call.Row;
    if (!Call.Rest.empty())
        return ChangeSetting(Row, Call.Rest, Call.Source);
    const FZvkPreferences& Preferences = GetConsolePreferences();
    if (std::string_view(Row.Name) == "name")
        PostOwnNameLine(Preferences.player, " is your name.");
    ConsolePrint(ZvkDescribeSetting(&Row, Preferences));
}

void FZvkConsole::StoreBindsCopy(const FZvkPreferences& Copy, const std::string& Message)
{
    // The order matters: a refusal stops the commit, and a failed commit keeps the success message
    // from being printed.
    if (!RefusedForPendingChanges() && CommitConsolePreferences(Copy))
        ConsolePrint(Message);
}

void FZvkConsole::ChangeBinds(std::string_view ArgumentText, FBindChange Change)
{
    FZvkPreferences Copy = GetConsolePreferences();
    std::string Message, Reply;
    if (Change(ArgumentText, Copy, Message, Reply))
        StoreBindsCopy(Copy, Message);
    else
        ConsolePrint(Reply);
}

void FZvkConsole::RunBind(const FZvkConsoleCall& Call)
{
    ChangeBinds(Call.Rest, &ZvkBindCommand);
}

void FZvkConsole::RunUnbind(const FZvkConsoleCall& Call)
{
    ChangeBinds(Call.Rest, &ZvkUnbindCommand);
}

void FZvkConsole::RunUnbindAll(const FZvkConsoleCall& Call)
{
    // Only typed input has to confirm; a key or script clears the binds at once. The whole
    // argument is compared without regard to case, so CONFIRM passes and "confirm now" does not.
    if (Call.Source == EZvkCommandSource::Typed && !hv::ZvkEqualsIgnoreCase(Call.Rest, "confirm"))
        return ConsolePrint("unbindall confirm takes every bind off: no key moves you until you bind keys again. bind_defaults puts the "
                            "default keys back.");
    FZvkPreferences Copy = GetConsolePreferences();
    Copy.ClearCommandBinds();
    StoreBindsCopy(Copy, "Every bind is off: no key moves you. bind_defaults puts the default keys back.");
}

void FZvkConsole::RunBindDefaults(const FZvkConsoleCall& Call)
{
    FZvkPreferences Copy = GetConsolePreferences();
    if (Call.Rest.empty())
    {
        Copy.keyTable = ZvkDefaultCommandBinds();
        // keyTable was replaced directly, so what is built from it has to be rebuilt before the
        // copy is stored.
        Copy.RebuildBinds();
        return StoreBindsCopy(Copy, "Every key is back on its default.");
    }
    const std::optional<std::string> Action = ZvkParseActionName(Call.Rest);
    if (!Action || !ZvkFindBindableAction(*Action))
        return ConsolePrint("bind_defaults takes an action (bind_defaults jump), or nothing for every key.");
    Copy.ResetActionBinds(*Action);
    // The description is made from Copy after the reset, so the reply shows the new binds.
    StoreBindsCopy(Copy, ZvkDescribeActionBinds(*Action, Copy));
}

void FZvkConsole::RunBinds(const FZvkConsoleCall&)
{
    PrintLines(ZvkFormatBindsList(GetConsolePreferences()));
}

void FZvkConsole::RunBindList(const FZvkConsoleCall&)
{
    PrintLines(ZvkBindListLines(GetConsolePreferences()));
}
