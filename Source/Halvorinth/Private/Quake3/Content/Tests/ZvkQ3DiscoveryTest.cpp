/*
 * Checks how game folders are found and ordered: library paths parsed from Steam's text file,
 * candidate folders listed under a home folder, real installs picked from them, and the final list
 * of asset sources. The parsing and source list tests work on strings alone, while the others
 * create folders in a temporary place. The listing may name folders that do not exist; a separate
 * step keeps those with the marker file, in the same order.
 */
#include "Game/Quake3/Public/ZvkQ3Discovery.h"

#include "Game/Quake3/Content/Tests/ZvkContentTempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(Q3Discovery, SteamLibraryPathsComeFromEveryPathKey)
{
    // The doubled backslashes are escapes in the file and come out single. The third block yields
    // nothing: its upper case key is not matched, one path is empty, and the last repeats the
    // first in other letter case.
    const std::string Vdf = "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/racer/.local/share/Steam\"\n\t}\n"
                            "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"D:\\\\Games\\\\Steam\"\n\t\t\"label\"\t\t\"\"\n\t}\n"
                            "\t\"2\" { \"PATH\" \"/ignored/upper/case/key\" \"path\" \"\" \"path\" \"/HOME/RACER/.local/share/steam\" }\n}\n";
    EXPECT_EQ(ZvkParseSteamLibraryFolders(Vdf), (std::vector<std::string>{"/home/racer/.local/share/Steam", "D:\\Games\\Steam"}));
}

TEST(Q3Discovery, FindsInstallsOfAFakeHomeInCandidateOrder)
{
    FContentTempFolder Home;
    const std::string LibraryA = Home.Sub("libraries/a");
    const std::string LibraryB = Home.Sub("libraries/b");
    Home.Put(".steam/steam/steamapps/libraryfolders.vdf",
             "\"libraryfolders\" { \"0\" { \"path\" \"" + LibraryA + "\" } \"1\" { \"path\" \"" + LibraryB + "\" } }");
    Home.Put("libraries/b/steamapps/common/Quake 3 Arena/baseq3/pak0.pk3", "pak");
    // Library a is a candidate like b but has no pak0.pk3, so it must drop out of the installs.
    Home.Put("libraries/a/steamapps/common/Quake 3 Arena/baseq3/pak1.pk3", "no pak0 here");
    Home.Put("GOG Games/Quake III Arena/baseq3/pak0.pk3", "pak");
    // A folder that holds only itself: looking into it must end.
    std::filesystem::create_directories(Home.Sub("Games"));
    // A link to itself. The next two point at each other, so following them fails in the system
    // instead of reaching a folder.
    ASSERT_EQ(symlink(Home.Sub("Games/quake3").c_str(), Home.Sub("Games/quake3").c_str()), 0);
    ASSERT_EQ(symlink(Home.Sub("Games/loop").c_str(), Home.Sub("Games/Quake III Arena").c_str()), 0);
    ASSERT_EQ(symlink(Home.Sub("Games/Quake III Arena").c_str(), Home.Sub("Games/loop").c_str()), 0);

    const std::vector<std::string> Candidates = ZvkListQ3CandidatesIn(Home.Path);
    // The order after the first four is left open here, apart from the last install found below.
    ASSERT_GE(Candidates.size(), 5u);
    EXPECT_EQ(Candidates[0], Home.Sub(".steam/steam/steamapps/common/Quake 3 Arena"));
    EXPECT_EQ(Candidates[1], LibraryA + "/steamapps/common/Quake 3 Arena");
    EXPECT_EQ(Candidates[2], LibraryB + "/steamapps/common/Quake 3 Arena");
    EXPECT_EQ(Candidates[3], Home.Sub(".local/share/Steam/steamapps/common/Quake 3 Arena"));
    // Library b comes before the GOG folder because it stands earlier among the candidates.
    EXPECT_EQ(ZvkFindQ3Installs(Candidates),
              (std::vector<std::string>{LibraryB + "/steamapps/common/Quake 3 Arena", Home.Sub("GOG Games/Quake III Arena")}));
}

TEST(Q3Discovery, InstallMarkerIsPak0InBaseq3)
{
    FContentTempFolder Folder;
    Folder.Put("full/baseq3/pak0.pk3", "pak");
    Folder.Put("chosen/BaseQ3/pak0.pk3", "pak");
    Folder.Put("partial/baseq3/pak1.pk3", "pak");
    // Blanks around the path are ignored, and baseq3 itself may be given, in any letter case and
    // with a slash at its end. A blank path is no install.
    const std::pair<std::string, bool> Cases[] = {
        {Folder.Sub("full"), true},          {" " + Folder.Sub("full") + "\t", true}, {Folder.Sub("chosen/BaseQ3"), true},
        {Folder.Sub("chosen/BaseQ3/"), true}, {Folder.Sub("partial"), false},          {Folder.Sub("partial/baseq3"), false},
        {"", false},                          {"   ", false},
    };
    for (const auto& [Candidate, bInstall] : Cases)
        EXPECT_EQ(ZvkIsQ3Install(Candidate), bInstall) << Candidate;
}

TEST(Q3Discovery, AssetSourcesPutTheChoiceFirstAndListEachFolderOnce)
{
    // Order is priority: the project's folder, its parent's, then the executable's.
    const std::vector<std::string> Own = ZvkOwnQ3AssetFolders("/games/hv", "/games/hv/Binaries/Linux");
    EXPECT_EQ(Own, (std::vector<std::string>{"/games/hv/Q3Assets", "/games/Q3Assets", "/games/hv/Binaries/Linux/Q3Assets"}))
        << "../../../Q3Assets of the executable is the project's parent's, listed once";
    EXPECT_EQ(ZvkListQ3AssetSources("", "/games/hv", "/games/hv/Binaries/Linux", {}), Own);
    // A relative choice is trimmed and taken from the executable's folder. The empty project adds
    // nothing, and going up from /exe stops at the root, giving /Q3Assets. /OPT/q3/ equals /opt/Q3
    // but for letter case and the last slash, so the first spelling stays.
    EXPECT_EQ(ZvkListQ3AssetSources(" relative/q3/ ", "", "/exe", {"/opt/Q3", "/OPT/q3/", "/srv/q3"}),
              (std::vector<std::string>{"/exe/relative/q3", "/exe/Q3Assets", "/Q3Assets", "/opt/Q3", "/srv/q3"}));
}
