/*
 * Decides which keys may carry actions, repairs clashes between the three key maps, and answers
 * which action a key triggers. Repair works through the actions in table order with a growing set
 * of taken keys, so an earlier action keeps its key and a later one has to move. Action keys are
 * settled first, and the chat keys last against both other maps. The lookups read either the key
 * table or the maps, depending on UseKeyTable, and split the answers into chat actions and all
 * others.
 */
#include "Game/Profile/Public/Binds/ZvkActions.h"

#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <utility>

namespace
{
// Enter and Y are refused here for ordinary actions, but ZvkIsBindableKeyOrExtra lets them back in
// for the chat actions.
constexpr const char* ReservedKeys[] = {"Escape", "Tab", "Enter", "Y", "Tilde", "F1", "F2"};

// Order is priority. This list is reached when an action's own candidates are all taken or
// unusable.
const std::vector<const char*> GeneralFallbackKeys = {
    "T", "G", "F", "V", "B", "X", "C", "Q", "E", "Z", "H", "J", "K", "L", "U", "I", "O", "P", "N", "M",
    "R", "W", "A", "S", "D", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Zero",
    "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Home", "End", "PageUp", "PageDown", "Insert",
    "Delete", "MiddleMouseButton", "ThumbMouseButton", "ThumbMouseButton2",
};

// This list and the next must stay above FallbackKeys, whose initializer copies them. Objects in
// one source file are initialized from top to bottom, so below it they would be copied before they
// were built.
const std::vector<const char*> TasFallbackKeys = {"F7", "F8", "F9", "F10", "F3", "F4", "F12",
                                                  "Insert", "Home", "PageUp", "Delete", "End", "PageDown"};
const std::vector<const char*> ViewFallbackKeys = {"R", "T", "G", "F", "V", "B", "X", "C", "Q", "E", "Z"};

// The own fallback keys of actions 11 to 25.
const std::vector<std::pair<const char*, std::vector<const char*>>> FallbackKeys = {
    {"Gun", {"One", "Five", "Six", "Seven", "Eight", "Nine", "Zero", "Q", "E", "G", "T", "V", "B", "X", "C", "F"}},
    {"Reload", ViewFallbackKeys},
    {"Camera", {"P", "O", "V", "B", "H", "K", "L", "Nine", "Zero", "Home", "End"}},
    {"Walk", {"LeftShift", "RightShift"}},
    {"SavePoint", {"X", "V", "B", "G", "T", "F", "C", "Q", "E"}},
    {"Hook", {"E", "Q", "F", "G", "RightMouseButton", "MiddleMouseButton", "ThumbMouseButton", "V", "B", "C", "T"}},
    {"Zoom", ViewFallbackKeys},
    {"ClipBrushes", ViewFallbackKeys},
    {"SavePosition", {"F5", "F7", "F8", "F9", "F10", "V", "B"}},
    {"RestorePosition", {"F6", "F8", "F9", "F10", "F7", "B", "V"}},
    {"Noclip", {"N", "F7", "F8", "F9", "F10", "B", "V"}},
    {"TasSlow", TasFallbackKeys},
    {"TasPause", TasFallbackKeys},
    {"TasStep", TasFallbackKeys},
    {"TasRewind", TasFallbackKeys},
};

const std::vector<const char*>& FallbackKeysOf(std::string_view Action)
{
    // The result is a reference, so the empty list needs static lifetime. An action without an
    // entry gets it and then depends on the general list alone.
    static const std::vector<const char*> None;
    for (const auto& [Name, Keys] : FallbackKeys)
        if (hv::ZvkEqualsIgnoreCase(Name, Action))
            return Keys;
    return None;
}

bool IsOneOf(std::string_view Action, std::initializer_list<const char*> Names)
{
    return std::any_of(Names.begin(), Names.end(), [&](const char* Name) { return hv::ZvkEqualsIgnoreCase(Action, Name); });
}

bool IsTasAction(std::string_view Action)
{
    return IsOneOf(Action, {"TasSlow", "TasPause", "TasStep", "TasRewind"});
}

bool IsChatAction(std::string_view Action)
{
    return IsOneOf(Action, {"QuickChat", "Chat"});
}

void AddKeysOf(const FZvkKeyMap& Map, FZvkKeySet& Used)
{
    for (const auto& Entry : Map)
        Used.Add(Entry.second);
}

// The key of an action 0 to 10 other than the given one holds the key.
bool PrimaryActionHolds(const FZvkPreferences& Preferences, std::string_view Except, const hv::FZvkKey& Key)
{
    for (size_t Index = 0; Index < ZvkPrimaryActionCount; ++Index)
    {
        const char* Action = ZvkActionNames()[Index].Name;
        if (!hv::ZvkEqualsIgnoreCase(Action, Except) && Preferences.ActionKeys.KeyOf(Action) == Key)
            return true;
    }
    return false;
}

// Moves an action only when it still sits on the old default and no other primary action holds the
// new key. A key the player chose is thus left alone. Actions from index 11 on are not consulted,
// so the new key may clash with one of theirs until RepairActionKeys runs.
bool MoveIfFree(FZvkPreferences& Preferences, const char* Action, const char* OldKey, const char* NewKey)
{
    if (!(Preferences.ActionKeys.KeyOf(Action) == hv::FZvkKey(OldKey)) || PrimaryActionHolds(Preferences, Action, hv::FZvkKey(NewKey)))
        return false;
    Preferences.ActionKeys.Set(Action, hv::FZvkKey(NewKey));
    return true;
}
}

// The strict rule for keys in the maps: a real digital button that can be bound to actions and is
// not reserved. The key table follows the wider rule of ZvkIsCommandBindableKey.
bool ZvkIsBindableKey(const hv::FZvkKey& Key)
{
    if (!Key.IsValid() || !Key.IsDigital() || !Key.IsBindableToActions() || Key.IsAnyKey())
        return false;
    if (Key.IsGamepadKey() || Key.IsTouch() || Key.IsGesture() || Key.IsVirtual() || Key.IsDeprecated())
        return false;
    return std::none_of(std::begin(ReservedKeys), std::end(ReservedKeys), [&](const char* Reserved) { return Key == hv::FZvkKey(Reserved); });
}

bool ZvkIsBindableKeyOrExtra(const hv::FZvkKey& Key)
{
    return ZvkIsBindableKey(Key) || Key == hv::FZvkKey("Y") || Key == hv::FZvkKey("Enter");
}

bool FZvkKeySet::Contains(const hv::FZvkKey& Key) const
{
    return std::find(Keys.begin(), Keys.end(), Key) != Keys.end();
}

// Tries the given candidates in order, then the general list, and returns the first bindable key
// not yet taken. When both lists are used up the result is an empty key, so the caller may end up
// with an unbound action.
hv::FZvkKey ZvkPickFreeKey(const std::vector<const char*>& Candidates, const FZvkKeySet& Used)
{
    for (const std::vector<const char*>* List : {&Candidates, &GeneralFallbackKeys})
        for (const char* Name : *List)
            if (const hv::FZvkKey Key(Name); ZvkIsBindableKey(Key) && !Used.Contains(Key))
                return Key;
    return {};
}

// Makes the later actions' keys usable and distinct from those counted as taken. The primary
// actions are recorded but never changed, even if two of them share a key. For example, with
// Rocket on One and Gun unset, Gun's default One is taken, so its list is searched and gives Five,
// provided no primary action holds that.
void FZvkPreferences::RepairActionKeys()
{
    const FZvkPreferences& Defaults = ZvkDefaultPreferences();
    FZvkKeySet Used;
    for (size_t Index = 0; Index < ZvkPrimaryActionCount; ++Index)
        Used.Add(ActionKeys.KeyOf(ZvkActionNames()[Index].Name));

    for (size_t Index = ZvkPrimaryActionCount; Index < ZvkActionCount; ++Index)
    {
        const char* Action = ZvkActionNames()[Index].Name;
        // The set only grows: from Zoom on the Quake weapon keys, from Noclip
        // on the chat keys count as taken for every later action.
        if (IsOneOf(Action, {"Noclip"}) || IsTasAction(Action))
            AddKeysOf(chatKeys, Used);
        if (IsOneOf(Action, {"Zoom", "ClipBrushes", "SavePosition", "RestorePosition", "Noclip"}) || IsTasAction(Action))
            AddKeysOf(q3Keys, Used);

        // A usable key that nobody claimed is kept. Otherwise the default is tried, and the
        // fallback lists come into play only when the default is taken too.
        hv::FZvkKey Key = ActionKeys.KeyOf(Action);
        if (!ZvkIsBindableKey(Key) || Used.Contains(Key))
        {
            Key = Defaults.ActionKeys.KeyOf(Action);
            if (Used.Contains(Key))
                Key = ZvkPickFreeKey(FallbackKeysOf(Action), Used);
        }
        ActionKeys.Set(Action, Key);
        // Recording the result at once is what makes later actions give way to this one.
        Used.Add(Key);
    }
    ZvkProfileAddQ3WeaponKeys(*this);
    // Chat keys come last because RepairChatKeys treats the keys in ActionKeys and q3Keys as taken
    // and needs their final state.
    RepairChatKeys();
}

// Rebuilds the chat map with keys that the other two maps do not use. With both actions on Enter
// and Y free, QuickChat comes first and keeps Enter, then Chat finds its default Enter taken and
// gets Y.
void FZvkPreferences::RepairChatKeys()
{
    FZvkKeySet Used;
    AddKeysOf(ActionKeys, Used);
    AddKeysOf(q3Keys, Used);
    const FZvkPreferences Constructed;
    FZvkKeyMap Repaired;
    for (const char* Action : ZvkChatActionNames())
    {
        hv::FZvkKey Key = chatKeys.KeyOf(Action);
        if (!ZvkIsBindableKeyOrExtra(Key) || Used.Contains(Key))
        {
            const hv::FZvkKey Default = Constructed.chatKeys.KeyOf(Action);
            Key = Default;
            if (Used.Contains(Default))
            {
                const hv::FZvkKey Y("Y"), Enter("Enter");
                // If both Y and Enter are gone the default is used despite the clash, so the
                // action still has a key.
                Key = !Used.Contains(Y) ? Y : !Used.Contains(Enter) ? Enter : Default;
            }
        }
        Repaired.Set(Action, Key);
        Used.Add(Key);
    }
    chatKeys = std::move(Repaired);
}

// Moves untouched old defaults to the new ones and reports what moved. Rocket, Plasma and Grenade
// on One, Two and Three end on Two, Three and Four. If another primary action holds Four, Grenade
// stays on Three, which blocks Plasma and in turn Rocket.
FZvkPreferences::FMovedKeys FZvkPreferences::MigrateOldDefaultKeys()
{
    FMovedKeys Moved;
    Moved.bRestart = MoveIfFree(*this, "Restart", "R", "Z");
    // Grenade first frees Three for Plasma, which frees Two for Rocket.
    const bool bGrenade = MoveIfFree(*this, "Grenade", "Three", "Four");
    const bool bPlasma = MoveIfFree(*this, "Plasma", "Two", "Three");
    const bool bRocket = MoveIfFree(*this, "Rocket", "One", "Two");
    Moved.bWeapons = bGrenade || bPlasma || bRocket;
    return Moved;
}

// Answers for chat actions only. With UseKeyTable set, a key bound to something else gives nullopt
// even if the chat map still lists it.
std::optional<std::string> FZvkPreferences::FindActionForKey(const hv::FZvkKey& Key) const
{
    if (!Key.IsValid())
        return std::nullopt;
    if (UseKeyTable)
    {
        std::optional<std::string> Action = FindActionOfBind(Key);
        return Action && IsChatAction(*Action) ? Action : std::nullopt;
    }
    if (const std::string* Action = chatKeys.FindActionOfKey(Key))
        return *Action;
    return std::nullopt;
}

std::optional<std::string> FZvkPreferences::FindQ3ActionForKey(const hv::FZvkKey& Key) const
{
    if (!Key.IsValid())
        return std::nullopt;
    if (UseKeyTable)
    {
        std::optional<std::string> Action = FindActionOfBind(Key);
        return Action && !IsChatAction(*Action) ? Action : std::nullopt;
    }
    // The Quake map is asked first, so where both maps use Two, as the defaults do, the answer is
    // Q3Machinegun and not Rocket.
    for (const FZvkKeyMap* Map : {&q3Keys, &ActionKeys})
        if (const std::string* Action = Map->FindActionOfKey(Key))
            return *Action;
    return std::nullopt;
}

// Returns an empty string when nothing moved, so a caller can test the result to decide whether
// there is anything to show.
std::string ZvkNewKeysHint(const FZvkPreferences& Preferences, bool bRestartMoved, bool bWeaponsMoved)
{
    std::vector<std::string> Parts;
    if (bRestartMoved)
        Parts.push_back("Restart " + Preferences.ActionKeys.KeyOf("Restart").GetDisplayName());
    if (bWeaponsMoved)
    {
        Parts.push_back("rocket " + Preferences.q3Keys.KeyOf("Q3Rocket").GetDisplayName());
        Parts.push_back("plasma " + Preferences.q3Keys.KeyOf("Q3Plasma").GetDisplayName());
    }
    if (Parts.empty())
        return {};
    std::string Hint = "New keys: ";
    for (size_t Index = 0; Index < Parts.size(); ++Index)
        Hint += (Index ? " \u00B7 " : "") + Parts[Index];
    return Hint + ". See Settings > Controls";
}

std::string ZvkProfileActionKey(const FZvkLocalProfile& Profile, std::string_view Action)
{
    return Profile.GetPreferences().GetActionKeyText(Action);
}

// The order matters: RepairChatKeys serves the names in turn, so QuickChat has first claim on a
// contested key.
const std::array<const char*, 2>& ZvkChatActionNames()
{
    static const std::array<const char*, 2> Names = {"QuickChat", "Chat"};
    return Names;
}
