/*
 * Maps actions to keys through a short list searched by name without regard to case, and builds
 * the default preferences from one fixed table of actions. MakeDefault fills an emptied key map
 * from that table, then sets the weapon style and builds the binds. ZvkDefaultPreferences does
 * this once and shares the result. SameSettings compares two copies after emptying the fields that
 * should not count.
 */
#include "Game/Profile/Public/ZvkPreferences.h"

#include "Game/Profile/Public/ZvkCharacters.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

// Appends the entries as given, without looking for repeats. Find returns the first match, so a
// second entry for the same action would stay hidden.
FZvkKeyMap::FZvkKeyMap(std::initializer_list<std::pair<const char*, const char*>> InEntries)
{
    for (const auto& [Action, Key] : InEntries)
        Entries.emplace_back(Action, hv::FZvkKey(Key));
}

// The pointer leads into the list, so it must not be held across a Set that may add an entry, or a
// Clear.
const hv::FZvkKey* FZvkKeyMap::Find(std::string_view Action) const
{
    // Asked for several actions every frame: the lengths tell most entries
    // apart before any letter is compared.
    for (const FEntry& Entry : Entries)
        if (Entry.first.size() == Action.size() && hv::ZvkEqualsIgnoreCase(Entry.first, Action))
            return &Entry.second;
    return nullptr;
}

hv::FZvkKey FZvkKeyMap::KeyOf(std::string_view Action) const
{
    const hv::FZvkKey* Key = Find(Action);
    return Key ? *Key : hv::FZvkKey();
}

// A known action keeps its place and its stored spelling and only gets a new key. An unknown one
// goes to the end, so Set never creates a second entry for a name.
void FZvkKeyMap::Set(std::string_view Action, const hv::FZvkKey& Key)
{
    for (FEntry& Entry : Entries)
        if (hv::ZvkEqualsIgnoreCase(Entry.first, Action))
        {
            Entry.second = Key;
            return;
        }
    Entries.emplace_back(std::string(Action), Key);
}

// When several actions hold the key, the earliest in the list is returned.
const std::string* FZvkKeyMap::FindActionOfKey(const hv::FZvkKey& Key) const
{
    for (const FEntry& Entry : Entries)
        if (Entry.second == Key)
            return &Entry.first;
    return nullptr;
}

// The order of the rows matters: code that starts at ZvkPrimaryActionCount splits the table by
// position, so a row inserted before that point shifts the split. A new row also needs
// ZvkActionCount raised, and Validate then demands a key for it.
const std::array<FZvkActionDefault, ZvkActionCount>& ZvkActionNames()
{
    static const std::array<FZvkActionDefault, ZvkActionCount> Table = {{
        {"Forward", "W"},
        {"Back", "S"},
        {"Left", "A"},
        {"Right", "D"},
        {"Jump", "SpaceBar"},
        {"Crouch", "LeftControl"},
        {"Restart", "Z"},
        {"Fire", "LeftMouseButton"},
        {"Rocket", "Two"},
        {"Plasma", "Three"},
        {"Grenade", "Four"},
        {"Gun", "One"},
        {"Reload", "R"},
        {"Camera", "P"},
        {"Walk", "LeftShift"},
        {"SavePoint", "X"},
        {"Hook", "E"},
        {"Zoom", "MiddleMouseButton"},
        {"ClipBrushes", "H"},
        {"SavePosition", "F5"},
        {"RestorePosition", "F6"},
        {"Noclip", "N"},
        {"TasSlow", "F7"},
        {"TasPause", "F8"},
        {"TasStep", "F9"},
        {"TasRewind", "F10"},
    }};
    return Table;
}

std::vector<std::string> ZvkGetActionNames()
{
    std::vector<std::string> Names;
    for (const FZvkActionDefault& Action : ZvkActionNames())
        Names.emplace_back(Action.Name);
    return Names;
}

FZvkPreferences FZvkPreferences::MakeDefault()
{
    FZvkPreferences Value;
    Value.ActionKeys.Clear();
    Value.ActionKeys.Reserve(ZvkActionCount);
    for (const FZvkActionDefault& Action : ZvkActionNames())
        Value.ActionKeys.Set(Action.Name, hv::FZvkKey(Action.DefaultKey));
    Value.weaponStyle = ZvkQuakeArsenalOnly();
    Value.BuildDefaultBinds();
    return Value;
}

const FZvkPreferences& ZvkDefaultPreferences()
{
    static const FZvkPreferences Defaults = FZvkPreferences::MakeDefault();
    return Defaults;
}

// Works on copies, so neither side loses its fields. The cast picks the comparison of the base
// type; without it, the operator== for FZvkPreferences would be used, which forgives small float
// steps.
bool FZvkPreferences::SameSettings(const FZvkPreferences& Other) const
{
    FZvkPreferences Left = *this;
    FZvkPreferences Right = Other;
    Left.UseKeyTable = Right.UseKeyTable = false;
    Left.SyncedActionKeys.Clear();
    Right.SyncedActionKeys.Clear();
    Left.FallbackKeys.Clear();
    Right.FallbackKeys.Clear();
    return static_cast<const FZvkPreferenceValues&>(Left) == static_cast<const FZvkPreferenceValues&>(Right);
}

// Any character other than the android one gets the circuit palette. The result is a reference, so
// writing through it changes these preferences.
FZvkSuitPalette& FZvkPreferences::CurrentPalette()
{
    return hv::ZvkEqualsIgnoreCase(character, ZvkAndroidCharacterId) ? androidPalette : circuitPalette;
}
