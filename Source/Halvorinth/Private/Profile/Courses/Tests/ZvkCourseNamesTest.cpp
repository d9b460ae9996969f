/*
 * Checks how typed course names, mode names and loadout strings become canonical values or are
 * refused. Course ids are looked up in the catalogue, so those tests use the fixture profile; the
 * name rules need no catalogue and run as plain tests.
 */
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "ZvkCatalogFixture.h"

using CourseNames = FZvkCatalogTest;

TEST_F(CourseNames, CourseIdsNormaliseToKnownCourses)
{
    struct FCase
    {
        std::string Text;
        const char* Id;
    };
    // Case is folded, hyphens become underscores and a missing hv_ is added, but the result must
    // still name a known course. The embedded zero byte is counted in the length, so the text is
    // not cut back to hv_vector. The literal with the accented letter is split because the c would
    // otherwise join the hex escape.
    const FCase Cases[] = {
        {"Vector", "hv_vector"},
        {"hv-vector", "hv_vector"},
        {"HV_VECTOR", "hv_vector"},
        {"kestrel-run", "hv_kestrel_run"},
        {"alpha", "hv_alpha"},
        {"hv vector", ""},
        {"hv_unknown", ""},
        {"", ""},
        {"hv_vector/../x", ""},
        {"../hv_vector", ""},
        {"hv_vector.map", ""},
        {std::string("hv_vector\0", 10), ""},
        {"v\xC3\xA9" "ctor", ""},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkNormalizeCourseId(Case.Text), Case.Id) << Case.Text;
}

TEST_F(CourseNames, LengthLimitCountsTheTextAsGiven)
{
    // 32 characters without the prefix become a 35-character id that no
    // course has; the limit itself is on the given text.
    const std::string Id29 = "hv_" + std::string(29, 'q');
    // The course must exist, or the accepted spellings below would come back empty as well.
    ZvkTestWriteFile(MapsDir + "/" + Id29 + ".map", "{\n}\n");
    FZvkCourseCatalog::Get().MarkForRescan();
    EXPECT_EQ(ZvkNormalizeCourseId(Id29), Id29);
    EXPECT_EQ(ZvkNormalizeCourseId(std::string(29, 'Q')), Id29) << "29 characters and the prefix make 32";
    EXPECT_EQ(ZvkNormalizeCourseId(Id29 + "q"), "") << "33 characters are refused before any lookup";
}

TEST(CourseNameRules, OriginalPrefixIsStrippedInExactCase)
{
    EXPECT_EQ(ZvkStripOriginalPrefix("hv_orig_example"), "example");
    EXPECT_EQ(ZvkStripOriginalPrefix("hv_orig_"), "hv_orig_");
    EXPECT_EQ(ZvkStripOriginalPrefix("HV_ORIG_X"), "HV_ORIG_X");
    EXPECT_EQ(ZvkStripOriginalPrefix("hv_vector"), "hv_vector");
}

TEST(CourseNameRules, ModesAndLoadouts)
{
    // Case is ignored and VQ3 is an alias, but nothing is trimmed: a trailing space refuses the
    // name.
    const std::pair<std::string, const char*> Modes[] = {
        {"VQ3", "LEGACY"}, {"cpm", "CPM"},    {"Flux", "FLUX"}, {"slick", "SLICK"},  {"legacy", "LEGACY"},
        {"halv", ""},      {"", ""},          {"cpm ", ""},     {std::string("cpm\0x", 5), ""},
        {std::string(17, 'a'), ""},
    };
    for (const auto& [Text, Mode] : Modes)
    {
        EXPECT_EQ(ZvkCanonicalMode(Text), Mode) << Text;
        EXPECT_EQ(ZvkNormalizeModeName(Text), Mode) << Text;
    }

    // Codes must stand in the order RL, PG, FJ, HS, each at most once; leaving some out is fine.
    const std::pair<std::string, bool> Loadouts[] = {
        {"", true},      {"RLPG", true},  {"RL", true},     {"RLPGFJHS", true}, {"HS", true},
        {"rlpg", false}, {"PGRL", false}, {"RLRL", false},  {"RLPGFJHSX", false}, {std::string("RL\0", 3), false},
    };
    for (const auto& [Text, bValid] : Loadouts)
    {
        // Starts with old text to show that a refusal clears the output.
        std::string Loadout = "stale";
        EXPECT_EQ(ZvkCanonicalLoadout(Text, Loadout), bValid) << Text;
        EXPECT_EQ(Loadout, bValid ? Text : "") << Text;
    }
}
