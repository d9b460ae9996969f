// The interface's ui.json store against the console that writes the
// console's own values into the same file.
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "ZvkConsoleTestFixture.h"

namespace
{
using FZvkUiSettingsConsoleTest = FZvkConsoleFixture;
}

// The interface's own ui.json store reads what the console wrote.
TEST_F(FZvkUiSettingsConsoleTest, ConsoleValuesInUiJsonAreTheStoresBooleans)
{
    Run("con_timestamps 1");
    Run("s_muteWhenUnfocused 1");
    Run("cg_fovAspectAdjust 0");
    TakePrinted();
    hv::FZvkJson Object;
    ASSERT_TRUE(hv::ZvkParseJson(ZvkTestReadFile(Folder / "ui.json"), Object));
    // Compared without regard to the order of keys.
    EXPECT_EQ(nlohmann::json::parse(Object.dump()),
              nlohmann::json::parse(R"({"consoleTimestamps": true, "muteWhenUnfocused": true, "fovAspectAdjust": false})"));
    const FZvkUiSettingsData Stored = FZvkUiSettings(Folder.Path).Current();
    EXPECT_TRUE(Stored.bConsoleTimestamps);
    EXPECT_EQ(Stored.MuteWhenUnfocused, 1);
    EXPECT_FALSE(Stored.bFovAspectAdjust);
}
