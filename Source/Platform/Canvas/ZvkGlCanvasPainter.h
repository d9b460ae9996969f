#pragma once

#include "Canvas/ZvkCanvasPainter.h"
#include "Canvas/ZvkFontFaces.h"
#include "Canvas/ZvkGlCanvasBatcher.h"
#include "Canvas/ZvkGlCanvasImageLayers.h"
#include "Canvas/ZvkGlTextBlocks.h"
#include "Render/ZvkGlTextureCache.h"
#include "Canvas/ZvkGlyphAtlas.h"

#include <memory>
#include <string>
#include <vector>

namespace hv
{
// Paints the canvas through OpenGL in the order its items were recorded,
// in screen pixels from the top left. Canvas colours are display values:
// they are written and alpha blended into the picture as they are, after
// the display gamma, which does not touch them.
class GlCanvasPainter : public CanvasPainter
{
public:
    // Textures come from the renderer's cache; null with a sentence when the
    // shaders cannot be built.
    static std::unique_ptr<GlCanvasPainter> Create(GlTextureCache& Textures, std::shared_ptr<FontFaceCache> Fonts, std::string& OutError);

    void Paint(const Canvas& Drawn, int32_t Width, int32_t Height) override;
    const CanvasBatchStats& GetLastFrameStats() const { return Batcher->GetLastFrameStats(); }
    std::vector<std::string> GetProblems() const override;

private:
    GlCanvasPainter(GlTextureCache& InTextures, std::shared_ptr<FontFaceCache> InFonts) : Textures(InTextures), Fonts(std::move(InFonts)) {}
    // A corner of a plain shape, read through the atlas's solid texel.
    CanvasVertex Solid(double X, double Y, const LinearColor& Color) const;
    void PaintRect(const CanvasItem& Item);
    void PaintLine(const CanvasItem& Item);
    void PaintTexture(const CanvasItem& Item);
    void PaintTriangle(const CanvasItem& Item);
    void PaintTriangleBatch(const CanvasItem& Item);
    // In one quad in place of the line's triangles.
    void PaintSweptLine(const CanvasSweptLine& Line);
    void PaintText(const CanvasItem& Item);
    void PaintGlyphs(FontFace& Face, const CanvasItem& Item, int32_t OutlinePixels, const LinearColor& Color);

    GlTextureCache& Textures;
    std::shared_ptr<FontFaceCache> Fonts;
    std::unique_ptr<GlCanvasBatcher> Batcher;
    GlyphAtlas Atlas;
    GlTextBlockImages TextImages;
    GlTextBlocks TextBlocks;
    GlCanvasImageLayers Layers;
};
}
