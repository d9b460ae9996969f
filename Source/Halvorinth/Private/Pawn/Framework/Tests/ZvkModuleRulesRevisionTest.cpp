/*
 * Tests where the rules revision comes from and how it enters the hash of a rule set. The fixture
 * sets up a command line and a project folder for each reading, and the module's start then hands
 * the settled revision to the rules library. The hash tests check which styles, loadouts and
 * course flags count as the same rules, and that a stored hash leads back to its revision.
 * Arguments and revision are process-wide, so the fixture restores both after each test.
 */
#include "Game/Pawn/Public/ZvkModule.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
class FZvkRulesRevisionTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Cleared before the call below, which would otherwise settle on the last test's switch
        // again.
        hv::FZvkCommandLine::SetArguments({});
        // Later tests run under the default revision again.
        ZvkInitRulesRevision();
    }

    // The revision read with the switch (when given) and RulesRevision.txt
    // holding the text (when given).
    int32_t Read(const std::optional<std::string>& Switch, const std::optional<std::string>& File, std::string& OutSource)
    {
        // The cases of one test share the folder, so the file of the case before has to go;
        // otherwise a case without a file would read the old one.
        std::filesystem::remove(Project / "RulesRevision.txt");
        if (File)
            ZvkTestWriteFile(Project / "RulesRevision.txt", *File);
        std::vector<std::string> Arguments = {"-ZvkProjectDir=" + Project.Path};
        if (Switch)
            Arguments.push_back("-ZvkRulesRevision=" + *Switch);
        // Stays in force after the return, so a test can call Read just to prepare the arguments
        // for a module start.
        hv::FZvkCommandLine::SetArguments(Arguments);
        return ZvkReadRulesRevision(OutSource);
    }

    FZvkTestFolder Project;
};

TEST_F(FZvkRulesRevisionTest, TheSwitchThenTheFileThenOne)
{
    struct FCase
    {
        std::optional<std::string> Switch;
        std::optional<std::string> File;
        int32_t Revision;
        const char* Source; // null: the file
    };
    // A whole number on the switch settles the matter even when out of range: "7" gives 1 and the
    // file's 2 is not used. "abc" or an empty switch falls through to the file. There 2.7 is cut
    // to 2 and 4 gives 1, still with the file as source, while "2x" gives the default. The two
    // padded rows mark the length limit: 64 characters are read, 65 are not.
    const std::vector<FCase> Cases = {
        {"3", "2", 3, "the command line"},
        {"2", std::nullopt, 2, "the command line"},
        {"7", "2", 1, "the command line"},
        {"0", "3", 1, "the command line"},
        {"-2", "3", 1, "the command line"},
        {"abc", "2", 2, nullptr},
        {"", "3", 3, nullptr},
        {std::nullopt, " 2 ", 2, nullptr},
        {std::nullopt, "3\r\n", 3, nullptr},
        {std::nullopt, "2.7", 2, nullptr},
        {std::nullopt, "+2", 2, nullptr},
        {std::nullopt, "4", 1, nullptr},
        {std::nullopt, "-3", 1, nullptr},
        {std::nullopt, "x2", 1, "the default"},
        {std::nullopt, "2x", 1, "the default"},
        {std::nullopt, "1.2.3", 1, "the default"},
        {std::nullopt, ".", 1, "the default"},
        {std::nullopt, "   ", 1, "the default"},
        {std::nullopt, "", 1, "the default"},
        {std::nullopt, "2" + std::string(63, ' '), 2, nullptr},
        {std::nullopt, "2" + std::string(64, ' '), 1, "the default"},
        {std::nullopt, std::nullopt, 1, "the default"},
    };
    for (const FCase& Case : Cases)
    {
        std::string Source;
        const std::string Label = "switch " + Case.Switch.value_or("(none)") + ", file '" + Case.File.value_or("(none)") + "'";
        EXPECT_EQ(Read(Case.Switch, Case.File, Source), Case.Revision) << Label;
        // The file's path changes with the test folder, so the table marks it with null and it is
        // built here.
        EXPECT_EQ(Source, Case.Source ? std::string(Case.Source) : Project / "RulesRevision.txt") << Label;
    }
}

TEST_F(FZvkRulesRevisionTest, TheRevisionIsSettledOnceAndHandedToTheLibrary)
{
    std::string Source;
    // Called for the arguments it leaves behind; StartupModule reads them.
    Read("3", std::nullopt, Source);
    FZvkGameModule Module;
    Module.StartupModule();
    EXPECT_EQ(ZvkGetRulesRevision(), 3);
    EXPECT_EQ(zvk_rules_default_revision(), 3);
    zvk_tuning Tuning;
    zvk_tuning_defaults(&Tuning);
    EXPECT_EQ(Tuning.revision, 3) << "new tunings take the default revision";

    // The switch now says 2, but the revision settled at the start is what the getter returns.
    Read("2", std::nullopt, Source);
    EXPECT_EQ(ZvkGetRulesRevision(), 3) << "a change needs a restart";
}

TEST(ZvkModuleRulesHash, BoardsHashTheirNamesAndCourseFlags)
{
    // The four flags default to false, so each check below names just the ones it is about.
    const auto Hash = [](int32_t Revision, const char* Style, const char* Loadout, bool bOwn = false, bool bGameplay = false, bool bPatches = false,
                         bool bWithout = false) { return ZvkRulesHashFor(Revision, Style, Loadout, bOwn, bGameplay, bPatches, bWithout); };
    // Revision 1 with the quake style or none and no loadout hashes to 0.
    EXPECT_EQ(Hash(1, "", ""), 0u);
    EXPECT_EQ(Hash(1, "quake", ""), 0u);
    EXPECT_NE(Hash(1, "cpm", ""), 0u);
    EXPECT_EQ(Hash(1, "CPM", ""), Hash(1, "cpm", ""));
    EXPECT_EQ(Hash(1, "vq3", ""), Hash(1, "legacy", ""));
    EXPECT_NE(Hash(1, "vq3", ""), Hash(1, "cpm", ""));

    EXPECT_EQ(Hash(1, "cpm", "XYZ"), Hash(1, "cpm", "")) << "an unknown set hashes as no set";
    EXPECT_EQ(Hash(1, "cpm", "rl"), Hash(1, "cpm", "")) << "set names are exact";
    EXPECT_NE(Hash(1, "cpm", "RL"), Hash(1, "cpm", ""));
    EXPECT_NE(Hash(1, "cpm", "FJ"), Hash(1, "cpm", "RL"));

    EXPECT_EQ(Hash(1, "cpm", "RL", true), Hash(1, "cpm", "", true)) << "a course with its own weapons drops the movement weapons";
    EXPECT_NE(Hash(1, "cpm", "FJ", true), Hash(1, "cpm", "", true)) << "and keeps Force Jump";
    // The last flag acts like a course's own weapons when no loadout is chosen; with RL chosen, as
    // below, it changes nothing.
    EXPECT_EQ(Hash(1, "cpm", "", false, false, false, true), Hash(1, "cpm", "", true));
    EXPECT_EQ(Hash(1, "cpm", "RL", false, false, false, true), Hash(1, "cpm", "RL")) << "a weapon set of its own keeps the loadout";
    EXPECT_NE(Hash(1, "cpm", "", false, true), Hash(1, "cpm", ""));
    EXPECT_NE(Hash(1, "cpm", "", false, false, true), Hash(1, "cpm", ""));

    EXPECT_NE(Hash(3, "cpm", ""), Hash(1, "cpm", ""));
    // Revisions outside 1 to 3 hash as 1, the same fallback that the reading above uses.
    EXPECT_EQ(Hash(0, "cpm", ""), Hash(1, "cpm", ""));
    EXPECT_EQ(Hash(4, "cpm", ""), Hash(1, "cpm", ""));
}

TEST(ZvkModuleRulesHash, AStoredHashFindsTheRevisionItWasMadeUnder)
{
    zvk_rules Current;
    zvk_rules_defaults(&Current, ZVK_STYLE_CPM);
    zvk_rules_set_loadout(&Current, nullptr, ZVK_LOADOUT_FJ, 3);
    zvk_rules_set_revision(&Current, 3);
    // Differs from Current in the revision alone, so the match has to come from trying other
    // revisions.
    zvk_rules Older = Current;
    zvk_rules_set_revision(&Older, 2);
    ASSERT_NE(zvk_rules_hash(&Older), zvk_rules_hash(&Current));

    zvk_rules Matched{};
    ASSERT_TRUE(ZvkMatchRulesHash(Current, zvk_rules_hash(&Older), Matched));
    EXPECT_EQ(Matched.revision, 2);
    EXPECT_EQ(zvk_rules_hash(&Matched), zvk_rules_hash(&Older));
    ASSERT_TRUE(ZvkMatchRulesHash(Current, zvk_rules_hash(&Current), Matched));
    EXPECT_EQ(Matched.revision, 3);
    zvk_rules First = Current;
    zvk_rules_set_revision(&First, 1);
    ASSERT_TRUE(ZvkMatchRulesHash(Current, zvk_rules_hash(&First), Matched));
    EXPECT_EQ(Matched.revision, 1);

    zvk_rules Untouched{};
    // A marker value, to show that a failed match leaves the output as it was.
    Untouched.style = 77;
    zvk_rules Other;
    zvk_rules_defaults(&Other, ZVK_STYLE_SLICK);
    EXPECT_FALSE(ZvkMatchRulesHash(Current, zvk_rules_hash(&Other), Untouched));
    EXPECT_EQ(Untouched.style, 77u);
}

TEST(ZvkModuleRulesHash, ThisLibraryTellsMovementWeaponsApart)
{
    EXPECT_TRUE(ZvkMovementWeaponsSupported());
}
}
