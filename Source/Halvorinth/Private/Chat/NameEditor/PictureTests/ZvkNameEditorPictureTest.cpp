// The colour palette and the name editor drawn for real through OpenGL.
// Expected colours are the cells' HSV values turned to sRGB by hand: hue 0
// is (255, 0, 0), 120 is (0, 255, 0), 240 is (0, 0, 255), 60 is
// (255, 255, 0); saturation 0.75 at hue 0 is linear (1, 0.25, 0.25), sRGB
// (255, 137, 137); saturation 0.5 at hue 120 is (188, 255, 188); the last
// row is white. In the name ^1 is (255, 0, 0), ^x0f0 (0, 255, 0), and the
// ring round the black ^0 letters linear (0.48, 0.51, 0.55), sRGB
// (184, 189, 196).
#include "Game/Chat/ColourPicker/ZvkNameColorPicker.h"
#include "Game/Chat/NameEditor/ZvkColorPaletteWidget.h"
#include "Game/Chat/NameEditor/ZvkNameEditor.h"
#include "Game/Chat/NameEditor/ZvkRichNameField.h"
#include "Game/Desktop/Public/Tests/ZvkDesktopPictureStage.h"
#include "Platform/Ui/Panels/ZvkScaleBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{
constexpr float Scale = 2.0f;
constexpr int32_t Left = 20;
constexpr int32_t Top = 20;
// A scaled cell and its padding of one on each side.
constexpr int32_t PitchX = 38;
constexpr int32_t PitchY = 28;

class NameEditorPicture : public FZvkDesktopStagePicture
{
protected:
    void SetUp() override
    {
        ClearColour = {0.0f, 0.0f, 0.0f, 1.0f};
        Open(960, 560);
        if (IsSkipped() || HasFatalFailure())
            return;
        SZvkColorPalette::FArguments Palette;
        Palette.IsColorDisabled = [](const hv::LinearColor& Color) { return Color.R > 0.9f && Color.G < 0.1f && Color.B < 0.1f; };
        Palette.DisabledToolTip = "Reserved for your ghost";
        auto Scaler = hv::MakeWidget<hv::DpiScaler>(SZvkColorPalette::Make(std::move(Palette)));
        Scaler->DpiScale = Scale;

        SZvkNameEditor::FArguments Editor;
        Editor.Name = std::string("^1Red^x0f0Go^0Dk");
        NameEditor = SZvkNameEditor::Make(std::move(Editor));
        auto Wide = hv::MakeWidget<hv::SizeBox>(NameEditor);
        Wide->WidthOverride = 600.0f;

        auto Column = hv::MakeWidget<hv::VerticalBox>();
        Column->AddSlot(Scaler).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Top).Pad({float(Left), float(Top), 0.0f, 0.0f});
        Column->AddSlot(Wide).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Top).Pad({float(Left), 40.0f, 0.0f, 0.0f});
        App->AddLayer(Column);
    }

    std::shared_ptr<hv::Widget> Tagged(const std::shared_ptr<hv::Widget>& From, const std::string& Tag) const
    {
        if (!From || From->Tag == Tag)
            return From;
        std::shared_ptr<hv::Widget> Found;
        From->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
            if (!Found)
                Found = Tagged(Child, Tag);
        });
        return Found;
    }

    void ClickOn(const std::string& Tag)
    {
        std::shared_ptr<hv::Widget> Found;
        for (const std::shared_ptr<hv::Widget>& Root : App->GetRoots())
            if (!Found)
                Found = Tagged(Root, Tag);
        ASSERT_TRUE(Found) << Tag;
        const hv::UiRect Where = Found->GetLastGeometry().ScreenRect();
        const hv::UiVec Centre{Where.X + 0.5f * Where.W, Where.Y + 0.5f * Where.H};
        App->ProcessMouseButtonDown(Centre, "LeftMouseButton");
        App->ProcessMouseButtonUp(Centre, "LeftMouseButton");
        App->RunFrame(1.0f / 60.0f);
    }

    std::shared_ptr<SZvkNameEditor> NameEditor;

    void ExpectCell(int32_t Column, int32_t Row, FZvkStageRgb Colour, const std::string& What)
    {
        Expect(Left + Column * PitchX + 2 + 17, Top + Row * PitchY + 2 + 12, Colour, What);
    }
};
}

TEST_F(NameEditorPicture, ThePaletteAndTheNameShowTheirColours)
{
    Draw("name_editor");
    ExpectCell(8, 0, {0, 255, 0}, "hue 120");
    ExpectCell(16, 0, {0, 0, 255}, "hue 240");
    ExpectCell(4, 0, {255, 255, 0}, "hue 60");
    ExpectCell(0, 1, {255, 137, 137}, "hue 0 at saturation 0.75");
    ExpectCell(8, 2, {188, 255, 188}, "hue 120 at saturation 0.5");
    ExpectCell(13, 4, {255, 255, 255}, "the grey row at brightness 1");
    // The red cell is taken: hatched, no pure red left in it.
    EXPECT_EQ(CountOf(Left + 2, Top + 2, Left + 36, Top + 26, {255, 0, 0}), 0) << "the taken cell is hatched";
    EXPECT_GT(CountOf(Left + 23 * PitchX + 2, Top + 2, Left + 23 * PitchX + 36, Top + 26, {255, 0, 137}), 0) << "hue 345 beside it";

    // The name row sits under the palette.
    const int32_t NameTop = Top + 5 * PitchY + 40;
    EXPECT_GT(CountOf(Left, NameTop, Left + 600, NameTop + 50, {255, 0, 0}), 20) << "the red letters";
    EXPECT_GT(CountOf(Left, NameTop, Left + 600, NameTop + 50, {0, 255, 0}), 20) << "the green letters";
    EXPECT_GT(CountOf(Left, NameTop, Left + 600, NameTop + 50, {184, 189, 196}), 10) << "the ring round the black letters";
}

TEST_F(NameEditorPicture, TheColourPopupShowsThePickerUnderItsButton)
{
    Draw("name_editor_closed");
    // The caret after the "R": the colour in effect is red.
    NameEditor->GetField()->GetEditable()->Select(1, 1);
    App->RunFrame(1.0f / 60.0f);
    ClickOn("NameColorButton");
    const std::shared_ptr<SZvkNameColorPicker> Picker = NameEditor->GetOpenColorPicker();
    ASSERT_TRUE(Picker);
    Draw("name_editor_colour_popup");
    // The picker starts from red, and its preview shows it.
    EXPECT_EQ(Picker->Model().HexText(), "#FF0000");
    const hv::UiRect Preview = Tagged(Picker, "NameColorPreview")->GetLastGeometry().ScreenRect();
    Expect(int32_t(Preview.X + 0.5f * Preview.W), int32_t(Preview.Y + 0.5f * Preview.H), {255, 0, 0}, "the preview");
    EXPECT_GT(CountOf(int32_t(Preview.X), int32_t(Preview.Y), int32_t(Preview.X + Preview.W), int32_t(Preview.Y + Preview.H), {255, 0, 0}), 2000);
    const hv::UiRect Button = Tagged(NameEditor, "NameColorButton")->GetLastGeometry().ScreenRect();
    const hv::UiRect Popup = Picker->GetLastGeometry().ScreenRect();
    EXPECT_GE(Popup.Y, Button.Y + Button.H - 1.0f) << "the popup opens below its button";
    EXPECT_NEAR(Popup.X + Popup.W, Button.X + Button.W, 1.0f) << "their right edges in line";
}
