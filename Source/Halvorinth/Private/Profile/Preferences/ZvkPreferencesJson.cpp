// preferences.json: the strict half of the preferences. Any value of the
// wrong type or out of its broad range rejects the whole file.

#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <array>
#include <span>

namespace
{
// Listed in order of preference: FirstUnused takes the first entry that is not taken.
constexpr std::array<const char*, 12> WeaponKeyChoices = {"LeftMouseButton", "One", "Two",  "Three", "Four", "Five",
                                                          "Six",             "Seven", "Eight", "Nine", "Zero", "RightMouseButton"};
// Also in order of preference. F1 and F2 must stay out of this list, or RepairReservedKeys could
// hand them straight back.
constexpr std::array<const char*, 20> ReservedKeyChoices = {"One", "Two", "Three", "Four", "Five", "Six", "Seven",
                                                            "Eight", "Nine", "Zero", "Q", "E", "F", "G",
                                                            "T",   "V",   "B",     "X",    "Z",    "C"};

std::span<const FZvkActionDefault> ActionRange(size_t First, size_t Count)
{
    return std::span<const FZvkActionDefault>(ZvkActionNames()).subspan(First, Count);
}

std::span<const FZvkActionDefault> MovementActions()
{
    return ActionRange(0, ZvkMovementActionCount);
}

std::span<const FZvkActionDefault> WeaponActions()
{
    // Relies on the table listing the movement actions first and the weapon actions right after
    // them. With 10 movement actions among 16 primary ones, this would start at index 10 and take
    // 6.
    return ActionRange(ZvkMovementActionCount, ZvkPrimaryActionCount - ZvkMovementActionCount);
}

std::span<const FZvkActionDefault> PrimaryActions()
{
    return ActionRange(0, ZvkPrimaryActionCount);
}

// An absent member counts as success and leaves InOutValue as the caller had it; only a member
// that is present but not a string fails.
bool ReadOptionalText(const hv::FZvkJson& Object, const char* Key, std::string& InOutValue)
{
    const hv::FZvkJson* Member = ZvkMember(Object, Key);
    if (!Member)
        return true;
    if (!Member->is_string())
        return false;
    InOutValue = Member->get<std::string>();
    return true;
}

// An object of exactly the actions' names, each a key name of at most 64
// characters.
bool ReadKeyObject(const hv::FZvkJson& Object, const char* Key, std::span<const FZvkActionDefault> Actions, FZvkPreferences& Preferences)
{
    const hv::FZvkJson* Member = ZvkMember(Object, Key);
    if (!Member)
        return true;
    // The size check and the lookups below work together: an extra entry fails here, and a
    // misspelt name that keeps the count right fails in the loop.
    if (!Member->is_object() || Member->size() != Actions.size())
        return false;
    for (const FZvkActionDefault& Action : Actions)
    {
        const std::string* Name = ZvkStringMember(*Member, Action.Name);
        if (!Name || ZvkCharacterCount(*Name) > 64)
            return false;
        Preferences.ActionKeys.Set(Action.Name, hv::FZvkKey(*Name));
    }
    return true;
}

bool Holds(const std::vector<hv::FZvkKey>& Keys, const hv::FZvkKey& Key)
{
    return std::find(Keys.begin(), Keys.end(), Key) != Keys.end();
}

// The empty key means every choice is taken. Both callers test for it and then stay with the key
// they had picked, even if another action shares it.
template <size_t Count>
hv::FZvkKey FirstUnused(const std::array<const char*, Count>& Choices, const std::vector<hv::FZvkKey>& Used)
{
    for (const char* Choice : Choices)
        if (!Holds(Used, hv::FZvkKey(Choice)))
            return hv::FZvkKey(Choice);
    return {};
}

// An older file without weapon keys: weapons that sit on a movement key move.
void SpreadWeaponKeys(FZvkPreferences& Preferences)
{
    // Movement keys do not move here, so all of them are claimed before the first weapon is looked
    // at.
    std::vector<hv::FZvkKey> Used;
    for (const FZvkActionDefault& Action : MovementActions())
        Used.push_back(Preferences.ActionKeys.KeyOf(Action.Name));
    for (const FZvkActionDefault& Action : WeaponActions())
    {
        hv::FZvkKey Key = Preferences.ActionKeys.KeyOf(Action.Name);
        // With LeftMouseButton and One in Used, a weapon on One gets Two. A later weapon whose own
        // key is Two then finds it taken and moves to Three, if that is free.
        if (Holds(Used, Key))
            if (const hv::FZvkKey Free = FirstUnused(WeaponKeyChoices, Used); !Free.IsEmpty())
                Key = Free;
        Preferences.ActionKeys.Set(Action.Name, Key);
        Used.push_back(Key);
    }
}

// F1 and F2 vote while a vote runs; no primary action may keep them.
void RepairReservedKeys(FZvkPreferences& Preferences, const FZvkPreferences& Defaults)
{
    // All primary keys are collected before any is replaced, so a free choice cannot be one that
    // an action further down the table holds.
    std::vector<hv::FZvkKey> Used;
    for (const FZvkActionDefault& Action : PrimaryActions())
        Used.push_back(Preferences.ActionKeys.KeyOf(Action.Name));
    for (const FZvkActionDefault& Action : PrimaryActions())
    {
        const hv::FZvkKey Key = Preferences.ActionKeys.KeyOf(Action.Name);
        if (!(Key == hv::FZvkKey("F1")) && !(Key == hv::FZvkKey("F2")))
            continue;
        // The action's own default is preferred, and the list is used only when that default is
        // taken. If the default is R and another action sits on R, an action leaving F1 gets the
        // first free choice, starting from One.
        hv::FZvkKey Replacement = Defaults.ActionKeys.KeyOf(Action.Name);
        if (Holds(Used, Replacement))
            if (const hv::FZvkKey Free = FirstUnused(ReservedKeyChoices, Used); !Free.IsEmpty())
                Replacement = Free;
        Preferences.ActionKeys.Set(Action.Name, Replacement);
        Used.push_back(Replacement);
    }
}

// Writes one entry for each action of the range, which is the exact shape ReadKeyObject demands
// when the file is read again.
hv::FZvkJson KeyObject(const FZvkPreferences& Preferences, std::span<const FZvkActionDefault> Actions)
{
    hv::FZvkJson Object = hv::FZvkJson::object();
    for (const FZvkActionDefault& Action : Actions)
        Object[Action.Name] = Preferences.ActionKeys.KeyOf(Action.Name).GetName();
    return Object;
}
}

// Fills Preferences in place and stops at the first bad value. Earlier fields and keys may have
// changed by then, so after false the caller must not treat Preferences as untouched.
bool FZvkLocalProfile::ReadPreferencesJson(const hv::FZvkJson& Object, FZvkPreferences& Preferences, bool bLegacyKeyLayout)
{
    double Version = 0;
    if (!ZvkFiniteNumber(Object, "version", Version) || Version != 1)
        return false;
    if (!ReadOptionalText(Object, "player", Preferences.player) || !ReadOptionalText(Object, "mode", Preferences.movement) ||
        !ReadOptionalText(Object, "lastCourse", Preferences.lastCourse))
        return false;

    // The chain stops at the first failure, and its order matters for one pair: "borderless" and
    // "fullscreen" fill the same field, so "fullscreen" wins when both are present.
    const bool bValuesRead =
        ZvkReadOptionalFloat(Object, "sensitivity", Preferences.sensitivity) && ZvkReadOptionalFloat(Object, "fov", Preferences.fov) &&
        ZvkReadOptionalFloat(Object, "volume", Preferences.volume) && ZvkReadOptionalBool(Object, "invertY", Preferences.invertY) &&
        ZvkReadOptionalBool(Object, "scrollJump", Preferences.scrollJump) &&
        ZvkReadOptionalBool(Object, "chatChime", Preferences.chatChime) && ZvkReadOptionalBool(Object, "vsync", Preferences.vsync) &&
        ZvkReadOptionalBool(Object, "borderless", Preferences.fullscreen) &&
        ZvkReadOptionalBool(Object, "fullscreen", Preferences.fullscreen) &&
        ZvkReadOptionalInt(Object, "resolutionWidth", Preferences.resolutionWidth) &&
        ZvkReadOptionalInt(Object, "resolutionHeight", Preferences.resolutionHeight) &&
        ZvkReadOptionalInt(Object, "quality", Preferences.quality) &&
        ZvkReadOptionalInt(Object, "resolutionScale", Preferences.resolutionScale) &&
        ZvkReadOptionalInt(Object, "frameLimit", Preferences.frameLimit) &&
        ZvkReadOptionalInt(Object, "reflections", Preferences.reflections) &&
        ZvkReadOptionalInt(Object, "speedometerLayout", Preferences.speedometerLayout) &&
        ZvkReadOptionalBool(Object, "movementKeys", Preferences.movementKeys) &&
        ZvkReadOptionalInt(Object, "strafeHelperStyle", Preferences.strafeHelperStyle) &&
        ZvkReadOptionalFloat(Object, "strafeHelperX", Preferences.strafeHelperX) &&
        ZvkReadOptionalFloat(Object, "strafeHelperY", Preferences.strafeHelperY) &&
        ZvkReadOptionalFloat(Object, "strafeHelperSize", Preferences.strafeHelperSize);
    if (!bValuesRead)
        return false;

    // "mode" has already filled this field. The more exact "movement" replaces it only when
    // ZvkCanonicalMode knows the text; an unknown one is ignored and does not reject the file.
    if (const std::string* Movement = ZvkStringMember(Object, "movement"); Movement && !ZvkCanonicalMode(*Movement).empty())
        Preferences.movement = *Movement;

    FZvkPreferences Defaults = FZvkPreferences::MakeDefault();
    // The older layout goes into Defaults and not straight into Preferences, so it serves both as
    // the starting keys below and as the first replacement RepairReservedKeys tries.
    if (bLegacyKeyLayout)
        for (const auto& [Action, Key] : {std::pair{"Restart", "R"}, {"Rocket", "One"}, {"Plasma", "Two"}, {"Grenade", "Three"}})
            Defaults.ActionKeys.Set(Action, hv::FZvkKey(Key));
    // Every primary action is reset before the file's keys are read, so a file without "keys" gets
    // default movement keys and not whatever Preferences held on entry.
    for (const FZvkActionDefault& Action : PrimaryActions())
        Preferences.ActionKeys.Set(Action.Name, Defaults.ActionKeys.KeyOf(Action.Name));

    if (!ReadKeyObject(Object, "keys", MovementActions(), Preferences) || !ReadKeyObject(Object, "weaponKeys", WeaponActions(), Preferences))
        return false;
    // Has to follow the reading of "keys", since those keys decide which weapons must move.
    if (!ZvkMember(Object, "weaponKeys"))
        SpreadWeaponKeys(Preferences);
    // Runs last so that it sees the final keys, whether they came from the file, the defaults or
    // the spreading.
    RepairReservedKeys(Preferences, Defaults);
    return true;
}

// The last course is taken from the argument; Preferences.lastCourse is not consulted.
hv::FZvkJson FZvkLocalProfile::WritePreferencesJson(const FZvkPreferences& Preferences, std::string_view LastCourse)
{
    hv::FZvkJson Object = hv::FZvkJson::object();
    Object["version"] = 1;
    Object["player"] = Preferences.player;
    // "mode" holds one of two values: "legacy" in any case becomes "LEGACY", and any other text
    // becomes "CPM". The exact text goes into "movement", which the reader prefers when it knows
    // it.
    Object["mode"] = hv::ZvkEqualsIgnoreCase(Preferences.movement, "LEGACY") ? "LEGACY" : "CPM";
    Object["movement"] = Preferences.movement;
    Object["lastCourse"] = std::string(LastCourse);
    Object["sensitivity"] = ZvkFloatJson(Preferences.sensitivity);
    Object["fov"] = ZvkFloatJson(Preferences.fov);
    Object["volume"] = ZvkFloatJson(Preferences.volume);
    Object["invertY"] = Preferences.invertY;
    Object["scrollJump"] = Preferences.scrollJump;
    Object["chatChime"] = Preferences.chatChime;
    Object["vsync"] = Preferences.vsync;
    Object["fullscreen"] = Preferences.fullscreen;
    Object["resolutionWidth"] = Preferences.resolutionWidth;
    Object["resolutionHeight"] = Preferences.resolutionHeight;
    Object["quality"] = Preferences.quality;
    Object["resolutionScale"] = Preferences.resolutionScale;
    Object["frameLimit"] = Preferences.frameLimit;
    Object["reflections"] = Preferences.reflections;
    Object["speedometerLayout"] = Preferences.speedometerLayout;
    Object["movementKeys"] = Preferences.movementKeys;
    Object["strafeHelperStyle"] = Preferences.strafeHelperStyle;
    Object["strafeHelperX"] = ZvkFloatJson(Preferences.strafeHelperX);
    Object["strafeHelperY"] = ZvkFloatJson(Preferences.strafeHelperY);
    Object["strafeHelperSize"] = ZvkFloatJson(Preferences.strafeHelperSize);
    // Both key objects are always written, so reading this output back does not go through
    // SpreadWeaponKeys.
    Object["keys"] = KeyObject(Preferences, MovementActions());
    Object["weaponKeys"] = KeyObject(Preferences, WeaponActions());
    return Object;
}
