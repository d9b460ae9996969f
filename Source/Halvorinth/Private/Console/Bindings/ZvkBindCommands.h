#pragma once

#include "Game/Console/Public/ZvkAliases.h"
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Public/World/ZvkKeyNames.h"

#include <string>
#include <string_view>
#include <vector>

// The console's bind, unbind, binds and bindlist commands. Each works on the
// preferences copy it is given and answers with complete sentences; the
// caller applies the copy only when a command reports a change.

// Wrapped in double quotes when it holds a blank or a ';'.
std::string ZvkQuoteCommandText(std::string_view Command);
// The first character raised from a-z to A-Z.
std::string ZvkCapitalizeFirst(std::string_view Text);

// True when the copy changed: OutMessage is then the sentence to post.
// False leaves the copy as it was, with the refusal, the usage line or a
// description in OutReply.
bool ZvkBindCommand(std::string_view ArgumentText, FZvkPreferences& Preferences, std::string& OutMessage, std::string& OutReply);
bool ZvkUnbindCommand(std::string_view ArgumentText, FZvkPreferences& Preferences, std::string& OutMessage, std::string& OutReply);

// Whether the command may go on the key; OutStoredCommand is what to store
// (an action's canonical command, else the trimmed text).
bool ZvkBindKeyCommand(const hv::FZvkKey& Key, std::string_view CommandText, std::string& OutStoredCommand, std::string& OutReply,
                       const FZvkNameSet& KnownNames);

std::string ZvkDescribeActionBinds(std::string_view Action, const FZvkPreferences& Preferences);
std::string ZvkDescribeKeyBind(const hv::FZvkKey& Key, const FZvkPreferences& Preferences);
// Puts the key on an action of the action-key map, swapping with the
// action that had it. Always true.
bool ZvkSetActionKey(std::string_view Action, const hv::FZvkKey& Key, FZvkPreferences& Preferences, std::string& OutMessage);

// One entry of the binds listing, with at most MostKeys key names.
std::string ZvkFormatActionEntry(std::string_view Action, const FZvkPreferences& Preferences, size_t MostKeys);
// The lines of binds: one per controls group.
std::vector<std::string> ZvkFormatBindsList(const FZvkPreferences& Preferences);
// The lines of bindlist: one per command bind, then the count.
std::vector<std::string> ZvkBindListLines(const FZvkPreferences& Preferences);
// Empty, or a sentence beginning with a blank naming the movement actions
// no key runs.
std::string ZvkUnboundMoveWarning(const FZvkPreferences& Preferences);
