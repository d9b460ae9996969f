/*
 * Installs staged package versions into a temporary courses folder and checks what is on disk
 * afterwards. FPackageVersion supplies the files and their description, Stage writes them to
 * Courses.Staging, and Install moves them into place. An update may leave out files that the
 * installed version already holds, which is why hv_x.package.json matters: it vouches for the
 * files in place, and it must be gone after a refusal. The last test covers the folder helpers
 * that the install and the download rely on.
 */
#include "Game/Online/Public/Tests/ZvkPackageTestVersion.h"
#include "Game/Online/Public/ZvkPackageInstall.h"
#include "Game/Profile/Public/ZvkPackageFiles.h"
#include "ZvkOpenSslDigest.h"
#include "ZvkPawnTestFixture.h"
#include "ZvkTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace
{
using namespace ZvkPackageTest;

TEST(PackageInstall, InstallsEveryFileAndWritesItsCopies)
{
    FCourses Courses;
    const FPackageVersion Version("hv_x.tex/old.png");
    Version.Stage(Courses.Staging);
    std::string Error;
    // The name is cleaned before it is noted: two spaces, the 7 letters of Harbour, the control
    // character turned into a space and 30 of the 50 s make 40 characters, and trimming then takes
    // the two leading spaces.
    ASSERT_TRUE(Courses.Install(Version, Error, "  Harbour\x01" + std::string(50, 's'))) << Error;
    for (const auto& [Path, Bytes] : Version.Files)
        EXPECT_EQ(ZvkTestReadFile(Courses.Dir + "/" + Path), Bytes) << Path;
    EXPECT_EQ(ZvkTestReadFile(Courses.Dir + "/hv_x.package.json"), Version.ManifestText) << "byte for byte";
    EXPECT_FALSE(std::filesystem::exists(Courses.Staging));
    const hv::FZvkJson Note = hv::FZvkJson::parse(ZvkTestReadFile(Courses.Dir + "/hv_x.json"));
    EXPECT_EQ(Note["server"], "Harbour " + std::string(30, 's')) << "40 characters, then trimmed";
    // The note holds two digests: sha256 is that of the map alone, package_sha256 that of the
    // whole package as described.
    EXPECT_EQ(Note["sha256"], Sha(GoodMap));
    EXPECT_EQ(Note["package_sha256"], Version.Description.Sha256);
    EXPECT_EQ(Note["gameplay"], true);
    EXPECT_EQ(Note["downloadedAt"].get<std::string>().back(), 'Z');
    EXPECT_TRUE(ZvkIsMapPackageInstalled(Courses.Dir, Version.Description));
    FZvkPackageDescriptor Other = Version.Description;
    // Only the digest differs, so the id alone does not make a package count as installed.
    Other.Sha256 = std::string(64, 'a');
    EXPECT_FALSE(ZvkIsMapPackageInstalled(Courses.Dir, Other)) << "another version";
}

// The second install combines staged files with files in place, then removes what the new list no
// longer names.
TEST(PackageInstall, AnUpdateKeepsWhatIsInPlaceAndRemovesStaleFiles)
{
    FCourses Courses;
    std::string Error;
    const FPackageVersion First("hv_x.tex/old.png");
    First.Stage(Courses.Staging);
    ASSERT_TRUE(Courses.Install(First, Error)) << Error;

    // The new version only stages what changed; the map is vouched for by
    // the installed package.json.
    const FPackageVersion Second("hv_x.tex/new.png");
    // The list names what is left out of staging. The sidecar is staged along with the texture,
    // since it names the texture and so differs too.
    Second.Stage(Courses.Staging, {"hv_x.map", "hv_x.geo/vertices.bin", "hv_x.geo/indices.bin"});
    ASSERT_TRUE(Courses.Install(Second, Error)) << Error;
    EXPECT_TRUE(Courses.Has("hv_x.tex/new.png"));
    EXPECT_FALSE(Courses.Has("hv_x.tex/old.png")) << "stale since the new version";
    EXPECT_EQ(ZvkTestReadFile(Courses.Dir + "/hv_x.map"), GoodMap);
    EXPECT_TRUE(ZvkIsMapPackageInstalled(Courses.Dir, Second.Description));
}

TEST(PackageInstall, ThePlayersOwnMapOfThePackagesNameIsKeptAsideOnceAndAnUpdateReplacesTheInstalledOne)
{
    FCourses Courses;
    const std::string Own = GoodMap + "// made in the editor\n";
    // There is no hv_x.package.json or note beside this map, so nothing marks it as coming from a
    // server and it must be kept.
    ZvkTestWriteFile(Courses.Dir + "/hv_x.map", Own);
    const FPackageVersion First("hv_x.tex/a.png");
    First.Stage(Courses.Staging);
    std::string Error;
    std::string Kept;
    ASSERT_TRUE(ZvkInstallMapPackage(Courses.Dir, First.Description, Courses.Staging, "Harbour", Error, &Kept)) << Error;
    EXPECT_EQ(Kept, "hv_x-own.map");
    EXPECT_EQ(ZvkTestReadFile(Courses.Dir + "/hv_x-own.map"), Own);
    EXPECT_EQ(ZvkTestReadFile(Courses.Dir + "/hv_x.map"), GoodMap);

    // The installed map came from a server: the next version replaces it.
    const FPackageVersion Second("hv_x.tex/a.png", GoodMap + "// second version\n");
    Second.Stage(Courses.Staging);
    ASSERT_TRUE(ZvkInstallMapPackage(Courses.Dir, Second.Description, Courses.Staging, "Harbour", Error, &Kept)) << Error;
    // Kept still held the first install's name before this call, so the empty string shows that
    // the install resets it when no map is set aside.
    EXPECT_EQ(Kept, "");
    EXPECT_FALSE(Courses.Has("hv_x-own-2.map"));
    EXPECT_EQ(ZvkTestReadFile(Courses.Dir + "/hv_x-own.map"), Own);
}

TEST(PackageInstall, RefusesWhatDoesNotMatch)
{
    const struct
    {
        const char* Why;
        // Runs after staging and damages one thing in the files or the description. Replacing the
        // last of 96 bytes keeps the size, so the digest must find it, while a file of two bytes
        // already fails on its length.
        std::function<void(FCourses&, FPackageVersion&)> Spoil;
        std::string Expected;
    } Cases[] = {
        {"staging outside the courses folder",
         [](FCourses& C, FPackageVersion&) { C.Staging = C.Folder / "elsewhere/.package-staging/hv_x-0123456789abcdef"; },
         "its files are not where this game keeps a package's"},
        {"a built-in id", [](FCourses&, FPackageVersion& V) { V.Description.Id = "hv_vector"; },
         "its id is not a course that can be downloaded"},
        {"another package.json", [](FCourses&, FPackageVersion& V) { V.Description.Sha256 = std::string(64, 'b'); },
         "its package.json is not the one the server described"},
        {"a file count the server did not describe", [](FCourses&, FPackageVersion& V) { ++V.Description.Files; },
         "its package.json does not match what the server described"},
        {"one byte changed",
         [](FCourses& C, FPackageVersion&) { ZvkTestWriteFile(C.Staging + "/hv_x.geo/vertices.bin", std::string(95, 'v') + "w"); },
         "hv_x.geo/vertices.bin does not match its SHA-256"},
        {"a short file", [](FCourses& C, FPackageVersion&) { ZvkTestWriteFile(C.Staging + "/hv_x.geo/indices.bin", "ii"); },
         "hv_x.geo/indices.bin did not arrive whole"},
        {"a linked file",
         [](FCourses& C, FPackageVersion& V) {
             // The link's target holds exactly the right bytes, so the refusal is due to the link
             // itself.
             std::filesystem::remove(C.Staging + "/hv_x.geo/indices.bin");
             ZvkTestWriteFile(C.Folder / "outside.bin", V.Files["hv_x.geo/indices.bin"]);
             std::filesystem::create_symlink(C.Folder / "outside.bin", C.Staging + "/hv_x.geo/indices.bin");
         },
         "hv_x.geo/indices.bin did not arrive whole"},
        {"a folder where a file goes", [](FCourses& C, FPackageVersion&) { std::filesystem::create_directories(C.Dir + "/hv_x.tex/new.png"); },
         "could not place hv_x.tex/new.png"},
    };
    for (const auto& Case : Cases)
    {
        FCourses Courses;
        FPackageVersion Version("hv_x.tex/new.png");
        Version.Stage(Courses.Staging);
        Case.Spoil(Courses, Version);
        std::string Error;
        EXPECT_FALSE(Courses.Install(Version, Error)) << Case.Why;
        EXPECT_EQ(Error, Case.Expected) << Case.Why;
        // This must hold even for the folder in the way, where the failure comes while files are
        // being placed: without package.json the course does not pass for installed.
        EXPECT_FALSE(Courses.Has("hv_x.package.json")) << Case.Why;
    }
}

// Both packages are staged undamaged, so the refusal comes from checking the map itself: one
// differs from its description, the other has a world but no place for the player to start.
TEST(PackageInstall, RefusesAMapThatIsNotTheDescribedOne)
{
    const struct
    {
        FPackageVersion Version;
        std::string Expected;
    } Cases[] = {
        {FPackageVersion("hv_x.tex/new.png", GoodMap, 1), "its map is not the one the server described"},
        {FPackageVersion("hv_x.tex/new.png", "{\n\"classname\" \"worldspawn\"\n" + ZvkTestBox(0, 0, 0, 64, 64, 64) + "}\n"),
         "it has no info_player_start"},
    };
    for (const auto& Case : Cases)
    {
        FCourses Courses;
        Case.Version.Stage(Courses.Staging);
        std::string Error;
        EXPECT_FALSE(Courses.Install(Case.Version, Error));
        EXPECT_EQ(Error, Case.Expected);
        EXPECT_FALSE(Courses.Has("hv_x.map")) << "the courses folder is untouched";
    }
}

TEST(PackageInstall, AFileInPlaceThatChangedVoidsTheInstalledCopy)
{
    FCourses Courses;
    std::string Error;
    const FPackageVersion Version("hv_x.tex/new.png");
    Version.Stage(Courses.Staging);
    ASSERT_TRUE(Courses.Install(Version, Error)) << Error;
    // The new content also has 96 bytes, so size alone cannot tell that the file in place was
    // changed.
    ZvkTestWriteFile(Courses.Dir + "/hv_x.geo/vertices.bin", std::string(96, 'x'));
    // Leaving the file out of staging makes the install turn to the one in place, which no longer
    // matches its digest. It then counts as missing, hence the same message as for a short file.
    Version.Stage(Courses.Staging, {"hv_x.geo/vertices.bin"});
    EXPECT_FALSE(Courses.Install(Version, Error));
    EXPECT_EQ(Error, "hv_x.geo/vertices.bin did not arrive whole");
    EXPECT_FALSE(Courses.Has("hv_x.package.json")) << "the next download takes nothing from the installed version";
}

// ZvkClearPackageStaging removes a folder only if it lies in one named .package-staging, spelled
// exactly so, and is not a link. Each refusal is tried before the one call that does remove
// something.
TEST(PackageFiles, ClearsOnlyStagingFolders)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "maps/.package-staging/hv_x-1/a.bin", "a");
    ZvkTestWriteFile(Folder / "maps/keep/a.bin", "a");
    ZvkClearPackageStaging(Folder / "maps/keep");
    EXPECT_TRUE(std::filesystem::exists(Folder / "maps/keep/a.bin"));
    std::filesystem::create_directory_symlink(Folder / "maps/keep", Folder / "maps/.package-staging/link");
    ZvkClearPackageStaging(Folder / "maps/.package-staging/link");
    EXPECT_TRUE(std::filesystem::exists(Folder / "maps/keep/a.bin")) << "a link is never followed";
    ZvkClearPackageStaging(Folder / "maps/.PACKAGE-STAGING/hv_x-1");
    EXPECT_TRUE(std::filesystem::exists(Folder / "maps/.package-staging/hv_x-1")) << "another folder on a case-sensitive disk";
    ZvkClearPackageStaging(Folder / "maps/.package-staging/hv_x-1");
    EXPECT_FALSE(std::filesystem::exists(Folder / "maps/.package-staging/hv_x-1"));
    // The link is a folder in the middle of the path, not its last part, so each step below the
    // given root has to be looked at. It is still there because the clearing above left it alone.
    EXPECT_TRUE(ZvkPathHasReparsePoint(Folder / "maps", ".package-staging/link/a.bin"));
    EXPECT_FALSE(ZvkPathHasReparsePoint(Folder / "maps", "keep/a.bin"));
}
}
