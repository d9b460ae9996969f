#pragma once

#include "Game/Quake3/Look/ZvkLandingShadowMesh.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <memory>
#include <vector>

class UZvkQ3Runtime;

// The mark kinds a racer's landing shadow is drawn with.
inline constexpr int32_t ZvkShadowGroundMark = 0;
inline constexpr int32_t ZvkShadowGroundIcon = 1;
// The chosen marker skin's "markShadow" shader; other negative kinds use
// the weapons runtime's.
inline constexpr int32_t ZvkShadowMarkerSkin = -2;

// A racer's landing shadow: the level's surfaces clipped under the racer,
// drawn in one mesh per material of the chosen mark. Does not tick; the
// pawn updates it every frame.
class UZvkQ3ShadowComponent : public hv::SceneComponent
{
    HV_CLASS(UZvkQ3ShadowComponent, hv::SceneComponent)

public:
    // Position in library units, yaw in degrees; Runtime the one the mode
    // draws with (none for the ground marks). Hides the shadow where there
    // is nothing to draw it with or on.
    void UpdateShadow(const zvk_world* World, const FZvkSurfaceTree* Tree, const FZvkTreeVector& Position, float YawDegrees, float Scale, float Clock,
                      int32_t Mode, UZvkQ3Runtime* Runtime);
    void HideShadow();
    void EndPlay(hv::EndPlayReason Reason) override;

    const std::vector<hv::Handle<hv::ProceduralMeshComponent>>& GetPieces() const { return Pieces; }
    int32_t GetSectionRebuildCount() const { return SectionRebuildCount; }
    // The plain mark's material while a ground mark is drawn, else null.
    const std::shared_ptr<hv::MaterialInstanceDynamic>& GetGroundMark() const { return GroundMark; }

private:
    void DestroyPieces();
    bool MakePieces(int32_t Mode, UZvkQ3Runtime* Runtime);

    std::vector<hv::Handle<hv::ProceduralMeshComponent>> Pieces;
    const UZvkQ3Runtime* PiecesRuntime = nullptr;
    std::shared_ptr<hv::MaterialInstanceDynamic> GroundMark;
    int32_t PiecesMode = -3;
    std::vector<int32_t> IndexCache;
    int32_t SectionRebuildCount = 0;
};

// The runtime a mode draws with: the marker skin's, the weapons', or none.
UZvkQ3Runtime* ZvkShadowRuntimeFor(int32_t Mode);
