/*
 * Checks how the boot and sign-in settings are read from and written to ui.json in a folder, with
 * a temporary folder for each scenario. Reading falls back to defaults on missing or damaged
 * content, while writing changes its own keys and keeps the others. A damaged file is refused by
 * the writers and stays byte for byte as it was, so a user's settings are not lost to a failed
 * parse.
 */
#include "Game/Kit/Public/ZvkUiSettingsStartup.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Uses EXPECT rather than ASSERT because a gtest ASSERT can only stand in a function that returns
// void. A file that does not parse fails the calling test.
hv::FZvkJson ReadBack(const FZvkTestFolder& Folder)
{
    hv::FZvkJson Json;
    EXPECT_TRUE(hv::ZvkParseJson(ZvkTestReadFile(Folder / "ui.json"), Json));
    return Json;
}
}

// The modes are 2 for off, 1 for fast and 0 for the full animation. Case does not matter, and auto
// means full until a boot was seen and fast afterwards. Unknown text gives 0 even when a boot was
// seen, and near misses such as "of" and "faster" count as unknown.
TEST(UiSettingsStartup, BootModeFollowsTheTextAndWhetherABootWasSeen)
{
    const struct
    {
        const char* Text;
        bool bSeen;
        uint8_t Mode;
    } Cases[] = {
        {"off", false, 2}, {"OFF", true, 2},   {"fast", false, 1}, {"Fast", true, 1},     {"auto", false, 0},
        {"AUTO", true, 1}, {"full", true, 0},  {"", true, 0},      {"faster", false, 0},  {"of", true, 0},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkBootModeFromSetting(Case.Text, Case.bSeen), Case.Mode) << Case.Text << " seen " << Case.bSeen;
}

// An accepted word keeps the spelling of the file, so "Fast" is not lowered. The number 1 does not
// count as true for bootSeen. The last case lacks its closing brace, and its readable "off" is
// ignored along with the rest.
TEST(UiSettingsStartup, BootSettingsReadOnlyAcceptedValues)
{
    const struct
    {
        const char* Json;
        const char* Animation;
        bool bSeen;
    } Cases[] = {
        {R"({"bootAnimation": "Fast", "bootSeen": true})", "Fast", true},
        {R"({"bootAnimation": "slow", "bootSeen": 1})", "auto", false},
        {R"({"bootAnimation": 2})", "auto", false},
        {R"({"bootAnimation": "off")", "auto", false},
    };
    for (const auto& Case : Cases)
    {
        FZvkTestFolder Folder;
        ZvkTestWriteFile(Folder / "ui.json", Case.Json);
        const FZvkBootSettings Read = ZvkReadBootSettings(Folder.Path);
        EXPECT_EQ(Read.BootAnimation, Case.Animation) << Case.Json;
        EXPECT_EQ(Read.bBootSeen, Case.bSeen) << Case.Json;
    }
    // No file at all reads like a file without the keys.
    FZvkTestFolder Empty;
    EXPECT_EQ(ZvkReadBootSettings(Empty.Path).BootAnimation, "auto");
}

TEST(UiSettingsStartup, MarkingTheBootSeenKeepsTheOtherKeys)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "ui.json", R"({"bootAnimation": "auto", "nameTone": "graphite", "extra": [1, 2]})");
    std::string Error;
    ASSERT_TRUE(ZvkMarkBootSeen(Folder.Path, Error)) << Error;
    const hv::FZvkJson Written = ReadBack(Folder);
    EXPECT_EQ(Written.at("bootSeen"), true);
    EXPECT_EQ(Written.at("nameTone"), "graphite");
    EXPECT_EQ(Written.at("extra").size(), 2u);
    // Joins the write to the next start: auto with the boot now seen selects mode 1, where it gave
    // 0 before.
    EXPECT_EQ(ZvkBootModeFromSetting(ZvkReadBootSettings(Folder.Path).BootAnimation, ZvkReadBootSettings(Folder.Path).bBootSeen), 1);

    FZvkTestFolder Damaged;
    ZvkTestWriteFile(Damaged / "ui.json", "{\"bootSeen\": fal");
    EXPECT_FALSE(ZvkMarkBootSeen(Damaged.Path, Error));
    EXPECT_FALSE(Error.empty());
    // The refused write must not repair, cut or replace the damaged text.
    EXPECT_EQ(ZvkTestReadFile(Damaged / "ui.json"), "{\"bootSeen\": fal");
}

TEST(UiSettingsStartup, SignInSettingsRoundTripAndKeepEverythingElse)
{
    FZvkTestFolder Folder;
    FZvkSignInSettings Read;
    std::string Error;
    ASSERT_TRUE(ZvkReadSignInSettings(Folder.Path, Read, Error)) << "a missing file is no error";
    EXPECT_FALSE(Read.bAutoSignIn);

    ZvkTestWriteFile(Folder / "ui.json", R"({"signInServer": "race.example:27960", "autoSignIn": false, "reduceMotion": true})");
    ASSERT_TRUE(ZvkReadSignInSettings(Folder.Path, Read, Error)) << Error;
    EXPECT_EQ(Read.SignInServer, "race.example:27960");
    Read.bAutoSignIn = true;
    ASSERT_TRUE(ZvkWriteSignInSettings(Folder.Path, Read, Error)) << Error;
    const hv::FZvkJson Written = ReadBack(Folder);
    EXPECT_EQ(Written.at("autoSignIn"), true);
    EXPECT_EQ(Written.at("signInServer"), "race.example:27960");
    EXPECT_EQ(Written.at("reduceMotion"), true);
}

TEST(UiSettingsStartup, SignInSettingsRefuseDamageAndOverlongServers)
{
    FZvkTestFolder Folder;
    const std::string Broken = R"({"autoSignIn": true,)";
    ZvkTestWriteFile(Folder / "ui.json", Broken);
    FZvkSignInSettings Read;
    // Starts from true so the check below shows that a failed read clears the flag, and does not
    // merely leave a default alone.
    Read.bAutoSignIn = true;
    std::string Error;
    EXPECT_FALSE(ZvkReadSignInSettings(Folder.Path, Read, Error));
    EXPECT_FALSE(Read.bAutoSignIn) << "a damaged file leaves automatic sign-in off";
    EXPECT_EQ(Error, "UI settings are damaged; the file was left unchanged.");
    EXPECT_FALSE(ZvkWriteSignInSettings(Folder.Path, FZvkSignInSettings{true, ""}, Error));
    EXPECT_EQ(Error, "UI settings are damaged; the file was left unchanged.");
    EXPECT_EQ(ZvkTestReadFile(Folder / "ui.json"), Broken);

    FZvkTestFolder Clean;
    // The limit is 256 characters inclusive: 256 is written, even into a folder without a file,
    // and 257 is refused.
    EXPECT_TRUE(ZvkWriteSignInSettings(Clean.Path, FZvkSignInSettings{false, std::string(256, 's')}, Error)) << Error;
    EXPECT_FALSE(ZvkWriteSignInSettings(Clean.Path, FZvkSignInSettings{true, std::string(257, 's')}, Error));
    EXPECT_EQ(Error, "Server address is too long.");
    EXPECT_EQ(ReadBack(Clean).at("autoSignIn"), false) << "the refused write changed nothing";
}
