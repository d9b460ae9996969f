/*
 * Draws the Quake III weapon in first person from the runtime's models, with the flash and barrel
 * as child meshes of the weapon. Update steps the weapon switch, rebuilds the meshes when the
 * displayed slot changes, then places the weapon by hand animation and bob and drives flash,
 * barrel and gauntlet hum. It returns false when this class cannot show the weapon and the
 * built-in model should, and true when it has charge of the view, even if it hides the weapon.
 * Shot effects are timed by Clock, which Update advances, against LastFireTime.
 */
#include "Game/Weapons/Viewmodel/ZvkQ3Viewmodel.h"

#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Quake3/Public/ZvkQ3Tags.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Game/Weapons/Public/ZvkWeaponFinishes.h"
#include "Game/Weapons/Public/ZvkWeaponViewRules.h"
#include "Game/Weapons/Viewmodel/ZvkQ3WeaponBob.h"
#include "Game/Weapons/Viewmodel/ZvkViewmodelComponent.h"
#include "Game/Weapons/Viewmodel/ZvkWeaponPositionSlots.h"

#include <algorithm>

namespace
{
constexpr int32_t GauntletSlot = 0;
constexpr int32_t BfgSlot = 5;
constexpr const char* ChangeSound = "sound/weapons/change.wav";
// The hand's firing animation: six frames at 15.15 a second.
double HandFrame(double SinceShot)
{
    // A shot starts at frame 1 and reaches frame 6 after 0.33 seconds, holding it until 0.396; 0.1
    // seconds in, the frame is about 2.5, which the tag lerp blends. Outside that time the hand
    // rests at frame 0.
    return SinceShot >= 0.0 && SinceShot < 0.396 ? std::min(SinceShot * 15.151515 + 1.0, 6.0) : 0.0;
}
}

bool FZvkQ3Viewmodel::IsShown() const
{
    const hv::ProceduralMeshComponent* Shown = Model.Get();
    return bActive && Shown && Shown->IsVisible();
}

bool FZvkQ3Viewmodel::IsGauntletHumming() const
{
    const hv::AudioComponent* Loop = GauntletLoop.Get();
    return Loop && Loop->IsPlaying();
}

void FZvkQ3Viewmodel::StopGauntletLoop()
{
    if (hv::AudioComponent* Loop = GauntletLoop.Get(); Loop && Loop->IsPlaying())
        Loop->Stop();
}

void FZvkQ3Viewmodel::UpdateGauntletLoop(hv::Actor& Owner, UZvkQ3Runtime& Runtime, const FZvkWeaponViewFrame& Frame, bool bHum)
{
    if (!bHum || !(Frame.SoundVolume > 0.0f) || (Frame.bDemoPlaying && Frame.bDemoPaused))
        return StopGauntletLoop();
    // A hum already playing is left alone; starting it each frame would stack loops.
    if (IsGauntletHumming())
        return;
    if (hv::World* Where = Owner.GetWorld())
        GauntletLoop = Runtime.PlaySound(*Where, ZvkQ3WeaponAssets(GauntletSlot).FireSound, {}, Frame.SoundVolume, true, true);
}

void FZvkQ3Viewmodel::Hide()
{
    StopGauntletLoop();
    bFlashLit = false;
    if (hv::ProceduralMeshComponent* Shown = Model.Get())
        Shown->SetVisibility(false, true);
}

// Only the weapon model decides success. Flash and barrel may be lacking, and their meshes are
// cleared first so that nothing of the last weapon remains.
bool FZvkQ3Viewmodel::Build(UZvkQ3Runtime& Runtime, int32_t Slot)
{
    const FZvkQ3WeaponAssetRow& Row = ZvkQ3WeaponAssets(Slot);
    // The barrel is a mesh of its own so that it can turn.
    if (!Runtime.BuildModelMesh(Model.Get(), Row.WeaponModel, 0.0, {}, false))
        return false;
    hv::ProceduralMeshComponent* Shown = Flash.Get();
    Shown->ClearAllMeshSections();
    Runtime.BuildModelMesh(Shown, Row.FlashModel, 0.0, {}, false);
    const std::shared_ptr<const FZvkMd3Model> Weapon = Runtime.LoadModel(Row.WeaponModel);
    FlashMount = Weapon ? ZvkQ3TagTransform(*Weapon, "tag_flash", 0) : hv::Transform{};
    hv::ProceduralMeshComponent* Turning = Barrel.Get();
    Turning->ClearAllMeshSections();
    bHasBarrel = *Row.BarrelModel && Runtime.BuildModelMesh(Turning, Row.BarrelModel, 0.0, {}, false);
    BarrelMount = Weapon ? ZvkQ3TagTransform(*Weapon, "tag_barrel", 0) : hv::Transform{};
    ShownSlot = Slot;
    // Far enough back that the new weapon does not take over the flash or hand animation of the
    // last one's shot.
    LastFireTime = -100.0;
    return true;
}

bool FZvkQ3Viewmodel::Update(hv::Actor& Owner, hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame, float DeltaSeconds,
                             FZvkViewmodelState& State)
{
    const int32_t Slot = ZvkViewedWeaponSlot(Frame);
    UZvkQ3Runtime* Runtime = Frame.QuakeRuntime;
    if (!Runtime || (Slot == BfgSlot && !Frame.bQuakeWeaponsLoaded))
    {
        // Cleans up only on the first frame after being active. ShownSlot at -1 forces a rebuild
        // on return.
        if (bActive)
        {
            Hide();
            ShownSlot = -1;
            State.ShownModelKind = -1;
        }
        bActive = false;
        return false;
    }
    if (Runtime != BuiltBy)
    {
        // Another folder's runtime: nothing built from the old one stays.
        Hide();
        ShownSlot = -1;
        Switch.Reset();
        BuiltBy = Runtime;
    }
    bActive = true;
    // A negative step cannot turn the clock back.
    Clock += std::max(DeltaSeconds, 0.0f);
    Runtime->AdvanceShaderTime(Clock);
    if (!ZvkWeaponViewMayShow(Frame) || ZvkWeaponViewHiddenByWeapon(Frame) || Slot < 0)
    {
        // A shot of the hidden weapon is not shown once it is back.
        Hide();
        Switch.Reset();
        State.bFired = false;
        bPutAway = true;
        return true;
    }
    bPutAway = false;
    if (!Model)
    {
        Model = ZvkCreateViewmodelMesh(Owner, &Camera, "Q3WeaponViewmodel");
        Flash = ZvkCreateViewmodelMesh(Owner, Model.Get(), "Q3MuzzleFlash");
        Barrel = ZvkCreateViewmodelMesh(Owner, Model.Get(), "Q3Barrel");
    }
    // A shot or a preview skips the lowering and raising, so the weapon that fired is the one in
    // view.
    const bool bInstant = State.bFired || Frame.PreviewKind >= 0;
    if (Switch.Step(Slot, bInstant, DeltaSeconds) && Frame.SoundVolume > 0.0f && !(Frame.bDemoPlaying && Frame.bDemoPaused))
        if (hv::World* Where = Owner.GetWorld())
            Runtime->PlaySound(*Where, ChangeSound, {}, Frame.SoundVolume, true, false);
    const int32_t DisplaySlot = Switch.GetDisplaySlot();
    // During a switch the displayed slot can still be the old weapon, so the build waits until the
    // new one is due.
    if (DisplaySlot != ShownSlot && !Build(*Runtime, DisplaySlot))
    {
        // The runtime lacks this weapon's files: the built-in model shows.
        Hide();
        ShownSlot = -1;
        bActive = false;
        return false;
    }
    State.ShownModelKind = ZvkViewedModelKind(Frame);
    // Set after Build, which resets the time; otherwise a shot that also changed the weapon would
    // lose its flash.
    if (State.bFired)
        LastFireTime = Clock;
    State.bFired = false;

    const FZvkQ3WeaponAssetRow& Row = ZvkQ3WeaponAssets(DisplaySlot);
    const std::shared_ptr<const FZvkMd3Model> HandModel = Runtime->LoadModel(Row.HandModel);
    const hv::Transform Hand = HandModel ? ZvkQ3LerpTag(*HandModel, "tag_weapon", HandFrame(SinceShot())) : hv::Transform{};
    const FZvkQ3BobInput Bob{Frame.Bob.Phase, Frame.HorizontalSpeed, Frame.Bob.SinceLanding, Frame.Bob.LandingDepth};
    hv::Transform Placed = ZvkQ3WeaponBob(Bob, Hand, Camera.GetComponentTransform().Rotation, Clock, Frame.FieldOfView, Switch.GetLowerFraction(),
                                          Frame.WorldScale);
    Placed.Location = Placed.Location + ZvkGetWeaponPosition(Frame.Positions, ZvkWeaponPositionSlotName(DisplaySlot));
    hv::ProceduralMeshComponent* Shown = Model.Get();
    Shown->SetRelativeTransform(Placed);
    const bool bVisible = ZvkFirstPersonWeaponVisible(Frame);
    // Passes the visibility on to flash and barrel too, so their own settings must come after it.
    Shown->SetVisibility(bVisible, true);
    const double Since = SinceShot();
    const bool bFiring = ZvkViewedWeaponFiring(Frame, false);
    const bool bGauntletAttacks = Slot == GauntletSlot && bFiring;
    // The shot's own frame has Since at 0 and so always counts. At 60 frames a second the next
    // one, at about 0.017, is lit as well; at 30 it is not.
    const bool bFlashOn = (ZvkWeaponPreviewOn(Frame) && Frame.bPreviewFiring) || (Since >= 0.0 && Since <= 0.02) || bGauntletAttacks;
    // While the old weapon is still being lowered, it must not flash for the new one.
    bFlashLit = bFlashOn && Slot == DisplaySlot;
    Flash.Get()->SetRelativeTransform(FlashMount);
    Flash.Get()->SetVisibility(bVisible && bFlashLit);
    PlaceBarrel(bFiring, DisplaySlot, bVisible);
    UpdateGauntletLoop(Owner, *Runtime, Frame, bGauntletAttacks);
    return true;
}

void FZvkQ3Viewmodel::PlaceBarrel(bool bFiring, int32_t DisplaySlot, bool bVisible)
{
    // The BFG's barrel turns for a quarter second after each shot.
    const double Since = SinceShot();
    const bool bSpin = bFiring || (DisplaySlot == BfgSlot && Since >= 0.0 && Since < 0.25);
    const double Angle = BarrelSpin.Update(bSpin, Clock);
    hv::ProceduralMeshComponent* Turning = Barrel.Get();
    // The turn is composed inside the mount, so the barrel rolls about its own axis at the tag
    // rather than about the weapon's origin.
    Turning->SetRelativeTransform(BarrelMount.Compose(hv::Transform({}, {0.0, 0.0, Angle})));
    Turning->SetVisibility(bVisible && bHasBarrel);
}
