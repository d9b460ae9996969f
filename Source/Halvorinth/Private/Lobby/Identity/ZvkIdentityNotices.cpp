/*
 * Turns a server's verdict on the player's identity into texts for the player, and decides whether
 * a time may be posted and which list rows are the player's own. PrepareForConnect must run before
 * each connection: it clears what the last visit left and stores the error and newness that later
 * choose the wording. AnnounceStatus and CheckForPosting then each speak once until the next
 * connect. The free functions keep no state here.
 */
#include "Game/Lobby/Identity/ZvkIdentityNotices.h"

#include "Game/Lobby/Client/ZvkPlayerIdentity.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkPlayerNames.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

void FZvkIdentityNotices::PrepareForConnect(FZvkPlayerIdentity* Identity, FZvkIdentityKeyPair& OutKeys)
{
    // The reset comes before the null check, so a connection without a store cannot inherit the
    // last one's error, flags or keys.
    IdentityError.clear();
    bIdentityIsNew = false;
    bIdentityAnnounced = false;
    bPostRefusalAnnounced = false;
    OutKeys = FZvkIdentityKeyPair();
    if (!Identity)
        return;
    Identity->Load();
    // Read before EnsureIdentity, which may make the identity; afterwards a new one could not be
    // told from an old one.
    const bool bHadIdentity = Identity->GetState() == EZvkIdentityState::Ready;
    std::string Error;
    if (Identity->EnsureIdentity(Error))
    {
        bIdentityIsNew = !bHadIdentity;
        OutKeys = Identity->GetKeyPair();
        return;
    }
    // The fallback keeps the error non-empty, because AnnounceStatus takes an empty one to mean
    // that the identity itself was usable.
    IdentityError = Error.empty() ? std::string("This PC has no player identity.") : Error;
}

std::vector<std::string> FZvkIdentityNotices::AnnounceStatus(const FZvkIdentityVisit& Visit, const std::string& PlayerName, bool bHasFingerprint)
{
    std::vector<std::string> Notices;
    // An offline call returns before the flag is set, so it does not use up the visit's one
    // announcement.
    if (!Visit.bOnline || bIdentityAnnounced)
        return Notices;
    bIdentityAnnounced = true;
    if (Visit.bServerIdentifies && !Visit.bIdentified)
    {
        Notices.push_back(IdentityError.empty() ? "Not identified here: times not posted this visit. Rejoin to retry"
                                                : "Not posted: identity unusable. Settings > Character & profile > Profile Key");
        // Stops here because the lines below speak of names and times held under an identity the
        // server has not accepted.
        return Notices;
    }
    const std::string Plain = ZvkStripNameCodes(PlayerName);
    if (bIdentityIsNew && bHasFingerprint)
        Notices.push_back("New identity: save its code in Settings > Character & profile > Profile Key");
    if (Visit.bHasResult && Visit.MovedTimes > 0)
    {
        const bool bOne = Visit.MovedTimes == 1;
        Notices.push_back(Plain + "'s " + std::to_string(Visit.MovedTimes) + " earlier time" + (bOne ? "" : "s") + " on this server " +
                          (bOne ? "is" : "are") + " yours now, under your identity.");
    }
    // A name code suppresses this line; CheckForPosting is where the code is read and explained.
    if (Visit.NameCode.empty() && Visit.bHasResult && !Visit.bNameOwned)
        Notices.push_back("Anyone can use the name " + Plain + " here; pick your own in Player");
    for (const std::string& Released : Visit.ReleasedNames)
        Notices.push_back("You no longer own " + ZvkStripNameCodes(Released) + " here (an identity keeps 3 names)");
    return Notices;
}

bool FZvkIdentityNotices::CheckForPosting(const FZvkIdentityVisit& Visit, std::string& OutNotice)
{
    OutNotice.clear();
    // Offline gives false as well: only a server that is connected and withholds permission causes
    // a refusal.
    if (!Visit.bOnline || Visit.bMaySubmitTime)
        return false;
    // Still a refusal, with the notice left empty by the clear above.
    if (bPostRefusalAnnounced)
        return true;
    bPostRefusalAnnounced = true;
    if (Visit.bServerIdentifies && !Visit.bIdentified)
        OutNotice = "Not posted: identity needed. Settings > Character & profile > Profile Key";
    else if (hv::ZvkEqualsIgnoreCase(Visit.NameCode, "default_name"))
        OutNotice = "Not posted: Runner can't post times. Pick a name in Player";
    else
        OutNotice = "Not posted. " + (Visit.NameMessage.empty()
                                          ? std::string("This server keeps no times from you this visit; your runs are still saved on this PC.")
                                          : Visit.NameMessage);
    return true;
}

bool ZvkIsOwnRow(const FZvkIdentityVisit& Visit, const std::string& RowName, const std::string& RowFingerprint, bool bRowFingerprintIsOwn,
                 const std::string& PlayerName)
{
    if (Visit.bOnline && Visit.bServerIdentifies)
    {
        // Once identified, the name plays no part: a row with the player's name but no fingerprint
        // is not theirs.
        if (Visit.bIdentified)
            return !RowFingerprint.empty() && bRowFingerprintIsOwn;
        // An unidentified player cannot claim a row that carries a fingerprint; only rows without
        // one go on to the name comparison.
        if (!RowFingerprint.empty())
            return false;
    }
    return ZvkSameName(ZvkStripNameCodes(RowName), ZvkStripNameCodes(PlayerName));
}

std::string ZvkRejoinNotice(const std::string& Fingerprint)
{
    return "Rejoining as " + Fingerprint + ".";
}

void ZvkRememberServerAddress(FZvkPlayerIdentity& Identity, const std::string& ServerKey, const std::string& Address)
{
    Identity.RememberServer(ServerKey, Address);
}
