#pragma once

#include <string_view>

// A board row's identity against a racer's fingerprint: dashes and letter
// case aside they are the same text, or the row holds the full public key
// (64 hex digits) whose fingerprint it is. False when either is empty.
bool ZvkIdentityMatches(std::string_view RowIdentity, std::string_view Fingerprint);
