/*
 * Answers two questions about console input: whether a command may run from the source that issued
 * it, and whether a line may hold a secret and so must not be kept. For the first, a word is
 * turned into a class, the class into a mask of allowed sources, and the source is tested against
 * that mask. For the second, a line is split into commands that are rated one by one, going into
 * the values of bind, alias and set, and the worst rating wins. A shared set of script names,
 * guarded by a mutex, tells the second part which words are known.
 */
#include "Game/Console/Public/ZvkCommandSources.h"

#include "Game/Console/Bindings/ZvkConsoleKeyNames.h"
#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkQuakeCvars.h"
#include "Game/Console/Settings/ZvkOtherGameNames.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace
{
using enum EZvkCommandClass;
using enum EZvkCommandSource;

// Words must be written in lower case here, because FindClass compares them with a word that was
// lowered first.
struct FClassWords
{
    EZvkCommandClass Class;
    std::vector<const char*> Words;
};

// Other games' words no row names that keys and scripts run; each row
// carries its own class.
const std::vector<FClassWords> ClassWords = {
    {Practice, {"savepos", "respos", "restorepos", "loadpos"}},
    {Chat, {"messagemode", "chatwindow", "messagemode2", "messagemode3"}},
    {MovementAndWeapons, {"weapon", "weapnext", "weapprev", "centerview"}},
};

// Built on the first call and kept for the life of the program. Should a word stand in two rows,
// emplace keeps the class of the earlier one.
const std::unordered_map<std::string, EZvkCommandClass>& ClassTable()
{
    static const std::unordered_map<std::string, EZvkCommandClass> Table = [] {
        std::unordered_map<std::string, EZvkCommandClass> Built;
        for (const FClassWords& Entry : ClassWords)
            for (const char* Word : Entry.Words)
                Built.emplace(Word, Entry.Class);
        return Built;
    }();
    return Table;
}

// The pointer leads into the static table and so stays valid; null means the word has no class of
// its own here, and the caller goes on to the command rows.
const EZvkCommandClass* FindClass(const std::string& LowerWord)
{
    const auto& Table = ClassTable();
    const auto Found = Table.find(LowerWord);
    return Found == Table.end() ? nullptr : &Found->second;
}

bool StartsWithSign(std::string_view Word)
{
    return !Word.empty() && (Word[0] == '+' || Word[0] == '-');
}

// Which sources each class allows, by source bit, and the refusal.
struct FSourceRule
{
    // One bit for each source, so eight sources are the most this type can hold;
    // ZvkCommandAllowedFromSources counts through the same eight.
    uint8_t AllowedMask;
    const char* Refusal;
};

constexpr uint8_t Bit(EZvkCommandSource Source)
{
    return ZvkSourceBit(Source);
}

constexpr uint8_t Everywhere = 0xFF;
// Leaves out the WrittenCfg, Autoexec and Cfg bits; aliases, vstr and resumed scripts still pass.
constexpr uint8_t NotFromCfg = Bit(Typed) | Bit(Key) | Bit(Alias) | Bit(Vstr) | Bit(Resumed);
constexpr uint8_t TypedOrKey = Bit(Typed) | Bit(Key);

// Turns a class into its mask and the text shown on refusal. General and SettingsAndBinds fall to
// the default and are allowed from everywhere, so a new class without a case here would be
// unrestricted too.
FSourceRule RuleOf(EZvkCommandClass Class)
{
    switch (Class)
    {
    case Identity:
        return {NotFromCfg, "Identity: type name and suit yourself; a cfg file never changes them."};
    case RunState:
    case Practice:
    case Chat:
    case Quit:
        return {NotFromCfg, "A cfg file sets settings and binds only; it never restarts, practises, chats or quits."};
    case TypedOnly:
        return {Bit(Typed), "admin, msg, w, r and tell run only when typed."};
    case Server:
        return {TypedOrKey, "Server commands run only when typed or from a key."};
    case WritesFiles:
        return {TypedOrKey, "Commands that write files run only when typed or from a key."};
    case Exec:
        // Cfg files may run each other, but alias, vstr and resumed scripts have no bit here and
        // are refused.
        return {static_cast<uint8_t>(TypedOrKey | Bit(WrittenCfg) | Bit(Autoexec) | Bit(Cfg)),
                "exec runs only when typed, from a key or from another cfg file."};
    case MovementAndWeapons:
        return {Bit(Key), "Movement, fire and weapons run only from a key bound to them alone, never from a script."};
    default:
        return {Everywhere, ""};
    }
}

std::string JoinArgsAfterFirst(const std::vector<std::string>& Args)
{
    return Args.empty() ? std::string() : ZvkJoinWords(std::vector<std::string>(Args.begin() + 1, Args.end()), " ");
}

// A word counts as known if it is an alias, a command, a Quake cvar or a name from another game;
// the caller rates anything else as an unknown word.
bool NamesSomething(const std::string& Word, const FZvkNameSet& KnownAliases)
{
    if (KnownAliases.contains(Word))
        return true;
    const FZvkConsoleWordLookup Lookup = ZvkFindQ3Cvar(Word);
    return Lookup.Command || Lookup.Q3Cvar || Lookup.ForeignName;
}

// The list is shorter than the one in ZvkIsSecretCommandWord: msg, w, r and tell are left out,
// since they also occur in plain text such as "echo press w".
bool IsEchoSecretWord(std::string_view Argument)
{
    const std::string Word = hv::ZvkLowerAscii(ZvkDropCommandSlash(ZvkTrimConsole(Argument)));
    if (Word.find("password") != std::string::npos)
        return true;
    for (const char* Secret : {"admin", "login", "amlogin", "register", "rcon", "rconpassword"})
        if (Word == Secret)
            return true;
    return false;
}

// Strips spaces and opening quotes in turn before looking for the slash, so that say "/login x" is
// seen as sending a command although the text starts with a quote.
bool ChatSendsCommand(std::string_view Rest)
{
    std::string Message = ZvkTrimConsole(Rest);
    while (!Message.empty() && Message[0] == '"')
        Message = ZvkTrimConsole(std::string_view(Message).substr(1));
    return !Message.empty() && Message[0] == '/';
}

// The rating of a known command by its arguments: the values bind, alias and
// set carry are rated as lines of their own, one level deeper.
uint8_t RateKnownCommand(const std::string& Word, const std::string& Rest, int32_t Depth, FZvkNameSet& KnownAliases)
{
    const std::vector<std::string> Args = ZvkTokenizeArgs(Rest);
    if (Word == "bind")
    {
        if (Args.size() < 2)
            return ZvkSecrecyNone;
        // The same action-then-key form that ZvkClassifyCfgBind accepts: the second word is a key
        // and holds no command to rate.
        if (Args.size() == 2 && ZvkParseActionName(Args[0]) && ZvkIsKnownKey(ZvkParseKeyName(Args[1], false)) &&
            Rest.find('"') == std::string::npos)
            return ZvkSecrecyNone;
        return ZvkLineMayHoldSecret(JoinArgsAfterFirst(Args), Depth + 1, KnownAliases, false);
    }
    if (Word == "alias")
    {
        // The name is added before the body is rated, so an alias that calls itself, or a later
        // command on the line that uses it, is not taken for an unknown word. This is why callers
        // pass a copy of their set.
        if (!Args.empty())
            KnownAliases.insert(hv::ZvkLowerAscii(Args[0]));
        if (Args.size() < 2)
            return ZvkSecrecyNone;
        return ZvkLineMayHoldSecret(JoinArgsAfterFirst(Args), Depth + 1, KnownAliases, false);
    }
    if (ZvkIsSetWord(Word))
    {
        // Tested before the number of arguments, so a secret name is caught even when no value
        // follows it.
        if (!Args.empty() && ZvkIsSecretCommandWord(Args[0]))
            return ZvkSecrecyMayHoldSecret;
        if (Args.size() < 2)
            return ZvkSecrecyNone;
        const FZvkConsoleWordLookup Target = ZvkFindQ3Cvar(Args[0]);
        const bool bQuakeSetting = Target.Q3Cvar && Target.Q3Cvar->Kind != EZvkQ3CvarKind::Command;
        const bool bOwnSetting = !Target.Q3Cvar && Target.Command && Target.Command->bSetting;
        // The value of a known setting is data and is not read as commands. The value of any other
        // variable may be text that vstr runs later, so it is rated below like a line.
        if (bQuakeSetting || bOwnSetting)
            return ZvkSecrecyNone;
        return ZvkLineMayHoldSecret(JoinArgsAfterFirst(Args), Depth + 1, KnownAliases, false);
    }
    return ZvkSecrecyNone;
}

std::mutex ScriptNamesLock;

// Reached through ZvkScriptNameSet and ZvkSetScriptNameSet, which both take ScriptNamesLock first;
// a new user must do the same.
FZvkNameSet& ScriptNames()
{
    static FZvkNameSet Names;
    return Names;
}
}

// Looks in four places, the first match winning: the word table above, a row's own name, another
// game's name, then a leading plus or minus. What remains is a second spelling or an unknown word,
// and an unknown word is General.
EZvkCommandClass ZvkClassifyCommand(std::string_view WordIn)
{
    const std::string Word = hv::ZvkLowerAscii(WordIn);
    if (const EZvkCommandClass* Class = FindClass(Word))
        return *Class;
    const FZvkConsoleCommandInfo* Row = ZvkFindConsoleCommand(Word);
    // A row's own name keeps its class before another game's name.
    if (Row && Word == Row->Name && Row->Class != General)
        return Row->Class;
    // Key actions are passed over here, so that a word such as +attack can still be classed as
    // movement by its sign below.
    const FZvkForeignNameInfo* Foreign = ZvkFindForeignName(Word);
    if (Foreign && Foreign->Kind != EZvkForeignNameKind::KeyAction)
        return General;
    if (StartsWithSign(Word))
        return MovementAndWeapons;
    if (!Row)
        return General;
    // A second spelling is classed as the row it runs: w as msg, disco as disconnect.
    if (Row->Class != General)
        return Row->Class;
    return Row->bSetting ? SettingsAndBinds : General;
}

// OutRefusal is empty when the result is true. Otherwise it holds the text of the class rule,
// apart from typed movement, which gets a hint on how to bind it.
bool ZvkCommandAllowedFrom(std::string_view Word, EZvkCommandSource Source, std::string& OutRefusal)
{
    OutRefusal.clear();
    const EZvkCommandClass Class = ZvkClassifyCommand(Word);
    const FSourceRule Rule = RuleOf(Class);
    if (Rule.AllowedMask & ZvkSourceBit(Source))
        return true;
    OutRefusal = Class == MovementAndWeapons && Source == Typed
                     ? "Movement, fire and weapons work on keys: Settings > Controls, or bind <action> <key>."
                     : Rule.Refusal;
    return false;
}

// Each source in the mask must allow the word. With Key and Alias both set, weapon is refused
// although a key alone may run it, because the alias in between makes it a script. An empty mask
// is treated as typed.
bool ZvkCommandAllowedFromSources(std::string_view Word, uint8_t SourceMask, std::string& OutRefusal)
{
    OutRefusal.clear();
    if (SourceMask == 0)
        return ZvkCommandAllowedFrom(Word, Typed, OutRefusal);
    // Bit n is read as the source whose enum value is n, so this loop and ZvkSourceBit must keep
    // the same numbering. The lowest refusing source supplies the text.
    for (uint8_t Source = 0; Source < 8; ++Source)
        if ((SourceMask & (1u << Source)) && !ZvkCommandAllowedFrom(Word, static_cast<EZvkCommandSource>(Source), OutRefusal))
            return false;
    return true;
}

// Adds one limit that depends on the connection: offline, or for any word but name, it allows
// everything and leaves the class rules to the other checks.
bool ZvkNameAllowedFrom(std::string_view Word, uint8_t SourceMask, bool bOnline, std::string& OutRefusal)
{
    OutRefusal.clear();
    const uint8_t ScriptBits = ZvkSourceBit(Alias) | ZvkSourceBit(Vstr) | ZvkSourceBit(Resumed);
    if (bOnline && hv::ZvkEqualsIgnoreCase(Word, "name") && (SourceMask & ScriptBits))
    {
        OutRefusal = "On a server, name runs only typed or from its own key: each change rejoins the server.";
        return false;
    }
    return true;
}

// The match is exact, so a word in capitals is not recognised unless it was lowered before.
bool ZvkIsSetWord(std::string_view Word)
{
    return Word == "set" || Word == "seta" || Word == "sets" || Word == "setu";
}

bool ZvkIsChatCommandWord(std::string_view Word)
{
    for (const char* Chat : {"say", "say_team", "tell", "msg", "w", "r", "admin"})
        if (hv::ZvkEqualsIgnoreCase(Word, Chat))
            return true;
    return false;
}

// Any word that contains "password" counts, which covers variable names as well as commands; the
// list holds the words whose arguments are private or log someone in.
bool ZvkIsSecretCommandWord(std::string_view WordIn)
{
    const std::string Word = hv::ZvkLowerAscii(WordIn);
    if (Word.find("password") != std::string::npos)
        return true;
    for (const char* Secret : {"admin", "msg", "w", "r", "tell", "login", "amlogin", "register", "rcon", "rconpassword"})
        if (Word == Secret)
            return true;
    return false;
}

// Returns at once on a possible secret, else the highest rating met. Alias names found on the way
// are added to KnownAliases.
uint8_t ZvkLineMayHoldSecret(std::string_view Line, int32_t Depth, FZvkNameSet& KnownAliases, bool bChatTakesRest)
{
    // Text nested deeper than four levels is not read. It is rated as unknown and not as harmless,
    // so a line like that is still not kept.
    if (Depth > 4)
        return ZvkSecrecyUnknownWord;
    uint8_t Level = ZvkSecrecyNone;
    // Chat may take the rest of the line only at the top level; inside a bind or alias the text is
    // split into commands again.
    for (const std::string& Command : ZvkSplitCommands(Line, bChatTakesRest && Depth == 0))
    {
        std::string Word, Rest;
        ZvkSplitCommandWord(Command, Word, Rest);
        if (Word.empty())
            continue;
        if (ZvkIsSecretCommandWord(Word))
            return ZvkSecrecyMayHoldSecret;
        if (Word == "say" || Word == "say_team")
        {
            if (ChatSendsCommand(Rest))
                return ZvkSecrecyMayHoldSecret;
            continue;
        }
        if (Word == "echo")
        {
            const std::vector<std::string> Args = ZvkTokenizeArgs(Rest);
            if (std::any_of(Args.begin(), Args.end(), IsEchoSecretWord))
                return ZvkSecrecyMayHoldSecret;
            continue;
        }
        // An unknown word does not end the loop, because a later command on the same line may
        // still hold a secret, which is the stronger answer.
        if (!NamesSomething(Word, KnownAliases))
        {
            Level = ZvkSecrecyUnknownWord;
            continue;
        }
        const uint8_t Rating = RateKnownCommand(Word, Rest, Depth, KnownAliases);
        if (Rating == ZvkSecrecyMayHoldSecret)
            return Rating;
        Level = std::max(Level, Rating);
    }
    return Level;
}

// Rates the line twice: split into all its commands, and with chat taking the rest of the line as
// when typed. A secret in either reading decides; otherwise the second reading gives the answer,
// so words after a say are not reported as unknown. Each pass has its own copy of the names, so
// aliases added by the first do not affect the second.
uint8_t ZvkCheckKeptLine(std::string_view Line, const FZvkNameSet& KnownAliases)
{
    FZvkNameSet AsSplit = KnownAliases;
    if (ZvkLineMayHoldSecret(Line, 0, AsSplit, false) == ZvkSecrecyMayHoldSecret)
        return ZvkSecrecyMayHoldSecret;
    FZvkNameSet AsTyped = KnownAliases;
    return ZvkLineMayHoldSecret(Line, 0, AsTyped, true);
}

int ZvkCheckKeptCommands(std::string_view Text, const FZvkNameSet& AliasNames)
{
    FZvkNameSet Known = AliasNames;
    return ZvkLineMayHoldSecret(Text, 0, Known, false);
}

// Asks whether a chat line carries a secret in a command after its first one, as in "say hi; rcon
// x". The loop starts at 1 to skip the chat message itself, and admin is left out as a first word.
bool ZvkIsSecretAfterChat(std::string_view Line)
{
    std::string Word, Rest;
    ZvkSplitCommandWord(Line, Word, Rest);
    if (!ZvkIsChatCommandWord(Word) || Word == "admin")
        return false;
    const std::vector<std::string> Commands = ZvkSplitCommands(Line, false);
    FZvkNameSet Known = ZvkScriptNameSet();
    for (size_t Index = 1; Index < Commands.size(); ++Index)
        if (ZvkLineMayHoldSecret(Commands[Index], 0, Known, false) == ZvkSecrecyMayHoldSecret)
            return true;
    return false;
}

// Cuts a last command that is still a single word: "say hi; rc" becomes "say hi", while "say hi;
// rcon x" comes back unchanged because a space follows the word.
std::string ZvkDropTrailingWord(std::string_view Line)
{
    bool bInQuotes = false;
    size_t LastSemicolon = std::string_view::npos;
    for (size_t At = 0; At < Line.size(); ++At)
    {
        if (Line[At] == '"')
            bInQuotes = !bInQuotes;
        else if (Line[At] == ';' && !bInQuotes)
            LastSemicolon = At;
    }
    // Semicolons inside quotes do not separate commands, and with a quote still open at the end
    // the line is returned as it is.
    if (LastSemicolon == std::string_view::npos || bInQuotes)
        return std::string(Line);
    std::string_view After = Line.substr(LastSemicolon + 1);
    while (!After.empty() && ZvkIsConsoleSpace(After.front()))
        After.remove_prefix(1);
    if (std::any_of(After.begin(), After.end(), ZvkIsConsoleSpace))
        return std::string(Line);
    return std::string(Line.substr(0, LastSemicolon));
}

// Offers each command to Test before going into its value, and stops at the first one accepted.
// Beyond four levels it answers false, so a false result does not cover deeper text.
bool ZvkWalkCommands(std::string_view Line, int32_t Depth, const FZvkCommandTest& Test)
{
    if (Depth > 4)
        return false;
    for (const std::string& Command : ZvkSplitCommands(Line, false))
    {
        std::string Word, Rest;
        ZvkSplitCommandWord(Command, Word, Rest);
        if (Word.empty())
            continue;
        if (Test(Word, Rest))
            return true;
        if (Word != "bind" && Word != "alias" && !ZvkIsSetWord(Word))
            continue;
        const std::vector<std::string> Args = ZvkTokenizeArgs(Rest);
        if (Args.size() >= 2 && ZvkWalkCommands(JoinArgsAfterFirst(Args), Depth + 1, Test))
            return true;
    }
    return false;
}

// Returns a copy, so the lock is released before the caller starts reading and a later replacement
// does not change the set under it.
FZvkNameSet ZvkScriptNameSet()
{
    std::lock_guard Lock(ScriptNamesLock);
    return ScriptNames();
}

void ZvkSetScriptNameSet(const FZvkNameSet& Names)
{
    std::lock_guard Lock(ScriptNamesLock);
    ScriptNames() = Names;
}

bool ZvkLineMayNotBeKept(std::string_view Line)
{
    return ZvkLineMayNotBeKeptWith(Line, ZvkScriptNameSet());
}

// An unknown word is enough to keep the line out, not just a likely secret, since nobody can tell
// what its arguments mean.
bool ZvkLineMayNotBeKeptWith(std::string_view Line, const FZvkNameSet& KnownAliases)
{
    return ZvkCheckKeptLine(Line, KnownAliases) != ZvkSecrecyNone;
}
