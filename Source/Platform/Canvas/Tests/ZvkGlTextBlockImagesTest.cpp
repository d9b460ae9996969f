#include "Canvas/Tests/ZvkGlCanvasPainterTestFrame.h"

#include "Canvas/ZvkGlTextBlocks.h"

#include <string>
#include <vector>

namespace
{
struct DrawnText
{
    const char* Text;
    double X;
    double Y;
    double OutlineSize;
};

// Without a font path the canvas draws DejaVu Sans, 16 pixels here.
// DejaVu's capitals at 16 pixels are about 9 wide on an advance of about
// 11 to 12: a 2-pixel ring round each of two neighbouring H's reaches 13
// wide, so the rings share pixels, while the bare glyphs never touch.
const DrawnText Texts[] = {
    {"HUD", 2, 2, 0.0},
    {"1:05", 2, 22, 0.0},
    {"HH", 30, 42, 2.0},
};
// Inked glyphs a frame when each is its own quad: the outlined pair twice.
constexpr size_t GlyphQuads = 3 + 4 + 2 + 2;
// Once the texts are steady: one quad for each bare text and for the
// pair's fill; the pair's rings stay one quad a glyph.
constexpr size_t KnownTextQuads = 1 + 1 + 2 + 1;
}

class TextBlockImagesTest : public GlCanvasPainterTest
{
protected:
    // The frame's picture and the canvas corners it cost.
    std::vector<uint8_t> DrawTexts(const hv::LinearColor& Color, size_t& OutVertices)
    {
        hv::Canvas Drawn = MakeCanvas();
        for (const DrawnText& Each : Texts)
        {
            if (Each.OutlineSize > 0.0)
                Drawn.DrawOutlinedText(Each.Text, Each.X, Each.Y, Color, Each.OutlineSize, {1, 0, 0, 1});
            else
                Drawn.DrawText(Each.Text, Each.X, Each.Y, Color);
        }
        DrawCanvasFrame(Drawn);
        OutVertices = Painter->GetLastFrameStats().Vertices;
        return Picture();
    }

};

// A text goes glyph by glyph until it has been drawn in SteadyFrames
// frames in a row; then as one quad of its composed coverage, which must
// ink exactly the same pixels. A text whose glyphs share inked pixels keeps
// its glyph quads. The corners' colour, not the image, colours the text: a
// new colour reuses it.
TEST_F(TextBlockImagesTest, SteadyTextsAreOneQuadWithTheSamePixels)
{
    size_t Vertices = 0;
    const std::vector<uint8_t> GlyphByGlyph = DrawTexts({1, 1, 1, 1}, Vertices);
    EXPECT_EQ(Vertices, 4 * GlyphQuads) << "new texts draw glyph by glyph";
    size_t Inked = 0;
    for (size_t At = 0; At < GlyphByGlyph.size(); At += 4)
        Inked += GlyphByGlyph[At + 1] > 0;
    EXPECT_GT(Inked, 100u);
    for (uint32_t Frame = 2; Frame <= hv::GlTextBlocks::SteadyFrames + 1; ++Frame)
    {
        EXPECT_EQ(DrawTexts({1, 1, 1, 1}, Vertices), GlyphByGlyph) << "frame " << Frame;
        EXPECT_EQ(Vertices, 4 * (Frame < hv::GlTextBlocks::SteadyFrames ? GlyphQuads : KnownTextQuads)) << "frame " << Frame;
    }

    // Half-transparent green shows a pixel inked twice or blended apart.
    const hv::LinearColor Green{0, 1, 0, 0.5f};
    const std::vector<uint8_t> Seen = DrawTexts(Green, Vertices);
    EXPECT_EQ(Vertices, 4 * KnownTextQuads);
    // A fresh painter draws every text glyph by glyph again.
    std::string Error;
    std::unique_ptr<hv::GlCanvasPainter> Fresh = hv::GlCanvasPainter::Create(Textures, Fonts, Error);
    ASSERT_TRUE(Fresh) << Error;
    Painter = Fresh.get();
    Renderer->SetCanvasPainter(std::move(Fresh));
    EXPECT_EQ(DrawTexts(Green, Vertices), Seen);
    EXPECT_EQ(Vertices, 4 * GlyphQuads);
}

// A readout that changes now and then, each value shown for fewer than
// SteadyFrames frames, never takes room as an image, even when a value
// comes back.
TEST_F(TextBlockImagesTest, ReadoutsThatKeepChangingStayGlyphByGlyph)
{
    for (int Frame = 0; Frame < 12; ++Frame)
    {
        hv::Canvas Drawn = MakeCanvas();
        Drawn.DrawText(std::to_string(1000 + (Frame / 3 % 2) * 111), 2, 2, {1, 1, 1, 1});
        DrawCanvasFrame(Drawn);
        EXPECT_EQ(Painter->GetLastFrameStats().Vertices, 4u * 4u) << "frame " << Frame;
    }
}
