#pragma once

#include "Game/Lobby/Client/ZvkIdentityKeys.h"

#include <cstdint>
#include <string>
#include <vector>

class FZvkPlayerIdentity;

// What the identity notices read of one visit to a server, as the lobby
// client learnt it from the welcome.
struct FZvkIdentityVisit
{
    bool bOnline = false;
    bool bServerIdentifies = false;
    bool bIdentified = false;
    // The welcome's identity result.
    bool bHasResult = false;
    bool bNameOwned = false;
    int32_t MovedTimes = 0;
    std::vector<std::string> ReleasedNames;
    // The server's name code and message for this visit ("default_name", ...).
    std::string NameCode;
    std::string NameMessage;
    bool bMaySubmitTime = false;
};

// Tells the player what a server made of their identity, once per visit,
// and why a time is not posted. The texts go out under the IDENTITY tag.
class FZvkIdentityNotices
{
public:
    // Before every connection attempt: a new visit. With an identity store,
    // gets (or makes) the identity; OutKeys stay empty when it cannot be used.
    void PrepareForConnect(FZvkPlayerIdentity* Identity, FZvkIdentityKeyPair& OutKeys);
    // The notices after the welcome; none offline or when already given.
    std::vector<std::string> AnnounceStatus(const FZvkIdentityVisit& Visit, const std::string& PlayerName, bool bHasFingerprint);
    // True when the time must not be posted; OutNotice is the reason the
    // first time in the visit and empty afterwards.
    bool CheckForPosting(const FZvkIdentityVisit& Visit, std::string& OutNotice);

    const std::string& GetIdentityError() const { return IdentityError; }
    bool IsIdentityNew() const { return bIdentityIsNew; }

private:
    std::string IdentityError;
    bool bIdentityIsNew = false;
    bool bIdentityAnnounced = false;
    bool bPostRefusalAnnounced = false;
};

// Whether a list row is the player's own: by the fingerprint this connection
// signed in with on a server that identified the player, never by name alone
// for a row with a fingerprint there, else by the plain name.
bool ZvkIsOwnRow(const FZvkIdentityVisit& Visit, const std::string& RowName, const std::string& RowFingerprint, bool bRowFingerprintIsOwn,
                 const std::string& PlayerName);

// "Rejoining as <fingerprint>."
std::string ZvkRejoinNotice(const std::string& Fingerprint);

// Records that the server's key answered at this address (the check is
// ZvkCheckKnownServerAddress beside the identity store).
void ZvkRememberServerAddress(FZvkPlayerIdentity& Identity, const std::string& ServerKey, const std::string& Address);
