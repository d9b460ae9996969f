#include "Platform/Canvas/Tests/ZvkGlCanvasPainterTestFrame.h"

#include "Platform/Canvas/ZvkGlTextBlocks.h"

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

namespace
{
// Text blocks of their own, on the test's GL context.
class GlTextBlocksTest : public GlCanvasPainterTest
{
protected:
    void SetUp() override
    {
        GlCanvasPainterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Face = Fonts->FaceFor("", 16);
        ASSERT_NE(Face, nullptr);
        Other = Fonts->FaceFor("", 20);
        ASSERT_NE(Other, nullptr);
    }
    void BeginFrame()
    {
        Atlas.BeginFrame();
        Images.BeginFrame(Atlas);
        Blocks.BeginFrame(Atlas, Images);
    }
    const hv::CachedTextBlock& Find(hv::FontFace& In, std::string_view Text, int32_t OutlinePixels = 0)
    {
        return Blocks.Find(In, Text, OutlinePixels, Atlas, Images);
    }
    static std::vector<int32_t> Corners(const hv::CachedTextBlock& Block)
    {
        std::vector<int32_t> Out;
        for (const hv::TextBlockQuad& Quad : Block.Quads)
            Out.insert(Out.end(), {Quad.X0, Quad.Y0, Quad.X1, Quad.Y1});
        return Out;
    }

    hv::FontFace* Face = nullptr;
    hv::FontFace* Other = nullptr;
    hv::GlyphAtlas Atlas;
    hv::GlTextBlockImages Images;
    hv::GlTextBlocks Blocks;
};
}

// One block for one face, outline and text, the same from frame to frame;
// another face, another outline, a longer or a shorter text, or a long text
// differing only past its start each get their own.
TEST_F(GlTextBlocksTest, EachFaceOutlineAndTextHasItsOwnBlock)
{
    const std::string Long = "Checkpoint four of eight, the gate";
    BeginFrame();
    const hv::CachedTextBlock* Known[] = {
        &Find(*Face, "AV17"), &Find(*Other, "AV17"), &Find(*Face, "AV17", 2), &Find(*Face, "AV1"), &Find(*Face, "AV177"), &Find(*Face, Long), &Find(*Face, Long + "s"),
    };
    for (const hv::CachedTextBlock* Each : Known)
        ASSERT_TRUE(Blocks.Holds(*Each));
    EXPECT_EQ(Blocks.GetHeldCount(), std::size(Known));
    for (size_t A = 0; A < std::size(Known); ++A)
        for (size_t B = A + 1; B < std::size(Known); ++B)
            EXPECT_NE(Known[A], Known[B]) << A << " and " << B;
    EXPECT_NE(Corners(*Known[0]), Corners(*Known[1])) << "20 pixels are wider than 16";
    EXPECT_EQ(Corners(*Known[5]).size() + 4, Corners(*Known[6]).size()) << "one glyph more";

    BeginFrame();
    EXPECT_EQ(&Find(*Face, "AV17"), Known[0]);
    EXPECT_EQ(&Find(*Face, Long + "s"), Known[6]);
    EXPECT_EQ(&Find(*Face, "AV17", 2), Known[2]);
    EXPECT_EQ(Blocks.GetHeldCount(), std::size(Known));
    // Found in the first frame's order, as a frame like the last expects
    // them, and in the reverse order, against what it expects.
    for (const bool bReversed : {false, true})
    {
        BeginFrame();
        const char* Order = bReversed ? "reversed" : "as at first";
        for (size_t Step = 0; Step < std::size(Known); ++Step)
        {
            const size_t At = bReversed ? std::size(Known) - 1 - Step : Step;
            const char* Texts[] = {"AV17", "AV17", "AV17", "AV1", "AV177"};
            const std::string Text = At < 5 ? std::string(Texts[At]) : At == 5 ? Long : Long + "s";
            EXPECT_EQ(&Find(At == 1 ? *Other : *Face, Text, At == 2 ? 2 : 0), Known[At]) << Order << ", " << At;
        }
    }
    EXPECT_EQ(Blocks.GetHeldCount(), std::size(Known));
}

// Past MostHeld texts, a frame forgets those its last frame did not draw;
// a block found earlier in a frame holds however many texts come after it,
// and a forgotten text laid out again gets the same quads.
TEST_F(GlTextBlocksTest, TextsNotDrawnLastFrameAreForgottenOnceManyAreHeld)
{
    BeginFrame();
    const hv::CachedTextBlock& Kept = Find(*Face, "HOOK");
    const std::vector<int32_t> KeptCorners = Corners(Kept);
    const std::vector<int32_t> ReadoutCorners = Corners(Find(*Face, "1:05"));
    std::vector<std::vector<int32_t>> NumberCorners;
    for (int32_t Index = 0; Index < 600; ++Index)
        NumberCorners.push_back(Corners(Find(*Face, std::to_string(Index))));
    EXPECT_EQ(Corners(Kept), KeptCorners) << "the first block, after 600 more";
    EXPECT_EQ(Blocks.GetHeldCount(), 602u);

    BeginFrame();
    EXPECT_EQ(Blocks.GetHeldCount(), 602u) << "all were drawn in the last frame";
    EXPECT_EQ(&Find(*Face, "HOOK"), &Kept);
    BeginFrame();
    EXPECT_EQ(Blocks.GetHeldCount(), 1u);
    EXPECT_EQ(&Find(*Face, "HOOK"), &Kept);
    EXPECT_EQ(Corners(Find(*Face, "1:05")), ReadoutCorners);
    EXPECT_EQ(Blocks.GetHeldCount(), 2u);
    for (int32_t Index = 0; Index < 600; Index += 97)
        EXPECT_EQ(Corners(Find(*Face, std::to_string(Index))), NumberCorners[Index]) << Index;
}
