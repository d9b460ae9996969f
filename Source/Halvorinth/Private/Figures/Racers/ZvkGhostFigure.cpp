/*
 * Dresses a replay ghost's body and held weapon in its own translucent material instances and
 * keeps their colour and fade current. ApplyGhostLook builds the body and trail once; after that
 * ApplyFrame poses the figure and updates weapon, flash and projectiles, while UpdateViewFade
 * fades it by the viewer's distance. New materials start without a fade, so whatever replaces them
 * clears bFadeSet and the next fade update sends it again.
 */
#include "Game/Figures/Public/ZvkFigures.h"

#include "Game/Figures/Ghosts/ZvkGhostGauntletArcs.h"
#include "Game/Figures/Public/ZvkFigureViewDistance.h"
#include "Game/Figures/Racers/ZvkFigureContentPaths.h"
#include "Game/Profile/Public/ZvkCharacters.h"
#include "Game/Quake3/Public/ZvkQ3Effects.h"
#include "Game/Weapons/Public/ZvkPlasmaEffects.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <bit>
#include <functional>
#include <memory>
#include <vector>

namespace
{
bool IsHeldGun(int32_t Gun)
{
    // Kinds 1 to 3 are refused here because they come from an armed weapon block instead: a Gun of
    // 2 is stored as 0 by SetAppearance.
    return Gun == -1 || Gun == 0 || (Gun >= 4 && Gun <= 11);
}

using FGhostMaterials = std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>>;

// Every slot of the component in a ghost material of its own, kept in Into.
void PutGhostMaterials(hv::PrimitiveComponent* Shown, const std::function<std::shared_ptr<hv::MaterialInstanceDynamic>()>& Make,
                       FGhostMaterials& Into)
{
    // Cleared before the null test, so a component that has gone also drops its old materials.
    Into.clear();
    if (!Shown)
        return;
    Shown->SetCastShadow(false);
    for (int32_t Slot = 0; Slot < Shown->GetNumMaterials(); ++Slot)
        if (std::shared_ptr<hv::MaterialInstanceDynamic> Ghost = Make())
        {
            Shown->SetMaterial(Slot, Ghost);
            Into.push_back(std::move(Ghost));
        }
}

// Lies just above the guns 4 to 11 that IsHeldGun accepts, so a held BFG can't be mistaken for one
// of them.
constexpr int32_t BfgHeldKind = 12;
constexpr double RaisedSeconds = 0.12;
}

int32_t ZvkGhostHeldKind(const zvk_weapon_state& Block, int32_t Gun, bool bCourseGameplay)
{
    // An armed block wins over the appearance's gun. With weapon 5 armed and Gun 7, the result is
    // 12 under course gameplay and 7 otherwise.
    if (Block.armed && Block.weapon >= 1 && Block.weapon <= 3)
        return Block.weapon;
    // The BFG is a movement weapon only where the course's own gameplay arms it.
    if (Block.armed && Block.weapon == 5 && bCourseGameplay)
        return BfgHeldKind;
    return Gun;
}

AZvkGhostFigure::AZvkGhostFigure() = default;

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
    // Runs once: a later call changes nothing, not even the scale.
    if (bLookApplied)
        return;
    LookScale = Scale;
    SetCharacter(Appearance.Character);
    RefreshBody(Scale, ZvkRelayFigureKind);
    bLookApplied = true;

    TrailMesh = NewComponent<hv::ProceduralMeshComponent>("TrailMesh");
    TrailMesh->SetupAttachment(GetRootComponent());
    // Absolute location and rotation keep the trail from being dragged along as the figure moves
    // and turns.
    TrailMesh->SetUsingAbsoluteLocation(true);
    TrailMesh->SetUsingAbsoluteRotation(true);
    TrailMesh->SetCollisionEnabled(false);
    TrailMesh->RegisterComponent();
    if (const std::shared_ptr<hv::MaterialInterface> Trail = hv::LoadAsset<hv::MaterialInterface>(ZvkGhostTrailMaterialPath))
    {
        TrailMaterial = hv::MaterialInstanceDynamic::Create(Trail, this);
        TrailMesh->SetMaterial(0, TrailMaterial);
    }

    // Needs the body from RefreshBody, since the materials go onto its slots.
    ApplyBodyGhostMaterials();
    // Sends the stored colour to the trail material made just above, which has none yet.
    SetGhostColor(GhostColor);
    SetActorHiddenInGame(true);
}

void AZvkGhostFigure::ApplyBodyGhostMaterials()
{
    PutGhostMaterials(GetBodyComponent(), [this] { return MakeGhostMaterial(); }, BodyMaterials);
    bFadeSet = false;
}

void AZvkGhostFigure::SetAppearance(const FZvkGhostAppearance& InAppearance)
{
    // Set before the early returns, so a change of gun alone still gets through.
    Appearance.Gun = IsHeldGun(InAppearance.Gun) ? InAppearance.Gun : 0;
    // Told every frame: the character held is always a roster's own id, so
    // the same id told again needs no lookup.
    if (InAppearance.Character == Appearance.Character)
        return;
    const std::string Canonical = ZvkCanonicalCharacterId(InAppearance.Character);
    if (hv::ZvkEqualsIgnoreCase(Canonical, Appearance.Character))
        return;
    Appearance.Character = Canonical;
    SetCharacter(Canonical);
    // Before the look is applied there is nothing to redo: ApplyGhostLook puts the materials on
    // itself.
    if (bLookApplied)
        ApplyBodyGhostMaterials();
}

void AZvkGhostFigure::SetGhostColor(const hv::LinearColor& Color)
{
    GhostColor = Color;
    // Collects the two single materials, skipping those not made yet, so one loop colours
    // everything.
    FGhostMaterials Singles;
    for (const std::shared_ptr<hv::MaterialInstanceDynamic>& Single : {FlashMaterial, ProjectileMaterial})
        if (Single)
            Singles.push_back(Single);
    for (const FGhostMaterials* Materials : {&BodyMaterials, &WeaponMaterials, &Singles})
        for (const std::shared_ptr<hv::MaterialInstanceDynamic>& Material : *Materials)
        {
            Material->SetVectorParameterValue("Color", Color);
            Material->SetVectorParameterValue("LineColor", Color);
        }
    if (PlasmaEffects)
        PlasmaEffects->SetShotColor(Color);
    if (BfgEffects)
        BfgEffects->SetShotColor(Color);
    // Looks the effects up without creating them; effects made later take GhostColor as they are
    // created.
    if (UZvkQ3Effects* Held = FindQ3Effects())
        Held->UseGhostLook(Color);
    if (TrailMaterial)
    {
        TrailMaterial->SetVectorParameterValue("LineColor", Color);
        TrailMaterial->SetVectorParameterValue("BaseColor", {Color.R * 0.12f, Color.G * 0.12f, Color.B * 0.12f, Color.A * 0.12f});
    }
}

void AZvkGhostFigure::ApplyFrame(const FZvkFigureMotionSample& Sample)
{
    // Kept for UpdateViewFade, which measures the distance to a crouched or standing box.
    bGhostCrouched = Sample.bHasFlags && Sample.bCrouched;
    const hv::World* Where = GetWorld();
    const double Now = Where ? Where->GetTimeSeconds() : 0.0;
    ApplyMotionAndPose(Sample, Now);
    UpdateHeldWeapon();
    UpdateMuzzleFlash();
    UpdateProjectiles();
}

void AZvkGhostFigure::UpdateHeldWeapon()
{
    const int32_t Kind = ZvkGhostHeldKind(WeaponBlock, Appearance.Gun, ProjectileLooks.bCourseGameplay);
    HoldWeapon(Kind, bVisible && !IsHidden(), ProjectileLooks.Quake3Runtime);
    // A replayed shot raises the weapon for a moment.
    const bool bRaised = FiredSlot >= 0 && PlaybackTime >= FiredTime && PlaybackTime - FiredTime < RaisedSeconds;
    // A shot fired at 2.0 s raises the weapon until just before 2.12 s; playback moved back before
    // 2.0 s lowers it again.
    SetWeaponActive(bRaised);
    UpdateGlowArcs(PlaybackTime);
    ZvkUpdateGhostGauntletArcs(*this, Kind, bRaised);
    const hv::PrimitiveComponent* Shown = GetHeldWeaponComponent();
    // A new weapon, or its look rebuilt for another runtime, comes with
    // its own materials: the ghost's go on again.
    if (Kind != HeldKind || Shown != GhostedWeapon || ProjectileLooks.Quake3Runtime != GhostedRuntime)
        ApplyWeaponGhostMaterials();
    // Stored only after the comparison above, which needs the previous kind and runtime.
    HeldKind = Kind;
    GhostedRuntime = ProjectileLooks.Quake3Runtime;
}

void AZvkGhostFigure::ApplyWeaponGhostMaterials()
{
    // Remembered even when null, so an empty hand doesn't count as a new weapon at every frame.
    GhostedWeapon = GetHeldWeaponComponent();
    PutGhostMaterials(GetHeldWeaponComponent(), [this] { return MakeGhostMaterial(); }, WeaponMaterials);
    bFadeSet = false;
}

void AZvkGhostFigure::UpdateViewFade(const hv::Vector3& ViewerLocation)
{
    const hv::Transform Placed = GetActorTransform();
    // Moves the viewer into the figure's own space, where the box needs no rotation.
    const hv::Vector3 Local = Placed.Rotation.Inverse().Rotate(ViewerLocation - Placed.Location);
    const double Distance = ZvkDistanceToFigureBox(Local, bGhostCrouched, LookScale);
    bVisible = ZvkGhostVisibleAtDistance(Distance);
    if (hv::PrimitiveComponent* Shown = GetBodyComponent())
        Shown->SetVisibility(bVisible);
    Opacity = ZvkGhostFadeForDistance(Distance, BaseOpacity);
    // A ratio, because the material's Opacity parameter already holds BaseOpacity: 0.1 out of 0.4
    // gives a fade of 0.25.
    const float Fade = bVisible ? Opacity / BaseOpacity : 0.0f;
    // The materials keep the fade set last: a ghost that stays far off, or
    // hidden close by, sets the same one at every frame.
    if (!bFadeSet || std::bit_cast<uint32_t>(Fade) != std::bit_cast<uint32_t>(FadeSet))
    {
        for (const FGhostMaterials* Materials : {&BodyMaterials, &WeaponMaterials})
            for (const std::shared_ptr<hv::MaterialInstanceDynamic>& Material : *Materials)
                Material->SetScalarParameterValue("Fade", Fade);
        FadeSet = Fade;
        bFadeSet = true;
    }
    // Run again here because bVisible may just have changed, and the weapon must show or hide
    // together with the body.
    UpdateHeldWeapon();
    UpdateMuzzleFlash();
}
