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
    FZvkDesktopContent Content;
};
}

TEST_F(FZvkMenuTheme, AFaceThatDoesNotLoadLeavesItsSlotEmptyAndLetsTheHeldOneGo)
{
    FZvkMenuFontAsset Holder;
    const std::shared_ptr<const FZvkFontFamily> Display = ZvkLoadUiFont("/Game/UI/FF_OrbitronBold.FF_OrbitronBold", Holder);
    if (!Display)
        GTEST_SKIP() << "the Orbitron face is not fetched (scripts/setup brings it)";
    ASSERT_EQ(Display->Default.size(), 1u);
    EXPECT_EQ(Display->Default[0].Name, "Default");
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
    ASSERT_TRUE(FZvkUiStyle::IsXoloniumUi()) << "the test profile keeps the default interface font";
    struct FCase
    {
        bool bBold;
        bool bDisplay;
        const char* Typeface;
    };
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
    EXPECT_EQ((std::vector<int32_t>{Byte(Styles.Metal.Normal.OutlineColor.R), Byte(Styles.Metal.Normal.OutlineColor.G), Byte(Styles.Metal.Normal.OutlineColor.B)}),
              (std::vector<int32_t>{0x0a, 0x0b, 0x0e}));
    EXPECT_EQ((std::vector<int32_t>{Byte(Styles.Accent.Normal.Tint.R), Byte(Styles.Accent.Normal.Tint.G), Byte(Styles.Accent.Normal.Tint.B)}),
              (std::vector<int32_t>{0x8f, 0xa9, 0xc9}));
    EXPECT_EQ(Styles.Metal.NormalPadding, hv::UiMargin(16.0f, 10.0f));
    EXPECT_EQ(Styles.Small.NormalPadding, hv::UiMargin(4.0f));
    EXPECT_EQ(Styles.Bare.Normal.DrawAs, hv::BrushDrawAs::None);
    EXPECT_EQ(Styles.Field.Hovered.Tint.A, 0.7f) << "AccentLo at 0.7";
    Menu->DetachFromWindowManager();
}
