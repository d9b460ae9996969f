#include "ZvkCanvasTestFrame.h"

#include "Platform/Canvas/ZvkFontFiles.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>

namespace
{
const char* const MonoFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// FreeType itself, apart from the renderer, as the reference.
class ReferenceFace
{
public:
    ReferenceFace(const char* File, int PixelSize)
    {
        if (FT_Init_FreeType(&Library) == 0 && FT_New_Face(Library, File, 0, &Face) == 0)
            FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(PixelSize));
    }
    ~ReferenceFace()
    {
        if (Face)
            FT_Done_Face(Face);
        if (Library)
            FT_Done_FreeType(Library);
    }

    // Hinted advances plus the pairs' kerning, in pixels.
    double Width(const std::string& Ascii, bool bKerning = true) const
    {
        FT_Pos Pen = 0;
        FT_UInt Previous = 0;
        for (char Each : Ascii)
        {
            const FT_UInt Glyph = FT_Get_Char_Index(Face, static_cast<FT_ULong>(Each));
            FT_Vector Kerning{0, 0};
            if (bKerning && Previous && FT_HAS_KERNING(Face))
                FT_Get_Kerning(Face, Previous, Glyph, FT_KERNING_DEFAULT, &Kerning);
            FT_Load_Glyph(Face, Glyph, FT_LOAD_DEFAULT);
            Pen += Kerning.x + Face->glyph->advance.x;
            Previous = Glyph;
        }
        return Pen / 64.0;
    }

    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
};

// Where a glyph's ink lies when its line's top left is at X, Y.
struct InkBox
{
    int Left, Top, Right, Bottom;
};
}

class CanvasTextTest : public CanvasTest
{
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(hv::DefaultFontFile))
            GTEST_SKIP() << "no font file at " << hv::DefaultFontFile << " (fonts-dejavu-core)";
        CanvasTest::SetUp();
    }

    // 'H' at 32 pixels as FreeType renders it on its own.
    static InkBox BoxOfH(int X, int Y, const ReferenceFace& Reference)
    {
        EXPECT_EQ(FT_Load_Char(Reference.Face, 'H', FT_LOAD_RENDER), 0);
        const FT_GlyphSlot Slot = Reference.Face->glyph;
        const int Ascender = static_cast<int>(Reference.Face->size->metrics.ascender >> 6);
        const int Left = X + Slot->bitmap_left;
        const int Top = Y + Ascender - Slot->bitmap_top;
        return {Left, Top, Left + static_cast<int>(Slot->bitmap.width), Top + static_cast<int>(Slot->bitmap.rows)};
    }
};

// DejaVu Sans's capitals stand 1493 of 2048 units high: at 32 pixels about
// 23.3 rows of ink, starting on the line's top plus the ascender less the
// glyph's top. Inside that box the stems are fully inked, outside it
// nothing is drawn.
TEST_F(CanvasTextTest, TextHasInkInItsGlyphBoxOnly)
{
    ReferenceFace Reference(hv::DefaultFontFile, 32);
    ASSERT_TRUE(Reference.Face);
    const InkBox Box = BoxOfH(10, 8, Reference);
    EXPECT_NEAR(Box.Bottom - Box.Top, 32.0 * 1493 / 2048, 1.0);

    std::shared_ptr<hv::Font> Font = std::make_shared<hv::Font>();
    Font->Size = 16.0f;
    hv::Canvas Drawn = MakeCanvas();
    Drawn.DrawText("H", 10, 8, {1, 1, 1, 1}, 2.0, Font);
    DrawCanvasFrame(Drawn);
    const std::vector<uint8_t> Rgba = Picture();
    int FullyInked = 0;
    for (int Y = 0; Y < Size; ++Y)
        for (int X = 0; X < Size; ++X)
        {
            const int Seen = Rgba[4 * (static_cast<size_t>(Y) * Size + X)];
            const bool bInside = X >= Box.Left && X < Box.Right && Y >= Box.Top && Y < Box.Bottom;
            if (!bInside)
            {
                ASSERT_EQ(Seen, 0) << "ink outside the glyph's box at " << X << ", " << Y;
            }
            FullyInked += Seen >= 250;
        }
    const int MiddleRow = (Box.Top + Box.Bottom) / 2;
    EXPECT_GE(PixelAt(Box.Left + 1, MiddleRow)[0], 250) << "the left stem";
    EXPECT_GE(PixelAt(Box.Right - 2, Box.Top + 2)[0], 250) << "the right stem";
    EXPECT_EQ(PixelAt((Box.Left + Box.Right) / 2, Box.Top + 2)[0], 0) << "between the stems";
    EXPECT_GT(FullyInked, 2 * (Box.Bottom - Box.Top)) << "two stems and a bar";
}

// The canvas measures with the font it draws: the advance sum FreeType
// gives, kerning included, and lines of the face's line height. Without a
// measurer it keeps the fixed rule (half the size a glyph).
TEST_F(CanvasTextTest, MeasuredWidthIsFreeTypesAdvanceSum)
{
    ReferenceFace Reference(hv::DefaultFontFile, 24);
    ASSERT_TRUE(Reference.Face);
    std::shared_ptr<hv::Font> Font = std::make_shared<hv::Font>();
    Font->Size = 24.0f;
    hv::Canvas Measured = MakeCanvas();
    for (const std::string Text : {"H", "AVATAR Wolf", "Lap 3/5  01:23.456"})
    {
        double W = 0.0;
        double H = 0.0;
        Measured.TextSize(Text, W, H, 1.0, Font);
        EXPECT_EQ(W, Reference.Width(Text)) << Text;
        EXPECT_EQ(H, Reference.Face->size->metrics.height >> 6) << Text;
    }
    if (FT_HAS_KERNING(Reference.Face))
    {
        EXPECT_NE(Reference.Width("AV"), Reference.Width("AV", false)) << "kerning pairs move the pen";
    }

    double W = 0.0;
    double H = 0.0;
    Measured.TextSize("Wide\nWider", W, H, 1.0, Font);
    EXPECT_EQ(W, Reference.Width("Wider"));
    EXPECT_EQ(H, 2 * (Reference.Face->size->metrics.height >> 6));

    hv::Canvas Fixed(Size, Size);
    Fixed.TextSize("abcd", W, H, 1.0, Font);
    EXPECT_EQ(W, 4 * 12.0);
    EXPECT_EQ(H, 24.0);
}

// A font asset's content file names its font file; every DejaVu Sans Mono
// glyph has the same advance. A content file that names none is refused
// with a sentence and the canvas falls back to the fixed rule.
TEST_F(CanvasTextTest, FontAssetsNameTheirFontFile)
{
    if (!std::filesystem::exists(MonoFontFile))
        GTEST_SKIP() << "no font file at " << MonoFontFile;
    ZvkTestWriteFile(Project / "Content/Fonts/F_Mono.json", std::string(R"({"File": ")") + MonoFontFile + R"("})");
    ZvkTestWriteFile(Project / "Content/Fonts/F_Broken.json", R"({"File": 3})");
    std::shared_ptr<hv::Font> Mono = hv::LoadAsset<hv::Font>("/Game/Fonts/F_Mono.F_Mono");
    std::shared_ptr<hv::Font> Broken = hv::LoadAsset<hv::Font>("/Game/Fonts/F_Broken.F_Broken");
    ASSERT_TRUE(Mono && Broken);
    ReferenceFace Reference(MonoFontFile, 16);
    ASSERT_TRUE(Reference.Face);
    hv::Canvas Measured = MakeCanvas();
    double W = 0.0;
    double H = 0.0;
    Measured.TextSize("iWiW", W, H, 1.0, Mono);
    EXPECT_EQ(W, 4 * Reference.Width("i"));
    EXPECT_EQ(W, Reference.Width("iWiW"));

    Measured.TextSize("iWiW", W, H, 1.0, Broken);
    EXPECT_EQ(W, 4 * 8.0);
    const std::vector<std::string> Problems = Renderer->GetProblems();
    EXPECT_NE(std::find(Problems.begin(), Problems.end(),
                        "The font file " + Project / "Content/Fonts/F_Broken.json" + " names no font file in \"File\". Its text is not drawn."),
              Problems.end());
}

// An outlined 'H' in white with a red ring of 2 pixels: the pixel just left
// of the glyph's box lies inside the ring, the stem stays white.
TEST_F(CanvasTextTest, OutlinedTextHasItsOutlineAroundTheGlyphs)
{
    ReferenceFace Reference(hv::DefaultFontFile, 32);
    ASSERT_TRUE(Reference.Face);
    const InkBox Box = BoxOfH(20, 8, Reference);
    std::shared_ptr<hv::Font> Font = std::make_shared<hv::Font>();
    Font->Size = 32.0f;
    hv::Canvas Drawn = MakeCanvas();
    Drawn.DrawOutlinedText("H", 20, 8, {1, 1, 1, 1}, 2.0, {1, 0, 0, 1}, 1.0, Font);
    DrawCanvasFrame(Drawn);
    const int MiddleRow = (Box.Top + Box.Bottom) / 2;
    ExpectColor(PixelAt(Box.Left - 1, MiddleRow), 255, 0, 0, "the ring left of the stem", 30);
    ExpectColor(PixelAt(Box.Right, MiddleRow - 4), 255, 0, 0, "the ring right of the stem", 30);
    ExpectColor(PixelAt(Box.Left + 1, MiddleRow), 255, 255, 255, "the stem", 5);
    ExpectColor(PixelAt(Box.Left - 5, MiddleRow), 0, 0, 0, "beyond the ring", 0);
}

// Texts drawn again reuse their laid-out glyphs until the atlas fills and
// starts empty: then 'W', drawn first, takes the place 'H' had, and an 'H'
// still read from its old place would show a 'W'. The 'H' of every frame
// inks the same pixels.
TEST_F(CanvasTextTest, TextAfterTheAtlasFilledShowsItsOwnGlyphs)
{
    std::shared_ptr<hv::Font> Font = std::make_shared<hv::Font>();
    Font->Size = 32.0f;
    std::shared_ptr<hv::Font> Huge = std::make_shared<hv::Font>();
    Huge->Size = 600.0f;
    const auto DrawH = [&](bool bWFirst, bool bFillAtlas) {
        hv::Canvas Drawn = MakeCanvas();
        if (bWFirst)
            Drawn.DrawText("W", 40, 40, {1, 1, 1, 1}, 1.0, Font);
        Drawn.DrawText("H", 10, 8, {1, 1, 1, 1}, 1.0, Font);
        if (bFillAtlas)
            Drawn.DrawText("ABCDEFGHIJKLMNOP", 100, 100, {1, 1, 1, 1}, 1.0, Huge);
        DrawCanvasFrame(Drawn);
        std::vector<uint8_t> Rgba = Picture();
        // Only the H's quarter of the picture.
        std::vector<uint8_t> Quarter;
        for (int Y = 0; Y < Size / 2; ++Y)
            for (int X = 0; X < Size / 2; ++X)
                Quarter.push_back(Rgba[4 * (static_cast<size_t>(Y) * Size + X)]);
        return Quarter;
    };
    const std::vector<uint8_t> First = DrawH(false, false);
    EXPECT_GT(std::count_if(First.begin(), First.end(), [](uint8_t Seen) { return Seen >= 250; }), 20) << "the H is inked";
    EXPECT_EQ(DrawH(false, true), First) << "drawn again while the atlas fills";
    const std::vector<std::string> Problems = Renderer->GetProblems();
    ASSERT_NE(std::find(Problems.begin(), Problems.end(), "The glyph atlas is full; some text is left out for a frame."), Problems.end())
        << "the huge text fills the atlas";
    EXPECT_EQ(DrawH(true, false), First) << "after the atlas started empty";
    EXPECT_EQ(DrawH(true, false), First) << "and once more";
}
