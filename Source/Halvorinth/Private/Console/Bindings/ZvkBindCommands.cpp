/*
 * Carries out the console's bind and unbind commands and writes the text that describes and lists
 * key binds. ZvkBindCommand decides whether its first word names an action or a key and hands the
 * words to BindActionForm or BindKeyForm; the key form puts its command through ZvkBindKeyCommand
 * before anything is stored. Binds live in two places in FZvkPreferences: keyTable holds commands
 * by key, and ActionKeys holds one key for an action that has no bindable-action row. A both-sides
 * key such as shift can cover lshift and rshift, so facts for the reply are read before the table
 * changes, and the unbound-move warning is worked out after it.
 */
#include "Game/Console/Bindings/ZvkBindCommands.h"

#include "Game/Console/Bindings/ZvkConsoleKeyNames.h"
#include "Game/Console/Public/ZvkCfgFiles.h"
#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkQuakeCvars.h"
#include "Game/Console/Settings/ZvkOtherGameNames.h"
#include "Game/Profile/Public/Binds/ZvkActions.h"
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <optional>

namespace
{
// Counted by ZvkConsoleTextLength on the trimmed text, so a command of exactly 256 characters is
// still accepted.
constexpr size_t MostCommandCharacters = 256;
// The binds listing starts with this many keys for an action and drops to one when a group's line
// comes out too wide.
constexpr size_t ShownKeysPerAction = 2;
const char* const Dot = "  \u00B7  ";
const char* const ListDot = " \u00B7 ";

const char* const BindUsage =
    "Type bind <key> <command> (bind space +moveup) or bind <action> <key> (bind jump space); bindlist lists every key.";
// Sent for the bare words left, right, up and down where a key is expected in Quake order, since
// left and right are also movement actions.
const char* const ArrowReply =
    "No key by that name in a bind's Quake 3 order: leftarrow, rightarrow, uparrow and downarrow are the arrows.";
const char* const NoKeyReply = "No key by that name. Try a letter or digit, space, shift, ctrl, mouse1 to mouse5, f1 to f12, uparrow or kp_5.";
const char* const FullscreenReply = "F11 switches fullscreen, as Alt+Enter does. Choose another key.";

std::string NoKeyOrActionReply()
{
    return "No key or action by that name. Actions: " + ZvkActionNamesText() + ".";
}

std::string Name(const hv::FZvkKey& Key)
{
    return ZvkKeyName(Key);
}

// The action a bind runs, by its console name, or "a command bind".
std::string WhatBindRuns(const FZvkPreferences& Preferences, const hv::FZvkKey& Key)
{
    const std::optional<std::string> Action = Preferences.FindActionOfBind(Key);
    return Action ? ZvkActionName(*Action) : "a command bind";
}

// Looks for an entry stored under exactly this key. FindCommandBind differs: for one side it may
// return the entry of the both-sides key, so the two lookups are not interchangeable.
bool HasOwnBind(const FZvkPreferences& Preferences, const hv::FZvkKey& Key)
{
    return Preferences.FindCommandBindIndex(Key) != -1;
}

// The pointer refers into keyTable, so it must not be used after a bind is set or removed. Null
// means the key has no entry of its own, though a both-sides entry may still cover it.
const FZvkCommandBind* OwnBind(const FZvkPreferences& Preferences, const hv::FZvkKey& Key)
{
    const int32_t Index = Preferences.FindCommandBindIndex(Key);
    return Index == -1 ? nullptr : &Preferences.keyTable[static_cast<size_t>(Index)];
}

// The text after the first word, leading blanks dropped.
std::string_view RestAfterFirstWord(std::string_view Text)
{
    // Works on the raw argument text because the caller needs to see whether the second word was
    // quoted. For space "+moveup" the result starts at the quote.
    size_t At = 0;
    while (At < Text.size() && ZvkIsConsoleSpace(Text[At]))
        ++At;
    if (At < Text.size() && Text[At] == '"')
    {
        // A quoted first word ends at its closing quote, blanks inside included. With no closing
        // quote the word takes the whole text and the rest is empty.
        const size_t Close = Text.find('"', At + 1);
        At = Close == std::string_view::npos ? Text.size() : Close + 1;
    }
    else
        while (At < Text.size() && !ZvkIsConsoleSpace(Text[At]))
            ++At;
    while (At < Text.size() && ZvkIsConsoleSpace(Text[At]))
        ++At;
    return Text.substr(At);
}

FZvkNameSet KnownAliasNames(const FZvkPreferences& Preferences)
{
    // The player's aliases join the script names in lower case, so that ZvkCheckKeptCommands can
    // recognise an alias in a command being bound.
    FZvkNameSet Names = ZvkScriptNameSet();
    for (const FZvkNameValue& Alias : Preferences.aliases)
        Names.insert(hv::ZvkLowerAscii(Alias.Name));
    return Names;
}

// Picks out the words that must stand alone on a key: anything starting with + or -, and four
// commands without a sign. ZvkBindKeyCommand uses it to refuse mixes such as +moveup; weapnext.
bool IsPressWord(std::string_view Word)
{
    if (!Word.empty() && (Word[0] == '+' || Word[0] == '-'))
        return true;
    for (const char* Press : {"weapon", "weapnext", "weapprev", "centerview"})
        if (hv::ZvkEqualsIgnoreCase(Word, Press))
            return true;
    return false;
}

// Chooses only the wording of a refusal in BindActionForm; whether the key is refused is decided
// there by ZvkIsBindableKey.
bool IsReservedActionKey(const hv::FZvkKey& Key)
{
    for (const char* Reserved : {"Escape", "Tab", "Enter", "Y", "Tilde", "F1", "F2"})
        if (Key == hv::FZvkKey(Reserved))
            return true;
    return false;
}

bool IsVoteKey(const hv::FZvkKey& Key)
{
    return Key == hv::FZvkKey("F1") || Key == hv::FZvkKey("F2");
}

// " It was jump's." or, when the action kept no key, the longer form.
std::string LostKeyText(std::string_view Subject, const std::string& Action, const FZvkPreferences& Preferences)
{
    const std::string Console = ZvkActionName(Action);
    // Must run after the bind has been stored, because it asks which keys the action still has.
    // Called earlier, it would count the key that is being taken away.
    if (!Preferences.GetActionBindKeys(Action).empty())
        return " " + std::string(Subject) + " was " + Console + "'s.";
    return " " + std::string(Subject) + " was " + Console + "'s; " + Console + " has no key now.";
}

std::string JoinNames(const std::vector<std::string>& Names)
{
    // Up to two names need only "and"; from three on, commas join all but the last, as in
    // "forward, back and jump". The split also keeps end() - 1 away from an empty list.
    if (Names.size() <= 2)
        return ZvkJoinWords(Names, " and ");
    return ZvkJoinWords(std::vector<std::string>(Names.begin(), Names.end() - 1), ", ") + " and " + Names.back();
}

std::string AlreadySo(const hv::FZvkKey& Key, const std::string& Command)
{
    return ZvkCapitalizeFirst(Name(Key) + " is " + ZvkQuoteCommandText(Command) + " already.");
}

void BindBothSides(const hv::FZvkKey& Key, const std::string& Stored, FZvkPreferences& Preferences, std::string& OutMessage)
{
    const FZvkCommandBind* Existing = Preferences.FindCommandBind(Key);
    if (Existing && hv::ZvkEqualsIgnoreCase(Existing->Command, Stored))
    {
        OutMessage = AlreadySo(Key, Stored);
        return;
    }
    // What a replaced bind was, copied out as text before the table changes. An empty Action marks
    // a plain command bind, and the subject "It" stands for the both-sides key itself rather than
    // one of its sides.
    struct FGone
    {
        std::string Subject;
        std::optional<std::string> Action;
    };
    std::vector<FGone> Gone;
    if (Existing)
        Gone.push_back({"It", Preferences.FindActionOfBind(Key)});
    hv::FZvkKey Left, Right;
    ZvkSplitBothSidesKey(Key, Left, Right);
    // A side whose own bind already runs the same command loses nothing, so it is left out of the
    // report. OwnBind is used because a bind covering both sides has been noted already as "It".
    for (const hv::FZvkKey& Side : {Left, Right})
        if (const FZvkCommandBind* Own = OwnBind(Preferences, Side); Own && !hv::ZvkEqualsIgnoreCase(Own->Command, Stored))
            Gone.push_back({ZvkCapitalizeFirst(Name(Side)), Preferences.FindActionOfBind(Side)});

    // Existing and the pointers from OwnBind may no longer hold after this call; from here on the
    // reply uses only the copies in Gone.
    Preferences.SetCommandBind(Key, Stored);
    OutMessage = Name(Key) + " set to " + ZvkQuoteCommandText(Stored) + " (both sides).";
    for (const FGone& Entry : Gone)
    {
        if (Entry.Action)
            OutMessage += LostKeyText(Entry.Subject, *Entry.Action, Preferences);
        else if (Entry.Subject == "It")
            OutMessage += " Its command bind went.";
        else
            OutMessage += " " + Entry.Subject + "'s command bind went.";
    }
}

void BindOneKey(const hv::FZvkKey& Key, const std::string& Stored, FZvkPreferences& Preferences, std::string& OutMessage)
{
    // For lshift this can be the entry stored under shift. The same command there counts as
    // "already", so no separate entry is made for the side.
    const FZvkCommandBind* Existing = Preferences.FindCommandBind(Key);
    if (Existing && hv::ZvkEqualsIgnoreCase(Existing->Command, Stored))
    {
        OutMessage = AlreadySo(Key, Stored);
        return;
    }
    const bool bHadBind = Existing != nullptr;
    const std::optional<std::string> Action = Preferences.FindActionOfBind(Key);
    // Filled only when the bind found belongs to the both-sides key. With shift bound and lshift
    // being set, Covering is shift and the reply ends with "Rshift keeps shift's bind." It is
    // copied now because Existing points into the table that the next step changes.
    const hv::FZvkKey Covering = Existing && !(Existing->Key == Key) ? Existing->Key : hv::FZvkKey();

    Preferences.SetCommandBind(Key, Stored);
    OutMessage = Name(Key) + " set to " + ZvkQuoteCommandText(Stored) + ".";
    if (Action)
        OutMessage += LostKeyText("It", *Action, Preferences);
    else if (bHadBind)
        OutMessage += " Its command bind went.";
    // Giving one side its own bind leaves the other side under the both-sides entry, and the reply
    // says so. Left and Right are split from the covering key to find which side that is.
    if (!Covering.IsEmpty())
    {
        hv::FZvkKey Left, Right;
        ZvkSplitBothSidesKey(Covering, Left, Right);
        OutMessage += " " + ZvkCapitalizeFirst(Name(Key == Left ? Right : Left)) + " keeps " + Name(Covering) + "'s bind.";
    }
}

bool BindKeyForm(const std::vector<std::string>& Words, FZvkPreferences& Preferences, std::string& OutMessage, std::string& OutReply)
{
    // Quake order is on, so a bare arrow word gives an empty key and gets ArrowReply in place of
    // the general refusal.
    const hv::FZvkKey Key = ZvkParseKeyName(Words[0], true);
    if (Key.IsEmpty())
    {
        OutReply = ZvkIsBareArrowWord(Words[0]) ? ArrowReply : NoKeyOrActionReply();
        return false;
    }
    // An unquoted command arrives as several words and is put together again with single blanks:
    // bind f5 say hi gives "say hi".
    const std::string Text = ZvkJoinWords(std::vector<std::string>(Words.begin() + 1, Words.end()), " ");
    std::string Stored;
    if (!ZvkBindKeyCommand(Key, Text, Stored, OutReply, KnownAliasNames(Preferences)))
        return false;
    if (ZvkIsBothSidesKey(Key))
        BindBothSides(Key, Stored, Preferences, OutMessage);
    else
        BindOneKey(Key, Stored, Preferences, OutMessage);
    // Taking a key over may leave a movement action without one, so the warning is worked out from
    // the preferences as they are after the bind.
    OutMessage += ZvkUnboundMoveWarning(Preferences);
    return true;
}

bool BindActionForm(const std::string& Action, const std::string& KeyWord, FZvkPreferences& Preferences, std::string& OutMessage,
                    std::string& OutReply)
{
    // Quake order is off here, so bind jump left means the left arrow key: the action has already
    // been named, and the second word can only be a key.
    const hv::FZvkKey Key = ZvkParseKeyName(KeyWord, false);
    const bool bBothSides = ZvkIsBothSidesKey(Key);
    // The first matching refusal wins, from the most specific wording to the general one. A
    // both-sides key skips the ZvkIsBindableKey test. An empty OutReply means no refusal, which
    // relies on ZvkBindCommand having cleared it.
    if (Key.IsEmpty())
        OutReply = NoKeyReply;
    else if (ZvkIsMouseWheelKey(Key))
        OutReply = "The wheel: bind mwheelup +moveup (or weapnext), or wheel jump|weapons|off.";
    else if (ZvkIsFullscreenKey(Key))
        OutReply = FullscreenReply;
    else if (!bBothSides && !ZvkIsBindableKey(Key))
        OutReply = IsReservedActionKey(Key) ? "That key is reserved (Esc, Tab, Enter, Y, ~, F1, F2). Choose another key."
                                            : "That key cannot be bound. Choose another key.";
    if (!OutReply.empty())
        return false;

    // The sides are checked along with the key itself, so bind jump shift is refused when lshift
    // opens chat. This runs before any change, which keeps the preferences untouched on refusal.
    std::vector<hv::FZvkKey> Checked = {Key};
    hv::FZvkKey Left, Right;
    if (ZvkSplitBothSidesKey(Key, Left, Right))
        Checked.insert(Checked.end(), {Left, Right});
    for (const hv::FZvkKey& Each : Checked)
        if (const std::optional<std::string> Chat = Preferences.FindActionForKey(Each))
        {
            OutReply = Name(Each) + " opens " + (*Chat == "QuickChat" ? "quick chat" : "the chat window") +
                       ". Choose another key, or change it in Settings > Controls > Chat first.";
            return false;
        }

    const std::string Console = ZvkActionName(Action);
    // An action without a bindable row keeps a single key in ActionKeys, so a key that means two
    // sides cannot be stored for it. ZvkSetActionKey then swaps keys if another action holds the
    // one asked for.
    if (!ZvkFindBindableAction(Action))
    {
        if (bBothSides)
        {
            OutReply = "That weapon key takes one key: lshift, rshift, lctrl, rctrl, lalt or ralt.";
            return false;
        }
        ZvkSetActionKey(Action, Key, Preferences, OutMessage);
        OutMessage = ZvkCapitalizeFirst(OutMessage);
        return true;
    }

    // Read before BindKey, which may remove these entries. Binds that run an action are left out,
    // since BindKey reports those through MovedAction.
    const bool bDropsCommandBind = std::any_of(Checked.begin(), Checked.end(), [&](const hv::FZvkKey& Each) {
        return HasOwnBind(Preferences, Each) && !Preferences.FindActionOfBind(Each);
    });
    std::string MovedAction;
    hv::FZvkKey MovedKey;
    // Slot 0 is the action's first key. The two outputs tell three outcomes apart: action and key
    // give "jump set to ctrl; crouch moved to space.", an action alone "gave it up", and neither
    // ends the sentence.
    Preferences.BindKey(Action, 0, Key, &MovedAction, &MovedKey);
    OutMessage = Console + " set to " + Name(Key);
    if (!MovedAction.empty() && !MovedKey.IsEmpty())
        OutMessage += "; " + ZvkActionName(MovedAction) + " moved to " + Name(MovedKey) + ".";
    else if (!MovedAction.empty())
        OutMessage += "; " + ZvkActionName(MovedAction) + " gave it up.";
    else
        OutMessage += ".";
    if (bDropsCommandBind)
        OutMessage += " Its command bind went.";
    OutMessage += ZvkUnboundMoveWarning(Preferences);
    return true;
}

std::string DescribeSide(const hv::FZvkKey& Side, const FZvkPreferences& Preferences)
{
    // Only the side's own entry is looked at. ZvkDescribeKeyBind calls this once it knows the
    // both-sides key has no bind, so there is no covering entry to mention.
    const FZvkCommandBind* Own = OwnBind(Preferences, Side);
    return Name(Side) + " " + (Own ? ZvkQuoteCommandText(Own->Command) : "unbound");
}

std::string BindsLine(const FZvkControlsGroup& Group, const FZvkPreferences& Preferences, size_t MostKeys)
{
    std::vector<std::string> Entries;
    for (const char* Action : Group.Actions)
        Entries.push_back(ZvkFormatActionEntry(Action, Preferences, MostKeys));
    return std::string(Group.Title) + "  " + ZvkJoinWords(Entries, ListDot);
}
}

std::string ZvkQuoteCommandText(std::string_view Command)
{
    if (Command.find_first_of(" ;") == std::string_view::npos)
        return std::string(Command);
    return "\"" + std::string(Command) + "\"";
}

std::string ZvkCapitalizeFirst(std::string_view Text)
{
    std::string Result(Text);
    // Text that starts with a digit or a sign is returned unchanged, so a key named 5 or [ can
    // still open a sentence.
    if (!Result.empty() && Result[0] >= 'a' && Result[0] <= 'z')
        Result[0] = static_cast<char>(Result[0] - 'a' + 'A');
    return Result;
}

// Checks a command for a key without touching the preferences; the caller stores OutStoredCommand
// on success. The checks run in stages, and after each stage a filled OutReply ends the call with
// the output command still empty.
bool ZvkBindKeyCommand(const hv::FZvkKey& Key, std::string_view CommandText, std::string& OutStoredCommand, std::string& OutReply,
                       const FZvkNameSet& KnownNames)
{
    OutStoredCommand.clear();
    OutReply.clear();
    const std::string Text = ZvkTrimConsole(CommandText);
    if (Text.empty())
        OutReply = "Type bind <key> <command>, for example bind space +moveup.";
    else if (ZvkConsoleTextLength(Text) > MostCommandCharacters)
        OutReply = "A key's command takes at most 256 characters.";
    else if (!ZvkIsCommandBindableKey(Key))
        OutReply = "That key is reserved (Esc the menu, ~ this console, Tab the board). Choose another key.";
    else if (ZvkIsFullscreenKey(Key))
        OutReply = FullscreenReply;
    if (!OutReply.empty())
        return false;

    // Row is set when the whole text is the command of one action and null for any other text.
    // Most of the checks below turn on that difference.
    const FZvkBindableAction* Row = ZvkFindBindableActionByCommand(Text);
    // Enter and Y accept only an action whose row belongs to the chat key map. For other keys, and
    // for chat rows, the kept-command check decides whether the text may be stored at all.
    if (ZvkIsChatOnlyKey(Key) && !(Row && Row->KeyMap == EZvkKeyMap::ChatKeys))
        OutReply = "Enter and Y open chat only: bind enter chatwindow, or bind y messagemode.";
    else if (ZvkCheckKeptCommands(Text, KnownNames) != ZvkSecrecyNone)
        OutReply = "That cannot go on a key: an unknown command, or one that may hold a password or a private message, is never kept.";
    if (!OutReply.empty())
        return false;

    const std::vector<std::string> Commands = ZvkSplitCommands(Text, false);
    for (const std::string& Command : Commands)
    {
        std::string Word, Rest;
        ZvkSplitCommandWord(Command, Word, Rest);
        if (!IsPressWord(Word))
            continue;
        // Two or more commands with a press word among them are refused, so +moveup; say hi fails
        // on its first word. A press word that stands alone must match an action row.
        if (Commands.size() > 1)
            OutReply = "Movement, fire and weapons go on a key alone (bind space +moveup), never with other commands.";
        else if (!Row)
            OutReply = "No key action by that name: +forward +back +moveleft +moveright +moveup +movedown +speed +attack +hook +zoom "
                       "+left +right, weapon 1 2 4 5 8 9.";
        if (!OutReply.empty())
            return false;
    }
    // Text that is no action may still contain names from another game. Each command's first word
    // is looked up, and a foreign name is refused with its own reason unless it is key-only or
    // that single command is an action's.
    if (!Row)
        for (const std::string& Command : Commands)
        {
            std::string Word, Rest;
            ZvkSplitCommandWord(Command, Word, Rest);
            const FZvkConsoleWordLookup Found = ZvkFindQ3Cvar(Word);
            if (Found.ForeignName && !Found.ForeignName->IsKeyOnly() && !ZvkFindBindableActionByCommand(Command))
            {
                OutReply = ZvkForeignNameReason(*Found.ForeignName);
                return false;
            }
        }

    // Of the actions, the wheel takes only these three. A command without a row is not held to
    // this and may go on the wheel.
    const bool bWheelAction = Row && (hv::ZvkEqualsIgnoreCase(Row->ActionName, "Jump") || hv::ZvkEqualsIgnoreCase(Row->ActionName, "WeaponNext") ||
                                      hv::ZvkEqualsIgnoreCase(Row->ActionName, "WeaponPrev"));
    if (ZvkIsMouseWheelKey(Key) && Row && !bWheelAction)
        OutReply = "The wheel takes +moveup, weapnext, weapprev or a command.";
    else if (IsVoteKey(Key) && Row && Row->bGameInput)
        OutReply = "F1 and F2 vote while a vote runs: they take commands, not movement, fire or weapons.";
    if (!OutReply.empty())
        return false;
    // Storing the row's own spelling gives an action one text in the table, which the "already"
    // comparisons in BindOneKey and BindBothSides rely on.
    OutStoredCommand = Row ? std::string(Row->Command) : Text;
    return true;
}

bool ZvkBindCommand(std::string_view ArgumentText, FZvkPreferences& Preferences, std::string& OutMessage, std::string& OutReply)
{
    OutMessage.clear();
    OutReply.clear();
    const std::vector<std::string> Words = ZvkTokenizeArgs(ArgumentText);
    if (Words.empty())
    {
        OutReply = BindUsage;
        return false;
    }
    const std::optional<std::string> Action = ZvkParseActionName(Words[0]);
    if (Words.size() == 1)
    {
        // With one word the action reading comes first, so bind left describes the action and bind
        // leftarrow the key. A description returns false as well, because nothing changed.
        if (Action)
            OutReply = ZvkDescribeActionBinds(*Action, Preferences);
        else if (const hv::FZvkKey Key = ZvkParseKeyName(Words[0], true); !Key.IsEmpty())
            OutReply = ZvkDescribeKeyBind(Key, Preferences);
        else
            OutReply = ZvkIsBareArrowWord(Words[0]) ? ArrowReply : NoKeyOrActionReply();
        return false;
    }
    const bool bQuoted = RestAfterFirstWord(ArgumentText).starts_with('"');
    // If the second word is empty, [0] reads the string's terminating null, which is neither sign.
    const bool bSigned = Words[1][0] == '+' || Words[1][0] == '-';
    // A quoted or signed second word is a command, so the first word must be a key even if it also
    // names an action. Thus bind jump space takes the action form, while bind space +moveup takes
    // the key form.
    if (bQuoted || bSigned || !Action)
        return BindKeyForm(Words, Preferences, OutMessage, OutReply);
    if (Words.size() > 2)
    {
        OutReply = "Type bind <action> <key>, one key, for example bind jump space; bind <key> \"<command>\" puts a command on a key.";
        return false;
    }
    return BindActionForm(*Action, Words[1], Preferences, OutMessage, OutReply);
}

bool ZvkUnbindCommand(std::string_view ArgumentText, FZvkPreferences& Preferences, std::string& OutMessage, std::string& OutReply)
{
    OutMessage.clear();
    OutReply.clear();
    const std::vector<std::string> Words = ZvkTokenizeArgs(ArgumentText);
    if (Words.size() != 1)
    {
        OutReply = "Type unbind <key>, for example unbind f1; bindlist lists every key.";
        return false;
    }
    const hv::FZvkKey Key = ZvkParseKeyName(Words[0], true);
    if (Key.IsEmpty())
    {
        // The arrow hint matters here: unbind left finds no key in Quake order, but left is an
        // action, so this reply tells the player to type leftarrow.
        if (ZvkParseActionName(Words[0]))
            OutReply = "unbind takes a key: unbind <key>. bind <action> shows an action's keys; leftarrow and rightarrow are the arrows.";
        else
            OutReply = ZvkIsBareArrowWord(Words[0]) ? ArrowReply : NoKeyReply;
        return false;
    }

    hv::FZvkKey Left, Right;
    if (ZvkSplitBothSidesKey(Key, Left, Right))
    {
        std::vector<std::string> Names;
        // Looks at the both-sides entry and each side's own entry before removal, keeping each
        // description once: two plain command binds give a single "a command bind".
        for (const hv::FZvkKey& Each : {Key, Left, Right})
            if (HasOwnBind(Preferences, Each))
                if (const std::string What = WhatBindRuns(Preferences, Each); std::find(Names.begin(), Names.end(), What) == Names.end())
                    Names.push_back(What);
        if (Names.empty())
        {
            OutReply = Name(Key) + " has no bind on either side.";
            return false;
        }
        // One removal with the both-sides key is meant to clear the sides too, as the reply tells
        // the player.
        Preferences.RemoveCommandBind(Key);
        OutMessage = Name(Key) + " unbound, both sides (it was " + ZvkJoinWords(Names, " and ") + ")." + ZvkUnboundMoveWarning(Preferences);
        return true;
    }

    const FZvkCommandBind* Covering = Preferences.FindCommandBind(Key);
    if (!Covering)
    {
        OutReply = Name(Key) + " has no bind.";
        return false;
    }
    const std::string What = WhatBindRuns(Preferences, Key);
    // Copied while Covering still points at a live entry. It stays empty when the key had its own
    // bind; with unbind lshift under a shift bind it is shift, and the reply adds that rshift
    // keeps it.
    const hv::FZvkKey Both = Covering->Key == Key ? hv::FZvkKey() : Covering->Key;
    Preferences.RemoveCommandBind(Key);
    OutMessage = Name(Key) + " unbound (it was " + What + ").";
    if (!Both.IsEmpty())
    {
        ZvkSplitBothSidesKey(Both, Left, Right);
        OutMessage += " " + ZvkCapitalizeFirst(Name(Key == Left ? Right : Left)) + " keeps " + Name(Both) + "'s bind.";
    }
    OutMessage += ZvkUnboundMoveWarning(Preferences);
    return true;
}

std::string ZvkDescribeActionBinds(std::string_view Action, const FZvkPreferences& Preferences)
{
    const std::string Console = ZvkActionName(Action);
    const FZvkBindableAction* Row = ZvkFindBindableAction(Action);
    if (!Row)
    {
        const hv::FZvkKey Key = Preferences.ActionKeys.KeyOf(Action);
        return Console + ": " + (Key.IsEmpty() ? std::string("none") : Name(Key)) + Dot + "bind " + Console +
               " <key>; a key already used swaps the two";
    }
    std::vector<std::string> Names;
    for (const hv::FZvkKey& Key : Preferences.GetActionKeys(Action))
        Names.push_back(Name(Key));
    // Wheel binds are added from the action's bind keys, so a jump that sits only on the wheel is
    // listed with mwheelup and does not read as unbound.
    for (const hv::FZvkKey& Key : Preferences.GetActionBindKeys(Action))
        if (ZvkIsMouseWheelKey(Key))
            Names.push_back(Name(Key));
    std::string Text = Console + ": " + (Names.empty() ? std::string("unbound") : ZvkJoinWords(Names, " ")) + Dot + "bind " + Console +
                       " <key> sets its first key; bind <key> " + ZvkQuoteCommandText(Row->Command) + " adds one";
    if (hv::ZvkEqualsIgnoreCase(Row->ActionName, "Left"))
        Text += "; the arrow key is leftarrow";
    else if (hv::ZvkEqualsIgnoreCase(Row->ActionName, "Right"))
        Text += "; the arrow key is rightarrow";
    return Text;
}

std::string ZvkDescribeKeyBind(const hv::FZvkKey& Key, const FZvkPreferences& Preferences)
{
    const std::string KeyName = Name(Key);
    for (const auto& [Reserved, Role] : {std::pair{"Escape", "the menu"}, {"Tilde", "this console"}, {"Tab", "the board"}})
        if (Key == hv::FZvkKey(Reserved))
            return KeyName + ": the game's own (" + Role + "); it takes no bind";
    // The order of these lookups decides the answer: the key's own bind, then the two sides of a
    // both-sides key, then a bind that covers a single side, then unbound.
    if (const FZvkCommandBind* Own = OwnBind(Preferences, Key))
        return KeyName + ": " + ZvkQuoteCommandText(Own->Command) + Dot + "bind " + KeyName + " <command> changes it; unbind " + KeyName +
               " takes it off";
    hv::FZvkKey Left, Right;
    if (ZvkSplitBothSidesKey(Key, Left, Right))
        return KeyName + ": " + DescribeSide(Left, Preferences) + ", " + DescribeSide(Right, Preferences) + Dot + "bind " + KeyName +
               " <command> binds both sides";
    if (const FZvkCommandBind* Covering = Preferences.FindCommandBind(Key))
        return KeyName + ": " + ZvkQuoteCommandText(Covering->Command) + ", by " + Name(Covering->Key) + " (both sides)" + Dot + "bind " +
               KeyName + " <command> gives it its own";
    return KeyName + ": unbound" + Dot + "bind " + KeyName + " <command> puts one on it";
}

bool ZvkSetActionKey(std::string_view Action, const hv::FZvkKey& Key, FZvkPreferences& Preferences, std::string& OutMessage)
{
    // Read before either Set call, since the other action receives this key in the swap. It may be
    // empty, and then the other action ends up with "none".
    const hv::FZvkKey Current = Preferences.ActionKeys.KeyOf(Action);
    std::string Other;
    for (const auto& [Holder, Held] : Preferences.ActionKeys)
        if (Held == Key && !hv::ZvkEqualsIgnoreCase(Holder, Action))
        {
            // The holder's name is copied and the loop left before the map changes. With rocket on
            // 5 and plasma on 6, setting rocket to 6 moves plasma to 5, so the two do not share a
            // key.
            Other = Holder;
            break;
        }
    OutMessage = ZvkActionName(Action) + " set to " + Name(Key);
    if (!Other.empty())
    {
        Preferences.ActionKeys.Set(Other, Current);
        OutMessage += "; " + ZvkActionName(Other) + " moved to " + (Current.IsEmpty() ? std::string("none") : Name(Current)) + ".";
    }
    else
        OutMessage += ".";
    Preferences.ActionKeys.Set(Action, Key);
    return true;
}

std::string ZvkFormatActionEntry(std::string_view Action, const FZvkPreferences& Preferences, size_t MostKeys)
{
    const std::string Console = ZvkActionName(Action);
    if (!ZvkFindBindableAction(Action))
    {
        const hv::FZvkKey Key = Preferences.ActionKeys.KeyOf(Action);
        return Console + " " + (Key.IsEmpty() ? std::string("none") : Name(Key));
    }
    const std::vector<hv::FZvkKey> Keys = Preferences.GetActionKeys(Action);
    if (Keys.empty())
        return Console + " unbound";
    std::vector<std::string> Names;
    for (size_t Index = 0; Index < Keys.size() && Index < MostKeys; ++Index)
        Names.push_back(Name(Keys[Index]));
    // Keys beyond the limit become a count: three keys with MostKeys 2 read as "jump space mouse2
    // +1".
    if (Keys.size() > MostKeys)
        Names.push_back("+" + std::to_string(Keys.size() - MostKeys));
    return Console + " " + ZvkJoinWords(Names, " ");
}

std::vector<std::string> ZvkFormatBindsList(const FZvkPreferences& Preferences)
{
    std::vector<std::string> Lines;
    for (const FZvkControlsGroup& Group : ZvkControlsGroups())
    {
        std::string Line = BindsLine(Group, Preferences, ShownKeysPerAction);
        // A line that is too wide is rebuilt with one key for each action, so the extra keys turn
        // into counts; it is cut after that if it still does not fit.
        if (ZvkConsoleTextLength(Line) > ZvkConsoleLineWidth)
            Line = ZvkCutLine(BindsLine(Group, Preferences, 1));
        Lines.push_back(std::move(Line));
    }
    return Lines;
}

std::vector<std::string> ZvkBindListLines(const FZvkPreferences& Preferences)
{
    std::vector<std::string> Lines;
    // Lists the stored entries as they are, with the command always in quotes. A both-sides bind
    // is one entry, so it takes one line and adds one to the count.
    for (const FZvkCommandBind& Bind : Preferences.keyTable)
        Lines.push_back(ZvkCutLine("bind " + Name(Bind.Key) + " \"" + Bind.Command + "\""));
    Lines.push_back(std::to_string(Preferences.keyTable.size()) + " keys bound" + Dot + "binds lists them by action; unbind <key> takes one off.");
    return Lines;
}

std::string ZvkUnboundMoveWarning(const FZvkPreferences& Preferences)
{
    std::vector<std::string> Names;
    for (const std::string& Action : Preferences.GetUnboundMoveActions())
        Names.push_back(ZvkActionName(Action));
    if (Names.empty())
        return {};
    // Starts with a blank so that callers can append it straight after a finished sentence, as in
    // " Warning: jump has no key."
    return " Warning: " + JoinNames(Names) + (Names.size() == 1 ? " has" : " have") + " no key.";
}
