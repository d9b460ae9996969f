#pragma once

#include "Platform/Canvas/ZvkCanvasPainter.h"
#include "Platform/Canvas/ZvkFontFaces.h"
#include "Platform/Canvas/ZvkGlCanvasBatcher.h"
#include "Platform/Canvas/ZvkGlCanvasImageLayers.h"
#include "Platform/Canvas/ZvkGlComposedRuns.h"
#include "Platform/Canvas/ZvkGlCoverageRun.h"
#include "Platform/Canvas/ZvkGlScratchBand.h"
#include "Platform/Canvas/ZvkGlTextBlocks.h"
#include "Platform/Canvas/ZvkGlyphAtlas.h"
#include "Platform/Render/ZvkGlTextureCache.h"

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
    void PaintRectQuad(const CanvasItem& Item);
    void PaintLine(const CanvasItem& Item);
    void PaintTexture(const CanvasItem& Item);
    void PaintTriangle(const CanvasItem& Item);
    void PaintTriangleBatch(const CanvasItem& Item);
    // In one quad in place of the line's triangles.
    void PaintSweptLine(const CanvasSweptLine& Line);
    void PaintText(const CanvasItem& Item);
    void PaintBlock(const CachedTextBlock& Block, double Left, double Top, const LinearColor& Color);
    void PaintInk(const TextBlockQuad& Q, double Left, double Top, const LinearColor& Color);

    // An item the open run holds, to draw by itself should the run not
    // compose: a rectangle when it has no blocks.
    struct RunItem
    {
        const CanvasItem* Item = nullptr;
        const CachedTextBlock* Outline = nullptr;
        const CachedTextBlock* Fill = nullptr;
        int32_t Left = 0;
        int32_t Top = 0;
    };
    // Adds the item to the open run, or closes that and opens the next one;
    // one too large for any run is drawn by itself.
    void JoinRun(const RunItem& Joining, const CoverageInk& Ink);
    // Draws the open run composed, when it holds two items or more and
    // composes, or else item by item.
    void CloseRun();
    // The run's images as composed before, or composed now; false when it
    // is to be drawn item by item.
    bool ComposeRun(ComposedRun& Out);
    void PaintRunItem(const RunItem& Each);
    void AddBlockPieces(const CachedTextBlock& Block, int32_t Left, int32_t Top, std::vector<CoveragePiece>& Out) const;

    GlTextureCache& Textures;
    std::shared_ptr<FontFaceCache> Fonts;
    std::unique_ptr<GlCanvasBatcher> Batcher;
    GlyphAtlas Atlas;
    GlTextBlockImages TextImages;
    GlTextBlocks TextBlocks;
    GlCanvasImageLayers Layers;
    GlScratchBand Band;
    GlCoverageRun Run;
    GlComposedRuns Composed;
    std::vector<int64_t> RunShape;
    std::vector<RunItem> RunItems;
    std::vector<CoveragePiece> OutlinePieces;
    std::vector<CoveragePiece> FillPieces;
};
}
