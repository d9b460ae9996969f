/*
 * Registers the built-in classes with a PackageBuilder, one chained statement per class, giving
 * the registered name and, where needed, flags, a config name, a Within class and properties. The
 * function only fills the builder it is handed and keeps no state of its own. The order of the
 * statements carries meaning: besides a parent, a class named in Within also stands above the
 * class that names it. A new class therefore goes below both.
 */
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Objects/ZvkCommandlets.h"
#include "Platform/Public/World/ZvkAnimation.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Public/World/ZvkInput.h"
#include "Platform/Public/World/ZvkPostProcessComponent.h"
#include "Platform/Public/World/ZvkViewport.h"
#include "Platform/Scene/ZvkMaterialParameterCollection.h"
#include "Platform/Scene/ZvkNamedSlotMesh.h"
#include "Platform/Scene/ZvkReflectionCapture.h"
#include "Platform/Scene/ZvkTextureCube.h"

namespace hv
{
// The engine's own classes, parents before children.
void BuildEngineClassRecords(PackageBuilder& Builder)
{
    Builder.Class<Object>("Object");
    // The config name is given without a file ending: "Engine" here, "Game" for GameMode further
    // down.
    Builder.Class<Engine>("Engine").Flags(ClassTransient).Config("Engine");
    Builder.Class<Actor>("Actor").Config("Engine");
    Builder.Class<ActorComponent>("ActorComponent");
    Builder.Class<SceneComponent>("SceneComponent");
    Builder.Class<PrimitiveComponent>("PrimitiveComponent");
    Builder.Class<MeshComponent>("MeshComponent");
    Builder.Class<ProceduralMeshComponent>("ProceduralMeshComponent");
    Builder.Class<StaticMeshComponent>("StaticMeshComponent");
    Builder.Class<InstancedStaticMeshComponent>("InstancedStaticMeshComponent");
    Builder.Class<LightComponentBase>("LightComponentBase");
    Builder.Class<PointLightComponent>("PointLightComponent");
    Builder.Class<DirectionalLightComponent>("DirectionalLightComponent");
    Builder.Class<SkyLightComponent>("SkyLightComponent");
    Builder.Class<ExponentialHeightFogComponent>("ExponentialHeightFogComponent");
    Builder.Class<PostProcessComponent>("PostProcessComponent");
    // The member pointer ties the property to the field at compile time, while the text beside it
    // is independent: renaming the field breaks the build here but leaves the registered name as
    // it was.
    Builder.Class<CameraComponent>("CameraComponent").Property("FieldOfView", &CameraComponent::FieldOfView, EditAnywhere);
    Builder.Class<SceneCaptureComponent2D>("SceneCaptureComponent2D");
    Builder.Class<SphereReflectionCaptureComponent>("SphereReflectionCaptureComponent");
    Builder.Class<NamedSlotMeshComponent>("NamedSlotMeshComponent");
    Builder.Class<AudioComponent>("AudioComponent");
    Builder.Class<InputComponent>("InputComponent").Flags(ClassTransient);
    Builder.Class<Pawn>("Pawn").Property("AutoPossessPlayer", &Pawn::AutoPossessPlayer, EditAnywhere);
    Builder.Class<PlayerController>("PlayerController").Flags(ClassNotPlaceable);
    // The registered text is HUD although the C++ type is Hud. Flags are joined with a bitwise or
    // in one call, and bShowHUD is passed without EditAnywhere, unlike the other two properties in
    // this list.
    Builder.Class<Hud>("HUD").Flags(ClassTransient | ClassNotPlaceable).Property("bShowHUD", &Hud::bShowHUD);
    Builder.Class<GameMode>("GameMode").Flags(ClassTransient | ClassNotPlaceable).Config("Game");
    // Engine is registered near the top, so it is already in the builder when Within names it
    // here.
    Builder.Class<GameViewportClient>("GameViewportClient").Flags(ClassTransient).Within(Engine::StaticClass()).Config("Engine");
    Builder.Class<Asset>("Asset");
    Builder.Class<MaterialInterface>("MaterialInterface");
    Builder.Class<Material>("Material");
    Builder.Class<MaterialInstanceDynamic>("MaterialInstanceDynamic").Flags(ClassTransient);
    Builder.Class<MaterialParameterCollection>("MaterialParameterCollection");
    Builder.Class<Texture>("Texture");
    Builder.Class<Texture2D>("Texture2D");
    Builder.Class<TextureCube>("TextureCube");
    Builder.Class<TextureRenderTarget2D>("TextureRenderTarget2D");
    Builder.Class<SoundBase>("SoundBase");
    Builder.Class<SoundWave>("SoundWave");
    Builder.Class<StaticMesh>("StaticMesh");
    Builder.Class<SkeletalMesh>("SkeletalMesh");
    Builder.Class<Font>("Font");
    Builder.Class<Commandlet>("Commandlet").Flags(ClassTransient);
    Builder.Class<SkeletalMeshComponent>("SkeletalMeshComponent");
    // Stands after SkeletalMeshComponent because Within names that class; keep the two in this
    // order when moving entries.
    Builder.Class<AnimInstance>("AnimInstance").Flags(ClassTransient).Within(SkeletalMeshComponent::StaticClass());
    Builder.Class<AnimSequence>("AnimSequence");
    Builder.Class<BlendSpace>("BlendSpace");
    Builder.Class<BlendSpace1D>("BlendSpace1D");
    Builder.Class<BlueprintFunctionLibrary>("BlueprintFunctionLibrary");
}
}
