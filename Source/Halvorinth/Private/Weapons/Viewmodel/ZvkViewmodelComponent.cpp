/*
 * Sets up first-person meshes and works out where their points appear in the world. The component
 * overloads of ZvkProjectViewmodelPoint narrow down to the one taking plain transforms, which does
 * the arithmetic.
 */
#include "Game/Weapons/Viewmodel/ZvkViewmodelComponent.h"

#include "Game/Weapons/Public/ZvkWeaponFinishes.h"

#include <cmath>
#include <numbers>

void ZvkSetupViewmodelComponent(hv::PrimitiveComponent& Component)
{
    Component.SetCollisionEnabled(false);
    Component.SetCastShadow(false);
    Component.FirstPersonPrimitiveType = hv::FirstPersonPrimitive::FirstPerson;
}

hv::ProceduralMeshComponent* ZvkCreateViewmodelMesh(hv::Actor& Owner, hv::SceneComponent* Parent, const std::string& Name)
{
    hv::ProceduralMeshComponent* Mesh = ZvkCreateProceduralMesh(Owner, Parent, Name);
    ZvkSetupViewmodelComponent(*Mesh);
    return Mesh;
}

hv::Vector3 ZvkProjectViewmodelPoint(const hv::Transform& Camera, float FieldOfView, float FirstPersonFieldOfView, const hv::Transform& Component,
                                     const hv::Vector3& Local, double K)
{
    // Turns a full field of view in degrees into half of it in radians.
    constexpr double HalfDegree = std::numbers::pi / 360.0;
    const double Seen = std::tan(FirstPersonFieldOfView * HalfDegree);
    // With fields of view 90 and 80 this is 1 / 0.839, about 1.19. A first-person field of view
    // near zero would divide by zero, so it leaves the point unspread.
    const double Spread = std::abs(Seen) > 1e-9 ? std::tan(FieldOfView * HalfDegree) / Seen : 1.0;
    hv::Vector3 Offset = Camera.Rotation.Inverse().Rotate(Component.TransformPosition(Local) - Camera.Location);
    // Only right and up are spread; X is the depth along the view and stays.
    Offset.Y *= Spread;
    Offset.Z *= Spread;
    // K moves the point along its line from the eye, changing its distance but not its place on
    // screen.
    return Camera.Location + Camera.Rotation.Rotate(Offset) * K;
}

hv::Vector3 ZvkProjectViewmodelPoint(const hv::SceneComponent& Camera, const hv::SceneComponent& Component, const hv::Vector3& Local, double K)
{
    return ZvkProjectViewmodelPoint(Camera, Component.GetComponentTransform().TransformPosition(Local), K);
}

hv::Vector3 ZvkProjectViewmodelPoint(const hv::SceneComponent& Camera, const hv::Vector3& World, double K)
{
    const auto* Lens = dynamic_cast<const hv::CameraComponent*>(&Camera);
    const float FieldOfView = Lens ? Lens->FieldOfView : 90.0f;
    // The point is already in world space, so the identity transform stands in for the component.
    return ZvkProjectViewmodelPoint(Camera.GetComponentTransform(), FieldOfView, Lens ? Lens->FirstPersonFieldOfView : FieldOfView, hv::Transform{},
                                    World, K);
}

void ZvkUseViewmodelProjection(hv::SceneComponent& Camera, float FieldOfView, float Scale)
{
    if (auto* Lens = dynamic_cast<hv::CameraComponent*>(&Camera))
    {
        Lens->FirstPersonFieldOfView = FieldOfView;
        Lens->FirstPersonScale = Scale;
    }
}
