/*
 * Cleans console text and decides which of it is masked and which is remembered. Masking judges a
 * line while it is being typed, by the words before the last one. The history judges a finished
 * line: first as a whole for secrets, then command by command through the table row of each first
 * word, and a single refused command keeps the whole line out.
 */
#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleInputRules.h"

#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkQuakeCvars.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
// Trimmed, without one leading "/".
std::string CommandText(std::string_view Text)
{
    std::string Trimmed = ZvkTrimConsole(Text);
    if (Trimmed.starts_with('/'))
        Trimmed.erase(0, 1);
    return Trimmed;
}

size_t CountWords(std::string_view Text)
{
    return ZvkSplitAtSpace(Text).size();
}

// The byte where the character after the first Count starts.
size_t ByteOfCharacter(std::string_view Text, size_t Count)
{
    size_t Seen = 0;
    // UTF-8 continuation bytes have 10 as their top bits and are not counted. In "aéb", four bytes
    // long, a Count of 2 returns 3, where b starts; a text with no more than Count characters
    // returns its full size.
    for (size_t At = 0; At < Text.size(); ++At)
        if ((static_cast<unsigned char>(Text[At]) & 0xC0) != 0x80 && Seen++ == Count)
            return At;
    return Text.size();
}

bool CarriesSecret(std::string_view Line)
{
    return ZvkCheckKeptLine(Line, ZvkScriptNameSet()) == ZvkSecrecyMayHoldSecret;
}

// A word that some rule keeps with any argument.
bool IsVariableLike(const FZvkConsoleWordLookup& Found)
{
    return (Found.Q3Cvar && Found.Q3Cvar->IsVariable()) || Found.ForeignName;
}

// The second word of set, toggle and cvar_reset.
bool KeepsSetLine(std::string_view Verb, std::string_view Target)
{
    const FZvkConsoleWordLookup Found = ZvkFindQ3Cvar(Target);
    if ((Found.Q3Cvar && Found.Q3Cvar->IsVariable()) || (Found.Command && Found.Command->bSetting))
        return true;
    // For set alone, a target that is neither a command nor a foreign name also passes; toggle and
    // cvar_reset need a known variable or setting.
    return hv::ZvkEqualsIgnoreCase(Verb, "set") && !Found.Command && !Found.ForeignName;
}

bool KeepsOneArgument(const std::vector<std::string>& Words, std::string_view Allowed)
{
    if (Words.size() != 2)
        return false;
    for (const std::string& Each : ZvkSplitAtSpace(Allowed))
        if (hv::ZvkEqualsIgnoreCase(Words[1], Each))
            return true;
    return false;
}

// One command of a submitted line, by the rule of its word's row.
bool IsHistoryCommand(std::string_view Command)
{
    const std::vector<std::string> Words = ZvkSplitAtSpace(CommandText(Command));
    if (Words.empty())
        return false;
    const FZvkConsoleWordLookup Found = ZvkFindQ3Cvar(Words[0]);
    // An unknown first word is refused even without arguments.
    if (!Found.Command && !Found.Q3Cvar && !Found.ForeignName)
        return false;
    const FZvkConsoleCommandInfo* Row = Found.Command;
    // Tested first, so that this rule also refuses the bare word, which the next test would
    // accept.
    if (Row && Row->History == EZvkHistoryRule::Never)
        return false;
    if (Words.size() == 1 || IsVariableLike(Found))
        return true;
    if (!Row)
        return false;
    switch (Row->History)
    {
    case EZvkHistoryRule::OneArgument:
        return KeepsOneArgument(Words, Row->HistoryArguments);
    case EZvkHistoryRule::SettingLine:
        return KeepsSetLine(Words[0], Words[1]);
    case EZvkHistoryRule::Always:
        return true;
    case EZvkHistoryRule::Alone:
    case EZvkHistoryRule::Never:
        break;
    }
    // Reached with arguments under the Alone rule: they are kept only for a command that is a
    // setting.
    return Row->bSetting;
}
}

std::string ZvkSanitizeConsoleLine(std::string_view Text)
{
    std::string Clean(Text);
    for (char& Each : Clean)
        if (Each == '\r' || Each == '\n')
            Each = ' ';
    // The limit counts characters, not bytes, and the cut falls on the start of a character, so
    // none is split.
    Clean.resize(ByteOfCharacter(Clean, ZvkConsoleLineLimit));
    return Clean;
}

bool ZvkIsPrivateConsoleInput(std::string_view Text)
{
    const std::string Line = CommandText(Text);
    if (CountWords(Line) < 2)
        return false;
    // With two words typed, the check sees only the first, so masking doesn't depend on what the
    // argument says.
    const std::string Rest = CommandText(ZvkDropTrailingWord(Line));
    return CarriesSecret(Rest);
}

bool ZvkIsHistoryLine(std::string_view Line)
{
    // Checked on the whole line before it is split, ahead of the rules for single commands.
    if (CarriesSecret(Line))
        return false;
    const std::vector<std::string> Commands = ZvkSplitCommands(Line, false);
    if (Commands.empty())
        return false;
    for (const std::string& Command : Commands)
        if (!IsHistoryCommand(Command))
            return false;
    return true;
}
