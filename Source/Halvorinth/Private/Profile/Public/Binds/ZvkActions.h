#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Public/World/ZvkKeyNames.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class FZvkLocalProfile;

// Which keys may hold an action, and the keys of the two chat actions.

// Valid, digital, bindable to actions, none of the any-key, gamepad, touch,
// gesture, virtual or deprecated keys, and not reserved: Escape, Tab,
// Enter, Y, Tilde, F1 and F2.
bool ZvkIsBindableKey(const hv::FZvkKey& Key);
// Also Y and Enter, which the chat actions may use.
bool ZvkIsBindableKeyOrExtra(const hv::FZvkKey& Key);

// Keys compared by name, ignoring case.
class FZvkKeySet
{
public:
    bool Contains(const hv::FZvkKey& Key) const;
    void Add(const hv::FZvkKey& Key) { Keys.push_back(Key); }

private:
    std::vector<hv::FZvkKey> Keys;
};

// The first candidate, then the first key of the general fallback list, that
// is bindable and not used; the empty key when none is.
hv::FZvkKey ZvkPickFreeKey(const std::vector<const char*>& Candidates, const FZvkKeySet& Used);

// "New keys: ..." naming the keys that moved, or the empty text.
std::string ZvkNewKeysHint(const FZvkPreferences& Preferences, bool bRestartMoved, bool bWeaponsMoved);

// The display text of the action's keys in the profile's preferences.
std::string ZvkProfileActionKey(const FZvkLocalProfile& Profile, std::string_view Action);

const std::array<const char*, 2>& ZvkChatActionNames();
