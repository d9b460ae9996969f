#pragma once

#include "Game/Quake3/Look/ZvkOriginalMaterialInstances.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// A plane n . p = d in engine units.
struct FZvkCapturePlane
{
    hv::Vector3 Normal{0.0, 0.0, 1.0};
    double Distance = 0.0;
};

// The box round a capture surface and the sphere round the box.
struct FZvkCaptureBounds
{
    hv::Vector3 Centre;
    hv::Vector3 HalfExtent;
    double Radius = 0.0;

    static FZvkCaptureBounds Of(const std::vector<hv::Vector3>& Points);
    // Whether the sphere reaches into the view's frustum (Fov in degrees,
    // across the width); false for a viewport or angle out of range.
    bool IsInView(const hv::Vector3& ViewLocation, const hv::Quat& ViewRotation, float Fov, int32_t Width, int32_t Height) const;
};

// Three finite numbers of at most 65,536 each.
bool ZvkReadVector3(const hv::FZvkJson& Value, std::array<double, 3>& Out);
// A capture surface's points (engine units), triangles and plane.
bool ZvkReadMirrorGeometry(const hv::FZvkJson& Entry, float WorldScale, std::vector<hv::Vector3>& OutPositions, std::vector<int32_t>& OutIndices,
                           FZvkCapturePlane& OutPlane, std::string& OutError);
// Where a portal carries what stands on its side, and the plane it looks
// out of at the destination.
bool ZvkReadPortalMapping(const hv::FZvkJson& Entry, float WorldScale, hv::Transform& OutTransform, FZvkCapturePlane& OutDestinationPlane,
                          std::string& OutError);
// The rotation whose forward axis is X and whose up axis is as near Z as
// X allows.
hv::Quat ZvkRotationFromXZ(const hv::Vector3& X, const hv::Vector3& Z);
// The view mirrored in the plane: its place reflected, its forward and up
// axes reflected.
hv::Transform ZvkMirroredView(const hv::Vector3& ViewLocation, const hv::Quat& ViewRotation, const FZvkCapturePlane& Plane);
// A capture target's size for a viewport: the scale, held so that the
// longer side stays within 1920.
std::array<int32_t, 2> ZvkCaptureTargetSize(int32_t Width, int32_t Height, float Scale);

// The mirrors, portals and water of an original-look map: one surface mesh
// and one planar capture each (two for water), captured only while the
// viewer can see them.
class UZvkOriginalMirrors : public hv::ActorComponent
{
    HV_CLASS(UZvkOriginalMirrors, hv::ActorComponent)

public:
    UZvkOriginalMirrors();
    void EndPlay(hv::EndPlayReason Reason) override;

    // Reads the manifest's capture keys (scale in engine units per map
    // unit) and builds everything on the owner; on failure keeps nothing.
    bool LoadFromManifest(const hv::FZvkJson& Manifest, float WorldScale, std::string& OutError, const FZvkOriginalTextureMap* ColourImages);
    void Clear();
    void TickComponent(float DeltaSeconds) override;
    // Points every seen capture at the view (Fov in degrees) and asks it to
    // draw; what is not seen keeps its last picture.
    void UpdateCaptures(const hv::Vector3& ViewLocation, const hv::Quat& ViewRotation, float Fov, int32_t ViewportWidth, int32_t ViewportHeight);

    int32_t GetCaptureCount() const { return static_cast<int32_t>(Captures.size()); }
    hv::SceneCaptureComponent2D* GetCapture(int32_t Index) const;
    hv::SceneCaptureComponent2D* GetRefraction(int32_t Index) const;
    hv::ProceduralMeshComponent* GetMesh(int32_t Index) const;
    const std::shared_ptr<hv::TextureRenderTarget2D>& GetTarget(int32_t Index) const { return Targets[static_cast<size_t>(Index)]; }
    const std::shared_ptr<hv::MaterialInstanceDynamic>& GetMaterial(int32_t Index) const { return Materials[static_cast<size_t>(Index)]; }
    float GetMirrorScale() const { return MirrorScale; }
    float GetWaterScale() const { return WaterScale; }

private:
    bool LoadEntry(const hv::FZvkJson& Entry, bool bPortal, bool bWater, const FZvkOriginalTextureMap* ColourImages, std::string& OutError);
    hv::SceneCaptureComponent2D* CreateCapture(const std::shared_ptr<hv::TextureRenderTarget2D>& Target, const FZvkCapturePlane& Plane);
    bool IsSeen(size_t Index, const hv::Vector3& ViewLocation, const hv::Quat& ViewRotation, float Fov, int32_t Width, int32_t Height) const;

    std::vector<hv::Handle<hv::ProceduralMeshComponent>> Meshes;
    std::vector<hv::Handle<hv::SceneCaptureComponent2D>> Captures;
    std::vector<std::shared_ptr<hv::TextureRenderTarget2D>> Targets;
    std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>> Materials;
    std::vector<hv::Handle<hv::SceneCaptureComponent2D>> Refractions;
    std::vector<std::shared_ptr<hv::TextureRenderTarget2D>> RefractionTargets;
    std::vector<bool> WaterFlags;
    std::vector<FZvkCapturePlane> Planes;
    std::vector<bool> PortalFlags;
    std::vector<hv::Transform> PortalTransforms;
    std::vector<FZvkCaptureBounds> Bounds;
    float WorldScale = 1.0f;
    float MirrorScale = 1.0f;
    float WaterScale = 1.0f;
};
