#pragma once

#include "Game/Profile/Public/Binds/ZvkKeyMaps.h"
#include "Game/Profile/Public/Binds/ZvkScriptLists.h"
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The bindable actions that tie the action-key maps to the console's command
// binds, the classes of keys that decide what a key may carry, and the
// "keyTable" form of loadout.json.

// Which action-key map keeps an action's key.
enum class EZvkKeyMap : uint8_t
{
    None = 0,
    ActionKeys = 1,
    QuakeKeys = 2,
    ChatKeys = 3,
};

struct FZvkBindableAction
{
    const char* ActionName;
    // What a bind of the action runs, in its canonical spelling.
    const char* Command;
    // The engine input the pawn binds.
    const char* InputName;
    // Non-zero: an axis mapping of InputName with this scale.
    float AxisScale;
    uint8_t bHeld;
    // Movement, fire, look and weapons: never on the vote keys F1 and F2.
    uint8_t bGameInput;
    EZvkKeyMap KeyMap;
};

inline constexpr size_t ZvkBindableActionCount = 36;
inline constexpr size_t ZvkMostKeyBinds = 256;

// In table order: lookups take the first match and rebuilding hands out
// keys in this order.
std::span<const FZvkBindableAction> ZvkBindableActions();
const FZvkBindableAction* ZvkFindBindableAction(std::string_view ActionName);
// The action a bind text runs: its command or another spelling of it,
// ignoring case, a leading / or \ and the spacing between words.
const FZvkBindableAction* ZvkFindBindableActionByCommand(std::string_view Text);
// The bind runs the row's command, ignoring case.
bool ZvkBindRunsAction(const FZvkCommandBind& Bind, const FZvkBindableAction& Row);
// The same for a row's command measured once, for loops over every bind.
bool ZvkBindRunsCommand(const FZvkCommandBind& Bind, std::string_view Command);
// The key may keep the row's action in its map (chat rows also take Enter and Y).
bool ZvkKeySuitsAction(const FZvkBindableAction& Row, const hv::FZvkKey& Key);
// Gun, Rocket, Plasma and Grenade: the game's own weapons.
bool ZvkIsGameWeaponAction(std::string_view Action);

bool ZvkIsMouseWheelKey(const hv::FZvkKey& Key);
// Keys that may carry a console command: the both-sides keys, the wheel,
// and digital keys bindable to actions other than Escape, Tilde and Tab.
bool ZvkIsCommandBindableKey(const hv::FZvkKey& Key);
// Enter and Y open the chat only.
bool ZvkIsChatOnlyKey(const hv::FZvkKey& Key);
bool ZvkIsFullscreenKey(const hv::FZvkKey& Key);

// Shift, Ctrl and Alt stand for both keys of a modifier. The input layer
// does not know them: they are registered with it once per process.
int32_t ZvkBothSidesIndex(const hv::FZvkKey& Key);
bool ZvkIsBothSidesKey(const hv::FZvkKey& Key);
hv::FZvkKey ZvkBothSidesKey(int32_t Index);
hv::FZvkKey ZvkShiftKey();
hv::FZvkKey ZvkCtrlKey();
hv::FZvkKey ZvkAltKey();
void ZvkBothSidesKeyPair(int32_t Index, hv::FZvkKey& OutLeft, hv::FZvkKey& OutRight);
bool ZvkSplitBothSidesKey(const hv::FZvkKey& Key, hv::FZvkKey& OutLeft, hv::FZvkKey& OutRight);
// The both-sides key a side key belongs to; the empty key for other keys.
hv::FZvkKey ZvkBothSidesKeyOf(const hv::FZvkKey& Key);
void ZvkRegisterBothSidesKeys();
void ZvkEnsureBothSidesKeys();

// At most 256 binds from [key name, command] pairs; the alias names keep
// binds that run an alias. Pairs that break a rule are dropped silently.
std::vector<FZvkCommandBind> ZvkParseKeyTable(const hv::FZvkJson& Array, const FZvkNameSet& AliasNames);
hv::FZvkJson ZvkKeyTableToJson(const FZvkPreferences& Preferences);
