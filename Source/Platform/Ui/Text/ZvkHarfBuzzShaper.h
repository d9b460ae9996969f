#pragma once

#include "Platform/Canvas/ZvkFontFaces.h"
#include "Platform/Ui/Text/ZvkTextShaper.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace hv
{
// A font made of several files: code points in a sub-font's range are drawn
// with that file, all others with the default one; a code point the chosen
// file has no glyph for comes from the fallback file when that has one.
struct CompositeFont
{
    struct SubFont
    {
        char32_t First = 0;
        char32_t Last = 0;
        std::string File;
    };
    std::string DefaultFile;
    std::vector<SubFont> SubFonts;
    std::string FallbackFile;

    // By range alone, before the fallback.
    const std::string& FileFor(char32_t CodePoint) const;
};

// Families every shaper knows besides its own: fonts made while the game
// runs (an interface font that gains a face for some characters), after the
// windows and their shapers were made. A shaper's own family of the same
// name comes first. Game thread only.
void RegisterSharedFontFamily(const std::string& Family, const std::string& Typeface, CompositeFont Font);
// Null when no such family was registered.
const CompositeFont* FindSharedFontFamily(const std::string& Family, const std::string& Typeface);

// A glyph ready to draw: its face, its index there and its pen position
// from the line's start in pixels.
struct ShapedGlyph
{
    FontFace* Face = nullptr;
    FT_UInt Index = 0;
    float PenX = 0.0f;
};

// Shapes text with HarfBuzz over FreeType faces of the registered families;
// an unknown family or typeface takes the default composite (DejaVu Sans).
class HarfBuzzShaper : public TextShaper
{
public:
    // Null with a sentence when FreeType cannot start.
    static std::shared_ptr<HarfBuzzShaper> Create(std::string& OutError);
    ~HarfBuzzShaper() override;

    void RegisterFamily(const std::string& Family, const std::string& Typeface, CompositeFont Font);
    void CaretPositions(std::string_view Line, const UiFontSpec& Font, std::vector<float>& OutCarets) const override;
    float LineHeight(const UiFontSpec& Font) const override;
    float Ascender(const UiFontSpec& Font) const override;
    void ShapeLine(std::string_view Line, const UiFontSpec& Font, std::vector<ShapedGlyph>& OutGlyphs) const;
    // Files that could not be opened, a sentence each.
    const std::vector<std::string>& GetProblems() const { return Problems; }

private:
    explicit HarfBuzzShaper(FT_Library InLibrary) : Library(InLibrary) {}
    const CompositeFont& CompositeOf(const UiFontSpec& Font) const;
    FontFace* FaceOf(const std::string& File, float Size) const;
    // The file that draws the code point, Following it (0 at the end): its
    // range's (the default one's when the range's file is missing, holds
    // only bitmaps without colour, or is a colour font without this
    // picture), else the fallback when only that has a glyph for it.
    const std::string& FileDrawing(const CompositeFont& Font, char32_t CodePoint, char32_t Following, float Size) const;
    void MeasureCarets(std::string_view Line, const UiFontSpec& Font, std::vector<float>& OutCarets) const;
    // Shapes and reports each glyph with the byte offset of its cluster.
    void Shape(std::string_view Line, const UiFontSpec& Font, const std::function<void(const ShapedGlyph&, size_t Cluster, float Advance)>& Each) const;

    FT_Library Library;
    CompositeFont Default;
    std::map<std::string, CompositeFont> Families;
    mutable std::map<std::string, std::unique_ptr<FontFace>> Faces;
    mutable std::vector<std::string> Problems;
    // Widgets measure the same lines frame after frame: the carets of
    // lines shaped since the families last changed, by font and line.
    mutable std::unordered_map<std::string, std::vector<float>> Carets;
    mutable uint64_t CaretsGeneration = 0;
};
}
