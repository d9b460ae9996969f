/*
 * Turns font asset paths and text into FreeType faces, placed glyphs and measured sizes. FaceFor
 * answers from two small caches first, then resolves the asset to a file and opens that file once
 * per whole pixel size, with the default font attached as fallback. LayOutLine decodes UTF-8 and
 * moves a pen in 26.6 units, and Measure runs it over each line and remembers the result. The
 * cache owns the faces, so the pointers it gives out hold only as long as it does.
 */
#include "Platform/Canvas/ZvkFontFaces.h"

#include "Platform/Canvas/ZvkFontFiles.h"
#include "Platform/Canvas/ZvkHashSlots.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace hv
{
namespace
{
constexpr char32_t ReplacementCharacter = 0xFFFD;

uint32_t NextFaceId()
{
    static std::atomic<uint32_t> Last{0};
    return Last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The code point starting at At, which moves past it; broken sequences read
// as the replacement character one byte at a time.
char32_t NextCodePoint(std::string_view Text, size_t& At)
{
    const auto Lead = static_cast<unsigned char>(Text[At++]);
    if (Lead < 0x80)
        return Lead;
    const int Following = Lead >= 0xF0 && Lead < 0xF8 ? 3 : Lead >= 0xE0 ? 2 : Lead >= 0xC2 && Lead < 0xE0 ? 1 : -1;
    if (Following < 0 || At + Following > Text.size())
        return ReplacementCharacter;
    // The lead byte keeps its low 5, 4 or 3 bits, and each following byte adds six. E2 82 AC has
    // two following bytes: 2, then 0x82, then 0x20AC, the euro sign.
    char32_t Code = Lead & (0x3F >> Following);
    for (int Index = 0; Index < Following; ++Index)
    {
        const auto Next = static_cast<unsigned char>(Text[At + Index]);
        if ((Next & 0xC0) != 0x80)
            return ReplacementCharacter;
        Code = (Code << 6) | (Next & 0x3F);
    }
    At += Following;
    return Code;
}
}

FontFace::FontFace(FT_Face InFace, std::string InKey) : Face(InFace), Key(std::move(InKey)), Id(NextFaceId())
{
    AsciiGlyphs.fill(NotLookedUp);
}

FontFace::~FontFace()
{
    FT_Done_Face(Face);
}

int32_t FontFace::Ascender() const
{
    return static_cast<int32_t>(Face->size->metrics.ascender >> 6);
}

int32_t FontFace::LineHeight() const
{
    return static_cast<int32_t>(Face->size->metrics.height >> 6);
}

FT_Pos FontFace::AdvanceOf(FT_UInt Glyph)
{
    const auto Known = Advances.find(Glyph);
    if (Known != Advances.end())
        return Known->second;
    // A glyph that fails to load advances the pen by nothing, and that zero is remembered too.
    const FT_Pos Advance = FT_Load_Glyph(Face, Glyph, FT_LOAD_DEFAULT) == 0 ? Face->glyph->advance.x : 0;
    Advances.emplace(Glyph, Advance);
    return Advance;
}

FT_UInt FontFace::GlyphOf(char32_t Code)
{
    if (Code >= AsciiGlyphs.size())
        return FT_Get_Char_Index(Face, Code);
    FT_UInt& Known = AsciiGlyphs[Code];
    if (Known == NotLookedUp)
        Known = FT_Get_Char_Index(Face, Code);
    return Known;
}

FT_Pos FontFace::LayOutLine(std::string_view Line, std::vector<PlacedGlyph>& OutGlyphs)
{
    OutGlyphs.clear();
    FT_Pos Pen = 0;
    FT_UInt Previous = 0;
    const FontFace* PreviousOwner = nullptr;
    for (size_t At = 0; At < Line.size();)
    {
        const char32_t Code = NextCodePoint(Line, At);
        FontFace* Owner = this;
        FT_UInt Glyph = GlyphOf(Code);
        // The fallback is asked for its own glyph only, not for its fallback's. When it has none
        // either, glyph 0 of this face stays, the missing-glyph box.
        if (Glyph == 0 && Fallback)
            if (const FT_UInt Borrowed = Fallback->GlyphOf(Code); Borrowed != 0)
            {
                Owner = Fallback;
                Glyph = Borrowed;
            }
        // Kerning pairs only mean something within one face.
        FT_Vector Kerning{0, 0};
        // Previous is 0 at the line's start and after a missing glyph, so no kerning is looked up
        // there.
        if (Previous && Owner == PreviousOwner && FT_HAS_KERNING(Owner->Face) &&
            FT_Get_Kerning(Owner->Face, Previous, Glyph, FT_KERNING_DEFAULT, &Kerning) == 0)
            Pen += Kerning.x;
        OutGlyphs.push_back({Glyph, Pen, Owner});
        Pen += Owner->AdvanceOf(Glyph);
        Previous = Glyph;
        PreviousOwner = Owner;
    }
    return Pen;
}

std::shared_ptr<FontFaceCache> FontFaceCache::Create(std::string& OutError)
{
    FT_Library Library = nullptr;
    if (FT_Init_FreeType(&Library) != 0)
    {
        OutError = "FreeType could not be started, so no text can be drawn.";
        return nullptr;
    }
    return std::shared_ptr<FontFaceCache>(new FontFaceCache(Library));
}

FontFaceCache::~FontFaceCache()
{
    // The faces must be released while the library still lives; left to the members' own
    // destruction, they would go after FT_Done_FreeType.
    Faces.clear();
    FT_Done_FreeType(Library);
}

FontFace* FontFaceCache::FaceFor(const std::string& FontAssetPath, double PixelSize)
{
    for (const AnsweredFace& Last : Answered)
        if (Last.Index < RecentCount && Last.AskedSize == PixelSize && Recent[Last.Index].AssetPath.Equals(FontAssetPath))
            return Recent[Last.Index].Face;
    // Sizes 11.6 and 12.4 both become 12 and share a face, and a size that rounds to 0 is raised
    // to 1.
    const int32_t Pixels = std::clamp(static_cast<int32_t>(std::lround(PixelSize)), 1, 1024);
    for (size_t At = 0; At < RecentCount; ++At)
        if (RecentPixels[At] == Pixels && Recent[At].AssetPath.Equals(FontAssetPath))
        {
            Remember(At, PixelSize);
            return Recent[At].Face;
        }
    FontFace* Found = Resolve(FontAssetPath, Pixels);
    const size_t At = NextRecent++ % RecentCount;
    // Left pointing at this slot, an entry would pair the old asked size with the new path and
    // give a face of the wrong size.
    for (AnsweredFace& Last : Answered)
        if (Last.Index == At)
            Last.Index = RecentCount;
    // No request has 0 pixels, so a path that Assign refuses leaves the slot unmatched, and such a
    // path goes through Resolve each time.
    RecentPixels[At] = 0;
    if (!Recent[At].AssetPath.Assign(FontAssetPath))
        return Found;
    RecentPixels[At] = Pixels;
    Recent[At].Face = Found;
    Remember(At, PixelSize);
    return Found;
}

void FontFaceCache::Remember(size_t Index, double AskedSize)
{
    Answered[1] = Answered[0];
    Answered[0] = {Index, AskedSize};
}

FontFace* FontFaceCache::Resolve(const std::string& FontAssetPath, int32_t Pixels)
{
    auto File = FilesOfAssets.find(FontAssetPath);
    if (File == FilesOfAssets.end())
    {
        std::string Resolved;
        std::string Error;
        if (!ResolveFontFile(FontAssetPath, Resolved, Error))
            Problems.push_back(Error + " Its text is not drawn.");
        // Kept even after a failure, so an asset's problem is noted once rather than on each
        // request.
        File = FilesOfAssets.emplace(FontAssetPath, Resolved).first;
    }
    if (File->second.empty())
        return nullptr;
    return Open(File->second, Pixels);
}

FontFace* FontFaceCache::Open(const std::string& File, int32_t PixelSize)
{
    const std::string Key = File + "@" + std::to_string(PixelSize);
    const auto Known = Faces.find(Key);
    if (Known != Faces.end())
        return Known->second.get();
    // The entry exists before the file is opened; on failure it stays null, and later calls return
    // that null without trying again.
    std::unique_ptr<FontFace>& Entry = Faces[Key];
    FT_Face Face = nullptr;
    if (FT_New_Face(Library, File.c_str(), 0, &Face) != 0)
    {
        Problems.push_back("The font " + File + " cannot be opened; its text is not drawn.");
        return nullptr;
    }
    // From here the FontFace owns the FT_Face, so the reset below also closes it.
    Entry = std::make_unique<FontFace>(Face, Key);
    if (FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(PixelSize)) != 0)
    {
        Problems.push_back("The font " + File + " has no size of " + std::to_string(PixelSize) + " pixels; its text is not drawn.");
        Entry.reset();
        return nullptr;
    }
    // Display faces hold little beyond Latin: signs such as the infinity
    // sign come from the default font at the same size rather than showing
    // as the face's missing-glyph box.
    FontFace* Made = Entry.get();
    // The default font gets no fallback, which ends this recursion after one step.
    if (File != DefaultFontFile)
        Made->SetFallback(Open(DefaultFontFile, PixelSize));
    return Made;
}

bool FreeTypeTextMeasurer::Measure(const std::string& Text, const std::string& FontPath, double PixelSize, double& OutWidth, double& OutHeight) const
{
    FontFace* Face = Fonts->FaceFor(FontPath, PixelSize);
    if (!Face)
        return false;
    OutWidth = 0.0;
    OutHeight = 0.0;
    if (Text.empty())
        return true;
    const uint32_t FaceId = Face->GetId();
    const MeasuredTexts::Size* Known = Measured.FindExpected(FaceId, Text);
    uint32_t Hash = 0;
    if (!Known)
    {
        Hash = HashOfText(Text, FaceId);
        Known = Measured.Find(Hash, FaceId, Text);
    }
    if (Known)
    {
        OutWidth = Known->Width;
        OutHeight = Known->Height;
        return true;
    }
    int32_t Lines = 0;
    ForEachTextLine(Text, [&](std::string_view Line) {
        // The widest line sets the width. A trailing line break counts as a further line: "A\n" at
        // a line height of 19 is 38 high.
        OutWidth = std::max(OutWidth, Face->LayOutLine(Line, Laid) / 64.0);
        ++Lines;
    });
    OutHeight = static_cast<double>(Lines) * Face->LineHeight();
    Measured.Remember(Hash, FaceId, Text, {OutWidth, OutHeight});
    return true;
}
}
