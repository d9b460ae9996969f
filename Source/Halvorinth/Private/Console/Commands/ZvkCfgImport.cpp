// Sorting the lines of an executed cfg file and the summary of the run.

#include "Game/Console/Bindings/ZvkConsoleKeyNames.h"
#include "Game/Console/Public/ZvkCfgFiles.h"
#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkQuakeCvars.h"
#include "Game/Console/Settings/ZvkOtherGameNames.h"
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cstdio>

namespace
{
using enum EZvkCfgLineClass;

// A group prints at most this many line numbers: with 20 stored lines it prints 16 and then "and 4
// more".
constexpr size_t ShownLineNumbers = 16;
// With 13 or more lines in the summary, BuildSummary repeats the counts at the end; 12 lines get
// no second total.
constexpr size_t SummaryLinesBeforeTotal = 12;

const char* const SecretReason = "may hold a password or a private message: never kept, never shown.";
const char* const OtherGameSettings = "settings of another game, with no use in Halvorinth.";
const char* const KeyActionsReason = "binds to key actions Halvorinth does not have.";

// A result with an empty name is forced to LineOnly whatever kind the caller passed, so AddResult
// files it under its line number and not under a blank name.
FZvkCfgLineResult Sorted(EZvkCfgLineClass Class, std::string Reason, std::string Name = {},
                         EZvkCfgNameKind Kind = EZvkCfgNameKind::LineOnly)
{
    const EZvkCfgNameKind NameKind = Name.empty() ? EZvkCfgNameKind::LineOnly : Kind;
    return {Class, std::move(Reason), std::move(Name), NameKind};
}

FZvkCfgLineResult Listed(EZvkCfgLineClass Class, std::string Reason, std::string Name)
{
    return Sorted(Class, std::move(Reason), std::move(Name), EZvkCfgNameKind::Listed);
}

// Another game's name with its own answer: not used, or refused.
FZvkCfgLineResult ForeignResult(const FZvkForeignNameInfo& Row, std::string Name)
{
    return Listed(Row.IsNotUsed() ? NotUsed : Refused, ZvkForeignNameReason(Row), std::move(Name));
}

// The search ignores case and keeps the first spelling met, so names stay in the order the file
// gave them.
void AddOnce(std::vector<std::string>& Names, const std::string& Name)
{
    if (std::none_of(Names.begin(), Names.end(), [&](const std::string& Known) { return hv::ZvkEqualsIgnoreCase(Known, Name); }))
        Names.push_back(Name);
}

// Zero counts are left out, except for applied: 12 applied, 0 not used, 3 refused and 0 left gives
// "12 applied, 3 refused." after the lead.
std::string Counts(const std::string& Lead, int32_t Applied, int32_t NotUsedCount, int32_t RefusedCount, int32_t LeftCount)
{
    std::string Line = Lead + std::to_string(Applied) + " applied";
    if (NotUsedCount)
        Line += ", " + std::to_string(NotUsedCount) + " not used";
    if (RefusedCount)
        Line += ", " + std::to_string(RefusedCount) + " refused";
    if (LeftCount)
        Line += ", " + std::to_string(LeftCount) + " left to you";
    return ZvkCutLine(Line + ".");
}

// Secret has no case of its own and prints as Refused, which matches BuildSummary adding it to the
// refused count.
const char* LabelOf(EZvkCfgLineClass Class)
{
    switch (Class)
    {
    case NotUsed:
        return "  Not used: ";
    case LeftToYou:
        return "  Identity: ";
    default:
        return "  Refused: ";
    }
}

// The label from LabelOf already says "Not used: ", so a reason that opens with the same words
// would say it twice on one line.
std::string WithoutNotUsedLead(const std::string& Reason)
{
    constexpr std::string_view Lead = "Not used: ";
    return hv::ZvkStartsWithIgnoreCase(Reason, Lead) ? Reason.substr(Lead.size()) : Reason;
}

void Append(std::vector<std::string>& Lines, std::vector<std::string> More)
{
    for (std::string& Line : More)
        Lines.push_back(std::move(Line));
}

// Prints a group in one of two layouts: names and reason on a single line when that fits, else a
// heading with the count followed by indented names, prefix names and line numbers.
void AddGroupLines(std::vector<std::string>& Lines, const FZvkCfgImportGroup& Group, const FZvkCfgImport& Import)
{
    const std::string Label = LabelOf(Group.Class);
    const std::string Reason = WithoutNotUsedLead(Group.Reason);
    // The one-line form has no room for prefix names or line numbers, so a group that holds either
    // of them takes the long form, even when its text is short.
    if (!Group.Names.empty() && Group.OtherPrefixNames.empty() && Group.Lines.empty())
    {
        const std::string OneLine = Label + ZvkJoinWords(Group.Names, " ") + " -- " + Reason;
        if (ZvkConsoleTextLength(OneLine) <= ZvkConsoleLineWidth)
        {
            Lines.push_back(OneLine);
            return;
        }
    }
    const std::string Count = std::to_string(Group.Count);
    std::string Head = Label + Reason + " (" + Count + ")";
    // When the heading is too wide the count moves in front of the reason, so that the cut takes
    // the end of the reason and the count stays readable.
    if (ZvkConsoleTextLength(Head) > ZvkConsoleLineWidth)
        Head = ZvkCutLine(Label + "(" + Count + ") " + Reason);
    Lines.push_back(Head);
    Append(Lines, ZvkWrapWords("    ", Group.Names, "    "));
    if (!Group.OtherPrefixNames.empty())
    {
        if (Import.bVerbose)
            Append(Lines, ZvkWrapWords("    ", Group.OtherPrefixNames, "    "));
        else
        {
            // Takes off the four characters of the extension, so "duel.cfg" suggests "exec duel
            // verbose"; a name shorter than four characters is used whole, as the subtraction
            // would wrap around.
            const std::string Base = Import.FileName.size() >= 4 ? Import.FileName.substr(0, Import.FileName.size() - 4) : Import.FileName;
            Lines.push_back(ZvkCutLine("    " + std::to_string(Group.OtherPrefixNames.size()) + " named cg_, r_, cl_...: exec " + Base +
                                       " verbose lists them."));
        }
    }
    if (!Group.Lines.empty())
    {
        std::vector<std::string> Numbers;
        for (size_t Index = 0; Index < Group.Lines.size() && Index < ShownLineNumbers; ++Index)
            Numbers.push_back(std::to_string(Group.Lines[Index]));
        if (Group.Lines.size() > ShownLineNumbers)
            Numbers.push_back("and " + std::to_string(Group.Lines.size() - ShownLineNumbers) + " more");
        Append(Lines, ZvkWrapWords(Group.Lines.size() == 1 ? "    line" : "    lines", Numbers, "    "));
    }
}
}

// Judges one line without running it; an empty result means no objection was found. The order of
// the tests matters: identity and secret names come first, so their values never reach a reason or
// a name list, and the tables of cvars and foreign names are asked after that.
FZvkCfgLineResult ZvkClassifyCfgLine(std::string_view Command, bool bImported, const FZvkNameSet& KnownNames)
{
    std::string Word, Rest;
    ZvkSplitCommandWord(Command, Word, Rest);
    if (Word.empty())
        return {};
    const bool bSetFamily = ZvkIsSetWord(Word);
    std::string Name = Word;
    // For the set family the name to judge is the variable and not the set word, so "seta name
    // Bob" is treated just like "name Bob". A set word with nothing after it has nothing to judge.
    if (bSetFamily)
    {
        std::string Ignored;
        ZvkSplitCommandWord(Rest, Name, Ignored);
        if (Name.empty())
            return {};
    }
    const std::string Lookup = hv::ZvkLowerAscii(Name);

    if (ZvkIsIdentityName(Lookup))
        return Listed(LeftToYou, "type name <name> yourself; a cfg file never changes name, model or colours.", Lookup);
    // The result carries no name, so the summary can show the line number and nothing of the
    // line's text.
    if (ZvkIsSecretCommandWord(Lookup))
        return Sorted(Secret, SecretReason);
    // This tests Word and not Name: "set bind x" sets a variable called bind and must not be read
    // as a key bind.
    if (Word == "bind")
        return ZvkClassifyCfgBind(Rest, KnownNames);
    // Looks through the whole line, values included. An unknown word is let through here, because
    // the tests below find a more exact reason for it.
    if (ZvkCheckKeptLine(Command, KnownNames) == ZvkSecrecyMayHoldSecret)
        return Sorted(Secret, SecretReason);

    const FZvkConsoleWordLookup Found = ZvkFindQ3Cvar(Lookup);
    if (Found.Q3Cvar && Found.Q3Cvar->IsFixed())
        return Listed(NotUsed, "fixed in Halvorinth (cvarlist shows each value).", Found.Q3Cvar->Name);
    // A foreign name that is key-only does not decide the matter here; outside a bind such a line
    // is returned without objection, as is any name found in the tables or in KnownNames.
    if (!Found.ForeignName || Found.ForeignName->IsKeyOnly())
    {
        if (Found.Command || Found.Q3Cvar || Found.ForeignName || KnownNames.contains(Lookup))
            return {};
        if (ZvkHasOtherGamePrefix(Lookup))
            return Sorted(NotUsed, OtherGameSettings, Lookup, EZvkCfgNameKind::OtherPrefix);
        // An unknown name set here makes a variable; seta of another game's file does not.
        if (bSetFamily && (Word != "seta" || !bImported))
            return {};
        // Reached by a bare unknown word, or by seta of an unknown name in an imported file; the
        // two get different reasons and so fall into different groups. Neither passes a name, so
        // they are listed by line number.
        return Sorted(NotUsed, bSetFamily ? OtherGameSettings : "commands Halvorinth does not have.");
    }
    if (ZvkIsKeyActionWord(Lookup))
        return Sorted(NotUsed, KeyActionsReason);
    return ForeignResult(*Found.ForeignName, Lookup);
}

// Judges what a key would run and not the key itself. Fewer than two words binds nothing, so there
// is nothing to object to.
FZvkCfgLineResult ZvkClassifyCfgBind(std::string_view ArgumentText, const FZvkNameSet& KnownNames)
{
    const std::vector<std::string> Words = ZvkTokenizeArgs(ArgumentText);
    if (Words.size() < 2)
        return {};
    const std::string CommandText = ZvkJoinWords(std::vector<std::string>(Words.begin() + 1, Words.end()), " ");
    // Accepts the order action then key, which has exactly two words. A quote anywhere in the text
    // rules this reading out, and the second word is then taken as a command.
    if (Words.size() == 2 && ZvkParseActionName(Words[0]) && ZvkIsKnownKey(ZvkParseKeyName(Words[1], false)) &&
        ArgumentText.find('"') == std::string_view::npos)
        return {};

    // A possible secret ends the check at once, while an unknown word is held back until the end,
    // so that a foreign name in the command can give its own reason first.
    const int Secrecy = ZvkCheckKeptCommands(CommandText, KnownNames);
    if (Secrecy == ZvkSecrecyMayHoldSecret)
        return Sorted(Secret, SecretReason);
    const hv::FZvkKey Key = ZvkParseKeyName(Words[0], true);
    // Both the key and the whole command must match: Tab with +scores is already so, but F1 with
    // +scores goes on to the later tests.
    if ((Key == hv::FZvkKey("Tab") && hv::ZvkEqualsIgnoreCase(CommandText, "+scores")) ||
        (Key == hv::FZvkKey("Tilde") && hv::ZvkEqualsIgnoreCase(CommandText, "toggleconsole")))
        return Sorted(AlreadySo, "already so in Halvorinth.");
    // The whole text is compared before it is split, so a command that stands for a bindable
    // action passes without its words being looked up as another game's.
    if (ZvkFindBindableActionByCommand(CommandText))
        return {};
    // The first command with an objection decides for the whole bind, since one key cannot be
    // bound to half of its text.
    for (const std::string& Command : ZvkSplitCommands(CommandText, false))
    {
        std::string Word, Rest;
        ZvkSplitCommandWord(Command, Word, Rest);
        if (ZvkIsKeyActionWord(Word))
            return Sorted(NotUsed, KeyActionsReason);
        const FZvkConsoleWordLookup Found = ZvkFindQ3Cvar(Word);
        if (Found.ForeignName && !Found.ForeignName->IsKeyOnly())
            return ForeignResult(*Found.ForeignName, Word);
    }
    if (Secrecy == ZvkSecrecyUnknownWord)
        return Sorted(NotUsed, "binds to commands Halvorinth does not have.");
    return {};
}

// Groups are keyed by class and reason, ignoring case in the reason, so that lines turned down for
// the same cause share one entry in the summary.
void FZvkCfgImport::AddResult(const FZvkCfgLineResult& Result, int32_t Line)
{
    auto Group = std::find_if(Groups.begin(), Groups.end(), [&](const FZvkCfgImportGroup& Known) {
        return Known.Class == Result.Class && hv::ZvkEqualsIgnoreCase(Known.Reason, Result.Reason);
    });
    if (Group == Groups.end())
    {
        Groups.push_back({Result.Class, Result.Reason, {}, {}, {}, 0});
        // Adding to the vector may move its elements, which makes the old iterator invalid, so it
        // is taken again from the end.
        Group = Groups.end() - 1;
    }
    // Count goes up for every result, while a repeated name is stored once: three lines setting
    // the same listed name give a count of 3 and one name. A result with no name and a line below
    // 1 is counted but leaves no number.
    ++Group->Count;
    if (!Result.Name.empty() && Result.NameKind == EZvkCfgNameKind::Listed)
        AddOnce(Group->Names, Result.Name);
    else if (!Result.Name.empty() && Result.NameKind == EZvkCfgNameKind::OtherPrefix)
        AddOnce(Group->OtherPrefixNames, Result.Name);
    else if (Line >= 1)
        Group->Lines.push_back(Line);
}

// The key and the command are joined before duplicates are dropped, so "F5" with "Quit" is stored
// as "f5=quit", and the same key with another command is a second entry.
void FZvkCfgImport::AddDangerousKey(std::string_view KeyWord, std::string_view CommandName)
{
    AddOnce(DangerousKeys, hv::ZvkLowerAscii(std::string(KeyWord) + "=" + std::string(CommandName)));
}

// Reads the finished job and changes nothing in it. KeylessActions and bVideoChanged come from the
// caller, because they need the state of the game after the run.
std::vector<std::string> FZvkCfgImport::BuildSummary(const std::vector<std::string>& KeylessActions, bool bVideoChanged) const
{
    int32_t NotUsedCount = 0, RefusedCount = 0, LeftCount = 0;
    for (const FZvkCfgImportGroup& Group : Groups)
    {
        if (Group.Class == NotUsed)
            NotUsedCount += Group.Count;
        else if (Group.Class == Refused || Group.Class == Secret)
            RefusedCount += Group.Count;
        else if (Group.Class == LeftToYou)
            LeftCount += Group.Count;
    }

    std::vector<std::string> Lines;
    const std::string Lead = std::string(bImported ? "Imported " : "exec ") + FileName + ": ";
    Lines.push_back(Counts(Lead, Applied, NotUsedCount, RefusedCount, LeftCount));
    if (bForeign && bUnbindallMet)
        Lines.push_back("  unbindall: the keys this file binds replace yours; your other keys stay.");
    // Walking the groups once per class puts not used first, then refused, secret and identity,
    // while groups within a class stay in the order the file produced them.
    for (const EZvkCfgLineClass Class : {NotUsed, Refused, Secret, LeftToYou})
        for (const FZvkCfgImportGroup& Group : Groups)
            if (Group.Class == Class)
                AddGroupLines(Lines, Group, *this);
    if (!KeylessActions.empty())
    {
        Append(Lines, ZvkWrapWords("  No key now:", KeylessActions, "    "));
        Lines.push_back("    bind_defaults <action> puts its default key back; bind <key> <action> another.");
    }
    Append(Lines, ZvkWrapWords("  Keys that connect, rename, quit or write files when pressed:", DangerousKeys, "    "));
    if (bVideoChanged)
        Lines.push_back("  Video: vid_restart applies the r_mode, r_customwidth, r_customheight and r_fullscreen it set.");
    if (bGlobalCfg && !bSensitivity)
        Lines.push_back("  Its mouse, cl_yawspeed and com_maxfps are in eternaljk2mvglobal.cfg (JK2's base folder): exec that too.");
    if (Lines.size() > SummaryLinesBeforeTotal)
        Lines.push_back(Counts("  In all: ", Applied, NotUsedCount, RefusedCount, LeftCount));
    return Lines;
}
