/*
 * Keeps a box mesh at the player's origin and shows it only while the camera is clear of the
 * player's box. The component is made on the first update, and again on the first one after a
 * release. Its geometry is rebuilt only when the crouch state changes; other updates just move it
 * and set its visibility.
 */
#include "View/ZvkOwnFigureBox.h"

#include "Pawn/ZvkPawn.h"
#include "Pawn/ZvkPawnCamera.h"
#include "ZvkAssets.h"

namespace
{
constexpr const char* FigureMaterial = "/Game/Materials/Items/MI_own_figure.MI_own_figure";
constexpr double HalfWidth = 15.0;
constexpr double Below = 24.0;
constexpr double Above = 32.0;
constexpr double AboveCrouched = 16.0;

// The player's box as six faces of two triangles, in the game's axes.
hv::ProceduralMeshSection BoxSection(double Scale, double Top)
{
    const hv::Vector3 Min{-HalfWidth * Scale, -HalfWidth * Scale, -Below * Scale};
    const hv::Vector3 Max{HalfWidth * Scale, HalfWidth * Scale, Top * Scale};
    hv::ProceduralMeshSection Section;
    // Bit 0 of the corner's number picks X, bit 1 Y and bit 2 Z: corner 5 is max X, min Y, max Z.
    // The triangle list relies on this order.
    for (int32_t Corner = 0; Corner < 8; ++Corner)
        Section.Vertices.push_back({Corner & 1 ? Max.X : Min.X, Corner & 2 ? Max.Y : Min.Y, Corner & 4 ? Max.Z : Min.Z});
    Section.Triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return Section;
}
}

void FZvkOwnFigureBox::Build()
{
    auto* Made = Pawn.NewComponent<hv::ProceduralMeshComponent>("OwnFigureBox");
    Made->AttachToComponent(Pawn.GetRootComponent());
    // Absolute location and rotation keep the box from moving or turning with the root it is
    // attached to.
    Made->SetUsingAbsoluteLocation(true);
    Made->SetUsingAbsoluteRotation(true);
    Made->SetCollisionEnabled(false);
    Made->SetMaterial(0, hv::LoadAsset<hv::MaterialInterface>(FigureMaterial));
    Made->RegisterComponent();
    Mesh = Made;
}

void FZvkOwnFigureBox::Update(const hv::Vector3& Origin, bool bCrouched, const hv::Vector3& Camera)
{
    if (!Mesh.Get())
    {
        Build();
        // A new component has no section yet, so the opposite state is noted to force the build
        // below.
        bBuiltCrouched = !bCrouched;
    }
    hv::ProceduralMeshComponent& Box = *Mesh.Get();
    if (bBuiltCrouched != bCrouched)
    {
        Box.CreateMeshSection(0, BoxSection(Pawn.WorldScale, bCrouched ? AboveCrouched : Above));
        bBuiltCrouched = bCrouched;
    }
    const float At[3] = {static_cast<float>(Origin.X), static_cast<float>(Origin.Y), static_cast<float>(Origin.Z)};
    Box.SetWorldLocationAndRotation(Pawn.CoreToWorld(At), {});
    // The last answer goes into the next check, so the result can depend on whether the camera was
    // clear before.
    bCameraClear = ZvkCameraClearOfPlayer(ZvkDistanceToPlayerBox(Camera, Origin, bCrouched), bCameraClear);
    Box.SetVisibility(bCameraClear, true);
}

void FZvkOwnFigureBox::Release()
{
    if (hv::ProceduralMeshComponent* Box = Mesh.Get())
        Box->DestroyComponent();
    Mesh = nullptr;
    bCameraClear = false;
}

bool FZvkOwnFigureBox::IsShown() const
{
    const hv::ProceduralMeshComponent* Box = Mesh.Get();
    return Box && Box->IsVisible();
}
