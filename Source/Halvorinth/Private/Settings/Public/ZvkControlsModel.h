#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Public/World/ZvkKeyNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FZvkMenuPending;

// The Controls page without its widgets: what a pressed key does to the
// pending copy, and the texts the page names actions with.

// What one key press in a key slot did. A refused key changes nothing and
// carries its sentence as an error; an empty Status leaves the status line
// as the pending-edit step left it.
struct FZvkKeyEditResult
{
    bool bChanged = false;
    std::string Status;
    bool bStatusIsError = false;
};

// The label of an action; an action without one is named by itself.
std::string ZvkActionDisplayName(std::string_view Action);
// The hint under an action's row, or the empty text.
std::string ZvkActionHint(std::string_view Action);
// A key as its cap shows it: "Space", "Ctrl", "Mouse1"; "unbound" for none.
std::string ZvkKeyDisplayName(const hv::FZvkKey& Key);

// A key pressed in slot Slot of an action's row. Saved is the stored value,
// which tells the weapon binds what the player changed.
FZvkKeyEditResult ZvkAssignActionKey(FZvkPreferences& Pending, const FZvkPreferences& Saved, std::string_view Action, int32_t Slot,
                                     const hv::FZvkKey& Key);
// A key pressed in one of the two chat rows.
FZvkKeyEditResult ZvkAssignChatKey(FZvkPreferences& Pending, std::string_view ChatAction, const hv::FZvkKey& Key);
// The warning for Forward, Back, Left, Right and Jump left without a key;
// empty when each has one.
std::string ZvkUnboundMoveKeysWarning(const FZvkPreferences& Pending);
// Every key, the mouse settings and the turn speeds back to the defaults;
// nothing else changes.
void ZvkRestoreDefaultControls(FZvkPreferences& Pending);

// The key shown in slot Slot of an action's row: the action's binds in order,
// slot 0 falling back to any key of the action; for an action without a
// bind, its Quake III key, else its key.
hv::FZvkKey ZvkPendingKeyFor(const FZvkPreferences& Pending, std::string_view Action, int32_t Slot);
// The action whose key a key-cap link shows: with the Quake III weapons the
// game's own weapon actions stand for their Quake III ones.
std::string ZvkControlsLinkAction(const FZvkPreferences& Pending, std::string_view Action);

// The weapon group of the page: its title and its actions in order.
struct FZvkWeaponGroup
{
    std::string Title;
    std::vector<std::string> Actions;
};
FZvkWeaponGroup ZvkControlsWeaponGroup(const FZvkPreferences& Pending);

// The Mouse wheel choice: 0 jumps, 1 weapons, 2 off.
int32_t ZvkWheelChoice(const FZvkPreferences& Pending);
// False when the choice is the current one. Choosing Jump leaves the
// weapons flag as it was.
bool ZvkSetWheelChoice(FZvkPreferences& Pending, const FZvkPreferences& Saved, int32_t Choice);

// The same three steps on the settings window's pending copy: the edit, the
// pending-edit step when something changed, then the status line.
void ZvkBindActionKey(FZvkMenuPending& Menu, std::string_view Action, int32_t Slot, const hv::FZvkKey& Key);
void ZvkBindChatKey(FZvkMenuPending& Menu, std::string_view ChatAction, const hv::FZvkKey& Key);
void ZvkRestoreDefaultControls(FZvkMenuPending& Menu);
