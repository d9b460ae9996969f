/*
 * Completes the word being typed in the console's entry and supplies the text of the row that goes
 * with it. CompleteCommand isolates the last command on the line and completes its name, or hands
 * over to CompleteArguments once that command contains a blank. Both write the result back through
 * WriteCompletedLine and leave the list of candidates in CompletionText, which the row shows in
 * preference to the usage hint.
 */
#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleWidget.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleInputRules.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cctype>

namespace
{
constexpr size_t LongestCommandList = 400;
constexpr size_t LongestArgumentList = 200;
constexpr const char* Separator = "   ";

char Folded(char Each)
{
    // The cast is needed because std::tolower is undefined for negative values other than EOF,
    // which a plain char above 127 may be.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(Each)));
}

// The first candidate's leading characters on which every candidate agrees,
// ASCII letters compared without case.
std::string CommonBeginning(const std::vector<std::string>& Candidates)
{
    // Candidates must not be empty; both completers return before this on an empty list. The first
    // candidate's case wins: "Give" and "GIVEALL" yield "Give".
    std::string Kept = Candidates.front();
    for (const std::string& Each : Candidates)
    {
        size_t Agree = 0;
        while (Agree < Kept.size() && Agree < Each.size() && Folded(Kept[Agree]) == Folded(Each[Agree]))
            ++Agree;
        Kept.resize(Agree);
    }
    return Kept;
}

// Fewer than two candidates give an empty list, since a sole match is already written out in the
// entry. The limit counts bytes and may cut the last name short.
std::string Listed(const std::vector<std::string>& Candidates, size_t Limit)
{
    if (Candidates.size() < 2)
        return {};
    std::string List;
    for (const std::string& Each : Candidates)
        List += (List.empty() ? "" : Separator) + Each;
    return List.substr(0, Limit);
}

// Only a sole match gets the trailing blank, which marks the word as finished; with several
// matches the user can go on typing the same word.
std::string Completed(const std::vector<std::string>& Candidates)
{
    return CommonBeginning(Candidates) + (Candidates.size() == 1 ? " " : "");
}

bool IsBlank(char Each)
{
    return std::isspace(static_cast<unsigned char>(Each)) != 0;
}

std::string WithoutLeadingBlanks(std::string_view Text)
{
    size_t Start = 0;
    while (Start < Text.size() && IsBlank(Text[Start]))
        ++Start;
    return std::string(Text.substr(Start));
}

// Where the last command begins: after the last ";" outside double quotes.
size_t LastCommandStart(std::string_view Text)
{
    // For say "a;b";ec the quoted semicolon is passed over and the result is 10, the index of the
    // "e". A quote left open hides every later semicolon.
    bool bQuoted = false;
    size_t Start = 0;
    for (size_t At = 0; At < Text.size(); ++At)
    {
        if (Text[At] == '"')
            bQuoted = !bQuoted;
        else if (Text[At] == ';' && !bQuoted)
            Start = At + 1;
    }
    return Start;
}
}

void SZvkConsole::WriteCompletedLine(const std::string& Line)
{
    std::string Clean = Line;
    std::replace_if(Clean.begin(), Clean.end(), [](char Each) { return Each == '\r' || Each == '\n'; }, ' ');
    WriteEntry(ZvkSanitizeConsoleLine(Clean));
}

void SZvkConsole::CompleteCommand()
{
    if (!Entry)
        return;
    std::string Text = WithoutLeadingBlanks(Entry->GetText());
    const bool bHadSlash = Text.starts_with('/');
    if (bHadSlash)
        Text.erase(0, 1);
    const size_t Start = LastCommandStart(Text);
    const bool bAfterSemicolon = Start > 0;
    const std::string Head = Text.substr(0, Start);
    std::string Current = WithoutLeadingBlanks(std::string_view(Text).substr(Start));
    // A slash in front of a later command is dropped for good, unlike the line's first one, which
    // is put back. "/echo a; /ec" gives the head "echo a;" and the word "ec", so a sole match
    // "echo" makes the line "/echo a;echo ".
    if (bAfterSemicolon && (Current.starts_with('/') || Current.starts_with('\\')))
        Current.erase(0, 1);
    // Leading blanks are already gone, so a blank here comes after the command word, even if
    // nothing follows it yet.
    if (std::any_of(Current.begin(), Current.end(), IsBlank))
        return CompleteArguments(Text, bHadSlash);
    if (Current.empty() || (bAfterSemicolon && ZvkIsPrivateConsoleInput(Text)))
        return;
    const std::vector<std::string> Candidates = ZvkCommandWordMatches(Current);
    if (Candidates.empty())
    {
        CompletionText = "No command starts with that. Type help for the list.";
        return;
    }
    WriteCompletedLine((bHadSlash ? "/" : "") + Head + Completed(Candidates));
    CompletionText = Listed(Candidates, LongestCommandList);
}

void SZvkConsole::CompleteArguments(const std::string& Text, bool bHadSlash)
{
    const std::shared_ptr<IZvkConsoleWindowPawn> Owner = LivePawn();
    if (ZvkIsPrivateConsoleInput(Text) || !Owner)
        return;
    const std::vector<std::string> Candidates = ZvkCompletionValues(Text, Owner->GetCompletionLists());
    if (Candidates.empty())
        return;
    // Only the text after the last blank, tab or semicolon is replaced: in "give al" the start is
    // 5, which keeps "give ". Without a separator the whole text is replaced.
    const size_t Start = Text.find_last_of(" \t;") == std::string::npos ? 0 : Text.find_last_of(" \t;") + 1;
    WriteCompletedLine((bHadSlash ? "/" : "") + Text.substr(0, Start) + Completed(Candidates));
    CompletionText = Listed(Candidates, LongestArgumentList);
}

std::string SZvkConsole::GetCompletionRowText()
{
    // A sole match leaves CompletionText empty, so the row falls back to the usage hint for the
    // completed line.
    return CompletionText.empty() ? GetHelpLine() : CompletionText;
}

std::string SZvkConsole::GetHelpLine()
{
    const std::shared_ptr<IZvkConsoleWindowPawn> Owner = LivePawn();
    if (!Entry || !Owner)
        return {};
    // The pawn is asked for a new hint only when the text differs from the cached one by more than
    // letter case.
    if (const std::string& Text = Entry->GetText(); !hv::ZvkEqualsIgnoreCase(Text, HelpLineSource) || Text.size() != HelpLineSource.size())
    {
        HelpLineSource = Text;
        std::string Line = ZvkTrimConsole(Text);
        if (Line.starts_with('/'))
            Line.erase(0, 1);
        HelpLine = Owner->GetUsageHint(Line);
    }
    return HelpLine;
}
