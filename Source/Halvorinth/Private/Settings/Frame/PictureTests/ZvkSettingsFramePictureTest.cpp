#include "Game/Settings/Public/Tests/ZvkSettingsMenuPicture.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"

// The settings window on a 1920 x 1080 screen at its Volume page, read back
// through OpenGL. The palette gives the rail and the page pane the fill
// "Pane" #14171D and the chosen tab "Accent" #5A7AA2; a row that a jump
// flashes lays #5A7AA2 at alpha 0.8 over the pane, 0x14 + (0x5A - 0x14) x 0.8
// = 0x4B and so on.
namespace
{
const FZvkRgb Pane{0x14, 0x17, 0x1D};
const FZvkRgb Accent{0x5A, 0x7A, 0xA2};

using SettingsFramePicture = FZvkSettingsMenuPicture;
}

TEST_F(SettingsFramePicture, TheVolumePageShowsItsRailTabChosenAndTheFoundRowFlashing)
{
    Menu->SetPage(EZvkMenuPage::Audio);
    const std::shared_ptr<FZvkSettingsWindow> Window = FZvkSettingsWindow::Of(*Menu);
    Window->Clock = [] { return 100.0; };
    Draw("settings_volume_page_before", 3);
    const FZvkSettingRowInfo* Hit = Window->GetRegistry().Find("audio", "Sound volume");
    ASSERT_TRUE(Hit);
    ASSERT_TRUE(Window->OpenSettingsPage(*Hit));
    Draw("settings_volume_page", 3);

    const hv::UiRect Tab = ZvkFindTagged(Menu, "TabAudioVolume")->GetLastGeometry().ScreenRect();
    ASSERT_GT(Tab.W, 100.0f);
    Expect(static_cast<int32_t>(Tab.X + Tab.W) - 20, static_cast<int32_t>(Tab.Y + Tab.H * 0.5f), Accent, "the chosen tab");
    const hv::UiRect Other = ZvkFindTagged(Menu, "TabSounds")->GetLastGeometry().ScreenRect();
    Expect(static_cast<int32_t>(Other.X + Other.W) - 20, static_cast<int32_t>(Other.Y + Other.H * 0.5f), Pane, "a tab not chosen shows the rail");

    const auto Flashing = Window->GetRegistry().Find("audio", "Sound volume")->RowWidget.lock();
    const auto Plain = Window->GetRegistry().Find("audio", "Music volume")->RowWidget.lock();
    ASSERT_TRUE(Flashing && Plain);
    const hv::UiRect Lit = Flashing->GetLastGeometry().ScreenRect();
    const hv::UiRect Unlit = Plain->GetLastGeometry().ScreenRect();
    ASSERT_GT(Lit.W, 300.0f);
    // In the border's own padding, left of the title and under the hint.
    Expect(static_cast<int32_t>(Lit.X) + 3, static_cast<int32_t>(Lit.Y + Lit.H) - 4, ZvkOver(Pane, Accent, 0.8), "the found row flashing");
    Expect(static_cast<int32_t>(Unlit.X) + 3, static_cast<int32_t>(Unlit.Y + Unlit.H) - 4, Pane, "the row beside it");

    // Past the 1.6 s the flash is gone.
    Window->Clock = [] { return 102.0; };
    Draw("settings_volume_page_after", 2);
    Expect(static_cast<int32_t>(Lit.X) + 3, static_cast<int32_t>(Lit.Y + Lit.H) - 4, Pane, "the flash over");
}
