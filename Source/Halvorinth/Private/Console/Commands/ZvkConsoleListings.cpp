/*
 * Builds the lines for help, cmdlist, cvarlist and find from the command table, the Quake names
 * and the player's variables. Each listing walks the tables in a fixed order, filters the names,
 * and either packs them into lines of limited width or gives each its own line. The functions keep
 * no state and print nothing; current values come from the preferences and context passed in.
 * Widths are measured with ZvkConsoleTextLength rather than in bytes, because the texts contain a
 * non-ASCII dot.
 */
#include "Game/Console/Commands/ZvkConsoleListings.h"

#include "Game/Console/Settings/ZvkOtherGameNames.h"
#include "Game/Console/Settings/ZvkSettingsRegistry.h"

namespace
{
constexpr const char* Separator = " \xC2\xB7 ";
constexpr size_t HeadWidth = 14;
constexpr size_t HelpEntriesWidth = 90;
constexpr size_t CmdListWidth = 104;
constexpr size_t FindMostLines = 20;

bool Matches(std::string_view Text, std::string_view Filter)
{
    // An empty filter matches every name, which is how the unfiltered lists are made.
    return Filter.empty() || ZvkContainsIgnoreCase(Text, Filter);
}

std::string HelpEntry(const FZvkConsoleCommandInfo& Row)
{
    return Row.Alias ? std::string(Row.Name) + " (" + Row.Alias + ")" : std::string(Row.Name);
}

void AddCategoryLines(EZvkConsoleCategory Category, std::vector<std::string>& Lines)
{
    std::string Head = ZvkConsolePadRight(ZvkConsoleCategoryHeading(Category), HeadWidth);
    std::string Entries;
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
    {
        if (Row.Category != Category || !Row.bListed)
            continue;
        const std::string Entry = HelpEntry(Row);
        // The 3 is the separator as shown: space, dot, space, though it takes four bytes. With 80
        // characters in Entries, an entry of 7 makes 90 and still fits, while one of 8 makes 91
        // and starts a new line.
        if (!Entries.empty() && ZvkConsoleTextLength(Entries) + 3 + ZvkConsoleTextLength(Entry) > HelpEntriesWidth)
        {
            // The closing dot shows that the category goes on. The next line gets a blank head of
            // the same width, so its entries line up under the first.
            Lines.push_back(Head + Entries + " \xC2\xB7");
            Head = std::string(HeadWidth, ' ');
            Entries.clear();
        }
        Entries += (Entries.empty() ? "" : Separator) + Entry;
    }
    // Holds the entries left over from the loop. It is added even when there are none, so a
    // category without listed rows still shows its heading.
    Lines.push_back(Head + Entries);
}

std::string CvarLine(std::string_view Flags, std::string_view Name, std::string_view Value, std::string_view Suffix)
{
    // The value is cut before the closing quote is added, so a long value still ends in a quote.
    // With flags and name inside their columns, that makes 4 + 29 + 2 + 40 + 1 = 76 characters
    // before the suffix, and the last cut limits the whole line.
    const std::string Line = ZvkConsolePadRight(Flags, 4) + ZvkConsolePadRight(Name, 29) + " \"" + ZvkConsoleTextLeft(Value, 40) + "\"" +
                             std::string(Suffix);
    return ZvkConsoleTextLeft(Line, ZvkConsoleLineWidth);
}

void AddVariableLines(const std::vector<FZvkNameValue>& Variables, const char* Flags, std::string_view Filter,
                      std::vector<std::string>& Lines)
{
    for (const FZvkNameValue& Variable : Variables)
        if (Matches(Variable.Name, Filter))
            Lines.push_back(CvarLine(Flags, Variable.Name, Variable.Value, ""));
}
}

std::string ZvkConsoleCommandHelpLine(const FZvkConsoleCommandInfo& Row, const FZvkPreferences& Preferences)
{
    std::string Line = Row.Name;
    // ArgumentHint must point to a string, empty when there is no hint. Alias, in contrast, may be
    // null.
    if (*Row.ArgumentHint)
        Line += std::string(" ") + Row.ArgumentHint;
    Line += std::string(": ") + Row.HelpText;
    if (Row.Alias)
        Line += std::string(" Also typed ") + Row.Alias + ".";
    // Only rows that stand for a setting have a current value to show.
    if (ZvkFindSetting(&Row))
        Line += " Now " + ZvkGetSettingValue(&Row, Preferences) + ".";
    return Line;
}

std::vector<std::string> ZvkConsoleHelpText()
{
    std::vector<std::string> Lines;
    // Relies on the category values running from 0 without gaps; a new category has to be inside
    // the count to appear in help.
    for (int Category = 0; Category < ZvkConsoleCategoryCount; ++Category)
        AddCategoryLines(static_cast<EZvkConsoleCategory>(Category), Lines);
    Lines.push_back("A setting typed alone shows its value; help <command> explains one. The / is optional and Tab completes.");
    Lines.push_back(std::string(HeadWidth, ' ') +
                    "Quake 3 names work too: cg_fov 110; seta sens 2; cg_thirdperson ! -- cvarlist lists them.");
    return Lines;
}

std::vector<std::string> ZvkCmdList(std::string_view FilterText)
{
    const std::string Filter = ZvkTrimConsole(FilterText);
    // Names are gathered from both tables before any line is made, so the total at the end counts
    // names and not lines.
    std::vector<std::string> Names;
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
        if (!Row.bSetting && !Row.IsHidden() && Matches(Row.Name, Filter))
            Names.emplace_back(Row.Name);
    for (const FZvkQ3CvarInfo& Row : ZvkQ3Cvars())
        if (Row.Kind == EZvkQ3CvarKind::Command && Matches(Row.Name, Filter))
            Names.emplace_back(Row.Name);

    std::vector<std::string> Lines;
    std::string Line;
    for (const std::string& Name : Names)
    {
        // The 2 is the gap between names: 98 characters plus a name of 4 make 104 and fit, a name
        // of 5 does not. The check for an empty line keeps an overlong name from producing a blank
        // line before it.
        if (!Line.empty() && ZvkConsoleTextLength(Line) + 2 + ZvkConsoleTextLength(Name) > CmdListWidth)
        {
            Lines.push_back(Line);
            Line.clear();
        }
        Line += (Line.empty() ? "" : "  ") + Name;
    }
    if (!Line.empty())
        Lines.push_back(Line);
    // Added even when nothing matched, so the answer is then the single line "0 commands found".
    Lines.push_back(std::to_string(Names.size()) + " commands" + (Filter.empty() ? "" : " found") + "; settings: cvarlist");
    return Lines;
}

std::vector<std::string> ZvkCvarList(std::string_view FilterText, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context,
                                     const std::vector<FZvkNameValue>& SessionVariables)
{
    const std::string Filter = ZvkTrimConsole(FilterText);
    std::vector<std::string> Lines;
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
        if (Row.bSetting && !Row.IsHidden() && Matches(Row.Name, Filter))
            Lines.push_back(CvarLine("A", Row.Name, ZvkGetSettingValue(&Row, Preferences), ""));
    for (const FZvkQ3CvarInfo& Row : ZvkQ3Cvars())
    {
        // Commands among the Quake names are left to cmdlist.
        if (Row.Kind == EZvkQ3CvarKind::Command)
            continue;
        // A Quake name is also listed when the filter matches the setting it stands for, so
        // filtering by the game's own name finds both.
        if (!Matches(Row.Name, Filter) && !(Row.OwnSetting && Matches(Row.OwnSetting, Filter)))
            continue;
        const std::string Suffix = Row.OwnSetting ? std::string("  \xC2\xB7 ") + Row.OwnSetting : std::string();
        Lines.push_back(CvarLine(Row.Flags, Row.Name, ZvkQ3CvarValue(Row, Preferences, Context), Suffix));
    }
    // Taken before the variables are added, so that the two kinds can be counted apart.
    const size_t SettingLines = Lines.size();
    AddVariableLines(Preferences.vars, "AV", Filter, Lines);
    AddVariableLines(SessionVariables, "V", Filter, Lines);
    const size_t VariableLines = Lines.size() - SettingLines;

    const std::string Found = Filter.empty() ? "" : " found";
    // The legend explains V only when a variable is listed.
    if (VariableLines == 0)
        Lines.push_back(std::to_string(SettingLines) + " settings" + Found +
                        "  \xC2\xB7  A saved, L at vid_restart, R fixed, S this session, U ui.json (cvar_restart keeps it)");
    else
        Lines.push_back(ZvkConsoleTextLeft(std::to_string(SettingLines) + " settings, " + std::to_string(VariableLines) + " variables" +
                                               Found + "  \xC2\xB7  A saved, L vid_restart, R fixed, S session, U ui.json, V yours",
                                           ZvkConsoleLineWidth));
    return Lines;
}

std::vector<std::string> ZvkFind(std::string_view TextIn, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context)
{
    const std::string Text = ZvkTrimConsole(TextIn);
    // Measured after trimming, so spaces do not help a single letter past the limit.
    if (ZvkConsoleTextLength(Text) < 2)
        return {"find takes two letters or more."};
    std::vector<std::string> Lines;
    auto Add = [&](const std::string& Line) { Lines.push_back(ZvkConsoleTextLeft(Line, ZvkConsoleLineWidth)); };
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
        if (!Row.IsHidden() && (ZvkContainsIgnoreCase(Row.Name, Text) || (Row.Alias && ZvkContainsIgnoreCase(Row.Alias, Text)) ||
                                ZvkContainsIgnoreCase(Row.HelpText, Text)))
            Add(ZvkConsoleCommandHelpLine(Row, Preferences));
    for (const FZvkQ3CvarInfo& Row : ZvkQ3Cvars())
        if (ZvkContainsIgnoreCase(Row.Name, Text) || ZvkContainsIgnoreCase(Row.HelpText, Text) ||
            (Row.OwnSetting && ZvkContainsIgnoreCase(Row.OwnSetting, Text)))
            Add(ZvkQ3CvarHelpLine(Row, Preferences, Context));
    // Rows marked as prefixes are left out of the search.
    for (const FZvkForeignNameInfo& Row : ZvkForeignNames())
        if (!Row.bPrefix && ZvkContainsIgnoreCase(Row.Name, Text))
            Add(std::string(Row.Name) + ": " + ZvkForeignNameReason(Row));

    if (Lines.empty())
        return {"Nothing found. cmdlist and cvarlist list every name."};
    // Dropped is worked out before the resize changes the size. With 27 matches, 20 lines stay and
    // a 21st says that 7 more were found.
    if (Lines.size() > FindMostLines)
    {
        const size_t Dropped = Lines.size() - FindMostLines;
        Lines.resize(FindMostLines);
        Lines.push_back("...and " + std::to_string(Dropped) + " more: a longer text narrows it.");
    }
    return Lines;
}
