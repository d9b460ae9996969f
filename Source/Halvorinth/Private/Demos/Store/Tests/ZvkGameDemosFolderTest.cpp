// demo_folder makes the demo folder and hands it to the desktop's opener.
#include "Game/Demos/Public/ZvkGameDemos.h"
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
class FZvkGameDemosFolderTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        Pawn->Demos.Set(std::make_shared<FZvkGameDemos>(*Pawn, nullptr));
        // Removed last, after the game and its demos are set up, so a folder found later was made
        // by the command and not by the setup.
        std::filesystem::remove_all(DemoFolder());
    }

    // Runs the command as typed input and returns the newest console line, or an empty string when
    // the console holds none.
    std::string TypeDemoFolder()
    {
        Pawn->ExecuteConsoleLine("demo_folder", EZvkCommandSource::Typed);
        const std::vector<std::string> Lines = Pawn->GetConsoleLines();
        return Lines.empty() ? std::string() : Lines.back();
    }

    std::string DemoFolder() const { return ProfileDir + "/Demos"; }
};
}

TEST_F(FZvkGameDemosFolderTest, TheFolderIsMadeAndOpened)
{
    // Put in place before the command is typed and kept until the test ends, since the reply
    // depends on whether an opener works.
    const FZvkTestFolderOpener Opener(true);
    EXPECT_EQ(TypeDemoFolder(), "CONSOLE: Your demo folder is open: " + DemoFolder() + ".");
    EXPECT_TRUE(std::filesystem::is_directory(DemoFolder()));
    EXPECT_EQ(Opener.WaitForOpened(), DemoFolder());
}

TEST_F(FZvkGameDemosFolderTest, WithoutAFileBrowserTheConsoleSaysWhereTheDemosAre)
{
    const FZvkTestFolderOpener Opener(false);
    EXPECT_EQ(TypeDemoFolder(), "CONSOLE: Your demos are in " + DemoFolder() +
                                    ": no file browser could be started (xdg-open is not installed).");
    EXPECT_TRUE(std::filesystem::is_directory(DemoFolder())) << "made all the same, for the player to find";
}
