/*
 * Checks how the console's height is read from and written to ui.json in a temporary folder.
 * Reading falls back to 16/27 for anything unusable and limits numbers to 0.25 to 0.9; writing
 * applies the same limits, keeps the other keys and refuses to touch a file it cannot parse.
 */
#include "Game/Console/Public/ZvkConsoleHeight.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "ZvkTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{
class FZvkConsoleHeightTest : public testing::Test
{
protected:
    std::string UiJson() const { return Folder / "ui.json"; }
    void WriteUi(const std::string& Text) const { ZvkTestWriteFile(UiJson(), Text); }

    FZvkTestFolder Folder;
};
}

TEST_F(FZvkConsoleHeightTest, ReadGivesTheDefaultOrTheLimitedValue)
{
    // No file has been written yet, so this is the default for a missing one.
    EXPECT_EQ(ZvkReadConsoleHeight(Folder.Path), 16.0f / 27.0f);
    EXPECT_NEAR(ZvkReadConsoleHeight(Folder.Path), 0.5925926f, 1e-7f);
    // Numbers out of range are pulled to the nearest limit. A string, a missing key, an array at
    // the top or broken text gives the default instead.
    struct FCase
    {
        const char* Json;
        float Height;
    } Cases[] = {
        {R"({"consoleHeight": 2})", 0.9f},     {R"({"consoleHeight": 0.1})", 0.25f}, {R"({"consoleHeight": 0.5})", 0.5f},
        {R"({"consoleHeight": "0.5"})", 16.0f / 27.0f}, {R"({"other": 1})", 16.0f / 27.0f}, {"[0.5]", 16.0f / 27.0f},
        {"{not json", 16.0f / 27.0f},
    };
    for (const FCase& Case : Cases)
    {
        WriteUi(Case.Json);
        EXPECT_EQ(ZvkReadConsoleHeight(Folder.Path), Case.Height) << Case.Json;
    }
}

TEST_F(FZvkConsoleHeightTest, WriteLimitsTheHeightAndKeepsTheOtherKeys)
{
    WriteUi(R"({"muteWhenUnfocused": 1})");
    std::string Error;
    ASSERT_TRUE(ZvkWriteConsoleHeight(Folder.Path, 5.0f, Error)) << Error;
    hv::FZvkJson Object;
    ASSERT_TRUE(hv::ZvkParseJson(ZvkTestReadFile(UiJson()), Object));
    // The file holds the double 0.9. A float 0.9 simply widened would be about 0.89999998 and fail
    // this exact comparison.
    EXPECT_EQ(Object["consoleHeight"].get<double>(), 0.9);
    EXPECT_EQ(Object["muteWhenUnfocused"], 1);
    EXPECT_EQ(ZvkReadConsoleHeight(Folder.Path), 0.9f);

    ASSERT_TRUE(ZvkWriteConsoleHeight(Folder.Path, 0.5f, Error)) << Error;
    EXPECT_EQ(ZvkReadConsoleHeight(Folder.Path), 0.5f);
}

TEST_F(FZvkConsoleHeightTest, WriteMakesAMissingFile)
{
    std::string Error;
    ASSERT_TRUE(ZvkWriteConsoleHeight(Folder.Path, 0.1f, Error)) << Error;
    EXPECT_EQ(ZvkReadConsoleHeight(Folder.Path), 0.25f);
}

TEST_F(FZvkConsoleHeightTest, WriteRefusesABadHeightAndNeverReplacesADamagedFile)
{
    std::string Error;
    // NaN compares false with both limits, so limiting alone would not catch it. Infinity is
    // refused as well and not pulled to 0.9.
    EXPECT_FALSE(ZvkWriteConsoleHeight(Folder.Path, std::numeric_limits<float>::quiet_NaN(), Error));
    EXPECT_EQ(Error, "Invalid console height.");
    EXPECT_FALSE(ZvkWriteConsoleHeight(Folder.Path, std::numeric_limits<float>::infinity(), Error));
    EXPECT_EQ(Error, "Invalid console height.");

    WriteUi("{\"consoleHeight\": 0.4,");
    EXPECT_FALSE(ZvkWriteConsoleHeight(Folder.Path, 0.5f, Error));
    EXPECT_EQ(Error, "ui.json is damaged, so it was left as it is.");
    // The text is unchanged to the byte, so whoever repairs the file finds all that was in it.
    EXPECT_EQ(ZvkTestReadFile(UiJson()), "{\"consoleHeight\": 0.4,");
}
