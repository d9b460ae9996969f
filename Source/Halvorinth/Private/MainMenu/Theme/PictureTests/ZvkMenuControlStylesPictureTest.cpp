// The menu's control looks painted and read back. Expected pixels are the
// theme's sRGB texts: AccentLo #34506F, Accent #5A7AA2, AccentHi #8FA9C9;
// alpha a over black shows the colour x a.
#include "Game/Desktop/Public/Tests/ZvkDesktopPicture.h"
#include "Game/MainMenu/Public/Tests/ZvkMainMenuFakeHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Platform/Ui/Panels/ZvkBorder.h"

namespace
{
class FZvkControlStylesPicture : public FZvkDesktopPicture
{
protected:
    void TearDown() override
    {
        Menu.reset();
        FZvkDesktopPicture::TearDown();
    }
    // A 40 x 30 box filled with the brush; its inside is read at (X + 20, Y + 15).
    void Swatch(const hv::UiBrush& Brush, float X, float Y)
    {
        auto Box = hv::MakeWidget<hv::Border>();
        Box->Background = Brush;
        Place(Box, X, Y, 40.0f, 30.0f);
    }

    std::shared_ptr<FZvkFakeMenuHost> Host = std::make_shared<FZvkFakeMenuHost>();
    std::shared_ptr<SZvkMainMenu> Menu;
};
}

TEST_F(FZvkControlStylesPicture, TogglesSpinBoxesAndRowsInTheThemesAccents)
{
    Menu = SZvkMainMenu::Make(Host);
    const FZvkMenuControlStyles& Styles = Menu->GetControlStyles();
    Swatch(Styles.Toggle.Checked.Normal, 10.0f, 10.0f);
    Swatch(Styles.Toggle.Checked.Pressed, 60.0f, 10.0f);
    Swatch(Styles.Spin.ActiveFill, 110.0f, 10.0f);
    Swatch(Styles.Spin.Box.RangeFill, 160.0f, 10.0f);
    Swatch(Styles.Spin.Arrows, 210.0f, 10.0f);
    Swatch(Styles.Row.Hovered, 260.0f, 10.0f);
    Swatch(Styles.BareSpin.ActiveFill, 310.0f, 10.0f);
    Swatch(Styles.ListBackground, 360.0f, 10.0f);
    Draw("menu_control_styles");

    const FZvkRgb AccentLo{0x34, 0x50, 0x6F};
    const FZvkRgb Accent{0x5A, 0x7A, 0xA2};
    const FZvkRgb AccentHi{0x8F, 0xA9, 0xC9};
    const FZvkRgb Black{0, 0, 0};
    Expect(30, 25, AccentLo, "a checked toggle");
    Expect(80, 25, Accent, "a checked toggle pressed");
    Expect(130, 25, Accent, "the spin box's fill while dragged");
    Expect(180, 25, AccentLo, "the spin box's fill at rest");
    Expect(230, 25, AccentHi, "the spin box's arrows");
    Expect(280, 25, ZvkOver(Black, AccentLo, 0.7), "a hovered row, AccentLo at 0.7");
    Expect(330, 25, Black, "the bare spin box draws no fill");
    Expect(380, 25, Black, "the list has no background");
}
