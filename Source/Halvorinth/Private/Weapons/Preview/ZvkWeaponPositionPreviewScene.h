#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Game/Weapons/Preview/ZvkPreviewQuakeWeapons.h"
#include "Game/Weapons/Public/ZvkWeaponFinishes.h"
#include "Platform/Public/World/ZvkMath.h"

#include <memory>
#include <string>

class UZvkWeaponDisplay;

namespace hv
{
class Actor;
class ProceduralMeshComponent;
class Renderer;
class SceneCaptureComponent2D;
class StaticMeshComponent;
class TextureRenderTarget2D;
class World;
}

// The weapon position settings page's picture: the first-person weapon of
// one slot as the race shows it (model, pose, the player's offset and field
// of view), drawn by a capture in a small world of its own. It captures on
// demand only: a run of captures after each change, at most 30 a second.
class FZvkWeaponPositionPreviewScene
{
public:
    FZvkWeaponPositionPreviewScene();
    ~FZvkWeaponPositionPreviewScene();
    FZvkWeaponPositionPreviewScene(const FZvkWeaponPositionPreviewScene&) = delete;
    FZvkWeaponPositionPreviewScene& operator=(const FZvkWeaponPositionPreviewScene&) = delete;

    // Size in widget units; false, touching nothing, for a size below 1,
    // a world scale not above 0 or anything not finite.
    bool Update(double Width, double Height, const FZvkPreferences& Preferences, int32_t Slot, float WorldScale, double Now);

    const std::shared_ptr<hv::TextureRenderTarget2D>& GetRenderTarget() const { return RenderTarget; }
    const std::string& GetStatusText() const { return StatusText; }
    bool IsModelShown() const { return bModelShown; }
    bool IsQuakeModelShown() const { return bQuakeModelShown; }
    bool IsTrialModelShown() const { return bTrialModelShown; }
    bool IsAwaitingStreaming() const { return bAwaitingStreaming; }
    int32_t GetPendingCaptures() const { return PendingCaptures; }
    int32_t GetCaptureCount() const { return CaptureCount; }
    int32_t GetModelKind() const { return ModelKind; }
    const hv::Transform& GetAppliedTransform() const { return AppliedTransform; }
    hv::World* GetWorld() const { return World.get(); }
    hv::SceneCaptureComponent2D* GetCapture() const { return Capture; }
    hv::ProceduralMeshComponent* GetModelMesh() const { return ModelMesh; }
    hv::StaticMeshComponent* GetTrialMesh() const { return TrialMesh; }
    // The Spindle's barrels on its body; none before the first Spindle.
    hv::StaticMeshComponent* GetRotorMesh() const { return RotorMesh; }

private:
    void Rebuild(const FZvkPreferences& Preferences, int32_t Slot, const std::string& TrialPath);
    bool ShowTrialModel(int32_t Slot, const std::string& TrialPath);
    void ShowQuakeModel(const FZvkPreferences& Preferences, int32_t Slot);
    hv::Transform PoseFor(int32_t Slot, const FZvkPreferences& Preferences, float Fov, float WorldScale) const;
    bool NeedsRebuild(const FZvkPreferences& Preferences, int32_t Slot, const std::string& TrialPath) const;
    // The capture draws as the player's view of its size and field of view
    // does, the weapon with the race's first-person lens for the model shown.
    void UseThePlayersLens(float Fov);
    void CaptureOnce();

    std::unique_ptr<hv::World> World;
    std::shared_ptr<UZvkWeaponDisplay> Mist;
    hv::Actor* Actor = nullptr;
    std::shared_ptr<hv::TextureRenderTarget2D> RenderTarget;
    hv::SceneCaptureComponent2D* Capture = nullptr;
    hv::StaticMeshComponent* TrialMesh = nullptr;
    hv::StaticMeshComponent* RotorMesh = nullptr;
    hv::ProceduralMeshComponent* ModelMesh = nullptr;
    FZvkWeaponFinishCache FinishMaterials;
    FZvkPreviewQuakeWeapons Quake;
    int32_t TargetWidth = 0;
    int32_t TargetHeight = 0;
    hv::Transform AppliedTransform;
    FZvkPreferences AppliedPreferences;
    int32_t AppliedSlot = -1;
    // The first update builds whatever it is asked for.
    bool bBuilt = false;
    int32_t ModelKind = -1;
    std::string AppliedTrialPath;
    bool bTrialModelShown = false;
    bool bQuakeModelShown = false;
    bool bModelShown = false;
    bool bAwaitingStreaming = true;
    std::string StatusText;
    float AppliedFov = -1.0f;
    float AppliedWorldScale = -1.0f;
    double LastCaptureTime = -1.0;
    int32_t PendingCaptures = 0;
    int32_t CaptureCount = 0;
};
