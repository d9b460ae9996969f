// The Startup page in the running game: each row writes ui.json at once,
// keeps the keys it does not own, and never marks the settings dirty.
#include "Game/Kit/Public/ZvkUiSettings.h"
#include "Game/Kit/Public/ZvkUiSettingsStartup.h"
#include "Game/Settings/Public/Tests/ZvkSettingsGameFixture.h"
#include "Game/Settings/StartupPage/ZvkStartupPage.h"

namespace
{
class FZvkStartupPageTest : public FZvkSettingsGameTest
{
protected:
    void Open()
    {
        FZvkUiSettings::Get().Load();
        Type("frontendpage startup");
        ASSERT_TRUE(Menu());
        ASSERT_TRUE(Find("MenuStartup"));
    }
};
}

TEST(FZvkStartupPageRulesTest, SegmentsStoreFullFastOrOffAndNeverAuto)
{
    const struct
    {
        int32_t Index;
        const char* Stored;
    } Cases[] = {{-3, "full"}, {0, "full"}, {1, "fast"}, {2, "off"}, {7, "off"}};
    for (const auto& Case : Cases)
        EXPECT_STREQ(ZvkBootAnimationOfSegment(Case.Index), Case.Stored) << Case.Index;
}

TEST_F(FZvkStartupPageTest, TheBootSegmentsWriteBootAnimationAndKeepEveryOtherKey)
{
    ZvkTestWriteFile(Profile("ui.json"), "{\"bootSeen\": true, \"futureKey\": 7, \"bootAnimation\": \"auto\"}");
    Open();
    EXPECT_EQ(ZvkBootModeFromSetting(ZvkReadBootSettings(ProfileDir).BootAnimation, true), 1) << "auto after the first boot shows Fast";

    for (const auto& [Segment, Stored] : {std::pair{"StartupBoot_0", "full"}, std::pair{"StartupBoot_2", "off"}, std::pair{"StartupBoot_1", "fast"}})
    {
        Press(Segment);
        const hv::FZvkJson Ui = StoredJson("ui.json");
        EXPECT_EQ(Ui.value("bootAnimation", ""), Stored) << Segment;
        EXPECT_EQ(Ui.value("futureKey", 0), 7) << Segment;
        EXPECT_EQ(Ui.value("bootSeen", false), true) << Segment;
    }
    EXPECT_FALSE(Menu()->IsSettingsDirty()) << "ui.json rows never wait for Apply";
}

TEST_F(FZvkStartupPageTest, StartupSoundsAndAutomaticSignInAreWrittenAtOnce)
{
    Open();
    Check("StartupSoundsRow", false, "StartupSoundsCheck");
    EXPECT_EQ(StoredJson("ui.json")["sounds"].value("startup", true), false);
    EXPECT_FALSE(FZvkUiSettings::Get().Current().Sounds.bStartup);
    Check("StartupSoundsRow", true, "StartupSoundsCheck");
    EXPECT_EQ(StoredJson("ui.json")["sounds"].value("startup", false), true);

    Check("StartupAutoSignInRow", true, "StartupAutoSignInCheck");
    EXPECT_EQ(StoredJson("ui.json").value("autoSignIn", false), true);
    FZvkSignInSettings Read;
    std::string Error;
    ASSERT_TRUE(ZvkReadSignInSettings(ProfileDir, Read, Error)) << Error;
    EXPECT_TRUE(Read.bAutoSignIn);
    const auto Box = std::dynamic_pointer_cast<SZvkCheckBox>(Find("StartupAutoSignInCheck"));
    ASSERT_TRUE(Box);
    EXPECT_TRUE(Box->IsChecked.Get());
    EXPECT_FALSE(Menu()->IsSettingsDirty());
}

TEST_F(FZvkStartupPageTest, ADamagedUiJsonRefusesSignInWithAnErrorAndIsLeftAsItIs)
{
    Open();
    const std::string Damaged = "{\"autoSignIn\": tru";
    ZvkTestWriteFile(Profile("ui.json"), Damaged);
    Check("StartupAutoSignInRow", true, "StartupAutoSignInCheck");
    EXPECT_TRUE(Menu()->GetPending().IsStatusError());
    EXPECT_FALSE(Menu()->GetPending().GetStatusText().empty());
    EXPECT_EQ(StoredFile("ui.json"), Damaged);
    const auto Box = std::dynamic_pointer_cast<SZvkCheckBox>(Find("StartupAutoSignInCheck"));
    ASSERT_TRUE(Box);
    EXPECT_FALSE(Box->IsChecked.Get()) << "the check shows what is stored";
}
