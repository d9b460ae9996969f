#pragma once

#include "ZvkCanvas.h"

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
    // for the same few dozen over and over.
    struct RecentFace
    {
        std::string AssetPath;
        int32_t Pixels = 0;
        FontFace* Face = nullptr;
    };
    static constexpr size_t RecentCount = 64;
    FontFace* Resolve(const std::string& FontAssetPath, int32_t Pixels);

    FT_Library Library;
    std::vector<RecentFace> Recent;
    size_t NextRecent = 0;
    // The entries of Recent that answered the last two questions, the
    // latest first, with the size asked: texts come in runs of one or two
    // fonts and sizes, so these mostly answer again. An entry replaced
    // since holds other pixels, or another path.
    struct AnsweredFace
    {
        size_t Index = RecentCount;
        double AskedSize = 0.0;
        int32_t Pixels = 0;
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
    struct MeasuredKey
    {
        uint32_t Face = 0;
        std::string Text;
    };
    // A text looked up by view: finding a known size copies no string.
    struct MeasuredProbe
    {
        uint32_t Face = 0;
        std::string_view Text;
    };
    struct MeasuredKeyHash
    {
        using is_transparent = void;
        size_t operator()(const MeasuredProbe& Key) const { return std::hash<std::string_view>()(Key.Text) * 31u + Key.Face; }
        size_t operator()(const MeasuredKey& Key) const { return (*this)(MeasuredProbe{Key.Face, Key.Text}); }
    };
    struct MeasuredKeyEqual
    {
        using is_transparent = void;
        static MeasuredProbe Probe(const MeasuredKey& Key) { return {Key.Face, Key.Text}; }
        static MeasuredProbe Probe(const MeasuredProbe& Key) { return Key; }
        template <class A, class B>
        bool operator()(const A& Left, const B& Right) const
        {
            return Probe(Left).Face == Probe(Right).Face && Probe(Left).Text == Probe(Right).Text;
        }
    };
    struct MeasuredSize
    {
        double Width = 0.0;
        double Height = 0.0;
    };
    // Forgotten all at once when it grows past this.
    static constexpr size_t MostMeasured = 4096;

    std::shared_ptr<FontFaceCache> Fonts;
    mutable std::unordered_map<MeasuredKey, MeasuredSize, MeasuredKeyHash, MeasuredKeyEqual> Measured;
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
