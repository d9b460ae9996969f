/*
 * Decides whether a row's identity belongs to a fingerprint, ignoring dashes and letter case, and
 * takes the identity either as a fingerprint or as a full public key in hex.
 */
#include "Game/Lobby/Public/ZvkIdentityMatch.h"

#include "Game/Lobby/Client/ZvkIdentityKeys.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <string>
#include <vector>

namespace
{
std::string Undashed(std::string_view Text)
{
    std::string Out;
    for (const char C : Text)
        if (C != '-')
            Out += C;
    return Out;
}
}

bool ZvkIdentityMatches(std::string_view RowIdentity, std::string_view Fingerprint)
{
    if (RowIdentity.empty() || Fingerprint.empty())
        return false;
    const std::string Wanted = Undashed(Fingerprint);
    if (hv::ZvkEqualsIgnoreCase(Undashed(RowIdentity), Wanted))
        return true;
    std::vector<uint8_t> Key;
    // A 32-byte key takes 64 hex digits; its fingerprint is then worked out and compared the same
    // way.
    if (RowIdentity.size() != 64 || !ZvkHexToBytes(RowIdentity, Key) || Key.size() != 32)
        return false;
    const std::string Made = ZvkFingerprintOf(Key);
    return !Made.empty() && hv::ZvkEqualsIgnoreCase(Undashed(Made), Wanted);
}
