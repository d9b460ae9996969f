/*
 * Gives the ghost figure its see-through look and keeps it current. The look is applied once;
 * later changes of character or colour update the materials made for it. Each frame drives motion,
 * pose and projectiles, and the view fade then uses the crouch noted there to measure the viewer's
 * distance.
 */
#include "Figures/ZvkFigures.h"

#include "FigureLook/ZvkFigureViewDistance.h"
#include "Figures/ZvkFigureSwitches.h"
#include "Preferences/ZvkCharacters.h"
#include "ZvkAsciiText.h"
#include "ZvkWorld.h"

namespace
{
// Accepts -1, 0 and 4 to 11; 3 or 12, for example, is refused.
bool IsHeldGun(int32_t Gun)
{
    return Gun == -1 || Gun == 0 || (Gun >= 4 && Gun <= 11);
}
}

AZvkGhostFigure::AZvkGhostFigure() = default;

// Gives null when the ghost material can't be loaded, which callers must check.
std::shared_ptr<hv::MaterialInstanceDynamic> AZvkGhostFigure::MakeGhostMaterial()
{
    const std::shared_ptr<hv::MaterialInterface> Ghost = hv::LoadAsset<hv::MaterialInterface>(ZvkReplayGhostMaterialPath);
    if (!Ghost)
        return nullptr;
    std::shared_ptr<hv::MaterialInstanceDynamic> Made = hv::MaterialInstanceDynamic::Create(Ghost, this);
    Made->SetVectorParameterValue("Color", GhostColor);
    Made->SetVectorParameterValue("LineColor", GhostColor);
    Made->SetScalarParameterValue("Opacity", BaseOpacity);
    // No material of ours is masked, so none needs the cut-out.
    Made->SetScalarParameterValue("UseCutout", 0.0f);
    return Made;
}

void AZvkGhostFigure::ApplyGhostLook(float Scale)
{
    // Later calls change nothing, not even the scale.
    if (bLookApplied)
        return;
    LookScale = Scale;
    SetCharacter(Appearance.Character);
    RefreshBody(Scale, ZvkRelayFigureKind);
    bLookApplied = true;

    TrailMesh = NewComponent<hv::ProceduralMeshComponent>("TrailMesh");
    TrailMesh->SetupAttachment(GetRootComponent());
    // Although attached to the root, the trail keeps its own world place and rotation as the ghost
    // moves and turns.
    TrailMesh->SetUsingAbsoluteLocation(true);
    TrailMesh->SetUsingAbsoluteRotation(true);
    TrailMesh->SetCollisionEnabled(false);
    TrailMesh->RegisterComponent();
    if (const std::shared_ptr<hv::MaterialInterface> Trail = hv::LoadAsset<hv::MaterialInterface>(ZvkGhostTrailMaterialPath))
    {
        TrailMaterial = hv::MaterialInstanceDynamic::Create(Trail, this);
        TrailMesh->SetMaterial(0, TrailMaterial);
    }

    ApplyBodyGhostMaterials();
    // Comes after both kinds of material exist: the trail material gets its colours here and
    // nowhere earlier.
    SetGhostColor(GhostColor);
    // The ghost starts hidden, so showing it is left to other code.
    SetActorHiddenInGame(true);
}

void AZvkGhostFigure::ApplyBodyGhostMaterials()
{
    BodyMaterials.clear();
    hv::PrimitiveComponent* Shown = GetBodyComponent();
    if (!Shown)
        return;
    Shown->SetCastShadow(false);
    // A slot whose ghost material fails keeps its old one and adds nothing to the list, so a list
    // index need not equal the slot.
    for (int32_t Slot = 0; Slot < Shown->GetNumMaterials(); ++Slot)
        if (std::shared_ptr<hv::MaterialInstanceDynamic> Ghost = MakeGhostMaterial())
        {
            Shown->SetMaterial(Slot, Ghost);
            // Must follow SetMaterial, as the move leaves Ghost empty.
            BodyMaterials.push_back(std::move(Ghost));
        }
}

void AZvkGhostFigure::SetAppearance(const FZvkGhostAppearance& InAppearance)
{
    // Set before the early return below, so a new gun counts even when the character stays the
    // same. A refused gun becomes 0.
    Appearance.Gun = IsHeldGun(InAppearance.Gun) ? InAppearance.Gun : 0;
    const std::string Canonical = ZvkCanonicalCharacterId(InAppearance.Character);
    if (ZvkEqualsIgnoreCase(Canonical, Appearance.Character))
        return;
    Appearance.Character = Canonical;
    SetCharacter(Canonical);
    // Before the look is applied there is nothing to redo; ApplyGhostLook makes the materials
    // itself.
    if (bLookApplied)
        ApplyBodyGhostMaterials();
}

void AZvkGhostFigure::SetGhostColor(const hv::LinearColor& Color)
{
    // Remembered so that materials made later start with this colour.
    GhostColor = Color;
    for (const std::shared_ptr<hv::MaterialInstanceDynamic>& Material : BodyMaterials)
    {
        Material->SetVectorParameterValue("Color", Color);
        Material->SetVectorParameterValue("LineColor", Color);
    }
    if (ProjectileMaterial)
    {
        ProjectileMaterial->SetVectorParameterValue("Color", Color);
        ProjectileMaterial->SetVectorParameterValue("LineColor", Color);
    }
    if (TrailMaterial)
    {
        TrailMaterial->SetVectorParameterValue("LineColor", Color);
        // The base is 12 percent of the line colour, alpha included: a red of 0.5 gives 0.06.
        TrailMaterial->SetVectorParameterValue("BaseColor", {Color.R * 0.12f, Color.G * 0.12f, Color.B * 0.12f, Color.A * 0.12f});
    }
}

void AZvkGhostFigure::ApplyFrame(const FZvkFigureMotionSample& Sample)
{
    // Without reported flags the ghost counts as standing.
    bGhostCrouched = Sample.bHasFlags && Sample.bCrouched;
    const hv::World* Where = GetWorld();
    const double Now = Where ? Where->GetTimeSeconds() : 0.0;
    ApplyMotionState(Sample, Now);
    ApplyPoseFrame(Now, nullptr);
    UpdateProjectiles();
}

void AZvkGhostFigure::UpdateViewFade(const hv::Vector3& ViewerLocation)
{
    const hv::Transform Placed = GetActorTransform();
    // The viewer's position is brought into the figure's frame, so the box needs no rotation.
    // Actor scale is not taken out; LookScale goes to the distance function instead.
    const hv::Vector3 Local = Placed.Rotation.Inverse().Rotate(ViewerLocation - Placed.Location);
    const double Distance = ZvkDistanceToFigureBox(Local, bGhostCrouched, LookScale);
    bVisible = ZvkGhostVisibleAtDistance(Distance);
    if (hv::PrimitiveComponent* Shown = GetBodyComponent())
        Shown->SetVisibility(bVisible);
    Opacity = ZvkGhostFadeForDistance(Distance, BaseOpacity);
    // Fade is a share of the base opacity already in the material: 0.2 out of 0.8 would give 0.25.
    // Trail and projectile materials are not faded here.
    const float Fade = bVisible ? Opacity / BaseOpacity : 0.0f;
    for (const std::shared_ptr<hv::MaterialInstanceDynamic>& Material : BodyMaterials)
        Material->SetScalarParameterValue("Fade", Fade);
}
