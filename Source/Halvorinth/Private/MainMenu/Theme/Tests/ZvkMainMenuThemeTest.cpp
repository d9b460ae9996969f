/*
 * Checks how the menu theme turns font files, palette entries and fixed colours into the fonts and
 * styles that a menu hands out. The font tests skip themselves when the fonts are not there; the
 * style tests make a menu on a fake host and read its brushes, paddings and text colours. Most
 * colours are compared as bytes of 0 to 255, because the styles hold them as floats.
 */
#include "Game/Desktop/Public/Tests/ZvkDesktopContent.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/MainMenu/Public/Tests/ZvkMainMenuFakeHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/MainMenu/Public/ZvkMenuThemeColors.h"

#include <gtest/gtest.h>

namespace
{
class FZvkMenuTheme : public testing::Test
{
protected:
    // The test framework makes a new fixture for each test, so each body starts with its own
    // content, made before any menu.
    FZvkDesktopContent Content;
};
}

// The same holder serves both loads: the first has to fill it, or the second could not show that a
// failed load empties it.
TEST_F(FZvkMenuTheme, AFaceThatDoesNotLoadLeavesItsSlotEmptyAndLetsTheHeldOneGo)
{
    FZvkMenuFontAsset Holder;
    const std::shared_ptr<const FZvkFontFamily> Display = ZvkLoadUiFont("/Game/UI/FF_OrbitronBold.FF_OrbitronBold", Holder);
    if (!Display)
        GTEST_SKIP() << "the Orbitron face is not fetched (scripts/setup brings it)";
    // An assertion that stops the test, because the next lines read element 0.
    ASSERT_EQ(Display->Default.size(), 1u);
    EXPECT_EQ(Display->Default[0].Name, "Default");
    // The family and the holder share one face object; this compares pointers, not names.
    EXPECT_EQ(Display->Default[0].Face, Holder.Face);
    EXPECT_NE(Holder.Face->File.find("orbitron"), std::string::npos) << Holder.Face->File;

    EXPECT_EQ(ZvkLoadUiFont("/Game/UI/FF_Nowhere.FF_Nowhere", Holder), nullptr);
    EXPECT_EQ(Holder.Face, nullptr) << "a failed load releases what the slot held";
}

TEST_F(FZvkMenuTheme, TextTakesTheInterfaceFamilyAndItsBoldForDisplay)
{
    auto Host = std::make_shared<FZvkFakeMenuHost>();
    const std::shared_ptr<SZvkMainMenu> Menu = SZvkMainMenu::Make(Host);
    const std::shared_ptr<const FZvkFontFamily> Interface = FZvkUiStyle::GetUiFontFamily();
    if (!Interface)
        GTEST_SKIP() << "no interface family: the fonts are not fetched";
    // Without this setting GetFont would look for display text among the theme's own faces, and
    // the two display cases below would not match the interface family.
    ASSERT_TRUE(FZvkUiStyle::IsXoloniumUi()) << "the test profile keeps the default interface font";
    struct FCase
    {
        bool bBold;
        bool bDisplay;
        const char* Typeface;
    };
    // All four combinations of the flags: either one alone is enough for "Bold".
    for (const FCase& Case : {FCase{false, false, "Regular"}, FCase{true, false, "Bold"}, FCase{false, true, "Bold"}, FCase{true, true, "Bold"}})
    {
        const hv::UiFontSpec Font = Menu->GetFont(21.0f, Case.bBold, Case.bDisplay);
        EXPECT_EQ(Font.Family, Interface->Name);
        EXPECT_EQ(Font.Typeface, Case.Typeface) << Case.bBold << Case.bDisplay;
        EXPECT_EQ(Font.Size, 21.0f);
    }
}

TEST_F(FZvkMenuTheme, MetalButtonsComeFromThePaletteAndAccentButtonsFromTheFixedColours)
{
    auto Host = std::make_shared<FZvkFakeMenuHost>();
    const std::shared_ptr<SZvkMainMenu> Menu = SZvkMainMenu::Make(Host);
    const FZvkMenuButtonStyles& Styles = Menu->GetButtonStyles();
    // "ButtonRing" is #0A0B0E; MenuAccentHi shows as #8FA9C9.
    const auto Byte = [](float Channel) { return static_cast<int32_t>(std::lround(Channel * 255.0f)); };
    EXPECT_EQ(Styles.Metal.Normal.DrawAs, hv::BrushDrawAs::RoundedBox);
    EXPECT_EQ(Styles.Metal.Normal.OutlineWidth, 1.0f);
    // The channels are compared as one vector, so a failure prints all three together.
    EXPECT_EQ((std::vector<int32_t>{Byte(Styles.Metal.Normal.OutlineColor.R), Byte(Styles.Metal.Normal.OutlineColor.G), Byte(Styles.Metal.Normal.OutlineColor.B)}),
              (std::vector<int32_t>{0x0a, 0x0b, 0x0e}));
    EXPECT_EQ((std::vector<int32_t>{Byte(Styles.Accent.Normal.Tint.R), Byte(Styles.Accent.Normal.Tint.G), Byte(Styles.Accent.Normal.Tint.B)}),
              (std::vector<int32_t>{0x8f, 0xa9, 0xc9}));
    EXPECT_EQ(Styles.Metal.NormalPadding, hv::UiMargin(16.0f, 10.0f));
    EXPECT_EQ(Styles.Small.NormalPadding, hv::UiMargin(4.0f));
    EXPECT_EQ(Styles.Bare.Normal.DrawAs, hv::BrushDrawAs::None);
    // An exact comparison of floats works here because the alpha is set from the same literal; it
    // also requires that the conversion to display colours leaves alpha alone.
    EXPECT_EQ(Styles.Field.Hovered.Tint.A, 0.7f) << "AccentLo at 0.7";
    Menu->DetachFromWindowManager();
}

TEST_F(FZvkMenuTheme, FieldsSpinBoxesAndRowsTakeTheirRingsPaddingsAndFixedColours)
{
    auto Host = std::make_shared<FZvkFakeMenuHost>();
    const std::shared_ptr<SZvkMainMenu> Menu = SZvkMainMenu::Make(Host);
    const FZvkMenuControlStyles& Styles = Menu->GetControlStyles();
    const auto Bytes = [](const hv::LinearColor& Color) {
        // Rounded, not cut off: a channel meant as 10 may come out as 9.9999 after the division
        // and multiplication, and a plain cast would turn it into 9.
        const auto Byte = [](float Channel) { return static_cast<int32_t>(std::lround(Channel * 255.0f)); };
        return std::vector<int32_t>{Byte(Color.R), Byte(Color.G), Byte(Color.B)};
    };
    // The rings in sRGB: ButtonRing #0A0B0E at rest, MenuFieldRing #5C6476
    // (linear 0.107023, 0.127438, 0.181164) hovered, AccentHi #8FA9C9 focused.
    struct FRing
    {
        // A reference into the menu's styles, so the menu must outlive the table of rings.
        const hv::UiBrush& Brush;
        std::vector<int32_t> Ring;
    };
    // Red of the hovered ring, worked through: linear 0.107023 is about 0.361 in sRGB, and 0.361 x
    // 255 is about 92, which is 0x5C.
    const FRing Rings[] = {{Styles.Field.Normal, {0x0a, 0x0b, 0x0e}}, {Styles.Field.Hovered, {0x5c, 0x64, 0x76}}, {Styles.Field.Focused, {0x8f, 0xa9, 0xc9}}};
    for (const FRing& Each : Rings)
    {
        EXPECT_EQ(Each.Brush.DrawAs, hv::BrushDrawAs::RoundedBox);
        EXPECT_EQ(Each.Brush.OutlineWidth, 1.0f);
        EXPECT_EQ(Bytes(Each.Brush.OutlineColor), Each.Ring);
    }
    EXPECT_EQ(Styles.Field.FontSize, 20.0f);
    EXPECT_EQ(Styles.Field.Padding, hv::UiMargin(16.0f, 12.0f));
    EXPECT_EQ(Styles.SmallField.FontSize, 15.0f);
    EXPECT_EQ(Styles.SmallField.Padding, hv::UiMargin(12.0f, 7.0f));
    EXPECT_EQ(Bytes(Styles.SmallField.Focused.OutlineColor), (std::vector<int32_t>{0x8f, 0xa9, 0xc9})) << "the rest as the large field";

    // The toggle: metal unchecked, AccentLo #34506F checked; its ink #E8ECF2.
    EXPECT_EQ(Styles.Toggle.Unchecked.Normal.Tint, Menu->GetButtonStyles().Metal.Normal.Tint);
    EXPECT_EQ(Bytes(Styles.Toggle.Checked.Normal.Tint), (std::vector<int32_t>{0x34, 0x50, 0x6f}));
    EXPECT_EQ(Bytes(Styles.Toggle.Foreground), (std::vector<int32_t>{0xe8, 0xec, 0xf2}));
    // The same padding as the metal button, which is also the unchecked look, so a toggle keeps
    // its padding when it is flipped.
    EXPECT_EQ(Styles.Toggle.Checked.NormalPadding, hv::UiMargin(16.0f, 10.0f));

    EXPECT_EQ(Styles.Spin.Box.Padding, hv::UiMargin(14.0f, 10.0f));
    EXPECT_EQ(Styles.BareSpin.Box.Padding, hv::UiMargin(0.0f));
    EXPECT_EQ(Styles.BareSpin.Box.Background.DrawAs, hv::BrushDrawAs::None);
    EXPECT_EQ(Bytes(Styles.BareSpin.Box.TextColor), (std::vector<int32_t>{0xe8, 0xec, 0xf2})) << "the bare spin box writes in MenuInk";

    EXPECT_EQ(Styles.Row.Odd.Tint, Menu->GetButtonStyles().Field.Normal.Tint) << "odd rows are the field colour";
    // The sum of the channels stands for brightness. Only the order is checked, so the factor
    // between the rows can change without breaking the test.
    EXPECT_GT(Styles.Row.Even.Tint.R + Styles.Row.Even.Tint.G + Styles.Row.Even.Tint.B,
              Styles.Row.Odd.Tint.R + Styles.Row.Odd.Tint.G + Styles.Row.Odd.Tint.B)
        << "even rows a little brighter";
    EXPECT_EQ(Styles.Row.Hovered.Tint.A, 0.7f);
    EXPECT_EQ(Styles.Row.SelectedText, (hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Styles.ListBackground.DrawAs, hv::BrushDrawAs::None);
    Menu->DetachFromWindowManager();
}
