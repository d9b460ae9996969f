#include "Platform/Private/Files/ZvkFolderFiles.h"
#include "ZvkTestSupport.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

namespace
{
std::vector<std::string> SortedNames(const std::filesystem::path& Folder)
{
    std::vector<std::string> Names;
    const auto Files = hv::ZvkFolderFiles(Folder);
    for (const hv::FZvkFolderFile& File : *Files)
        Names.push_back(std::filesystem::path(File.Path).filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
}

// Sets the folder's change time an hour back, as a folder shipped with the
// game has, so that its listing may be kept.
void Settle(const std::filesystem::path& Folder)
{
    std::filesystem::last_write_time(Folder, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}
}

TEST(FolderFiles, ListsRegularFilesOnlyWithTheirStems)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "T_Led.Red.PNG", "b");
    ZvkTestWriteFile(Folder / "a.wav", "a");
    std::filesystem::create_directory(Folder / "sub");
    EXPECT_EQ(SortedNames(Folder.Path), (std::vector<std::string>{"T_Led.Red.PNG", "a.wav"}));
    const auto Files = hv::ZvkFolderFiles(Folder.Path);
    for (const hv::FZvkFolderFile& File : *Files)
        if (File.Path == Folder / "T_Led.Red.PNG")
        {
            EXPECT_EQ(File.Stem, "T_Led.Red");
            EXPECT_EQ(File.LowerStem, "t_led.red");
        }
    EXPECT_TRUE(hv::ZvkFolderFiles(Folder / "absent")->empty());
}

TEST(FolderFiles, AKeptListingFollowsEveryChangeOfTheFolder)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "one", "1");
    Settle(Folder.Path);
    EXPECT_EQ(SortedNames(Folder.Path), (std::vector<std::string>{"one"}));
    EXPECT_EQ(hv::ZvkFolderFiles(Folder.Path), hv::ZvkFolderFiles(Folder.Path)) << "a settled folder is read once";

    // Each change moves the folder's time to now: read again at once.
    ZvkTestWriteFile(Folder / "two", "2");
    EXPECT_EQ(SortedNames(Folder.Path), (std::vector<std::string>{"one", "two"}));
    Settle(Folder.Path);
    EXPECT_EQ(SortedNames(Folder.Path), (std::vector<std::string>{"one", "two"}));
    std::filesystem::remove(Folder / "one");
    EXPECT_EQ(SortedNames(Folder.Path), (std::vector<std::string>{"two"}));
    Settle(Folder.Path);
    std::filesystem::rename(Folder / "two", Folder / "three");
    EXPECT_EQ(SortedNames(Folder.Path), (std::vector<std::string>{"three"}));
}

TEST(FolderFiles, AFolderChangedJustNowIsNeverKept)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "one", "1");
    const auto JustNow = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
    std::filesystem::last_write_time(Folder.Path, JustNow);
    EXPECT_EQ(SortedNames(Folder.Path), (std::vector<std::string>{"one"}));
    // A file added within the same tick of the folder's clock leaves its
    // time as it was: only a folder read afresh shows it.
    ZvkTestWriteFile(Folder / "two", "2");
    std::filesystem::last_write_time(Folder.Path, JustNow);
    EXPECT_EQ(SortedNames(Folder.Path), (std::vector<std::string>{"one", "two"}));
}
