/*
 * Runs a folder watch against real files and compares its answer after each change with the
 * expected one. Watch takes folders, each with the entry names that matter in it, and answers
 * whether a watch stands. Changed tells whether something happened since the last look and, while
 * a watch stands, uses that news up, so a second look straight after must find nothing.
 */
#include "Platform/Public/Services/ZvkFolderWatch.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

// Each change to a watched entry is told once; changes to other entries are
// not told at all.
TEST(FolderWatch, TellsEachChangeOfAWatchedEntryOnce)
{
    FZvkTestFolder Folder;
    const std::string Watched = Folder / "settings.ini";
    const std::string Other = Folder / "other.ini";
    hv::FZvkFolderWatch Watch;
    ASSERT_TRUE(Watch.Watch({{Folder.Path, {"settings.ini"}}}));
    EXPECT_FALSE(Watch.Changed()) << "nothing yet";

    // The rows build on each other and must keep their order: "written again" needs the file that
    // "made" left behind, and "renamed into its place" needs the name that "removed" set free.
    const struct
    {
        const char* Case;
        std::function<void()> Change;
        bool bTold;
    } Cases[] = {
        {"made", [&] { ZvkTestWriteFile(Watched, "a"); }, true},
        {"written again", [&] { ZvkTestWriteFile(Watched, "b"); }, true},
        {"only touched",
         [&] { std::filesystem::last_write_time(Watched, std::filesystem::last_write_time(Watched) + std::chrono::seconds(2)); }, true},
        {"another entry made", [&] { ZvkTestWriteFile(Other, "c"); }, false},
        {"another entry removed", [&] { std::filesystem::remove(Other); }, false},
        {"removed", [&] { std::filesystem::remove(Watched); }, true},
        {"renamed into its place",
         [&]
         {
             // Writing the other entry tells nothing by itself, so the expected news can only come
             // from the rename onto the watched name.
             ZvkTestWriteFile(Other, "d");
             std::filesystem::rename(Other, Watched);
         },
         true},
        {"renamed away", [&] { std::filesystem::rename(Watched, Other); }, true},
    };
    for (const auto& Case : Cases)
    {
        Case.Change();
        EXPECT_EQ(Watch.Changed(), Case.bTold) << Case.Case;
        EXPECT_FALSE(Watch.Changed()) << Case.Case << ", looked at again";
    }
}

TEST(FolderWatch, AFolderGoneOrNeverThereIsTold)
{
    FZvkTestFolder Folder;
    std::filesystem::create_directories(Folder / "inner");
    hv::FZvkFolderWatch Watch;
    ASSERT_TRUE(
        Watch.Watch({{Folder.Path, {"inner", "later"}}, {Folder / "inner", {"settings.ini"}}, {Folder / "later", {"settings.ini"}}}))
        << "a later folder that does not exist is left to the entry of the one above";
    EXPECT_FALSE(Watch.Changed());
    std::filesystem::create_directories(Folder / "later");
    EXPECT_TRUE(Watch.Changed()) << "the missing folder made";
    std::filesystem::remove_all(Folder / "inner");
    EXPECT_TRUE(Watch.Changed()) << "a watched folder removed";

    EXPECT_FALSE(Watch.Watch({{Folder / "absent", {"settings.ini"}}})) << "the first folder must be there";
    // Nothing was altered since the last look, so true here shows that the refused call did not
    // leave the earlier watch to answer.
    EXPECT_TRUE(Watch.Changed()) << "without a watch every look tells a change";
    EXPECT_FALSE(Watch.Watch({})) << "nothing to watch";
    EXPECT_TRUE(Watch.Changed());
}
