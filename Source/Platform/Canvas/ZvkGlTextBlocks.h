#pragma once

#include "Platform/Canvas/ZvkFontFaces.h"
#include "Platform/Canvas/ZvkGlTextBlockImages.h"
#include "Platform/Canvas/ZvkGlyphAtlas.h"

#include "Platform/Canvas/ZvkHashSlots.h"
#include "Platform/Canvas/ZvkInlineText.h"
#include "Platform/Canvas/ZvkLookupOrder.h"

#include <cstddef>
#include <deque>
#include <string_view>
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
    size_t GetHeldCount() const { return Index.GetCount(); }
    // False for a text Find could not keep: the next Find overwrites it.
    bool Holds(const CachedTextBlock& Found) const { return &Found != &Unkept; }

    static constexpr uint32_t SteadyFrames = 4;

private:
    // Past this many, the texts not drawn in the last frame are dropped.
    static constexpr size_t MostHeld = 512;

    static constexpr uint32_t NoBlock = HashSlots::NoEntry;
    // The key inline, then what is drawn: a lookup reads the block's first
    // cache line, and the index's line unless the block is where the order
    // of lookups expects the next, as in a frame like the last.
    struct alignas(64) Block
    {
        uint32_t Face = 0;
        int32_t OutlinePixels = 0;
        uint64_t LastFrame = 0;
        // Frames in a row, up to this one, that drew the text.
        uint32_t FramesInARow = 1;
        uint32_t LastPosition = LookupOrder::None;
        bool bHeld = false;
        // Composing was tried for the images of this generation.
        bool bImageTried = false;
        InlineText<20> Text;
        CachedTextBlock Drawn;
    };
    static_assert(offsetof(Block, Drawn) == 64, "the key and its bookkeeping fill one cache line");

    // False when a glyph found no room.
    bool LayOut(FontFace& Face, std::string_view Text, int32_t OutlinePixels, GlyphAtlas& Atlas, std::vector<TextBlockQuad>& OutQuads);

    void NoteFound(uint32_t At, bool bWhereExpected);
    static uint32_t HashOf(uint32_t Face, int32_t OutlinePixels, std::string_view Text);
    // Drops the blocks Forget accepts; the rest keep their places.
    template <class Predicate>
    void ForgetWhere(Predicate&& Forget);

    // A deque's blocks stay where they are while it grows: what Find gave
    // holds until the next BeginFrame. Forgotten blocks are reused, their
    // quads' room with them.
    std::deque<Block> Pool;
    std::vector<uint32_t> Unused;
    HashSlots Index;
    LookupOrder Order;
    uint64_t Frame = 0;
    uint32_t AtlasGeneration = 0;
    uint32_t ImageGeneration = 0;
    CachedTextBlock Unkept;
    std::vector<PlacedGlyph> Laid;
};
}
