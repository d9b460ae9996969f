#pragma once

#include "Platform/Canvas/ZvkCanvasPainter.h"
#include "Platform/Canvas/ZvkFontFaces.h"
#include "Platform/Public/World/ZvkRenderer.h"
#include "Platform/Render/ZvkGlAmbientOcclusion.h"
#include "Platform/Render/ZvkGlBonePalette.h"
#include "Platform/Render/ZvkGlCaptureCubes.h"
#include "Platform/Render/ZvkGlContext.h"
#include "Platform/Render/ZvkGlFramebuffer.h"
#include "Platform/Render/ZvkGlFrameClock.h"
#include "Platform/Render/ZvkGlMeshCache.h"
#include "Platform/Render/ZvkGlEdgeSmoothing.h"
#include "Platform/Render/ZvkGlPostProcess.h"
#include "Platform/Render/ZvkGlScenePrograms.h"
#include "Platform/Render/ZvkGlProgram.h"
#include "Platform/Render/ZvkGlSceneLighting.h"
#include "Platform/Render/ZvkGlTextureCache.h"
#include "Platform/Render/ZvkGlVoidFog.h"
#include "Platform/Render/ZvkMaterialLibrary.h"
#include "Platform/Render/ZvkSkyIrradiance.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
// What the last frame's 3D drawing cost: the size the views were drawn at,
// the ambient occlusion's buffer (0 x 0 without it), whether the bloom ran,
// and how many scene captures drew into their targets.
struct GlFrameStats
{
    int32_t SceneWidth = 0;
    int32_t SceneHeight = 0;
    int32_t OcclusionWidth = 0;
    int32_t OcclusionHeight = 0;
    bool bBloom = false;
    bool bEdgesSmoothed = false;
    int32_t CapturesDrawn = 0;
    // Mesh sections over every pass of the frame: drawn, and left out as
    // wholly outside the pass's view.
    int32_t SectionsDrawn = 0;
    int32_t SectionsCulled = 0;
    // In measuring mode only: what each part of the frame cost.
    GlFrameCosts Costs;
};

struct ScreenshotResult
{
    std::string FileName;
    uint64_t FrameNumber = 0;
    bool bSaved = false;
    std::string Error;
};

// Draws frames through OpenGL 3.3 into the context's window. The scene is
// drawn in linear light into a half-float buffer, scene captures straight
// into their targets (linear, no gamma) unless they ask for the finished
// picture, then the view goes through the post passes and the display gamma
// into the frame's picture (scaled up from the family's screen percentage),
// the canvas is painted over it and the picture is shown at EndFrame.
class GlRenderer : public Renderer
{
public:
    // Null with a sentence when the shaders cannot be built.
    static std::unique_ptr<GlRenderer> Create(GlContext& Context, std::string& OutError);
    ~GlRenderer() override;

    void BeginFrame(uint64_t FrameNumber) override;
    void RenderScene(const SceneViewFamily& Family, const SceneContents& Scene) override;
    void DrawSceneCaptures(const SceneViewFamily& Family, const SceneContents& Scene) override;
    // Hands the canvas to the canvas painter, by default a GlCanvasPainter.
    void DrawCanvas(const Canvas& Drawn) override;
    void EndFrame() override;
    void RequestScreenshot(const ScreenshotRequest& Request) override;
    bool IsScreenshotPending() const override { return !Pending.empty() || !ThisFrame.empty(); }
    std::shared_ptr<const CanvasTextMeasurer> GetTextMeasurer() const override { return Measurer; }

    // Null gives the NullCanvasPainter.
    void SetCanvasPainter(std::unique_ptr<CanvasPainter> Painter);
    // The last frame's picture, rows from the top; false before any frame.
    bool ReadPixels(std::vector<uint8_t>& OutRgba, int32_t& OutWidth, int32_t& OutHeight) const;
    // A render target's linear pixels, rows from the top; false when the
    // renderer has not drawn into it.
    bool ReadRenderTarget(const TextureRenderTarget2D& Target, std::vector<LinearColor>& OutColors);
    const std::vector<ScreenshotResult>& GetScreenshots() const { return Screenshots; }
    // Materials, meshes and textures drawn with a fallback, and why.
    std::vector<std::string> GetProblems() const;
    // Since the frame began.
    const GlFrameStats& GetFrameStats() const { return Stats; }
    // Measuring mode: GL is waited for at the end of every part of a frame
    // and each part's processor time lands in the frame's stats (Costs).
    // Frames drawn so are slower: for benchmarks, never for play.
    void SetMeasuring(bool bOn) { bMeasuring = bOn; }
    // The textures and render targets the renderer draws with; a painter
    // given it shows a render target as the renderer's captures left it.
    GlTextureCache& GetTextureCache() { return Textures; }
    // From the next frame the views' edges are smoothed or not as
    // "r.AntiAliasingMethod" says each frame; until then (a renderer a
    // test makes for itself) they are left as drawn.
    void FollowAntiAliasingVariable() { bFollowsAntiAliasing = true; }

private:
    explicit GlRenderer(GlContext& InContext) : Context(InContext) {}
    void RenderCaptures(const SceneViewFamily& Family, const SceneContents& Scene, const SceneLighting& Lighting);
    void RenderViews(const SceneViewFamily& Family, const SceneContents& Scene, const SceneLighting& Lighting);
    void TakeScreenshots(bool bWithCanvas);
    // Laps the clock in measuring mode.
    void Lap(GlFramePart Part);
    GlFrameClock* ClockIfMeasuring() { return bMeasuring ? &Clock : nullptr; }

    GlContext& Context;
    std::unique_ptr<GlScenePrograms> ScenePrograms;
    std::unique_ptr<GlProgram> DepthProgram;
    std::unique_ptr<GlBonePalette> BonePalette;
    std::unique_ptr<GlVoidFog> VoidFog;
    std::unique_ptr<GlAmbientOcclusion> AmbientOcclusion;
    std::unique_ptr<GlPostProcess> PostProcess;
    std::unique_ptr<GlEdgeSmoothing> EdgeSmoothing;
    GlMeshCache Meshes;
    GlTextureCache Textures;
    std::shared_ptr<FontFaceCache> Fonts;
    std::shared_ptr<FreeTypeTextMeasurer> Measurer;
    std::unique_ptr<CanvasPainter> Painter;
    MaterialLibrary Materials;
    GlCaptureCubes CaptureCubes;
    SkyIrradianceCache Skies;
    GlFramebuffer SceneBuffer;
    GlFramebuffer CaptureScene;
    GlFramebuffer Picture;
    std::map<const SceneCaptureComponent2D*, Transform> LastCaptureAt;
    std::map<const SceneCaptureComponent2D*, uint64_t> CaptureRequestsSeen;
    // The targets of captures drawn only while shown, and those of them the
    // last views' surfaces sampled.
    std::vector<const Texture*> WatchedTargets;
    std::vector<const Texture*> ShownTargets;
    std::vector<ScreenshotRequest> Pending;
    std::vector<ScreenshotRequest> ThisFrame;
    std::vector<ScreenshotResult> Screenshots;
    uint64_t CurrentFrame = 0;
    bool bPictureDrawn = false;
    bool bFollowsAntiAliasing = false;
    bool bMeasuring = false;
    GlFrameClock Clock;
    GlFrameStats Stats;
};
}
