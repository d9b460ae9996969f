#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiSlider.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Platform/Canvas/ZvkFontFiles.h"
#include "Platform/Render/ZvkGlContext.h"
#include "Platform/Render/ZvkGlFramebuffer.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Draw/ZvkUiGlPainter.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "Platform/Ui/Tests/ZvkRenderedGlyph.h"
#include "ZvkGameTestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

// Expected pixels are worked from the palette's and the looks' CSS texts:
// a ring of alpha a over a colour c shows c + (ring - c) x a, gradients mix
// their stops' sRGB bytes by the pixel centre's place between them.
namespace
{
constexpr int32_t Width = 360;
constexpr int32_t Height = 160;

struct FRgb
{
    double R, G, B;
};

constexpr FRgb Field{0x10, 0x13, 0x18};

FRgb Over(FRgb Under, FRgb Ring, double Alpha)
{
    return {Under.R + (Ring.R - Under.R) * Alpha, Under.G + (Ring.G - Under.G) * Alpha, Under.B + (Ring.B - Under.B) * Alpha};
}

FRgb Mix(FRgb A, FRgb B, double Fraction)
{
    return Over(A, B, Fraction);
}

float LinearOfByte(int32_t Byte)
{
    const double Encoded = Byte / 255.0;
    return static_cast<float>(Encoded <= 0.04045 ? Encoded / 12.92 : std::pow((Encoded + 0.055) / 1.055, 2.4));
}

FRgb Brighter(FRgb Color, double Factor)
{
    return {std::min(255.0, Color.R * Factor), std::min(255.0, Color.G * Factor), std::min(255.0, Color.B * Factor)};
}

// The picture, the painter and what was placed where.
class KitPicture : public testing::Test
{
protected:
    void SetUp() override
    {
        Context = hv::GlContext::Create({"kit pictures", 64, 64, true, false}, Problem);
        if (!Context)
            GTEST_SKIP() << "no OpenGL context: " << Problem;
        Shaper = hv::HarfBuzzShaper::Create(Problem);
        ASSERT_TRUE(Shaper) << Problem;
        ZvkRegisterUiFonts(*Shaper);
        Painter = hv::UiGlPainter::Create(Textures, Shaper, Problem);
        ASSERT_TRUE(Painter) << Problem;
        App = std::make_unique<hv::UiApp>(Shaper, hv::UiVec{float(Width), float(Height)});
        Stage = hv::MakeWidget<hv::Overlay>();
        App->AddLayer(Stage);
    }

    // Content at (X, Y), sized W x H when given.
    template <class T>
    std::shared_ptr<T> Place(std::shared_ptr<T> Content, float X, float Y, float W = -1.0f, float H = -1.0f)
    {
        auto Box = hv::MakeWidget<hv::SizeBox>(Content);
        Box->WidthOverride = W;
        Box->HeightOverride = H;
        Stage->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({X, Y, 0.0f, 0.0f});
        return Content;
    }

    std::shared_ptr<SZvkBevelBox> BevelAt(uint8_t Look, FZvkFill Fill, float X, float Y, float W, float H)
    {
        SZvkBevelBox::FArguments Arguments;
        Arguments.Bevel = Look;
        Arguments.Fill = std::move(Fill);
        return Place(SZvkBevelBox::Make(std::move(Arguments)), X, Y, W, H);
    }

    void Draw(const std::string& Name)
    {
        hv::GlFramebuffer Target;
        Target.Ensure(Width, Height, hv::GlColorFormat::Rgba8, false);
        Target.Bind();
        Target.Clear({0.0f, 0.0f, 0.0f, 1.0f});
        App->RunFrame(1.0f / 60.0f);
        Painter->Paint(App->GetDrawList(), Width, Height);
        Target.ReadRgba8(Pixels);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const std::filesystem::path Folder(ZVK_KIT_PICTURE_DIR);
        std::filesystem::create_directories(Folder);
        std::string Error;
        EXPECT_TRUE(hv::WritePngFile((Folder / (Name + ".png")).string(), hv::Image{Width, Height, Pixels}, Error)) << Error;
    }

    void Expect(int32_t X, int32_t Y, FRgb Expected, const std::string& What) const
    {
        const size_t At = (static_cast<size_t>(Y) * Width + static_cast<size_t>(X)) * 4;
        EXPECT_NEAR(Pixels[At], Expected.R, 2.5) << What << " red at " << X << "," << Y;
        EXPECT_NEAR(Pixels[At + 1], Expected.G, 2.5) << What << " green at " << X << "," << Y;
        EXPECT_NEAR(Pixels[At + 2], Expected.B, 2.5) << What << " blue at " << X << "," << Y;
    }
    int32_t RedAt(int32_t X, int32_t Y) const { return Pixels[(static_cast<size_t>(Y) * Width + static_cast<size_t>(X)) * 4]; }

    std::string Problem;
    // First made, last gone: everything below draws in it.
    std::unique_ptr<hv::GlContext> Context;
    std::shared_ptr<hv::HarfBuzzShaper> Shaper;
    hv::GlTextureCache Textures;
    std::unique_ptr<hv::UiGlPainter> Painter;
    std::unique_ptr<hv::UiApp> App;
    std::shared_ptr<hv::Overlay> Stage;
    std::vector<uint8_t> Pixels;
};
}

TEST_F(KitPicture, BevelLooksFillsAndFocusMarks)
{
    BevelAt(1, FZvkFill::Palette("Field"), 20, 20, 40, 20);
    BevelAt(6, FZvkFill::Palette("Field"), 100, 20, 40, 20);
    BevelAt(24, FZvkFill::Palette("Field"), 180, 20, 40, 20);
    BevelAt(0, FZvkFill::Palette("Field"), 260, 20, 40, 20)->Focused = true;
    BevelAt(0, FZvkFill::Palette("Field"), 20, 60, 40, 20)->Brightness = 1.1f;
    BevelAt(0, FZvkFill::CheckerOverGradient(FZvkUiStyle::GetColor("PressedChecker"), "TaskDown"), 100, 60, 40, 20);
    BevelAt(0, FZvkFill::Gradient("MetalButton"), 180, 60, 40, 30);
    BevelAt(0, FZvkFill::Palette("Field"), 260, 60, 40, 20)->FocusDotsInset = 4;
    Draw("kit_bevels");

    // Look 1: the "#0a0b0e" frame outside, ".34" white top, ".55" black bottom.
    Expect(19, 30, {0x0a, 0x0b, 0x0e}, "look 1 frame");
    Expect(40, 20, Over(Field, {255, 255, 255}, 0.34), "look 1 light top");
    Expect(40, 39, Over(Field, {0, 0, 0}, 0.55), "look 1 dark bottom");
    Expect(40, 30, Field, "look 1 inside");
    // Look 6: ".75" over ".35" at the corner, ".35" alone one in, ".2" white bottom right.
    Expect(100, 20, Over(Over(Field, {0, 0, 0}, 0.35), {0, 0, 0}, 0.75), "look 6 corner");
    Expect(101, 21, Over(Field, {0, 0, 0}, 0.35), "look 6 second band");
    Expect(139, 39, Over(Field, {255, 255, 255}, 0.2), "look 6 light corner");
    // Look 24: white outermost, the ".6" band next.
    Expect(180, 20, {255, 255, 255}, "look 24 edge");
    Expect(181, 21, Over(Field, {0, 0, 0}, 0.6), "look 24 band");
    // The focus ring "#8fa9c9" one pixel outside.
    Expect(259, 30, {0x8f, 0xa9, 0xc9}, "focus ring");
    Expect(300, 30, {0x8f, 0xa9, 0xc9}, "focus ring right");
    // Brightness 1.1 in sRGB.
    Expect(40, 70, Brighter(Field, 1.1), "brightened field");
    // "TaskDown" #2a2e36 to #353a44 at row 10 (centre 10.5 of 20), and the
    // ".13" white checker on every other pixel.
    const FRgb Task = Mix({0x2a, 0x2e, 0x36}, {0x35, 0x3a, 0x44}, 10.5 / 20.0);
    const FRgb Checked = Over(Task, {255, 255, 255}, 0.13);
    const int32_t Left = RedAt(120, 70);
    const int32_t Right = RedAt(121, 70);
    EXPECT_NEAR(std::min(Left, Right), Task.R, 2.5);
    EXPECT_NEAR(std::max(Left, Right), Checked.R, 2.5);
    EXPECT_EQ(RedAt(120, 71) == Left, false) << "the checker alternates down as well";
    // "MetalButton": #555c69 at 46 %, #484e5a at 54 %; row 15 of 30 is 51.67 %.
    Expect(200, 75, Mix({0x55, 0x5c, 0x69}, {0x48, 0x4e, 0x5a}, (15.5 / 30.0 - 0.46) / 0.08), "metal gradient");
    Expect(200, 62, Mix({0x71, 0x78, 0x87}, {0x55, 0x5c, 0x69}, (2.5 / 30.0) / 0.46), "metal gradient top");
    // Dots four pixels in: white and field in turn along the top.
    const int32_t DotA = RedAt(270, 64);
    const int32_t DotB = RedAt(271, 64);
    EXPECT_EQ(std::max(DotA, DotB), 255);
    EXPECT_NEAR(std::min(DotA, DotB), Field.R, 2.5);
    Expect(270, 70, Field, "inside the dots");
}

TEST_F(KitPicture, ButtonStates)
{
    auto Idle = Place(ZvkMakeTextButton("Idle", std::string("Idle"), {}, 0), 20, 20);
    Place(ZvkMakeTextButton("Held", std::string("Held"), {}, 0, true), 120, 20);
    Place(ZvkMakeTextButton("Off", std::string("Off"), {}, 0, false, false), 220, 20);
    Place(ZvkMakeTextButton("Hover", std::string("Hover"), {}, 0), 20, 80);
    auto Task = Place(ZvkMakeTextButton("Task", std::string("Task"), {}, 7, true), 120, 80);
    App->RunFrame(1.0f / 60.0f);
    App->ProcessMouseMove({30.0f, 95.0f});
    Draw("kit_buttons");

    // Metal: #717887 at 0, #555c69 at 46 %; row 0's centre is 0.5 of 30.
    const FRgb MetalTop = Mix({0x71, 0x78, 0x87}, {0x55, 0x5c, 0x69}, (0.5 / 30.0) / 0.46);
    const FRgb MetalMiddle = Mix({0x55, 0x5c, 0x69}, {0x48, 0x4e, 0x5a}, (15.5 / 30.0 - 0.46) / 0.08);
    Expect(19, 35, {0x0a, 0x0b, 0x0e}, "idle frame");
    Expect(22, 20, Over(MetalTop, {255, 255, 255}, 0.34), "idle light edge");
    Expect(23, 35, MetalMiddle, "idle fill");
    // Held down: look 3's ".6" black top edge over "MetalButtonDown" #363b45 .. #40454f.
    const FRgb DownTop = Mix({0x36, 0x3b, 0x45}, {0x40, 0x45, 0x4f}, 0.5 / 30.0);
    Expect(122, 20, Over(DownTop, {0, 0, 0}, 0.6), "held dark edge");
    Expect(123, 35, Mix({0x36, 0x3b, 0x45}, {0x40, 0x45, 0x4f}, 15.5 / 30.0), "held fill");
    // Disabled keeps its metal, not faded.
    Expect(223, 35, MetalMiddle, "disabled fill");
    // Hovered: 1.1 brighter in sRGB.
    Expect(23, 95, Brighter(MetalMiddle, 1.1), "hovered fill");
    // Taskbar button held: ".13" white checker over "TaskDown", 32 high; look 13's "#000" edge.
    const FRgb TaskMiddle = Mix({0x2a, 0x2e, 0x36}, {0x35, 0x3a, 0x44}, 4.5 / 32.0);
    const int32_t A = RedAt(124, 84);
    const int32_t B = RedAt(125, 84);
    EXPECT_NEAR(std::min(A, B), TaskMiddle.R, 2.5);
    EXPECT_NEAR(std::max(A, B), Over(TaskMiddle, {255, 255, 255}, 0.13).R, 2.5);
    Expect(125, 80, {0, 0, 0}, "look 13 black edge");
    EXPECT_EQ(Idle->GetLastGeometry().Size.Y, 30.0f);
    EXPECT_EQ(Task->GetLastGeometry().Size.Y, 32.0f);
}

TEST_F(KitPicture, FormControls)
{
    Place(ZvkMakeCheckGlyph(true), 20, 20);
    Place(ZvkMakeCheckGlyph(false), 60, 20);
    SZvkBevelBox::FArguments Grey;
    Grey.Bevel = uint8_t{0};
    Grey.Fill = FZvkFill(hv::LinearColor{LinearOfByte(128), LinearOfByte(128), LinearOfByte(128), 1.0f});
    Grey.Content = ZvkMakeEtchedLine(true);
    Place(SZvkBevelBox::Make(std::move(Grey)), 100, 20, 4, 28);
    FZvkTextFieldArguments Typed;
    Typed.Tag = "Field";
    Typed.Text = "Text";
    std::shared_ptr<hv::EditableText> Inner;
    Typed.OutTextBox = &Inner;
    Place(ZvkMakeTextField(std::move(Typed)), 140, 20, 120, -1);
    Place(ZvkMakeSlider("Slider", 0.5f, {}), 20, 80, 120, 24);
    App->RunFrame(1.0f / 60.0f);
    App->SetKeyboardFocus(Inner);
    Draw("kit_controls");

    // The slider's track (20, 89)-(140, 95): "SliderFill" #7f9cc1 to #4a698f
    // over its four inner rows up to x = 80, "SliderTrack" #0c0e12 after the thumb.
    Expect(40, 91, Mix({0x7f, 0x9c, 0xc1}, {0x4a, 0x69, 0x8f}, 1.5 / 4.0), "slider fill");
    Expect(120, 91, {0x0c, 0x0e, 0x12}, "slider track");
    Expect(120, 89, {0, 0, 0}, "slider track's black top edge");
    Expect(120, 94, Over({0x0c, 0x0e, 0x12}, {255, 255, 255}, 0.18), "slider track's light bottom edge");

    // The glyph: look 6 over "Field"; inside it field; the tick "#e8eef6" on its long leg.
    Expect(20 + 2, 20 + 16, Field, "glyph inside");
    Expect(20 + 10, 20 + 7, {0xe8, 0xee, 0xf6}, "tick");
    Expect(60 + 10, 20 + 7, Field, "no tick");
    Expect(60 + 1, 20 + 1, Over(Field, {0, 0, 0}, 0.35), "unchecked glyph band");
    // The etched column: ".6" black at the left over 128 grey, ".18" white at the right.
    Expect(100, 30, Over({128, 128, 128}, {0, 0, 0}, 0.6), "etched dark");
    Expect(103, 30, Over({128, 128, 128}, {255, 255, 255}, 0.18), "etched light");
    // The focused field's ring.
    Expect(139, 35, {0x8f, 0xa9, 0xc9}, "field focus ring");
    Expect(200, 49, Over(Field, {255, 255, 255}, 0.2), "field light bottom");
}

namespace
{
// A glyph of the kit font's own file at its size.
hv::test::RenderedGlyph RenderKitGlyph(const FZvkFontInfo& Font, char32_t Code)
{
    const FZvkTypeface* Typeface = Font.Family ? Font.Family->FindDefault(Font.Typeface) : nullptr;
    const std::string File = Typeface && Typeface->Face ? Typeface->Face->File : std::string(hv::DefaultFontFile);
    return hv::test::RenderGlyph(File, Code, static_cast<int32_t>(std::lround(ZvkToWidgetFont(Font).Size)));
}
}

// "Time" lost its T's bar, "Small" and "Read only" the tops of their
// capitals and "Large" its g's tail wherever a label's line box came to
// sit half a pixel off. Each widget here centres a label of one letter:
// its line box lands at (height - line) / 2 rounded to the pixel and its
// baseline the font's ascent below that; the glyph's first and last rows
// show ink wherever the glyph is solid, and the rows just outside it show
// the widget's own fill (below a button's label, its shadow).
TEST_F(KitPicture, LabelsShowEveryRowOfTheirGlyphs)
{
    const FZvkUiStyle* Style = FZvkUiStyle::Get();
    ASSERT_TRUE(Style);
    const FZvkFontInfo Header = Style->TextStyle("HV.Text.Header")->Font;
    const FZvkFontInfo Field = Style->FieldStyle("HV.Field")->Font;
    const auto ButtonFont = [](uint8_t Kind) {
        const FZvkButtonMetrics Metrics = ZvkGetButtonMetrics(Kind);
        return FZvkUiStyle::UiFont(Metrics.FontPx, Metrics.bBold != 0);
    };
    const auto MakeField = [](const char* Text, bool bReadOnly) {
        FZvkTextFieldArguments Arguments;
        Arguments.Text = Text;
        Arguments.bIsReadOnly = bReadOnly;
        return ZvkMakeTextField(std::move(Arguments));
    };
    struct FCase
    {
        const char* What;
        std::shared_ptr<hv::Widget> Widget;
        FZvkFontInfo Font;
        char32_t Letter;
        int32_t X, Y, W, H;
        // Button labels cast a shadow a pixel down and right.
        bool bShadowed = false;
    };
    const FCase Cases[] = {
        {"header T", ZvkMakeHeaderBar(std::string("T"), hv::HAlign::Left), Header, U'T', 20, 20, 60, 26},
        {"header g", ZvkMakeHeaderBar(std::string("g"), hv::HAlign::Left), Header, U'g', 100, 20, 60, 26},
        {"small button S", ZvkMakeTextButton("Small", std::string("S"), {}, 2), ButtonFont(2), U'S', 180, 20, 60, 26, true},
        {"large button g", ZvkMakeTextButton("Large", std::string("g"), {}, 3), ButtonFont(3), U'g', 260, 20, 60, 38, true},
        {"read-only field R", MakeField("R", true), Field, U'R', 20, 80, 120, 30},
        {"field g", MakeField("g", false), Field, U'g', 180, 80, 120, 30},
    };
    for (const FCase& Each : Cases)
        Place(Each.Widget, float(Each.X), float(Each.Y), float(Each.W), -1.0f);
    Draw("kit_label_rows");

    const auto Difference = [&](int32_t X, int32_t Y, int32_t FillX) {
        const size_t A = (static_cast<size_t>(Y) * Width + static_cast<size_t>(X)) * 4;
        const size_t B = (static_cast<size_t>(Y) * Width + static_cast<size_t>(FillX)) * 4;
        int32_t Most = 0;
        for (size_t Channel = 0; Channel < 3; ++Channel)
            Most = std::max(Most, std::abs(int32_t(Pixels[A + Channel]) - int32_t(Pixels[B + Channel])));
        return Most;
    };
    for (const FCase& Each : Cases)
    {
        const hv::test::RenderedGlyph Glyph = RenderKitGlyph(Each.Font, Each.Letter);
        ASSERT_GT(Glyph.Rows, 0) << Each.What;
        EXPECT_EQ(Each.Widget->GetLastGeometry().Size.Y, float(Each.H)) << Each.What;
        const int32_t Baseline = Each.Y + static_cast<int32_t>(std::floor((Each.H - Glyph.Line) / 2.0 + 0.5)) + Glyph.Ascent;
        const int32_t Top = Baseline - Glyph.Top;
        // The widget's fill on each row, right of its label.
        const int32_t FillX = Each.X + Each.W - 4;
        // Across, the label is where its ink matches the glyph best.
        int32_t Left = Each.X;
        int64_t Best = -1;
        for (int32_t X = Each.X + 2; X + Glyph.Width < FillX; ++X)
        {
            int64_t Score = 0;
            for (int32_t Row = 0; Row < Glyph.Rows; ++Row)
                for (int32_t Column = 0; Column < Glyph.Width; ++Column)
                    Score += int64_t(Glyph.At(Column, Row)) * Difference(X + Column, Top + Row, FillX);
            if (Score > Best)
            {
                Best = Score;
                Left = X;
            }
        }
        for (int32_t Column = 0; Column < Glyph.Width; ++Column)
        {
            const int32_t X = Left + Column;
            if (Glyph.At(Column, 0) >= 192)
            {
                EXPECT_GT(Difference(X, Top, FillX), 40) << Each.What << ": the glyph's top row at " << X << "," << Top;
            }
            if (Glyph.At(Column, Glyph.Rows - 1) >= 192)
            {
                EXPECT_GT(Difference(X, Top + Glyph.Rows - 1, FillX), 40) << Each.What << ": the glyph's bottom row at " << X << "," << Top + Glyph.Rows - 1;
            }
            EXPECT_LT(Difference(X, Top - 1, FillX), 12) << Each.What << ": above the glyph at " << X << "," << Top - 1;
            if (!Each.bShadowed)
            {
                EXPECT_LT(Difference(X, Top + Glyph.Rows, FillX), 12) << Each.What << ": below the glyph at " << X << "," << Top + Glyph.Rows;
            }
        }
    }
}
