// The player identity of the profile folder is whose demos and practice
// points the game keeps, from the start of the pawn's play to its end.
#include "Game/Demos/Public/Slots/ZvkPlayerIdentitySource.h"
#include "Game/Lobby/Client/ZvkPlayerIdentity.h"
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"

#include <memory>

namespace
{
class FZvkProfileIdentity final : public IZvkPlayerIdentity
{
public:
    explicit FZvkProfileIdentity(const FZvkPlayerIdentity& InIdentity) : Identity(InIdentity) {}

    // Live: an identity made or imported later in the play counts at once.
    std::string GetFingerprint() const override { return Identity.GetFingerprint(); }
    uint64_t GetFingerprintChangeCount() const override { return Identity.GetFingerprintChangeCount(); }

private:
    const FZvkPlayerIdentity& Identity;
};

void PutInProfileIdentity(AZvkPawn&)
{
    ZvkSetPlayerIdentity(std::make_shared<FZvkProfileIdentity>(FZvkPlayerIdentity::Get()));
}

void TakeOutProfileIdentity(AZvkPawn&)
{
    ZvkSetPlayerIdentity(nullptr);
}

const FZvkPawnStartRegistrar GIdentityStart({"player identity", &PutInProfileIdentity, &TakeOutProfileIdentity});
}
