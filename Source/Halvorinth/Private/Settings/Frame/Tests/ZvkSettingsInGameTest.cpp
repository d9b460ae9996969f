// The settings window in the running game: page words open it at the named
// page, and its footer's Apply stores the edited copy through the pawn
// while Discard takes the stored value back.
#include "Game/Pawn/Public/ZvkGameplaySounds.h"
#include "Game/Pawn/Public/ZvkMusicCatalog.h"
#include "Game/Settings/Public/Tests/ZvkSettingsGameFixture.h"

using FZvkSettingsInGameTest = FZvkSettingsGameTest;

TEST_F(FZvkSettingsInGameTest, PageWordsOpenTheSettingsWindowAtTheNamedPage)
{
    struct FCase
    {
        const char* Word;
        EZvkMenuPage Page;
        const char* Title;
        const char* PageTag;
    };
    const FCase Cases[] = {
        {"volume", EZvkMenuPage::Audio, "Volume", "MenuAudio"},
        {"settings-quick", EZvkMenuPage::Quick, "Quick access", "MenuQuick"},
        {"race-hud", EZvkMenuPage::HudSpeedo, "Race HUD", "MenuHudSpeedo"},
        {"event-sounds", EZvkMenuPage::Sounds, "Event sounds", "MenuSounds"},
        {"CAMERA", EZvkMenuPage::Camera, "Camera", "MenuHudCamera"},
        // The HUD page shown last.
        {"hud", EZvkMenuPage::Camera, "Camera", "MenuHudCamera"},
        {"audio", EZvkMenuPage::Audio, "Volume", "MenuAudio"},
        // The settings page shown last.
        {"options", EZvkMenuPage::Audio, "Volume", "MenuAudio"},
    };
    for (const FCase& Case : Cases)
    {
        Type(std::string("frontendpage ") + Case.Word);
        ASSERT_TRUE(Menu()) << Case.Word;
        EXPECT_EQ(Menu()->GetCurrentPage(), Case.Page) << Case.Word;
        EXPECT_EQ(TextOf("SettingsTitle"), Case.Title) << Case.Word;
        EXPECT_TRUE(Find(Case.PageTag)) << Case.Word;
        EXPECT_EQ(Pawn->FrontEnd->GetWindowManager().GetFocusedOpenWindow(), "Win.Settings") << Case.Word;
    }
}

TEST_F(FZvkSettingsInGameTest, ApplyStoresTheEditedVolumeAndDiscardTakesTheStoredValueBack)
{
    Type("frontendpage audio");
    const std::shared_ptr<SZvkMainMenu> Shown = Menu();
    ASSERT_TRUE(Shown);
    ASSERT_FLOAT_EQ(FZvkLocalProfile::Get().GetPreferences().volume, 0.8f);
    EXPECT_EQ(StoredFile("preferences.json").find("0.35"), std::string::npos);

    // The value box hands the row a new value as a drag or a typed number would.
    const auto Box = std::dynamic_pointer_cast<hv::SpinBox>(Find("RowValue"));
    ASSERT_TRUE(Box);
    Box->OnValueChanged.Execute(0.35);
    Game->Step(1, 0.016f);
    EXPECT_TRUE(Shown->IsSettingsDirty());
    EXPECT_FLOAT_EQ(FZvkLocalProfile::Get().GetPreferences().volume, 0.8f) << "nothing stored before Apply";
    EXPECT_EQ(Box->GetReadableText(), "35%");

    Press("ApplyPreferences");
    EXPECT_FALSE(Shown->IsSettingsDirty());
    EXPECT_FLOAT_EQ(FZvkLocalProfile::Get().GetPreferences().volume, 0.35f);
    EXPECT_NE(StoredFile("preferences.json").find("0.35"), std::string::npos) << StoredFile("preferences.json");
    EXPECT_EQ(TextOf("SettingsStatus"), "Settings applied.");

    // The chime off, then Discard: the stored chime comes back and nothing is written.
    const std::string Before = StoredFile("preferences.json");
    const auto Chime = std::dynamic_pointer_cast<SZvkCheckBox>(Find("RowCheck"));
    ASSERT_TRUE(Chime);
    Chime->OnChanged(false);
    Game->Step(1, 0.016f);
    EXPECT_FALSE(Shown->GetPending().PendingPreferences.chatChime);
    EXPECT_TRUE(Shown->IsSettingsDirty());
    Press("DiscardPreferences");
    EXPECT_TRUE(Shown->GetPending().PendingPreferences.chatChime);
    EXPECT_FALSE(Shown->IsSettingsDirty());
    EXPECT_EQ(StoredFile("preferences.json"), Before);
    EXPECT_EQ(TextOf("SettingsStatus"), "Changes discarded.");
    EXPECT_FLOAT_EQ(Shown->GetPending().PendingPreferences.volume, 0.35f) << "the applied volume stays";
}

// The Volume page's subtitle names the track the music plays, or says none plays.
TEST_F(FZvkSettingsInGameTest, TheVolumeSubtitleNamesTheTrackThatPlays)
{
    Type("frontendpage audio");
    ASSERT_TRUE(Menu());
    const FZvkMusicPlayer& Music = Pawn->GameplaySounds->GetMusic();
    if (!Music.IsReady())
    {
        EXPECT_EQ(TextOf("SettingsSubtitle"), "No music is playing.");
        GTEST_SKIP() << "the music could not start here, so only its absence was checked";
    }
    Type("music 3");
    Game->Step(1, 0.016f);
    ASSERT_GE(Music.GetShuffle().Current, 0);
    EXPECT_EQ(TextOf("SettingsSubtitle"), "Now playing: " + ZvkMusicTrackName(Music.GetShuffle().Current));
}
