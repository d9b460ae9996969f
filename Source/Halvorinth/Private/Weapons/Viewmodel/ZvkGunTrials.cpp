/*
 * Shows either the spindle or the baton in place of the built-in gun, choosing by the weapon slot
 * in view. Each frame both update paths run: each decides whether its model is wanted, has the
 * caller's Pose callback place it, then drives its moving parts, or else hides the model and
 * resets its state. A failed load is latched until that trial's switch goes off, so the caller can
 * fall back without a new load attempt each frame. The glow has a state of its own, with GlowWorld
 * serving as both the lit flag and the world to put out.
 */
#include "Game/Weapons/Viewmodel/ZvkTrialFraming.h"
#include "Game/Weapons/Viewmodel/ZvkGunTrials.h"

#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Weapons/Public/ZvkArcForkLightning.h"
#include "Game/Weapons/Public/ZvkGhostSleeve.h"
#include "Game/Weapons/Public/ZvkTrialWeaponMeshes.h"
#include "Game/Weapons/Public/ZvkWeaponViewRules.h"
#include "Game/Weapons/Viewmodel/ZvkViewmodelComponent.h"
#include "Game/Weapons/Viewmodel/ZvkWeaponLight.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* StunBatonViewMesh = "/Game/Art/Weapons/StunBaton/SM_StunBatonView.SM_StunBatonView";
constexpr const char* SpindleBodyMesh = "/Game/Art/Weapons/MeshySpindleTrial/SM_SpindleBody.SM_SpindleBody";
constexpr const char* SpindleRotorMesh = "/Game/Art/Weapons/MeshySpindleTrial/SM_SpindleRotor.SM_SpindleRotor";
// The baton's contact tip in its own space.
const hv::Vector3 BatonTip{16.55, 0.0, 0.0};
const hv::LinearColor GlowColour{0.6f, 0.6f, 1.0f, 1.0f};
// Where the glow sits before the eye, world units before the scale.
const hv::Vector3 GlowOffset{10.0, 5.0, -7.0};
constexpr int32_t GauntletSlot = 0;
constexpr int32_t MachinegunSlot = 1;

bool WatchedWeaponShown(const FZvkWeaponViewFrame& Frame)
{
    return !Frame.bWatching || (Frame.Watched && Frame.Watched->Weapon >= 0 && (Frame.Watched->Flags & FZvkWatchedWeapon::WeaponHiddenFlag) == 0);
}

// The first vertex replaces the starting zero, so a mesh lying wholly at negative X still gives
// its true maximum: -5 and -3 give -3, not 0. A mesh without vertices gives 0.
double FarthestX(const hv::StaticMesh& Mesh)
{
    double Farthest = 0.0;
    bool bAny = false;
    for (const hv::ProceduralMeshSection& Section : Mesh.GetSections())
        for (const hv::Vector3& V : Section.Vertices)
        {
            Farthest = bAny ? std::max(Farthest, V.X) : V.X;
            bAny = true;
        }
    return Farthest;
}
}

int32_t ZvkGunTrialSlot(const FZvkWeaponViewFrame& Frame)
{
    if (ZvkViewedMovementWeapon(Frame) != 0 || !WatchedWeaponShown(Frame))
        return -1;
    // A weapon preview or a watched player needs no gun model of the viewer's own; otherwise one
    // must be present.
    if (!ZvkWeaponPreviewOn(Frame) && !Frame.bWatching && !Frame.bHasGunModel)
        return -1;
    const int32_t Slot = ZvkViewedWeaponSlot(Frame);
    return Slot == GauntletSlot || Slot == MachinegunSlot ? Slot : -1;
}

FZvkGunTrials::FZvkGunTrials() : Slipring("StunBatonBody", StunBatonViewMesh, BatonTip), Spindle("SpindleBody", SpindleBodyMesh, {}) {}

bool FZvkGunTrials::Update(hv::Actor& Owner, const hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame, float DeltaSeconds, bool bFired,
                           const FPose& Pose)
{
    // Both results are taken before they are joined. Calling the two inside the || would skip the
    // baton's update whenever the spindle shows, and the baton would then never be hidden on a
    // change of gun.
    const bool bSpindle = UpdateSpindle(Owner, Frame, DeltaSeconds, bFired, Pose);
    const bool bSlipring = UpdateSlipring(Owner, Camera, Frame, DeltaSeconds, Pose);
    return bSpindle || bSlipring;
}

// Makes the rotor once, as a child of the spindle's body, and so fails while the body has no mesh.
// RotorTipX is measured before the mesh pointer is moved into the component.
bool FZvkGunTrials::EnsureRotor(hv::Actor& Owner)
{
    if (Rotor)
        return true;
    hv::StaticMeshComponent* Body = Spindle.GetMesh();
    std::shared_ptr<hv::StaticMesh> Loaded = hv::LoadAsset<hv::StaticMesh>(SpindleRotorMesh);
    if (!Body || !Loaded)
        return false;
    RotorTipX = FarthestX(*Loaded);
    hv::StaticMeshComponent* Made = Owner.NewComponent<hv::StaticMeshComponent>("SpindleRotor");
    Made->SetStaticMesh(std::move(Loaded));
    ZvkDressTrialWeaponMesh(*Made, &Owner);
    ZvkSetupViewmodelComponent(*Made);
    Made->AttachToComponent(Body);
    Made->RegisterComponent();
    Rotor = Made;
    return true;
}

bool FZvkGunTrials::UpdateSpindle(hv::Actor& Owner, const FZvkWeaponViewFrame& Frame, float DeltaSeconds, bool bFired, const FPose& Pose)
{
    // Turning the switch off clears the latch, so turning it on again gives the load another try.
    if (!ZvkSpindleTrialActive(Frame.bQuakeLookActive))
        bSpindleLoadFailed = false;
    const bool bChosen = !bSpindleLoadFailed && ZvkSpindleTrialActive(Frame.bQuakeLookActive) && ZvkQuakeArsenalOnly() &&
                         ZvkGunTrialSlot(Frame) == MachinegunSlot && ZvkWeaponViewMayShow(Frame) && ZvkFirstPersonWeaponVisible(Frame);
    if (!bChosen)
    {
        HideSpindle();
        return false;
    }
    Spin.Step(ZvkWeaponClockStep(Frame, DeltaSeconds), ZvkViewedWeaponFiring(Frame, false), bFired);
    // The order matters: Pose runs first because EnsureRotor needs the body as its parent. A
    // failure of either one latches, and the body is hidden again if only the rotor is lacking.
    if (!Pose(Spindle, ZvkFramedTrialMount(ZvkSpindleTrialMount(), ZvkSpindleFraming), MachinegunSlot, Spin.Recoil(), true) || !EnsureRotor(Owner))
    {
        bSpindleLoadFailed = true;
        HideSpindle();
        return false;
    }
    hv::StaticMeshComponent* Turning = Rotor.Get();
    // The rotation is set outright from Spin.Angle rather than added to the last one, so no error
    // builds up; the rotor keeps its place on the body.
    Turning->SetRelativeTransform(hv::Transform(Turning->GetRelativeLocation(), hv::Rotator{0.0, 0.0, Spin.Angle}, {1.0, 1.0, 1.0}));
    Turning->SetVisibility(true);
    return true;
}

bool FZvkGunTrials::UpdateSlipring(hv::Actor& Owner, const hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame, float DeltaSeconds,
                                   const FPose& Pose)
{
    if (!ZvkSlipringTrialActive(Frame.bQuakeLookActive))
        bSlipringLoadFailed = false;
    // Unlike the spindle's test, this one leaves out first-person visibility. A baton that is
    // wanted but not visible is still posed and keeps its arc clock running, and the visibility is
    // returned at the end instead.
    const bool bWanted = !bSlipringLoadFailed && ZvkSlipringTrialActive(Frame.bQuakeLookActive) && ZvkQuakeArsenalOnly() &&
                         ZvkGunTrialSlot(Frame) == GauntletSlot && ZvkWeaponViewMayShow(Frame);
    if (!bWanted)
    {
        HideSlipring();
        return false;
    }
    if (!Pose(Slipring, ZvkSlipringMount(), GauntletSlot, 0.0f, false))
    {
        bSlipringLoadFailed = true;
        HideSlipring();
        return false;
    }
    // Wrapping keeps the float small enough for fine steps: 999.99 plus 0.02 becomes about 0.01.
    ArcClock = std::fmod(ArcClock + ZvkWeaponClockStep(Frame, DeltaSeconds), 1000.0f);
    const bool bVisible = ZvkFirstPersonWeaponVisible(Frame);
    hv::StaticMeshComponent* Baton = Slipring.GetMesh();
    // The hand holds the baton by its sleeve, which the hand hides.
    ZvkApplyGhostSleeveMaterial(Baton);
    Baton->SetVisibility(bVisible, true);
    // Force Jump's hold on the trigger keeps the baton from striking.
    const bool bAttacking = ZvkViewedWeaponFiring(Frame, true);
    ZvkBuildArcForkLightning(Baton, ArcClock, bVisible && bAttacking, true);
    // The arcs may show over an open menu; the glow waits for the game.
    if (bAttacking && !Frame.bFrontEndOpen)
        LightGlow(Owner, Camera, Frame);
    else
        PutOutGlow();
    return bVisible;
}

void FZvkGunTrials::LightGlow(hv::Actor& Owner, const hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame)
{
    // The light is made at the first attack and then reused; its place, radius and visibility are
    // set anew on each lit frame.
    if (!GlowLight)
    {
        hv::PointLightComponent* Made = Owner.NewComponent<hv::PointLightComponent>("SlipringGlowLight");
        Made->AttachToComponent(Owner.GetRootComponent());
        Made->SetUsingAbsoluteLocation(true);
        Made->bCastShadows = false;
        Made->bUseInverseSquaredFalloff = false;
        Made->LightColor = GlowColour;
        Made->RegisterComponent();
        GlowLight = Made;
    }
    const hv::Transform Eye = Camera.GetComponentTransform();
    const double Radius = Frame.WorldScale * 315.0;
    // The offset is scaled, then turned into the camera's frame. At a WorldScale of 2 it is 20,
    // 10, -14 before the eye, and the radius is 630.
    const hv::Vector3 At = Eye.Location + Eye.Rotation.Rotate(GlowOffset * Frame.WorldScale);
    hv::PointLightComponent* Light = GlowLight.Get();
    Light->Intensity = 3.0f;
    Light->AttenuationRadius = static_cast<float>(Radius);
    Light->SetWorldLocation(At);
    Light->SetVisibility(true);
    // Kept so that PutOutGlow, which is given no owner, turns off the weapon light in the same
    // world that was lit.
    GlowWorld = Owner.GetWorld();
    ZvkSetWeaponLight(GlowWorld, At, GlowColour, Radius);
}

void FZvkGunTrials::PutOutGlow()
{
    // Null means nothing is lit, so the hide paths may call this every frame at no cost.
    if (!GlowWorld)
        return;
    if (hv::PointLightComponent* Light = GlowLight.Get())
        Light->SetVisibility(false);
    ZvkTurnOffWeaponLight(GlowWorld);
    GlowWorld = nullptr;
}

void FZvkGunTrials::HideSpindle()
{
    Spindle.Hide();
    Spindle.Settle();
    Spin = FZvkSpindleRotor{};
}

void FZvkGunTrials::HideSlipring()
{
    // The arcs must go before Hide, since this visibility test would fail afterwards, and before
    // ArcClock is reset, since the call still passes it.
    if (hv::StaticMeshComponent* Baton = Slipring.GetMesh(); Baton && Baton->IsVisible())
        ZvkBuildArcForkLightning(Baton, ArcClock, false);
    PutOutGlow();
    Slipring.Hide();
    Slipring.Settle();
    ArcClock = 0.0f;
}

void FZvkGunTrials::HideAll()
{
    HideSpindle();
    HideSlipring();
}

std::optional<hv::Vector3> FZvkGunTrials::GetMuzzleLocation() const
{
    if (const hv::StaticMeshComponent* Body = Spindle.GetMesh(); Body && Body->IsVisible())
    {
        // The barrel's place across the axle comes from the current spin and its reach along X
        // from the rotor mesh. The body's transform takes the point to the world, so the rotor
        // component's own turn is not applied to it.
        const hv::Vector2 Top = Spin.TopBarrel();
        return Body->GetComponentTransform().TransformPosition({RotorTipX, Top.X, Top.Y});
    }
    if (Slipring.IsVisible())
        return Slipring.GetMuzzleLocation();
    return std::nullopt;
}
