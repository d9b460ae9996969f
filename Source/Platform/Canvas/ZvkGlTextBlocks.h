#pragma once

#include "Canvas/ZvkFontFaces.h"
#include "Canvas/ZvkGlTextBlockImages.h"
#include "Canvas/ZvkGlyphAtlas.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hv
{
// A laid-out text: its glyph quads, and, while bImaged, one image of them
// all in the block images' texture to draw in their place.
struct CachedTextBlock
{
    std::vector<TextBlockQuad> Quads;
    bool bImaged = false;
    TextBlockQuad Image;
};

// The glyph quads of the texts drawn lately, by face, outline and text. A
// HUD draws mostly the same texts frame after frame; laying a text out
// again and looking up each of its glyphs in the atlas would cost more than
// drawing it. A text drawn in SteadyFrames frames in a row gets its image;
// a readout that keeps changing gets none and so never fills the images'
// texture with texts gone the next moment. Texts not drawn in the last frame
// are forgotten once many are held, and all of them when the atlas starts
// empty.
class GlTextBlocks
{
public:
    void BeginFrame(const GlyphAtlas& Atlas, const GlTextBlockImages& Images);
    // The quads of Text's lines, split at '\n'. A glyph that finds no room
    // in the atlas is left out, and such a text is laid out again next time.
    const CachedTextBlock& Find(FontFace& Face, std::string_view Text, int32_t OutlinePixels, GlyphAtlas& Atlas, GlTextBlockImages& Images);
    size_t GetHeldCount() const { return Blocks.size(); }
    // False for a text Find could not keep: the next Find overwrites it.
    bool Holds(const CachedTextBlock& Found) const { return &Found != &Unkept; }

    static constexpr uint32_t SteadyFrames = 4;

private:
    // Past this many, the texts not drawn in the last frame are dropped.
    static constexpr size_t MostHeld = 512;

    struct KeyView
    {
        uint32_t Face = 0;
        int32_t OutlinePixels = 0;
        std::string_view Text;
    };
    struct Key
    {
        uint32_t Face = 0;
        int32_t OutlinePixels = 0;
        std::string Text;
        operator KeyView() const { return {Face, OutlinePixels, Text}; }
    };
    struct KeyHash
    {
        using is_transparent = void;
        size_t operator()(const KeyView& View) const
        {
            return std::hash<std::string_view>()(View.Text) * 31u + (static_cast<size_t>(View.Face) << 8 | static_cast<uint8_t>(View.OutlinePixels));
        }
        size_t operator()(const Key& Held) const { return (*this)(static_cast<KeyView>(Held)); }
    };
    struct KeyEqual
    {
        using is_transparent = void;
        static bool Same(const KeyView& A, const KeyView& B) { return A.Face == B.Face && A.OutlinePixels == B.OutlinePixels && A.Text == B.Text; }
        bool operator()(const KeyView& A, const Key& B) const { return Same(A, B); }
        bool operator()(const Key& A, const KeyView& B) const { return Same(A, B); }
        bool operator()(const Key& A, const Key& B) const { return Same(A, B); }
    };
    struct Block
    {
        CachedTextBlock Drawn;
        uint64_t LastFrame = 0;
        // Frames in a row, up to this one, that drew the text.
        uint32_t FramesInARow = 1;
        // Composing was tried for the images of this generation.
        bool bImageTried = false;
    };

    // False when a glyph found no room.
    bool LayOut(FontFace& Face, std::string_view Text, int32_t OutlinePixels, GlyphAtlas& Atlas, std::vector<TextBlockQuad>& OutQuads);

    std::unordered_map<Key, Block, KeyHash, KeyEqual> Blocks;
    uint64_t Frame = 0;
    uint32_t AtlasGeneration = 0;
    uint32_t ImageGeneration = 0;
    CachedTextBlock Unkept;
    std::vector<PlacedGlyph> Laid;
};
}
