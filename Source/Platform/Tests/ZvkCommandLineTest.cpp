#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <gtest/gtest.h>

namespace
{
class CommandLine : public testing::Test
{
protected:
    void TearDown() override { FZvkCommandLine::SetArguments({}); }
};
}

TEST_F(CommandLine, ValuesAndSwitchesMatchWholeNamesIgnoringCase)
{
    const char* const Argv[] = {"/opt/game/Binaries/Halvorinth", "-zvkprofiledir=/a", "-ZvkProfileDir=/b", "-ZvkNoBoot",
                                "-ZvkRulesRevisionX=2", "-ZvkRulesRevision", "ZvkOfflineOnly", "-ZvkMaster="};
    FZvkCommandLine::Set(8, Argv);

    std::string Value;
    ASSERT_TRUE(FZvkCommandLine::Value("ZvkProfileDir", Value));
    EXPECT_EQ(Value, "/a");
    EXPECT_FALSE(FZvkCommandLine::Value("ZvkRulesRevision", Value)) << "a longer name or a bare switch carries no value";
    ASSERT_TRUE(FZvkCommandLine::Value("ZvkMaster", Value));
    EXPECT_EQ(Value, "");

    EXPECT_TRUE(FZvkCommandLine::Has("zvknoboot"));
    EXPECT_TRUE(FZvkCommandLine::Has("ZvkRulesRevision"));
    EXPECT_FALSE(FZvkCommandLine::Has("ZvkProfileDir")) << "a switch with a value is not a bare switch";
    EXPECT_FALSE(FZvkCommandLine::Has("ZvkOfflineOnly")) << "switches need their dash";
    EXPECT_FALSE(FZvkCommandLine::Has("Halvorinth")) << "the program itself is no argument";
    EXPECT_FALSE(FZvkCommandLine::Has("ZvkNo"));
}

TEST_F(CommandLine, FoldersFollowTheirSwitches)
{
    const std::string Exe = ZvkExecutableDir();
    ASSERT_TRUE(ZvkIsAbsolutePath(Exe));
    const std::string DefaultProject = ZvkPathFolder(Exe);
    EXPECT_EQ(ZvkProjectDir(), DefaultProject);
    EXPECT_EQ(ZvkProjectSavedDir(), DefaultProject + "/Saved");
    EXPECT_EQ(ZvkProfileDir(), DefaultProject + "/Saved/Profile");

    FZvkCommandLine::SetArguments({"-ZvkProjectDir=/srv/hv/./game/", "-ZvkProfileDir=../profiles/me"});
    EXPECT_EQ(ZvkProjectDir(), "/srv/hv/game");
    EXPECT_EQ(ZvkProjectSavedDir(), "/srv/hv/game/Saved");
    EXPECT_EQ(ZvkProfileDir(), DefaultProject + "/profiles/me") << "a relative profile folder is taken from the executable's folder";

    FZvkCommandLine::SetArguments({"-ZvkProjectDir=/srv/hv", "-ZvkProfileDir="});
    EXPECT_EQ(ZvkProfileDir(), "/srv/hv/Saved/Profile") << "an empty switch counts as not given";
}

TEST(Paths, UntrustedRelativePathsStayInsideTheirFolder)
{
    struct FCase
    {
        const char* Relative;
        bool bAccepted;
    };
    const FCase Cases[] = {
        {"Maps/hv_a.map", true},   {"hv_a.map", true},        {"a/b/c", true},         {"", false},
        {"/etc/passwd", false},    {"../x.map", false},       {"Maps/../../x", false}, {"Maps/./x", false},
        {"Maps//x", false},        {"Maps/", false},          {"..", false},           {"Maps\\..\\x", false},
        {"C:/Windows", false},     {"C:x", false},
    };
    for (const FCase& Case : Cases)
    {
        std::string Joined = "untouched";
        EXPECT_EQ(ZvkJoinUntrustedPath("/base", Case.Relative, Joined), Case.bAccepted) << Case.Relative;
        EXPECT_EQ(Joined, Case.bAccepted ? std::string("/base/") + Case.Relative : "untouched") << Case.Relative;
    }
    std::string Joined;
    EXPECT_FALSE(ZvkJoinUntrustedPath("/base", std::string("a\0b", 3), Joined));
}

TEST(Paths, FolderAndNameParts)
{
    EXPECT_EQ(ZvkPathFolder("/a/b/c.map"), "/a/b");
    EXPECT_EQ(ZvkPathFolder("/c.map"), "/");
    EXPECT_EQ(ZvkPathFolder("c.map"), "");
    EXPECT_EQ(ZvkPathFileName("/a/b/c.map"), "c.map");
    EXPECT_EQ(ZvkPathFileName("c.map"), "c.map");
    EXPECT_EQ(ZvkMakeAbsolutePath("x/../y", "/base"), "/base/y");
    EXPECT_EQ(ZvkMakeAbsolutePath("/abs/z", "/base"), "/abs/z");
}

TEST_F(CommandLine, ATextSplitsAtBlanksAndQuotesKeepThem)
{
    FZvkCommandLine::SetFromText("  -ZvkProfileDir=\"/tmp/my profile\"   -ZvkNoBoot \"-Odd Switch\" -Map=\"\"  -Quoted=\"a\"b ");
    EXPECT_EQ(FZvkCommandLine::Arguments(),
              (std::vector<std::string>{"-ZvkProfileDir=/tmp/my profile", "-ZvkNoBoot", "-Odd Switch", "-Map=", "-Quoted=ab"}));
    std::string Value;
    ASSERT_TRUE(FZvkCommandLine::Value("zvkprofiledir", Value));
    EXPECT_EQ(Value, "/tmp/my profile");
    EXPECT_TRUE(FZvkCommandLine::Has("ZVKNOBOOT"));
    ASSERT_TRUE(FZvkCommandLine::Value("Map", Value));
    EXPECT_EQ(Value, "");

    // A program handed its argument vector keeps the quotes the shell left.
    FZvkCommandLine::SetArguments({"-ZvkProfileDir=\"/srv/a b\"", "-Half=\"open"});
    ASSERT_TRUE(FZvkCommandLine::Value("ZvkProfileDir", Value));
    EXPECT_EQ(Value, "/srv/a b");
    ASSERT_TRUE(FZvkCommandLine::Value("Half", Value));
    EXPECT_EQ(Value, "\"open") << "a lone quote is part of the value";
}

TEST_F(CommandLine, ContentAndConfigFoldersLieInTheProject)
{
    FZvkCommandLine::SetArguments({"-ZvkProjectDir=/srv/hv"});
    EXPECT_EQ(ZvkProjectContentDir(), "/srv/hv/Content");
    EXPECT_EQ(ZvkProjectConfigDir(), "/srv/hv/Config");
}
