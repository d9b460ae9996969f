/*
 * Checks the course catalogue against a fixture profile whose maps folder holds map files with
 * JSON notes beside them. The tests follow three sources into one list: the built-in table, the
 * scan of the maps folder and descriptors sent by a server. Tests that add files first call
 * MarkForRescan on the shared catalogue, so that the next lookup sees them. Server merges run on a
 * local catalogue object instead. The last test asks by course id, through free functions, for
 * names, paths, loadouts and palettes.
 */
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "ZvkCatalogFixture.h"

#include <algorithm>
#include <sys/stat.h>

namespace
{
// Digest of the fixture's hv_alpha.map, which its note records too. A theme from the server
// reaches that note only when the course carries this value.
const char* const AlphaSha = "5dedbbe0c85a7848a5eb444854a5c648094de5e2ae7262beb655ef15431a66fc";
// Hash of the same file; this value plus one must be turned down in the path checks below. Editing
// the fixture map changes both constants.
constexpr uint32_t AlphaHash = 0x2271d1d2;
constexpr uint32_t VectorHash = 0x03ad2df2;

// Keeps the order of the input, so comparing the result with a literal list checks the sorting as
// well as the members.
std::vector<std::string> IdsOf(const std::vector<FZvkCourseInfo>& Courses)
{
    std::vector<std::string> Ids;
    for (const FZvkCourseInfo& Course : Courses)
        Ids.push_back(Course.Id);
    return Ids;
}

// Goes through the JSON reader, so the theme has passed its checks. ASSERT_TRUE cannot be used in
// a function that returns a value; with EXPECT_TRUE a failure is recorded and the test goes on.
FZvkCourseNote HarbourTheme()
{
    FZvkCourseNote Theme;
    std::string Error;
    const hv::FZvkJson Object = hv::FZvkJson::parse(R"({"name": "Harbour Lights", "road": [0.2, 0.25, 0.3], "accent": [1, 0.5, 0.1],
        "secondary": [0.3, 0.6, 1], "horizon": [0.05, 0.06, 0.1], "pattern": 1, "scale": 1, "sky": 2, "bloom": 1.2})");
    EXPECT_TRUE(ZvkReadCityTheme(Object, Theme, Error)) << Error;
    return Theme;
}

// The digest is well formed but is not that of hv_alpha.map, so a test that needs a match must
// overwrite it.
FZvkCourseDescriptor ServerCourse(const char* Id, const char* Title)
{
    FZvkCourseDescriptor Course;
    Course.Id = Id;
    Course.Title = Title;
    Course.Credit = "map by Server Person";
    Course.Description = "From the server.";
    Course.Size = 100;
    Course.MapHash = 7;
    Course.Sha256 = std::string(64, 'a');
    return Course;
}
}

using CourseCatalog = FZvkCatalogTest;

TEST_F(CourseCatalog, ListsBuiltInAndLocalCoursesWithTheirNotes)
{
    FZvkCourseCatalog& Catalog = FZvkCourseCatalog::Get();
    EXPECT_EQ(FZvkCourseCatalog::GetMapsDir(), Profile.Path + "/maps");
    // The five are alpha, beta, orig_gamma, delta and epsilon. hv_slipstream also has a file in
    // the folder but is already in the table, so it adds nothing to the count.
    EXPECT_EQ(Catalog.GetCourses().size(), 15u + 5u) << "the built-in table and five accepted local files";

    // Asked for in upper case on purpose: the lookup ignores case, while the ids in the list are
    // lower case.
    const FZvkCourseInfo* Alpha = Catalog.Find("HV_ALPHA");
    ASSERT_NE(Alpha, nullptr);
    EXPECT_EQ(Alpha->Title, "Alpha Heights");
    EXPECT_EQ(Alpha->Credit, "map by Wren");
    EXPECT_EQ(Alpha->Description, "Climb the harbour cranes.");
    EXPECT_EQ(Alpha->Kind, "Downloaded course");
    EXPECT_EQ(Alpha->Server, "Harbour Server");
    // A local course carries a full path, whereas a built-in path is relative, as with
    // Maps/hv_vector.map in the next test.
    EXPECT_EQ(Alpha->LocalMapPath, MapsDir + "/hv_alpha.map");
    EXPECT_TRUE(Alpha->BuiltInMapPath.empty());
    EXPECT_TRUE(Alpha->bGameplay);
    EXPECT_TRUE(Alpha->bPatches);
    EXPECT_FALSE(Alpha->bMapWeapons);
    ASSERT_TRUE(Alpha->Theme) << "the note belongs to this very file";
    EXPECT_EQ(Alpha->Theme->Name, "Harbour Lights");

    const FZvkCourseInfo* Beta = Catalog.Find("hv_beta");
    ASSERT_NE(Beta, nullptr);
    EXPECT_EQ(Beta->Title, "Beta Line");
    EXPECT_TRUE(Beta->bWeapons);
    EXPECT_FALSE(Beta->Theme) << "a note whose digest names another file gives no theme";

    const FZvkCourseInfo* Gamma = Catalog.Find("hv_orig_gamma");
    ASSERT_NE(Gamma, nullptr);
    EXPECT_EQ(Gamma->Title, "gamma");
    EXPECT_EQ(Gamma->Credit, "original author unknown");

    EXPECT_EQ(Catalog.Find("hv_delta")->Title, "hv_delta") << "a note title equal to the id is no title";
    ASSERT_NE(Catalog.Find("hv_epsilon"), nullptr) << "the extension compares ignoring case";
    EXPECT_EQ(Catalog.Find("hv_epsilon")->Credit, "original author unknown") << "an unreadable note reads as empty";

    const FZvkCourseInfo* Slipstream = Catalog.Find("hv_slipstream");
    ASSERT_NE(Slipstream, nullptr);
    EXPECT_EQ(Slipstream->Kind, "City adaptation") << "a built-in course found in the maps folder keeps its entry";
    EXPECT_EQ(Slipstream->LocalMapPath, MapsDir + "/hv_slipstream.map");
}

TEST_F(CourseCatalog, RefusesFilesThatAreNoDownloadableCourse)
{
    FZvkCourseCatalog& Catalog = FZvkCourseCatalog::Get();
    // HV_Test and hv_test are one id to Find, so null for both means that neither spelling was
    // listed. Other entries try a hyphen, a dot and a prefix with nothing after it.
    for (const char* Id : {"HV_Test", "hv-test", "hv_test", "hv_", "hv_a.b", "hv_a", "hv_empty"})
        EXPECT_EQ(Catalog.Find(Id), nullptr) << Id;

    const FZvkCourseInfo* Vector = Catalog.Find("hv_vector");
    ASSERT_NE(Vector, nullptr);
    EXPECT_EQ(Vector->BuiltInMapPath, "Maps/hv_vector.map");
    EXPECT_TRUE(Vector->LocalMapPath.empty()) << "own courses cannot be replaced from the maps folder";
    // The entry itself stays in the catalogue, as the dereference shows; a missing map file only
    // empties its path.
    EXPECT_TRUE(Catalog.Find("hv_undercurrent")->BuiltInMapPath.empty()) << "its file is not in the project folder";
}

TEST_F(CourseCatalog, CourseFileSizeLimits)
{
    // The plain limit is 0x800000 bytes, 8 MiB, and is inclusive: hv_exact passes and hv_over, one
    // byte longer, fails. hv_original has that same refused size but gets a side file below.
    // hv_huge is one byte past 64 MiB and fails even with one.
    const std::pair<const char*, off_t> Files[] = {
        {"hv_exact", 0x800000}, {"hv_over", 0x800001}, {"hv_original", 0x800001}, {"hv_huge", 0x4000001}};
    for (const auto& [Id, Size] : Files)
    {
        ZvkTestWriteFile(MapsDir + "/" + Id + ".map", "x");
        // Stretches the file to its size without writing the data, so the large cases stay quick.
        ASSERT_EQ(truncate((MapsDir + "/" + Id + ".map").c_str(), Size), 0);
    }
    ZvkTestWriteFile(MapsDir + "/hv_original.original.json", "{}");
    ZvkTestWriteFile(MapsDir + "/hv_huge.original.json", "{}");

    FZvkCourseCatalog& Catalog = FZvkCourseCatalog::Get().MarkForRescan();
    EXPECT_NE(Catalog.Find("hv_exact"), nullptr);
    EXPECT_EQ(Catalog.Find("hv_over"), nullptr);
    EXPECT_NE(Catalog.Find("hv_original"), nullptr) << "a render export beside it allows up to 64 MiB";
    EXPECT_EQ(Catalog.Find("hv_huge"), nullptr);
}

TEST_F(CourseCatalog, SortsByTitleThenIdAndListsLocalCourses)
{
    ZvkTestWriteFile(MapsDir + "/hv_zz.map", "x");
    ZvkTestWriteFile(MapsDir + "/hv_zz.json", R"({"title": "vector"})");
    FZvkCourseCatalog& Catalog = FZvkCourseCatalog::Get().MarkForRescan();

    const auto& Courses = Catalog.GetCourses();
    // Equal titles are allowed here, since two courses may share one; the next check covers their
    // order.
    for (size_t Index = 1; Index < Courses.size(); ++Index)
        EXPECT_LE(hv::ZvkCompareIgnoreCase(Courses[Index - 1].Title, Courses[Index].Title), 0) << Courses[Index].Id;
    const auto Vector = std::find_if(Courses.begin(), Courses.end(), [](const FZvkCourseInfo& C) { return C.Id == "hv_vector"; });
    ASSERT_NE(Vector + 1, Courses.end());
    // Vector and vector tie when case is ignored, so the ids decide, and hv_vector comes before
    // hv_zz.
    EXPECT_EQ((Vector + 1)->Id, "hv_zz") << "titles equal but for case sort by id";

    // Only courses with a map file appear, so most of the built-in table is absent. The title sets
    // the place: hv_orig_gamma sorts as gamma and so comes before hv_delta.
    EXPECT_EQ(IdsOf(Catalog.GetCourseIds()),
              (std::vector<std::string>{"hv_alpha", "hv_aperture", "hv_beta", "hv_orig_gamma", "hv_delta", "hv_epsilon", "hv_slipstream",
                                        "hv_vector", "hv_zz"}))
        << "Alpha Heights, Aperture, Beta Line, gamma, hv_delta, hv_epsilon, Slipstream, Vector, vector";
}

TEST_F(CourseCatalog, ServerCoursesJoinTheCatalogue)
{
    FZvkCourseCatalog Catalog;
    // One id that is already local, one new id without a title, one that holds a path and one in
    // upper case. The last two must be dropped, not repaired: hv_remote2 is not found either.
    Catalog.MergeServerCourses({ServerCourse("hv_delta", "Delta Run"), ServerCourse("hv_remote", ""),
                                ServerCourse("hv_../escape", "Escape"), ServerCourse("HV_REMOTE2", "Upper")});

    const FZvkCourseInfo* Delta = Catalog.Find("hv_delta");
    ASSERT_NE(Delta, nullptr);
    EXPECT_EQ(Delta->Kind, "Downloaded course") << "listed once, as the local file";
    EXPECT_EQ(Delta->Title, "Delta Run") << "its note has no title of its own";

    const FZvkCourseInfo* Remote = Catalog.Find("hv_remote");
    ASSERT_NE(Remote, nullptr);
    EXPECT_EQ(Remote->Kind, "Downloadable course");
    EXPECT_EQ(Remote->Title, "hv_remote");
    EXPECT_EQ(Remote->Credit, "map by Server Person");
    EXPECT_TRUE(Remote->LocalMapPath.empty());
    EXPECT_EQ(Catalog.Find("hv_../escape"), nullptr);
    EXPECT_EQ(Catalog.Find("hv_remote2"), nullptr);
    // A course known only from the server has no file yet, so this list leaves it out although
    // Find returns it.
    EXPECT_EQ(std::count_if(Catalog.GetCourseIds().begin(), Catalog.GetCourseIds().end(),
                            [](const FZvkCourseInfo& C) { return C.Id == "hv_remote"; }),
              0);

    // A repeat with only a new description changes nothing; a new title does.
    FZvkCourseDescriptor Repeat = ServerCourse("hv_remote", "");
    Repeat.Description = "Rewritten.";
    Catalog.MergeServerCourses({Repeat});
    EXPECT_EQ(Catalog.Find("hv_remote")->Description, "From the server.");
    // The new title makes the merge take the whole entry, so the description ignored a moment ago
    // now arrives with it.
    Repeat.Title = "Remote Reach";
    Catalog.MergeServerCourses({Repeat});
    EXPECT_EQ(Catalog.Find("hv_remote")->Title, "Remote Reach");
    EXPECT_EQ(Catalog.Find("hv_remote")->Description, "Rewritten.");
}

TEST_F(CourseCatalog, ServerThemeIsStoredInTheNoteOfTheSameFile)
{
    FZvkCourseNote Theme = HarbourTheme();
    Theme.Name = "Night Harbour";
    FZvkCourseDescriptor Alpha = ServerCourse("hv_alpha", "Alpha");
    // Gives Alpha the digest of the local file. Beta keeps the made-up one, so the same theme must
    // be stored for the first and not for the second.
    Alpha.Sha256 = AlphaSha;
    Alpha.Theme = Theme;
    FZvkCourseDescriptor Beta = ServerCourse("hv_beta", "Beta");
    Beta.Theme = Theme;

    // Taken before the merge, to compare the bytes of the note afterwards.
    const std::string BetaNote = ZvkTestReadFile(MapsDir + "/hv_beta.json");
    FZvkCourseCatalog Catalog;
    Catalog.MergeServerCourses({Alpha, Beta});

    EXPECT_EQ(Catalog.Find("hv_alpha")->Theme->Name, "Night Harbour") << "the server's theme for the same file wins";
    // Reads the note back from disk, because the catalogue could show the new theme without having
    // saved it.
    FZvkCourseDescriptor Note;
    std::string Server;
    ASSERT_TRUE(ZvkReadCourseNote(MapsDir + "/hv_alpha.json", Note, Server));
    ASSERT_TRUE(Note.Theme);
    EXPECT_EQ(Note.Theme->Name, "Night Harbour");
    EXPECT_EQ(Server, "Harbour Server") << "the other keys of the note stay";
    EXPECT_EQ(ZvkTestReadFile(MapsDir + "/hv_beta.json"), BetaNote) << "a note of another file is left alone";
    EXPECT_FALSE(ZvkWriteCourseNote(MapsDir, Alpha)) << "an equal theme writes nothing";
}

TEST_F(CourseCatalog, NamesPathsLoadoutsAndPalettes)
{
    EXPECT_EQ(ZvkCourseDisplayName("hv_alpha"), "Alpha Heights");
    EXPECT_EQ(ZvkCourseDisplayName("hv_orig_example"), "example");
    // Stripping the prefix would leave an empty name here, so the id is shown whole.
    EXPECT_EQ(ZvkCourseDisplayName("hv_orig_"), "hv_orig_");
    EXPECT_TRUE(ZvkIsCourseAvailable("hv_alpha"));
    EXPECT_TRUE(ZvkIsCourseAvailable("HV_VECTOR"));
    EXPECT_FALSE(ZvkIsCourseAvailable("hv_skysplice"));
    EXPECT_TRUE(ZvkHasBuiltInMapFile("hv_aperture"));
    // hv_alpha is available, but only through the maps folder, which does not count as a built-in
    // file.
    EXPECT_FALSE(ZvkHasBuiltInMapFile("hv_alpha"));

    // A hash of 0 and an empty digest each leave that check out. Where given, both must fit the
    // file: the right hash with a digest of zeros yields no path, and so does a hash that is off
    // by one. Digests compare ignoring case.
    EXPECT_EQ(ZvkCourseVariantPath("hv_vector", 0, ""), "Maps/hv_vector.map");
    EXPECT_EQ(ZvkCourseVariantPath("hv_vector", VectorHash, ""), "Maps/hv_vector.map");
    EXPECT_EQ(ZvkCourseVariantPath("hv_alpha", AlphaHash, ""), MapsDir + "/hv_alpha.map");
    EXPECT_EQ(ZvkCourseVariantPath("hv_alpha", AlphaHash, "5DEDBBE0C85A7848A5EB444854A5C648094DE5E2AE7262BEB655EF15431A66FC"),
              MapsDir + "/hv_alpha.map");
    EXPECT_EQ(ZvkCourseVariantPath("hv_alpha", AlphaHash, std::string(64, '0')), "");
    EXPECT_EQ(ZvkCourseVariantPath("hv_alpha", AlphaHash + 1, ""), "");
    EXPECT_EQ(ZvkCourseVariantPath("hv_nothing", 0, ""), "");

    // Each row is course, requested loadout and result. hv_boomway and hv_arcwell drop RL and PG
    // and keep the rest, so RLPGFJ becomes FJ. A malformed loadout becomes empty, and an unknown
    // course passes a valid one through.
    const std::tuple<const char*, const char*, const char*> Loadouts[] = {
        {"hv_boomway", "RLPGFJ", "FJ"}, {"boomway", "RL", ""},       {"hv_arcwell", "RLPGFJHS", "FJHS"}, {"hv_boomway", "junk", ""},
        {"hv_vector", "junk", ""},      {"hv_vector", "RLPG", "RLPG"}, {"hv_nothing", "PG", "PG"},         {"hv_beta", "HS", "HS"},
    };
    for (const auto& [Course, Loadout, Effective] : Loadouts)
        EXPECT_EQ(ZvkCourseEffectiveLoadout(Course, Loadout), Effective) << Course << " " << Loadout;

    // A palette does not depend on a map file: hv_skysplice was reported as not available above.
    EXPECT_EQ(ZvkLoadCoursePalette("hv_skysplice").Name, "Pearlescent Canopy");
    EXPECT_EQ(ZvkLoadCoursePalette("hv-kestrel-run").Name, "Jade Circuit");
    const FZvkCityPalette Alpha = ZvkLoadCoursePalette("hv_alpha");
    EXPECT_EQ(Alpha.Name, "Harbour Lights");
    EXPECT_EQ(Alpha.Key, "alpha");
    // The note of hv_beta has a digest that does not fit its map, so its theme is ignored and the
    // result equals that of an unknown course.
    EXPECT_EQ(ZvkLoadCoursePalette("hv_beta").Name, "Tidal Transit") << "no theme: the default palette";
    EXPECT_EQ(ZvkLoadCoursePalette("hv_nothing").Name, "Tidal Transit");
}
