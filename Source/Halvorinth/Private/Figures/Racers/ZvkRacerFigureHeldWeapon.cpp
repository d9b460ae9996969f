// The trial model a figure holds in place of its weapon's built-in look:
// built from the mount table when the weapon's trial is in use, put in the
// hand of the pose shown, its rotor spun, its muzzle handed to the effects.
#include "Game/Figures/Public/ZvkFigures.h"

#include "Game/Figures/Racers/ZvkFigureContentPaths.h"
#include "Game/Figures/Weapons/ZvkSwitchedWeaponTrials.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Game/Weapons/Public/ZvkArcForkLightning.h"
#include "Game/Weapons/Public/ZvkGhostSleeve.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkTrialWeaponMeshes.h"
#include "Game/Weapons/Public/ZvkWeaponModel.h"
#include "Platform/Scene/ZvkNamedSlotMesh.h"

#include <numbers>

namespace
{
constexpr int32_t StunBatonSlot = 0;
constexpr int32_t SpindleSlot = 1;
// The Spindle's effect point for the machine-gun flashes, in model space.
constexpr hv::Vector3 SpindleBodyPoint{-10.0, 3.2, 1.3};

// Gives -1 for a kind without a slot, a slot past the trial table or a trial that is switched off,
// so callers have a single value for "no trial model".
int32_t TrialSlotOf(int32_t Kind, const IZvkWeaponTrials& Trials)
{
    const int32_t Slot = ZvkQ3WeaponSlotForKind(Kind, ZvkServicePistolIndex());
    return Slot >= 0 && Slot < ZvkTrialWeaponSlots && Trials.IsTrialActive(Slot) ? Slot : -1;
}

// A quaternion takes half the angle, hence 360 and not 180: a turn of 180 degrees gives a half
// angle of pi / 2, so x is 1 and w is 0.
hv::Quat AboutX(double Degrees)
{
    const double Half = Degrees * std::numbers::pi / 360.0;
    return {std::sin(Half), 0.0, 0.0, std::cos(Half)};
}

hv::Quat FacingOf(const FZvkTrialWeaponMount& Mount)
{
    return Mount.bTurnAround ? ZvkTrialTurnAround() : hv::Quat{};
}

// Without trials of its own a figure follows the player's switches.
const FZvkSwitchedWeaponTrials SwitchedTrials;
}

// Null brings back the player's switches. The held model follows at the next BuildHeldWeapon,
// which compares slots again.
void AZvkRacerFigure::SetWeaponTrials(std::shared_ptr<const IZvkWeaponTrials> Trials)
{
    WeaponTrials = std::move(Trials);
}

hv::StaticMeshComponent* AZvkRacerFigure::CreateHeldPart(hv::SceneComponent* Parent, const char* Name)
{
    // Named slots let the built baton's sleeve take the material that hides it.
    hv::StaticMeshComponent* Part = NewComponent<hv::NamedSlotMeshComponent>(Name);
    Part->SetupAttachment(Parent);
    Part->SetCollisionEnabled(false);
    Part->SetCastShadow(false);
    Part->SetVisibleInReflectionCaptures(false);
    Part->SetVisibility(false);
    Part->RegisterComponent();
    return Part;
}

// Records the new slot before anything is loaded. If the build then fails, BuildHeldWeapon sees
// the same slot next time and returns false without trying the assets again. Hiding the body
// reaches its attached rotor too.
void AZvkRacerFigure::TearDownHeldWeapon(int32_t Slot)
{
    TrialSlot = Slot;
    Rotor = FZvkTrialRotor{};
    bTrialBuilt = false;
    OriginalGlow = nullptr;
    if (OriginalBody)
        OriginalBody->SetVisibility(false, true);
}

// Returns whether the trial model stands in for the built-in look. The work is done only when the
// slot changes; false tells HoldWeaponWith to fall back to the built-in weapon.
bool AZvkRacerFigure::BuildHeldWeapon(int32_t Kind)
{
    const int32_t Slot = TrialSlotOf(Kind, WeaponTrials ? *WeaponTrials : SwitchedTrials);
    if (Slot == TrialSlot)
        return bTrialBuilt;
    TearDownHeldWeapon(Slot);
    const FZvkTrialWeaponMount* Mount = ZvkTrialWeaponMount(Slot);
    if (!Mount)
        return false;
    const std::shared_ptr<hv::StaticMesh> Mesh = hv::LoadAsset<hv::StaticMesh>(Mount->MeshPath);
    const std::shared_ptr<hv::StaticMesh> RotorMesh = Mount->RotorMeshPath ? hv::LoadAsset<hv::StaticMesh>(Mount->RotorMeshPath) : nullptr;
    // A model that names a rotor is held whole or not at all.
    if (!Mesh || (Mount->RotorMeshPath && !RotorMesh))
        return false;
    // A baton whose sleeve cannot be hidden is not held: the figure keeps its ordinary weapon.
    if (Slot == StunBatonSlot && !hv::LoadAsset<hv::MaterialInterface>(ZvkReplayGhostMaterialPath))
        return false;
    if (!OriginalBody)
        OriginalBody = CreateHeldPart(GetRootComponent(), "OriginalHeldBody");
    // The component is reused from weapon to weapon, so the last one's material overrides must go
    // before the new mesh is dressed.
    ZvkClearOverrideMaterials(*OriginalBody);
    OriginalBody->SetStaticMesh(Mesh);
    ZvkDressTrialWeaponMesh(*OriginalBody, this);
    if (Slot == StunBatonSlot)
        ZvkApplyGhostSleeveMaterial(OriginalBody);
    if (RotorMesh && !OriginalRotor)
        OriginalRotor = CreateHeldPart(OriginalBody, "OriginalHeldRotor");
    // Also runs for a weapon without a rotor: the null mesh empties the component left by an
    // earlier weapon, and ShowHeldWeapon and UpdateGlowArcs test for that mesh.
    if (OriginalRotor)
    {
        ZvkClearOverrideMaterials(*OriginalRotor);
        OriginalRotor->SetStaticMesh(RotorMesh);
        ZvkDressTrialWeaponMesh(*OriginalRotor, this);
        OriginalRotor->SetRelativeRotation({});
    }
    bTrialBuilt = true;
    return true;
}

// Null unless the trial model is built and really on show, so the muzzle and body point are not
// given for a hidden weapon.
hv::StaticMeshComponent* AZvkRacerFigure::GetVisibleOriginalBody() const
{
    return bTrialBuilt && !IsHidden() && OriginalBody && OriginalBody->IsVisible() ? OriginalBody : nullptr;
}

void AZvkRacerFigure::ShowHeldWeapon(bool bShow)
{
    if (!OriginalBody)
        return;
    OriginalBody->SetVisibility(bShow && bTrialBuilt);
    if (OriginalRotor)
        OriginalRotor->SetVisibility(bShow && bTrialBuilt && OriginalRotor->GetStaticMesh());
}

// Must run again whenever the pose, the scale or the model changes, since the hand's place is
// worked out from them.
void AZvkRacerFigure::PlaceHeldWeapon()
{
    const FZvkTrialWeaponMount* Mount = ZvkTrialWeaponMount(TrialSlot);
    if (!bTrialBuilt || !Mount || !OriginalBody)
        return;
    // The hand is read from Pose, so a pose still waiting has to be made first or the weapon would
    // sit in the old hand position.
    MakePendingPose();
    hv::Transform Hand = ZvkTrialWeaponHandTransform(*Mount, Pose, FigureScale);
    Hand.Location = Hand.Location + GetNativeHandOffset();
    OriginalBody->SetRelativeTransform(Hand);
}

// Gives the muzzle in world space and returns false, leaving OutMuzzle untouched, when no trial
// model is visible. Scale stays at its default; UpdateMuzzleFlash sets its own.
bool AZvkRacerFigure::GetHeldWeaponMuzzle(hv::Transform& OutMuzzle) const
{
    const hv::StaticMeshComponent* Shown = GetVisibleOriginalBody();
    const FZvkTrialWeaponMount* Mount = ZvkTrialWeaponMount(TrialSlot);
    if (!Shown || !Mount)
        return false;
    hv::Vector3 Point = Mount->MuzzlePoint;
    // The Spindle's muzzle point turns about the model's x axis with the rotor's angle, before the
    // model's transform takes it into the world.
    if (TrialSlot == SpindleSlot)
        Point = AboutX(ZvkSpindleMuzzleTurn(Rotor.Angle)).Rotate(Point);
    const hv::Transform Model = Shown->GetComponentTransform();
    OutMuzzle = hv::Transform{};
    OutMuzzle.Rotation = Model.Rotation * FacingOf(*Mount);
    OutMuzzle.Location = Model.TransformPosition(Point);
    return true;
}

bool AZvkRacerFigure::GetSpindleBodyPoint(hv::Vector3& OutPoint) const
{
    const hv::StaticMeshComponent* Shown = GetVisibleOriginalBody();
    if (!Shown || TrialSlot != SpindleSlot)
        return false;
    OutPoint = Shown->GetComponentTransform().TransformPosition(SpindleBodyPoint);
    return true;
}

// Passes the arcs their on or off state at each call, then turns the rotor. The rotor's rotation
// is written only when Rotor.Update returns true.
void AZvkRacerFigure::UpdateGlowArcs(double Seconds)
{
    if (OriginalBody)
        ZvkBuildArcForkLightning(OriginalBody, static_cast<float>(Seconds),
                                 bTrialBuilt && TrialSlot == StunBatonSlot && bWeaponActive && !IsHidden());
    if (!bTrialBuilt || !OriginalRotor || !OriginalRotor->GetStaticMesh())
        return;
    if (Rotor.Update(Seconds, bWeaponActive))
        OriginalRotor->SetRelativeRotation(AboutX(Rotor.Angle).ToRotator());
}

void AZvkRacerFigure::HoldWeapon(int32_t Kind, bool bShown, UZvkQ3Runtime* Runtime)
{
    HoldWeaponWith(BuiltInWeapon, Kind, bShown, FigureScale, Runtime);
}

// Called in each frame the weapon is held, with EndHeldWeaponFrame after it. The arguments are
// kept so that PlaceHeldLook can place the look again later; BuiltIn is kept by address and must
// outlive that use. The build comes before the pose because HoldInPose compares bTrialBuilt with
// the state last posed.
void AZvkRacerFigure::HoldWeaponWith(FZvkFigureHeldWeapon& BuiltIn, int32_t Kind, bool bShown, double FigureSize, UZvkQ3Runtime* Runtime)
{
    bHeldThisFrame = true;
    HeldLook = &BuiltIn;
    bHeldLookShown = bShown;
    HeldLookSize = FigureSize;
    HeldLookRuntime = Runtime;
    if (BuildHeldWeapon(Kind))
        BuiltIn.Hide();
    else
        ShowHeldWeapon(false);
    HoldInPose(Kind);
    PlaceHeldLook();
}

// Poses the arms for the held kind, or for empty hands at -1. The last pose time is replayed only
// if the kind or the choice between trial and built-in model has changed; a negative time means no
// pose has been made since RefreshBody.
void AZvkRacerFigure::HoldInPose(int32_t Kind)
{
    HoldPoseKind = IsRelayWithBody() && Kind >= 0 && Kind < ZvkWeaponModelKindCount ? Kind : -1;
    // A pose handed in by the owner is the owner's to keep.
    if (bPoseGiven || LastPoseTime < 0.0 || (HoldPoseKind == PosedHeldKind && bTrialBuilt == bPosedOriginalHeld))
        return;
    ApplyPoseFrame(LastPoseTime, nullptr);
}

// Places whichever model is in use. The trial model needs a valid HoldPoseKind to show, so it
// stays hidden on a figure without a relay body.
void AZvkRacerFigure::PlaceHeldLook()
{
    if (!HeldLook)
        return;
    if (bTrialBuilt)
    {
        PlaceHeldWeapon();
        ShowHeldWeapon(bHeldLookShown && HoldPoseKind >= 0);
        return;
    }
    HeldLook->Update(*this, HoldPoseKind, bHeldLookShown, HeldLookSize, HeldLookRuntime);
}

// Ends the frame's holding: if no HoldWeaponWith came since the last call, the weapon is put away
// and the arms return to the empty pose. HeldLook is cleared before the reposing, so a
// PlaceHeldLook reached from there finds nothing to show.
void AZvkRacerFigure::EndHeldWeaponFrame()
{
    if (!bHeldThisFrame)
    {
        ShowHeldWeapon(false);
        if (HeldLook)
            HeldLook->Hide();
        HeldLook = nullptr;
        HoldInPose(-1);
    }
    bHeldThisFrame = false;
}

// Returns the trial body even while it is hidden. Otherwise only the figure's own BuiltInWeapon
// counts, not another look passed to HoldWeaponWith.
hv::PrimitiveComponent* AZvkRacerFigure::GetHeldWeaponComponent() const
{
    if (bTrialBuilt && OriginalBody)
        return OriginalBody;
    return BuiltInWeapon.GetBuiltKind() >= 0 ? BuiltInWeapon.GetMesh() : nullptr;
}
