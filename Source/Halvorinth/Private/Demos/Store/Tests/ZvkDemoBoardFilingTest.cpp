/*
 * Runs the filing of personal best demos against real files in the test folder and then looks at
 * what is on disk. A save is weighed against the best demo of the same board in whole
 * milliseconds; when it wins, the old demo and its pending entry move under Replaced. Steps within
 * a test build on the files left by earlier steps, so their order matters. The number given to an
 * archive also fixes its id and file name, which is how a test finds the demo again.
 */
#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include "Game/Demos/Public/Slots/ZvkPlayerIdentitySource.h"
#include "Game/Demos/Store/ZvkDemoBoardFiling.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using FZvkDemoBoardFilingTest = FZvkDemoFolderTest;

FZvkDemoArchive WithSeconds(int Number, double Seconds)
{
    FZvkDemoArchive Archive = ZvkTestDemoArchive(Number);
    Archive.Meta.Seconds = Seconds;
    return Archive;
}

std::string DemoPath(const std::string& Folder, int Number)
{
    // The map and mode in the name must match those in ZvkTestDemoArchive, or the checks that a
    // file is absent would pass for the wrong reason.
    return Folder + "/hv_test-CPM-" + ZvkTestDemoId(Number) + ".hvdemo";
}

void WriteEntry(const std::string& Path)
{
    // An ofstream does not create missing folders, so the parent has to exist first.
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
    // The temporary stream closes at the end of this statement, so the entry is on disk before the
    // next call looks for it.
    std::ofstream(Path) << "{}";
}

class FZvkFixedIdentity final : public IZvkPlayerIdentity
{
public:
    std::string GetFingerprint() const override { return "ABCD-EF01-2345-6789"; }
};
}

TEST_F(FZvkDemoBoardFilingTest, OnlyAWholeMillisecondFasterIsFiledAndTheOldBestRetiresWithItsEntry)
{
    FZvkPersonalBestFiled Filed;
    ASSERT_TRUE(ZvkSavePersonalBestDemo(WithSeconds(1, 0.080), Folder, Filed));
    EXPECT_EQ(Filed.Status, EZvkPersonalBestFiling::Saved);
    // Written by hand after the save, so that the later replacement has an entry to move along
    // with demo 1.
    WriteEntry(Folder + "/Pending/" + ZvkTestDemoId(1) + ".json");

    // 0.0795 s rounds to 80 ms as well.
    ASSERT_TRUE(ZvkSavePersonalBestDemo(WithSeconds(2, 0.0795), Folder, Filed));
    // A tie is not an improvement. The call still returns true, so the status is what tells a
    // refusal from a save.
    EXPECT_EQ(Filed.Status, EZvkPersonalBestFiling::NotBetter);
    EXPECT_FALSE(hv::ZvkFileExists(DemoPath(Folder, 2)));

    // 79 ms against 80 ms is the smallest gain that counts.
    ASSERT_TRUE(ZvkSavePersonalBestDemo(WithSeconds(3, 0.079), Folder, Filed));
    EXPECT_EQ(Filed.Status, EZvkPersonalBestFiling::SavedReplacing);
    EXPECT_EQ(Filed.SavedPath, DemoPath(Folder, 3));
    EXPECT_TRUE(Filed.Message.empty()) << Filed.Message;
    EXPECT_FALSE(hv::ZvkFileExists(DemoPath(Folder, 1)));
    EXPECT_EQ(Filed.ReplacedPath, Folder + "/Replaced/hv_test-CPM-" + ZvkTestDemoId(1) + ".hvdemo");
    EXPECT_TRUE(hv::ZvkFileExists(Filed.ReplacedPath));
    EXPECT_TRUE(hv::ZvkFileExists(Folder + "/Replaced/Pending/" + ZvkTestDemoId(1) + ".json"));
    EXPECT_FALSE(hv::ZvkFileExists(Folder + "/Pending/" + ZvkTestDemoId(1) + ".json"));
}

TEST_F(FZvkDemoBoardFilingTest, BoardKeysSeparateOwnersSegmentedRunsLoadoutsAndEligibility)
{
    FZvkDemoMeta Meta = ZvkTestDemoArchive(1).Meta;
    // With neither an owner in the meta nor an identity set, the first field stays empty and the
    // key starts with the bar.
    EXPECT_EQ(ZvkDemoBoardKey(Meta), "|hv_test|CPM|1234abcd|00c0ffee|1") << "no owner and no identity";
    ZvkSetPlayerIdentity(std::make_shared<FZvkFixedIdentity>());
    // SHA-256 of "ABCD-EF01-2345-6789", from the openssl tool.
    const std::string Owner = "764b7bb50dccc0fc617e8c32951fd5d2b7557f006921bc6a1b1f3a607d839add";
    EXPECT_EQ(ZvkDemoOwnerHash(), Owner);
    EXPECT_EQ(ZvkDemoBoardKey(Meta), Owner + "|hv_test|CPM|1234abcd|00c0ffee|1") << "an empty owner takes the identity loaded now";
    // The identity outlives this test's locals, so it is cleared here; from now on the owner can
    // only come from the meta.
    ZvkSetPlayerIdentity(nullptr);
    Meta.OwnerHash = Owner;
    Meta.bEligible = false;
    EXPECT_EQ(ZvkDemoBoardKey(Meta), Owner + "|hv_test|CPM|1234abcd|00c0ffee|0");
    // The segmented mark and the loadout are added at the end, leaving the key of a plain run
    // without them.
    Meta.bSegmented = true;
    Meta.Loadout = "rl";
    EXPECT_EQ(ZvkDemoBoardKey(Meta), Owner + "|hv_test|CPM|1234abcd|00c0ffee|0|segmented|rl");
}

TEST_F(FZvkDemoBoardFilingTest, ANewBestNeverRetiresAnotherBoardAndNamesClashInReplacedGetAGuid)
{
    FZvkPersonalBestFiled Filed;
    FZvkDemoArchive Other = WithSeconds(1, 0.080);
    Other.Meta.OwnerHash = std::string(64, 'b');
    ASSERT_TRUE(ZvkSavePersonalBestDemo(Other, Folder, Filed));
    FZvkDemoArchive Segmented = WithSeconds(2, 0.080);
    Segmented.Meta.bSegmented = true;
    ASSERT_TRUE(ZvkSavePersonalBestDemo(Segmented, Folder, Filed));
    // All three demos take 80 ms. On a shared board the later ones would tie and come back as
    // NotBetter.
    ASSERT_TRUE(ZvkSavePersonalBestDemo(WithSeconds(3, 0.080), Folder, Filed));
    EXPECT_EQ(Filed.Status, EZvkPersonalBestFiling::Saved) << "other owners and segmented runs are other boards";

    // The same file name and entry already retired once.
    std::filesystem::create_directories(Folder + "/Replaced/Pending");
    // Copying leaves demo 3 in place as the current best while its name is already taken in
    // Replaced.
    std::filesystem::copy_file(DemoPath(Folder, 3), Folder + "/Replaced/hv_test-CPM-" + ZvkTestDemoId(3) + ".hvdemo");
    WriteEntry(Folder + "/Pending/" + ZvkTestDemoId(3) + ".json");
    WriteEntry(Folder + "/Replaced/Pending/" + ZvkTestDemoId(3) + ".json");
    // The mode is compared ignoring case, so this is the same board.
    FZvkDemoArchive Faster = WithSeconds(4, 0.079);
    Faster.Meta.Mode = "cpm";
    ASSERT_TRUE(ZvkSavePersonalBestDemo(Faster, Folder, Filed));
    EXPECT_EQ(Filed.Status, EZvkPersonalBestFiling::SavedReplacing);
    const std::string RetiredName = hv::ZvkPathFileName(Filed.ReplacedPath);
    // 33 is a guid of 32 digits and its dash, then 12 for the map and mode, 32 for the demo id and
    // 7 for the extension: 84 in all.
    EXPECT_EQ(RetiredName.size(), 33 + std::string("hv_test-CPM-").size() + 32 + 7) << RetiredName;
    EXPECT_TRUE(RetiredName.ends_with("-hv_test-CPM-" + ZvkTestDemoId(3) + ".hvdemo")) << RetiredName;
    std::vector<std::string> Entries;
    ASSERT_TRUE(hv::ZvkListFiles(Folder + "/Replaced/Pending", ".json", Entries));
    EXPECT_EQ(Entries.size(), 2u) << "the clashing entry lands as <id>-<guid>.json";
    // The 79 ms run beats these times too, yet both stay because their boards differ.
    EXPECT_TRUE(hv::ZvkFileExists(DemoPath(Folder, 1)));
    EXPECT_TRUE(hv::ZvkFileExists(Folder + "/hv_test-CPM-" + ZvkTestDemoId(2) + ".hvdemo"));
}

TEST_F(FZvkDemoBoardFilingTest, RetiringKeepsOnlyEachBoardsBestAndTheOlderOfAnEqualTime)
{
    FZvkDemoArchive Older = WithSeconds(1, 0.080);
    Older.Meta.CreatedAt = "2026-01-01T00:00:00.000Z";
    FZvkDemoArchive Newer = WithSeconds(2, 0.080);
    Newer.Meta.CreatedAt = "2026-02-01T00:00:00.000Z";
    // The newer demo goes in first, so keeping whichever was saved first would leave the wrong
    // one.
    Save(Newer);
    Save(Older);
    EXPECT_TRUE(ZvkRetireOlderBestDemos(Folder));
    EXPECT_TRUE(hv::ZvkFileExists(DemoPath(Folder, 1)));
    EXPECT_FALSE(hv::ZvkFileExists(DemoPath(Folder, 2)));
    EXPECT_TRUE(hv::ZvkFileExists(Folder + "/Replaced/hv_test-CPM-" + ZvkTestDemoId(2) + ".hvdemo")) << "a demo without an entry moves alone";
    // A second pass has nothing to move and still reports success.
    EXPECT_TRUE(ZvkRetireOlderBestDemos(Folder)) << "one demo per board moves nothing";
    EXPECT_TRUE(hv::ZvkFileExists(DemoPath(Folder, 1)));
}
