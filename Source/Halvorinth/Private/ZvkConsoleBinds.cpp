/*
 * Keeps two records of the controls in step: keyTable, an ordered list of keys with console
 * commands, and three maps from action to key. The rows of BindableActions link them, each naming
 * an action, its command and the map it lives in. SyncQuakeBinds drives the work: it carries
 * changed map entries into the binds, lets RebuildBinds derive the maps from the binds, and
 * records the result for its next comparison. Where several binds run one command the first
 * counts, so the order of keyTable matters.
 */
#include "ZvkConsoleBinds.h"

#include "ZvkActions.h"
#include "ZvkAsciiText.h"
#include "ZvkProfileFields.h"

#include <algorithm>

namespace
{
using enum EZvkKeyMap;

// Rows in the order in which binds are built and keys handed out.
const std::vector<FZvkBindableAction> BindableActions = {
    {"Forward", "+forward", ActionKeys},
    {"Back", "+back", ActionKeys},
    {"Left", "+moveleft", ActionKeys},
    {"Right", "+moveright", ActionKeys},
    {"Jump", "+moveup", ActionKeys},
    {"Crouch", "+movedown", ActionKeys},
    {"Restart", "kill", ActionKeys},
    {"Fire", "+attack", ActionKeys},
    {"Camera", "cg_thirdperson !", ActionKeys},
    {"Walk", "+speed", ActionKeys},
    {"SavePoint", "+savepoint", ActionKeys},
    {"Hook", "+hook", ActionKeys},
    {"Zoom", "+zoom", ActionKeys},
    {"ClipBrushes", "r_showclip !", ActionKeys},
    {"SavePosition", "savepos", ActionKeys},
    {"RestorePosition", "respos", ActionKeys},
    {"Noclip", "noclip", ActionKeys},
    {"TasSlow", "tas_slowmo", ActionKeys},
    {"TasPause", "tas_pause", ActionKeys},
    {"TasStep", "+tas_step", ActionKeys},
    {"TasRewind", "+tas_rewind", ActionKeys},
    {"Q3Gauntlet", "weapon 1", QuakeKeys},
    {"Q3Machinegun", "weapon 2", QuakeKeys},
    {"Q3Grenade", "weapon 4", QuakeKeys},
    {"Q3Rocket", "weapon 5", QuakeKeys},
    {"Q3Plasma", "weapon 8", QuakeKeys},
    {"Q3Bfg", "weapon 9", QuakeKeys},
    {"QuickChat", "messagemode", ChatKeys},
    {"Chat", "chatwindow", ChatKeys},
    {"TurnLeft", "+left", None},
    {"TurnRight", "+right", None},
    {"LookUp", "+lookup", None},
    {"LookDown", "+lookdown", None},
    {"CenterView", "centerview", None},
    {"WeaponNext", "weapnext", None},
    {"WeaponPrev", "weapprev", None},
};

// The second text must be an action name from the table above. Aliases are compared after runs of
// blanks are joined, so each must be written with single spaces.
const std::vector<std::pair<const char*, const char*>> CommandAliases = {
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

// Keys an action without a usable key may get, in this order.
constexpr const char* SpareKeys[] = {
    "T", "G", "F", "V", "B", "X", "C", "Q", "E", "Z", "H", "J", "K", "L", "U", "I", "O", "P", "N", "M",
    "R", "W", "A", "S", "D", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Zero",
    "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F12", "Home", "End", "PageUp", "PageDown", "Insert", "Delete",
    "MiddleMouseButton", "ThumbMouseButton", "ThumbMouseButton2", "NumPadZero", "NumPadOne", "NumPadTwo",
    "NumPadThree", "NumPadFour", "NumPadFive", "NumPadSix", "NumPadSeven", "NumPadEight", "NumPadNine", "Comma",
    "Period", "Slash", "Semicolon", "Apostrophe", "LeftBracket", "RightBracket", "Backslash", "Hyphen", "Equals",
    "RightShift", "RightControl", "RightAlt", "LeftAlt", "CapsLock", "BackSpace", "Pause",
};

// Tried in this order by ZvkProfileAddQ3WeaponKeys, number keys first, unlike SpareKeys, which
// starts with letters.
constexpr const char* QuakeWeaponSpareKeys[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine",
                                                "Zero", "Q", "E", "F", "G", "H", "J", "K", "L", "O", "U",
                                                "I", "V", "B", "N", "M", "RightMouseButton"};

// The game's own weapons and Reload keep their keys in the action-key map
// without a console command, placed in this order.
constexpr const char* PlainMapActions[] = {"Rocket", "Plasma", "Grenade", "Gun", "Reload"};

bool IsGameWeaponAction(std::string_view Action)
{
    return ZvkEqualsIgnoreCase(Action, "Gun") || ZvkEqualsIgnoreCase(Action, "Rocket") || ZvkEqualsIgnoreCase(Action, "Plasma") ||
           ZvkEqualsIgnoreCase(Action, "Grenade");
}

std::string SingleSpaced(std::string_view Text)
{
    // Trims both ends and joins inner blanks: "  toggle \t camera " becomes "toggle camera".
    std::string Joined;
    size_t At = 0;
    while (At < Text.size())
    {
        const size_t Start = Text.find_first_not_of(" \t\r\n", At);
        if (Start == std::string_view::npos)
            break;
        // The last word has no blank after it; the search then gives npos, which min turns into
        // the end of the text.
        const size_t End = std::min(Text.find_first_of(" \t\r\n", Start), Text.size());
        if (!Joined.empty())
            Joined += ' ';
        Joined.append(Text.substr(Start, End - Start));
        At = End;
    }
    return Joined;
}

// A template so that constant preferences give a constant map and others one that can be changed.
template <typename TPreferences>
auto& MapOf(TPreferences& Preferences, EZvkKeyMap Map)
{
    // Any other value, None included, yields ActionKeys, so callers skip rows of None before
    // asking.
    return Map == QuakeKeys ? Preferences.q3Keys : Map == ChatKeys ? Preferences.chatKeys : Preferences.ActionKeys;
}

bool SuitsRow(const FZvkBindableAction& Row, const FZvkKey& Key)
{
    // Chat rows accept some keys that the other maps do not.
    return Row.KeyMap == ChatKeys ? ZvkIsBindableKeyOrExtra(Key) : ZvkIsBindableKey(Key);
}

bool RunsCommand(const FZvkCommandBind& Bind, const FZvkBindableAction& Row)
{
    return ZvkEqualsIgnoreCase(Bind.Command, Row.Command);
}

// The first key whose bind runs the row's command and that suits the row.
FZvkKey FindActionBindKey(const FZvkPreferences& Preferences, const FZvkBindableAction& Row)
{
    // Wheel binds are passed over: they may stand in keyTable, but an action whose only bind is
    // the wheel counts as unbound here.
    for (const FZvkCommandBind& Bind : Preferences.keyTable)
        if (RunsCommand(Bind, Row) && SuitsRow(Row, Bind.Key) && !ZvkIsMouseWheelKey(Bind.Key))
            return Bind.Key;
    return {};
}

// The present key when free, else the default when free, else a free
// spare key, else the present key.
template <typename FIsFree>
FZvkKey ChooseFreeKey(const FZvkKey& Present, const FZvkKey& Default, FIsFree IsFree)
{
    if (IsFree(Present))
        return Present;
    if (IsFree(Default))
        return Default;
    for (const char* Spare : SpareKeys)
        if (const FZvkKey Key(Spare); IsFree(Key))
            return Key;
    // With every candidate taken the present key stays, even though something else uses it.
    return Present;
}

void RemoveBindsOfKey(std::vector<FZvkCommandBind>& Binds, const FZvkKey& Key)
{
    std::erase_if(Binds, [&](const FZvkCommandBind& Bind) { return Bind.Key == Key; });
}

void RecordSyncedKeys(FZvkPreferences& Preferences)
{
    // Emptied first so that no entry from an earlier sync survives.
    Preferences.SyncedActionKeys.Clear();
    for (const FZvkBindableAction& Row : BindableActions)
        if (Row.KeyMap != None)
            Preferences.SyncedActionKeys.Set(Row.ActionName, MapOf(Preferences, Row.KeyMap).KeyOf(Row.ActionName));
}
}

const std::vector<FZvkBindableAction>& ZvkBindableActions()
{
    return BindableActions;
}

const std::vector<std::pair<const char*, const char*>>& ZvkCommandAliases()
{
    return CommandAliases;
}

const FZvkBindableAction* ZvkFindBindableAction(std::string_view ActionName)
{
    // The pointer leads into the constant table, so it stays valid after the call.
    for (const FZvkBindableAction& Row : BindableActions)
        if (ZvkEqualsIgnoreCase(Row.ActionName, ActionName))
            return &Row;
    return nullptr;
}

const FZvkBindableAction* ZvkFindBindableActionByCommand(std::string_view Text)
{
    // One leading slash or backslash is dropped. "/Toggle  camera" thus becomes "Toggle camera",
    // matches an alias regardless of case, and yields the Camera row with its command
    // "cg_thirdperson !".
    if (!Text.empty() && (Text.front() == '/' || Text.front() == '\\'))
        Text.remove_prefix(1);
    const std::string Command = SingleSpaced(Text);
    if (Command.empty())
        return nullptr;
    for (const FZvkBindableAction& Row : BindableActions)
        if (ZvkEqualsIgnoreCase(Row.Command, Command))
            return &Row;
    for (const auto& [Alias, Action] : CommandAliases)
        if (ZvkEqualsIgnoreCase(Alias, Command))
            return ZvkFindBindableAction(Action);
    return nullptr;
}

bool ZvkIsMouseWheelKey(const FZvkKey& Key)
{
    return Key == FZvkKey("MouseScrollUp") || Key == FZvkKey("MouseScrollDown");
}

bool ZvkIsCommandBindableKey(const FZvkKey& Key)
{
    if (!Key.IsValid() || Key.IsAnyKey() || Key.IsGamepadKey() || Key.IsTouch() || Key.IsGesture() || Key.IsVirtual() ||
        Key.IsDeprecated())
        return false;
    // The wheel is let through without the test that other keys must pass, to be digital and
    // bindable to actions.
    if (!ZvkIsMouseWheelKey(Key) && !(Key.IsDigital() && Key.IsBindableToActions()))
        return false;
    return !(Key == FZvkKey("Escape") || Key == FZvkKey("Tilde") || Key == FZvkKey("Tab"));
}

std::vector<FZvkCommandBind> ZvkParseKeyTable(const FZvkJson& Array, const FZvkNameSet& AliasNames)
{
    std::vector<FZvkCommandBind> Binds;
    // Anything but an array gives no binds; within an array a bad element is skipped and the rest
    // are still read.
    if (!Array.is_array())
        return Binds;
    for (const FZvkJson& Element : Array)
    {
        // The limit counts accepted binds, not elements read, so skipped entries use up no room.
        if (Binds.size() >= ZvkMostKeyBinds)
            break;
        if (!Element.is_array() || Element.size() != 2 || !Element[0].is_string() || !Element[1].is_string())
            continue;
        const std::string& KeyName = Element[0].get_ref<const std::string&>();
        if (KeyName.empty() || ZvkCharacterCount(KeyName) > 64)
            continue;
        const FZvkKey Key(KeyName);
        const std::string& Text = Element[1].get_ref<const std::string&>();
        const FZvkBindableAction* Action = ZvkFindBindableActionByCommand(Text);
        // Text that names a known action, through an alias too, is stored as the row's own
        // command. RunsCommand compares with that command alone, so a stored alias would not be
        // found later.
        const std::string Command = Action ? std::string(Action->Command) : ZvkTrimmed(Text);
        const bool bKeyTaken =
            std::any_of(Binds.begin(), Binds.end(), [&](const FZvkCommandBind& Bind) { return Bind.Key == Key; });
        // The first accepted bind of a key wins; later ones for the same key are dropped.
        if (!ZvkIsCommandBindableKey(Key) || bKeyTaken)
            continue;
        const size_t Length = ZvkCharacterCount(Command);
        // Checked on the final command, after aliases are resolved and blanks trimmed.
        if (Length < 1 || Length > 256 || ZvkCheckKeptCommands(Command, AliasNames) != 0)
            continue;
        Binds.push_back({Key, Command});
    }
    return Binds;
}

FZvkJson ZvkKeyTableToJson(const FZvkPreferences& Preferences)
{
    FZvkJson Array = FZvkJson::array();
    // Written in table order, which the parser keeps, so the first bind of a command is still
    // first after loading.
    for (const FZvkCommandBind& Bind : Preferences.keyTable)
        Array.push_back(FZvkJson::array({Bind.Key.GetName(), Bind.Command}));
    return Array;
}

void ZvkProfileAddQ3WeaponKeys(FZvkPreferences& Preferences)
{
    // Keys of the game's own weapons are left out, so a Quake weapon may share a key with one of
    // them.
    std::vector<FZvkKey> Used;
    for (const auto& [Action, Key] : Preferences.ActionKeys)
        if (!IsGameWeaponAction(Action))
            Used.push_back(Key);
    const auto IsUsed = [&](const FZvkKey& Key) { return std::find(Used.begin(), Used.end(), Key) != Used.end(); };
    // Freshly built preferences supply the default keys.
    const FZvkPreferences Constructed;
    for (const char* Action : ZvkQuakeWeaponActions)
    {
        const FZvkKey Stored = Preferences.q3Keys.KeyOf(Action);
        const FZvkKey Default = Constructed.q3Keys.KeyOf(Action);
        // A stored key that is bindable and unused wins, then the default, then the first unused
        // spare. If every spare is taken the default stays.
        FZvkKey Chosen = Default;
        if (ZvkIsBindableKey(Stored) && !IsUsed(Stored))
            Chosen = Stored;
        else if (IsUsed(Default))
            for (const char* Spare : QuakeWeaponSpareKeys)
                if (const FZvkKey Key(Spare); !IsUsed(Key))
                {
                    Chosen = Key;
                    break;
                }
        Preferences.q3Keys.Set(Action, Chosen);
        // Counts for the actions still to come: if two of them have "One" stored, the first keeps
        // it and the second moves to its default or a spare.
        Used.push_back(Chosen);
    }
}

void FZvkPreferences::BuildDefaultBinds()
{
    keyTable.clear();
    for (const FZvkBindableAction& Row : BindableActions)
    {
        if (Row.KeyMap == None)
            continue;
        const FZvkKey Key = MapOf(*this, Row.KeyMap).KeyOf(Row.ActionName);
        // When two rows share a key the earlier row gets the bind, since FindCommandBind already
        // finds it for the later one.
        if (Key.IsEmpty() || FindCommandBind(Key) || !ZvkIsCommandBindableKey(Key))
            continue;
        keyTable.push_back({Key, Row.Command});
    }
}

void FZvkPreferences::RebuildBinds()
{
    const FZvkPreferences& Defaults = ZvkDefaultPreferences();
    // Holds every bound key, including those whose command belongs to no row, so that no unbound
    // action is put on top of them.
    std::vector<FZvkKey> Bound;
    for (const FZvkCommandBind& Bind : keyTable)
        Bound.push_back(Bind.Key);
    // Indexed by the value of EZvkKeyMap, so those values must stay below 4 and agree with the
    // literal indices used below.
    std::vector<FZvkKey> Used[4];
    const auto Holds = [](const std::vector<FZvkKey>& Keys, const FZvkKey& Key) {
        return std::find(Keys.begin(), Keys.end(), Key) != Keys.end();
    };

    // Rows with a bind are settled first. Those without one wait until all bound keys are known,
    // or they could take a key that a later row's bind holds.
    std::vector<const FZvkBindableAction*> Unbound;
    for (const FZvkBindableAction& Row : BindableActions)
    {
        if (Row.KeyMap == None)
            continue;
        const FZvkKey Key = FindActionBindKey(*this, Row);
        if (Key.IsEmpty())
        {
            Unbound.push_back(&Row);
            continue;
        }
        MapOf(*this, Row.KeyMap).Set(Row.ActionName, Key);
        Used[static_cast<int>(Row.KeyMap)].push_back(Key);
    }

    // Reload has no row and is placed last, so its present key is kept out of the choices made
    // before that.
    const FZvkKey Reload = ActionKeys.KeyOf("Reload");
    for (const FZvkBindableAction* Row : Unbound)
    {
        const auto IsFree = [&](const FZvkKey& Key) {
            return SuitsRow(*Row, Key) && !ZvkIsMouseWheelKey(Key) && !Holds(Used[1], Key) && !Holds(Used[2], Key) &&
                   !Holds(Used[3], Key) && !Holds(Bound, Key) && !(Key == Reload);
        };
        // An unbound action keeps its map key only if nothing else holds it. If that key is bound
        // to another command, the default is tried, then the spares.
        FZvkKeyMap& Map = MapOf(*this, Row->KeyMap);
        const FZvkKey Chosen = ChooseFreeKey(Map.KeyOf(Row->ActionName), MapOf(Defaults, Row->KeyMap).KeyOf(Row->ActionName), IsFree);
        Map.Set(Row->ActionName, Chosen);
        Used[static_cast<int>(Row->KeyMap)].push_back(Chosen);
    }

    for (const char* Action : PlainMapActions)
    {
        const bool bReload = ZvkEqualsIgnoreCase(Action, "Reload");
        const auto IsFree = [&](const FZvkKey& Key) {
            // Game weapons may share a key held in Used[2], while Reload may not.
            return ZvkIsBindableKey(Key) && !ZvkIsMouseWheelKey(Key) && !Holds(Used[1], Key) && !Holds(Used[3], Key) &&
                   !(bReload && Holds(Used[2], Key));
        };
        const FZvkKey Chosen = ChooseFreeKey(ActionKeys.KeyOf(Action), Defaults.ActionKeys.KeyOf(Action), IsFree);
        ActionKeys.Set(Action, Chosen);
        // Each placed key is taken for the ones after it, so Reload, the last, gives way to the
        // game weapons.
        Used[1].push_back(Chosen);
    }
}

void FZvkPreferences::SyncQuakeBinds(const FZvkPreferences& Reference)
{
    if (!UseKeyTable)
    {
        // Without a key table in use the maps are the source. Binds are made from them first
        // because RebuildBinds reads keyTable, and rows that lost a shared key are then given
        // another one.
        BuildDefaultBinds();
        RebuildBinds();
        RecordSyncedKeys(*this);
        return;
    }
    // The copy shows what the maps would hold if they followed the present binds alone, while the
    // real entries stay as they are for the comparison.
    FZvkPreferences Derived = *this;
    Derived.RebuildBinds();

    // A map entry the player changed wins over the binds; every other entry
    // follows the binds.
    std::vector<std::pair<const FZvkBindableAction*, FZvkKey>> Changed;
    for (const FZvkBindableAction& Row : BindableActions)
    {
        if (Row.KeyMap == None)
            continue;
        const FZvkKey Present = MapOf(*this, Row.KeyMap).KeyOf(Row.ActionName);
        // An entry counts as changed only if it differs from all three: the key its binds give,
        // the reference and the last sync. With Jump bound, referenced and synced on one key,
        // setting the map to another marks it as changed.
        const bool bUnchanged = Present == MapOf(Derived, Row.KeyMap).KeyOf(Row.ActionName) ||
                                Present == MapOf(Reference, Row.KeyMap).KeyOf(Row.ActionName) ||
                                Present == SyncedActionKeys.KeyOf(Row.ActionName);
        if (!bUnchanged)
            Changed.emplace_back(&Row, Present);
    }
    // All old binds are removed before any new one is added, so each lookup sees the table without
    // the additions below. Two actions that swap keys both end up with their new ones.
    for (const auto& [Row, Key] : Changed)
        if (const FZvkKey Old = FindActionBindKey(*this, *Row); !Old.IsEmpty())
            RemoveBindsOfKey(keyTable, Old);
    for (const auto& [Row, Key] : Changed)
    {
        // A key that cannot carry a command adds no bind; RebuildBinds then finds a key for the
        // row if no other bind runs it.
        if (!ZvkIsCommandBindableKey(Key))
            continue;
        // The changed action takes the key over from whatever command it ran. This must come
        // before the search below, since erasing invalidates iterators into the vector.
        RemoveBindsOfKey(keyTable, Key);
        // The new bind goes ahead of others for the same command, because FindActionBindKey
        // returns the first. With none there, the search gives the end and the bind is appended.
        const auto Before = std::find_if(keyTable.begin(), keyTable.end(),
                                         [Row = Row](const FZvkCommandBind& Bind) { return RunsCommand(Bind, *Row); });
        keyTable.insert(Before, {Key, Row->Command});
    }
    // The maps must follow the edited binds before they are recorded, or the next sync would take
    // old entries for the player's changes.
    RebuildBinds();
    RecordSyncedKeys(*this);
}

const FZvkCommandBind* FZvkPreferences::FindCommandBind(const FZvkKey& Key) const
{
    if (!Key.IsValid())
        return nullptr;
    for (const FZvkCommandBind& Bind : keyTable)
        if (Bind.Key == Key)
            return &Bind;
    return nullptr;
}

std::optional<std::string> FZvkPreferences::FindActionOfBind(const FZvkKey& Key) const
{
    const FZvkCommandBind* Bind = FindCommandBind(Key);
    if (!Bind)
        return std::nullopt;
    // A key bound to a command outside the table gives no action, just as an unbound key does.
    for (const FZvkBindableAction& Row : BindableActions)
        if (RunsCommand(*Bind, Row))
            return std::string(Row.ActionName);
    return std::nullopt;
}

std::string FZvkPreferences::GetActionKeyText(std::string_view Action) const
{
    // The bind's key comes first, then the three maps in turn. Actions without a row, such as
    // Reload, are found through the maps alone.
    FZvkKey Key;
    if (const FZvkBindableAction* Row = ZvkFindBindableAction(Action))
        Key = FindActionBindKey(*this, *Row);
    for (const FZvkKeyMap* Map : {&ActionKeys, &q3Keys, &chatKeys})
        if (Key.IsEmpty())
            Key = Map->KeyOf(Action);
    return Key.IsValid() ? Key.GetDisplayName() : "unbound";
}
