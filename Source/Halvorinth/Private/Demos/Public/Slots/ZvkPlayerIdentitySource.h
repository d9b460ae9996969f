#pragma once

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
};

// Has no identity: demos are recorded without an owner until the player
// identity lands.
class FZvkNullPlayerIdentity final : public IZvkPlayerIdentity
{
public:
    std::string GetFingerprint() const override { return {}; }
};

// The process-wide identity; null puts the null form back.
void ZvkSetPlayerIdentity(std::shared_ptr<IZvkPlayerIdentity> Identity);
std::string ZvkPlayerFingerprint();
// Whether the null form stands: no identity source is in.
bool ZvkHoldsNullPlayerIdentity();

// SHA-256 of the upper-cased fingerprint as 64 lower-case hex digits; empty
// without an identity.
std::string ZvkDemoOwnerHash();
