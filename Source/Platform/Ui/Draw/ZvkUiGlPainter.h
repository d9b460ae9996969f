#pragma once

#include "Platform/Canvas/ZvkGlCanvasBatcher.h"
#include "Platform/Canvas/ZvkGlyphAtlas.h"
#include "Platform/Render/ZvkGlTextureCache.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
// Draws a frame's draw list through OpenGL into the bound framebuffer, by
// layer, each element through its transform and cut to its clip (a scissor
// per run of equal clips). Colours are display values, blended as they are.
class UiGlPainter
{
public:
    // Null with a sentence when the shaders cannot be built.
    static std::unique_ptr<UiGlPainter> Create(GlTextureCache& Textures, std::shared_ptr<const HarfBuzzShaper> Shaper, std::string& OutError);

    void Paint(const DrawList& Drawn, int32_t Width, int32_t Height);
    std::vector<std::string> GetProblems() const;

private:
    UiGlPainter(GlTextureCache& InTextures, std::shared_ptr<const HarfBuzzShaper> InShaper) : Textures(InTextures), Shaper(std::move(InShaper)) {}
    void SetClip(const UiRect& Clip);
    void PaintBox(const DrawElement& Element);
    void PaintImage(const DrawElement& Element, const UiRect& Local, const UiRect& Uv);
    void PaintNineSlice(const DrawElement& Element);
    void PaintRounded(const DrawElement& Element);
    void PaintText(const DrawElement& Element);
    // Each glyph's rectangle and atlas region, the line starting at Origin
    // (snapped to whole pixels) in the space its rectangles are in, and
    // whether it lies in the colour page.
    void PlaceGlyphs(const std::string& Text, const UiFontSpec& Font, UiVec Origin,
                     const std::function<void(const UiRect&, const UiRect&, bool bColor)>& Place);
    void PaintLines(const DrawElement& Element);
    void PaintVertices(const DrawElement& Element);
    void AddQuad(const DrawElement& Element, GLuint Texture, CanvasSampling Sampling, const UiRect& Local, const UiRect& Uv, const LinearColor& Color);
    void AddScreenQuad(GLuint Texture, CanvasSampling Sampling, const UiRect& Screen, const UiRect& Uv, const LinearColor& Color);

    GlTextureCache& Textures;
    std::shared_ptr<const HarfBuzzShaper> Shaper;
    std::unique_ptr<GlCanvasBatcher> Batcher;
    GlyphAtlas Atlas;
    std::vector<ShapedGlyph> Glyphs;
    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
    UiRect CurrentClip{-1.0f, -1.0f, -1.0f, -1.0f};
};
}
