#include "Game/Demos/Public/Slots/ZvkPlayerIdentitySource.h"

#include "Game/Profile/Public/ZvkContentHashes.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace
{
struct FZvkIdentityHolder
{
    std::mutex Mutex;
    std::shared_ptr<IZvkPlayerIdentity> Identity = std::make_shared<FZvkNullPlayerIdentity>();
    // Moves on with every identity put in, so that a copy can tell its
    // identity still stands without taking the lock.
    std::atomic<uint64_t> PutCount{0};
};

// The identity is held by the copy so that its count can be asked outside
// the lock; the holder is kept too, so that its guard is passed only once.
struct FZvkFingerprintCopy
{
    FZvkIdentityHolder* Held = nullptr;
    std::shared_ptr<IZvkPlayerIdentity> Identity;
    uint64_t PutCount = 0;
    uint64_t ChangeCount = 0;
    std::string Fingerprint;
};

FZvkIdentityHolder& Holder()
{
    static FZvkIdentityHolder Held;
    return Held;
}
}

uint64_t IZvkPlayerIdentity::GetFingerprintChangeCount() const
{
    static std::atomic<uint64_t> Uncounted{0};
    return Uncounted.fetch_add(1, std::memory_order_relaxed) + 1;
}

void ZvkSetPlayerIdentity(std::shared_ptr<IZvkPlayerIdentity> Identity)
{
    std::lock_guard Lock(Holder().Mutex);
    Holder().Identity = Identity ? std::move(Identity) : std::make_shared<FZvkNullPlayerIdentity>();
    Holder().PutCount.fetch_add(1, std::memory_order_release);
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

const std::string& ZvkPlayerFingerprintOnThisThread()
{
    thread_local FZvkFingerprintCopy Copy;
    if (Copy.Identity && Copy.PutCount == Copy.Held->PutCount.load(std::memory_order_acquire) &&
        Copy.ChangeCount == Copy.Identity->GetFingerprintChangeCount())
        return Copy.Fingerprint;
    FZvkIdentityHolder& Held = Holder();
    Copy.Held = &Held;
    {
        std::lock_guard Lock(Held.Mutex);
        Copy.Identity = Held.Identity;
        Copy.PutCount = Held.PutCount.load(std::memory_order_relaxed);
    }
    // The count before the text: a change between the two is seen next time.
    Copy.ChangeCount = Copy.Identity->GetFingerprintChangeCount();
    Copy.Fingerprint = Copy.Identity->GetFingerprint();
    return Copy.Fingerprint;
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
