// The Startup page in the running game: each row writes ui.json at once,
// keeps the keys it does not own, and never marks the settings dirty.
#include "Game/Desktop/Public/ZvkBootScreenHost.h"
#include "Game/Kit/Public/ZvkUiSettingsStartup.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Settings/Public/Tests/ZvkSettingsGameFixture.h"
#include "Game/Settings/StartupPage/ZvkStartupPage.h"

#include <algorithm>

namespace
{
// Opens the Startup page in the running menu. A test that needs a certain ui.json writes it before
// calling Open, because Open loads the settings again before it builds the page.
class FZvkStartupPageTest : public FZvkSettingsGameTest
{
protected:
    void Open()
    {
        FZvkUiSettings::Get().Load();
        Type("frontendpage startup");
        // A failed ASSERT here leaves only Open; the calling test goes on.
        ASSERT_TRUE(Menu());
        ASSERT_TRUE(Find("MenuStartup"));
    }
};
}

// The table runs past both ends: -3 must act like 0 and 7 like 2.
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
    // futureKey stands for a key the page knows nothing about; it has to survive each write along
    // with bootSeen.
    ZvkTestWriteFile(Profile("ui.json"), "{\"bootSeen\": true, \"futureKey\": 7, \"bootAnimation\": \"auto\"}");
    Open();
    EXPECT_EQ(ZvkBootModeFromSetting(ZvkReadBootSettings(ProfileDir).BootAnimation, true), 1) << "auto after the first boot shows Fast";

    // Fast comes after Off, so its press is a real change and not a press on the segment that auto
    // already shows.
    for (const auto& [Segment, Stored] : {std::pair{"StartupBoot_0", "full"}, std::pair{"StartupBoot_2", "off"}, std::pair{"StartupBoot_1", "fast"}})
    {
        Press(Segment);
        // Read from disk after each press, with no Apply in between.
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
    // The fallback is the opposite of the expected value, so a missing key fails the check instead
    // of passing as false. The later reads do the same with false.
    EXPECT_EQ(StoredJson("ui.json")["sounds"].value("startup", true), false);
    // The settings in memory must follow the file, not only the file itself.
    EXPECT_FALSE(FZvkUiSettings::Get().Current().Sounds.bStartup);
    Check("StartupSoundsRow", true, "StartupSoundsCheck");
    EXPECT_EQ(StoredJson("ui.json")["sounds"].value("startup", false), true);

    Check("StartupAutoSignInRow", true, "StartupAutoSignInCheck");
    EXPECT_EQ(StoredJson("ui.json").value("autoSignIn", false), true);
    FZvkSignInSettings Read;
    std::string Error;
    // Reads through the sign-in settings' own reader, which shows that the row writes the key this
    // reader looks for.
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
    // Damaged only after Open, so the page is built from the earlier state and the failure happens
    // on the click. The text breaks off inside the value and cannot be parsed.
    ZvkTestWriteFile(Profile("ui.json"), Damaged);
    Check("StartupAutoSignInRow", true, "StartupAutoSignInCheck");
    EXPECT_TRUE(Menu()->GetPending().IsStatusError());
    EXPECT_FALSE(Menu()->GetPending().GetStatusText().empty());
    // Compared as raw text: the failed change may not repair, shorten or replace the file.
    EXPECT_EQ(StoredFile("ui.json"), Damaged);
    const auto Box = std::dynamic_pointer_cast<SZvkCheckBox>(Find("StartupAutoSignInCheck"));
    ASSERT_TRUE(Box);
    EXPECT_FALSE(Box->IsChecked.Get()) << "the check shows what is stored";
}

TEST(FZvkStartupPageRulesTest, TheReplayShowsFastOnlyForAFastBoot)
{
    // auto depends on whether a boot was seen: fast if so, full if not. For the other values the
    // flag makes no difference; off and unknown words both give the full variant.
    const struct
    {
        const char* Stored;
        bool bSeen;
        const char* Variant;
    } Cases[] = {
        {"fast", false, "fast"}, {"fast", true, "fast"}, {"auto", true, "fast"}, {"auto", false, "full"},
        {"full", true, "full"},  {"off", true, "full"},  {"off", false, "full"}, {"nonsense", true, "full"},
    };
    for (const auto& Case : Cases)
        EXPECT_STREQ(ZvkReplayBootVariant(Case.Stored, Case.bSeen), Case.Variant) << Case.Stored << " " << Case.bSeen;
}

TEST_F(FZvkStartupPageTest, ReplayShowsTheBootScreenOverTheDesktopAndAnyKeySkipsIt)
{
    ZvkTestWriteFile(Profile("ui.json"), "{\"bootSeen\": true, \"bootAnimation\": \"auto\"}");
    Open();
    ASSERT_TRUE(Find("StartupReplayRow"));
    FZvkBootScreenHost* Boot = FZvkBootScreenHost::GetLive();
    ASSERT_TRUE(Boot) << "the running front end has its boot screen host";
    // A screen already running would make the first press below prove nothing, since a press
    // during a replay adds no second screen.
    ASSERT_FALSE(Boot->GetScreen() && Boot->GetScreen()->GetPhase() != EZvkBootPhase::Finished) << "no boot screen runs in a test";

    Press("StartupReplay");
    // Held until the end of the test, so a later screen cannot get the same address and compare
    // equal by chance.
    const std::shared_ptr<SZvkBootScreen> Screen = Boot->GetScreen();
    ASSERT_TRUE(Screen);
    EXPECT_EQ(Screen->GetMode(), EZvkBootMode::Fast) << "auto after the first boot replays the fast one";
    EXPECT_NE(Screen->GetPhase(), EZvkBootPhase::Finished);
    const auto& Roots = Widgets->GetApp().GetRoots();
    EXPECT_NE(std::find(Roots.begin(), Roots.end(), Screen), Roots.end()) << "shown over the desktop";
    EXPECT_TRUE(Menu()) << "the menu stays under it";

    // Pressed again while it runs, nothing stacks.
    Press("StartupReplay");
    EXPECT_EQ(Boot->GetScreen(), Screen);

    // The key goes straight to the screen, and one short frame then lets the game react before the
    // phase is read.
    hv::KeyEvent Space;
    Space.Key = "SpaceBar";
    Screen->OnKeyDown(hv::UiGeometry{}, Space);
    Game->Step(1, 0.016f);
    EXPECT_EQ(Screen->GetPhase(), EZvkBootPhase::Finished) << "any key skips it";

    // With the boot off there is still something to see: the full screen.
    Press("StartupBoot_2");
    Press("StartupReplay");
    ASSERT_TRUE(Boot->GetScreen());
    // The finished screen is not used again; the second replay makes a new one.
    EXPECT_NE(Boot->GetScreen(), Screen);
    EXPECT_EQ(Boot->GetScreen()->GetMode(), EZvkBootMode::Full);
    EXPECT_FALSE(Menu()->IsSettingsDirty()) << "a replay changes no setting";
}
