/*
 * Tests the process-wide argument store and the path functions, some of which depend on it.
 * Arguments enter as a program's vector, a list or a single text, and are then looked up either as
 * switches with a value or as bare ones. The project and profile folders follow from such lookups,
 * with defaults taken from the executable's place. The remaining path tests set no arguments and
 * so do without the fixture.
 */
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
class CommandLine : public testing::Test
{
protected:
    // The arguments outlive a test, so they are emptied here; otherwise a project folder set by
    // one test would spoil the defaults that another expects.
    void TearDown() override { hv::FZvkCommandLine::SetArguments({}); }
};
}

TEST_F(CommandLine, ValuesAndSwitchesMatchWholeNamesIgnoringCase)
{
    const char* const Argv[] = {"/opt/game/Binaries/Halvorinth", "-zvkprofiledir=/a", "-ZvkProfileDir=/b", "-ZvkNoBoot",
                                "-ZvkRulesRevisionX=2", "-ZvkRulesRevision", "ZvkOfflineOnly", "-ZvkMaster="};
    // The count of 8 includes the program's path in the first place, which is not kept as an
    // argument.
    hv::FZvkCommandLine::Set(8, Argv);

    std::string Value;
    ASSERT_TRUE(hv::FZvkCommandLine::Value("ZvkProfileDir", Value));
    // When a switch is given twice the first one wins, here /a over /b, even though their spelling
    // differs in case.
    EXPECT_EQ(Value, "/a");
    EXPECT_FALSE(hv::FZvkCommandLine::Value("ZvkRulesRevision", Value)) << "a longer name or a bare switch carries no value";
    ASSERT_TRUE(hv::FZvkCommandLine::Value("ZvkMaster", Value));
    EXPECT_EQ(Value, "");

    EXPECT_TRUE(hv::FZvkCommandLine::Has("zvknoboot"));
    EXPECT_TRUE(hv::FZvkCommandLine::Has("ZvkRulesRevision"));
    EXPECT_FALSE(hv::FZvkCommandLine::Has("ZvkProfileDir")) << "a switch with a value is not a bare switch";
    EXPECT_FALSE(hv::FZvkCommandLine::Has("ZvkOfflineOnly")) << "switches need their dash";
    EXPECT_FALSE(hv::FZvkCommandLine::Has("Halvorinth")) << "the program itself is no argument";
    // The start of a name is not enough: ZvkNo does not match -ZvkNoBoot.
    EXPECT_FALSE(hv::FZvkCommandLine::Has("ZvkNo"));
}

TEST_F(CommandLine, FoldersFollowTheirSwitches)
{
    const std::string Exe = hv::ZvkExecutableDir();
    ASSERT_TRUE(hv::ZvkIsAbsolutePath(Exe));
    // Without switches the project is the folder above the executable's: an executable in
    // /x/Binaries gives /x.
    const std::string DefaultProject = hv::ZvkPathFolder(Exe);
    EXPECT_EQ(hv::ZvkProjectDir(), DefaultProject);
    EXPECT_EQ(hv::ZvkProjectSavedDir(), DefaultProject + "/Saved");
    EXPECT_EQ(hv::ZvkProfileDir(), DefaultProject + "/Saved/Profile");

    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=/srv/hv/./game/", "-ZvkProfileDir=../profiles/me"});
    // The path is tidied on the way: the ./ part and the closing slash both disappear.
    EXPECT_EQ(hv::ZvkProjectDir(), "/srv/hv/game");
    EXPECT_EQ(hv::ZvkProjectSavedDir(), "/srv/hv/game/Saved");
    // The ../ climbs from the executable's folder to DefaultProject, so the project folder given
    // in the same arguments plays no part.
    EXPECT_EQ(hv::ZvkProfileDir(), DefaultProject + "/profiles/me") << "a relative profile folder is taken from the executable's folder";

    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=/srv/hv", "-ZvkProfileDir="});
    EXPECT_EQ(hv::ZvkProfileDir(), "/srv/hv/Saved/Profile") << "an empty switch counts as not given";
}

TEST(Paths, UntrustedRelativePathsStayInsideTheirFolder)
{
    struct FCase
    {
        const char* Relative;
        bool bAccepted;
    };
    // Refused are empty and absolute paths, drive letters, backslashes, and any part that is
    // empty, a dot or two dots. Such paths are not tidied first: Maps/./x would stay inside the
    // folder and is refused all the same.
    const FCase Cases[] = {
        {"Maps/hv_a.map", true},   {"hv_a.map", true},        {"a/b/c", true},         {"", false},
        {"/etc/passwd", false},    {"../x.map", false},       {"Maps/../../x", false}, {"Maps/./x", false},
        {"Maps//x", false},        {"Maps/", false},          {"..", false},           {"Maps\\..\\x", false},
        {"C:/Windows", false},     {"C:x", false},
    };
    for (const FCase& Case : Cases)
    {
        // The marker shows that a refused path leaves the output as it was.
        std::string Joined = "untouched";
        EXPECT_EQ(hv::ZvkJoinUntrustedPath("/base", Case.Relative, Joined), Case.bAccepted) << Case.Relative;
        EXPECT_EQ(Joined, Case.bAccepted ? std::string("/base/") + Case.Relative : "untouched") << Case.Relative;
    }
    std::string Joined;
    // The length of 3 keeps the zero byte in the string; built from the bare literal it would end
    // after the a and be an ordinary name.
    EXPECT_FALSE(hv::ZvkJoinUntrustedPath("/base", std::string("a\0b", 3), Joined));
}

TEST(Paths, FolderAndNameParts)
{
    EXPECT_EQ(hv::ZvkPathFolder("/a/b/c.map"), "/a/b");
    // The root's folder is the slash itself, while a name without any folder gives an empty text.
    EXPECT_EQ(hv::ZvkPathFolder("/c.map"), "/");
    EXPECT_EQ(hv::ZvkPathFolder("c.map"), "");
    EXPECT_EQ(hv::ZvkPathFileName("/a/b/c.map"), "c.map");
    EXPECT_EQ(hv::ZvkPathFileName("c.map"), "c.map");
    // The base is put in front before the dots are resolved: /base/x/../y becomes /base/y.
    EXPECT_EQ(hv::ZvkMakeAbsolutePath("x/../y", "/base"), "/base/y");
    EXPECT_EQ(hv::ZvkMakeAbsolutePath("/abs/z", "/base"), "/abs/z");
}

TEST_F(CommandLine, ATextSplitsAtBlanksAndQuotesKeepThem)
{
    // Quotes may stand anywhere in an argument and are dropped, so the last one becomes
    // -Quoted=ab, and a run of blanks produces no empty arguments.
    hv::FZvkCommandLine::SetFromText("  -ZvkProfileDir=\"/tmp/my profile\"   -ZvkNoBoot \"-Odd Switch\" -Map=\"\"  -Quoted=\"a\"b ");
    EXPECT_EQ(hv::FZvkCommandLine::Arguments(),
              (std::vector<std::string>{"-ZvkProfileDir=/tmp/my profile", "-ZvkNoBoot", "-Odd Switch", "-Map=", "-Quoted=ab"}));
    std::string Value;
    ASSERT_TRUE(hv::FZvkCommandLine::Value("zvkprofiledir", Value));
    EXPECT_EQ(Value, "/tmp/my profile");
    EXPECT_TRUE(hv::FZvkCommandLine::Has("ZVKNOBOOT"));
    ASSERT_TRUE(hv::FZvkCommandLine::Value("Map", Value));
    EXPECT_EQ(Value, "");

    // A program handed its argument vector keeps the quotes the shell left.
    hv::FZvkCommandLine::SetArguments({"-ZvkProfileDir=\"/srv/a b\"", "-Half=\"open"});
    // Here the pair of quotes around the value is removed by the lookup, not by splitting.
    ASSERT_TRUE(hv::FZvkCommandLine::Value("ZvkProfileDir", Value));
    EXPECT_EQ(Value, "/srv/a b");
    ASSERT_TRUE(hv::FZvkCommandLine::Value("Half", Value));
    EXPECT_EQ(Value, "\"open") << "a lone quote is part of the value";
}

TEST_F(CommandLine, ContentAndConfigFoldersLieInTheProject)
{
    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=/srv/hv"});
    EXPECT_EQ(hv::ZvkProjectContentDir(), "/srv/hv/Content");
    EXPECT_EQ(hv::ZvkProjectConfigDir(), "/srv/hv/Config");
}

TEST_F(CommandLine, EveryWayOfSettingTheArgumentsMovesTheRevision)
{
    // Readers keep what they looked up until the revision moves: each way of
    // handing the arguments over must move it, even to the same arguments.
    const char* const Argv[] = {"/opt/game/Halvorinth", "-ZvkQuake3Dir=/a"};
    const std::vector<std::function<void()>> Ways{
        [&] { hv::FZvkCommandLine::Set(2, Argv); },
        [] { hv::FZvkCommandLine::SetArguments({"-ZvkQuake3Dir=/a"}); },
        [] { hv::FZvkCommandLine::SetFromText("-ZvkQuake3Dir=/a"); },
        [] { hv::FZvkCommandLine::SetArguments({}); },
    };
    for (size_t Way = 0; Way < Ways.size(); ++Way)
    {
        const uint64_t Before = hv::FZvkCommandLine::Revision();
        Ways[Way]();
        // Only growth is required, not a step of exactly one.
        EXPECT_GT(hv::FZvkCommandLine::Revision(), Before) << "way " << Way;
        const uint64_t After = hv::FZvkCommandLine::Revision();
        std::string Value;
        // The results do not matter, and in the last way the switch is not even there; a lookup
        // must leave the revision alone whether it finds something or not.
        hv::FZvkCommandLine::Value("ZvkQuake3Dir", Value);
        hv::FZvkCommandLine::Has("ZvkNoBoot");
        EXPECT_EQ(hv::FZvkCommandLine::Revision(), After) << "reading leaves the revision, way " << Way;
    }
}
