/*
 * Keeps laid-out texts in a pool of blocks, so that a text drawn again skips its layout. Find
 * first tries the block that Order expects next, then the hash index, and lays the text out only
 * when both fail. A block met in enough consecutive frames is also composed into one image.
 * BeginFrame has to come first in a frame: it drops what the atlas or the images no longer back,
 * and advances the count that ages blocks.
 */
#include "Platform/Canvas/ZvkGlTextBlocks.h"

#include <cmath>

namespace hv
{
uint32_t GlTextBlocks::HashOf(uint32_t Face, int32_t OutlinePixels, std::string_view Text)
{
    // The cast to unsigned keeps a negative outline from spreading its sign over the face's half
    // of the key.
    return HashOfText(Text, static_cast<uint64_t>(Face) << 32 | static_cast<uint32_t>(OutlinePixels));
}

void GlTextBlocks::NoteFound(uint32_t At, bool bWhereExpected)
{
    Order.Note(At, bWhereExpected, Pool[At].LastPosition);
    // The next block comes in from memory while the painter draws this one.
    if (const uint32_t Next = Order.Expected(); Next != LookupOrder::None && Next < Pool.size())
    {
        const Block& Coming = Pool[Next];
        __builtin_prefetch(&Coming);
        __builtin_prefetch(&Coming.Drawn);
    }
}

template <class Predicate>
void GlTextBlocks::ForgetWhere(Predicate&& Forget)
{
    bool bForgot = false;
    for (uint32_t At = 0; At < Pool.size(); ++At)
        if (Block& Each = Pool[At]; Each.bHeld && Forget(Each))
        {
            Each.bHeld = false;
            Each.Drawn.Quads.clear();
            Unused.push_back(At);
            bForgot = true;
        }
    if (!bForgot)
        return;
    // Blocks keep their positions in the pool, so the index can be refilled from the held ones.
    // The hash has to come from the same three values as in Find.
    Index.Clear();
    for (uint32_t At = 0; At < Pool.size(); ++At)
        if (const Block& Each = Pool[At]; Each.bHeld)
            Index.Add(HashOf(Each.Face, Each.OutlinePixels, Each.Text.View()), At);
}

void GlTextBlocks::BeginFrame(const GlyphAtlas& Atlas, const GlTextBlockImages& Images)
{
    ++Frame;
    if (Atlas.GetGeneration() != AtlasGeneration)
    {
        Pool.clear();
        Unused.clear();
        Index.Clear();
        Order = {};
        AtlasGeneration = Atlas.GetGeneration();
        ImageGeneration = Images.GetGeneration();
        return;
    }
    if (Images.GetGeneration() != ImageGeneration)
    {
        ImageGeneration = Images.GetGeneration();
        // The glyph quads still hold, as the atlas did not change. Clearing bImageTried lets
        // steady texts be composed again.
        for (Block& Each : Pool)
            Each.Drawn.bImaged = Each.bImageTried = false;
    }
    if (Index.GetCount() <= MostHeld)
        return;
    // In frame 10, a block last drawn in frame 9 stays and one from frame 8 goes.
    ForgetWhere([&](const Block& Each) { return Each.LastFrame + 1 < Frame; });
}

const CachedTextBlock& GlTextBlocks::Find(FontFace& Face, std::string_view Text, int32_t OutlinePixels, GlyphAtlas& Atlas, GlTextBlockImages& Images)
{
    const uint32_t FaceId = Face.GetId();
    const auto Matches = [&](uint32_t At) {
        const Block& Each = Pool[At];
        return Each.bHeld && Each.Face == FaceId && Each.OutlinePixels == OutlinePixels && Each.Text.Equals(Text);
    };
    uint32_t Known = Order.Expected();
    const bool bWhereExpected = Known < Pool.size() && Matches(Known);
    uint32_t Hash = 0;
    if (!bWhereExpected)
    {
        Hash = HashOf(FaceId, OutlinePixels, Text);
        Known = Index.Find(Hash, Matches);
    }
    if (Known != NoBlock)
    {
        NoteFound(Known, bWhereExpected);
        Block& Held = Pool[Known];
        // Counts frames, not draws: a second draw in one frame changes nothing, and a skipped
        // frame starts the count again at 1.
        if (Held.LastFrame != Frame)
            Held.FramesInARow = Held.LastFrame + 1 == Frame ? Held.FramesInARow + 1 : 1;
        if (Held.FramesInARow >= SteadyFrames && !Held.bImageTried)
        {
            Held.Drawn.bImaged = Images.Compose(Held.Drawn.Quads, Atlas, Held.Drawn.Image);
            // Set after a failure too, so that a text that cannot be composed is not tried again
            // every frame.
            Held.bImageTried = true;
        }
        Held.LastFrame = Frame;
        return Held.Drawn;
    }
    if (Unused.empty())
    {
        Unused.push_back(static_cast<uint32_t>(Pool.size()));
        Pool.emplace_back();
    }
    const uint32_t At = Unused.back();
    Block& Made = Pool[At];
    // LayOut appends, so this relies on Quads being empty, which ForgetWhere and the failure path
    // below both see to.
    if (!LayOut(Face, Text, OutlinePixels, Atlas, Made.Drawn.Quads) || !Made.Text.Assign(Text))
    {
        // The block stays unused for the next new text.
        Unkept.Quads.swap(Made.Drawn.Quads);
        Unkept.bImaged = false;
        Made.Drawn.Quads.clear();
        return Unkept;
    }
    Unused.pop_back();
    Made.Face = FaceId;
    Made.OutlinePixels = OutlinePixels;
    Made.LastFrame = Frame;
    Made.FramesInARow = 1;
    Made.bHeld = true;
    Made.bImageTried = false;
    Made.Drawn.bImaged = false;
    // A reused block would otherwise hand its former text's position to Order.
    Made.LastPosition = LookupOrder::None;
    Index.Add(Hash, At);
    NoteFound(At, false);
    return Made.Drawn;
}

bool GlTextBlocks::LayOut(FontFace& Face, std::string_view Text, int32_t OutlinePixels, GlyphAtlas& Atlas, std::vector<TextBlockQuad>& OutQuads)
{
    bool bWhole = true;
    int32_t Baseline = Face.Ascender();
    ForEachTextLine(Text, [&](std::string_view Line) {
        Face.LayOutLine(Line, Laid);
        for (const PlacedGlyph& Each : Laid)
        {
            const AtlasGlyph* Glyph = Atlas.Find(*Each.Face, Each.Index, OutlinePixels);
            // The other glyphs are still laid out and drawn this time; the false result keeps the
            // partial text out of the index, so its next draw tries again.
            if (!Glyph)
            {
                bWhole = false;
                continue;
            }
            if (Glyph->Width == 0)
                continue;
            // Whole pixels keep glyphs as crisp as FreeType rendered them.
            const int32_t X0 = static_cast<int32_t>(std::floor(Each.PenX / 64.0)) + Glyph->Left;
            const int32_t Y0 = Baseline - Glyph->Top;
            OutQuads.push_back({X0, Y0, X0 + Glyph->Width, Y0 + Glyph->Height, Glyph->U0, Glyph->V0, Glyph->U1, Glyph->V1});
        }
        Baseline += Face.LineHeight();
    });
    return bWhole;
}
}
