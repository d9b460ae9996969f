/*
 * Draws a world's frame in three layers: the scene through the renderer, then the players' HUDs,
 * then the viewport widgets in rising ZOrder. DrawScene builds the view family from the player
 * controllers, gathers the world's visible components into a SceneContents and hands both to the
 * renderer. When nobody sees the frames, the gathering, rendering and HUDs are skipped, while the
 * view family hook, the capture bookkeeping and the widgets still run.
 */
#include "Platform/Public/World/ZvkViewport.h"

#include "Platform/Public/World/ZvkCanvas.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Public/World/ZvkPostProcessComponent.h"
#include "Platform/Public/World/ZvkUnseenFrames.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Scene/ZvkMaterialParameterCollection.h"
#include "Platform/Scene/ZvkReflectionCapture.h"

#include <algorithm>

namespace hv
{
namespace
{
ScenePrimitive DescribePrimitive(const Actor& Owner, const PrimitiveComponent& Primitive)
{
    ScenePrimitive Entry;
    Entry.ActorName = Owner.GetName();
    Entry.ComponentName = Primitive.GetName();
    Entry.ClassName = Primitive.GetClass()->GetName();
    Entry.WorldTransform = Primitive.GetComponentTransform();
    Entry.Sections = Primitive.GetSectionCount();
    Entry.Triangles = Primitive.GetTriangleCount();
    for (int32_t Slot = 0; Slot < Primitive.GetNumMaterials(); ++Slot)
    {
        const std::shared_ptr<MaterialInterface> Used = Primitive.GetMaterial(Slot);
        // An empty slot still gets an entry, so that an index into Materials stays the material
        // slot number.
        Entry.Materials.push_back(Used ? Used->GetPath() : std::string());
    }
    Entry.Component = &Primitive;
    return Entry;
}

SceneLight DescribeLight(const Actor& Owner, const LightComponentBase& Light)
{
    SceneLight Entry;
    Entry.ActorName = Owner.GetName();
    Entry.ComponentName = Light.GetName();
    Entry.ClassName = Light.GetClass()->GetName();
    Entry.Location = Light.GetComponentLocation();
    Entry.Intensity = Light.Intensity;
    Entry.Color = Light.LightColor;
    const PointLightComponent* Point = dynamic_cast<const PointLightComponent*>(&Light);
    // Lights that are not point lights, or derived from them, carry a radius of 0.
    Entry.Radius = Point ? Point->AttenuationRadius : 0.0f;
    Entry.Component = &Light;
    return Entry;
}
}

void BlendPostProcess(PostProcessSettings& Target, const PostProcessSettings& Volume, float Weight)
{
    // Clamping keeps the result between the two settings. At weight 0.25, a target of 1.0 and a
    // volume value of 3.0 give 1.5; at 1 the volume's value replaces the target's.
    const float Clamped = std::clamp(Weight, 0.0f, 1.0f);
    const auto Blend = [Clamped](float& Value, float Towards) { Value += Clamped * (Towards - Value); };
    Blend(Target.ExposureBias, Volume.ExposureBias);
    Blend(Target.VignetteIntensity, Volume.VignetteIntensity);
    Blend(Target.BloomIntensity, Volume.BloomIntensity);
    Blend(Target.BloomThreshold, Volume.BloomThreshold);
    Blend(Target.GammaMultiplier, Volume.GammaMultiplier);
    Blend(Target.AmbientOcclusionIntensity, Volume.AmbientOcclusionIntensity);
    Blend(Target.AmbientOcclusionRadius, Volume.AmbientOcclusionRadius);
}

void GameViewportClient::Init(Engine* InEngine, World* InWorld)
{
    OwningEngine = InEngine;
    ViewWorld = InWorld;
}

void GameViewportClient::Draw(Canvas& Target)
{
    DrawScene();
    DrawHuds(Target);
    PaintWidgets(Target);
}

void GameViewportClient::DrawScene()
{
    if (!ViewWorld || !OwningEngine)
        return;
    const bool bSeen = AreFramesSeen(OwningEngine->GetRenderer());
    SceneViewFamily Family;
    Family.EngineShowFlags = EngineShowFlags;
    Family.DisplayGamma = OwningEngine->DisplayGamma;
    Family.FrameNumber = OwningEngine->GetFrameCount();
    Family.WorldSeconds = ViewWorld->GetTimeSeconds();
    // The views go to the renderer alone, and working one out only reads
    // the cameras: a frame nobody sees does without them. The hook below
    // still sees every frame, as it may set what outlives the frame.
    if (bSeen)
        for (PlayerController* Controller : ViewWorld->GetPlayerControllers())
        {
            MinimalViewInfo Info;
            Controller->GetPlayerView(ViewWorld->GetDeltaSeconds(), Info);
            Family.Views.push_back({Info.Location, Info.Rotation, Info.FieldOfView, Info.PerspectiveNearClipPlane,
                                    Info.FirstPersonFieldOfView, Info.FirstPersonScale});
            // The pawn stands for the viewer while there is one, otherwise the controller itself
            // does. The cast gives both branches a common type.
            Family.Views.back().Viewer = Controller->GetPawn() ? static_cast<const Actor*>(Controller->GetPawn()) : Controller;
        }
    // Runs before the volume is blended in, so the blend starts from whatever post process
    // settings the hook leaves in the family.
    SetupViewFamily(Family);
    if (!bSeen)
    {
        // The captures keep their frame's bookkeeping all the same.
        PassUndrawnReflectionCaptures(*ViewWorld, OwningEngine->GetRenderer());
        return;
    }

    const PostProcessComponent* Volume = nullptr;
    SceneContents Scene = GatherWorldScene(*ViewWorld, Volume);
    if (Volume)
        BlendPostProcess(Family.PostProcess, Volume->Settings, Volume->BlendWeight);
    // Views for the captures are added before RenderScene, which takes them along with the scene;
    // FinishReflectionCaptures must follow that call.
    AddReflectionCaptureViews(*ViewWorld, Scene);
    OwningEngine->GetRenderer().RenderScene(Family, Scene);
    FinishReflectionCaptures(*ViewWorld, OwningEngine->GetRenderer());
}

// Walks the components of all live actors and files each under the first kind that matches. One
// that matches a kind but should not render is dropped, not tried as another kind. The result
// points straight at components and parameter collection instances without owning them, so it must
// not outlive them or be kept across their destruction.
SceneContents GatherWorldScene(const World& Where, const PostProcessComponent*& OutVolume)
{
    SceneContents Scene;
    OutVolume = nullptr;
    for (Actor* Each : Where.GetActors())
        for (ActorComponent* Component : Each->GetComponents())
        {
            if (const PrimitiveComponent* Primitive = dynamic_cast<const PrimitiveComponent*>(Component))
            {
                if (Primitive->ShouldRender())
                    Scene.Primitives.push_back(DescribePrimitive(*Each, *Primitive));
            }
            else if (const LightComponentBase* Light = dynamic_cast<const LightComponentBase*>(Component))
            {
                if (Light->ShouldRender())
                    Scene.Lights.push_back(DescribeLight(*Each, *Light));
            }
            else if (const ExponentialHeightFogComponent* Fog = dynamic_cast<const ExponentialHeightFogComponent*>(Component))
            {
                if (Fog->ShouldRender())
                    Scene.Fogs.push_back(Fog);
            }
            else if (const PostProcessComponent* Candidate = dynamic_cast<const PostProcessComponent*>(Component))
            {
                // Only one volume is used, the one with the highest Priority. The strict
                // comparison lets the first win a tie: of priorities 1, 5 and 5, the second volume
                // is taken. OutVolume stays null when none renders.
                if (Candidate->ShouldRender() && (!OutVolume || Candidate->Priority > OutVolume->Priority))
                    OutVolume = Candidate;
            }
            else if (const SceneCaptureComponent2D* Capture = dynamic_cast<const SceneCaptureComponent2D*>(Component))
            {
                // A capture with no target texture has nowhere to draw to and is left out.
                if (Capture->IsRegistered() && Capture->IsActive() && Capture->TextureTarget)
                    Scene.Captures.push_back(Capture);
            }
        }
    for (const std::unique_ptr<MaterialParameterCollectionInstance>& Values : Where.GetParameterCollectionInstances())
        Scene.ParameterCollections.push_back(Values.get());
    return Scene;
}

void GameViewportClient::DrawHuds(Canvas& Target)
{
    // Without an engine there is no renderer to ask, and the HUDs are drawn.
    if (!ViewWorld || (OwningEngine && !AreFramesSeen(OwningEngine->GetRenderer())))
        return;
    // HUDs draw on layer -1, and PaintWidgets puts the canvas back on it when it is done.
    Target.CurrentLayer = -1;
    for (PlayerController* Controller : ViewWorld->GetPlayerControllers())
        if (Hud* PlayerHud = Controller->GetHUD())
            PlayerHud->PostRender(Target);
}

void GameViewportClient::PaintWidgets(Canvas& Target)
{
    // A widget may add or remove layers while it paints.
    const std::vector<WidgetLayer> Current = Layers;
    // The copied layers also share ownership of their widgets, so one that is removed during this
    // pass stays alive and is still painted this time.
    for (const WidgetLayer& Layer : Current)
    {
        Target.CurrentLayer = Layer.ZOrder;
        Layer.Widget->Paint(Target);
    }
    Target.CurrentLayer = -1;
}

void GameViewportClient::AddViewportWidgetContent(std::shared_ptr<ViewportWidget> Widget, int32_t ZOrder)
{
    if (!Widget)
        return;
    // A widget appears once at most: adding it again moves it to the new ZOrder.
    RemoveViewportWidgetContent(Widget);
    // Keeps Layers sorted by ZOrder, with a new widget after those of equal order, so it paints
    // over them. Adding at 5 to layers 0, 5, 5, 10 inserts before the 10.
    auto Position = std::upper_bound(Layers.begin(), Layers.end(), ZOrder, [](int32_t Order, const WidgetLayer& Layer) { return Order < Layer.ZOrder; });
    Layers.insert(Position, WidgetLayer{ZOrder, std::move(Widget)});
}

void GameViewportClient::RemoveViewportWidgetContent(const std::shared_ptr<ViewportWidget>& Widget)
{
    std::erase_if(Layers, [&](const WidgetLayer& Layer) { return Layer.Widget == Widget; });
}

void GameViewportClient::RemoveAllViewportWidgets()
{
    Layers.clear();
}

void GameViewportClient::TickWidgets(float DeltaSeconds)
{
    // Copied for the same reason as in PaintWidgets: a widget's Tick may change Layers, which
    // would break the loop over it.
    const std::vector<WidgetLayer> Current = Layers;
    for (const WidgetLayer& Layer : Current)
        Layer.Widget->Tick(DeltaSeconds);
}
}
