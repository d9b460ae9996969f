/*
 * Runs the demo store's file operations on real files in the fixture's folder: saving, loading,
 * listing, picking each board's best, choosing the folder and importing old demos. Archives and
 * IDs both come from a number, so a test can name a file or an expected listing by it. The
 * folder's contents are the state that the steps of a test share, so the order of saves, removals
 * and listings matters.
 */
#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include "Game/Demos/Store/ZvkDemoBoardFiling.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkFileSystem.h"

#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using FZvkDemoStoreTest = FZvkDemoFolderTest;

// 1,543 ticks of 8 ms are 12.344 s, within the 17 ms the reader allows
// around the times below.
FZvkDemoArchive Timed(int Number, double Seconds, const char* CreatedAt)
{
    FZvkDemoArchive Archive = ZvkTestDemoArchive(Number, 3, 1543, 2);
    Archive.Meta.Seconds = Seconds;
    Archive.Meta.CreatedAt = CreatedAt;
    return Archive;
}

// The IDs stay in the listing's order, so one comparison checks both which demos are listed and
// how they are sorted.
std::vector<std::string> Ids(const std::vector<FZvkDemoInfo>& Demos)
{
    std::vector<std::string> Out;
    for (const FZvkDemoInfo& Info : Demos)
        Out.push_back(Info.Meta.Id);
    return Out;
}
}

TEST_F(FZvkDemoStoreTest, ASavedDemoLoadsBackAndASecondSaveNeverOverwritesIt)
{
    const FZvkDemoArchive Archive = ZvkTestDemoArchive(1);
    const std::string Path = Save(Archive);
    EXPECT_EQ(Path, Folder + "/hv_test-CPM-" + ZvkTestDemoId(1) + ".hvdemo");
    const std::string First = ZvkTestReadFile(Path);

    FZvkDemoArchive Again = Archive;
    // The ID is kept and the player changed, so the refusal has to go by the ID and not by equal
    // contents.
    Again.Meta.Player = "Someone else";
    std::string SavedPath;
    std::string Error;
    EXPECT_FALSE(ZvkSaveDemoToArchive(Again, SavedPath, Error, Folder));
    EXPECT_EQ(Error, "A demo with this ID already exists; it was not overwritten.");
    EXPECT_EQ(ZvkTestReadFile(Path), First);
    std::vector<std::string> Left;
    ASSERT_TRUE(hv::ZvkListFiles(Folder, ".tmp", Left));
    EXPECT_TRUE(Left.empty()) << "no temporary file stays behind";

    FZvkDemoArchive Loaded;
    ASSERT_TRUE(ZvkLoadDemoFile(Path, Loaded, Error)) << Error;
    EXPECT_EQ(Loaded.FrameData, Archive.FrameData);
    FZvkDemoInfo Info;
    ASSERT_TRUE(ZvkReadDemoInfo(Path, Info, Error)) << Error;
    EXPECT_EQ(Info.FrameCount, Archive.FrameCount());
    EXPECT_EQ(Info.Meta.Player, "Racer");
}

TEST_F(FZvkDemoStoreTest, FilesOutsideTheSizeLimitsOrCutShortAreRefusedAndLeftOutOfTheListing)
{
    const std::string Small = Folder + "/small.hvdemo";
    ZvkTestWriteFile(Small, std::string(31, 'x'));
    const std::string Huge = Folder + "/huge.hvdemo";
    ZvkTestWriteFile(Huge, "x");
    // 67,108,864 bytes are 64 MiB; growing a one-byte file to one byte more tests the limit
    // without writing the data out.
    std::filesystem::resize_file(Huge, 67108864 + 1);
    const std::string Cut = Folder + "/hv_test-CPM-" + ZvkTestDemoId(2) + ".hvdemo";
    // Save has to produce the very path in Cut. The bytes then go back without the last 10, so the
    // start of the file is unharmed and the refusal below comes from the missing end.
    const std::string Whole = ZvkTestReadFile(Save(ZvkTestDemoArchive(2)));
    std::filesystem::remove(Cut);
    ZvkTestWriteFile(Cut, Whole.substr(0, Whole.size() - 10));
    Save(ZvkTestDemoArchive(3));

    for (const std::string& Path : {Small, Huge})
    {
        FZvkDemoArchive Archive;
        std::string Error;
        EXPECT_FALSE(ZvkLoadDemoFile(Path, Archive, Error));
        EXPECT_EQ(Error, "The demo is missing or exceeds the archive size limit.") << Path;
    }
    FZvkDemoInfo Info;
    std::string Error;
    EXPECT_FALSE(ZvkReadDemoInfo(Cut, Info, Error));
    EXPECT_EQ(Error, "Unsupported or incomplete demo header.");
    EXPECT_EQ(Ids(ZvkListDemoFiles(Folder)), std::vector<std::string>{ZvkTestDemoId(3)});
}

TEST_F(FZvkDemoStoreTest, TheBestOfABoardIsTheFewestWholeMillisecondsThenTheOlder)
{
    struct FCase
    {
        double First;
        double Second;
        int Best;
    };
    // 12.3454 s and 12.3456 s are 12,345 and 12,346 ms; 12.3456 s and
    // 12.3458 s are both 12,346 ms, so the older stays.
    const FCase Cases[] = {{12.3456, 12.3454, 2}, {12.3456, 12.3458, 1}};
    for (const FCase& Case : Cases)
    {
        // Both cases reuse the IDs 1 to 3, and a save under an ID already on disk is refused, so
        // the old files have to go first.
        std::filesystem::remove_all(Folder);
        Save(Timed(1, Case.First, "2026-01-01T00:00:00.000Z"));
        Save(Timed(2, Case.Second, "2026-02-01T00:00:00.000Z"));
        // At 12.344 s this demo beats both others, so it would push them out of the best list if
        // its mode did not put it on a board of its own.
        FZvkDemoArchive OtherBoard = Timed(3, 12.344, "2026-03-01T00:00:00.000Z");
        OtherBoard.Meta.Mode = "SLICK";
        Save(OtherBoard);
        EXPECT_EQ(Ids(ZvkListDemoFiles(Folder)), (std::vector<std::string>{ZvkTestDemoId(3), ZvkTestDemoId(2), ZvkTestDemoId(1)})) << "newest first";
        EXPECT_EQ(Ids(ZvkListBestDemos(Folder)), (std::vector<std::string>{ZvkTestDemoId(3), ZvkTestDemoId(Case.Best)}));
    }
}

TEST_F(FZvkDemoStoreTest, TheFolderSwitchesAndTheirOrder)
{
    struct FCase
    {
        std::vector<std::string> Arguments;
        std::string Expected;
    };
    // With both switches given, the demo folder wins and is used as it stands; the profile folder
    // alone gets "/Demos" added.
    const FCase Cases[] = {
        {{"game", "-ZvkDemoDir=/d/demos", "-ZvkProfileDir=/p"}, "/d/demos"},
        {{"game", "-ZvkProfileDir=/p/profile"}, "/p/profile/Demos"},
    };
    // The arguments outlast the test, so they are put back at the end. EXPECT_EQ does not leave
    // the test on a mismatch, so the loop still reaches that step.
    const std::vector<std::string> Before = hv::FZvkCommandLine::Arguments();
    for (const FCase& Case : Cases)
    {
        hv::FZvkCommandLine::SetArguments(Case.Arguments);
        EXPECT_EQ(ZvkGetDemoFolder(), Case.Expected);
    }
    hv::FZvkCommandLine::SetArguments(Before);
}

TEST_F(FZvkDemoStoreTest, TheLegacyImportCopiesOnceAndNeverOverwrites)
{
    const std::string Old = Folder + "/old";
    const std::string New = Folder + "/new";
    ZvkTestWriteFile(Old + "/a.hvdemo", "demo a");
    ZvkTestWriteFile(Old + "/Pending/a.json", "{\"id\":1}");
    ZvkTestWriteFile(New + "/a.hvdemo", "demo a");
    EXPECT_TRUE(ZvkImportLegacyDemos(Old, New)) << "an identical target only gets its marker";
    EXPECT_EQ(ZvkTestReadFile(New + "/Pending/a.json"), "{\"id\":1}");
    std::vector<std::string> Markers;
    // One marker for each imported file: a.hvdemo, whose target was already there, and
    // Pending/a.json, which was copied.
    ASSERT_TRUE(hv::ZvkListFiles(New + "/.legacy-import", ".ok", Markers));
    EXPECT_EQ(Markers.size(), 2u);

    // With the copy gone and its marker left, the next import shows that the marker decides, not
    // whether the target exists.
    std::filesystem::remove(New + "/Pending/a.json");
    EXPECT_TRUE(ZvkImportLegacyDemos(Old, New));
    EXPECT_FALSE(hv::ZvkFileExists(New + "/Pending/a.json")) << "a marked file is never imported again";

    ZvkTestWriteFile(Old + "/b.hvdemo", "demo b");
    ZvkTestWriteFile(New + "/b.hvdemo", "another b");
    EXPECT_FALSE(ZvkImportLegacyDemos(Old, New));
    EXPECT_EQ(ZvkTestReadFile(New + "/b.hvdemo"), "another b");
    EXPECT_EQ(ZvkTestReadFile(Old + "/b.hvdemo"), "demo b");
}
