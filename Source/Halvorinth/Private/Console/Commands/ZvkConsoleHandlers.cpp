/*
 * Maps a console word to the code that runs it. Functions from other subsystems are stored by
 * table row through FZvkConsoleHandlerRegistrar, while the console's own handlers are member
 * functions found through the row or the key word table. RunOwnCommand packs the word and its
 * arguments into one FZvkConsoleCall and tries the registered function, then the own handler, then
 * RunUnhandledWord. A registrar must therefore have run before its word is used, or the call goes
 * past it.
 */
#include "Game/Console/Public/ZvkConsoleExecute.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <array>

// Which function runs which word. The dispatcher offers a word to the host,
// other games' names and Quake III names first; what is left comes here, to
// the function its row names or a later subsystem registered for it.

namespace
{
struct FRegisteredHandlers
{
    std::array<FZvkConsoleWordHandler, ZvkConsoleCommandCount> ByRow{};
    std::vector<std::string> Refused;
};

// Filled by the registrars during start-up, read only afterwards.
FRegisteredHandlers& RegisteredHandlers()
{
    // Built on first use, so a registrar that runs during static initialisation finds the table
    // ready whatever the order of the source files.
    static FRegisteredHandlers Handlers;
    return Handlers;
}

size_t RowIndex(const FZvkConsoleCommandInfo& Row)
{
    // Row must be a reference into the command table itself. The index is the distance from the
    // first row, so a copied row would give a meaningless one.
    return static_cast<size_t>(&Row - ZvkConsoleCommands().First);
}
}

FZvkConsoleHandlerRegistrar::FZvkConsoleHandlerRegistrar(const char* Word, FZvkConsoleWordHandler Handler)
{
    FRegisteredHandlers& Handlers = RegisteredHandlers();
    // A handler is taken only for an exact, case-sensitive name, on a row marked Registered whose
    // slot is still empty. A second handler for the same word ends in Refused and the first stays.
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
        if (std::string_view(Row.Name) == Word && Row.Runner == EZvkConsoleRunner::Registered && !Handlers.ByRow[RowIndex(Row)])
        {
            Handlers.ByRow[RowIndex(Row)] = Handler;
            return;
        }
    Handlers.Refused.emplace_back(Word);
}

FZvkConsoleWordHandler ZvkRegisteredConsoleHandler(const FZvkConsoleCommandInfo& Row)
{
    return RegisteredHandlers().ByRow[RowIndex(Row)];
}

std::vector<std::string> ZvkRefusedConsoleHandlers()
{
    return RegisteredHandlers().Refused;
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
    // A row's own function wins over the general setting handler. A null result makes the caller
    // use RunUnhandledWord.
    if (const FZvkConsoleCommandInfo* Row = Call.Row)
        return Row->Run ? Row->Run : Row->bSetting ? &FZvkConsole::RunSettingRow : nullptr;
    // Every tas_ word goes to the host, which refuses the ones it does not know.
    return Call.Name.starts_with("tas_") ? &FZvkConsole::RunTasCommand : nullptr;
}

bool FZvkConsole::RunKeyWord(const std::string& Word, EZvkCommandSource Source)
{
    // The comparison is exact, and the handler gets a call without a row or arguments.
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
    // With a row, the call carries the row's name in lower case, so handlers see one name however
    // the word was typed. The arguments go along twice, as raw text and as tokens.
    const FZvkConsoleCall Call{Row, Word, Row ? hv::ZvkLowerAscii(Row->Name) : Word, std::string(Rest), ZvkTokenizeArgs(Rest), Source};
    if (const FZvkConsoleWordHandler Registered = Row ? ZvkRegisteredConsoleHandler(*Row) : nullptr)
        return Registered(*this, Call);
    const FHandler Handler = FindOwnHandler(Call);
    (this->*(Handler ? Handler : &FZvkConsole::RunUnhandledWord))(Call);
}

bool FZvkConsole::ExecuteScriptCommand(std::string_view Word, std::string_view Rest, EZvkCommandSource Source)
{
    // False means nothing was run, so the caller can still try the word elsewhere.
    const FZvkConsoleCommandInfo* Row = ZvkFindConsoleCommand(Word);
    if (!Row || Row->Category != EZvkConsoleCategory::Scripts)
        return false;
    RunOwnCommand(Row, hv::ZvkLowerAscii(Word), Rest, Source);
    return true;
}
