// The colour picker driven headless by clicks and keys: an unusable hex
// text, the wheel snapping to a name shade, Accept, Cancel and Escape, and
// material mode handing back every change.
#include "Game/Chat/ColourPicker/ZvkNameColorPicker.h"
#include "Game/Desktop/Public/Tests/ZvkDesktopContent.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <gtest/gtest.h>

namespace
{
struct FPickerStage
{
    // The picker is drawn in the game's look, which the first drawing
    // builds for the rest of the process, fonts and all: it builds it from
    // the game's content, so that no later test finds a look without fonts.
    const FZvkDesktopContent Content;
    hv::UiDriver Driver;
    std::vector<FZvkColor8> Chosen;
    int32_t Cancels = 0;
    std::shared_ptr<SZvkNameColorPicker> Picker;

    FPickerStage(FZvkColor8 Start, bool bMaterial)
    {
        SZvkNameColorPicker::FArguments Arguments;
        Arguments.Color = Start;
        Arguments.bMaterialMode = bMaterial;
        Arguments.OnColorChosen = [this](FZvkColor8 Color) { Chosen.push_back(Color); };
        Arguments.OnCancel = [this] { ++Cancels; };
        Picker = SZvkNameColorPicker::Make(std::move(Arguments));
        auto Place = hv::MakeWidget<hv::VerticalBox>();
        Place->AddSlot(Picker).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({40.0f, 30.0f, 0.0f, 0.0f});
        Driver.AddLayer(Place);
        Driver.Frame();
    }
    // Just inside the wheel's right rim, level with its centre: hue 0,
    // saturation a hair under 1.
    hv::UiVec RightRim() const
    {
        const hv::UiRect Wheel = Driver.GeometryOf("NameColorWheel");
        return {Wheel.X + Wheel.W - 0.5f, Wheel.Y + 0.5f * Wheel.H};
    }
    void ReplaceHex(const std::string& Text)
    {
        ASSERT_TRUE(Driver.Click("NameColorHex"));
        Driver.PressKey("A", hv::ModifierKeys{false, true, false});
        Driver.PressKey("BackSpace");
        Driver.Type(Text);
        Driver.Frame();
    }
};

FZvkColor8 Rgb(int R, int G, int B)
{
    return {static_cast<uint8_t>(R), static_cast<uint8_t>(G), static_cast<uint8_t>(B), 255};
}
}

TEST(NameColorPicker, AnUnusableHexDisablesAcceptUntilTheWheelMoves)
{
    FPickerStage Stage(Rgb(200, 100, 50), false);
    EXPECT_NE(Stage.Driver.Dump().find("#CC6633"), std::string::npos) << "the start colour is snapped";
    EXPECT_FALSE(Stage.Driver.IsShown("NameColorHexError"));

    Stage.ReplaceHex("#1z"); // unusable at every key
    EXPECT_FALSE(Stage.Picker->Model().IsHexValid());
    EXPECT_TRUE(Stage.Driver.IsShown("NameColorHexError"));
    Stage.Driver.PressKey("Enter");
    Stage.Driver.Click("NameColorAccept");
    EXPECT_TRUE(Stage.Chosen.empty()) << "nothing is handed back while the hex is unusable";
    EXPECT_EQ(Stage.Picker->Model().Color(), Rgb(204, 102, 51)) << "the last good colour stays";

    // Value 0.8 from #CC6633; hue 0 at almost full saturation: (204, 1.4, 1.4),
    // snapped to (204, 0, 0).
    ASSERT_TRUE(Stage.Driver.ClickAt(Stage.RightRim()));
    Stage.Driver.Frame();
    EXPECT_TRUE(Stage.Picker->Model().IsHexValid());
    EXPECT_FALSE(Stage.Driver.IsShown("NameColorHexError"));
    EXPECT_NE(Stage.Driver.Dump().find("#CC0000"), std::string::npos) << "the wheel rewrites the hex text";
    EXPECT_TRUE(Stage.Chosen.empty()) << "name mode hands back only on Accept";
    ASSERT_TRUE(Stage.Driver.Click("NameColorAccept"));
    ASSERT_EQ(Stage.Chosen.size(), 1u);
    EXPECT_EQ(Stage.Chosen[0], Rgb(204, 0, 0));
}

TEST(NameColorPicker, TypedHexIsSnappedAndEnterInTheFieldAccepts)
{
    FPickerStage Stage(Rgb(255, 255, 255), false);
    Stage.ReplaceHex(" #c86432 ");
    Stage.Driver.PressKey("Enter");
    ASSERT_EQ(Stage.Chosen.size(), 1u);
    EXPECT_EQ(Stage.Chosen[0], Rgb(204, 102, 51));
}

TEST(NameColorPicker, WheelKeysActOnlyWhileTheWheelHasFocus)
{
    FPickerStage Stage(Rgb(255, 0, 0), false);
    // In the hex field the arrows move the text caret.
    ASSERT_TRUE(Stage.Driver.Click("NameColorHex"));
    Stage.Driver.PressKey("Left");
    EXPECT_NEAR(Stage.Picker->Model().Hsv().H, 0.0f, 1e-3f);

    ASSERT_TRUE(Stage.Driver.ClickAt(Stage.RightRim()));
    // Hue 0 - 5 wraps to 355: (255, 0, 21.25) -> (255, 0, 21), snapped to 17.
    EXPECT_TRUE(Stage.Driver.PressKey("Left"));
    EXPECT_NEAR(Stage.Picker->Model().Hsv().H, 355.0f, 1e-3f);
    EXPECT_EQ(Stage.Picker->Model().Color(), Rgb(255, 0, 17));
    Stage.Driver.Frame();
    EXPECT_NE(Stage.Driver.Dump().find("#FF0011"), std::string::npos);
    EXPECT_TRUE(Stage.Driver.PressKey("Enter"));
    ASSERT_EQ(Stage.Chosen.size(), 1u);
    EXPECT_EQ(Stage.Chosen[0], Rgb(255, 0, 17));
}

TEST(NameColorPicker, CancelAndEscapeGiveUpInNameMode)
{
    FPickerStage Stage(Rgb(0, 0, 255), false);
    ASSERT_TRUE(Stage.Driver.Click("NameColorCancel"));
    EXPECT_EQ(Stage.Cancels, 1);
    ASSERT_TRUE(Stage.Driver.ClickAt(Stage.RightRim()));
    EXPECT_TRUE(Stage.Driver.PressKey("Escape"));
    EXPECT_EQ(Stage.Cancels, 2);
    EXPECT_TRUE(Stage.Chosen.empty());
}

TEST(NameColorPicker, MaterialModeHasNoButtonsAndHandsBackExactColours)
{
    FPickerStage Stage(Rgb(200, 100, 50), true);
    EXPECT_FALSE(Stage.Driver.IsShown("NameColorAccept"));
    EXPECT_FALSE(Stage.Driver.IsShown("NameColorCancel"));
    EXPECT_NE(Stage.Driver.Dump().find("Material colour"), std::string::npos);
    EXPECT_NE(Stage.Driver.Dump().find("#C86432"), std::string::npos) << "no snapping";

    ASSERT_TRUE(Stage.Driver.ClickAt(Stage.RightRim()));
    ASSERT_EQ(Stage.Chosen.size(), 1u);
    // Value 200 / 255; at hue 0 red keeps it, green and blue nearly vanish.
    EXPECT_EQ(Stage.Chosen[0].R, 200);
    EXPECT_LE(Stage.Chosen[0].G, 2);
    EXPECT_FALSE(Stage.Driver.PressKey("Escape")) << "material mode leaves Escape to its holder";
    EXPECT_EQ(Stage.Cancels, 0);
}
