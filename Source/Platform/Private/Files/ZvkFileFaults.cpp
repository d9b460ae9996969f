/*
 * Makes file changes fail on demand, after a set number of changes or once a byte budget is spent,
 * and can kill the process at the chosen change. File code asks Begin or BeginWrite before a
 * change and WritableBytes before writing data. Until a setter raises bFaultsSet, all of them let
 * everything through uncounted.
 */
#include "Platform/Public/Services/ZvkFileFaults.h"

#include <atomic>
#include <csignal>
#include <limits>

namespace hv
{
namespace
{
constexpr int64_t Unlimited = std::numeric_limits<int64_t>::max();

std::atomic<bool> bFaultsSet{false};
std::atomic<int64_t> ChangesLeft{Unlimited};
std::atomic<int64_t> BytesLeft{Unlimited};
std::atomic<int64_t> ChangesCounted{0};
std::atomic<bool> bKillWhereStopped{false};

void Kill()
{
    // SIGKILL cannot be caught, so no destructor or exit handler tidies up first.
    std::raise(SIGKILL);
}
}

void ZvkStopFileChangesAfter(int64_t Changes)
{
    ChangesLeft = Changes;
    bKillWhereStopped = false;
    bFaultsSet = true;
}

void ZvkKillAtFileChange(int64_t Changes)
{
    ChangesLeft = Changes;
    bKillWhereStopped = true;
    bFaultsSet = true;
}

void ZvkFillDiskAfterBytes(int64_t Bytes)
{
    BytesLeft = Bytes;
    bFaultsSet = true;
}

void ZvkClearFileFaults()
{
    bFaultsSet = false;
    ChangesLeft = Unlimited;
    bKillWhereStopped = false;
    BytesLeft = Unlimited;
    ChangesCounted = 0;
}

int64_t ZvkFileChangesCounted()
{
    return ChangesCounted;
}

namespace FileFaults
{
EChange BeginWrite()
{
    if (!bFaultsSet)
        return EChange::Go;
    ++ChangesCounted;
    // fetch_sub gives the value before the subtraction. With ChangesLeft 2, two changes see 2 and
    // 1 and go, the third sees 0 and stops midway, and later ones are refused.
    const int64_t Left = ChangesLeft.fetch_sub(1);
    return Left > 0 ? EChange::Go : Left == 0 ? EChange::Midway : EChange::Refused;
}

EChange Begin()
{
    const EChange Change = BeginWrite();
    // Nothing of a rename, deletion or new folder is half done.
    if (Change == EChange::Midway && bKillWhereStopped)
        Kill();
    return Change;
}

void StoppedMidway()
{
    if (bKillWhereStopped)
        Kill();
}

size_t WritableBytes(size_t Size)
{
    if (!bFaultsSet)
        return Size;
    const int64_t Left = BytesLeft.load();
    if (Left >= static_cast<int64_t>(Size))
    {
        BytesLeft -= static_cast<int64_t>(Size);
        return Size;
    }
    // With 100 bytes left, a write of 300 gets 100 and the next gets 0.
    BytesLeft = 0;
    return static_cast<size_t>(Left < 0 ? 0 : Left);
}
void GiveBack(int64_t Bytes)
{
    // Adding to Unlimited would wrap to a negative budget, which reads as a full disk.
    if (bFaultsSet && BytesLeft.load() != Unlimited && Bytes > 0)
        BytesLeft += Bytes;
}
}  // namespace FileFaults
}  // namespace hv
