#include "Game/Demos/Public/Slots/ZvkPlayerIdentitySource.h"

#include "Game/Profile/Public/ZvkContentHashes.h"

#include <algorithm>
#include <mutex>

namespace
{
struct FZvkIdentityHolder
{
    std::mutex Mutex;
    std::shared_ptr<IZvkPlayerIdentity> Identity = std::make_shared<FZvkNullPlayerIdentity>();
};

FZvkIdentityHolder& Holder()
{
    static FZvkIdentityHolder Held;
    return Held;
}
}

void ZvkSetPlayerIdentity(std::shared_ptr<IZvkPlayerIdentity> Identity)
{
    std::lock_guard Lock(Holder().Mutex);
    Holder().Identity = Identity ? std::move(Identity) : std::make_shared<FZvkNullPlayerIdentity>();
}

std::string ZvkPlayerFingerprint()
{
    std::shared_ptr<IZvkPlayerIdentity> Identity;
    {
        std::lock_guard Lock(Holder().Mutex);
        Identity = Holder().Identity;
    }
    return Identity->GetFingerprint();
}

bool ZvkHoldsNullPlayerIdentity()
{
    std::lock_guard Lock(Holder().Mutex);
    return dynamic_cast<const FZvkNullPlayerIdentity*>(Holder().Identity.get()) != nullptr;
}

std::string ZvkDemoOwnerHash()
{
    std::string Fingerprint = ZvkPlayerFingerprint();
    if (Fingerprint.empty())
        return {};
    std::transform(Fingerprint.begin(), Fingerprint.end(), Fingerprint.begin(), [](char C) { return C >= 'a' && C <= 'z' ? char(C - 32) : C; });
    return ZvkSha256Hex(Fingerprint.data(), static_cast<int64_t>(Fingerprint.size()));
}
