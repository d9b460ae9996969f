#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The player identity as the demos see it: its fingerprint, the text that
// names whose demos are whose.
class IZvkPlayerIdentity
{
public:
    virtual ~IZvkPlayerIdentity() = default;
    // Upper-case hex in groups; empty while no identity is ready.
    virtual std::string GetFingerprint() const = 0;
    // Moves on whenever the fingerprint may have changed: while it stands,
    // the fingerprint is the one last read. An identity that keeps no count
    // answers with a new number each time, so it is read every time.
    virtual uint64_t GetFingerprintChangeCount() const;
};

// Has no identity: demos are recorded without an owner until the player
// identity lands.
class FZvkNullPlayerIdentity final : public IZvkPlayerIdentity
{
public:
    std::string GetFingerprint() const override { return {}; }
    uint64_t GetFingerprintChangeCount() const override { return 0; }
};

// The process-wide identity; null puts the null form back.
void ZvkSetPlayerIdentity(std::shared_ptr<IZvkPlayerIdentity> Identity);
std::string ZvkPlayerFingerprint();
// The same for a caller that asks every frame: this thread's copy, fetched
// again only when another identity is put in or the identity's change
// count moved. It stands until the next call on the same thread.
const std::string& ZvkPlayerFingerprintOnThisThread();
// Whether the null form stands: no identity source is in.
bool ZvkHoldsNullPlayerIdentity();

// SHA-256 of the upper-cased fingerprint as 64 lower-case hex digits; empty
// without an identity.
std::string ZvkDemoOwnerHash();
