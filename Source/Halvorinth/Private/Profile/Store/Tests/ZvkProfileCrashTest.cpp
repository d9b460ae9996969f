// A save killed at any moment leaves the old or the new file, whole.

#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "ZvkKillLoop.h"
#include "ZvkTestSupport.h"

#include <chrono>
#include <gtest/gtest.h>
#include <random>

namespace
{
// Sizes differ from one generation to the next, so a mix of two shows.
std::string FillerOf(int64_t Generation)
{
    return std::string(12000 + static_cast<size_t>(Generation % 7) * 1500, static_cast<char>('a' + Generation % 26));
}

hv::FZvkJson ContentOf(int64_t Generation)
{
    return hv::FZvkJson{{"version", 1}, {"generation", Generation}, {"filler", FillerOf(Generation)}};
}

// The generation held by the file, -1 when it is missing, -2 when it is
// anything but one complete generation.
int64_t GenerationOnDisk(const std::string& Path)
{
    std::vector<uint8_t> Bytes;
    std::string Digest, Error;
    if (!ZvkReadProfileFile(Path, ZvkBestSplitsFileLimit, Bytes, Digest, Error))
        return -2;
    if (Digest == ZvkMissingFileDigest)
        return -1;
    hv::FZvkJson Object;
    if (!ZvkParseProfileJson(Bytes, Object) || !Object["generation"].is_number_integer())
        return -2;
    const int64_t Generation = Object["generation"].get<int64_t>();
    return Object == ContentOf(Generation) ? Generation : -2;
}

// Tells the parent through Ready once it starts saving, so that the kill
// lands among the saves and not in the start of the process.
[[noreturn]] void SaveForever(const std::string& Path, int Ready)
{
    std::vector<uint8_t> Bytes;
    std::string Digest, Error;
    if (!ZvkReadProfileFile(Path, ZvkBestSplitsFileLimit, Bytes, Digest, Error))
        _exit(3);
    const char Signal = 1;
    if (write(Ready, &Signal, 1) != 1)
        _exit(5);
    for (int64_t Generation = GenerationOnDisk(Path) + 1;; ++Generation)
        if (!ZvkWriteProfileJson(Path, ContentOf(Generation), ZvkBestSplitsFileLimit, Digest, Error))
            _exit(4);
}
}

TEST(ProfileCrash, KilledSavesLeaveTheOldOrTheNewFileWhole)
{
    FZvkTestFolder Folder;
    const std::string Path = Folder / "best_splits.json";
    // The first save, here, also readies the random source and the JSON
    // writer before any child is forked; its duration scales the kill times.
    std::string Digest = ZvkMissingFileDigest, Error;
    const auto Start = std::chrono::steady_clock::now();
    ASSERT_TRUE(ZvkWriteProfileJson(Path, ContentOf(0), ZvkBestSplitsFileLimit, Digest, Error)) << Error;
    const auto SaveMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - Start).count();
    std::mt19937 Random(20240229);
    // A busy machine saves more slowly than the first save suggests: a round
    // in which no save finished widens the next kill's window, one in which
    // a save finished narrows it again.
    const int BaseDelay = static_cast<int>(std::max<int64_t>(6000, SaveMicroseconds * 4));
    int MaxDelay = BaseDelay;
    int64_t Last = 0;

    constexpr int Rounds = 300;
    for (int Round = 0; Round < Rounds; ++Round)
    {
        const int Delay = std::uniform_int_distribution<int>(0, MaxDelay)(Random);
        ASSERT_TRUE(ZvkKillDuringWork([&](int Ready) { SaveForever(Path, Ready); }, Delay)) << "the saving child stopped by itself";

        const int64_t Generation = GenerationOnDisk(Path);
        ASSERT_NE(Generation, -2) << "round " << Round << ": the file is neither the old nor the new content";
        ASSERT_NE(Generation, -1) << "round " << Round << ": the file vanished";
        ASSERT_GE(Generation, Last) << "round " << Round << ": an older content came back";
        MaxDelay = Generation == Last ? std::min(MaxDelay * 2, 400000) : std::max(BaseDelay, MaxDelay / 2);
        Last = Generation;
    }
    EXPECT_GT(Last, Rounds / 10) << "too few saves finished for the kills to have hit them";
}
