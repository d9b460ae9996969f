/*
 * Types the q3folder command into a test console and checks both the printed answer and the folder
 * kept in the preferences. Paths are checked before anything is stored; an accepted folder is
 * saved to the profile and its archives are tried at once. A folder given on the command line
 * takes precedence for the session, while the typed one is still stored.
 */
#include "ZvkConsoleTestFixture.h"

#include "Platform/Public/Services/ZvkCommandLine.h"

#include <filesystem>
#include <fstream>

namespace
{
class FZvkConsoleQ3FolderTest : public FZvkConsoleFixture
{
protected:
    // The command line arguments are shared by the whole process, so a folder set by one test
    // would otherwise rule the tests after it.
    void TearDown() override { hv::FZvkCommandLine::SetArguments({}); }

    // A folder whose baseq3 holds a pak0.pk3 of the given bytes.
    std::string MakeInstall(const std::string& Name, const std::string& Pak0Bytes)
    {
        const std::string Install = Folder.Path + "/" + Name;
        std::filesystem::create_directories(Install + "/baseq3");
        // The stream is a temporary and closes at the end of this statement, so the bytes are on
        // disk before a command looks for them.
        std::ofstream(Install + "/baseq3/pak0.pk3", std::ios::binary) << Pak0Bytes;
        return Install;
    }

    // Runs one line and takes what it printed, so each answer is compared without the lines of an
    // earlier command.
    std::vector<std::string> Say(const std::string& Line)
    {
        Run(Line);
        return TakePrinted();
    }
};
}

TEST_F(FZvkConsoleQ3FolderTest, OnlyAFolderHoldingBaseq3Pak0IsTaken)
{
    const std::string Empty = Folder.Path + "/empty";
    std::filesystem::create_directories(Empty + "/baseq3");
    // The baseq3 folder exists and holds an archive, so pak0.pk3 is the one thing missing.
    std::ofstream(Empty + "/baseq3/pak1.pk3") << "x";
    // One case for each check: the path is not absolute, the folder does not exist, the folder
    // lacks the marker file.
    const struct
    {
        std::string Line;
        std::string Said;
    } Refusals[] = {
        {"q3folder games/quake3", "Give the Quake III folder as a full path, such as /home/you/quake3."},
        {"q3folder " + Folder.Path + "/missing", "There is no folder at " + Folder.Path + "/missing."},
        {"q3folder " + Empty, Empty + " holds no baseq3/pak0.pk3: it is not a Quake III folder."},
    };
    for (const auto& Refusal : Refusals)
    {
        EXPECT_EQ(Say(Refusal.Line), Lines{Refusal.Said}) << Refusal.Line;
        // A refusal must leave the preference as it was, here empty.
        EXPECT_EQ(Profile.GetPreferences().q3Install, "") << Refusal.Line;
    }
    EXPECT_EQ(Say("q3folder").front(), "Quake III folder: none chosen.");
}

// The pak0.pk3 here is 9 bytes, shorter than a ZIP end record: the folder
// is kept, and the status says why its files do not load. Cleared, the
// first source tried is the game's own Q3Assets folder, which is missing.
TEST_F(FZvkConsoleQ3FolderTest, ATypedFolderIsKeptAndTriedAtOnce)
{
    const std::string Install = MakeInstall("quake3", "not a zip");
    EXPECT_EQ(Say("q3folder " + Install), (Lines{"Quake III folder set to " + Install + ".", "Status: PK3 archive size is unsupported."}));
    EXPECT_EQ(Profile.GetPreferences().q3Install, Install);
    // Reading the profile back shows the folder was saved, not just held in memory.
    EXPECT_EQ(Reloaded().q3Install, Install) << "saved in the profile";
    EXPECT_EQ(Say("q3folder"), (Lines{"Quake III folder: " + Install + ".", "Status: PK3 archive size is unsupported."}));

    EXPECT_EQ(Say("q3folder none"), (Lines{"Quake III folder cleared: the game's own Q3Assets folders and the installations found are used.",
                                           "Status: No readable PK3 members in baseq3 or defrag."}));
    EXPECT_EQ(Reloaded().q3Install, "");
}

TEST_F(FZvkConsoleQ3FolderTest, TheCommandLineFolderRulesThisSession)
{
    const std::string Install = MakeInstall("typed", "not a zip");
    // Set before the command runs, because the answer depends on it: the status line gives way to
    // a note about the next start.
    hv::FZvkCommandLine::SetArguments({"-ZvkQuake3Dir=/games/q3"});
    EXPECT_EQ(Say("q3folder " + Install), (Lines{"Quake III folder set to " + Install + ".",
                                                 "-ZvkQuake3Dir= names /games/q3 for this session; the folder set here is used from the next start."}));
    // Asked again, the console names the folder in force, not the one just typed.
    EXPECT_EQ(Say("q3folder").front(), "Quake III folder: /games/q3 (given with -ZvkQuake3Dir=).");
}
