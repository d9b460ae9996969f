/*
 * Ties keys to console commands and commands to actions. BindableActions is the central table:
 * text from a stored key table is reduced to a row's own command spelling while it is parsed, and
 * later lookups go from key to bind to row, or from action to row to binds. Shift, Ctrl and Alt
 * exist as extra keys that stand for both sides of the keyboard, and a bind on one side alone
 * takes precedence over them. Because binds are compared with the row's command directly, an alias
 * spelling left in the table would not be recognized as its action.
 */
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"

#include "Game/Console/Public/Slots/ZvkScriptRules.h"
#include "Game/Profile/Public/Binds/ZvkActions.h"
#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <iterator>
#include <mutex>

namespace
{
using enum EZvkKeyMap;

// Gun, Rocket, Plasma, Grenade and Reload have no row, and GetActionKeyText relies on that to show
// their map key instead of a bind. Rows marked None belong to no key map and get a key only
// through the key table. Forward and Back share one engine input and differ in the sign of the
// value, as do Left and Right.
const FZvkBindableAction BindableActions[] = {
    {"Forward", "+forward", "MoveForward", 1.0f, 1, 1, ActionKeys},
    {"Back", "+back", "MoveForward", -1.0f, 1, 1, ActionKeys},
    {"Left", "+moveleft", "MoveRight", -1.0f, 1, 1, ActionKeys},
    {"Right", "+moveright", "MoveRight", 1.0f, 1, 1, ActionKeys},
    {"Jump", "+moveup", "Jump", 0.0f, 1, 1, ActionKeys},
    {"Crouch", "+movedown", "Crouch", 0.0f, 1, 1, ActionKeys},
    {"Restart", "kill", "Restart", 0.0f, 0, 0, ActionKeys},
    {"Fire", "+attack", "Fire", 0.0f, 1, 1, ActionKeys},
    {"Camera", "cg_thirdperson !", "Camera", 0.0f, 0, 0, ActionKeys},
    {"Walk", "+speed", "Walk", 0.0f, 1, 1, ActionKeys},
    {"SavePoint", "+savepoint", "SavePoint", 0.0f, 1, 1, ActionKeys},
    {"Hook", "+hook", "Hook", 0.0f, 1, 1, ActionKeys},
    {"Zoom", "+zoom", "Zoom", 0.0f, 1, 1, ActionKeys},
    {"ClipBrushes", "r_showclip !", "ClipBrushes", 0.0f, 0, 0, ActionKeys},
    {"SavePosition", "savepos", "SavePosition", 0.0f, 0, 0, ActionKeys},
    {"RestorePosition", "respos", "RestorePosition", 0.0f, 0, 0, ActionKeys},
    {"Noclip", "noclip", "Noclip", 0.0f, 0, 0, ActionKeys},
    {"TasSlow", "tas_slowmo", "TasSlow", 0.0f, 0, 0, ActionKeys},
    {"TasPause", "tas_pause", "TasPause", 0.0f, 0, 0, ActionKeys},
    {"TasStep", "+tas_step", "TasStep", 0.0f, 1, 0, ActionKeys},
    {"TasRewind", "+tas_rewind", "TasRewind", 0.0f, 1, 0, ActionKeys},
    {"Q3Gauntlet", "weapon 1", "Q3Gauntlet", 0.0f, 0, 1, QuakeKeys},
    {"Q3Machinegun", "weapon 2", "Q3Machinegun", 0.0f, 0, 1, QuakeKeys},
    // The Quake III weapons share the engine inputs of the game's own.
    {"Q3Grenade", "weapon 4", "Grenade", 0.0f, 0, 1, QuakeKeys},
    {"Q3Rocket", "weapon 5", "Rocket", 0.0f, 0, 1, QuakeKeys},
    {"Q3Plasma", "weapon 8", "Plasma", 0.0f, 0, 1, QuakeKeys},
    {"Q3Bfg", "weapon 9", "Q3Bfg", 0.0f, 0, 1, QuakeKeys},
    {"QuickChat", "messagemode", "QuickChat", 0.0f, 0, 0, ChatKeys},
    {"Chat", "chatwindow", "OpenChat", 0.0f, 0, 0, ChatKeys},
    {"TurnLeft", "+left", "KeyTurnLeft", 0.0f, 1, 1, None},
    {"TurnRight", "+right", "KeyTurnRight", 0.0f, 1, 1, None},
    {"LookUp", "+lookup", "KeyLookUp", 0.0f, 1, 1, None},
    {"LookDown", "+lookdown", "KeyLookDown", 0.0f, 1, 1, None},
    {"CenterView", "centerview", "KeyCenterView", 0.0f, 0, 1, None},
    {"WeaponNext", "weapnext", "WeaponNext", 0.0f, 0, 1, None},
    {"WeaponPrev", "weapprev", "WeaponPrev", 0.0f, 0, 1, None},
};

// Stops the build when a row is added or removed without adjusting the constant.
static_assert(std::size(BindableActions) == ZvkBindableActionCount);

// Maps another spelling to an action. Text has to be written with single blanks and without a
// leading slash, because the input is brought into that form before the comparison.
struct FCommandAlias
{
    const char* Text;
    // Must name a row of BindableActions, otherwise the alias is found but leads to a null result.
    const char* Action;
};

// Other games' spellings of the actions' commands.
constexpr FCommandAlias CommandAliases[] = {
    {"+backward", "Back"},
    {"+jump", "Jump"},
    {"+crouch", "Crouch"},
    {"restart", "Restart"},
    {"+fire", "Fire"},
    {"camera !", "Camera"},
    {"toggle cg_thirdperson", "Camera"},
    {"toggle camera", "Camera"},
    {"+walk", "Walk"},
    {"savespawn", "SavePoint"},
    {"savepoint", "SavePoint"},
    {"+button12", "Hook"},
    {"+grapple", "Hook"},
    {"r_renderclipbrushes !", "ClipBrushes"},
    {"toggle r_showclip", "ClipBrushes"},
    {"toggle r_renderclipbrushes", "ClipBrushes"},
    {"restorepos", "RestorePosition"},
    {"loadpos", "RestorePosition"},
    {"tas_step", "TasStep"},
    {"tas_rewind", "TasRewind"},
};

// A key that stands for its left and right variant together. The position in the table below
// serves as its index.
struct FBothSides
{
    const char* Name;
    const char* Left;
    const char* Right;
};

// ZvkShiftKey, ZvkCtrlKey and ZvkAltKey use the fixed indexes 0, 1 and 2, so new entries belong at
// the end.
constexpr FBothSides BothSides[] = {
    {"Shift", "LeftShift", "RightShift"},
    {"Ctrl", "LeftControl", "RightControl"},
    {"Alt", "LeftAlt", "RightAlt"},
};

// Neither game scripts nor the engine's own action bindings may take them.
constexpr uint32_t BothSidesKeyFlags = hv::ZvkKeyNotBlueprintBindable | hv::ZvkKeyNotBindableToActions;
// Pins the combined value, so a change to either flag's number is noticed at build time.
static_assert(BothSidesKeyFlags == 272);

// The actions GetUnboundMoveActions reports on. Crouch is not among them, so leaving it unbound is
// not reported.
constexpr const char* MoveActions[] = {"Forward", "Back", "Left", "Right", "Jump"};

// Drops blanks at both ends and joins the words with one space, so " toggle \t camera " becomes
// "toggle camera". Text made of blanks alone gives an empty string.
std::string SingleSpaced(std::string_view Text)
{
    std::string Joined;
    size_t At = 0;
    while (At < Text.size())
    {
        const size_t Start = Text.find_first_not_of(" \t\r\n", At);
        if (Start == std::string_view::npos)
            break;
        // For the last word find_first_of returns npos, and the minimum turns that into the end of
        // the text.
        const size_t End = std::min(Text.find_first_of(" \t\r\n", Start), Text.size());
        if (!Joined.empty())
            Joined += ' ';
        Joined.append(Text.substr(Start, End - Start));
        At = End;
    }
    return Joined;
}

const FZvkKeyMap* MapOf(const FZvkPreferences& Preferences, EZvkKeyMap Map)
{
    switch (Map)
    {
    case ActionKeys:
        return &Preferences.ActionKeys;
    case QuakeKeys:
        return &Preferences.q3Keys;
    case ChatKeys:
        return &Preferences.chatKeys;
    default:
        return nullptr;
    }
}
}

std::span<const FZvkBindableAction> ZvkBindableActions()
{
    return BindableActions;
}

namespace
{
// A row's name against the one asked for, ignoring case, as far as they
// agree: the overlay's hints look actions up every frame, and most rows part
// at the first letter without their names being measured.
bool IsActionNamed(const char* Name, std::string_view Asked)
{
    size_t At = 0;
    for (; At < Asked.size(); ++At)
        if (Name[At] == '\0' || hv::ZvkLowerAsciiChar(Name[At]) != hv::ZvkLowerAsciiChar(Asked[At]))
            return false;
    // Rejects a name that merely begins with the text asked for: "Ju" agrees with "Jump" for two
    // letters, but the name goes on.
    return Name[At] == '\0';
}
}

const FZvkBindableAction* ZvkFindBindableAction(std::string_view ActionName)
{
    for (const FZvkBindableAction& Row : BindableActions)
        if (IsActionNamed(Row.ActionName, ActionName))
            return &Row;
    return nullptr;
}

// Finds the action a typed command stands for, first among the rows and then among the aliases. "/
// +Jump" loses its slash, matches the alias "+jump" and gives the row whose command is "+moveup".
// Text that is no single known command, such as a script, gives null.
const FZvkBindableAction* ZvkFindBindableActionByCommand(std::string_view Text)
{
    // Blanks before the slash do not hide it.
    std::string Command = SingleSpaced(Text);
    // One slash is removed, and the second pass clears the blanks that may have followed it.
    if (!Command.empty() && (Command.front() == '/' || Command.front() == '\\'))
        Command = SingleSpaced(std::string_view(Command).substr(1));
    if (Command.empty())
        return nullptr;
    for (const FZvkBindableAction& Row : BindableActions)
        if (hv::ZvkEqualsIgnoreCase(Row.Command, Command))
            return &Row;
    for (const FCommandAlias& Alias : CommandAliases)
        if (hv::ZvkEqualsIgnoreCase(Alias.Text, Command))
            return ZvkFindBindableAction(Alias.Action);
    return nullptr;
}

bool ZvkBindRunsAction(const FZvkCommandBind& Bind, const FZvkBindableAction& Row)
{
    return ZvkBindRunsCommand(Bind, Row.Command);
}

// Compares the whole command ignoring case, without trimming or alias lookup. This works for key
// table entries because ZvkParseKeyTable stores the row's own spelling.
bool ZvkBindRunsCommand(const FZvkCommandBind& Bind, std::string_view Command)
{
    return hv::ZvkEqualsIgnoreCase(Bind.Command, Command);
}

bool ZvkKeySuitsAction(const FZvkBindableAction& Row, const hv::FZvkKey& Key)
{
    return Row.KeyMap == ChatKeys ? ZvkIsBindableKeyOrExtra(Key) : ZvkIsBindableKey(Key);
}

bool ZvkIsGameWeaponAction(std::string_view Action)
{
    for (const char* Weapon : {"Gun", "Rocket", "Plasma", "Grenade"})
        if (hv::ZvkEqualsIgnoreCase(Action, Weapon))
            return true;
    return false;
}

bool ZvkIsMouseWheelKey(const hv::FZvkKey& Key)
{
    static const hv::FZvkKey Up("MouseScrollUp");
    static const hv::FZvkKey Down("MouseScrollDown");
    return Key == Up || Key == Down;
}

// Wider than ZvkIsBindableKey: it also admits the mouse wheel, the two-sided keys, F1, F2, Enter
// and Y. Escape, Tilde and Tab stay refused.
bool ZvkIsCommandBindableKey(const hv::FZvkKey& Key)
{
    // Asked first because these keys are registered as not bindable to actions, and the later test
    // for that would turn them away.
    if (ZvkIsBothSidesKey(Key))
        return true;
    if (!Key.IsValid() || Key.IsAnyKey() || Key.IsGamepadKey() || Key.IsTouch() || Key.IsGesture() || Key.IsVirtual() ||
        Key.IsDeprecated())
        return false;
    if (!ZvkIsMouseWheelKey(Key) && !(Key.IsDigital() && Key.IsBindableToActions()))
        return false;
    return !(Key == hv::FZvkKey("Escape") || Key == hv::FZvkKey("Tilde") || Key == hv::FZvkKey("Tab"));
}

bool ZvkIsChatOnlyKey(const hv::FZvkKey& Key)
{
    return Key == hv::FZvkKey("Enter") || Key == hv::FZvkKey("Y");
}

bool ZvkIsFullscreenKey(const hv::FZvkKey& Key)
{
    return Key == hv::FZvkKey("F11");
}

// Looks the key up by name, ignoring case, and gives -1 for an ordinary key. LeftShift is ordinary
// here; ZvkBothSidesKeyOf leads from a side to its two-sided key.
int32_t ZvkBothSidesIndex(const hv::FZvkKey& Key)
{
    for (int32_t Index = 0; Index < static_cast<int32_t>(std::size(BothSides)); ++Index)
        if (hv::ZvkEqualsIgnoreCase(Key.GetName(), BothSides[Index].Name))
            return Index;
    return -1;
}

bool ZvkIsBothSidesKey(const hv::FZvkKey& Key)
{
    ZvkEnsureBothSidesKeys();
    return ZvkBothSidesIndex(Key) != -1;
}

// An index outside the table gives an empty key.
hv::FZvkKey ZvkBothSidesKey(int32_t Index)
{
    ZvkEnsureBothSidesKeys();
    return Index >= 0 && Index < static_cast<int32_t>(std::size(BothSides)) ? hv::FZvkKey(BothSides[Index].Name) : hv::FZvkKey();
}

hv::FZvkKey ZvkShiftKey()
{
    return ZvkBothSidesKey(0);
}

hv::FZvkKey ZvkCtrlKey()
{
    return ZvkBothSidesKey(1);
}

hv::FZvkKey ZvkAltKey()
{
    return ZvkBothSidesKey(2);
}

void ZvkBothSidesKeyPair(int32_t Index, hv::FZvkKey& OutLeft, hv::FZvkKey& OutRight)
{
    const bool bKnown = Index >= 0 && Index < static_cast<int32_t>(std::size(BothSides));
    OutLeft = bKnown ? hv::FZvkKey(BothSides[Index].Left) : hv::FZvkKey();
    OutRight = bKnown ? hv::FZvkKey(BothSides[Index].Right) : hv::FZvkKey();
}

// On false the two outputs are left as they were, so the caller must look at the result before
// using them.
bool ZvkSplitBothSidesKey(const hv::FZvkKey& Key, hv::FZvkKey& OutLeft, hv::FZvkKey& OutRight)
{
    const int32_t Index = ZvkBothSidesIndex(Key);
    if (Index == -1)
        return false;
    ZvkBothSidesKeyPair(Index, OutLeft, OutRight);
    return true;
}

// LeftShift and RightShift both give Shift. Shift itself gives an empty key, since it is no side.
hv::FZvkKey ZvkBothSidesKeyOf(const hv::FZvkKey& Key)
{
    for (int32_t Index = 0; Index < static_cast<int32_t>(std::size(BothSides)); ++Index)
        if (Key == hv::FZvkKey(BothSides[Index].Left) || Key == hv::FZvkKey(BothSides[Index].Right))
            return ZvkBothSidesKey(Index);
    return {};
}

void ZvkRegisterBothSidesKeys()
{
    for (const FBothSides& Key : BothSides)
        hv::ZvkRegisterKey(Key.Name, Key.Name, BothSidesKeyFlags);
}

// Registers the keys on the first call, and callers on other threads wait until that is done.
// ZvkRegisterBothSidesKeys must not reach back into this function, or the nested call_once on the
// same flag would deadlock.
void ZvkEnsureBothSidesKeys()
{
    static std::once_flag Registered;
    std::call_once(Registered, ZvkRegisterBothSidesKeys);
}

// Reads an array of key and command pairs and skips elements that break a rule instead of failing
// as a whole. The first accepted bind of a key wins. A rejected one does not claim its key: ["W",
// ""] followed by ["W", "+forward"] still binds W. Anything but an array gives an empty table.
std::vector<FZvkCommandBind> ZvkParseKeyTable(const hv::FZvkJson& Array, const FZvkNameSet& AliasNames)
{
    ZvkEnsureBothSidesKeys();
    std::vector<FZvkCommandBind> Binds;
    if (!Array.is_array())
        return Binds;
    for (const hv::FZvkJson& Element : Array)
    {
        // The limit counts accepted binds, so skipped elements do not use it up.
        if (Binds.size() >= ZvkMostKeyBinds)
            break;
        if (!Element.is_array() || Element.size() != 2 || !Element[0].is_string() || !Element[1].is_string())
            continue;
        const std::string& KeyName = Element[0].get_ref<const std::string&>();
        if (KeyName.empty() || ZvkCharacterCount(KeyName) > 64)
            continue;
        const hv::FZvkKey Key(KeyName);
        const std::string& Text = Element[1].get_ref<const std::string&>();
        const FZvkBindableAction* Action = ZvkFindBindableActionByCommand(Text);
        // Known commands are stored in the row's spelling, so "/ +Jump" is kept as "+moveup" and
        // later matches its action. The length check below applies to this stored form, not to the
        // original text.
        std::string Command = Action ? std::string(Action->Command) : ZvkTrimmed(Text);
        const bool bKeyTaken =
            std::any_of(Binds.begin(), Binds.end(), [&](const FZvkCommandBind& Bind) { return Bind.Key == Key; });
        if (!ZvkIsCommandBindableKey(Key) || bKeyTaken)
            continue;
        const size_t Length = ZvkCharacterCount(Command);
        // Text from a profile has to pass the script rules before it is kept. The alias names are
        // handed over along with the command.
        if (Length < 1 || Length > 256 || !ZvkGetScriptRules().MayKeepCommands(Command, AliasNames))
            continue;
        Binds.push_back({Key, std::move(Command)});
    }
    return Binds;
}

// Writes the same pairs that ZvkParseKeyTable reads, in table order.
hv::FZvkJson ZvkKeyTableToJson(const FZvkPreferences& Preferences)
{
    hv::FZvkJson Array = hv::FZvkJson::array();
    for (const FZvkCommandBind& Bind : Preferences.keyTable)
        Array.push_back(hv::FZvkJson::array({Bind.Key.GetName(), Bind.Command}));
    return Array;
}

// Finds the bind a physical key triggers. With Shift on +speed and LeftShift on +hook, LeftShift
// gives +hook and RightShift falls back to Shift's +speed. The pointer refers into keyTable and is
// lost when the table changes in a way that moves its elements.
const FZvkCommandBind* FZvkPreferences::FindCommandBind(const hv::FZvkKey& Key) const
{
    if (Key.IsEmpty())
        return nullptr;
    const int32_t Index = FindCommandBindIndex(Key);
    if (Index != -1)
        return &keyTable[Index];
    const hv::FZvkKey Both = ZvkBothSidesKeyOf(Key);
    // Most keys have no two-sided counterpart, and the check keeps an empty key from being looked
    // up in the table.
    const int32_t BothIndex = Both.IsEmpty() ? -1 : FindCommandBindIndex(Both);
    return BothIndex == -1 ? nullptr : &keyTable[BothIndex];
}

// Matches the exact key with no fallback to a two-sided one, so GetBindKeyNames can tell whether a
// side has a bind of its own.
int32_t FZvkPreferences::FindCommandBindIndex(const hv::FZvkKey& Key) const
{
    for (size_t Index = 0; Index < keyTable.size(); ++Index)
        if (keyTable[Index].Key == Key)
            return static_cast<int32_t>(Index);
    return -1;
}

bool FZvkPreferences::HasCommandBind(const hv::FZvkKey& Key) const
{
    return FindCommandBind(Key) != nullptr;
}

// nullopt means either that the key has no bind or that its command belongs to no row, so it does
// not prove the key is free. HasCommandBind answers that question.
std::optional<std::string> FZvkPreferences::FindActionOfBind(const hv::FZvkKey& Key) const
{
    const FZvkCommandBind* Bind = FindCommandBind(Key);
    if (!Bind)
        return std::nullopt;
    for (const FZvkBindableAction& Row : BindableActions)
        if (ZvkBindRunsAction(*Bind, Row))
            return std::string(Row.ActionName);
    return std::nullopt;
}

// Gives the keys as they stand in the table, wheel directions and two-sided keys included. An
// unknown action gives an empty list.
std::vector<hv::FZvkKey> FZvkPreferences::GetActionBindKeys(std::string_view Action) const
{
    std::vector<hv::FZvkKey> Keys;
    if (const FZvkBindableAction* Row = ZvkFindBindableAction(Action))
        for (const FZvkCommandBind& Bind : keyTable)
            if (ZvkBindRunsAction(Bind, *Row))
                Keys.push_back(Bind.Key);
    return Keys;
}

std::vector<hv::FZvkKey> FZvkPreferences::GetActionKeys(std::string_view Action) const
{
    std::vector<hv::FZvkKey> Keys = GetActionBindKeys(Action);
    // With the default binds Jump has SpaceBar and both wheel directions, and SpaceBar alone
    // remains.
    std::erase_if(Keys, ZvkIsMouseWheelKey);
    return Keys;
}

// Returns the first bound key that is not the wheel, even if a wheel bind comes earlier in the
// table. An action bound to the wheel alone gets its first wheel direction, which GetActionKeys
// would have dropped.
hv::FZvkKey FZvkPreferences::GetActionKey(std::string_view Action) const
{
    // Asked every frame for the overlay's hints: no list of keys is made.
    const FZvkBindableAction* Row = ZvkFindBindableAction(Action);
    if (!Row)
        return {};
    const std::string_view Command = Row->Command;
    const FZvkCommandBind* FirstWheel = nullptr;
    for (const FZvkCommandBind& Bind : keyTable)
    {
        if (!ZvkBindRunsCommand(Bind, Command))
            continue;
        if (!ZvkIsMouseWheelKey(Bind.Key))
            return Bind.Key;
        if (!FirstWheel)
            FirstWheel = &Bind;
    }
    return FirstWheel ? FirstWheel->Key : hv::FZvkKey();
}

std::string FZvkPreferences::GetActionKeyText(std::string_view Action) const
{
    // The game's own weapons and Reload have no bind: their map key is theirs.
    const hv::FZvkKey Key = ZvkFindBindableAction(Action) ? GetActionKey(Action) : ActionKeys.KeyOf(Action);
    // An action with a row depends on its bind alone: if Jump has no bind, this says "unbound"
    // even though the map still holds a key for it.
    return Key.IsValid() ? Key.GetDisplayName() : "unbound";
}

// Lists the physical keys on which the bind really works. For Shift with a separate bind on
// LeftShift that is RightShift alone, and with binds on both sides the list is empty.
std::vector<hv::FZvkKey> FZvkPreferences::GetBindKeyNames(const FZvkCommandBind& Bind) const
{
    hv::FZvkKey Left, Right;
    if (!ZvkSplitBothSidesKey(Bind.Key, Left, Right))
        return {Bind.Key};
    std::vector<hv::FZvkKey> Keys;
    for (const hv::FZvkKey& Side : {Left, Right})
        if (FindCommandBindIndex(Side) == -1)
            Keys.push_back(Side);
    return Keys;
}

// Unlike GetActionBindKeys, this splits two-sided keys into the sides that still reach the bind,
// and a wheel bind stays in the list.
std::vector<hv::FZvkKey> FZvkPreferences::GetBindHints(std::string_view Action) const
{
    std::vector<hv::FZvkKey> Keys;
    if (const FZvkBindableAction* Row = ZvkFindBindableAction(Action))
        for (const FZvkCommandBind& Bind : keyTable)
            if (ZvkBindRunsAction(Bind, *Row))
                for (const hv::FZvkKey& Key : GetBindKeyNames(Bind))
                    Keys.push_back(Key);
    return Keys;
}

// Reads the key map instead of the key table, so the two may differ. A row marked None gives an
// empty key.
hv::FZvkKey FZvkPreferences::GetMapKey(const FZvkBindableAction& Row) const
{
    const FZvkKeyMap* Map = MapOf(*this, Row.KeyMap);
    return Map ? Map->KeyOf(Row.ActionName) : hv::FZvkKey();
}

// Looks for a bound key that the row's key map could hold. A bind of +speed on Shift returns
// LeftShift, as a map takes single keys, while OutBindKey receives Shift, the key under which the
// bind stands in the table. If nothing fits, the result is empty and OutBindKey is not written.
hv::FZvkKey FZvkPreferences::FindActionBindKey(const FZvkBindableAction& Row, hv::FZvkKey* OutBindKey) const
{
    for (const FZvkCommandBind& Bind : keyTable)
    {
        if (!ZvkBindRunsAction(Bind, Row))
            continue;
        for (const hv::FZvkKey& Key : GetBindKeyNames(Bind))
            if (ZvkKeySuitsAction(Row, Key) && !ZvkIsMouseWheelKey(Key))
            {
                if (OutBindKey)
                    *OutBindKey = Bind.Key;
                return Key;
            }
    }
    return {};
}

std::vector<std::string> FZvkPreferences::GetUnboundMoveActions() const
{
    std::vector<std::string> Names;
    for (const char* Action : MoveActions)
        if (GetActionBindKeys(Action).empty())
            Names.emplace_back(Action);
    return Names;
}
