/*
 * Turns the binds of a profile into lists of axis and action mappings and swaps them into the live
 * player input. ZvkBuildInputMappings only reads the preferences; ZvkApplyInputMappings then
 * removes the managed mappings from the input and adds the built ones. Mappings under names
 * outside the two managed lists stay untouched. Keys held down can be left out of the swap: apply
 * returns them, and ZvkAreKeysUp tells when they are released and the mappings can be applied
 * again.
 */
#include "Game/Console/Public/ZvkInputMappings.h"

#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <array>

namespace
{
// Apply removes old mappings by these names, so an action that the build emits but this list lacks
// would be added and never taken away again.
constexpr std::array<const char*, 35> ManagedActions = {
    "Jump",         "Crouch",       "Restart",         "Fire",        "Reload",      "Gun",          "Rocket",
    "Plasma",       "Grenade",      "Camera",          "Walk",        "Noclip",      "Zoom",         "ClipBrushes",
    "SavePoint",    "SavePosition", "RestorePosition", "Hook",        "Q3Gauntlet",  "Q3Machinegun", "Q3Bfg",
    "QuickChat",    "OpenChat",     "KeyTurnLeft",     "KeyTurnRight", "KeyLookUp",  "KeyLookDown",  "KeyCenterView",
    "WeaponNext",   "WeaponPrev",   "KeyCommand",      "TasSlow",     "TasPause",    "TasStep",      "TasRewind",
};

constexpr std::array<const char*, 2> ManagedAxes = {"MoveForward", "MoveRight"};

constexpr std::array<const char*, 4> GameWeaponKeys = {"Gun", "Rocket", "Plasma", "Grenade"};

template <size_t N>
bool Holds(const std::array<const char*, N>& Names, std::string_view Name)
{
    return std::any_of(Names.begin(), Names.end(), [&](const char* Held) { return hv::ZvkEqualsIgnoreCase(Held, Name); });
}

bool HoldsKey(const std::vector<std::string>& Keys, std::string_view Key)
{
    return std::any_of(Keys.begin(), Keys.end(), [&](const std::string& Held) { return hv::ZvkEqualsIgnoreCase(Held, Key); });
}

void AddBind(FZvkInputMappings& Out, const FZvkPreferences& Preferences, const FZvkCommandBind& Bind, bool bQuakeWeaponStyle)
{
    const FZvkBindableAction* Row = ZvkFindBindableActionByCommand(Bind.Command);
    // Only a bind that has a row can be dropped here; a command without one goes on and becomes a
    // ZvkKeyCommandAction mapping.
    if (Row && Row->KeyMap == EZvkKeyMap::QuakeKeys && !bQuakeWeaponStyle)
        return;
    for (const hv::FZvkKey& Key : Preferences.GetBindKeyNames(Bind))
    {
        if (!Key.IsValid() || ZvkIsMouseWheelKey(Key))
            continue;
        // A scale of 0 marks a row as an action; any other value makes the key push its axis by
        // that much.
        if (Row && Row->AxisScale != 0.0f)
            Out.Axes.push_back({Row->InputName, Key.GetName(), Row->AxisScale});
        else
            Out.Actions.push_back({Row ? Row->InputName : ZvkKeyCommandAction, Key.GetName()});
    }
}

// No key, not the name of the empty key.
std::string KeyName(const hv::FZvkKey& Key)
{
    return Key.IsEmpty() ? std::string() : Key.GetName();
}

void CollectHeld(const hv::PlayerInput& Input, std::string_view Key, std::vector<std::string>& Held)
{
    // The same key can turn up in the old and the new mappings, so it is listed once, compared
    // without case.
    if (!Key.empty() && Input.IsKeyDown(Key) && !HoldsKey(Held, Key))
        Held.emplace_back(Key);
}
}

bool ZvkIsManagedActionName(std::string_view Name)
{
    return Holds(ManagedActions, Name);
}

bool ZvkIsManagedAxisName(std::string_view Name)
{
    return Holds(ManagedAxes, Name);
}

FZvkInputMappings ZvkBuildInputMappings(const FZvkPreferences& Preferences, bool bQuakeWeaponStyle, bool bQuakeArsenalOnly)
{
    FZvkInputMappings Out;
    for (const FZvkCommandBind& Bind : Preferences.keyTable)
        AddBind(Out, Preferences, Bind, bQuakeWeaponStyle);
    // An action without a key is pushed too, with an empty key name.
    if (!bQuakeWeaponStyle)
        for (const char* Action : GameWeaponKeys)
            Out.Actions.push_back({Action, KeyName(Preferences.ActionKeys.KeyOf(Action))});
    if (!bQuakeArsenalOnly)
        Out.Actions.push_back({"Reload", KeyName(Preferences.ActionKeys.KeyOf("Reload"))});
    return Out;
}

std::vector<std::string> ZvkApplyInputMappings(hv::PlayerInput& Input, const FZvkInputMappings& Mappings, bool bDeferHeldKeys)
{
    std::vector<std::string> Held;
    if (bDeferHeldKeys)
    {
        // Held keys are gathered from the old and the new mappings before anything changes. If
        // Jump moves from a held Space to F, Space keeps its old Jump mapping for now while F gets
        // Jump at once.
        for (const hv::InputAxisKeyMapping& Mapping : Input.GetAxisMappings())
            if (ZvkIsManagedAxisName(Mapping.Axis))
                CollectHeld(Input, Mapping.Key, Held);
        for (const hv::InputActionKeyMapping& Mapping : Input.GetActionMappings())
            if (ZvkIsManagedActionName(Mapping.Action))
                CollectHeld(Input, Mapping.Key, Held);
        for (const hv::InputAxisKeyMapping& Mapping : Mappings.Axes)
            CollectHeld(Input, Mapping.Key, Held);
        for (const hv::InputActionKeyMapping& Mapping : Mappings.Actions)
            CollectHeld(Input, Mapping.Key, Held);
    }

    // Copies: removing changes the lists being walked.
    const std::vector<hv::InputAxisKeyMapping> OldAxes = Input.GetAxisMappings();
    for (const hv::InputAxisKeyMapping& Mapping : OldAxes)
        if (ZvkIsManagedAxisName(Mapping.Axis) && !HoldsKey(Held, Mapping.Key))
            Input.RemoveAxisMapping(Mapping);
    const std::vector<hv::InputActionKeyMapping> OldActions = Input.GetActionMappings();
    for (const hv::InputActionKeyMapping& Mapping : OldActions)
        if (ZvkIsManagedActionName(Mapping.Action) && !HoldsKey(Held, Mapping.Key))
            Input.RemoveActionMapping(Mapping);

    // A held key kept its old mappings above, so its new ones wait as well; otherwise one press
    // could drive both.
    for (const hv::InputAxisKeyMapping& Mapping : Mappings.Axes)
        if (!HoldsKey(Held, Mapping.Key))
            Input.AddAxisMapping(Mapping);
    for (const hv::InputActionKeyMapping& Mapping : Mappings.Actions)
        if (!HoldsKey(Held, Mapping.Key))
            Input.AddActionMapping(Mapping);
    // Empty when nothing was deferred, which means the whole swap is done.
    return Held;
}

bool ZvkAreKeysUp(const hv::PlayerInput& Input, const std::vector<std::string>& Keys)
{
    // True for an empty list too.
    return std::none_of(Keys.begin(), Keys.end(), [&](const std::string& Key) { return Input.IsKeyDown(Key); });
}
