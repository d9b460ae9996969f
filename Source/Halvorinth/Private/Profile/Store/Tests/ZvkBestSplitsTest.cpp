/*
 * Tests the store of best checkpoint times, both through the local profile and on store objects
 * opened directly on the same folder. An improvement is merged into memory at once and written
 * later by a task pool, so a test waits for the write before it looks at the file. Found shows
 * what a store holds in memory and FileSplits what reached the disk. A checkpoint without a time
 * is -1 in memory and null in the file.
 */
#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Game/Profile/Store/ZvkBestSplits.h"
#include "Platform/Public/Services/ZvkFileLock.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "ZvkProfileStoreFixture.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <limits>
#include <thread>

namespace
{
using FSplits = std::vector<double>;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// The JSON texts below spell these hashes in decimal: 0x1234 is 4660 and 0xBEEF is 48879.
const FZvkBoard Aperture{"hv_aperture", "CPM", 0x1234, 0xBEEF, ""};
const FZvkBoard Alpha{"hv_alpha", "FLUX", 7, 8, "RL"};

// Keeps a one-thread pool busy until opened, so that a write can be held
// back deterministically. Opens itself at the end of the test whatever happens.
class FPoolGate
{
public:
    explicit FPoolGate(hv::FZvkTaskPool& Pool)
    {
        // The job owns a share of the promise's state, so it does not refer to the gate itself. A
        // shared future also keeps the closure copyable, which a plain future would not.
        Pool.Launch([Opened = Open.get_future().share()] { Opened.wait(); });
    }
    ~FPoolGate() { Release(); }
    void Release()
    {
        // Setting a promise twice throws, so the flag lets a test release the gate early and the
        // destructor run after it.
        if (!bOpen)
            Open.set_value();
        bOpen = true;
    }

private:
    std::promise<void> Open;
    bool bOpen = false;
};
}

class ZvkBestSplits : public FZvkProfileStoreTest
{
protected:
    void TearDown() override
    {
        // No write may outlive the profile folder.
        Store.WaitForBestSplitWrites();
        FZvkProfileStoreTest::TearDown();
    }

    // Every call makes a separate store over the same file. Tests use this to play a second game
    // instance, or to pass a pool they can hold back.
    std::shared_ptr<FZvkBestSplits> Open(hv::FZvkTaskPool& Pool = ZvkBestSplitWriterPool()) const
    {
        return FZvkBestSplits::Create(Profile.Path, "best_splits.json", Pool);
    }

    // The splits of the first board of the file with that course, as written.
    hv::FZvkJson FileSplits(const char* Course) const
    {
        const hv::FZvkJson File = ReadJson("best_splits.json");
        for (const hv::FZvkJson& Board : File["boards"])
            if (Board["course"] == Course)
                return Board["splits"];
        // A course that is not in the file gives JSON null, which equals no array, so the
        // comparison in the test fails plainly.
        return nullptr;
    }

    // No board and a board without splits both come back as an empty list. The list is a copy, so
    // a later merge does not change it.
    FSplits Found(const FZvkBestSplits& Splits, const FZvkBoard& Key) const
    {
        const FZvkBestSplitBoard* Board = Splits.FindBoard(Key);
        return Board ? Board->Splits : FSplits{};
    }
};

TEST(ZvkBestSplitSeconds, AValidSplitTimeLiesInTheFirstWeek)
{
    // Seven days of 86400 seconds make 604800. The upper bound itself is valid, while zero is not.
    EXPECT_EQ(ZvkCheckSplitSeconds(604800), 604800);
    EXPECT_EQ(ZvkCheckSplitSeconds(0.001), 0.001);
    for (double Bad : {604800.001, 0.0, -0.5, NaN, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(ZvkCheckSplitSeconds(Bad), -1) << Bad;
}

TEST_F(ZvkBestSplits, ACheckpointOnANewBoard)
{
    // The course and mode are given in another spelling than the one they are found and written
    // under. Checkpoint 5 is the sixth slot, so the five before it are filled with -1.
    ASSERT_TRUE(Store.RecordBestSplits("Aperture", "cpm", 0x1234, 0xBEEF, "RL", 5, 12.3, false));
    EXPECT_EQ(Store.FindBestSplits("hv_aperture", "CPM", 0x1234, 0xBEEF, "RL", false), (FSplits{-1, -1, -1, -1, -1, 12.3}));
    EXPECT_TRUE(Store.FindBestSplits("hv_aperture", "CPM", 0x1234, 0xBEEF, "RL", true).empty()) << "the online store is another";
    ASSERT_TRUE(Store.WaitForBestSplitWrites());
    EXPECT_EQ(ReadJson("best_splits.json"), hv::FZvkJson::parse(R"({"version": 1, "boards": [{"course": "hv_aperture", "mode": "CPM",
        "mapHash": 4660, "rulesHash": 48879, "loadout": "RL", "splits": [null, null, null, null, null, 12.3]}]})"));
    EXPECT_FALSE(Exists("online_best_splits.json"));

    // The last argument picks the online store, which has a file of its own; the offline one above
    // must not have created it.
    ASSERT_TRUE(Store.RecordBestSplits("hv_aperture", "CPM", 0x1234, 0xBEEF, "", 0, 4.5, true));
    ASSERT_TRUE(Store.WaitForBestSplitWrites());
    EXPECT_EQ(ReadJson("online_best_splits.json")["boards"][0], hv::FZvkJson::parse(R"({"course": "hv_aperture", "mode": "CPM",
        "mapHash": 4660, "rulesHash": 48879, "splits": [4.5]})")) << "no loadout key for none";

    // A profile loaded afresh can know these times only from the files, so this proves the way
    // back, with the course and mode again in mixed case.
    const FZvkLocalProfile Back = Reloaded();
    EXPECT_EQ(Back.FindBestSplits("APERTURE", "Cpm", 0x1234, 0xBEEF, "RL", false), (FSplits{-1, -1, -1, -1, -1, 12.3}));
    EXPECT_EQ(Back.FindBestSplits("hv_aperture", "CPM", 0x1234, 0xBEEF, "", true), (FSplits{4.5}));
}

TEST_F(ZvkBestSplits, RecordsThatAreRefused)
{
    ASSERT_TRUE(Store.RecordBestSplits("hv_aperture", "CPM", 1, 2, "", 0, 10, false));
    ASSERT_TRUE(Store.WaitForBestSplitWrites());
    const std::shared_ptr<FZvkBestSplits>& Offline = Store.GetBestSplitStore(false);
    // The baseline for the refusals below: the count must still be 1 after all of them.
    ASSERT_EQ(Offline->WritesDone, 1);

    EXPECT_FALSE(Store.RecordBestSplits("hv_aperture", "CPM", 1, 2, "", 0, 10.5, false)) << "slower";
    EXPECT_FALSE(Store.RecordBestSplits("hv_aperture", "CPM", 1, 2, "", 0, 10, false)) << "equal";
    EXPECT_FALSE(Offline->PendingSnapshot.has_value());
    EXPECT_FALSE(Offline->bWriteScheduled) << "no write for a time that is not better";
    // Checkpoints run from 0 to 63, so 64 is the first index past the end.
    EXPECT_FALSE(Store.RecordBestSplits("hv_aperture", "CPM", 1, 2, "", 64, 5, false));
    EXPECT_FALSE(Store.RecordBestSplits("hv_aperture", "CPM", 1, 2, "", -1, 5, false));
    for (double Bad : {0.0, -3.0, 604800.001, NaN})
        EXPECT_FALSE(Store.RecordBestSplits("hv_aperture", "CPM", 1, 2, "", 3, Bad, false)) << Bad;
    EXPECT_FALSE(Store.RecordBestSplits("hv_nowhere", "CPM", 1, 2, "", 0, 5, false));
    EXPECT_FALSE(Store.RecordBestSplits("hv_aperture", "turbo", 1, 2, "", 0, 5, false));
    EXPECT_FALSE(Store.RecordBestSplits("hv_aperture", "CPM", 1, 2, "XX", 0, 5, false));
    // Despite its name the call merges a list of times and tells whether one of them was an
    // improvement. Here none counts: -1 means no time, and 0 and NaN are invalid.
    EXPECT_FALSE(Store.GetBestSplits("hv_aperture", "CPM", 1, 2, "", {-1, 0, NaN}, false)) << "no valid time in the list";
    ASSERT_TRUE(Store.WaitForBestSplitWrites());
    EXPECT_EQ(Offline->WritesDone, 1);

    EXPECT_TRUE(Store.RecordBestSplits("hv_aperture", "CPM", 1, 2, "", 63, 30, false)) << "the last checkpoint";
    EXPECT_EQ(Store.FindBestSplits("hv_aperture", "CPM", 1, 2, "", false).size(), 64u);
    // 9.5 beats the 10 at checkpoint 0, -1 leaves checkpoint 1 without a time, and 11 fills
    // checkpoint 2. The list is shorter than the board, yet the 30 at checkpoint 63 must survive.
    EXPECT_TRUE(Store.GetBestSplits("hv_aperture", "CPM", 1, 2, "", {9.5, -1, 11}, false));
    FSplits Expected(64, -1);
    Expected[0] = 9.5;
    Expected[2] = 11;
    Expected[63] = 30;
    EXPECT_EQ(Store.FindBestSplits("hv_aperture", "CPM", 1, 2, "", false), Expected);
}

// A checkpoint records the timer's single-precision seconds, the run
// history the same time in double precision: one time, nothing to write.
TEST_F(ZvkBestSplits, AnEqualRunLeavesTheFileAsItWas)
{
    const std::string Fixture = R"({"version": 1, "boards": [{"course": "hv_aperture", "mode": "CPM", "mapHash": 4660,
        "rulesHash": 48879, "splits": [0.9985000491142273, 2.5]}]})";
    Write("best_splits.json", Fixture);
    const auto Written = std::filesystem::last_write_time(PathOf("best_splits.json"));

    // In single precision the product is 0.9985000491142273, the stored value. The double product
    // on the next line is about 0.9985, smaller by some 0.00000005, and must count as the same
    // time and not as a better one.
    EXPECT_FALSE(Store.RecordBestSplits("hv_aperture", "CPM", 0x1234, 0xBEEF, "", 0, 998.5f * 0.001f, false));
    EXPECT_FALSE(Store.GetBestSplits("hv_aperture", "CPM", 0x1234, 0xBEEF, "", {998.5 * 0.001, 2.5}, false));
    ASSERT_TRUE(Store.WaitForBestSplitWrites());
    EXPECT_EQ(Store.GetBestSplitStore(false)->WritesDone, 0);
    EXPECT_EQ(Read("best_splits.json"), Fixture);
    // The content alone would not reveal a rewrite with the same bytes; the file time and the
    // write count do.
    EXPECT_EQ(std::filesystem::last_write_time(PathOf("best_splits.json")), Written);

    // Rewritten for a faster second checkpoint, the first keeps every digit.
    EXPECT_TRUE(Store.GetBestSplits("hv_aperture", "CPM", 0x1234, 0xBEEF, "", {998.5 * 0.001, 2.25}, false));
    ASSERT_TRUE(Store.WaitForBestSplitWrites());
    EXPECT_EQ(FileSplits("hv_aperture"), hv::FZvkJson::parse("[0.9985000491142273, 2.25]"));
    // Looks at the text itself, since the parsed comparison above says nothing about how the
    // digits were printed.
    EXPECT_NE(Read("best_splits.json").find("0.9985000491142273"), std::string::npos) << Read("best_splits.json");
    EXPECT_EQ(Store.FindBestSplits("hv_aperture", "CPM", 0x1234, 0xBEEF, "", false), (FSplits{0.9985000491142273, 2.25}));
}

TEST_F(ZvkBestSplits, ImprovementsWhileAWriteWaitsMakeOneWrite)
{
    // With a single thread the gate's job occupies the whole pool, so a write launched afterwards
    // must queue behind it. The gate therefore has to be set up before the first merge.
    hv::FZvkTaskPool Pool(1);
    FPoolGate Gate(Pool);
    std::shared_ptr<FZvkBestSplits> Splits = Open(Pool);
    ASSERT_TRUE(Splits->Merge(Aperture, {10}));
    // 9 replaces the 10 that has not been written yet, and 20 opens a second checkpoint, so the
    // file never sees the 10.
    ASSERT_TRUE(Splits->Merge(Aperture, {9, 20}));
    ASSERT_TRUE(Splits->Merge(Alpha, {-1, 5}));
    EXPECT_FALSE(Exists("best_splits.json")) << "the caller never writes";
    EXPECT_FALSE(Splits->WaitForPendingWrite(0.05)) << "still waiting after the timeout";

    Gate.Release();
    ASSERT_TRUE(Splits->WaitForPendingWrite(5));
    EXPECT_EQ(Splits->WritesDone, 1) << "one write carries all three";
    EXPECT_EQ(FileSplits("hv_aperture"), hv::FZvkJson::parse("[9, 20]"));
    EXPECT_EQ(FileSplits("hv_alpha"), hv::FZvkJson::parse("[null, 5]"));
}

TEST_F(ZvkBestSplits, TheGameThreadDoesNotWaitForTheStoreLock)
{
    Store.Load();
    const std::shared_ptr<FZvkBestSplits> Offline = Store.GetBestSplitStore(false);
    // The two flags pass between the threads and are atomic. bHolderGaveUp can be a plain bool
    // because it is read only after the join.
    std::atomic<bool> bHeld{false}, bReturned{false};
    bool bHolderGaveUp = false;
    std::thread Holder([&] {
        Offline->Lock.Lock();
        bHeld = true;
        // If a call under test did block on the lock, the holder would let go after 20 seconds,
        // and the test would fail instead of hanging.
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!bReturned && std::chrono::steady_clock::now() < Deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        bHolderGaveUp = !bReturned;
        Offline->Lock.Unlock();
    });
    // The calls below prove something only while the lock is held, so they wait for the holder to
    // have it.
    while (!bHeld)
        std::this_thread::yield();

    const bool bFirst = Store.RecordBestSplits("hv_aperture", "CPM", 1, 2, "", 0, 10, false);
    const bool bSecond = Store.RecordBestSplits("hv_aperture", "CPM", 1, 2, "", 1, 20, false);
    const FSplits Shown = Store.FindBestSplits("hv_aperture", "CPM", 1, 2, "", false);
    // Must come before the join, or the holder would sit out its deadline and report that the
    // calls had blocked.
    bReturned = true;
    Holder.join();

    EXPECT_FALSE(bHolderGaveUp) << "the game thread waited for the lock";
    EXPECT_TRUE(bFirst);
    EXPECT_TRUE(bSecond);
    EXPECT_EQ(Shown, (FSplits{10, 20})) << "the improvement shows at once";
    ASSERT_TRUE(Store.WaitForBestSplitWrites()) << Offline->LastWriteError;
    EXPECT_EQ(FileSplits("hv_aperture"), hv::FZvkJson::parse("[10, 20]")) << "the newest snapshot reached the file";
}

TEST_F(ZvkBestSplits, AFileHeldByAnotherInstanceFailsTheWriteNotTheRun)
{
    Store.Load();
    hv::FZvkFileLock OtherInstance;
    // Taking the lock file beside the splits file plays the part of another game process that is
    // saving.
    ASSERT_TRUE(OtherInstance.TryAcquire(PathOf("best_splits.json.lock")));
    EXPECT_TRUE(Store.RecordBestSplits("hv_aperture", "CPM", 1, 2, "", 0, 10, false));
    // The record succeeded because memory took the time; only the wait reports that the write
    // failed.
    EXPECT_FALSE(Store.WaitForBestSplitWrites());
    const std::shared_ptr<FZvkBestSplits>& Offline = Store.GetBestSplitStore(false);
    EXPECT_EQ(Offline->LastWriteError,
              "The profile is being saved by another process, or " + Profile.Path + " is not writable. Try again.");
    EXPECT_FALSE(Exists("best_splits.json"));

    OtherInstance.Release();
    // The 10 was not lost with the failed write. It stayed in memory, so this write carries both
    // checkpoints.
    EXPECT_TRUE(Store.RecordBestSplits("hv_aperture", "CPM", 1, 2, "", 1, 20, false));
    EXPECT_TRUE(Store.WaitForBestSplitWrites());
    EXPECT_EQ(Offline->LastWriteError, "");
    EXPECT_EQ(FileSplits("hv_aperture"), hv::FZvkJson::parse("[10, 20]")) << "the next write carries the earlier improvement";
}

TEST_F(ZvkBestSplits, ANewerBuildsFileIsReadButNeverWritten)
{
    const std::string Newer = R"({"version": 2, "boards": [{"course": "hv_aperture", "mode": "CPM", "mapHash": 4660,
        "rulesHash": 48879, "splits": [10, null]}]})";
    Write("best_splits.json", Newer);
    std::shared_ptr<FZvkBestSplits> Splits = Open();
    EXPECT_TRUE(Splits->bReadOnly);
    EXPECT_EQ(Splits->ReadOnlyReason, "best_splits.json was written by a newer build.");
    EXPECT_EQ(Found(*Splits, Aperture), (FSplits{10, -1}));
    // A read-only store still accepts improvements and shows them; only the way to the disk is
    // closed.
    EXPECT_TRUE(Splits->Merge(Aperture, {9, 8}));
    EXPECT_TRUE(Splits->Merge(Alpha, {3}));
    EXPECT_EQ(Found(*Splits, Aperture), (FSplits{9, 8})) << "held in memory";
    // With no write to wait for the answer is true, so success here does not mean that something
    // was saved. The count on the next line tells the two apart.
    EXPECT_TRUE(Splits->WaitForPendingWrite(5));
    EXPECT_EQ(Splits->WritesDone, 0);
    EXPECT_EQ(Read("best_splits.json"), Newer);

    std::string Error;
    // Calls the writer directly on a fresh store, past the scheduling, to show that the writer
    // refuses a newer file by itself.
    EXPECT_FALSE(Open()->WriteFile(Splits->Boards, Error));
    EXPECT_EQ(Error, "best_splits.json was written by a newer build; it is not written over.");
    EXPECT_EQ(Read("best_splits.json"), Newer);
}

TEST_F(ZvkBestSplits, AnUnreadableFileMakesTheStoreReadOnly)
{
    // One byte above the limit, so the size is what makes the file unreadable.
    Write("best_splits.json", std::string(ZvkBestSplitsFileLimit + 1, ' '));
    std::shared_ptr<FZvkBestSplits> Splits = Open();
    EXPECT_TRUE(Splits->bReadOnly);
    EXPECT_EQ(Splits->ReadOnlyReason,
              "Cannot safely read " + PathOf("best_splits.json") + " (file size is outside the supported limit).");
    EXPECT_TRUE(Splits->Merge(Aperture, {10}));
    EXPECT_TRUE(Splits->WaitForPendingWrite(5));
    EXPECT_EQ(Splits->WritesDone, 0);
    EXPECT_EQ(hv::ZvkFileSize(PathOf("best_splits.json")), ZvkBestSplitsFileLimit + 1);
}

TEST_F(ZvkBestSplits, ADamagedFileIsBackedUpByTheFirstWrite)
{
    // Cut short, and whole but with every value of the wrong type.
    for (const std::string Damaged : {"{\"version\": 1, \"boards\": [", "{\"version\": \"one\", \"boards\": {\"a\": 1}}"})
    {
        // Removes the backup of the pass before, so that the single backup counted below belongs
        // to this pass.
        for (const std::string& Old : NamesWith(".corrupt-"))
            std::filesystem::remove(PathOf(Old));
        Write("best_splits.json", Damaged);
        std::shared_ptr<FZvkBestSplits> Splits = Open();
        // Damage differs from a newer or oversized file: the store starts empty and stays
        // writable, and the old bytes move to a backup when it first writes.
        EXPECT_FALSE(Splits->bReadOnly);
        EXPECT_TRUE(Splits->Boards.empty());
        ASSERT_TRUE(Splits->Merge(Aperture, {10}));
        ASSERT_TRUE(Splits->WaitForPendingWrite(5)) << Splits->LastWriteError;
        const std::vector<std::string> Backups = NamesWith(".corrupt-");
        ASSERT_EQ(Backups.size(), 1u) << Damaged;
        EXPECT_EQ(Read(Backups[0]), Damaged);
        EXPECT_EQ(FileSplits("hv_aperture"), hv::FZvkJson::parse("[10]"));
    }
}

TEST_F(ZvkBestSplits, TwoInstancesKeepEachOthersBoards)
{
    // This store is never reopened below, so its memory knows nothing of what the other one
    // writes.
    std::shared_ptr<FZvkBestSplits> Mine = Open();
    ASSERT_TRUE(Mine->Merge(Aperture, {10, 20, 30}));
    ASSERT_TRUE(Mine->WaitForPendingWrite(5));

    // Another game instance loads after that, improves two checkpoints and a
    // board of its own.
    std::shared_ptr<FZvkBestSplits> Theirs = Open();
    // 15 beats 20, 35 loses to 30 and 40 is new, so the file then holds 10, 15, 30, 40.
    ASSERT_TRUE(Theirs->Merge(Aperture, {-1, 15, 35, 40}));
    ASSERT_TRUE(Theirs->Merge(Alpha, {5}));
    ASSERT_TRUE(Theirs->WaitForPendingWrite(5));

    // In this store's memory 9 beats 10, but 25 loses to its own 20. The 15 and 40 expected below
    // can come only from the file, so the write must merge with what is on disk and not replace
    // it.
    ASSERT_TRUE(Mine->Merge(Aperture, {9, 25}));
    ASSERT_TRUE(Mine->WaitForPendingWrite(5)) << Mine->LastWriteError;
    EXPECT_EQ(FileSplits("hv_aperture"), hv::FZvkJson::parse("[9, 15, 30, 40]")) << "each checkpoint keeps the better time";
    EXPECT_EQ(FileSplits("hv_alpha"), hv::FZvkJson::parse("[5]"));
    EXPECT_EQ(ReadJson("best_splits.json")["boards"].size(), 2u);
}

TEST_F(ZvkBestSplits, BoardsTheCatalogueDoesNotKnow)
{
    Write("best_splits.json", R"({"version": 1, "note": "kept", "boards": [
        {"course": "hv_zeta", "mode": "slick", "mapHash": 1, "rulesHash": 2, "splits": [4]},
        {"course": "nowhere", "mode": "CPM", "mapHash": 1, "rulesHash": 2, "splits": [3], "extra": true},
        {"course": "hv_aperture", "mode": "CPM", "mapHash": 1, "rulesHash": 2, "loadout": "rl", "splits": [8, 9]},
        {"course": "hv_aperture", "mode": "cpm", "mapHash": 1.5, "rulesHash": 2, "splits": [1]},
        {"course": "APERTURE", "mode": "CPM", "mapHash": 1, "rulesHash": 2, "loadout": 5, "splits": [1]},
        {"course": "hv_aperture", "mode": "CPM", "mapHash": 1, "rulesHash": 2, "splits": [7, "x", -2, 700000]},
        {"course": "Aperture", "mode": "vq3", "mapHash": 1, "rulesHash": 2, "splits": [6]},
        {"course": "hv_aperture", "mode": "legacy", "mapHash": 1, "rulesHash": 2, "splits": [5, 1]},
        [1, 2]]})");
    std::shared_ptr<FZvkBestSplits> Splits = Open();
    // Three boards remain of nine elements: hv_zeta, the CPM board without a loadout, and the two
    // legacy ones merged, since vq3 is read as LEGACY.
    ASSERT_EQ(Splits->Boards.size(), 3u);
    EXPECT_EQ(Splits->Boards[0].Course, "hv_zeta") << "a valid id outside the catalogue stays";
    EXPECT_EQ(Splits->Boards[0].Mode, "SLICK");
    // "x", -2 and 700000, which is over the limit of 604800, each turn into -1. They keep their
    // slots, so later checkpoints would not shift.
    EXPECT_EQ(Found(*Splits, FZvkBoard{"hv_aperture", "CPM", 1, 2, ""}), (FSplits{7, -1, -1, -1}));
    // The better time wins at each checkpoint: 5 against the earlier 6, and 1 where the earlier
    // board had none.
    EXPECT_EQ(Found(*Splits, FZvkBoard{"hv_aperture", "LEGACY", 1, 2, ""}), (FSplits{5, 1})) << "merged with the earlier vq3 board";

    // Writing replaces only the boards it matches; "rl" matches RL ignoring case.
    ASSERT_TRUE(Splits->Merge(FZvkBoard{"hv_aperture", "CPM", 1, 2, "RL"}, {7.5}));
    ASSERT_TRUE(Splits->Merge(FZvkBoard{"hv_zeta", "SLICK", 1, 2, ""}, {3.5}));
    ASSERT_TRUE(Splits->WaitForPendingWrite(5)) << Splits->LastWriteError;
    const hv::FZvkJson File = ReadJson("best_splits.json");
    EXPECT_EQ(File["note"], "kept");
    // Even the element that is no object, [1, 2], is still counted.
    ASSERT_EQ(File["boards"].size(), 9u) << "nothing appended, nothing dropped";
    EXPECT_EQ(File["boards"][0]["splits"], hv::FZvkJson::parse("[3.5]"));
    EXPECT_EQ(File["boards"][1], hv::FZvkJson::parse(R"({"course": "nowhere", "mode": "CPM", "mapHash": 1, "rulesHash": 2, "splits": [3],
        "extra": true})")) << "an element this program cannot key is left as it was";
    // The "rl" element was not among the boards loaded, so the 9 comes from the file while
    // writing; only the 8 gives way to 7.5.
    EXPECT_EQ(File["boards"][2]["splits"], hv::FZvkJson::parse("[7.5, 9]"));
    EXPECT_EQ(File["boards"][2]["loadout"], "rl");
}

TEST_F(ZvkBestSplits, WaitingWithNothingToDoReturnsAtOnce)
{
    Store.Load();
    EXPECT_TRUE(Store.WaitForBestSplitWrites());
    // A timeout of zero leaves no time to wait, so true means that nothing was pending.
    EXPECT_TRUE(Store.GetBestSplitStore(false)->WaitForPendingWrite(0));
}
