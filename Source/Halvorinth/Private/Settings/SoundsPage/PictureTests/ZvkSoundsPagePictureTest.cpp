#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Settings/Public/Tests/ZvkSettingsMenuPicture.h"

// The Event sounds page on a 1920 x 1080 screen with every event at its
// default, read back through OpenGL. A silent event's title is drawn in the
// hint colour #9ba5b6, a sounding one's in #eef2f9; the connect event is
// silent by default, the message event rings its bell.
namespace
{
class SoundsPagePicture : public FZvkSettingsMenuPicture
{
protected:
    int32_t CountIn(const std::shared_ptr<hv::Widget>& Found, FZvkStageRgb Colour) const
    {
        if (!Found)
            return -1;
        const hv::UiRect Rect = Found->GetLastGeometry().ScreenRect();
        return CountOf(static_cast<int32_t>(Rect.X), static_cast<int32_t>(Rect.Y), static_cast<int32_t>(Rect.X + Rect.W),
                       static_cast<int32_t>(Rect.Y + Rect.H), Colour);
    }
    std::shared_ptr<hv::Widget> TitleOf(const std::string& Row) const
    {
        const std::shared_ptr<hv::Widget> Found = ZvkFindTagged(Menu, Row);
        return Found ? ZvkFindTagged(Found, "SoundTitle") : nullptr;
    }
};
}

TEST_F(SoundsPagePicture, SilentEventsHaveDimTitlesAndSoundingOnesBrightOnes)
{
    FZvkUiSettingsData Defaults = FZvkUiSettings::Get().Current();
    Defaults.Sounds = FZvkUiSoundSettings();
    FZvkUiSettings::Get().Replace(Defaults);
    Menu->SetPage(EZvkMenuPage::Sounds);
    Draw("settings_sounds_page", 3);

    const FZvkStageRgb Bright{0xee, 0xf2, 0xf9};
    const FZvkStageRgb Dim{0x9b, 0xa5, 0xb6};
    const auto Pm = TitleOf("SoundRow_pm");
    const auto Connect = TitleOf("SoundRow_connect");
    ASSERT_TRUE(Pm);
    ASSERT_TRUE(Connect);
    EXPECT_GT(CountIn(Pm, Bright), 10);
    EXPECT_EQ(CountIn(Pm, Dim), 0);
    EXPECT_GT(CountIn(Connect, Dim), 10);
    EXPECT_EQ(CountIn(Connect, Bright), 0);
}
