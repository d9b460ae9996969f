#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"

#include "Platform/Canvas/ZvkFontFiles.h"
#include "Platform/Ui/Text/ZvkUtf8.h"

#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace hv
{
namespace
{
// Standard, contextual and discretionary ligatures, off over the whole run.
const hb_feature_t NoLigatures[] = {
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('d', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

// Joiners, presentation selectors, the keycap, skin tones and tags go with
// the character before them: the file that draws it shapes the sequence
// (a keycap, a family joined by U+200D) into one picture.
bool ContinuesEmoji(char32_t Code)
{
    return Code == 0x200D || Code == 0xFE0E || Code == 0xFE0F || Code == 0x20E3 || (Code >= 0x1F3FB && Code <= 0x1F3FF) ||
           (Code >= 0xE0020 && Code <= 0xE007F);
}

// More lines than a frame's widgets measure; past it the cache starts over.
constexpr size_t MostCachedLines = 4096;

std::map<std::string, CompositeFont>& SharedFamilies()
{
    static std::map<std::string, CompositeFont> Families;
    return Families;
}

// Counts the changes to the shared families, so that measurements made
// before one are not reused after it.
uint64_t& SharedFamiliesGeneration()
{
    static uint64_t Generation = 0;
    return Generation;
}

template <typename T>
void AppendBytes(std::string& Key, const T& Value)
{
    Key.append(reinterpret_cast<const char*>(&Value), sizeof Value);
}

// Into Key, whose storage is kept: most lookups find the line measured.
void MakeCaretKey(std::string_view Line, const UiFontSpec& Font, std::string& Key)
{
    Key.clear();
    AppendBytes(Key, Font.Family.size());
    Key += Font.Family;
    AppendBytes(Key, Font.Typeface.size());
    Key += Font.Typeface;
    AppendBytes(Key, Font.Size);
    AppendBytes(Key, Font.LetterSpacing);
    Key += Font.bLigatures ? '1' : '0';
    Key += Line;
}
}

void RegisterSharedFontFamily(const std::string& Family, const std::string& Typeface, CompositeFont Font)
{
    SharedFamilies()[Family + "/" + Typeface] = std::move(Font);
    ++SharedFamiliesGeneration();
}

const CompositeFont* FindSharedFontFamily(const std::string& Family, const std::string& Typeface)
{
    const auto Found = SharedFamilies().find(Family + "/" + Typeface);
    return Found == SharedFamilies().end() ? nullptr : &Found->second;
}

const std::string& CompositeFont::FileFor(char32_t CodePoint) const
{
    for (const SubFont& Each : SubFonts)
        if (CodePoint >= Each.First && CodePoint <= Each.Last)
            return Each.File;
    return DefaultFile;
}

std::shared_ptr<HarfBuzzShaper> HarfBuzzShaper::Create(std::string& OutError)
{
    FT_Library Library = nullptr;
    if (FT_Init_FreeType(&Library) != 0)
    {
        OutError = "FreeType could not be started, so no text can be shaped.";
        return nullptr;
    }
    std::shared_ptr<HarfBuzzShaper> Made(new HarfBuzzShaper(Library));
    Made->Default.DefaultFile = DefaultFontFile;
    return Made;
}

HarfBuzzShaper::~HarfBuzzShaper()
{
    Faces.clear();
    FT_Done_FreeType(Library);
}

void HarfBuzzShaper::RegisterFamily(const std::string& Family, const std::string& Typeface, CompositeFont Font)
{
    Families[Family + "/" + Typeface] = std::move(Font);
    Carets.clear();
}

const CompositeFont& HarfBuzzShaper::CompositeOf(const UiFontSpec& Font) const
{
    const auto Found = Families.find(Font.Family + "/" + Font.Typeface);
    if (Found != Families.end())
        return Found->second;
    const CompositeFont* Shared = FindSharedFontFamily(Font.Family, Font.Typeface);
    return Shared ? *Shared : Default;
}

FontFace* HarfBuzzShaper::FaceOf(const std::string& File, float Size) const
{
    const int32_t Pixels = std::clamp(static_cast<int32_t>(std::lround(Size)), 1, 1024);
    const std::string Key = File + "@" + std::to_string(Pixels);
    const auto Known = Faces.find(Key);
    if (Known != Faces.end())
        return Known->second.get();
    std::unique_ptr<FontFace>& Entry = Faces[Key];
    FT_Face Face = nullptr;
    if (FT_New_Face(Library, File.c_str(), 0, &Face) != 0)
    {
        Problems.push_back("The font file " + File + " could not be opened; its text is not drawn.");
        return nullptr;
    }
    Entry = std::make_unique<FontFace>(Face, Key);
    if (FT_IS_SCALABLE(Face) || Face->num_fixed_sizes <= 0)
    {
        FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(Pixels));
        return Entry.get();
    }
    // Bitmaps only: the smallest strike at least as large as the size (the
    // largest when none is), its glyphs scaled down to the size when drawn.
    FT_Int Strike = 0;
    const auto PixelsOf = [&](FT_Int Index) { return static_cast<double>(Face->available_sizes[Index].y_ppem) / 64.0; };
    for (FT_Int Index = 1; Index < Face->num_fixed_sizes; ++Index)
    {
        const bool bBothLarge = PixelsOf(Index) >= Pixels && PixelsOf(Strike) >= Pixels;
        if (bBothLarge ? PixelsOf(Index) < PixelsOf(Strike) : PixelsOf(Index) > PixelsOf(Strike))
            Strike = Index;
    }
    if (FT_Select_Size(Face, Strike) == 0 && PixelsOf(Strike) > 0.0)
        Entry->SetBitmapScale(Pixels / PixelsOf(Strike));
    return Entry.get();
}

const std::string& HarfBuzzShaper::FileDrawing(const CompositeFont& Font, char32_t CodePoint, char32_t Following, float Size) const
{
    const std::string& Ranged = Font.FileFor(CodePoint);
    // A sub-font must not hide its characters when its file is missing, or
    // holds only bitmaps that are no colour pictures (the atlas draws
    // those as coverage at the strike's own size): the default file draws
    // them as it would without the sub-font. A colour emoji font's
    // pictures are scaled to the text; one it lacks is the default file's.
    const FontFace* RangedFace = &Ranged != &Font.DefaultFile ? FaceOf(Ranged, Size) : nullptr;
    // Digits, "#" and "*" are pictures only as keycaps (the colour font's
    // plain digits are near black).
    const bool bPicture = CodePoint >= 0x80 || Following == 0xFE0F || Following == 0x20E3;
    const bool bDrawable = &Ranged == &Font.DefaultFile ||
                           (RangedFace && (FT_IS_SCALABLE(RangedFace->Get()) ||
                                           (FT_HAS_COLOR(RangedFace->Get()) && bPicture && FT_Get_Char_Index(RangedFace->Get(), CodePoint) != 0)));
    const std::string& File = bDrawable ? Ranged : Font.DefaultFile;
    if (Font.FallbackFile.empty() || File == Font.FallbackFile)
        return File;
    const FontFace* Face = FaceOf(File, Size);
    if (Face && FT_Get_Char_Index(Face->Get(), CodePoint) != 0)
        return File;
    // What neither file draws stays with the first, in its run.
    const FontFace* Fallback = FaceOf(Font.FallbackFile, Size);
    return Fallback && FT_Get_Char_Index(Fallback->Get(), CodePoint) != 0 ? Font.FallbackFile : File;
}

void HarfBuzzShaper::Shape(std::string_view Line, const UiFontSpec& Font,
                           const std::function<void(const ShapedGlyph&, size_t, float)>& Each) const
{
    const CompositeFont& Composite = CompositeOf(Font);
    const std::vector<size_t> Starts = CodePointStarts(Line);
    float Pen = 0.0f;
    size_t RunStart = 0;
    // Runs of code points that one file draws, shaped one at a time.
    while (RunStart + 1 < Starts.size())
    {
        // The code point at At, and the one after it (0 at the end).
        const auto Drawing = [&](size_t At) -> const std::string& {
            const char32_t Following = At + 2 < Starts.size() ? CodePointAt(Line, Starts[At + 1]) : 0;
            return FileDrawing(Composite, CodePointAt(Line, Starts[At]), Following, Font.Size);
        };
        const std::string& File = Drawing(RunStart);
        size_t RunEnd = RunStart + 1;
        while (RunEnd + 1 < Starts.size() && (ContinuesEmoji(CodePointAt(Line, Starts[RunEnd])) || Drawing(RunEnd) == File))
            ++RunEnd;
        const std::string_view Run = Line.substr(Starts[RunStart], Starts[RunEnd] - Starts[RunStart]);
        FontFace* Face = FaceOf(File, Font.Size);
        if (Face)
        {
            hb_font_t* Shaping = hb_ft_font_create_referenced(Face->Get());
            // The glyphs are drawn hinted, snapped to whole pixels with
            // whole-pixel advances; laid out by their unhinted advances
            // instead, small letters run into each other and gaps open
            // between others. So text is measured and placed with the
            // advances its glyphs were hinted for.
            hb_ft_font_set_load_flags(Shaping, FT_LOAD_DEFAULT);
            hb_buffer_t* Buffer = hb_buffer_create();
            hb_buffer_add_utf8(Buffer, Run.data(), static_cast<int>(Run.size()), 0, static_cast<int>(Run.size()));
            hb_buffer_guess_segment_properties(Buffer);
            // A fixed-pitch face keeps its grid: it never joins letters.
            const bool bJoins = Font.bLigatures && !FT_IS_FIXED_WIDTH(Face->Get());
            hb_shape(Shaping, Buffer, bJoins ? nullptr : NoLigatures, bJoins ? 0u : static_cast<unsigned int>(std::size(NoLigatures)));
            unsigned int Count = 0;
            const hb_glyph_info_t* Infos = hb_buffer_get_glyph_infos(Buffer, &Count);
            const hb_glyph_position_t* Positions = hb_buffer_get_glyph_positions(Buffer, &Count);
            // A bitmap face shapes at its strike's size.
            const float Scale = static_cast<float>(Face->GetBitmapScale()) / 64.0f;
            for (unsigned int Glyph = 0; Glyph < Count; ++Glyph)
            {
                const float Advance = static_cast<float>(Positions[Glyph].x_advance) * Scale + Font.LetterSpacing;
                Each({Face, Infos[Glyph].codepoint, Pen + static_cast<float>(Positions[Glyph].x_offset) * Scale}, Starts[RunStart] + Infos[Glyph].cluster,
                     Advance);
                Pen += Advance;
            }
            hb_buffer_destroy(Buffer);
            hb_font_destroy(Shaping);
        }
        RunStart = RunEnd;
    }
}

void HarfBuzzShaper::CaretPositions(std::string_view Line, const UiFontSpec& Font, std::vector<float>& OutCarets) const
{
    if (CaretsGeneration != SharedFamiliesGeneration() || Carets.size() >= MostCachedLines)
    {
        Carets.clear();
        CaretsGeneration = SharedFamiliesGeneration();
    }
    thread_local std::string Key;
    MakeCaretKey(Line, Font, Key);
    if (const auto Known = Carets.find(Key); Known != Carets.end())
    {
        OutCarets = Known->second;
        return;
    }
    MeasureCarets(Line, Font, OutCarets);
    Carets.emplace(Key, OutCarets);
}

void HarfBuzzShaper::MeasureCarets(std::string_view Line, const UiFontSpec& Font, std::vector<float>& OutCarets) const
{
    const std::vector<size_t> Starts = CodePointStarts(Line);
    std::vector<float> Advances(Starts.size() - 1, 0.0f);
    Shape(Line, Font, [&](const ShapedGlyph&, size_t Cluster, float Advance) {
        const size_t CodePoint = static_cast<size_t>(std::upper_bound(Starts.begin(), Starts.end(), Cluster) - Starts.begin()) - 1;
        Advances[std::min(CodePoint, Advances.size() - 1)] += Advance;
    });
    OutCarets.assign(Starts.size(), 0.0f);
    for (size_t Each = 0; Each < Advances.size(); ++Each)
        OutCarets[Each + 1] = OutCarets[Each] + Advances[Each];
}

float HarfBuzzShaper::LineHeight(const UiFontSpec& Font) const
{
    FontFace* Face = FaceOf(CompositeOf(Font).DefaultFile, Font.Size);
    return Face ? static_cast<float>(Face->LineHeight()) : Font.Size;
}

float HarfBuzzShaper::Ascender(const UiFontSpec& Font) const
{
    FontFace* Face = FaceOf(CompositeOf(Font).DefaultFile, Font.Size);
    if (!Face)
        return Font.Size;
    const FT_Face Scaled = Face->Get();
    if (!FT_IS_SCALABLE(Scaled))
        return static_cast<float>(Face->Ascender());
    // FreeType rounds a size's ascender up but its line height to the
    // nearest pixel, which at some sizes sets the baseline a pixel low and
    // hangs descenders out of the line box; rounded alike, the box holds
    // the ascent above the baseline and the descent below it.
    return std::round(static_cast<float>(FT_MulFix(Scaled->ascender, Scaled->size->metrics.y_scale)) / 64.0f);
}

void HarfBuzzShaper::ShapeLine(std::string_view Line, const UiFontSpec& Font, std::vector<ShapedGlyph>& OutGlyphs) const
{
    OutGlyphs.clear();
    Shape(Line, Font, [&](const ShapedGlyph& Glyph, size_t, float) { OutGlyphs.push_back(Glyph); });
}
}
