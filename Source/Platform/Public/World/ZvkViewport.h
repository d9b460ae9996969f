#pragma once

#include "Platform/Public/Objects/ZvkObject.h"
#include "Platform/Public/World/ZvkRenderer.h"

#include <memory>
#include <vector>

namespace hv
{
class Canvas;
class Engine;
class PostProcessComponent;
class World;

// What a world shows: its rendered primitives, lights, fogs and active
// captures, and the post-process volume of the highest priority (null
// without one).
SceneContents GatherWorldScene(const World& Where, const PostProcessComponent*& OutVolume);

// A 2D layer over the game view (a window, an overlay); painted in z order.
class ViewportWidget
{
public:
    virtual ~ViewportWidget() = default;
    virtual void Tick(float) {}
    virtual void Paint(Canvas& Target) = 0;
};

// The game's view: show flags, the 3D scene, the HUD and the widget layers.
class GameViewportClient : public Object
{
    HV_CLASS(GameViewportClient, Object)

public:
    ShowFlags EngineShowFlags;
    int32_t SizeX = 1280;
    int32_t SizeY = 720;
    // The game's window has the keyboard focus; without a window (headless)
    // the game is always the active one.
    bool bWindowFocused = true;

    void Init(Engine* InEngine, World* InWorld);
    Engine* GetEngine() const { return OwningEngine; }
    World* GetWorld() const { return ViewWorld; }

    // Once per frame: the scene of every local player's view, their HUDs,
    // then the widget layers from the lowest z order up (equal orders in the
    // order they were added).
    virtual void Draw(Canvas& Target);
    // Sees the frame's view family once its views are set up.
    virtual void SetupViewFamily(SceneViewFamily&) {}

    void AddViewportWidgetContent(std::shared_ptr<ViewportWidget> Widget, int32_t ZOrder);
    void RemoveViewportWidgetContent(const std::shared_ptr<ViewportWidget>& Widget);
    void RemoveAllViewportWidgets();
    struct WidgetLayer
    {
        int32_t ZOrder = 0;
        std::shared_ptr<ViewportWidget> Widget;
    };
    const std::vector<WidgetLayer>& GetWidgetLayers() const { return Layers; }
    void TickWidgets(float DeltaSeconds);

protected:
    void DrawScene();
    void DrawHuds(Canvas& Target);
    void PaintWidgets(Canvas& Target);

private:
    Engine* OwningEngine = nullptr;
    World* ViewWorld = nullptr;
    std::vector<WidgetLayer> Layers;
};
}
