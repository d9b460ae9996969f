#pragma once

#include "Platform/Public/World/ZvkCanvas.h"

#include "Platform/Canvas/ZvkInlineText.h"
#include "Platform/Canvas/ZvkMeasuredTexts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hv
{
class FontFace;

// A glyph of a laid-out line: its index in the face and the pen position
// where it starts, in 26.6 pixels from the line's start.
struct PlacedGlyph
{
    FT_UInt Index = 0;
    FT_Pos PenX = 0;
    // The face it is drawn from: the laid-out one, or its fallback for a
    // code point the face lacks.
    FontFace* Face = nullptr;
};

// One font file at one pixel size.
class FontFace
{
public:
    FontFace(FT_Face InFace, std::string InKey);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    FT_Face Get() const { return Face; }
    // File and pixel size.
    const std::string& GetKey() const { return Key; }
    // Unique to this face among all opened in the process: the glyph atlas
    // tells faces apart by it without comparing their keys.
    uint32_t GetId() const { return Id; }
    // Whole pixels from a line's top to its baseline, and between baselines.
    int32_t Ascender() const;
    int32_t LineHeight() const;
    // The face that draws the code points this one has no glyph for; null
    // for none.
    void SetFallback(FontFace* InFallback) { Fallback = InFallback; }
    FontFace* GetFallback() const { return Fallback; }
    // A face of bitmaps only (a colour emoji font) draws them at one of its
    // own sizes: this shrinks (or grows) them and their advances to the
    // size asked for. 1 for a scalable face.
    void SetBitmapScale(double Scale) { BitmapScale = Scale; }
    double GetBitmapScale() const { return BitmapScale; }
    // Hinted advances plus the kerning FreeType gives for each pair; returns
    // the line's advance width in 26.6 pixels.
    FT_Pos LayOutLine(std::string_view Line, std::vector<PlacedGlyph>& OutGlyphs);

private:
    FT_Pos AdvanceOf(FT_UInt Glyph);
    FT_UInt GlyphOf(char32_t Code);

    FT_Face Face;
    std::string Key;
    uint32_t Id;
    FontFace* Fallback = nullptr;
    double BitmapScale = 1.0;
    std::unordered_map<FT_UInt, FT_Pos> Advances;
    // The glyphs of the first code points, looked up once: HUD text is
    // mostly digits and capitals. 0 is a real answer (no glyph), so an
    // entry not yet looked up holds NotLookedUp.
    static constexpr FT_UInt NotLookedUp = ~FT_UInt{0};
    std::array<FT_UInt, 128> AsciiGlyphs;
};

// Faces opened on first use, by font file and pixel size; a font that
// cannot be opened is noted once and gives null from then on.
class FontFaceCache
{
public:
    // Null with a sentence when FreeType cannot start.
    static std::shared_ptr<FontFaceCache> Create(std::string& OutError);
    ~FontFaceCache();
    FontFaceCache(const FontFaceCache&) = delete;
    FontFaceCache& operator=(const FontFaceCache&) = delete;

    // The face of a Font asset path (empty for the default font) at a pixel
    // size rounded to whole pixels, 1 to 1024.
    FontFace* FaceFor(const std::string& FontAssetPath, double PixelSize);
    FT_Library GetLibrary() const { return Library; }
    const std::vector<std::string>& GetProblems() const { return Problems; }

private:
    explicit FontFaceCache(FT_Library InLibrary) : Library(InLibrary) {}
    FontFace* Open(const std::string& File, int32_t PixelSize);

    // The faces asked for lately, by asset path and pixels: a frame asks
    // for the same few dozen over and over. The pixels of all are scanned
    // together; a path is compared only where they match.
    static constexpr size_t RecentCount = 64;
    struct RecentFace
    {
        InlineText<44> AssetPath;
        FontFace* Face = nullptr;
    };
    FontFace* Resolve(const std::string& FontAssetPath, int32_t Pixels);

    FT_Library Library;
    // 0 for an entry not yet used.
    std::array<int32_t, RecentCount> RecentPixels{};
    std::array<RecentFace, RecentCount> Recent;
    size_t NextRecent = 0;
    // The entries of Recent that answered the last two questions, the
    // latest first, with the size asked: texts come in runs of one or two
    // fonts and sizes, so these mostly answer again without rounding the
    // size. An entry being replaced stops answering here.
    struct AnsweredFace
    {
        size_t Index = RecentCount;
        double AskedSize = 0.0;
    };
    void Remember(size_t Index, double AskedSize);
    std::array<AnsweredFace, 2> Answered{};
    std::map<std::string, std::string> FilesOfAssets;
    std::map<std::string, std::unique_ptr<FontFace>> Faces;
    std::vector<std::string> Problems;
};

// The canvas's measurer for fonts the cache can open.
class FreeTypeTextMeasurer : public CanvasTextMeasurer
{
public:
    explicit FreeTypeTextMeasurer(std::shared_ptr<FontFaceCache> InFonts) : Fonts(std::move(InFonts)) {}
    bool Measure(const std::string& Text, const std::string& FontPath, double PixelSize, double& OutWidth, double& OutHeight) const override;

private:
    // A face's widths never change, and a frame measures the same few
    // texts again and again: sizes are remembered by face and text.
    static constexpr uint32_t MeasuredSets = 256;

    std::shared_ptr<FontFaceCache> Fonts;
    mutable MeasuredTexts Measured{MeasuredSets};
    // Kept between calls: measuring allocates nothing once it has grown.
    mutable std::vector<PlacedGlyph> Laid;
};

// Visits the lines of a text, split at '\n', in order.
template <class Visitor>
void ForEachTextLine(std::string_view Text, Visitor&& Visit)
{
    for (size_t Start = 0;;)
    {
        const size_t Break = Text.find('\n', Start);
        Visit(Text.substr(Start, Break == std::string_view::npos ? std::string_view::npos : Break - Start));
        if (Break == std::string_view::npos)
            return;
        Start = Break + 1;
    }
}
}
