#include "Canvas/ZvkGlTextBlocks.h"

#include <cmath>

namespace hv
{
void GlTextBlocks::BeginFrame(const GlyphAtlas& Atlas, const GlTextBlockImages& Images)
{
    ++Frame;
    if (Atlas.GetGeneration() != AtlasGeneration)
    {
        Blocks.clear();
        AtlasGeneration = Atlas.GetGeneration();
        ImageGeneration = Images.GetGeneration();
        return;
    }
    if (Images.GetGeneration() != ImageGeneration)
    {
        ImageGeneration = Images.GetGeneration();
        for (auto& [Text, Held] : Blocks)
            Held.Drawn.bImaged = Held.bImageTried = false;
    }
    if (Blocks.size() <= MostHeld)
        return;
    std::erase_if(Blocks, [&](const auto& Held) { return Held.second.LastFrame + 1 < Frame; });
}

const CachedTextBlock& GlTextBlocks::Find(FontFace& Face, std::string_view Text, int32_t OutlinePixels, GlyphAtlas& Atlas, GlTextBlockImages& Images)
{
    const KeyView Wanted{Face.GetId(), OutlinePixels, Text};
    const auto Known = Blocks.find(Wanted);
    if (Known != Blocks.end())
    {
        Block& Held = Known->second;
        if (Held.LastFrame != Frame)
            Held.FramesInARow = Held.LastFrame + 1 == Frame ? Held.FramesInARow + 1 : 1;
        if (Held.FramesInARow >= SteadyFrames && !Held.bImageTried)
        {
            Held.Drawn.bImaged = Images.Compose(Held.Drawn.Quads, Atlas, Held.Drawn.Image);
            Held.bImageTried = true;
        }
        Held.LastFrame = Frame;
        return Held.Drawn;
    }
    Block Made;
    Made.LastFrame = Frame;
    if (!LayOut(Face, Text, OutlinePixels, Atlas, Made.Drawn.Quads))
    {
        Unkept = std::move(Made.Drawn);
        return Unkept;
    }
    return Blocks.emplace(Key{Wanted.Face, OutlinePixels, std::string(Text)}, std::move(Made)).first->second.Drawn;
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
