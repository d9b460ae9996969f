/*
 * Prepares the components and materials that weapon effects draw with, so that vertices can be
 * given directly in world coordinates.
 */
#include "Game/Weapons/Effects/ZvkEffectComponents.h"

void ZvkConfigureEffectComponent(hv::SceneComponent& Component, hv::Actor& Owner)
{
    // A component that is itself the root must not be attached to itself; without a root it stays
    // unattached.
    if (hv::SceneComponent* Root = Owner.GetRootComponent(); Root && Root != &Component)
        Component.AttachToComponent(Root);
    Component.SetUsingAbsoluteLocation(true);
    Component.SetUsingAbsoluteRotation(true);
    Component.SetUsingAbsoluteScale(true);
    if (auto* Primitive = dynamic_cast<hv::PrimitiveComponent*>(&Component))
    {
        Primitive->SetCollisionEnabled(false);
        Primitive->SetCastShadow(false);
    }
    Component.RegisterComponent();
    // With the absolute flags set, identity means the world origin, not the owner's place.
    Component.SetWorldTransform(hv::Transform{});
}

hv::ProceduralMeshComponent* ZvkCreateEffectMesh(hv::Actor& Owner, std::string Name)
{
    // Tested before NewComponent, so a refusal leaves no unused component on the owner.
    if (!Owner.GetRootComponent())
        return nullptr;
    auto* Mesh = Owner.NewComponent<hv::ProceduralMeshComponent>(std::move(Name));
    ZvkConfigureEffectComponent(*Mesh, Owner);
    Mesh->SetVisibility(false);
    return Mesh;
}

std::shared_ptr<hv::MaterialInstanceDynamic> ZvkMakeEffectMaterial(std::string_view Path, std::string_view FallbackPath, hv::Object* Outer)
{
    std::shared_ptr<hv::MaterialInterface> Parent = hv::LoadAsset<hv::MaterialInterface>(Path);
    if (!Parent && !FallbackPath.empty())
        Parent = hv::LoadAsset<hv::MaterialInterface>(FallbackPath);
    return Parent ? hv::MaterialInstanceDynamic::Create(std::move(Parent), Outer) : nullptr;
}
