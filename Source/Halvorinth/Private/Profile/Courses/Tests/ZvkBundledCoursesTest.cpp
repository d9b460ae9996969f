/*
 * Checks how courses in the game's content folder appear in the course catalog beside those in the
 * profile's maps folder. The fixture points the command line at temporary folders and marks the
 * catalog for a rescan, since both are shared by the whole process. One test builds its own course
 * files, and the other lists the courses of the source tree.
 */
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "ZvkTestFolders.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
std::vector<std::string> IdsOf(const std::vector<FZvkCourseInfo>& Courses)
{
    std::vector<std::string> Ids;
    for (const FZvkCourseInfo& Course : Courses)
        Ids.push_back(Course.Id);
    return Ids;
}

class BundledCourses : public testing::Test
{
protected:
    // The arguments have to be in place before the rescan mark, so that the next scan reads the
    // new folders.
    void Use(const std::string& ProjectDir)
    {
        hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + ProjectDir, "-ZvkProfileDir=" + Profile.Path});
        FZvkCourseCatalog::Get().MarkForRescan();
    }
    // Takes the folders out of the arguments again, so that later tests do not get a catalog built
    // from them.
    void TearDown() override
    {
        hv::FZvkCommandLine::SetArguments({});
        FZvkCourseCatalog::Get().MarkForRescan();
    }
    FZvkTestFolder Project;
    FZvkTestFolder Profile;
};
}

TEST_F(BundledCourses, TheGamesCourseFolderIsListedBesideTheMapsFolder)
{
    const std::string Bundled = Project / "Content/Courses";
    ZvkTestWriteFile(Bundled + "/hv_first_steps.map", "x");
    ZvkTestWriteFile(Bundled + "/hv_first_steps.input", "not a course");
    ZvkTestWriteFile(Bundled + "/hv_harbour.map", "x");
    ZvkTestWriteFile(Bundled + "/hv_harbour.json", R"({"title": "Harbour Run", "credit": "map by Wren"})");
    ZvkTestWriteFile(Bundled + "/hv_empty.map", "");
    // The capitals and the hyphen make this the bad name that the listing leaves out.
    ZvkTestWriteFile(Bundled + "/First-Steps.map", "x");
    ZvkTestWriteFile(Bundled + "/hv_vector.map", "x");
    // The same course downloaded into the profile stays one entry.
    ZvkTestWriteFile(Profile / "maps/hv_first_steps.map", "x");
    Use(Project.Path);

    FZvkCourseCatalog& Catalog = FZvkCourseCatalog::Get();
    // The order goes by title, not by id: "Harbour Run" comes before "hv_first_steps", whose title
    // is its id.
    EXPECT_EQ(IdsOf(Catalog.GetCourseIds()), (std::vector<std::string>{"hv_harbour", "hv_first_steps"}))
        << "Harbour Run, then hv_first_steps; the empty file, the bad name and an own course's id are left out";
    const FZvkCourseInfo* Steps = Catalog.Find("hv_first_steps");
    ASSERT_NE(Steps, nullptr);
    EXPECT_EQ(Steps->Title, "hv_first_steps") << "without a note, named as in the maps folder";
    EXPECT_EQ(Steps->Credit, "original author unknown");
    EXPECT_EQ(Steps->Kind, "Bundled course");
    EXPECT_TRUE(Steps->BuiltInMapPath.empty()) << "only the own courses' runs go to the built-in history files";
    EXPECT_EQ(Steps->LocalMapPath, Profile.Path + "/maps/hv_first_steps.map") << "the maps folder's copy takes over";
    EXPECT_FALSE(ZvkHasBuiltInMapFile("hv_first_steps"));
    EXPECT_TRUE(ZvkIsCourseAvailable("hv_first_steps"));

    const FZvkCourseInfo* Harbour = Catalog.Find("hv_harbour");
    ASSERT_NE(Harbour, nullptr);
    EXPECT_EQ(Harbour->Title, "Harbour Run") << "a note beside the file names it";
    EXPECT_EQ(Harbour->Credit, "map by Wren");
    EXPECT_EQ(Harbour->LocalMapPath, Bundled + "/hv_harbour.map");
    EXPECT_EQ(ZvkCourseVariantPath("hv_harbour", 0, ""), Bundled + "/hv_harbour.map");

    // The id is still found, but as the built-in course; the bundled file of the same name adds no
    // path to it.
    const FZvkCourseInfo* Vector = Catalog.Find("hv_vector");
    ASSERT_NE(Vector, nullptr);
    EXPECT_TRUE(Vector->BuiltInMapPath.empty()) << "an own course's file lives in Maps, not here";
}

TEST_F(BundledCourses, TheRepositorysCoursesAreCounted)
{
    // Reads the real folder, so adding or removing a bundled course means changing the list below.
    Use(ZvkSourceRootDir());
    const std::vector<std::string> Ids = IdsOf(FZvkCourseCatalog::Get().GetCourseIds());
    EXPECT_EQ(Ids, (std::vector<std::string>{"hv_arsenal_smoke", "hv_first_steps"})) << "sorted by title, the ids themselves";
}
