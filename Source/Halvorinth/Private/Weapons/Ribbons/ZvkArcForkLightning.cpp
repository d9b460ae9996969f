/*
 * Draws a flickering lightning arc on a model as a procedural mesh made of flat ribbons. The shape
 * is a pure function of time and colour: time picks one of 24 frames a second, the frame seeds a
 * random stream, and the draws jitter a trunk of eleven points and then three short forks. The
 * component is attached to the model under a fixed name, which is how later calls find it again,
 * so no other state is kept. Each call that shows the arcs rebuilds the whole section.
 */
#include "Game/Weapons/Public/ZvkArcForkLightning.h"

#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkRandomStream.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr const char* ArcMaterial = "/Game/Materials/M_ArcForkLightning.M_ArcForkLightning";
constexpr hv::LinearColor DefaultArcColour{0.24f, 0.65f, 1.0f, 1.0f};

// Single-precision constants widened, as the arcs were tuned with them; the
// fork's 0.4 step was tuned in double precision.
double Widened(float Value)
{
    // Widening keeps the rounding of the float: 0.1f becomes about 0.1000000015, not 0.1.
    return static_cast<double>(Value);
}

hv::ProceduralMeshComponent* FindArcs(hv::PrimitiveComponent& Model)
{
    for (hv::SceneComponent* Child : Model.GetAttachChildren())
        if (Child->GetName() == ZvkArcForkLightningTag)
            return dynamic_cast<hv::ProceduralMeshComponent*>(Child);
    return nullptr;
}

// Takes the line colour from the dynamic material in slot 0. The default stands when the slot
// holds no such instance or the instance has no LineColor.
hv::LinearColor LineColourOf(const hv::PrimitiveComponent& Model)
{
    hv::LinearColor Colour = DefaultArcColour;
    const auto* Material = dynamic_cast<const hv::MaterialInstanceDynamic*>(Model.GetMaterial(0).get());
    if (Material && Material->GetVectorParameterValue("LineColor", Colour))
        Colour.A = 1.0f;
    return Colour;
}
}

hv::ProceduralMeshSection ZvkArcForkLightningSection(float Seconds, const hv::LinearColor& Colour)
{
    // Clamping at zero keeps the cast to unsigned below valid, and the wrap at 1000 seconds keeps
    // the frame number small enough for a float to hold exactly.
    const float Frame = std::floor(24.0f * std::fmod(std::max(Seconds, 0.0f), 1000.0f));
    // The seed is computed unsigned because late frames exceed 32 bits, where unsigned arithmetic
    // wraps by definition and signed would not.
    hv::RandomStream Stream(static_cast<int32_t>(static_cast<uint32_t>(Frame) * 196613u + 107u));
    std::array<hv::Vector3, 11> Trunk;
    for (int32_t Index = 0; Index <= 10; ++Index)
    {
        // Scales the jitter along the trunk: 0 at point 0, 1 at point 5 and practically 0 again at
        // point 10, so both ends stay in place.
        const double Height = Widened(std::sin(0.31415927f * static_cast<float>(Index)));
        const double F1 = Stream.GetFraction();
        const double F2 = Stream.GetFraction();
        const double F3 = Stream.GetFraction();
        // Without jitter the trunk runs along y from -1.65 to 1.65 at x = 16.55.
        Trunk[static_cast<size_t>(Index)] = {16.55 + (Widened(1.4f) * F3 - Widened(0.7f)) * Height,
                                             -1.65 + 3.3 * (Widened(0.1f) * Index) + (Widened(1.1f) * F2 - Widened(0.55f)) * Height,
                                             (Widened(0.9f) * F1 - Widened(0.45f)) * Height};
    }
    FZvkRibbonBuilder Ribbons;
    const hv::LinearColor Glow{Colour.R, Colour.G, Colour.B, 0.3f};
    const hv::LinearColor Core{0.35f * Colour.R + 0.65f, 0.35f * Colour.G + 0.65f, 0.35f * Colour.B + 0.65f, 1.0f};
    // Each segment is laid out in two planes, one widened along x and one along z, so the arc
    // doesn't vanish when one plane is seen edge-on. A thin bright core lies within each wide
    // glow.
    for (size_t Index = 0; Index < 10; ++Index)
        for (const hv::Vector3& Offset : {hv::Vector3{1.0, 0.0, 0.0}, hv::Vector3{0.0, 0.0, 1.0}})
        {
            Ribbons.AppendRibbon(Trunk[Index], Trunk[Index + 1], Offset, 0.45f, Glow);
            Ribbons.AppendRibbon(Trunk[Index], Trunk[Index + 1], Offset, 0.1f, Core);
        }
    // The forks draw from the same stream after the trunk, five draws each, so changing the
    // trunk's draws also changes every fork. Each one heads towards larger x in two steps, thinner
    // and fainter in the second.
    for (const size_t Fork : {size_t{3}, size_t{5}, size_t{7}})
    {
        const double G1 = Stream.GetFraction(), G2 = Stream.GetFraction(), G3 = Stream.GetFraction(), G4 = Stream.GetFraction(),
                     G5 = Stream.GetFraction();
        const hv::Vector3 Mid = Trunk[Fork] + hv::Vector3{Widened(0.3f) + Widened(0.7f) * G3, Widened(1.4f) * G2 - Widened(0.7f), G1 - 0.5};
        const hv::Vector3 End = Mid + hv::Vector3{0.4, Widened(1.4f) * G5 - Widened(0.7f), Widened(0.8f) * G4 - 0.4};
        Ribbons.AppendRibbon(Trunk[Fork], Mid, {0.0, 0.0, 1.0}, 0.027f, {Colour.R, Colour.G, Colour.B, 0.8f});
        Ribbons.AppendRibbon(Mid, End, {0.0, 0.0, 1.0}, 0.017f, {Colour.R, Colour.G, Colour.B, 0.5f});
    }
    // A member of a local isn't moved implicitly on return, so without the move the vertex arrays
    // would be copied.
    return std::move(Ribbons.Section);
}

// Shows, refreshes or hides the arcs of one model. Hiding keeps the component for reuse and never
// makes one.
void ZvkBuildArcForkLightning(hv::PrimitiveComponent* Model, float Seconds, bool bShow, bool bFirstPerson)
{
    if (!Model)
        return;
    hv::ProceduralMeshComponent* Arcs = FindArcs(*Model);
    if (!bShow)
    {
        if (Arcs)
            Arcs->SetVisibility(false);
        return;
    }
    hv::Actor* Owner = Model->GetOwner();
    if (!Arcs)
    {
        std::shared_ptr<hv::MaterialInterface> Material = hv::LoadAsset<hv::MaterialInterface>(ArcMaterial);
        // Nothing is remembered about a failed attempt, so the next call that shows arcs tries
        // again.
        if (!Material || !Owner)
            return;
        Arcs = Owner->NewComponent<hv::ProceduralMeshComponent>(ZvkArcForkLightningTag);
        Arcs->AttachToComponent(Model);
        Arcs->SetCollisionEnabled(false);
        Arcs->SetCastShadow(false);
        // The view is settled when the component is made; later calls reuse it and don't read
        // bFirstPerson again.
        Arcs->FirstPersonPrimitiveType = bFirstPerson ? hv::FirstPersonPrimitive::FirstPerson : hv::FirstPersonPrimitive::None;
        Arcs->SetOnlyOwnerSee(bFirstPerson);
        Arcs->SetMaterial(0, Material);
        Arcs->RegisterComponent();
    }
    Arcs->CreateMeshSection(0, ZvkArcForkLightningSection(Seconds, LineColourOf(*Model)));
    // Arcs asked for on a hidden model stay hidden with it.
    Arcs->SetVisibility(Model->IsVisible());
}
