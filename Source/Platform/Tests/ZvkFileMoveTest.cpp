#include "Platform/Public/Services/ZvkFileMove.h"
#include "Platform/Public/Services/ZvkFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
std::string Slurp(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

void Write(const std::string& Path, const std::string& Text)
{
    std::ofstream(Path, std::ios::binary) << Text;
}
}

TEST(ZvkFileMoveTest, MovesOntoAFreeNameAndNeverReplacesAnExistingOne)
{
    const std::filesystem::path Folder = std::filesystem::temp_directory_path() / ("zvk_move_" + std::to_string(getpid()));
    std::filesystem::create_directories(Folder);
    const std::string From = (Folder / "a.tmp").string();
    const std::string To = (Folder / "a.hvdemo").string();
    Write(From, "first");
    ASSERT_TRUE(hv::ZvkRenameNoReplace(From, To));
    EXPECT_FALSE(hv::ZvkFileExists(From));
    EXPECT_EQ(Slurp(To), "first");

    Write(From, "second");
    EXPECT_FALSE(hv::ZvkRenameNoReplace(From, To)) << "an existing target is never replaced";
    EXPECT_EQ(Slurp(To), "first");
    EXPECT_EQ(Slurp(From), "second") << "the source stays where it was";

    EXPECT_FALSE(hv::ZvkRenameNoReplace((Folder / "missing").string(), (Folder / "b").string()));
    std::filesystem::remove_all(Folder);
}
