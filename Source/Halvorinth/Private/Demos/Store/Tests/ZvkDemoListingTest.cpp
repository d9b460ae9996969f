/*
 * Checks what the console command "demos" prints for a folder of saved archives. The fixture names
 * that folder on the command line, Save writes archives straight into it, and the tests run the
 * command and compare the printed lines. The folder hangs off the base fixture's own, so the base
 * must be built first.
 */
#include "ZvkConsoleTestFixture.h"

#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"
#include "Platform/Public/Services/ZvkCommandLine.h"

namespace
{
class FZvkDemoListingTest : public FZvkConsoleFixture
{
protected:
    void SetUp() override { hv::FZvkCommandLine::SetArguments({"-ZvkDemoDir=" + DemoFolder}); }
    void TearDown() override { hv::FZvkCommandLine::SetArguments({}); }

    // Takes the archive by value, so the caller's copy keeps its own time and date.
    void Save(FZvkDemoArchive Archive, double Seconds, const char* CreatedAt)
    {
        Archive.Meta.Seconds = Seconds;
        Archive.Meta.CreatedAt = CreatedAt;
        std::string Path, Error;
        ASSERT_TRUE(ZvkSaveDemoToArchive(Archive, Path, Error, DemoFolder)) << Error;
    }

    std::string DemoFolder = Folder.Path + "/Demos";
};
}

// Two attempts on one board list only the faster; a practice best of
// another style lists with its marks, newest first.
TEST_F(FZvkDemoListingTest, DemosListsEachBoardsBestNewestFirst)
{
    Save(ZvkTestDemoArchive(1), 0.080, "2026-12-19T10:00:00.000Z");
    Save(ZvkTestDemoArchive(2), 0.085, "2026-12-19T11:00:00.000Z");
    FZvkDemoArchive Practice = ZvkTestDemoArchive(3);
    Practice.Meta.Mode = "LEGACY";
    Practice.Meta.bEligible = false;
    Practice.Meta.bPersonalBest = true;
    Save(Practice, 0.072, "2026-12-19T12:00:00.000Z");

    Run("demos");
    // The mode stored as LEGACY prints as VQ3.
    EXPECT_EQ(TakePrinted(), (Lines{"2 local demos \xC2\xB7 " + DemoFolder, ZvkTestDemoId(3) + "  hv_test (VQ3) 0.072 PB practice",
                                    ZvkTestDemoId(1) + "  hv_test (CPM) 0.080"}));
}

TEST_F(FZvkDemoListingTest, AnEmptyOrMissingFolderSaysNone)
{
    Run("demos");
    EXPECT_EQ(TakePrinted(), (Lines{"0 local demos \xC2\xB7 " + DemoFolder}));
}
