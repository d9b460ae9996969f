/*
 * Builds each frame in a fixed order: BeginFrame clears Picture and takes over the waiting
 * screenshot requests, RenderScene fills the capture targets and then draws the views, DrawCanvas
 * paints on top, and EndFrame copies Picture to the window. The views are lit in SceneBuffer and
 * reach Picture through the post passes, while the canvas and the screenshots work on Picture
 * directly. Captures and views also talk across frames: RenderViews collects in ShownTargets the
 * watched targets its surfaces sampled, and the next RenderCaptures reads that list to decide
 * which captures are worth redrawing.
 */
#include "Platform/Render/ZvkGlRenderer.h"

#include "Platform/Canvas/ZvkGlCanvasPainter.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkRenderVariables.h"
#include "Platform/Render/ZvkGlMatrices.h"
#include "Platform/Render/ZvkGlScenePass.h"
#include "Platform/Render/ZvkGlShaderSources.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Scene/ZvkReflectionCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace hv
{
namespace
{
const LinearColor Black{0.0f, 0.0f, 0.0f, 1.0f};

// The rotation is compared number by number with no tolerance, so the slightest turn counts as a
// move. A quaternion and its negative are the same rotation but compare as different here, which
// costs one extra capture at most for each such flip.
bool SameTransform(const Transform& A, const Transform& B)
{
    return A.Location == B.Location && A.Rotation.X == B.Rotation.X && A.Rotation.Y == B.Rotation.Y && A.Rotation.Z == B.Rotation.Z &&
           A.Rotation.W == B.Rotation.W && A.Scale == B.Scale;
}

// The plane is (N, -N·Base), so N·P + w is the signed distance of a point P from it. With normal
// (0, 0, 2) and base (0, 0, 50) the result is (0, 0, 1, -50), and a point at height 80 gives 30.
std::array<float, 4> ClipPlaneOf(const SceneCaptureComponent2D& Capture)
{
    const double Length = Capture.ClipPlaneNormal.Length();
    // A disabled plane, or one with a zero normal that cannot be normalised, becomes (0, 0, 0, 1),
    // which gives 1 at every point and so has no negative side.
    if (!Capture.bEnableClipPlane || Length <= 0.0)
        return {0.0f, 0.0f, 0.0f, 1.0f};
    const Vector3 N = Capture.ClipPlaneNormal * (1.0 / Length);
    const Vector3& B = Capture.ClipPlaneBase;
    return {static_cast<float>(N.X), static_cast<float>(N.Y), static_cast<float>(N.Z), static_cast<float>(-(N.X * B.X + N.Y * B.Y + N.Z * B.Z))};
}

// The capture's view of the scene and, where it looks through the player's
// eyes, its first-person primitives' own.
void SetCaptureProjections(const SceneCaptureComponent2D& Capture, const GlFramebuffer& Buffer, const Transform& At, SceneViewSetup& View)
{
    const float Aspect = static_cast<float>(Buffer.GetWidth()) / static_cast<float>(Buffer.GetHeight());
    // A near plane of zero or less means none was set. It also serves the first-person projection
    // below, even when a custom matrix replaces the main one.
    const float NearClip = Capture.CustomNearClippingPlane > 0.0f ? Capture.CustomNearClippingPlane : DefaultNearClipPlane;
    const Mat4 Eye = MakeViewMatrix(At.Location, At.Rotation.ToRotator());
    Mat4 Projection;
    if (Capture.bUseCustomProjectionMatrix)
        Projection.M = Capture.CustomProjectionMatrix;
    else
        Projection = MakeInfinitePerspective(Capture.FieldOfView, Aspect, NearClip);
    View.ViewProjection = Projection * Eye;
    // Set before the early return, so that a view without first-person primitives still carries a
    // usable matrix for them.
    View.FirstPersonViewProjection = View.ViewProjection;
    View.bFirstPersonPrimitives = Capture.bEnableFirstPersonFieldOfView;
    if (!View.bFirstPersonPrimitives)
        return;
    const float Scale = Capture.bEnableFirstPersonScale && Capture.FirstPersonScale > 0.0f ? Capture.FirstPersonScale : 1.0f;
    // The scale stands between the projection and the view matrix, so it acts in eye space, around
    // the eye and not around the world's origin.
    View.FirstPersonViewProjection = MakeInfinitePerspective(Capture.FirstPersonFieldOfView, Aspect, NearClip) * MakeEyeScale(Scale) * Eye;
}

// The size the views are drawn at: the picture's, times the screen
// percentage, at least one pixel.
int32_t ScaledSide(int32_t PictureSide, float Percent)
{
    // A percentage that is not finite, or lies outside 1 to 100, draws at full size. A side of
    // 1080 at 50 gives 540; a side of 1 at 25 rounds to 0 and is raised to 1.
    const float Share = std::isfinite(Percent) && Percent >= 1.0f && Percent <= 100.0f ? Percent / 100.0f : 1.0f;
    return std::max(1, static_cast<int32_t>(std::lround(static_cast<double>(PictureSide) * Share)));
}

// The post passes the quality leaves in: no bloom at Low, no ambient
// occlusion below High.
PostProcessSettings PassesForQuality(PostProcessSettings Passes, RenderQuality Quality)
{
    if (Quality == RenderQuality::Low)
        Passes.BloomIntensity = 0.0f;
    if (Quality == RenderQuality::Low || Quality == RenderQuality::Medium)
        Passes.AmbientOcclusionIntensity = 0.0f;
    return Passes;
}

// Makes the name a screenshot is saved under: "Shots/A" becomes "Shots/A.png", and with a unique
// suffix "Shots/A_00000.png", or the first higher number whose file does not exist yet.
std::string ScreenshotFileName(const ScreenshotRequest& Request)
{
    std::filesystem::path Name(Request.FileName.empty() ? "Screenshot.png" : Request.FileName);
    if (Name.extension().empty())
        Name += ".png";
    if (!Request.bAddUniqueSuffix)
        return Name.string();
    // The name is split so that the number goes before the extension and the folder is kept.
    const std::filesystem::path Stem = Name.parent_path() / Name.stem();
    for (int Suffix = 0;; ++Suffix)
    {
        // Room enough for the longest int: an underscore, ten digits and the closing zero take 12
        // characters.
        char Digits[16];
        std::snprintf(Digits, sizeof(Digits), "_%05d", Suffix);
        const std::string Candidate = Stem.string() + Digits + Name.extension().string();
        if (!hv::ZvkFileExists(Candidate))
            return Candidate;
    }
}
}

// Every part is built in turn, and the first one to fail ends the work with its reason in
// OutError. The half-made renderer is then destroyed, so its destructor has to cope with members
// that are still null.
std::unique_ptr<GlRenderer> GlRenderer::Create(GlContext& Context, std::string& OutError)
{
    // GL objects are made in whichever context is current, so this comes before any part is built.
    Context.MakeCurrent();
    std::unique_ptr<GlRenderer> Made(new GlRenderer(Context));
    Made->ScenePrograms = GlScenePrograms::Build(OutError);
    if (!Made->ScenePrograms)
        return nullptr;
    Made->DepthProgram = GlProgram::Build("scene depth", SceneVertexShader, DepthOnlyFragmentShader, OutError);
    if (!Made->DepthProgram)
        return nullptr;
    Made->BonePalette = std::make_unique<GlBonePalette>();
    GlBonePalette::Attach(*Made->DepthProgram);
    Made->VoidFog = GlVoidFog::Create(OutError);
    if (!Made->VoidFog)
        return nullptr;
    Made->AmbientOcclusion = GlAmbientOcclusion::Create(OutError);
    if (!Made->AmbientOcclusion)
        return nullptr;
    Made->PostProcess = GlPostProcess::Create(OutError);
    if (!Made->PostProcess)
        return nullptr;
    Made->EdgeSmoothing = GlEdgeSmoothing::Create(OutError);
    if (!Made->EdgeSmoothing)
        return nullptr;
    Made->Fonts = FontFaceCache::Create(OutError);
    if (!Made->Fonts)
        return nullptr;
    // The measurer and the painter share one font cache, so text is laid out with the same faces
    // it is drawn with. The painter likewise gets the renderer's own texture cache.
    Made->Measurer = std::make_shared<FreeTypeTextMeasurer>(Made->Fonts);
    Made->Painter = GlCanvasPainter::Create(Made->Textures, Made->Fonts, OutError);
    if (!Made->Painter)
        return nullptr;
    return Made;
}

GlRenderer::~GlRenderer()
{
    // The members are destroyed after this body has run, and those that own GL objects need their
    // context current to release them.
    Context.MakeCurrent();
}

void GlRenderer::BeginFrame(uint64_t FrameNumber)
{
    Context.MakeCurrent();
    CurrentFrame = FrameNumber;
    // Requests made from here on collect in Pending and wait for the next frame, so the set this
    // frame serves does not grow while it is being worked through.
    ThisFrame = std::move(Pending);
    Pending.clear();
    int32_t Width = 0;
    int32_t Height = 0;
    Context.GetDrawableSize(Width, Height);
    // A window without a drawable area reports 0, and the picture is then 1 x 1, which keeps the
    // sizes and aspect ratios worked out from it above zero.
    Picture.Ensure(std::max(Width, 1), std::max(Height, 1), GlColorFormat::Rgba8, false);
    Picture.Clear(Black);
    bPictureDrawn = true;
    Stats = {};
    Clock.Reset();
    if (bMeasuring)
        Clock.Start();
}

void GlRenderer::Lap(GlFramePart Part)
{
    if (bMeasuring)
        Clock.Lap(Part);
}

// The lighting is gathered once and shared by captures and views. Captures go first so that
// surfaces in the views sample targets drawn in this same frame.
void GlRenderer::RenderScene(const SceneViewFamily& Family, const SceneContents& Scene)
{
    if (!Family.EngineShowFlags.Get(ShowFlag::Rendering))
        return;
    const SceneLighting Lighting = GatherLighting(Scene, Family.EngineShowFlags, Skies);
    Lap(GlFramePart::Gather);
    RenderCaptures(Family, Scene, Lighting);
    RenderViews(Family, Scene, Lighting);
}

void GlRenderer::DrawSceneCaptures(const SceneViewFamily& Family, const SceneContents& Scene)
{
    if (!Family.EngineShowFlags.Get(ShowFlag::Rendering))
        return;
    // Called while the canvas paints (a widget's picture): the canvas goes
    // on into the framebuffer and viewport it had.
    GLint DrawBuffer = 0;
    GLint ReadBuffer = 0;
    GLint Viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &DrawBuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &ReadBuffer);
    glGetIntegerv(GL_VIEWPORT, Viewport);
    RenderCaptures(Family, Scene, GatherLighting(Scene, Family.EngineShowFlags, Skies));
    // The two bindings are put back one by one, because the canvas may have been reading from one
    // framebuffer while drawing into another.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(DrawBuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(ReadBuffer));
    glViewport(Viewport[0], Viewport[1], Viewport[2], Viewport[3]);
}

// Draws the captures that are due. One is due when it runs every frame, when its request count has
// changed, when it moved and follows movement, or when it has not been noted before. A capture
// that runs only while shown counts as every-frame only if the last views sampled its target.
void GlRenderer::RenderCaptures(const SceneViewFamily& Family, const SceneContents& Scene, const SceneLighting& Lighting)
{
    GlScenePass Pass(*ScenePrograms, Meshes, Textures, Materials, &CaptureCubes, VoidFog.get(), BonePalette.get());
    WatchedTargets.clear();
    for (const SceneCaptureComponent2D* Capture : Scene.Captures)
    {
        const TextureRenderTarget2D* Target = Capture ? Capture->TextureTarget.get() : nullptr;
        GlFramebuffer* Buffer = Target ? Textures.RenderTargetFor(*Target) : nullptr;
        if (!Buffer)
            continue;
        const Transform At = Capture->GetComponentTransform();
        const auto Last = LastCaptureAt.find(Capture);
        const bool bMoved = Last == LastCaptureAt.end() || !SameTransform(Last->second, At);
        // A capture seen for the first time starts at 0 here, so requests made before then count
        // as new. The reference stays valid while other entries are added, as std::map does not
        // move its elements.
        uint64_t& Requests = CaptureRequestsSeen[Capture];
        const bool bRequested = Capture->GetCaptureRequests() != Requests;
        const bool bWatched = Capture->bCaptureEveryFrame && Capture->bCaptureOnlyWhileShown;
        // Listed even when the capture is skipped below. Otherwise the views would not look out
        // for its target, and a capture that stopped while hidden would not start again when
        // shown.
        if (bWatched)
            WatchedTargets.push_back(Target);
        const bool bEveryFrame =
            Capture->bCaptureEveryFrame &&
            (!bWatched || Last == LastCaptureAt.end() || std::find(ShownTargets.begin(), ShownTargets.end(), Target) != ShownTargets.end());
        if (!bEveryFrame && !bRequested && !(bMoved && (Capture->bCaptureOnMovement || Last == LastCaptureAt.end())))
            continue;
        // The position and the request count are noted together, so one request leads to one
        // drawing however often this runs in a frame. This comes before the flags are checked, so
        // a capture with Rendering off uses up its request too.
        LastCaptureAt[Capture] = At;
        Requests = Capture->GetCaptureRequests();
        const ShowFlags Flags = Capture->ShowFlags.Within(Family.EngineShowFlags);
        if (!Flags.Get(ShowFlag::Rendering))
            continue;
        const bool bFinalColor = Capture->CaptureSource == SceneCaptureComponent2D::Source::FinalColorLdr;
        // The finished picture is lit in a buffer of its own first, so that
        // the post passes read the scene's light unclipped.
        GlFramebuffer& DrawnInto = bFinalColor ? CaptureScene : *Buffer;
        // One buffer serves all finished-picture captures in turn. Each is composed into its
        // target before the next one clears it.
        if (bFinalColor)
            CaptureScene.Ensure(Buffer->GetWidth(), Buffer->GetHeight(), GlColorFormat::Rgba16f, true);
        DrawnInto.Clear(Target->ClearColor);
        SceneViewSetup View;
        SetCaptureProjections(*Capture, DrawnInto, At, View);
        View.Viewport = {0, 0, DrawnInto.GetWidth(), DrawnInto.GetHeight()};
        View.Eye = At.Location;
        View.ClipPlane = ClipPlaneOf(*Capture);
        View.bMainPass = false;
        View.bReflectionCapture = dynamic_cast<const SphereReflectionCaptureComponent*>(Capture->GetOuter()) != nullptr;
        View.bTranslucency = Flags.Get(ShowFlag::Translucency);
        View.DrawnInto = Target;
        View.HiddenComponents = &Capture->HiddenComponents;
        View.HiddenActors = &Capture->HiddenActors;
        // A capture sees through its owner's eyes.
        View.Viewer = Capture->GetOwner();
        // With the family's own flags the shared lighting fits. Different flags may drop the fog,
        // the sky light or the lighting, so it is gathered anew for this capture.
        if (Flags == Family.EngineShowFlags)
            Pass.Draw(Scene, Lighting, View);
        else
            Pass.Draw(Scene, GatherLighting(Scene, Flags, Skies), View);
        if (bFinalColor)
            PostProcess->Compose(CaptureScene, *Buffer, PostProcessPassesShown(Capture->PostProcessSettings, Flags), Family.DisplayGamma);
        CaptureCubes.NoteDrawn(*Capture);
        ++Stats.CapturesDrawn;
    }
    Stats.SectionsDrawn += Pass.GetSectionsDrawn();
    Stats.SectionsCulled += Pass.GetSectionsCulled();
    Lap(GlFramePart::Captures);
}

// Lights all views into SceneBuffer, each in its own band, then runs the post passes once over the
// whole buffer. With no views the picture ends up as the cleared black buffer put through those
// passes.
void GlRenderer::RenderViews(const SceneViewFamily& Family, const SceneContents& Scene, const SceneLighting& Lighting)
{
    const int32_t SceneWidth = ScaledSide(Picture.GetWidth(), Family.ScreenPercentage);
    const int32_t SceneHeight = ScaledSide(Picture.GetHeight(), Family.ScreenPercentage);
    SceneBuffer.Ensure(SceneWidth, SceneHeight, GlColorFormat::Rgba16f, true);
    SceneBuffer.Clear(Black);
    Stats.SceneWidth = SceneWidth;
    Stats.SceneHeight = SceneHeight;
    const PostProcessSettings Passes = PassesForQuality(PostProcessPassesShown(Family.PostProcess, Family.EngineShowFlags), Family.Quality);
    // Epic works out the occlusion at the full scene size, the other qualities at half of it.
    // PassesForQuality has already set the strength to 0 below High.
    const int32_t OcclusionDivisor = Family.Quality == RenderQuality::Epic ? 1 : 2;
    const float Occlusion = Lighting.bLit ? std::clamp(Passes.AmbientOcclusionIntensity, 0.0f, 1.0f) : 0.0f;
    GlScenePass Pass(*ScenePrograms, Meshes, Textures, Materials, &CaptureCubes, VoidFog.get(), BonePalette.get());
    Pass.SetClock(ClockIfMeasuring());
    // Emptied only now, after the captures have read the last views' answers. The pass fills it
    // again for the next time captures are drawn.
    ShownTargets.clear();
    Pass.WatchTargets(&WatchedTargets, &ShownTargets);
    const int32_t Count = static_cast<int32_t>(Family.Views.size());
    for (int32_t Index = 0; Index < Count; ++Index)
    {
        // Views share the picture in bands from the top.
        const int32_t Top = SceneHeight * Index / Count;
        // Both edges come from the same formula, so neighbouring bands meet without a gap or an
        // overlap. Three views over 100 rows get 0 to 33, 33 to 66 and 66 to 100.
        const int32_t Bottom = SceneHeight * (Index + 1) / Count;
        // With more views than rows some bands are empty, and the aspect ratio below would divide
        // by zero.
        if (Bottom <= Top)
            continue;
        // GL counts rows from the bottom, so the band is turned over: rows 0 to 33 from the top of
        // 100 start at 67.
        const std::array<int32_t, 4> Band{0, SceneHeight - Bottom, SceneWidth, Bottom - Top};
        glViewport(Band[0], Band[1], Band[2], Band[3]);
        const SceneView& Seen = Family.Views[Index];
        SceneViewSetup View;
        const float Aspect = static_cast<float>(SceneWidth) / static_cast<float>(Bottom - Top);
        const float NearClip = Seen.NearClipPlane > 0.0f ? Seen.NearClipPlane : DefaultNearClipPlane;
        const Mat4 Eye = MakeViewMatrix(Seen.Location, Seen.Rotation);
        View.ViewProjection = MakeInfinitePerspective(Seen.FieldOfView, Aspect, NearClip) * Eye;
        const float FirstPersonScale = Seen.FirstPersonScale > 0.0f ? Seen.FirstPersonScale : 1.0f;
        View.FirstPersonViewProjection = MakeInfinitePerspective(Seen.FirstPersonFieldOfView, Aspect, NearClip) * MakeEyeScale(FirstPersonScale) * Eye;
        View.Eye = Seen.Location;
        View.Viewer = Seen.Viewer;
        View.Viewport = Band;
        View.bTranslucency = Family.EngineShowFlags.Get(ShowFlag::Translucency);
        // Depth first: the shading pass then shades each pixel once, not
        // every surface drawn over it before the nearest.
        const bool bOcclusion = Occlusion > 0.0f && Passes.AmbientOcclusionRadius > 0.0f;
        Pass.DrawDepth(*DepthProgram, Scene, View, bOcclusion, bOcclusion || !Lighting.Points.empty());
        if (bOcclusion)
        {
            AmbientOcclusion->Compute(SceneBuffer, Band, View.ViewProjection, View.Eye, Passes.AmbientOcclusionRadius, OcclusionDivisor);
            Lap(GlFramePart::AmbientOcclusion);
            // The occlusion is worked out in buffers of its own, so the scene buffer and this
            // view's band are set again before shading.
            glBindFramebuffer(GL_FRAMEBUFFER, SceneBuffer.GetId());
            glViewport(Band[0], Band[1], Band[2], Band[3]);
            View.OcclusionTexture = AmbientOcclusion->GetTexture();
            View.OcclusionStrength = Occlusion;
            View.OcclusionDivisor = OcclusionDivisor;
            Stats.OcclusionWidth = AmbientOcclusion->GetWidth();
            Stats.OcclusionHeight = AmbientOcclusion->GetHeight();
        }
        Pass.Draw(Scene, Lighting, View);
    }
    Stats.SectionsDrawn += Pass.GetSectionsDrawn();
    Stats.SectionsCulled += Pass.GetSectionsCulled();
    Stats.bBloom = Passes.BloomIntensity > 0.0f;
    Stats.bEdgesSmoothed = bFollowsAntiAliasing && GetAntiAliasingMethod() == AntiAliasingMethod::PostProcess;
    if (!Stats.bEdgesSmoothed)
    {
        PostProcess->Compose(SceneBuffer, Picture, Passes, Family.DisplayGamma);
        Lap(GlFramePart::PostProcess);
        return;
    }
    // Smoothing reads the composed picture while it writes the result, so the post passes draw
    // into its source buffer first and Apply then fills Picture.
    PostProcess->Compose(SceneBuffer, EdgeSmoothing->Source(Picture), Passes, Family.DisplayGamma);
    EdgeSmoothing->Apply(Picture);
    Lap(GlFramePart::PostProcess);
}

void GlRenderer::DrawCanvas(const Canvas& Drawn)
{
    // Screenshots without the UI have to be read before the canvas covers the scene.
    TakeScreenshots(false);
    Picture.Bind();
    Painter->Paint(Drawn, Picture.GetWidth(), Picture.GetHeight());
    Lap(GlFramePart::Canvas);
}

void GlRenderer::EndFrame()
{
    // Serves requests without the UI in a frame where no canvas was drawn. After DrawCanvas none
    // of them are left and this does nothing.
    TakeScreenshots(false);
    TakeScreenshots(true);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Picture.GetId());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, Picture.GetWidth(), Picture.GetHeight(), 0, 0, Picture.GetWidth(), Picture.GetHeight(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    Context.SwapBuffers();
    Meshes.ForgetUnused();
    Textures.ForgetUnused();
    // The costs are copied after this last lap, so they include presenting the frame.
    Lap(GlFramePart::Present);
    if (!bMeasuring)
        return;
    Stats.Costs = Clock.GetCosts();
    Stats.Costs.Frames = 1;
}

void GlRenderer::RequestScreenshot(const ScreenshotRequest& Request)
{
    Pending.push_back(Request);
}

// Serves and removes this frame's requests of one kind, with or without the UI, and leaves the
// other kind for its own call.
void GlRenderer::TakeScreenshots(bool bWithCanvas)
{
    Image Shot;
    for (auto Each = ThisFrame.begin(); Each != ThisFrame.end();)
    {
        if (Each->bShowUI != bWithCanvas)
        {
            ++Each;
            continue;
        }
        // Read back at the first matching request and shared by the rest, so a call with nothing
        // to serve does not read from the GPU.
        if (Shot.Rgba.empty())
        {
            Shot.Width = Picture.GetWidth();
            Shot.Height = Picture.GetHeight();
            Picture.ReadRgba8(Shot.Rgba);
        }
        if (Each->OnCaptured)
        {
            // A callback may ask for another screenshot: that goes to Pending, so the iterator
            // into ThisFrame stays valid. No file is written and no result is listed for it.
            Each->OnCaptured(Shot.Width, Shot.Height, Shot.Rgba);
            Each = ThisFrame.erase(Each);
            continue;
        }
        ScreenshotResult Result;
        // The name is chosen just before saving, so a second unique request in the same frame
        // finds the first one's file and takes the next number.
        Result.FileName = ScreenshotFileName(*Each);
        Result.FrameNumber = CurrentFrame;
        Result.bSaved = WritePngFile(Result.FileName, Shot, Result.Error);
        Screenshots.push_back(std::move(Result));
        Each = ThisFrame.erase(Each);
    }
}

void GlRenderer::SetCanvasPainter(std::unique_ptr<CanvasPainter> NewPainter)
{
    // Painter is not left null, so DrawCanvas and GetProblems use it without a check.
    Painter = NewPainter ? std::move(NewPainter) : std::make_unique<NullCanvasPainter>();
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>& OutRgba, int32_t& OutWidth, int32_t& OutHeight) const
{
    // On false the outputs are left untouched. During a frame this reads the picture as far as it
    // has been drawn.
    if (!bPictureDrawn)
        return false;
    OutWidth = Picture.GetWidth();
    OutHeight = Picture.GetHeight();
    Picture.ReadRgba8(OutRgba);
    return true;
}

bool GlRenderer::ReadRenderTarget(const TextureRenderTarget2D& Target, std::vector<LinearColor>& OutColors)
{
    GlFramebuffer* Buffer = Textures.RenderTargetFor(Target);
    if (!Buffer)
        return false;
    Buffer->ReadLinear(OutColors);
    return true;
}

std::vector<std::string> GlRenderer::GetProblems() const
{
    std::vector<std::string> All = Materials.GetProblems();
    All.insert(All.end(), Meshes.GetProblems().begin(), Meshes.GetProblems().end());
    All.insert(All.end(), Textures.GetProblems().begin(), Textures.GetProblems().end());
    All.insert(All.end(), Skies.GetProblems().begin(), Skies.GetProblems().end());
    // Kept in a local so that begin and end below belong to the same vector, even if the painter
    // returns a new one on each call.
    const std::vector<std::string> Canvas = Painter->GetProblems();
    All.insert(All.end(), Canvas.begin(), Canvas.end());
    return All;
}
}
