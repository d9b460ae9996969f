#pragma once

#include "Platform/Public/World/ZvkComponents.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace hv
{
class Renderer;
struct SceneContents;
class World;

// The scene seen from one point in every direction, for reflections round
// it. The game side sets it up and asks for captures; the render side gives
// it a slot in the scene's capture array when it first meets it and keeps
// whether the renderer has captured round it since it last changed.
class SphereReflectionCaptureComponent : public SceneComponent
{
    HV_CLASS(SphereReflectionCaptureComponent, SceneComponent)

public:
    SphereReflectionCaptureComponent();
    ~SphereReflectionCaptureComponent() override;

    float Brightness = 1.0f;
    LinearColor RuntimeSkyLightScale{1.0f, 1.0f, 1.0f, 1.0f};
    bool bRuntimeCapture = false;
    float MaxViewDistance = 20000.0f;
    float InfluenceRadius = 3000.0f;

    // What it shows is out of date until the next capture round it.
    void MarkDirtyForRecapture();
    bool IsDirtyForRecapture() const { return bDirty; }

    // Render side: the slot taken and the data captured.
    bool HasSceneSlot() const { return bHasSlot; }
    bool HasCapturedData() const { return bHasCapturedData; }
    // The six square views (+X, -X, +Y, -Y, +Z, -Z) it is captured through.
    const std::array<std::unique_ptr<SceneCaptureComponent2D>, 6>& GetFaces() const { return Faces; }

private:
    friend void UpdateReflectionCaptures(World& Where);
    friend void AddReflectionCaptureViews(const World& Where, SceneContents& Scene);
    friend void FinishReflectionCaptures(const World& Where, const Renderer& Drawn);
    friend void PassUndrawnReflectionCaptures(const World& Where, const Renderer& Drawn);
    void AddViews(SceneContents& Scene);
    void FinishFrame(const Renderer& Drawn);

    std::array<std::unique_ptr<SceneCaptureComponent2D>, 6> Faces;
    bool bDirty = true;
    bool bCaptureAsked = false;
    bool bInScene = false;
    bool bHasSlot = false;
    bool bHasCapturedData = false;
};

// Game side: every capture of the world that is out of date is captured in
// the next frame drawn.
void UpdateReflectionCaptures(World& Where);

// Render side, while a frame's scene is gathered: the captures of the world
// take their slots and the views of those asked for join the scene's
// captures.
void AddReflectionCaptureViews(const World& Where, SceneContents& Scene);

// Render side, once the frame's scene was drawn: what a renderer that draws
// for real captured now holds its data.
void FinishReflectionCaptures(const World& Where, const Renderer& Drawn);

// A frame whose scene is not gathered: what the two steps above leave, in
// one walk of the world.
void PassUndrawnReflectionCaptures(const World& Where, const Renderer& Drawn);

// Whether the renderer draws pixels, scene captures among them; the null
// renderer only records what it is given.
bool DrawsForReal(const Renderer& Drawn);

// Work handed to the render side of the frame: it runs once the frame's
// scene has been drawn, before the frame ends, in the order handed over.
void EnqueueRenderCommand(std::function<void()> Command);
// Render side: runs and forgets the commands handed over so far.
void RunRenderCommands();
}
