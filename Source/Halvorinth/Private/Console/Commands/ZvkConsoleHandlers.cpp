#include "Game/Console/Public/ZvkConsoleExecute.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <array>

// Which function runs which word. The dispatcher offers a word to the host,
// other games' names and Quake III names first; what is left comes here.

TZvkRowView<FZvkConsole::FHandlerRow> FZvkConsole::OwnCommandHandlers()
{
    using F = FZvkConsole;
    // In the vocabulary's order; the rows missing are the host's or settings.
    static constexpr FHandlerRow Rows[] = {
        // Game.
        {"help", &F::RunHelp},
        {"clear", &F::RunClear},
        {"status", &F::RunStatus},
        {"quit", &F::RunQuit},
        {"demos", &F::RunDemos},
        {"demo_play", &F::RunDemoPlay},
        {"demo_pause", &F::RunDemoPause},
        {"demo_resume", &F::RunDemoResume},
        {"demo_seek", &F::RunDemoSeek},
        {"demo_speed", &F::RunDemoSpeed},
        {"demo_view", &F::RunDemoView},
        {"demo_present", &F::RunDemoPresent},
        {"demo_watch", &F::RunDemoWatch},
        {"demo_live", &F::RunDemoLive},
        {"demo_leave", &F::RunDemoStop},
        {"demo_stop", &F::RunDemoStop},
        {"demo_folder", &F::RunDemoFolder},
        {"demo_export", &F::RunDemoExport},
        {"move", &F::RunMove},
        {"spectate", &F::RunSpectate},
        {"noclip", &F::RunNoclip},
        {"follow", &F::RunFollow},
        {"savepoint", &F::RunSavePoint},
        {"undo_position", &F::RunUndoPosition},
        {"randommap", &F::RunRandomMap},
        {"tas_slowmo", &F::RunTasCommand},
        {"tas_pause", &F::RunTasCommand},
        {"tas_step", &F::RunTasCommand},
        {"tas_rewind", &F::RunTasCommand},
        {"echo", &F::RunEcho},
        {"find", &F::RunFind},
        {"cvarlist", &F::RunCvarList},
        {"cmdlist", &F::RunCmdList},
        {"set", &F::RunSet},
        {"toggle", &F::RunToggle},
        {"cvar_reset", &F::RunCvarReset},
        {"cvar_restart", &F::RunCvarRestart},
        // Online.
        {"hide", &F::RunHide},
        {"say", &F::RunSay},
        {"connect", &F::RunConnect},
        {"reconnect", &F::RunReconnect},
        {"disconnect", &F::RunDisconnect},
        {"callvote", &F::RunCallVote},
        {"vote", &F::RunVote},
        {"yes", &F::RunVoteYes},
        {"no", &F::RunVoteNo},
        {"admin", &F::RunAdmin},
        {"msg", &F::RunMsg},
        {"r", &F::RunReply},
        // Player and HUD.
        {"gun", &F::RunGun},
        {"loadout", &F::RunLoadout},
        {"q3folder", &F::RunQ3Folder},
        {"chatbubbles", &F::RunChatBubbles},
        // Controls.
        {"bind", &F::RunBind},
        {"binds", &F::RunBinds},
        {"bindlist", &F::RunBindList},
        {"unbind", &F::RunUnbind},
        {"unbindall", &F::RunUnbindAll},
        {"bind_defaults", &F::RunBindDefaults},
        // Graphics.
        {"vid_restart", &F::RunVidRestart},
        // Scripts.
        {"alias", &F::RunAliasCommand},
        {"unalias", &F::RunUnaliasCommand},
        {"aliaslist", &F::RunAliasListCommand},
        {"vstr", &F::RunVstrCommand},
        {"unset", &F::RunUnsetCommand},
        {"wait", &F::RunWaitCommand},
        {"stopscripts", &F::RunStopScriptsCommand},
        {"exec", &F::RunExecCommand},
        {"writeconfig", &F::RunWriteConfigCommand},
        {"cfglist", &F::RunCfgListCommand},
    };
    return {Rows, std::size(Rows)};
}

TZvkRowView<FZvkConsole::FHandlerRow> FZvkConsole::KeyWordHandlers()
{
    using F = FZvkConsole;
    static constexpr FHandlerRow Rows[] = {
        {"savepos", &F::RunSavePosition},
        {"respos", &F::RunRestorePosition},
        {"restorepos", &F::RunRestorePosition},
        {"loadpos", &F::RunRestorePosition},
        {"messagemode", &F::RunQuickChat},
        {"chatwindow", &F::RunChatWindow},
        {"messagemode2", &F::RunChatInModeTwo},
        {"messagemode3", &F::RunChatInModeThree},
    };
    return {Rows, std::size(Rows)};
}

FZvkConsole::FHandler FZvkConsole::FindOwnHandler(const FZvkConsoleCall& Call)
{
    // Built once; a function-local static is initialised thread-safely.
    static const std::array<FHandler, ZvkConsoleCommandCount> ByRow = [] {
        std::array<FHandler, ZvkConsoleCommandCount> Handlers{};
        const TZvkRowView<FZvkConsoleCommandInfo> Commands = ZvkConsoleCommands();
        for (size_t Index = 0; Index < Commands.Count; ++Index)
            if (Commands[Index].bSetting)
                Handlers[Index] = &FZvkConsole::RunSettingRow;
        for (const FHandlerRow& Handler : OwnCommandHandlers())
            for (size_t Index = 0; Index < Commands.Count; ++Index)
                if (std::string_view(Commands[Index].Name) == Handler.Word)
                    Handlers[Index] = Handler.Run;
        return Handlers;
    }();
    if (Call.Row)
        return ByRow[static_cast<size_t>(Call.Row - ZvkConsoleCommands().First)];
    // Every tas_ word goes to the host, which refuses the ones it does not know.
    return Call.Name.starts_with("tas_") ? &FZvkConsole::RunTasCommand : nullptr;
}

bool FZvkConsole::RunKeyWord(const std::string& Word, EZvkCommandSource Source)
{
    for (const FHandlerRow& Handler : KeyWordHandlers())
        if (Word == Handler.Word)
        {
            (this->*Handler.Run)(FZvkConsoleCall{nullptr, Word, Word, {}, {}, Source});
            return true;
        }
    return false;
}

void FZvkConsole::RunOwnCommand(const FZvkConsoleCommandInfo* Row, const std::string& Word, std::string_view Rest,
                                EZvkCommandSource Source)
{
    const FZvkConsoleCall Call{Row, Word, Row ? ZvkLowerAscii(Row->Name) : Word, std::string(Rest), ZvkTokenizeArgs(Rest), Source};
    const FHandler Handler = FindOwnHandler(Call);
    (this->*(Handler ? Handler : &FZvkConsole::RunUnhandledWord))(Call);
}

bool FZvkConsole::ExecuteScriptCommand(std::string_view Word, std::string_view Rest, EZvkCommandSource Source)
{
    const FZvkConsoleCommandInfo* Row = ZvkFindConsoleCommand(Word);
    if (!Row || Row->Category != EZvkConsoleCategory::Scripts)
        return false;
    RunOwnCommand(Row, ZvkLowerAscii(Word), Rest, Source);
    return true;
}
