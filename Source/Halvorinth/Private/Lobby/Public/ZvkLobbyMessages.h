#pragma once

#include "Game/Lobby/Client/ZvkIdentityKeys.h"
#include "Game/Lobby/Client/ZvkLobbyClientState.h"
#include "Game/Profile/Public/ZvkSurfaceColors.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <string>
#include <string_view>

// Readers and builders of single lobby messages, apart from the connection.

// The member as a string; null when it is missing or of another type.
const std::string* ZvkJsonString(const hv::FZvkJson& Message, const char* Key);

// hello: name, character, the features this client knows, surface colours,
// the name colour when set and the public key when the pair is usable.
hv::FZvkJson ZvkMakeHelloMessage(const std::string& Name, const std::string& NameColor, const FZvkIdentityKeyPair& Keys,
                             const FZvkSurfaceColors& Colors, const std::string& Character);

// "finish": false when a required field is missing or out of range.
bool ZvkParseFinishMessage(const hv::FZvkJson& Message, FZvkFinishInfo& OutFinish);
// The "record" object of a server chat line.
bool ZvkParseRecordAnnouncement(const hv::FZvkJson& Record, FZvkRecordAnnouncement& OutRecord);
// The first of "identity", "key", "fingerprint" whose text is 1 to 128
// printable ASCII characters without spaces; empty when none is.
std::string ZvkParseIdentityInfo(const hv::FZvkJson& Message);

// The text the identity proof signs.
std::string ZvkMakeIdentityProofText(std::string_view ServerId, std::string_view Address, std::string_view Nonce,
                                     std::string_view PublicKeyHex);

// a.b.c.d:port without leading zeros, 9 to 21 characters.
bool ZvkIsValidServerAddress(std::string_view Text);
// In a private, loopback, shared or link-local range.
bool ZvkIsLocalServerAddress(std::string_view Text);
