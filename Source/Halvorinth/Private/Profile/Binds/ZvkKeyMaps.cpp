/*
 * Keeps two views of the player's controls in agreement: keyTable, an ordered list of
 * key-to-command binds, and the maps that give each action one key. RebuildBinds derives the maps
 * from the list. SyncQuakeBinds first carries map entries set by hand back into the list, finding
 * them by comparison with a reference. The editing methods that change single binds sync first,
 * then change keyTable, and end with a rebuild while UseKeyTable is set. The two free functions at
 * the end work on the maps alone and leave the list as it is.
 */
#include "Game/Profile/Public/Binds/ZvkKeyMaps.h"

#include "Game/Profile/Public/Binds/ZvkActions.h"
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace
{
using enum EZvkKeyMap;

// The order is the order of preference: ZvkChooseFreeKey walks the list from the front and takes
// the first key its test accepts, so "T" is tried before "G". Reordering the list changes which
// keys players are handed.
constexpr const char* SpareKeys[] = {
    "T", "G", "F", "V", "B", "X", "C", "Q", "E", "Z", "H", "J", "K", "L", "U", "I", "O", "P", "N", "M",
    "R", "W", "A", "S", "D", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Zero",
    "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F12", "Home", "End", "PageUp", "PageDown", "Insert", "Delete",
    "MiddleMouseButton", "ThumbMouseButton", "ThumbMouseButton2", "NumPadZero", "NumPadOne", "NumPadTwo",
    "NumPadThree", "NumPadFour", "NumPadFive", "NumPadSix", "NumPadSeven", "NumPadEight", "NumPadNine", "Comma",
    "Period", "Slash", "Semicolon", "Apostrophe", "LeftBracket", "RightBracket", "Backslash", "Hyphen", "Equals",
    "RightShift", "RightControl", "RightAlt", "LeftAlt", "CapsLock", "BackSpace", "Pause",
};

// Adding or dropping a spare key must change this count too, or the build stops.
static_assert(std::size(SpareKeys) == 80);

// Tried from the front by ZvkProfileAddQ3WeaponKeys, and only when both the weapon's present key
// and its default key are refused.
constexpr const char* QuakeWeaponSpareKeys[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine",
                                                "Zero", "Q", "E", "F", "G", "H", "J", "K", "L", "O", "U",
                                                "I", "V", "B", "N", "M", "RightMouseButton"};

// The entries of the action-key map that run no console command, in the
// order they are placed.
constexpr const char* PlainMapActions[] = {"Rocket", "Plasma", "Grenade", "Gun", "Reload"};

hv::FZvkKey WheelUp()
{
    return hv::FZvkKey("MouseScrollUp");
}

hv::FZvkKey WheelDown()
{
    return hv::FZvkKey("MouseScrollDown");
}

bool Holds(const std::vector<hv::FZvkKey>& Keys, const hv::FZvkKey& Key)
{
    return std::find(Keys.begin(), Keys.end(), Key) != Keys.end();
}

// Any value other than QuakeKeys and ChatKeys ends at ActionKeys, None included, so callers have
// to skip rows without a map before they ask.
FZvkKeyMap& MapOf(FZvkPreferences& Preferences, EZvkKeyMap Map)
{
    return Map == QuakeKeys ? Preferences.q3Keys : Map == ChatKeys ? Preferences.chatKeys : Preferences.ActionKeys;
}

// Compares whole keys and does not split them: a bind on a both-sides key does not count as a bind
// of its left or right key. The both-sides handling below depends on that.
bool HasOwnBind(const std::vector<FZvkCommandBind>& Binds, const hv::FZvkKey& Key)
{
    return std::any_of(Binds.begin(), Binds.end(), [&](const FZvkCommandBind& Bind) { return Bind.Key == Key; });
}

void EraseBindsOf(std::vector<FZvkCommandBind>& Binds, const hv::FZvkKey& Key)
{
    std::erase_if(Binds, [&](const FZvkCommandBind& Bind) { return Bind.Key == Key; });
}

// Notes the key each mapped action ended up with. It has to run after RebuildBinds, which may
// still change the map entries.
void RecordSyncedKeys(FZvkPreferences& Preferences)
{
    Preferences.SyncedActionKeys.Clear();
    for (const FZvkBindableAction& Row : ZvkBindableActions())
        if (Row.KeyMap != None)
            Preferences.SyncedActionKeys.Set(Row.ActionName, Preferences.GetMapKey(Row));
}

// Every entry of the map whose key is From, other than the named action's,
// gets To.
void MoveEntries(FZvkKeyMap& Map, const hv::FZvkKey& From, const hv::FZvkKey& To, std::string_view Except)
{
    // The names are collected first because Set changes the map, which must not happen while the
    // loop is walking it.
    std::vector<std::string> Moving;
    for (const auto& [Action, Key] : Map)
        if (Key == From && !hv::ZvkEqualsIgnoreCase(Action, Except))
            Moving.push_back(Action);
    for (const std::string& Action : Moving)
        Map.Set(Action, To);
}
}

std::span<const char* const> ZvkSpareKeys()
{
    return SpareKeys;
}

const std::vector<FZvkCommandBind>& ZvkDefaultCommandBinds()
{
    return ZvkDefaultPreferences().keyTable;
}

// Frees a key completely, whichever way it is bound. A both-sides key also takes the binds of its
// two sides with it. A single side is cut out of a both-sides bind, which lives on under the other
// side: freeing the left key turns a both-sides bind into a right-key bind.
void ZvkRemoveKeyBinds(std::vector<FZvkCommandBind>& Binds, const hv::FZvkKey& Key)
{
    EraseBindsOf(Binds, Key);
    hv::FZvkKey Left, Right;
    if (ZvkSplitBothSidesKey(Key, Left, Right))
    {
        EraseBindsOf(Binds, Left);
        EraseBindsOf(Binds, Right);
        return;
    }
    const hv::FZvkKey Both = ZvkBothSidesKeyOf(Key);
    if (Both.IsEmpty())
        return;
    const auto BothBind = std::find_if(Binds.begin(), Binds.end(), [&](const FZvkCommandBind& Bind) { return Bind.Key == Both; });
    if (BothBind == Binds.end())
        return;
    // Key is one side here, so the split above gave nothing; splitting the both-sides key names
    // the two sides.
    ZvkSplitBothSidesKey(Both, Left, Right);
    const hv::FZvkKey Other = Key == Left ? Right : Left;
    // The remaining side may already have a bind of its own. That one wins and the both-sides bind
    // goes, as renaming it would leave two binds on one key.
    if (HasOwnBind(Binds, Other))
        Binds.erase(BothBind);
    else
        BothBind->Key = Other;
}

// Makes a bind on a single side win over a both-sides bind. With the left key bound on its own,
// the both-sides bind shrinks to the right key; with both sides bound it is dropped; with neither
// it stays as it is.
void ZvkNormalizeBothSidesBinds(std::vector<FZvkCommandBind>& Binds)
{
    for (size_t Index = 0; Index < Binds.size();)
    {
        hv::FZvkKey Left, Right;
        if (!ZvkSplitBothSidesKey(Binds[Index].Key, Left, Right))
        {
            ++Index;
            continue;
        }
        const bool bLeft = HasOwnBind(Binds, Left);
        const bool bRight = HasOwnBind(Binds, Right);
        if (bLeft && bRight)
        {
            Binds.erase(Binds.begin() + static_cast<std::ptrdiff_t>(Index));
            // Index stays put, since the erase has moved the next bind into this place.
            continue;
        }
        if (bLeft != bRight)
            Binds[Index].Key = bLeft ? Right : Left;
        ++Index;
    }
}

// Tries the present key, then the default, then the spare keys in order. When the test refuses
// them all, Present comes back although it is not free, so the result is no proof of a free key.
hv::FZvkKey ZvkChooseFreeKey(const hv::FZvkKey& Present, const hv::FZvkKey& Default, const FZvkKeyTest& IsFree)
{
    if (IsFree(Present))
        return Present;
    if (IsFree(Default))
        return Default;
    for (const char* Spare : SpareKeys)
        if (const hv::FZvkKey Key(Spare); IsFree(Key))
            return Key;
    return Present;
}

// Fills keyTable from the maps, the opposite direction to RebuildBinds. Each key gets one bind:
// when two actions share a key, the earlier row of ZvkBindableActions keeps it and the later one
// gets no bind here.
void FZvkPreferences::BuildDefaultBinds()
{
    keyTable.clear();
    for (const FZvkBindableAction& Row : ZvkBindableActions())
    {
        if (Row.KeyMap == None)
            continue;
        const hv::FZvkKey Key = GetMapKey(Row);
        if (Key.IsEmpty() || FindCommandBindIndex(Key) != -1 || !ZvkIsCommandBindableKey(Key))
            continue;
        keyTable.push_back({Key, Row.Command});
    }
    // The wheel settings apply only when no action took either wheel direction above. Jumping goes
    // before weapon switching when both settings are on.
    if (FindCommandBindIndex(WheelUp()) == -1 && FindCommandBindIndex(WheelDown()) == -1)
        SetWheelBinds(scrollJump, !scrollJump && wheelWeapon);
}

// Derives the maps and the wheel settings from keyTable. Bound actions take their bind's key,
// unbound ones then get a free key, and the plain actions without a command come last. Earlier
// steps therefore have first claim on a key.
void FZvkPreferences::RebuildBinds()
{
    const FZvkPreferences& Defaults = ZvkDefaultPreferences();
    ZvkNormalizeBothSidesBinds(keyTable);

    // Holds each bind's stored key as well as the key names it stands for, so that a fallback key
    // cannot collide with either form.
    std::vector<hv::FZvkKey> Bound;
    for (const FZvkCommandBind& Bind : keyTable)
    {
        Bound.push_back(Bind.Key);
        for (const hv::FZvkKey& Key : GetBindKeyNames(Bind))
            Bound.push_back(Key);
    }
    FallbackKeys.Clear();

    // Used keys of the three maps, indexed by EZvkKeyMap.
    std::array<std::vector<hv::FZvkKey>, 4> Used;
    // Actions without a bind wait until every bound action has noted its key; otherwise a fallback
    // could be chosen before the keys in use are known.
    std::vector<const FZvkBindableAction*> Unbound;
    for (const FZvkBindableAction& Row : ZvkBindableActions())
    {
        if (Row.KeyMap == None)
            continue;
        const hv::FZvkKey Key = FindActionBindKey(Row);
        if (Key.IsEmpty())
        {
            Unbound.push_back(&Row);
            continue;
        }
        MapOf(*this, Row.KeyMap).Set(Row.ActionName, Key);
        Used[static_cast<size_t>(Row.KeyMap)].push_back(Key);
    }

    // Reload runs no command and is placed only in the last pass, so its present key is kept out
    // of the fallback search by hand.
    const hv::FZvkKey Reload = ActionKeys.KeyOf("Reload");
    for (const FZvkBindableAction* Row : Unbound)
    {
        const auto IsFree = [&](const hv::FZvkKey& Key) {
            return ZvkKeySuitsAction(*Row, Key) && !ZvkIsMouseWheelKey(Key) && !Holds(Used[1], Key) && !Holds(Used[2], Key) &&
                   !Holds(Used[3], Key) && !Holds(Bound, Key) && !(Key == Reload);
        };
        const hv::FZvkKey Chosen = ZvkChooseFreeKey(GetMapKey(*Row), Defaults.GetMapKey(*Row), IsFree);
        MapOf(*this, Row->KeyMap).Set(Row->ActionName, Chosen);
        // Remembered so that SyncQuakeBinds can tell a key handed out here from one the player
        // set.
        FallbackKeys.Set(Row->ActionName, Chosen);
        Used[static_cast<size_t>(Row->KeyMap)].push_back(Chosen);
    }

    // The bound keys do not count here: the game's own weapons may share a
    // number key with a Quake III weapon's bind.
    for (const char* Action : PlainMapActions)
    {
        // Keys noted in Used[2] stand in the way of Reload alone; the other four plain actions may
        // share them.
        const bool bReload = hv::ZvkEqualsIgnoreCase(Action, "Reload");
        const auto IsFree = [&](const hv::FZvkKey& Key) {
            return ZvkIsBindableKey(Key) && !ZvkIsMouseWheelKey(Key) && !Holds(Used[1], Key) && !Holds(Used[3], Key) &&
                   !(bReload && Holds(Used[2], Key));
        };
        const hv::FZvkKey Chosen = ZvkChooseFreeKey(ActionKeys.KeyOf(Action), Defaults.ActionKeys.KeyOf(Action), IsFree);
        ActionKeys.Set(Action, Chosen);
        // Each choice blocks the actions after it, so Rocket chooses first and Reload last.
        Used[1].push_back(Chosen);
    }

    bool bJump = false, bWeapons = false;
    ReadWheelBinds(bJump, bWeapons);
    scrollJump = bJump;
    // While the wheel jumps, the binds say nothing about weapon switching. The old wheelWeapon is
    // kept, so that choice returns when scroll jumping is turned off.
    if (!bJump)
        wheelWeapon = bWeapons;
}

// Brings keyTable up to date with the maps and then rebuilds the maps from it. While UseKeyTable
// is false the list is only a product of the maps and is built anew, dropping whatever it held.
// Otherwise only entries that differ from the reference for no known reason are carried over.
void FZvkPreferences::SyncQuakeBinds(const FZvkPreferences& Reference)
{
    if (!UseKeyTable)
    {
        BuildDefaultBinds();
        RebuildBinds();
        RecordSyncedKeys(*this);
        return;
    }
    // The rebuild runs on a copy to show what the binds alone would give. Run on this object, it
    // would overwrite the very map entries and wheel settings that are compared below.
    FZvkPreferences Derived = *this;
    Derived.RebuildBinds();

    // A map entry the player did not touch since the reference, or one the
    // last rebuild handed out, leaves the binds alone; so does an entry the
    // binds themselves give. Any other entry was set by hand and wins.
    std::vector<std::pair<const FZvkBindableAction*, hv::FZvkKey>> Changed;
    for (const FZvkBindableAction& Row : ZvkBindableActions())
    {
        if (Row.KeyMap == None)
            continue;
        const hv::FZvkKey Present = GetMapKey(Row);
        // An action without a bind gets its derived key from the fallback search, so a match
        // proves something only if a bind exists or the reference did not use the key table.
        const bool bGivenByBinds = Present == Derived.GetMapKey(Row) && (!FindActionBindKey(Row).IsEmpty() || !Reference.UseKeyTable);
        const bool bUntouched = Present == Reference.GetMapKey(Row) || Present == FallbackKeys.KeyOf(Row.ActionName);
        if (!bGivenByBinds && !bUntouched)
            Changed.emplace_back(&Row, Present);
    }
    // All old keys go before any new key is placed. In a single pass, the lookup for a later
    // action would see binds already altered by an earlier one.
    for (const auto& [Row, Key] : Changed)
    {
        hv::FZvkKey BindKey;
        if (!FindActionBindKey(*Row, &BindKey).IsEmpty())
            RemoveBindsOfKey(BindKey);
    }
    for (const auto& [Row, Key] : Changed)
    {
        // By now the action has lost its old bind. A key that cannot carry a command adds none,
        // and the rebuild below settles the map entry.
        if (!ZvkIsCommandBindableKey(Key))
            continue;
        ZvkRemoveKeyBinds(keyTable, Key);
        const auto Before = std::find_if(keyTable.begin(), keyTable.end(),
                                         [Row = Row](const FZvkCommandBind& Bind) { return ZvkBindRunsAction(Bind, *Row); });
        // The new key goes ahead of the action's remaining binds, or to the end of the list when
        // it has none.
        keyTable.insert(Before, {Key, Row->Command});
    }

    // Here the settings win over the binds: wheel binds are rewritten where they disagree with
    // scrollJump or wheelWeapon. This has to come before RebuildBinds, which sets both from the
    // binds.
    bool bJump = false, bWeapons = false;
    ReadWheelBinds(bJump, bWeapons);
    if (scrollJump != bJump)
        SetWheelBinds(scrollJump, !scrollJump && wheelWeapon);
    else if (!scrollJump && bWeapons != wheelWeapon)
        SetWheelBinds(false, wheelWeapon);
    RebuildBinds();
    RecordSyncedKeys(*this);
}

// Puts NewKey in the action's key slot. A slot past its last key adds a key, and an empty NewKey
// removes the one in the slot. Unknown actions, negative slots and wheel keys change nothing, but
// the two outputs are cleared even then.
void FZvkPreferences::BindKey(std::string_view Action, int32_t Slot, const hv::FZvkKey& NewKey, std::string* OutMovedAction,
                              hv::FZvkKey* OutMovedKey)
{
    if (OutMovedAction)
        OutMovedAction->clear();
    if (OutMovedKey)
        *OutMovedKey = hv::FZvkKey();
    const FZvkBindableAction* Row = ZvkFindBindableAction(Action);
    if (!Row || Slot < 0 || ZvkIsMouseWheelKey(NewKey))
        return;
    // With itself as the reference, every map entry counts as untouched, so no entry is carried
    // into the binds. What remains is building the list if it was not in use, settling the wheel
    // binds and rebuilding.
    SyncQuakeBinds(*this);

    const std::vector<hv::FZvkKey> Keys = GetActionKeys(Row->ActionName);
    const hv::FZvkKey OldKey = static_cast<size_t>(Slot) < Keys.size() ? Keys[Slot] : hv::FZvkKey();
    // Set only after the sync: set earlier, it would make the sync take keyTable as it stands
    // instead of building it from the maps.
    UseKeyTable = true;
    if (NewKey.IsEmpty())
    {
        if (!OldKey.IsEmpty())
            RemoveBindsOfKey(OldKey);
        RebuildBinds();
        return;
    }
    if (NewKey == OldKey)
        return;

    std::optional<std::string> Other = FindActionOfBind(NewKey);
    hv::FZvkKey Left, Right;
    // A both-sides key can displace actions bound to its single sides. The left side is asked
    // first, and just one action is reported and considered for a swap.
    if (!Other && ZvkSplitBothSidesKey(NewKey, Left, Right))
    {
        Other = FindActionOfBind(Left);
        if (!Other)
            Other = FindActionOfBind(Right);
    }
    const bool bOtherAction = Other && !hv::ZvkEqualsIgnoreCase(*Other, Row->ActionName);
    const FZvkBindableAction* OtherRow = bOtherAction ? ZvkFindBindableAction(*Other) : nullptr;

    // The other action takes the old key when it would lose its last one.
    hv::FZvkKey MovedKey;
    if (OtherRow && !OldKey.IsEmpty())
    {
        // The removal is tried on a copy to see what the other action would have left. If G is its
        // only key and this action moves from F to G, it gets F. If it also has H, it merely loses
        // G. A wheel bind does not count as a key left.
        std::vector<FZvkCommandBind> Without = keyTable;
        ZvkRemoveKeyBinds(Without, NewKey);
        const bool bKeepsAKey = std::any_of(Without.begin(), Without.end(), [&](const FZvkCommandBind& Bind) {
            return ZvkBindRunsAction(Bind, *OtherRow) && !ZvkIsMouseWheelKey(Bind.Key);
        });
        if (!bKeepsAKey)
            MovedKey = OldKey;
    }

    if (!OldKey.IsEmpty())
        RemoveBindsOfKey(OldKey);
    ZvkRemoveKeyBinds(keyTable, NewKey);

    // Looked up after the removals, because they shift the indexes. With keys F and G, putting H
    // in slot 0 leaves G, and H goes before it; in slot 1, F is left and H goes right after it.
    // The slot order survives either way.
    const std::vector<hv::FZvkKey> Remaining = GetActionKeys(Row->ActionName);
    size_t Place = keyTable.size();
    if (static_cast<size_t>(Slot) < Remaining.size())
        Place = static_cast<size_t>(FindCommandBindIndex(Remaining[Slot]));
    else if (!Remaining.empty())
        Place = static_cast<size_t>(FindCommandBindIndex(Remaining.back())) + 1;
    else if (const auto First = std::find_if(keyTable.begin(), keyTable.end(),
                                             [&](const FZvkCommandBind& Bind) { return ZvkBindRunsAction(Bind, *Row); });
             First != keyTable.end())
        Place = static_cast<size_t>(First - keyTable.begin());
    keyTable.insert(keyTable.begin() + static_cast<std::ptrdiff_t>(Place), {NewKey, Row->Command});

    if (!MovedKey.IsEmpty() && OtherRow)
        keyTable.push_back({MovedKey, OtherRow->Command});
    if (OutMovedAction && bOtherAction)
        *OutMovedAction = *Other;
    if (OutMovedKey)
        *OutMovedKey = MovedKey;
    RebuildBinds();
}

void FZvkPreferences::SetCommandBind(const hv::FZvkKey& Key, std::string_view CommandText)
{
    if (Key.IsEmpty())
        return;
    SyncQuakeBinds(*this);
    // A command that belongs to an action is stored in that action's own spelling; any other text
    // is kept trimmed.
    const FZvkBindableAction* Row = ZvkFindBindableActionByCommand(CommandText);
    const std::string Command = Row ? std::string(Row->Command) : ZvkTrimConsole(CommandText);

    int32_t Place = FindCommandBindIndex(Key);
    hv::FZvkKey Left, Right;
    if (Place == -1 && ZvkSplitBothSidesKey(Key, Left, Right))
    {
        const int32_t LeftPlace = FindCommandBindIndex(Left);
        const int32_t RightPlace = FindCommandBindIndex(Right);
        // A new both-sides bind replaces the binds of its sides and takes the earlier of their two
        // places, or the only one there is.
        Place = LeftPlace == -1 ? RightPlace : RightPlace == -1 ? LeftPlace : std::min(LeftPlace, RightPlace);
    }

    if (Place == -1)
    {
        ZvkRemoveKeyBinds(keyTable, Key);
        keyTable.push_back({Key, Command});
    }
    else
    {
        // The bind keeps its place in the list under its new key.
        FZvkCommandBind& Kept = keyTable[static_cast<size_t>(Place)];
        const hv::FZvkKey Noted = Kept.Key;
        // The key is blanked so that the removals below cannot erase this entry. They may shift
        // the list, after which the reference Kept must not be used; the entry is found again by
        // its empty key.
        Kept = {hv::FZvkKey(), Command};
        ZvkRemoveKeyBinds(keyTable, Key);
        if (!(Noted == Key))
            ZvkRemoveKeyBinds(keyTable, Noted);
        const auto Keyless =
            std::find_if(keyTable.begin(), keyTable.end(), [](const FZvkCommandBind& Bind) { return Bind.Key.IsEmpty(); });
        Keyless->Key = Key;
    }
    UseKeyTable = true;
    RebuildBinds();
}

void FZvkPreferences::RemoveCommandBind(const hv::FZvkKey& Key)
{
    // The sync comes first: with UseKeyTable off it rebuilds the list from the maps, which would
    // bring a bind removed earlier back.
    SyncQuakeBinds(*this);
    ZvkRemoveKeyBinds(keyTable, Key);
    UseKeyTable = true;
    RebuildBinds();
}

// Drops all binds of the action and adds its default ones at the end. An unknown action changes
// nothing.
void FZvkPreferences::ResetActionBinds(std::string_view Action)
{
    const FZvkBindableAction* Row = ZvkFindBindableAction(Action);
    if (!Row)
        return;
    SyncQuakeBinds(*this);
    std::erase_if(keyTable, [&](const FZvkCommandBind& Bind) { return ZvkBindRunsAction(Bind, *Row); });
    for (const FZvkCommandBind& Default : ZvkDefaultCommandBinds())
        if (ZvkBindRunsAction(Default, *Row))
        {
            // The default key may have gone to another action meanwhile. It is taken back here, so
            // the key does not end up with two binds.
            ZvkRemoveKeyBinds(keyTable, Default.Key);
            keyTable.push_back(Default);
        }
    UseKeyTable = true;
    RebuildBinds();
}

// Needs no sync, as the whole list goes. UseKeyTable has to be set, or the next sync would fill
// the list from the maps again. The rebuild still gives the actions keys in the maps and turns
// both wheel settings off.
void FZvkPreferences::ClearCommandBinds()
{
    keyTable.clear();
    UseKeyTable = true;
    RebuildBinds();
}

// Whatever was on the wheel goes first, other commands included, so passing false twice leaves it
// unbound. If both are true, jumping wins.
void FZvkPreferences::SetWheelBinds(bool bJump, bool bWeapons)
{
    RemoveBindsOfKey(WheelUp());
    RemoveBindsOfKey(WheelDown());
    if (bJump)
    {
        keyTable.push_back({WheelUp(), "+moveup"});
        keyTable.push_back({WheelDown(), "+moveup"});
    }
    else if (bWeapons)
    {
        keyTable.push_back({WheelUp(), "weapprev"});
        keyTable.push_back({WheelDown(), "weapnext"});
    }
}

// One direction is enough to set a flag, and both flags can come out true, for instance with
// jumping on wheel up and "weapnext" on wheel down.
void FZvkPreferences::ReadWheelBinds(bool& bOutJump, bool& bOutWeapons) const
{
    bOutJump = bOutWeapons = false;
    for (const hv::FZvkKey& Wheel : {WheelUp(), WheelDown()})
    {
        const int32_t Index = FindCommandBindIndex(Wheel);
        if (Index == -1)
            continue;
        const std::string& Command = keyTable[static_cast<size_t>(Index)].Command;
        bOutJump = bOutJump || hv::ZvkEqualsIgnoreCase(Command, "+moveup");
        bOutWeapons = bOutWeapons || hv::ZvkEqualsIgnoreCase(Command, "weapprev") || hv::ZvkEqualsIgnoreCase(Command, "weapnext");
    }
}

// Removes exact matches only. Unlike ZvkRemoveKeyBinds, it leaves a both-sides bind whole when
// given one of its sides.
void FZvkPreferences::RemoveBindsOfKey(const hv::FZvkKey& Key)
{
    EraseBindsOf(keyTable, Key);
}

// Rebinds by swapping within the maps: entries already on the new key get the action's old one. If
// one action moves from F to G, another on G moves to F. An action found in q3Keys is treated as a
// Quake III weapon.
void ZvkProfileBindKey(FZvkPreferences& Preferences, std::string_view Action, const hv::FZvkKey& NewKey)
{
    const bool bQuakeMap = Preferences.q3Keys.Find(Action) != nullptr;
    FZvkKeyMap& Map = bQuakeMap ? Preferences.q3Keys : Preferences.ActionKeys;
    const hv::FZvkKey OldKey = Map.KeyOf(Action);
    if (OldKey == NewKey)
        return;
    if (!bQuakeMap)
    {
        MoveEntries(Preferences.ActionKeys, NewKey, OldKey, Action);
        Preferences.ActionKeys.Set(Action, NewKey);
        // With weaponStyle on, an action that is not a game weapon also pushes Quake III weapons
        // off its new key.
        if (Preferences.weaponStyle && !ZvkIsGameWeaponAction(Action))
            MoveEntries(Preferences.q3Keys, NewKey, OldKey, "");
    }
    else
    {
        MoveEntries(Preferences.q3Keys, NewKey, OldKey, Action);
        const auto& Entries = Preferences.ActionKeys;
        const auto Found = std::find_if(Entries.begin(), Entries.end(), [&](const FZvkKeyMap::FEntry& Entry) {
            return !ZvkIsGameWeaponAction(Entry.first) && Entry.second == NewKey;
        });
        if (Found != Entries.end())
        {
            // A game weapon on the same number key follows the Quake III weapon.
            const std::string FoundAction = Found->first;
            MoveEntries(Preferences.ActionKeys, OldKey, NewKey, FoundAction);
            Preferences.ActionKeys.Set(FoundAction, OldKey);
        }
        Preferences.q3Keys.Set(Action, NewKey);
    }
    // The swap can leave a weapon on a key that is in use or cannot be bound, so the weapon keys
    // are settled last.
    ZvkProfileAddQ3WeaponKeys(Preferences);
}

// Gives each Quake III weapon a key that no other action uses. The game's own weapons are left out
// of Used, so sharing a key with them is allowed.
void ZvkProfileAddQ3WeaponKeys(FZvkPreferences& Preferences)
{
    std::vector<hv::FZvkKey> Used;
    for (const auto& [Action, Key] : Preferences.ActionKeys)
        if (!ZvkIsGameWeaponAction(Action))
            Used.push_back(Key);
    // A freshly constructed object supplies the default weapon keys.
    const FZvkPreferences Constructed;
    for (const char* Action : ZvkQuakeWeaponActions)
    {
        const hv::FZvkKey Present = Preferences.q3Keys.KeyOf(Action);
        const hv::FZvkKey Default = Constructed.q3Keys.KeyOf(Action);
        // The default stands unless something better is found, even when every spare key is taken.
        // If the present and default keys are in use and so are One and Two, the weapon gets
        // Three.
        hv::FZvkKey Chosen = Default;
        if (ZvkIsBindableKey(Present) && !Holds(Used, Present))
            Chosen = Present;
        else if (Holds(Used, Default))
            for (const char* Spare : QuakeWeaponSpareKeys)
                if (const hv::FZvkKey Key(Spare); !Holds(Used, Key))
                {
                    Chosen = Key;
                    break;
                }
        Preferences.q3Keys.Set(Action, Chosen);
        // Later weapons see this key as taken, so earlier ones in ZvkQuakeWeaponActions have
        // priority.
        Used.push_back(Chosen);
    }
}
