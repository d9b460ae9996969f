#include "Platform/Canvas/ZvkFontFiles.h"
#include "Platform/Render/ZvkGlFramebuffer.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Controls/ZvkCustomPaintLeaf.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Controls/ZvkImageWidget.h"
#include "Platform/Ui/Controls/ZvkKeySelector.h"
#include "Platform/Ui/Controls/ZvkRichTextBlock.h"
#include "Platform/Ui/Controls/ZvkSlider.h"
#include "Platform/Ui/Controls/ZvkSpinBox.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Draw/ZvkPolyline.h"
#include "Platform/Ui/Draw/ZvkUiGlPainter.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "ZvkGlTestContext.h"
#include "ZvkPlatformTestPaths.h"
#include "ZvkRenderedGlyph.h"
#include "ZvkUiTestWidgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace hv;
using namespace hv::test;

namespace
{
constexpr int32_t Width = 200;
constexpr int32_t Height = 100;

struct Pixel
{
    int32_t R, G, B;
};

Pixel At(const std::vector<uint8_t>& Rgba, int32_t X, int32_t Y)
{
    const size_t Offset = (static_cast<size_t>(Y) * Width + static_cast<size_t>(X)) * 4;
    return {Rgba[Offset], Rgba[Offset + 1], Rgba[Offset + 2]};
}

void ExpectPixel(const std::vector<uint8_t>& Rgba, int32_t X, int32_t Y, Pixel Expected, const std::string& What)
{
    const Pixel Got = At(Rgba, X, Y);
    EXPECT_NEAR(Got.R, Expected.R, 2) << What << " at " << X << "," << Y;
    EXPECT_NEAR(Got.G, Expected.G, 2) << What << " at " << X << "," << Y;
    EXPECT_NEAR(Got.B, Expected.B, 2) << What << " at " << X << "," << Y;
}

std::string PictureFolder()
{
    const std::filesystem::path Folder = std::filesystem::path(ZVK_UI_TEST_OUTPUT);
    std::filesystem::create_directories(Folder);
    return Folder.string();
}

// Paints a frame of App into an off-screen picture and keeps it as a PNG.
std::vector<uint8_t> PaintToPicture(UiApp& App, UiGlPainter& Painter, const std::string& Name)
{
    GlFramebuffer Target;
    Target.Ensure(Width, Height, GlColorFormat::Rgba8, false);
    Target.Bind();
    Target.Clear({0.0f, 0.0f, 0.0f, 1.0f});
    App.RunFrame(1.0f / 60.0f);
    Painter.Paint(App.GetDrawList(), Width, Height);
    std::vector<uint8_t> Rgba;
    Target.ReadRgba8(Rgba);
    std::string Problem;
    EXPECT_TRUE(WritePngFile(PictureFolder() + "/" + Name + ".png", Image{Width, Height, Rgba}, Problem)) << Problem;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return Rgba;
}

// The shaper, the painter and an application of the picture's size.
struct PaintingSetup
{
    std::string Problem;
    std::shared_ptr<HarfBuzzShaper> Shaper = HarfBuzzShaper::Create(Problem);
    GlTextureCache Textures;
    std::unique_ptr<UiGlPainter> Painter = Shaper ? UiGlPainter::Create(Textures, Shaper, Problem) : nullptr;
    std::unique_ptr<UiApp> App = std::make_unique<UiApp>(Shaper, UiVec{static_cast<float>(Width), static_cast<float>(Height)});
};

int32_t Byte(float Channel) { return static_cast<int32_t>(std::lround(Channel * 255.0f)); }
}

// A blue-grey field (0.2, 0.4, 0.6 is 51, 102, 153); a 60x30 box of red at
// (20, 20); a rounded box 60x40 at (120, 10) of green with a 4 wide white
// outline; a scroll box 30 high at (20, 55), scrolled by 15 (set before its
// first layout) over a gap of 20 and a yellow block 60 high: the block shows
// from 55 + 20 - 15 = 60 down to the box's bottom at 85, where it is cut.
TEST(UiGlPainter, PaintsBoxesRoundedBoxesAndClipsAtTheWorkedColours)
{
    ZVK_REQUIRE_GL_CONTEXT(Context, Width, Height);
    PaintingSetup Setup;
    ASSERT_TRUE(Setup.Painter) << Setup.Problem;
    UiApp& App = *Setup.App;
    UiGlPainter* Painter = Setup.Painter.get();
    auto Field = MakeWidget<Border>();
    Field->Background = UiBrush::Color({0.2f, 0.4f, 0.6f, 1.0f});
    auto Root = MakeWidget<Overlay>();
    Root->AddSlot(Field);
    Root->AddSlot(Block("red", 60, 30, {1, 0, 0, 1})).Align(HAlign::Left, VAlign::Top).Pad(UiMargin(20, 20, 0, 0));
    auto Round = MakeWidget<Border>();
    Round->Background = UiBrush::Rounded({0, 1, 0, 1}, 10.0f, 4.0f, {1, 1, 1, 1});
    auto RoundSized = MakeWidget<SizeBox>(Round);
    RoundSized->WidthOverride = 60.0f;
    RoundSized->HeightOverride = 40.0f;
    Root->AddSlot(RoundSized).Align(HAlign::Left, VAlign::Top).Pad(UiMargin(120, 10, 0, 0));
    auto Scroller = MakeWidget<ScrollBox>();
    Scroller->AddSlot(Block("gap", 40, 20, {0.2f, 0.4f, 0.6f, 1}));
    Scroller->AddSlot(Block("yellow", 40, 60, {1, 1, 0, 1}));
    Scroller->SetScrollOffset(15.0f);
    auto ScrollSized = MakeWidget<SizeBox>(Scroller);
    ScrollSized->WidthOverride = 40.0f;
    ScrollSized->HeightOverride = 30.0f;
    Root->AddSlot(ScrollSized).Align(HAlign::Left, VAlign::Top).Pad(UiMargin(20, 55, 0, 0));
    App.AddLayer(Root);
    App.RunFrame(0.0f);

    const std::vector<uint8_t> Picture = PaintToPicture(App, *Painter, "boxes");
    const Pixel FieldColor{51, 102, 153};
    ExpectPixel(Picture, 5, 5, FieldColor, "field");
    ExpectPixel(Picture, 21, 21, {255, 0, 0}, "red box, inside its top left");
    ExpectPixel(Picture, 79, 49, {255, 0, 0}, "red box, inside its bottom right");
    ExpectPixel(Picture, 81, 30, FieldColor, "right of the red box");
    ExpectPixel(Picture, 150, 30, {0, 255, 0}, "rounded box's middle");
    ExpectPixel(Picture, 121, 30, {255, 255, 255}, "rounded box's left outline");
    ExpectPixel(Picture, 120, 10, FieldColor, "rounded box's cut corner");
    ExpectPixel(Picture, 30, 58, FieldColor, "scrolled gap");
    ExpectPixel(Picture, 30, 62, {255, 255, 0}, "scrolled block");
    ExpectPixel(Picture, 30, 84, {255, 255, 0}, "block at the box's bottom");
    ExpectPixel(Picture, 30, 87, FieldColor, "block clipped below the box");
    EXPECT_TRUE(Painter->GetProblems().empty()) << Painter->GetProblems().front();
}

// A button's normal, hovered and pressed brushes at its centre, and its
// label drawn over them in white.
TEST(UiGlPainter, PaintsEachButtonStateWithItsBrush)
{
    ZVK_REQUIRE_GL_CONTEXT(Context, Width, Height);
    PaintingSetup Setup;
    ASSERT_TRUE(Setup.Painter) << Setup.Problem;
    UiApp& App = *Setup.App;
    UiGlPainter* Painter = Setup.Painter.get();
    ButtonStyle Looks;
    Looks.Normal = UiBrush::Color({0.5f, 0.0f, 0.0f, 1.0f});
    Looks.Hovered = UiBrush::Color({0.0f, 0.5f, 0.0f, 1.0f});
    Looks.Pressed = UiBrush::Color({0.0f, 0.0f, 0.5f, 1.0f});
    auto Pressable = MakeWidget<Button>(Label("label", "OK", 40.0f));
    Pressable->Style = Looks;
    Pressable->HorizontalAlignment = HAlign::Right;
    auto Sized = MakeWidget<SizeBox>(Pressable);
    Sized->WidthOverride = 200.0f;
    Sized->HeightOverride = 100.0f;
    App.AddLayer(Sized);
    App.RunFrame(0.0f);

    struct Case
    {
        std::string Name;
        std::function<void()> Act;
        LinearColor Expected;
    };
    const Case Cases[] = {
        {"button_normal", [] {}, Looks.Normal.Tint},
        {"button_hovered", [&] { App.ProcessMouseMove({10, 50}); }, Looks.Hovered.Tint},
        {"button_pressed", [&] { App.ProcessMouseButtonDown({10, 50}, "LeftMouseButton"); }, Looks.Pressed.Tint},
    };
    for (const Case& Each : Cases)
    {
        Each.Act();
        const std::vector<uint8_t> Picture = PaintToPicture(App, *Painter, Each.Name);
        ExpectPixel(Picture, 10, 50, {Byte(Each.Expected.R), Byte(Each.Expected.G), Byte(Each.Expected.B)}, Each.Name);
        // The label sits at the right: some of its pixels are white ink.
        int32_t Ink = 0;
        for (int32_t Y = 20; Y < 80; ++Y)
            for (int32_t X = 120; X < 200; ++X)
                Ink += At(Picture, X, Y).R > 240 && At(Picture, X, Y).G > 240 ? 1 : 0;
        EXPECT_GT(Ink, 50) << Each.Name;
    }
}

namespace
{
// Content at a position of the picture, at a fixed size.
void PlaceAt(Overlay& Root, std::shared_ptr<Widget> Content, float X, float Y, float W, float H)
{
    auto Sized = MakeWidget<SizeBox>(std::move(Content));
    Sized->WidthOverride = W;
    Sized->HeightOverride = H;
    Root.AddSlot(Sized).Align(HAlign::Left, VAlign::Top).Pad(UiMargin(X, Y, 0, 0));
}
}

// On black: a slider 100x24 at (10, 10) with its 12 wide handle indented, so
// its 4 px red bar runs from 16 to 104 at y 20..24; at 50 the green fill
// reaches the blue handle's centre at 16 + 44 = 60 (handle 54..66). A spin
// box 70x24 at (120, 10) at 25 of 0..100 fills its first quarter (to 137.5)
// teal over its olive ground. An orange image 30x30 at (10, 50); a magenta
// triangle (0,0) (40,0) (0,40) painted by a leaf at (50, 50); a cyan 20x20
// picture in rich text at (110, 50); a key selector at (140, 75) in its
// purple normal brush.
TEST(UiGlPainter, PaintsTheValueControlsAndLeavesWithTheirBrushes)
{
    ZVK_REQUIRE_GL_CONTEXT(Context, Width, Height);
    PaintingSetup Setup;
    ASSERT_TRUE(Setup.Painter) << Setup.Problem;
    auto Root = MakeWidget<Overlay>();

    auto Bar = MakeWidget<Slider>();
    SliderStyle Track;
    Track.Bar = UiBrush::Color({1, 0, 0, 1});
    Track.Fill = UiBrush::Color({0, 1, 0, 1});
    Track.Handle = UiBrush::Color({0, 0, 1, 1});
    Bar->Style = Track;
    Bar->MinValue = 0.0f;
    Bar->MaxValue = 100.0f;
    Bar->Value = 50.0f;
    PlaceAt(*Root, Bar, 10, 10, 100, 24);

    auto Number = MakeWidget<SpinBox>();
    SpinBoxStyle Field;
    Field.Background = UiBrush::Color({0.5f, 0.5f, 0.0f, 1.0f});
    Field.HoveredBackground = Field.Background;
    Field.RangeFill = UiBrush::Color({0.0f, 0.5f, 0.5f, 1.0f});
    Number->Style = Field;
    Number->MinValue = 0.0;
    Number->MaxValue = 100.0;
    Number->Value = 25.0;
    PlaceAt(*Root, Number, 120, 10, 70, 24);

    PlaceAt(*Root, MakeWidget<ImageWidget>(UiBrush::Color({1.0f, 0.5f, 0.0f, 1.0f})), 10, 50, 30, 30);

    auto Triangle = MakeWidget<CustomPaintLeaf>();
    Triangle->OnPaintElements = [](const CustomPaintArgs& Args) {
        const LinearColor Ink = Args.Tinted({1, 0, 1, 1});
        Args.Out.AddVertices(Args.Layer, Args.Geometry, Args.Clip, {{{0, 0}, {0, 0}, Ink}, {{40, 0}, {0, 0}, Ink}, {{0, 40}, {0, 0}, Ink}}, {0, 1, 2},
                             UiBrush::Color({1, 1, 1, 1}), {1, 1, 1, 1});
        return Args.Layer;
    };
    PlaceAt(*Root, Triangle, 50, 50, 40, 40);

    auto Note = MakeWidget<RichTextBlock>(std::string("<img id=\"sq\"/>"));
    Note->Images = [](const std::string&) { return RichImage{UiBrush::Color({0, 1, 1, 1}), {20.0f, 20.0f}, 0.0f}; };
    PlaceAt(*Root, Note, 110, 50, 25, 25);

    auto Keys = MakeWidget<KeySelector>();
    ButtonStyle Purple;
    Purple.Normal = UiBrush::Color({0.25f, 0.0f, 0.5f, 1.0f});
    Keys->Style = Purple;
    PlaceAt(*Root, Keys, 140, 75, 55, 20);

    Setup.App->AddLayer(Root);
    Setup.App->RunFrame(0.0f);
    const std::vector<uint8_t> Picture = PaintToPicture(*Setup.App, *Setup.Painter, "value_controls");
    struct Probe
    {
        int32_t X, Y;
        Pixel Expected;
        const char* What;
    };
    const Probe Probes[] = {
        {30, 22, {0, 255, 0}, "slider fill"},       {90, 22, {255, 0, 0}, "slider bar past the handle"},
        {60, 15, {0, 0, 255}, "slider handle"},      {30, 15, {0, 0, 0}, "above the slider bar"},
        {125, 11, {0, 128, 128}, "spin box range fill"}, {185, 11, {128, 128, 0}, "spin box ground"},
        {25, 65, {255, 128, 0}, "image"},           {55, 55, {255, 0, 255}, "painted triangle"},
        {85, 85, {0, 0, 0}, "past the triangle's long side"}, {120, 60, {0, 255, 255}, "rich text picture"},
        {142, 77, {64, 0, 128}, "key selector"},
    };
    for (const Probe& Each : Probes)
        ExpectPixel(Picture, Each.X, Each.Y, Each.Expected, Each.What);
    EXPECT_TRUE(Setup.Painter->GetProblems().empty()) << Setup.Painter->GetProblems().front();
}

// With capitals from the monospaced file, "I" is as wide as "W"; from the
// proportional default, "I" is much narrower.
TEST(UiGlPainter, CompositeFamiliesShapeEachRangeWithItsOwnFile)
{
    std::string Problem;
    std::shared_ptr<HarfBuzzShaper> Shaper = HarfBuzzShaper::Create(Problem);
    ASSERT_TRUE(Shaper) << Problem;
    CompositeFont Mixed;
    Mixed.DefaultFile = DefaultFontFile;
    Mixed.SubFonts.push_back({U'A', U'Z', "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"});
    Shaper->RegisterFamily("Mixed", "Regular", Mixed);
    UiFontSpec Plain;
    Plain.Size = 32.0f;
    UiFontSpec Composite = Plain;
    Composite.Family = "Mixed";

    EXPECT_LT(Shaper->Width("I", Plain) * 1.5f, Shaper->Width("W", Plain));
    EXPECT_FLOAT_EQ(Shaper->Width("I", Composite), Shaper->Width("W", Composite));
    // Lower case still comes from the default file.
    EXPECT_FLOAT_EQ(Shaper->Width("il", Composite), Shaper->Width("il", Plain));
    // Carets sum the advances: "IW" ends where "I" and "W" add up.
    std::vector<float> Carets;
    Shaper->CaretPositions("IW", Composite, Carets);
    ASSERT_EQ(Carets.size(), 3u);
    EXPECT_FLOAT_EQ(Carets[1], Shaper->Width("I", Composite));
    EXPECT_FLOAT_EQ(Carets[2], 2.0f * Shaper->Width("W", Composite));
    EXPECT_TRUE(Shaper->GetProblems().empty());
}

// A family made while the game runs is registered once for every shaper,
// one made before it included. A range whose file is missing leaves its
// characters to the default file rather than dropping them, and says so
// once.
TEST(UiGlPainter, SharedFamiliesReachEveryShaperAndAMissingRangeFileFallsBack)
{
    std::string Problem;
    std::shared_ptr<HarfBuzzShaper> Shaper = HarfBuzzShaper::Create(Problem);
    ASSERT_TRUE(Shaper) << Problem;
    const std::string Missing = (std::filesystem::temp_directory_path() / "halvorinth-no-such-font.ttf").string();
    CompositeFont Lost;
    Lost.DefaultFile = DefaultFontFile;
    Lost.SubFonts.push_back({U'A', U'Z', Missing});
    CompositeFont Mono;
    Mono.DefaultFile = DefaultFontFile;
    Mono.SubFonts.push_back({U'A', U'Z', "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"});
    RegisterSharedFontFamily("SharedLost", "Regular", Lost);
    RegisterSharedFontFamily("SharedMono", "Regular", Mono);
    ASSERT_NE(FindSharedFontFamily("SharedMono", "Regular"), nullptr);
    EXPECT_EQ(FindSharedFontFamily("SharedMono", "Bold"), nullptr);

    UiFontSpec Plain;
    Plain.Size = 32.0f;
    UiFontSpec LostSpec = Plain;
    LostSpec.Family = "SharedLost";
    UiFontSpec MonoSpec = Plain;
    MonoSpec.Family = "SharedMono";
    // The shared family is used: "I" as wide as "W" only in the mono face.
    EXPECT_FLOAT_EQ(Shaper->Width("I", MonoSpec), Shaper->Width("W", MonoSpec));
    EXPECT_LT(Shaper->Width("I", Plain) * 1.5f, Shaper->Width("W", Plain));
    // The missing file's letters keep the default file's widths.
    for (const char* Text : {"W", "I", "aWb"})
        EXPECT_FLOAT_EQ(Shaper->Width(Text, LostSpec), Shaper->Width(Text, Plain)) << Text;
    std::vector<ShapedGlyph> Glyphs;
    Shaper->ShapeLine("W", LostSpec, Glyphs);
    ASSERT_EQ(Glyphs.size(), 1u);
    EXPECT_NE(Glyphs[0].Index, 0u) << "a real glyph, not the missing-glyph box";
    ASSERT_EQ(Shaper->GetProblems().size(), 1u);
    EXPECT_NE(Shaper->GetProblems()[0].find(Missing), std::string::npos);
    // A colour emoji file of bitmaps only keeps its range, its emoji
    // shrunk to the text's size: Noto Color Emoji's are 2550 of its 2048
    // units wide, 39.8 px at 32 px, where its 109 px strike would make
    // them 136 px.
    const std::string Bitmaps = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    if (std::filesystem::exists(Bitmaps))
    {
        CompositeFont Colour;
        Colour.DefaultFile = DefaultFontFile;
        Colour.SubFonts.push_back({0x1F600, 0x1F64F, Bitmaps});
        RegisterSharedFontFamily("SharedColour", "Regular", Colour);
        UiFontSpec ColourSpec = Plain;
        ColourSpec.Family = "SharedColour";
        EXPECT_NEAR(Shaper->Width("\xF0\x9F\x98\x80", ColourSpec), 2550.0f * 32.0f / 2048.0f, 0.6f);
        EXPECT_FLOAT_EQ(Shaper->Width("a\xF0\x9F\x98\x80", ColourSpec) - Shaper->Width("\xF0\x9F\x98\x80", ColourSpec), Shaper->Width("a", Plain));
        Shaper->ShapeLine("\xF0\x9F\x98\x80", ColourSpec, Glyphs);
        ASSERT_EQ(Glyphs.size(), 1u);
        EXPECT_EQ(Glyphs[0].Face->GetKey().substr(0, Bitmaps.size()), Bitmaps);
    }
    // A shaper's own family of the same name wins over the shared one.
    Shaper->RegisterFamily("SharedMono", "Regular", CompositeFont{DefaultFontFile, {}, {}});
    EXPECT_FLOAT_EQ(Shaper->Width("W", MonoSpec), Shaper->Width("W", Plain));
}

// An emoji sequence is shaped whole by the file of its first character:
// the joiners, the presentation selector and the keycap go with it, so the
// colour font's own ligatures make one picture of a keycap (1, U+FE0F,
// U+20E3) and of a family joined by U+200D (man, woman, girl). A colour
// font lacking a character of its range leaves it to the default file
// (Noto Color Emoji has no Latin letters), and so do its digits outside a
// keycap: it holds them as near-black pictures.
TEST(UiGlPainter, EmojiSequencesShapeWholeFromTheColourFont)
{
    const std::string Emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    if (!std::filesystem::exists(Emoji))
        GTEST_SKIP() << Emoji << " is missing: scripts/setup installs fonts-noto-color-emoji";
    std::string Problem;
    std::shared_ptr<HarfBuzzShaper> Shaper = HarfBuzzShaper::Create(Problem);
    ASSERT_TRUE(Shaper) << Problem;
    CompositeFont Colour;
    Colour.DefaultFile = DefaultFontFile;
    Colour.SubFonts.push_back({U'0', U'9', Emoji});
    Colour.SubFonts.push_back({U'a', U'a', Emoji});
    Colour.SubFonts.push_back({0x1F466, 0x1F469, Emoji});
    Shaper->RegisterFamily("SequenceColour", "Regular", Colour);
    UiFontSpec Font;
    Font.Size = 20.0f;
    Font.Family = "SequenceColour";
    const auto FileOf = [](const ShapedGlyph& Glyph) {
        const std::string& Key = Glyph.Face->GetKey();
        return Key.substr(0, Key.rfind('@'));
    };
    struct Case
    {
        const char* What;
        const char* Text;
        size_t Glyphs;
        std::string File;
    };
    const Case Cases[] = {
        {"keycap", "1\xEF\xB8\x8F\xE2\x83\xA3", 1, Emoji},
        {"family", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 1, Emoji},
        {"a letter the colour font lacks", "a", 1, DefaultFontFile},
        {"a digit of its own, which the colour font holds near black", "2", 1, DefaultFontFile},
        {"a digit, then a keycap", "2 3\xEF\xB8\x8F\xE2\x83\xA3", 3, DefaultFontFile},
    };
    std::vector<ShapedGlyph> Glyphs;
    for (const Case& Each : Cases)
    {
        Shaper->ShapeLine(Each.Text, Font, Glyphs);
        ASSERT_EQ(Glyphs.size(), Each.Glyphs) << Each.What;
        EXPECT_EQ(FileOf(Glyphs[0]), Each.File) << Each.What;
        EXPECT_NE(Glyphs[0].Index, 0u) << Each.What << ": a real glyph";
    }
    // The digit and the space keep the default file; the keycap is one
    // picture.
    EXPECT_EQ(FileOf(Glyphs[1]), DefaultFontFile);
    EXPECT_EQ(FileOf(Glyphs[2]), Emoji);
}

namespace
{
RenderedGlyph RenderDejaVu(char32_t Code, int32_t Pixels) { return RenderGlyph(DefaultFontFile, Code, Pixels); }

// DejaVu Sans rises 1901 of its 2048 units above the baseline: 12.07 px at
// 13 px, 13.92 at 15, each rounded to the pixel the baseline lies on.
int32_t DejaVuAscent(int32_t Pixels) { return static_cast<int32_t>(std::lround(1901.0 * Pixels / 2048.0)); }

// White ink on black: every pixel of the glyph shows its coverage, the
// glyph's first and last rows included, with the pen at PenX on the
// baseline at BaselineY.
void ExpectWholeGlyph(const std::vector<uint8_t>& Picture, const RenderedGlyph& Glyph, int32_t PenX, int32_t BaselineY, const std::string& What)
{
    ASSERT_GT(Glyph.Rows, 0) << What;
    int32_t Wrong = 0;
    for (int32_t Row = 0; Row < Glyph.Rows; ++Row)
        for (int32_t Column = 0; Column < Glyph.Width; ++Column)
        {
            const int32_t Expected = Glyph.At(Column, Row);
            const int32_t Got = At(Picture, PenX + Glyph.Left + Column, BaselineY - Glyph.Top + Row).R;
            if (std::abs(Got - Expected) > 2 && Wrong++ < 4)
                ADD_FAILURE() << What << ": row " << Row << " column " << Column << " shows " << Got << ", the glyph has " << Expected;
        }
    EXPECT_EQ(Wrong, 0) << What << ": pixels unlike the glyph";
}

std::shared_ptr<TextBlock> WhiteText(const std::string& Text, float Size)
{
    auto Made = Label(Text, Text, Size);
    Made->ColorAndOpacity = LinearColor{1.0f, 1.0f, 1.0f, 1.0f};
    return Made;
}
}

// A text placed a fraction of a pixel off keeps every row of its glyphs:
// its origin snaps to the pixel it lies on (x + 0.5 floored) and the
// glyphs' texels land one to one, the T's one-pixel bar and the g's tail
// included. A text scaled to half its size is drawn from the glyphs of
// the half size, not thinned out from the whole one.
TEST(UiGlPainter, GlyphsLandWholeOnPixelsWhereverTheTextSits)
{
    ZVK_REQUIRE_GL_CONTEXT(Context, Width, Height);
    PaintingSetup Setup;
    ASSERT_TRUE(Setup.Painter) << Setup.Problem;
    const RenderedGlyph T = RenderDejaVu(U'T', 13);
    const RenderedGlyph G = RenderDejaVu(U'g', 13);
    auto Root = MakeWidget<Overlay>();
    struct Placed
    {
        float X, Y;
        float Scale;
    };
    const Placed Cases[] = {{10.0f, 10.0f, 1.0f}, {40.25f, 10.25f, 1.0f}, {70.5f, 10.5f, 1.0f}, {100.75f, 10.75f, 1.0f}, {130.5f, 10.5f, 0.5f}};
    for (const Placed& Each : Cases)
        for (const char* Letter : {"T", "g"})
        {
            auto Text = WhiteText(Letter, 13.0f / Each.Scale);
            Text->Transform = RenderTransform{{}, Each.Scale, 0.0f, {0.0f, 0.0f}};
            Root->AddSlot(Text).Align(HAlign::Left, VAlign::Top).Pad(UiMargin(Each.X + (Letter[0] == 'g' ? 12.0f : 0.0f), Each.Y, 0, 0));
        }
    Setup.App->AddLayer(Root);
    const std::vector<uint8_t> Picture = PaintToPicture(*Setup.App, *Setup.Painter, "glyphs_on_pixels");
    for (const Placed& Each : Cases)
    {
        const int32_t Left = static_cast<int32_t>(std::floor(Each.X + 0.5f));
        const int32_t Baseline = static_cast<int32_t>(std::floor(Each.Y + 0.5f)) + DejaVuAscent(13);
        const std::string Where = "at " + std::to_string(Each.X) + " scaled " + std::to_string(Each.Scale);
        ExpectWholeGlyph(Picture, T, Left, Baseline, "T " + Where);
        ExpectWholeGlyph(Picture, G, Left + 12, Baseline, "g " + Where);
    }
}

// DejaVu Sans at 14 px: lines of round(2384 / 2048 x 14) = 16 px with the
// baseline 13 down; the acute of the É rises above the line box, and a
// field whose box is the line's height still shows all of it (it cuts
// scrolled text at its sides, not at its line box).
TEST(UiGlPainter, AFieldShowsInkThatOverhangsItsLineBox)
{
    ZVK_REQUIRE_GL_CONTEXT(Context, Width, Height);
    PaintingSetup Setup;
    ASSERT_TRUE(Setup.Painter) << Setup.Problem;
    const RenderedGlyph Accented = RenderDejaVu(U'\u00C9', 14);
    ASSERT_GT(Accented.Top, DejaVuAscent(14)) << "the accent must rise above the line box for this to show anything";
    auto Field = MakeWidget<EditableText>();
    UiFontSpec Font;
    Font.Size = 14.0f;
    Field->Font = Font;
    Field->TextColor = {1.0f, 1.0f, 1.0f, 1.0f};
    Field->SetText("\xC3\x89");
    auto Root = MakeWidget<Overlay>();
    PlaceAt(*Root, Field, 30.5f, 40.0f, 100.0f, 16.0f);
    Setup.App->AddLayer(Root);
    const std::vector<uint8_t> Picture = PaintToPicture(*Setup.App, *Setup.Painter, "field_overhang");
    ExpectWholeGlyph(Picture, Accented, 31, 40 + DejaVuAscent(14), "É in the field");
}

// DejaVu Sans joins "fi" into one glyph; a font asked for without
// ligatures, and every field (names and commands read as typed), keeps two,
// and the i then has a width of its own between the carets.
TEST(UiGlPainter, LigaturesJoinLettersOnlyWhereTheTextAllowsThem)
{
    std::string Problem;
    std::shared_ptr<HarfBuzzShaper> Shaper = HarfBuzzShaper::Create(Problem);
    ASSERT_TRUE(Shaper) << Problem;
    UiFontSpec Joined;
    Joined.Size = 24.0f;
    UiFontSpec Apart = Joined;
    Apart.bLigatures = false;
    std::vector<ShapedGlyph> Glyphs;
    Shaper->ShapeLine("fi", Joined, Glyphs);
    EXPECT_EQ(Glyphs.size(), 1u) << "the font's own ligature";
    Shaper->ShapeLine("fi", Apart, Glyphs);
    EXPECT_EQ(Glyphs.size(), 2u);
    std::vector<float> Carets;
    Shaper->CaretPositions("fi", Apart, Carets);
    ASSERT_EQ(Carets.size(), 3u);
    EXPECT_GT(Carets[2] - Carets[1], 2.0f) << "the i takes room of its own";

    UiApp App(Shaper);
    auto Column = MakeWidget<VerticalBox>();
    auto Field = MakeWidget<EditableText>();
    Field->Font = Joined;
    Field->SetText("field");
    Column->AddSlot(Field);
    auto Text = MakeWidget<TextBlock>(std::string("field"));
    Text->Font = Joined;
    Column->AddSlot(Text);
    App.AddLayer(Column);
    App.RunFrame(0.0f);
    std::vector<size_t> GlyphCounts;
    for (const DrawElement& Each : App.GetDrawList().GetElements())
        if (Each.Kind == DrawKind::Text)
        {
            Shaper->ShapeLine(Each.Text, Each.Font, Glyphs);
            GlyphCounts.push_back(Glyphs.size());
        }
    EXPECT_EQ(GlyphCounts, (std::vector<size_t>{5u, 4u})) << "the field's letters apart, the label's fi joined";
}

// DejaVu Sans ExtraLight has no "▼" nor "∞": a family that falls back on
// DejaVu Sans draws those from it and its letters from its own file;
// without the fallback they stay the missing glyph (index 0), a box.
TEST(UiGlPainter, ACompositeFamilyDrawsWhatItsFileLacksFromItsFallback)
{
    const std::string Light = "/usr/share/fonts/truetype/dejavu/DejaVuSans-ExtraLight.ttf";
    if (!std::filesystem::exists(Light))
        GTEST_SKIP() << Light << " is missing: scripts/setup installs fonts-dejavu-extra";
    std::string Problem;
    std::shared_ptr<HarfBuzzShaper> Shaper = HarfBuzzShaper::Create(Problem);
    ASSERT_TRUE(Shaper) << Problem;
    CompositeFont Thin;
    Thin.DefaultFile = Light;
    Shaper->RegisterFamily("Thin", "Regular", Thin);
    Thin.FallbackFile = DefaultFontFile;
    Shaper->RegisterFamily("Backed", "Regular", Thin);
    UiFontSpec Font;
    Font.Size = 20.0f;
    const auto FilesOf = [&](const std::string& Family) {
        Font.Family = Family;
        std::vector<ShapedGlyph> Glyphs;
        Shaper->ShapeLine("a\xE2\x96\xBC\xE2\x88\x9E", Font, Glyphs);
        std::vector<std::string> Drawn;
        for (const ShapedGlyph& Each : Glyphs)
            Drawn.push_back(Each.Index == 0 ? "missing" : Each.Face->GetKey().substr(0, Each.Face->GetKey().rfind('@')));
        return Drawn;
    };
    EXPECT_EQ(FilesOf("Backed"), (std::vector<std::string>{Light, DefaultFontFile, DefaultFontFile}));
    EXPECT_EQ(FilesOf("Thin"), (std::vector<std::string>{Light, "missing", "missing"}));
    EXPECT_TRUE(Shaper->GetProblems().empty());
}

// A soft line 1 wide along y = 60 has no core: its two pixel rows 59 and 60
// (centres 0.5 off the line) are half covered, the rows past them not at
// all; a hard one of the same width along y = 20.5 fills row 20 alone.
TEST(UiGlPainter, SoftLinesFadeOverAPixelWhereHardOnesStop)
{
    ZVK_REQUIRE_GL_CONTEXT(Context, Width, Height);
    PaintingSetup Setup;
    ASSERT_TRUE(Setup.Painter) << Setup.Problem;
    auto Lines = MakeWidget<CustomPaintLeaf>();
    Lines->OnPaintElements = [](const CustomPaintArgs& Args) {
        Args.Out.AddLines(Args.Layer, Args.Geometry, Args.Clip, {{10.0f, 20.5f}, {190.0f, 20.5f}}, {1, 1, 1, 1}, 1.0f);
        const UiVec Soft[] = {{10.0f, 60.0f}, {190.0f, 60.0f}};
        AddAntialiasedLines(Args.Out, Args.Layer, Args.Geometry, Args.Clip, Soft, {1, 1, 1, 1}, 1.0f);
        return Args.Layer;
    };
    auto Root = MakeWidget<Overlay>();
    Root->AddSlot(Lines);
    Setup.App->AddLayer(Root);
    Setup.App->RunFrame(0.0f);
    const std::vector<uint8_t> Picture = PaintToPicture(*Setup.App, *Setup.Painter, "soft_lines");
    ExpectPixel(Picture, 100, 20, {255, 255, 255}, "hard line");
    ExpectPixel(Picture, 100, 19, {0, 0, 0}, "above the hard line");
    ExpectPixel(Picture, 100, 21, {0, 0, 0}, "below the hard line");
    for (const int32_t Row : {59, 60})
    {
        const Pixel Got = At(Picture, 100, Row);
        EXPECT_NEAR(Got.R, 128, 4) << "soft line row " << Row;
    }
    ExpectPixel(Picture, 100, 58, {0, 0, 0}, "above the soft line");
    ExpectPixel(Picture, 100, 61, {0, 0, 0}, "below the soft line");
}

// A 13 px text drawn at half its size (a settings page's three quarters in
// a window at two thirds) is drawn at 7 px on screen, where FreeType hints
// each glyph to whole pixels and gives it a whole-pixel advance. Each glyph
// lands where those advances put it, and the columns between letters are
// the font's own; placed by the unhinted advances instead, letters ran into
// each other ("ro" and "ta" touching) while gaps opened elsewhere.
TEST(UiGlPainter, ScaledSmallTextKeepsTheFontsLetterGaps)
{
    ZVK_REQUIRE_GL_CONTEXT(Context, Width, Height);
    PaintingSetup Setup;
    ASSERT_TRUE(Setup.Painter) << Setup.Problem;
    const std::string Word = "rotate wheel";
    constexpr int32_t Shown = 7;
    auto Text = WhiteText(Word, 13.0f);
    Text->Transform = RenderTransform{{}, 0.5f, 0.0f, {0.0f, 0.0f}};
    auto Root = MakeWidget<Overlay>();
    Root->AddSlot(Text).Align(HAlign::Left, VAlign::Top).Pad(UiMargin(20.0f, 20.0f, 0, 0));
    Setup.App->AddLayer(Root);
    const std::vector<uint8_t> Picture = PaintToPicture(*Setup.App, *Setup.Painter, "scaled_small_text");

    // The line as FreeType draws it: each glyph hinted at 7 px, its pen the
    // sum of the hinted advances before it (the font kerns "ro" by a sixth
    // of a pixel, which rounding leaves where it is), white laid over black
    // as the painter blends (a glyph's fringe may fall on its neighbour's
    // last column).
    constexpr int32_t Columns = 80;
    constexpr int32_t Rows = 16;
    constexpr int32_t Rise = 10;
    std::vector<float> Expected(static_cast<size_t>(Columns * Rows), 0.0f);
    std::vector<int32_t> Pens;
    int32_t Pen = 0;
    for (const char Letter : Word)
    {
        const RenderedGlyph Glyph = RenderDejaVu(static_cast<char32_t>(Letter), Shown);
        Pens.push_back(Pen);
        for (int32_t Row = 0; Row < Glyph.Rows; ++Row)
            for (int32_t Column = 0; Column < Glyph.Width; ++Column)
            {
                float& Cell = Expected[static_cast<size_t>((Rise - Glyph.Top + Row) * Columns + Pen + Glyph.Left + Column)];
                const float Ink = Glyph.At(Column, Row) / 255.0f;
                Cell = Ink + Cell * (1.0f - Ink);
            }
        Pen += Glyph.Advance;
    }
    ASSERT_EQ(Pens[1], 3) << "r steps 3 pixels at 7 px";
    ASSERT_EQ(Pens[2], 7) << "o steps 4";

    // The text's box is scaled about its own top left corner: it starts at
    // column 20. Its baseline is what the line box makes it (the rows are
    // not at stake here): the row where the whole line matches, if any.
    const auto Wrong = [&](int32_t Baseline, bool bReport) {
        int32_t Count = 0;
        for (int32_t Row = 0; Row < Rows; ++Row)
            for (int32_t Column = 0; Column < Columns; ++Column)
            {
                const int32_t Want = static_cast<int32_t>(std::lround(Expected[static_cast<size_t>(Row * Columns + Column)] * 255.0f));
                const int32_t Got = At(Picture, 20 + Column, Baseline - Rise + Row).R;
                if (std::abs(Got - Want) > 3 && Count++ < 6 && bReport)
                    ADD_FAILURE() << "column " << Column << " (pens " << ::testing::PrintToString(Pens) << ") row " << Row << " shows " << Got
                                  << ", the font draws " << Want;
            }
        return Count;
    };
    int32_t Best = 20 + Rise;
    for (int32_t Baseline = 20 + Rise - 6; Baseline <= 20 + Rise; ++Baseline)
        if (Wrong(Baseline, false) < Wrong(Best, false))
            Best = Baseline;
    EXPECT_EQ(Wrong(Best, true), 0) << "pixels unlike the font's own line";
}

// Colour emoji keep their colours inside text. With Noto Color Emoji as
// the sub-font of the faces, a blue 15 px line "A" + grinning face shows
// the face's yellow (red and green well above blue: the blue ink does not
// tint it) within the line's height (its 109 px strike, unscaled, would
// reach 128 rows); at half the text's opacity the face shows half as
// bright; the "A" keeps its blue ink.
TEST(UiGlPainter, ColourEmojiDrawInTheirOwnColoursAtTheTextsSize)
{
    const std::string Emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    if (!std::filesystem::exists(Emoji))
        GTEST_SKIP() << Emoji << " is missing: scripts/setup installs fonts-noto-color-emoji";
    ZVK_REQUIRE_GL_CONTEXT(Context, Width, Height);
    PaintingSetup Setup;
    ASSERT_TRUE(Setup.Painter) << Setup.Problem;
    CompositeFont Colour;
    Colour.DefaultFile = DefaultFontFile;
    Colour.SubFonts.push_back({0x1F600, 0x1F64F, Emoji});
    Setup.Shaper->RegisterFamily("ColourEmojiText", "Regular", Colour);
    auto Root = MakeWidget<Overlay>();
    const float Opacities[] = {1.0f, 0.5f};
    for (int32_t Each = 0; Each < 2; ++Each)
    {
        auto Line = Label("Line" + std::to_string(Each), "A\xF0\x9F\x98\x80", 15.0f);
        UiFontSpec Font = Line->Font.Get();
        Font.Family = "ColourEmojiText";
        Line->Font = Font;
        Line->ColorAndOpacity = LinearColor{0.0f, 0.0f, 1.0f, Opacities[Each]};
        PlaceAt(*Root, Line, 10, 10.0f + 45.0f * static_cast<float>(Each), 120, 30);
    }
    Setup.App->AddLayer(Root);
    const std::vector<uint8_t> Picture = PaintToPicture(*Setup.App, *Setup.Painter, "colour_emoji_text");
    struct Seen
    {
        int32_t Yellow = 0;
        int32_t BlueInk = 0;
        int32_t Top = Height;
        int32_t Bottom = -1;
        int32_t MostRed = 0;
    };
    Seen Lines[2];
    for (int32_t Each = 0; Each < 2; ++Each)
        for (int32_t Y = 10 + 45 * Each; Y < 40 + 45 * Each; ++Y)
            for (int32_t X = 10; X < 130; ++X)
            {
                const Pixel P = At(Picture, X, Y);
                Seen& Line = Lines[Each];
                if (P.R > 2 * P.B + 40 && P.G > P.B + 40)
                    ++Line.Yellow;
                if (P.B > 100 && P.R < 10 && P.G < 10)
                    ++Line.BlueInk;
                if (P.R > 20)
                {
                    Line.Top = std::min(Line.Top, Y);
                    Line.Bottom = std::max(Line.Bottom, Y);
                }
                Line.MostRed = std::max(Line.MostRed, P.R);
            }
    EXPECT_GT(Lines[0].Yellow, 40) << "the face's own yellow";
    EXPECT_GT(Lines[0].BlueInk, 10) << "the letter's ink";
    EXPECT_LE(Lines[0].Bottom - Lines[0].Top + 1, 20) << "as tall as the line, not the strike";
    EXPECT_GE(Lines[0].Bottom - Lines[0].Top + 1, 12);
    EXPECT_GT(Lines[0].MostRed, 200);
    EXPECT_NEAR(Lines[1].MostRed, Lines[0].MostRed * 0.5, 12) << "faded by the text's opacity";
    EXPECT_TRUE(Setup.Painter->GetProblems().empty()) << Setup.Painter->GetProblems().front();
}
