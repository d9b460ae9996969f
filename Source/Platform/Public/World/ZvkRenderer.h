#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hv
{
class Actor;
class Canvas;
class CanvasTextMeasurer;
class ExponentialHeightFogComponent;
class LightComponentBase;
class MaterialParameterCollectionInstance;
class PrimitiveComponent;
class SceneCaptureComponent2D;

enum class ShowFlag : uint8_t
{
    Game,
    Rendering,
    Lighting,
    SkyLighting,
    GlobalIllumination,
    UnlitViewmode,
    PostProcessing,
    Fog,
    Bloom,
    Translucency,
    AmbientOcclusion,
    Vignette,
};
inline constexpr size_t ShowFlagCount = 12;
const char* ShowFlagName(ShowFlag Flag);

// The switches of what a view draws; all on but the unlit view mode.
class ShowFlags
{
public:
    ShowFlags();
    bool Get(ShowFlag Flag) const { return Values[static_cast<size_t>(Flag)]; }
    void Set(ShowFlag Flag, bool bOn) { Values[static_cast<size_t>(Flag)] = bOn; }
    // By name ("Lighting"), ignoring case; false for an unknown name.
    bool SetByName(std::string_view Name, bool bOn);
    // What a view inside a frame may draw: on where both are on, but the
    // unlit view mode where either is.
    ShowFlags Within(const ShowFlags& Frame) const;
    friend bool operator==(const ShowFlags&, const ShowFlags&) = default;

private:
    std::array<bool, ShowFlagCount> Values{};
};

struct SceneView
{
    Vector3 Location;
    Rotator Rotation;
    float FieldOfView = 90.0f;
    // Below 0: the renderer's own near clip plane.
    float NearClipPlane = -1.0f;
    // For first-person primitives: their field of view, and how much nearer
    // the eye they are drawn (depth only: the picture does not change).
    float FirstPersonFieldOfView = 90.0f;
    float FirstPersonScale = 1.0f;
    // Whose view this is (a player's pawn, else the player), for the
    // primitives only their owner sees; null shows none of them.
    const Actor* Viewer = nullptr;
};

// The passes over a finished view; each is off at 0 and needs the
// PostProcessing show flag (bloom and vignette their own flags too).
struct PostProcessSettings
{
    // The picture times 2 to this power: a fixed exposure, in stops.
    float ExposureBias = 0.0f;
    // Darkening towards the corners, 0 to 1.
    float VignetteIntensity = 0.0f;
    // Light above the threshold spread around and added back, times this.
    float BloomIntensity = 0.0f;
    float BloomThreshold = 1.0f;
    // Multiplies the display gamma: above 1 lifts the mid tones.
    float GammaMultiplier = 1.0f;
    // How much of the sky light creases and corners take away, 0 to 1,
    // looking for occluders within the radius (game units).
    float AmbientOcclusionIntensity = 0.0f;
    float AmbientOcclusionRadius = 85.0f;
};

// What the renderer spends on a frame's effects, the cheapest first. Low
// leaves the ambient occlusion and the bloom out, Medium the ambient
// occlusion; High works the occlusion out at half the view's size, Epic at
// its full size.
enum class RenderQuality : uint8_t
{
    Low,
    Medium,
    High,
    Epic,
};

// What one frame draws in 3D: the views and the flags they share.
struct SceneViewFamily
{
    ShowFlags EngineShowFlags;
    std::vector<SceneView> Views;
    PostProcessSettings PostProcess;
    float DisplayGamma = 2.2f;
    uint64_t FrameNumber = 0;
    double WorldSeconds = 0.0;
    RenderQuality Quality = RenderQuality::High;
    // The share of the picture's width and height, in per cent, that the
    // views are drawn at before they are scaled up to the picture; outside
    // 1 to 100 (or not a number) it counts as 100.
    float ScreenPercentage = 100.0f;
};

// A primitive of the scene as the renderer is told of it.
struct ScenePrimitive
{
    std::string ActorName;
    std::string ComponentName;
    std::string ClassName;
    Transform WorldTransform;
    int32_t Sections = 0;
    int32_t Triangles = 0;
    std::vector<std::string> Materials;
    // The component itself, for the renderer to read its mesh and
    // materials this frame; valid until the frame's drawing returns.
    const PrimitiveComponent* Component = nullptr;
};

struct SceneLight
{
    std::string ActorName;
    std::string ComponentName;
    std::string ClassName;
    Vector3 Location;
    float Intensity = 0.0f;
    LinearColor Color;
    float Radius = 0.0f;
    const LightComponentBase* Component = nullptr;
};

// What a frame's views see: the visible primitives, lights, fogs and the
// scene captures that draw into render targets.
struct SceneContents
{
    std::vector<ScenePrimitive> Primitives;
    std::vector<SceneLight> Lights;
    std::vector<const ExponentialHeightFogComponent*> Fogs;
    std::vector<const SceneCaptureComponent2D*> Captures;
    // The world's values of the parameter collections its materials read.
    std::vector<const MaterialParameterCollectionInstance*> ParameterCollections;
};

struct ScreenshotRequest
{
    std::string FileName;
    bool bShowUI = false;
    bool bAddUniqueSuffix = false;
    uint64_t FrameNumber = 0;
    // When set, the frame's pixels (RGBA, rows from the top) go here in
    // place of a file; a renderer without pixels hands over 0 x 0.
    std::function<void(int32_t Width, int32_t Height, const std::vector<uint8_t>& Rgba)> OnCaptured;
};

// Where a frame's drawing goes; the null renderer records it, a real one
// draws it.
class Renderer
{
public:
    virtual ~Renderer() = default;
    virtual void BeginFrame(uint64_t FrameNumber) = 0;
    virtual void RenderScene(const SceneViewFamily& Family, const SceneContents& Scene) = 0;
    // Only the scene's captures, into their targets, leaving the frame's
    // picture alone: for a world of its own beside the game's. A renderer
    // without pixels has no targets to draw into.
    virtual void DrawSceneCaptures(const SceneViewFamily& /*Family*/, const SceneContents& /*Scene*/) {}
    virtual void DrawCanvas(const Canvas& Drawn) = 0;
    virtual void EndFrame() = 0;
    // Taken from the next finished frame.
    virtual void RequestScreenshot(const ScreenshotRequest& Request) = 0;
    // A requested screenshot waits for its frame to finish.
    virtual bool IsScreenshotPending() const = 0;
    // Measures the frame canvas's text with the fonts the renderer draws;
    // null where text is not drawn for real.
    virtual std::shared_ptr<const CanvasTextMeasurer> GetTextMeasurer() const { return nullptr; }
};
}
