// The colour palette driven headless: picks, disabled cells that swallow
// their clicks, tooltips, and cells that follow a brightness getter. The
// colours are worked by hand: column c is hue 15c, row r saturation
// 1 - r / 4, so cell (8, 0) is linear green and cell (8, 2) at brightness 1
// is linear (0.5, 1, 0.5), drawn as sRGB (188, 255, 188).
#include "Game/Chat/NameEditor/ZvkColorPaletteWidget.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <gtest/gtest.h>

namespace
{
struct FPaletteStage
{
    hv::UiDriver Driver;
    float Brightness = 1.0f;
    std::vector<hv::LinearColor> Picked;
    int32_t BelowClicks = 0;
    std::shared_ptr<SZvkColorPalette> Palette;

    explicit FPaletteStage(std::string DisabledToolTip)
    {
        SZvkColorPalette::FArguments Arguments;
        Arguments.Brightness = hv::Attribute<float>::Bind([this] { return Brightness; });
        // Reds are taken.
        Arguments.IsColorDisabled = [](const hv::LinearColor& Color) { return Color.R > 0.9f && Color.G < 0.1f && Color.B < 0.1f; };
        Arguments.DisabledToolTip = std::move(DisabledToolTip);
        Arguments.OnColorPicked.Bind([this](const hv::LinearColor& Color) { Picked.push_back(Color); });
        Palette = SZvkColorPalette::Make(std::move(Arguments));
        // A button under the whole palette sees any click the cells let through.
        auto Below = hv::MakeWidget<hv::Button>();
        Below->OnClicked.Bind([this] { ++BelowClicks; });
        auto Stack = hv::MakeWidget<hv::Overlay>();
        Stack->AddSlot(Below);
        Stack->AddSlot(Palette);
        auto Place = hv::MakeWidget<hv::VerticalBox>();
        Place->AddSlot(Stack).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Top).Pad({30.0f, 30.0f, 0.0f, 0.0f});
        Driver.AddLayer(Place);
        Driver.Frame();
    }
    std::string ToolTipAt(const std::string& Cell)
    {
        Driver.MoveTo({5.0f, 5.0f});
        Driver.Advance(0.1);
        Driver.Hover(Cell);
        Driver.Advance(1.0);
        return Driver.Dump();
    }
};
}

TEST(ColorPaletteWidget, ACellClickHandsBackItsColour)
{
    FPaletteStage Stage("Reserved for your ghost");
    const hv::UiRect Cell = Stage.Driver.GeometryOf("PaletteCell_8_0");
    EXPECT_EQ(Cell.W, 17.0f);
    EXPECT_EQ(Cell.H, 12.0f);
    EXPECT_EQ(Stage.Driver.GeometryOf("PaletteCell_9_0").X - Cell.X, 19.0f) << "a cell and a padding of 1 each side";
    ASSERT_TRUE(Stage.Driver.Click("PaletteCell_8_0"));
    ASSERT_TRUE(Stage.Driver.Click("PaletteCell_8_2"));
    ASSERT_EQ(Stage.Picked.size(), 2u);
    EXPECT_NEAR(Stage.Picked[0].R, 0.0f, 1e-5f);
    EXPECT_NEAR(Stage.Picked[0].G, 1.0f, 1e-5f);
    EXPECT_NEAR(Stage.Picked[0].B, 0.0f, 1e-5f);
    EXPECT_NEAR(Stage.Picked[1].R, 0.5f, 1e-5f);
    EXPECT_NEAR(Stage.Picked[1].G, 1.0f, 1e-5f);
    EXPECT_NEAR(Stage.Picked[1].B, 0.5f, 1e-5f);
    EXPECT_EQ(Stage.BelowClicks, 0);
    // Still under the pointer it is darkened to 85 %: 0.7354 x 0.85 of
    // 255 is 159, 0.85 of 255 is 217.
    EXPECT_NE(Stage.Driver.Dump().find("#9fd99fff"), std::string::npos) << "cell (8, 2) hovered";
    Stage.Driver.MoveTo({5.0f, 5.0f});
    EXPECT_NE(Stage.Driver.Dump().find("#bcffbcff"), std::string::npos) << "cell (8, 2) drawn as (188, 255, 188)";
}

TEST(ColorPaletteWidget, ADisabledCellIsHatchedTellsWhyAndSwallowsTheClick)
{
    FPaletteStage Stage("Reserved for your ghost");
    EXPECT_TRUE(Stage.Driver.IsShown("PaletteHatch_0_0"));
    EXPECT_FALSE(Stage.Driver.IsShown("PaletteHatch_8_0"));
    EXPECT_FALSE(Stage.Driver.IsShown("PaletteHatch_0_1")) << "a softer red is free";
    ASSERT_TRUE(Stage.Driver.Click("PaletteCell_0_0"));
    EXPECT_TRUE(Stage.Picked.empty());
    EXPECT_EQ(Stage.BelowClicks, 0) << "the click goes no further";
    EXPECT_NE(Stage.ToolTipAt("PaletteCell_0_0").find("\"Reserved for your ghost\""), std::string::npos);
    EXPECT_NE(Stage.ToolTipAt("PaletteCell_8_0").find("\"^x0f0\""), std::string::npos);
    // The hatch: seven lines in a 17 x 12 cell, in its own colours.
    const std::string Dump = Stage.Driver.Dump();
    EXPECT_NE(Dump.find("#00000073"), std::string::npos) << "the shade, alpha 0.45";

    FPaletteStage Silent("");
    EXPECT_NE(Silent.ToolTipAt("PaletteCell_0_0").find("\"^xf00\""), std::string::npos) << "no reason: the code";
}

TEST(ColorPaletteWidget, CellsFollowTheBrightnessGetter)
{
    FPaletteStage Stage("");
    Stage.Brightness = 0.0f;
    Stage.Driver.Frame();
    EXPECT_FALSE(Stage.Driver.IsShown("PaletteHatch_0_0")) << "black is no red";
    ASSERT_TRUE(Stage.Driver.Click("PaletteCell_0_0"));
    ASSERT_EQ(Stage.Picked.size(), 1u);
    EXPECT_EQ(Stage.Picked[0].R + Stage.Picked[0].G + Stage.Picked[0].B, 0.0f);
    EXPECT_NE(Stage.ToolTipAt("PaletteCell_13_3").find("\"^x000\""), std::string::npos);
    Stage.Brightness = 1.0f;
    Stage.Driver.Frame();
    EXPECT_TRUE(Stage.Driver.IsShown("PaletteHatch_0_0"));
}

// A cell's tip is the skinned one even where the application's tips are
// plain (a dark box behind the text): a plain button beside the palette
// shows the application's look, the cell's tip the skin's, at 14 px.
TEST(ColorPaletteWidget, ACellsTipIsSkinnedWhateverTheApplicationsTipsLookLike)
{
    FPaletteStage Stage("Reserved for your ghost");
    auto Plain = hv::MakeWidget<hv::Button>();
    Plain->Tag = "PlainTipButton";
    Plain->ToolTipText = std::string("Plain tip");
    auto Sized = hv::MakeWidget<hv::SizeBox>(Plain);
    Sized->WidthOverride = 40.0f;
    Sized->HeightOverride = 20.0f;
    auto Place = hv::MakeWidget<hv::VerticalBox>();
    // The palette below still takes the pointer.
    Place->VisibilityAttr = hv::Visibility::SelfHitTestInvisible;
    Place->AddSlot(Sized).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Top).Pad({600.0f, 400.0f, 0.0f, 0.0f});
    Stage.Driver.AddLayer(Place, 1);
    Stage.Driver.Frame();
    const auto LineOf = [](const std::string& Dump, const std::string& Text) {
        const size_t At = Dump.find("\"" + Text + "\"");
        if (At == std::string::npos)
            return std::string();
        const size_t Start = Dump.rfind('\n', At) + 1;
        return Dump.substr(Start, Dump.find('\n', At) - Start);
    };
    constexpr const char* PlainGround = "#0d0d0ff2";
    const std::string PlainShown = Stage.ToolTipAt("PlainTipButton");
    ASSERT_FALSE(LineOf(PlainShown, "Plain tip").empty()) << PlainShown;
    EXPECT_NE(PlainShown.find(PlainGround), std::string::npos) << "the application's plain tip, for comparison";

    const std::string CellShown = Stage.ToolTipAt("PaletteCell_0_0");
    const std::string Tip = LineOf(CellShown, "Reserved for your ghost");
    ASSERT_FALSE(Tip.empty()) << CellShown;
    EXPECT_EQ(CellShown.find(PlainGround), std::string::npos) << "no plain box behind the cell's tip";
    EXPECT_NE(Tip.find("/14 "), std::string::npos) << Tip;
    EXPECT_TRUE(Stage.Driver.IsShown("SkinnedToolTipText"));
    // The tip follows the brightness while it shows: black is no red, so
    // the reason gives way to the code.
    Stage.Brightness = 0.0f;
    Stage.Driver.Frame();
    EXPECT_FALSE(LineOf(Stage.Driver.Dump(), "^x000").empty()) << Stage.Driver.Dump();
}
