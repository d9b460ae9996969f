#include "Game/Console/Public/ZvkConsoleExecute.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

// Which function runs which word. The dispatcher offers a word to the host,
// other games' names and Quake III names first; what is left comes here, to
// the function its row names.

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
    if (const FZvkConsoleCommandInfo* Row = Call.Row)
        return Row->Run ? Row->Run : Row->bSetting ? &FZvkConsole::RunSettingRow : nullptr;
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
