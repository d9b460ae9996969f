/*
 * Decides which aliases and variables a profile may keep, and converts the kept lists to and from
 * JSON and lookup maps. Loading and validation share the same name and text checks but react
 * differently: ZvkReadNameValueList skips a bad entry and goes on, while ValidateAliasesAndVars
 * stops at the first one and reports it. Inside the checks an empty reason string means the entry
 * passed. The set of alias names has to be ready before any text is checked, because a script may
 * call an alias.
 */
#include "ZvkConsoleScripts.h"

#include "ZvkAsciiText.h"
#include "ZvkConsoleBinds.h"
#include "ZvkProfileFields.h"

#include <algorithm>

namespace
{
// Console words besides the bindable actions' commands.
constexpr const char* ConsoleWords[] = {
    "alias", "aliaslist", "bind", "bind_defaults", "bindlist", "binds", "camera", "centerview", "cfglist", "chatbubbles",
    "chatwindow", "clear", "cmdlist", "condump", "cvar_reset", "cvar_restart", "cvarlist", "demo", "demos", "echo",
    "exec", "find", "follow", "help", "kill", "map", "maplist", "maps", "messagemode", "move", "noclip", "pb", "players",
    "quit", "randommap", "rank", "record", "restart", "say", "say_team", "screenshot", "set", "seta", "setviewpos",
    "spectate", "splits", "status", "stopscripts", "stoprecord", "timescale", "toggle", "toggleconsole", "top",
    "undo_position", "unalias", "unbind", "unbindall", "unset", "vid_restart", "viewpos", "vstr", "wait", "weapnext",
    "weapon", "weapprev", "writeconfig",
};

// Matched as whole lower-case words, so "w" and "r" do not block a name such as "walk".
constexpr const char* SecretWords[] = {"admin", "msg", "w", "r", "tell", "login", "amlogin", "register", "rcon", "rconpassword"};

constexpr const char* OtherGamePrefixes[] = {"cg_", "r_", "cl_", "com_", "s_", "m_", "sv_", "g_", "ui_",
                                             "con_", "in_", "net_", "fs_", "db_", "x3_", "mv_", "bot_", "se_"};

// Trimming first keeps a leading blank from ending the word at once. With no blank left,
// find_first_of gives npos and substr returns the whole text.
std::string FirstWord(std::string_view Command)
{
    const std::string Text = ZvkTrimmed(Command);
    return Text.substr(0, Text.find_first_of(" \t\r\n"));
}

// A press command brings its release with it: "+moveup" adds both "+moveup" and "-moveup". The
// release form is built before Word is moved from.
void AddCommandWord(FZvkNameSet& Words, std::string_view Command)
{
    std::string Word = ZvkLowerAscii(FirstWord(Command));
    if (!Word.empty() && Word[0] == '+')
        Words.insert("-" + Word.substr(1));
    Words.insert(std::move(Word));
}

// Built once, on the first call, so the action and alias tables are not read during static
// initialisation and later changes to them are not seen. The words are lower case, so callers must
// lower-case what they look up.
const FZvkNameSet& KnownWords()
{
    static const FZvkNameSet Words = [] {
        FZvkNameSet Built(std::begin(ConsoleWords), std::end(ConsoleWords));
        for (const FZvkBindableAction& Action : ZvkBindableActions())
            AddCommandWord(Built, Action.Command);
        for (const auto& [Text, Action] : ZvkCommandAliases())
            AddCommandWord(Built, Text);
        return Built;
    }();
    return Words;
}

bool IsSecretWord(const std::string& LowerWord)
{
    // "password" counts anywhere in the word, so "mypassword2" is secret too; the listed words
    // must match exactly.
    return LowerWord.find("password") != std::string::npos ||
           std::any_of(std::begin(SecretWords), std::end(SecretWords), [&](const char* Secret) { return LowerWord == Secret; });
}

bool HasOtherGamePrefix(const std::string& LowerName)
{
    return std::any_of(std::begin(OtherGamePrefixes), std::end(OtherGamePrefixes), [&](std::string_view Prefix) {
        // The name must be longer than the prefix: "cg_fov" matches, a bare "cg_" does not.
        return LowerName.size() > Prefix.size() && LowerName.starts_with(Prefix);
    });
}

// Splits at every ';' and drops blank pieces, so "a; ;b" gives "a" and "b". Quotes get no special
// treatment, which is why ScriptTextReason refuses them before it calls this.
std::vector<std::string> SplitCommands(std::string_view Text)
{
    std::vector<std::string> Commands;
    size_t Start = 0;
    while (Start <= Text.size())
    {
        const size_t End = std::min(Text.find(';', Start), Text.size());
        std::string Command = ZvkTrimmed(Text.substr(Start, End - Start));
        if (!Command.empty())
            Commands.push_back(std::move(Command));
        // For the last piece End is the text's size, so Start lands one past it and the loop ends.
        // With "a;b" Start runs 0, 2, 4.
        Start = End + 1;
    }
    return Commands;
}

// A command that presses a key's worth of movement, fire or weapons.
bool PressesKeys(const std::string& LowerWord)
{
    // Expects a lower-cased word. A sign counts only before a letter: "+attack" presses a key, "+"
    // and "-5" do not.
    if (LowerWord.size() > 1 && (LowerWord[0] == '+' || LowerWord[0] == '-'))
    {
        const char Next = LowerWord[1];
        if (Next >= 'a' && Next <= 'z')
            return true;
    }
    return LowerWord == "weapon" || LowerWord == "weapnext" || LowerWord == "weapprev" || LowerWord == "centerview";
}

// Returns the first rule the script breaks, or an empty string when it breaks none. The script
// must arrive trimmed, or one made only of blanks would pass the empty check.
std::string ScriptTextReason(const std::string& Script, const FZvkNameSet& AliasNames)
{
    if (Script.empty())
        return "Give it commands, in quotes: alias flip \"cg_thirdperson !; say flip\".";
    if (ZvkCharacterCount(Script) > 1024)
        return "A script holds at most 1024 characters.";
    if (Script.find('"') != std::string::npos)
        return "A script cannot hold quotes: Quake 3 has no way to nest them.";
    switch (ZvkCheckKeptCommands(Script, AliasNames))
    {
    case 1:
        return "That is never kept: it names a command Halvorinth does not have (cmdlist lists them).";
    case 2:
        return "That is never kept: it may hold a password or a private message.";
    default:
        break;
    }
    // A known command can still be refused here. Every piece is looked at, so "say hi; +attack" is
    // caught by its second command.
    for (const std::string& Command : SplitCommands(Script))
        if (PressesKeys(ZvkLowerAscii(FirstWord(Command))))
            return "Scripts never press movement, fire or weapons: bind a key to it alone (bind space +moveup).";
    return {};
}

// Seen belongs to the caller and gains the name even when the text then fails, which does no harm
// while the caller stops at the first failure.
bool EntryIsKept(const FZvkNameValue& Entry, const FZvkNameSet& AliasNames, FZvkNameSet& Seen, std::string& OutReason)
{
    if (!ZvkCheckScriptName(Entry.Name, OutReason))
        return false;
    // Lower-casing makes "Flip" and "flip" the same name.
    if (!Seen.insert(ZvkLowerAscii(Entry.Name)).second)
    {
        OutReason = "Each name is used once.";
        return false;
    }
    return ZvkCheckScriptText(Entry.Value, AliasNames, OutReason);
}
}

bool ZvkCheckScriptName(std::string_view Name, std::string& OutReason)
{
    // Callers reuse one string over many entries, and the result is read from its emptiness, so an
    // old reason must not survive.
    OutReason.clear();
    // Only ASCII letters and digits pass, so any byte of an accented letter fails the name, and
    // the size limit in bytes equals one in characters.
    const bool bWellFormed = !Name.empty() && Name.size() <= 32 && std::all_of(Name.begin(), Name.end(), [](char C) {
        return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_';
    });
    const std::string Lower = ZvkLowerAscii(Name);
    // The first matching rule supplies the reason: "Rcon" is reported as secret, "say" as an
    // existing command.
    if (!bWellFormed)
        OutReason = "A name takes 1 to 32 letters, digits or _.";
    else if (IsSecretWord(Lower))
        OutReason = "That name is never kept: choose another.";
    else if (KnownWords().contains(Lower))
        OutReason = "That name is a command or a setting already: choose another.";
    else if (HasOtherGamePrefix(Lower))
        OutReason = "Names like cg_, r_ or cl_ are other games' settings: choose another.";
    return OutReason.empty();
}

bool ZvkCheckScriptText(std::string_view Text, const FZvkNameSet& AliasNames, std::string& OutReason)
{
    // The check runs on a trimmed copy and Text stays as it was, so a caller that stores the value
    // trims it itself.
    OutReason = ScriptTextReason(ZvkTrimmed(Text), AliasNames);
    return OutReason.empty();
}

std::vector<FZvkNameValue> ZvkReadNameValueList(const FZvkJson& Array, const FZvkNameSet& AliasNames)
{
    std::vector<FZvkNameValue> List;
    if (!Array.is_array())
        return List;
    FZvkNameSet Taken;
    std::string Reason;
    for (const FZvkJson& Element : Array)
    {
        // Counts kept entries only, so rejected ones do not use up the limit.
        if (List.size() >= ZvkMostNameValues)
            break;
        // The type checks must come before the get_ref calls below, which throw on a value that is
        // not a string.
        if (!Element.is_array() || Element.size() != 2 || !Element[0].is_string() || !Element[1].is_string())
            continue;
        const std::string& Name = Element[0].get_ref<const std::string&>();
        const std::string& Value = Element[1].get_ref<const std::string&>();
        if (!ZvkCheckScriptName(Name, Reason) || Taken.contains(ZvkLowerAscii(Name)) || !ZvkCheckScriptText(Value, AliasNames, Reason))
            continue;
        // A name is taken only after its value passes. If the first "flip" has a bad script, a
        // later good "flip" is still kept.
        Taken.insert(ZvkLowerAscii(Name));
        List.push_back({Name, ZvkTrimmed(Value)});
    }
    return List;
}

// Writes the two-string arrays that ZvkReadNameValueList expects, in list order; an empty list
// gives an empty array, not null.
FZvkJson ZvkNameValueListToJson(const std::vector<FZvkNameValue>& List)
{
    FZvkJson Array = FZvkJson::array();
    for (const FZvkNameValue& Entry : List)
        Array.push_back(FZvkJson::array({Entry.Name, Entry.Value}));
    return Array;
}

std::unordered_map<std::string, std::string> ZvkMakeNameValueMap(const std::vector<FZvkNameValue>& List)
{
    std::unordered_map<std::string, std::string> Map;
    // emplace leaves an existing key alone, so the first of two names that differ only in case
    // wins, as it does when reading.
    for (const FZvkNameValue& Entry : List)
        Map.emplace(ZvkLowerAscii(Entry.Name), Entry.Value);
    return Map;
}

FZvkNameSet ZvkNameSetOf(const std::unordered_map<std::string, std::string>& Map)
{
    FZvkNameSet Names;
    for (const auto& Entry : Map)
        Names.insert(Entry.first);
    return Names;
}

bool FZvkPreferences::ValidateAliasesAndVars(std::string& OutError) const
{
    if (aliases.size() > ZvkMostNameValues || vars.size() > ZvkMostNameValues)
    {
        OutError = "At most 256 aliases and 256 variables.";
        return false;
    }
    // Collected from the whole list before any entry is checked, so an alias may call one that
    // comes after it. Variable values are checked against the same set.
    const FZvkNameSet AliasNames = ZvkNameSetOf(ZvkMakeNameValueMap(aliases));
    std::string Reason;
    for (const std::vector<FZvkNameValue>* List : {&aliases, &vars})
    {
        // A fresh set for each list lets an alias and a variable share a name.
        FZvkNameSet Seen;
        for (const FZvkNameValue& Entry : *List)
            if (!EntryIsKept(Entry, AliasNames, Seen, Reason))
            {
                OutError = "An alias or a variable cannot be kept: " + Reason;
                return false;
            }
    }
    return true;
}
