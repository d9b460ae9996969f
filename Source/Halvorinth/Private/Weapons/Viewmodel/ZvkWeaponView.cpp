/*
 * Draws the player's or a watched racer's weapon each frame in one of three ways: the Quake III
 * weapon, a gun trial model, or the built-in model with the launcher, plasma and BFG trials over
 * it. Update tries them in that order and stops at the first that takes the frame. They share
 * State, which holds the kick, flash time and raise timer; the last two also share one Flash mesh,
 * which Rebuild shapes for the built-in model and some trials borrow. Shots enter State through
 * Kick, TakeShotKick or FollowWatchedShots.
 */
#include "Game/Figures/Public/Slots/ZvkFigureWeapons.h"
#include "Game/Weapons/Effects/ZvkGunEffectSet.h"
#include "Game/Weapons/Guns/ZvkGunEffects.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkHeldWeapon.h"
#include "Game/Weapons/Public/ZvkMuzzleFlash.h"
#include "Game/Weapons/Public/ZvkTrialViewmodels.h"
#include "Game/Weapons/Public/ZvkWeaponDisplay.h"
#include "Game/Weapons/Public/ZvkWeaponFinishes.h"
#include "Game/Weapons/Public/ZvkWeaponProfile.h"
#include "Game/Weapons/Public/ZvkWeaponView.h"
#include "Game/Weapons/Public/ZvkWeaponViewRules.h"
#include "Game/Weapons/Viewmodel/ZvkTrialFraming.h"
#include "Game/Weapons/Viewmodel/ZvkViewmodelComponent.h"
#include "Game/Weapons/Viewmodel/ZvkWeaponLight.h"
#include "Game/Weapons/Viewmodel/ZvkWeaponPositionSlots.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

// The figures that hold the weapons, as the view, the own figure's flashes
// and the pawn's weapons reach them.
TZvkSubsystemSlot<IZvkFigureWeapons, FZvkNullFigureWeapons>& ZvkFigureWeapons()
{
    // Built on the first call, so code that runs during static initialisation also gets a
    // constructed slot.
    static TZvkSubsystemSlot<IZvkFigureWeapons, FZvkNullFigureWeapons> Figures;
    return Figures;
}

namespace
{
constexpr float RaiseAfterChange = 0.18f;
// Used where no catalogue row supplies a KickRecovery, and for the gun trials whatever gun is
// viewed.
constexpr float MovementRecoveryRate = 11.0f;
// The section of the built-in model whose finish the cone flash wears.
constexpr int32_t ConeFlashFinishSlot = 5;
constexpr int32_t PlasmaSlot = 3;
constexpr int32_t BfgSlot = 5;
// Where the Spindle's casings leave its body.
const hv::Vector3 SpindleEjectPoint{-10.0, 3.2, 1.3};

bool IsGunKind(int32_t Kind)
{
    // Kinds 4 to 11 stand for catalogue rows 0 to 7: Rebuild and PlaceFlash index the catalogue
    // with Kind - 4 when no catalogue gun is shown. Widening this range would send other kinds,
    // such as the BFG's 12, into that lookup.
    return Kind >= 4 && Kind <= 11;
}

// The viewed racer's horizontal speed and ground contact: the watched
// racer's from its state, else the player's own.
struct FViewedMotion
{
    double Speed = 0.0;
    bool bOnGround = false;
};

FViewedMotion ViewedMotion(const FZvkWeaponViewFrame& Frame)
{
    if (!Frame.bWatching || !Frame.Watched)
        return {Frame.HorizontalSpeed, Frame.bOnGround};
    const hv::Vector3& Velocity = Frame.Watched->Velocity;
    // Vertical speed is left out, so falling or jumping doesn't count as running: a velocity of
    // (300, 400, 250) gives 500.
    return {std::sqrt(Velocity.X * Velocity.X + Velocity.Y * Velocity.Y), (Frame.Watched->Flags & FZvkWatchedWeapon::OnGroundFlag) != 0};
}
}

FZvkWeaponView::FZvkWeaponView()
    : RocketTrial("RocketTrialViewmodel", "/Game/Art/Weapons/MeshyTrial/SM_RocketV2_RearTaper.SM_RocketV2_RearTaper", ZvkRocketTrialMuzzle),
      GrenadeTrial("GrenadeTrialViewmodel", "/Game/Art/Weapons/MeshyGrenadeTrial/SM_GrenadeV1.SM_GrenadeV1", ZvkGrenadeTrialMuzzle),
      PlasmaTrial("PlasmaTrialViewmodel", "/Game/Art/Weapons/MeshyPlasmaTrial/SM_PlasmaV1.SM_PlasmaV1", ZvkPlasmaTrialMuzzle),
      BfgTrial("BfgTrialViewmodel", "/Game/Art/Weapons/MeshyBFG/SM_BFGV1.SM_BFGV1", ZvkBfgTrialMuzzle)
{
}

FZvkWeaponView::~FZvkWeaponView() = default;

// Trial models don't count here. ShowTrial hides the built-in mesh, so once a trial is up this can
// turn false although a weapon is on screen; UpdateTrials therefore reads it once, before it shows
// any trial.
bool FZvkWeaponView::IsViewmodelShown() const
{
    const hv::ProceduralMeshComponent* Mesh = Builtin.GetMesh();
    return (Mesh && Mesh->IsVisible()) || Quake.IsShown();
}

bool FZvkWeaponView::IsTrialShown() const
{
    return GunTrials.IsShown() || RocketTrial.IsVisible() || GrenadeTrial.IsVisible() || PlasmaTrial.IsVisible() || BfgTrial.IsVisible();
}

// The first model found visible answers, in the order Quake III weapon, gun trials, other trials,
// built-in model. The result rests on the camera and world scale stored by the last Update, so
// before the first Update or with everything hidden there may be no point to give.
std::optional<hv::Vector3> FZvkWeaponView::GetMuzzleLocation() const
{
    // The Quake III flash hangs on the weapon's flash tag whether lit or not.
    if (Quake.IsShown())
    {
        const hv::ProceduralMeshComponent* Flash = Quake.GetFlash();
        return Flash ? std::optional<hv::Vector3>(Flash->GetComponentLocation()) : std::nullopt;
    }
    // The other models draw with a field of view of their own: a tracer
    // leaves where the muzzle is seen, not where its mesh stands.
    const hv::SceneComponent* Camera = ShownCamera.Get();
    const auto Seen = [&](const hv::Vector3& At) {
        // With the camera gone the mesh's own point is returned as it stands, without the
        // projection.
        return Camera ? ZvkProjectViewmodelPoint(*Camera, At, ZvkViewmodelPointScale * ShownWorldScale) : At;
    };
    if (const std::optional<hv::Vector3> GunTrial = GunTrials.GetMuzzleLocation())
        return Seen(*GunTrial);
    for (const FZvkTrialViewmodel* Trial : {&RocketTrial, &GrenadeTrial, &PlasmaTrial, &BfgTrial})
        if (Trial->IsVisible())
            return Seen(Trial->GetMuzzleLocation());
    const hv::ProceduralMeshComponent* Model = Builtin.GetMesh();
    if (Model && Model->IsVisible())
        return Seen(Model->GetComponentTransform().TransformPosition(FlashOffset));
    return std::nullopt;
}

// Gives a model for any kind: 1 and every kind not listed get the rocket's, so a caller can't tell
// from the result that a kind has no trial.
const FZvkTrialViewmodel& FZvkWeaponView::GetTrial(int32_t Kind) const
{
    switch (Kind)
    {
    case 2:
        return PlasmaTrial;
    case 3:
        return GrenadeTrial;
    case 12:
        return BfgTrial;
    default:
        return RocketTrial;
    }
}

bool FZvkWeaponView::IsFlashShown() const
{
    const hv::ProceduralMeshComponent* Mesh = Flash.Get();
    return Mesh && Mesh->IsVisible();
}

// Takes the player's own shots only. While watching, the kick comes from FollowWatchedShots
// instead, so letting both through would mix two racers' shots in one State.
void FZvkWeaponView::Kick(int32_t Kind, const FZvkWeaponViewFrame& Frame)
{
    if (Frame.bFrontEndOpen || Frame.bCourseEditor || Frame.bShotCamera || Frame.bNoclip || Frame.bWatching)
        return;
    ZvkKickViewmodel(State, Kind);
}

// Pairs with TakeShotKick, which writes the same seven values back. The roll, size and aspect of
// the flash live outside State, so a value added to one method must be added to the other or it is
// lost when a shot is handed over. The raise timer and the kind last fired are not carried.
FZvkGunKick FZvkWeaponView::GetShotKick() const
{
    FZvkGunKick Shot;
    Shot.Kick = State.Kick;
    Shot.SideKick = State.SideKick;
    Shot.FlashTimeLeft = State.FlashTimeLeft;
    Shot.FlashRoll = FlashRoll;
    Shot.FlashSize = FlashSize;
    Shot.FlashAspect = FlashAspect;
    Shot.bFired = State.bFired;
    return Shot;
}

void FZvkWeaponView::TakeShotKick(const FZvkGunKick& Shot)
{
    State.Kick = static_cast<float>(Shot.Kick);
    State.SideKick = static_cast<float>(Shot.SideKick);
    State.FlashTimeLeft = static_cast<float>(Shot.FlashTimeLeft);
    State.bFired = Shot.bFired;
    FlashRoll = static_cast<float>(Shot.FlashRoll);
    FlashSize = static_cast<float>(Shot.FlashSize);
    FlashAspect = static_cast<float>(Shot.FlashAspect);
}

std::optional<FZvkCasingFrame> FZvkWeaponView::GetCasingFrame(const hv::SceneComponent& Camera, int32_t Kind, double WorldScale,
                                                              const hv::Vector3& PlayerVelocity) const
{
    const hv::Vector3 Eject = ZvkWeaponModelProfile(Kind).EjectPoint;
    // An eject point within 0.0001 of the origin on all three axes means the model throws no
    // casings. This is tested on the profile of Kind, so it also stops the Spindle, although that
    // model then uses its own eject point.
    if (std::abs(Eject.X) < 1e-4 && std::abs(Eject.Y) < 1e-4 && std::abs(Eject.Z) < 1e-4)
        return std::nullopt;
    const hv::ProceduralMeshComponent* Model = Builtin.GetMesh();
    const hv::StaticMeshComponent* Spindle = GunTrials.GetSpindle().GetMesh();
    const double K = ZvkViewmodelPointScale * WorldScale;
    FZvkCasingFrame Frame;
    // Visibility decides which model the casing leaves. The Spindle comes first because the
    // built-in mesh still exists, hidden, while the Spindle stands in for it.
    if (Spindle && Spindle->IsVisible())
        Frame.Position = ZvkProjectViewmodelPoint(Camera, *Spindle, SpindleEjectPoint, K);
    else if (Model && Model->IsVisible())
        Frame.Position = ZvkProjectViewmodelPoint(Camera, *Model, Eject, K);
    else
        return std::nullopt;
    const hv::Quat View = Camera.GetComponentTransform().Rotation;
    Frame.Forward = View.Rotate({1.0, 0.0, 0.0});
    Frame.Up = View.Rotate({0.0, 0.0, 1.0});
    Frame.Right = View.Rotate({0.0, 1.0, 0.0});
    Frame.GunForward = (Model ? Model->GetComponentTransform().Rotation : View).Rotate({1.0, 0.0, 0.0});
    Frame.PlayerVelocity = PlayerVelocity;
    return Frame;
}

void FZvkWeaponView::Reset(const hv::Rotator& CameraRotation)
{
    State.SideKick = 0.0f;
    State.Kick = 0.0f;
    State.FlashTimeLeft = 0.0f;
    // This is longer than RaiseAfterChange, and BuiltinLowered clamps the ratio to 1, so the
    // weapon stays fully lowered until the timer has run from 0.22 down to 0.18 and only then
    // starts to rise.
    State.RaiseTimer = 0.22f;
    // No kind equals -1, so the next Rebuild treats its model as one that hasn't fired and clears
    // the kick.
    State.LastFiredKind = -1;
    State.bFired = false;
    State.ViewMotion = {};
    State.PreviousViewRotation = CameraRotation;
    if (hv::ProceduralMeshComponent* Mesh = Flash.Get())
        Mesh->SetVisibility(false);
}

// Returns a copy of the frame with bob and horizontal speed taken from the followed racer. In all
// other cases the record is reset, so a later follow doesn't continue from old motion, and the
// frame comes back unchanged. Only the Quake III path gets the result; the rest of Update reads
// the original frame.
FZvkWeaponViewFrame FZvkWeaponView::WithFollowedBob(const FZvkWeaponViewFrame& Frame, float DeltaSeconds)
{
    // A demo's racer keeps the player's own record.
    if (!Frame.bWatching || Frame.bDemoPlaying || !Frame.Watched || Frame.FollowTarget.empty())
    {
        FollowedBob.Reset();
        return Frame;
    }
    FollowedBob.Update(Frame.FollowTarget, Frame.Watched->Velocity, Frame.Watched->RacerFlags, DeltaSeconds);
    FZvkWeaponViewFrame Followed = Frame;
    const FZvkQ3BobInput Bob = FollowedBob.GetBob();
    Followed.Bob = {Bob.Cycle, static_cast<float>(Bob.SinceLanding), static_cast<float>(Bob.LandingDeflection)};
    Followed.HorizontalSpeed = Bob.Speed;
    return Followed;
}

void FZvkWeaponView::HideAll()
{
    FollowedBob.Reset();
    GunTrials.HideAll();
    HideTrials();
    // HideTrials only hides, since Update calls it at the start of each frame and may show the
    // same trial again moments later. Here no showing follows, so each trial is settled too.
    for (FZvkTrialViewmodel* Trial : {&RocketTrial, &GrenadeTrial, &PlasmaTrial, &BfgTrial})
        Trial->Settle();
    Builtin.Hide();
    Quake.Hide();
    OwnWeapon.Hide();
    OwnFlash.Hide();
    PlasmaFlashes.HideFirstPerson();
    PlasmaFlashes.HideOwnFigure();
    TurnOffWeaponLight();
    if (hv::ProceduralMeshComponent* Mesh = Flash.Get())
        Mesh->SetVisibility(false);
    if (Display)
    {
        // The mist has to come off the meshes while the display still exists; after the reset
        // there would be nothing left to remove it with.
        Display->ClearMist();
        Display.reset();
    }
}

// Reshapes the shared flash for a newly shown built-in model and starts its raise. It must follow
// a successful Builtin.Show, because it takes the muzzle, the flash's parent and the cone's
// material from that model; without a mesh it changes nothing.
void FZvkWeaponView::Rebuild(hv::Actor& Owner, int32_t Kind, int32_t ShownGun, FZvkGunEffectSet* GunEffects)
{
    hv::ProceduralMeshComponent* Model = Builtin.GetMesh();
    if (!Model)
        return;
    FlashOffset = Builtin.GetMuzzle();
    if (!Flash)
        Flash = ZvkCreateViewmodelMesh(Owner, Model, "WeaponMuzzleFlash");
    hv::ProceduralMeshComponent* Shown = Flash.Get();
    // A gun flash fills sections 0 and 1 but a cone only section 0, so without the clear a gun's
    // core would stay inside the next weapon's cone.
    Shown->ClearAllMeshSections();
    const FZvkWeaponStyle Style = ZvkWeaponStyleForKind(Kind);
    if (!IsGunKind(Kind))
    {
        hv::ProceduralMeshSection Cone;
        // The cone's vertices are built at FlashOffset, so its mesh keeps an identity transform. A
        // gun flash is built about its own origin and moved to the muzzle by its transform. Update
        // relies on this difference when it passes an origin to OwnFlash.
        ZvkBuildConeFlash(Cone, FlashOffset, Style.FlashLength, Style.FlashRadius);
        Shown->CreateMeshSection(0, std::move(Cone));
        Shown->SetMaterial(0, Model->GetMaterial(ConeFlashFinishSlot));
        Shown->SetRelativeTransform({});
    }
    else
    {
        // Without a catalogue gun the kind itself names the row: kind 6 with ShownGun -1 reads row
        // 2.
        const double Scale = ZvkGunInfoAt(ShownGun >= 0 ? ShownGun : Kind - 4).FlashScale;
        hv::ProceduralMeshSection Flames, Core;
        ZvkBuildGunFlash(Flames, Core, Style.FlashLength * Scale, Style.FlashRadius * Scale);
        Shown->CreateMeshSection(0, std::move(Flames));
        Shown->CreateMeshSection(1, std::move(Core));
        if (GunEffects)
            for (int32_t Slot = 0; Slot < 2; ++Slot)
                if (const auto& Material = GunEffects->GetFlashMaterials()[static_cast<size_t>(Slot)])
                    Shown->SetMaterial(Slot, Material);
        Shown->SetRelativeTransform(hv::Transform(FlashOffset, {0.0, 0.0, FlashRoll}));
    }
    State.ShownModelKind = Kind;
    State.ShownGunIndex = ShownGun;
    State.RaiseTimer = RaiseAfterChange;
    // A kick already in State survives when the new model is of the kind that last fired, so a
    // shot that lands in the same frame as the change still shows.
    if (Kind != State.LastFiredKind)
        State.Kick = 0.0f;
    State.SideKick = 0.0f;
}

void FZvkWeaponView::NoteFollowChange(const FZvkWeaponViewFrame& Frame, const hv::Rotator& CameraRotation)
{
    // Both tests are needed: the first catches starting or stopping to watch, the second a move
    // from one racer straight to another.
    if (Frame.bWatching == bWasWatching && Frame.FollowTarget == LastFollowTarget)
        return;
    bWasWatching = Frame.bWatching;
    LastFollowTarget = Frame.FollowTarget;
    // Drops the baseline, so the new racer's first counter is only recorded. Otherwise the
    // difference between two racers' counters would look like a shot.
    LastShotCounter = -1;
    State.SideKick = 0.0f;
    State.Kick = 0.0f;
    State.ViewMotion = {};
    State.PreviousViewRotation = CameraRotation;
    State.RaiseTimer = RaiseAfterChange;
}

void FZvkWeaponView::FollowWatchedShots(const FZvkWeaponViewFrame& Frame, bool bCatalogueGun)
{
    if (!Frame.bWatching || !Frame.Watched)
        return;
    const int32_t Counter = Frame.Watched->ShotCounter;
    // Any change of the counter counts as one shot, however large. After a follow change, 41 is
    // stored without a kick, then 42 gives one, and a jump from 42 to 45 also gives just one.
    const bool bShot = LastShotCounter >= 0 && Counter != LastShotCounter;
    LastShotCounter = Counter;
    if (!bShot)
        return;
    if (bCatalogueGun)
    {
        const FZvkGunInfo& Row = ZvkGunInfoAt(Frame.Watched->GunIndex);
        // Catalogue guns add up their kick to a ceiling, so rapid fire climbs: with 0.3 a shot and
        // a maximum of 0.5, two quick shots give 0.5, not 0.6. The other weapons below set a fixed
        // kick, so repeated shots don't build up.
        State.Kick = std::min(State.Kick + Row.KickPerShot, Row.KickMax);
        State.FlashTimeLeft = Row.FlashTime;
    }
    else if (Frame.Watched->Weapon == 2)
    {
        State.Kick = 0.32f;
        State.FlashTimeLeft = 0.045f;
    }
    else
    {
        State.Kick = 1.0f;
        State.FlashTimeLeft = 0.065f;
    }
    State.bFired = true;
}

// Sets the flash's visibility and, for gun kinds, its size and roll. The light factor stays 0
// unless a catalogue gun's flash is on, so callers can pass it on to the flash light whatever
// happened here. A cone keeps the transform it already has.
void FZvkWeaponView::PlaceFlash(int32_t Kind, bool bVisible, bool bFlashOn, bool bCatalogueGun, float& OutLightFactor)
{
    OutLightFactor = 0.0f;
    hv::ProceduralMeshComponent* Shown = Flash.Get();
    if (!Shown)
        return;
    Shown->SetVisibility(bVisible && bFlashOn);
    if (!IsGunKind(Kind) || !bVisible || !bFlashOn)
        return;
    const FZvkGunInfo& Row = ZvkGunInfoAt(bCatalogueGun ? State.ShownGunIndex : Kind - 4);
    // The flash fades linearly with the time left. The test on FlashTime keeps a row with 0 from
    // dividing by zero and gives full strength instead.
    const float Strength = bCatalogueGun && Row.FlashTime > 0.0f ? std::clamp(State.FlashTimeLeft / Row.FlashTime, 0.0f, 1.0f) : 1.0f;
    // The size never falls below 0.7 of FlashSize: at half strength it is 0.7 + 0.15 = 0.85 of it,
    // while the light factor below drops to a full half.
    const double Size = (0.7 + 0.3 * Strength) * FlashSize;
    Shown->SetRelativeTransform(hv::Transform(FlashOffset, {0.0, 0.0, FlashRoll}, {Size * FlashAspect, Size, Size}));
    if (bCatalogueGun)
        OutLightFactor = std::sqrt(Row.FlashScale) * Strength * FlashSize;
}

void FZvkWeaponView::HideShown(bool bForgetModel, FZvkGunEffectSet* GunEffects)
{
    if (bForgetModel)
    {
        Builtin.Forget();
        State.ShownModelKind = -1;
        // A shown gun of -1 already means a model without a catalogue gun, so -2 is used here to
        // match no real state.
        State.ShownGunIndex = -2;
    }
    Builtin.Hide();
    OwnWeapon.Hide();
    OwnFlash.Hide();
    PlasmaFlashes.HideFirstPerson();
    PlasmaFlashes.HideOwnFigure();
    if (hv::ProceduralMeshComponent* Shown = Flash.Get())
        Shown->SetVisibility(false);
    State.FlashTimeLeft = 0.0f;
    State.bFired = false;
    if (GunEffects)
        GunEffects->UpdateFlashLight(0.0, {});
}

// Has to run after the frame's visibility is decided, since mist goes only to meshes that are
// visible at that moment. That is why the paths through Update call it last. The display object
// exists only while the translucent gun is wanted.
void FZvkWeaponView::UpdateMist(hv::Actor& Owner, const FZvkWeaponViewFrame& Frame)
{
    if (!Frame.bShowGun || !Frame.bTranslucentGun)
    {
        if (Display)
        {
            Display->ClearMist();
            Display.reset();
        }
        return;
    }
    if (!Display)
        Display = hv::NewObject<UZvkWeaponDisplay>(&Owner, "WeaponDisplay");
    for (hv::MeshComponent* Mesh : std::initializer_list<hv::MeshComponent*>{
             Builtin.GetMesh(), Quake.GetModel(), Quake.GetBarrel(), GunTrials.GetSpindle().GetMesh(), GunTrials.GetSpindleRotor(),
             GunTrials.GetSlipring().GetMesh(), RocketTrial.GetMesh(), GrenadeTrial.GetMesh(), PlasmaTrial.GetMesh(), BfgTrial.GetMesh()})
        if (Mesh && Mesh->IsVisible())
            Display->ApplyMist(Mesh);
}

void FZvkWeaponView::HideTrials()
{
    // Read before the hiding below, which would turn it false. It includes the gun trials, which
    // aren't hidden here, because the Spindle moves the flash as well.
    const bool bAnyShown = IsTrialShown();
    for (FZvkTrialViewmodel* Trial : {&RocketTrial, &GrenadeTrial, &PlasmaTrial, &BfgTrial})
        Trial->Hide();
    PlasmaFlashes.HideFirstPerson();
    // The flash goes back under the built-in model it hangs from.
    if (bAnyShown)
        if (hv::ProceduralMeshComponent* Shown = Flash.Get())
            Shown->SetRelativeTransform({});
}

// Places a trial by its sway plus the player's offset for the slot, and hides the built-in mesh
// only once the trial is really up. On false the built-in model is left as it was, so the weapon
// doesn't vanish, and the caller settles the trial.
bool FZvkWeaponView::ShowTrial(FZvkTrialViewmodel& Trial, hv::Actor& Owner, hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame,
                               float DeltaSeconds, const hv::Transform& Mount, int32_t Slot, float Recoil, double Lowered)
{
    const FViewedMotion Motion = ViewedMotion(Frame);
    // The frame's slick flag belongs to the player, so the slide is held off while another racer
    // is watched.
    ZvkEaseSwayFactors(Trial.Sway, Motion.Speed, Motion.bOnGround, Frame.bSlick && !Frame.bWatching, DeltaSeconds);
    hv::Transform Relative = ZvkComputeViewmodelSway(Trial.Sway, Frame.Bob, Camera.GetComponentTransform().Rotation, Lowered, Recoil,
                                                     State.ViewMotion, Mount);
    Relative.Location = Relative.Location + ZvkGetWeaponPosition(Frame.Positions, ZvkWeaponPositionSlotName(Slot));
    if (!Trial.Show(Owner, Camera, Relative))
        return false;
    if (hv::ProceduralMeshComponent* Model = Builtin.GetMesh())
        Model->SetVisibility(false, false);
    return true;
}

double FZvkWeaponView::BuiltinLowered() const
{
    const double Raise = std::clamp(State.RaiseTimer / RaiseAfterChange, 0.0f, 1.0f);
    // Squaring makes the weapon come up fast and settle gently: with 0.09 of 0.18 s left it is
    // lowered by 0.25, not 0.5.
    return Raise * Raise;
}

// Lays the BFG trial over the Quake III weapon. It needs the Quake model to be visible with the
// BFG slot shown, so it must run after Quake.Update, and each early way out settles the trial.
void FZvkWeaponView::UpdateQuakeBfgTrial(hv::Actor& Owner, hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame, float DeltaSeconds)
{
    hv::ProceduralMeshComponent* Model = Quake.GetModel();
    hv::ProceduralMeshComponent* QuakeFlash = Quake.GetFlash();
    if (!Model || !QuakeFlash || !Model->IsVisible() || Quake.GetShownSlot() != BfgSlot ||
        !ZvkBfgTrialActive(Frame.bQuakeLookActive, Frame.bQuakeWeaponsLoaded))
        return BfgTrial.Settle();
    const double Since = Quake.SinceShot();
    // The recoil is worked out from the time since the shot, not from State.Kick: about 0.41 after
    // 0.05 s and 0.17 after 0.1 s. At 0.35 s it has dropped below 0.002, so the cut to 0 isn't
    // seen. A negative time gives none.
    const float Recoil = Since >= 0.0 && Since < 0.35 ? static_cast<float>(std::exp(-18.0 * Since)) : 0.0f;
    if (!ShowTrial(BfgTrial, Owner, Camera, Frame, DeltaSeconds, ZvkBfgTrialMount(), BfgSlot, Recoil, Quake.GetSwitch().GetLowerFraction()))
        return BfgTrial.Settle();
    BfgTrial.SetGlow("CoreGlow", static_cast<float>(1.0 + 5.0 * std::clamp(Recoil, 0.0f, 1.0f) + 0.25 * std::sin(3.1 * Frame.WorldTime)));
    // Update has just set the projection for the Quake III weapon, so it is set again here for the
    // trial model that replaces it.
    ZvkUseViewmodelProjection(Camera, ZvkViewmodelFieldOfView, ZvkViewmodelScale);
    // The arena's weapon gives way to the model but lends it its flash,
    // whose flash point lies 3 units down its length.
    Model->SetVisibility(false, false);
    if (hv::ProceduralMeshComponent* Barrel = Quake.GetBarrel())
        Barrel->SetVisibility(false);
    BfgTrial.PlaceFlash(*QuakeFlash, Model->GetComponentScale() * hv::Vector3{1.15, 1.6, 1.6}, {}, 3.0);
}

// Returns true when a gun trial took the frame, and Update then stops. This path therefore has to
// do by itself what Update does later for the built-in model: advance State, place the flash,
// clear bFired and apply the mist.
bool FZvkWeaponView::UpdateGunTrials(hv::Actor& Owner, hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame, float DeltaSeconds,
                                     FZvkGunEffectSet* GunEffects)
{
    // The gun trials call back through this to be placed, so they share ShowTrial's sway and
    // offsets. One that doesn't ask to be lowered ignores the raise timer.
    const auto Pose = [&](FZvkTrialViewmodel& Trial, const hv::Transform& Mount, int32_t Slot, float Recoil, bool bLowers) {
        return ShowTrial(Trial, Owner, Camera, Frame, DeltaSeconds, Mount, Slot, Recoil, bLowers ? BuiltinLowered() : 0.0);
    };
    if (!GunTrials.Update(Owner, Camera, Frame, DeltaSeconds, State.bFired, Pose))
        return false;
    ZvkAdvanceViewmodel(State, DeltaSeconds, MovementRecoveryRate);
    // The trial stands in for the built-in model; only the Spindle keeps its flash.
    Builtin.Hide();
    OwnWeapon.Hide();
    OwnFlash.Hide();
    PlasmaFlashes.HideOwnFigure();
    if (GunTrials.GetSpindle().IsVisible())
        PlaceSpindleFlash(Owner, Camera, Frame, GunEffects);
    else
    {
        // The baton has no flash, nor a lit flash light left over from the gun.
        if (hv::ProceduralMeshComponent* Mesh = Flash.Get())
            Mesh->SetVisibility(false);
        if (GunEffects)
            GunEffects->UpdateFlashLight(0.0, {});
    }
    // Cleared only after GunTrials.Update has been given it, so a shot reaches the trial for one
    // frame.
    State.bFired = false;
    UpdateMist(Owner, Frame);
    return true;
}

void FZvkWeaponView::PlaceSpindleFlash(hv::Actor& Owner, hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame, FZvkGunEffectSet* GunEffects)
{
    const int32_t Kind = ZvkViewedModelKind(Frame);
    const bool bCatalogueGun = ZvkViewsCatalogueGun(Frame);
    const int32_t ShownGun = bCatalogueGun ? ZvkViewedGunIndex(Frame) : -1;
    // The Spindle borrows the built-in model's flash, so that model is built here when the kind or
    // gun has changed, just long enough for Rebuild to shape the flash, and hidden again at once.
    if (Kind >= 0 && (Kind != Builtin.GetShownKind() || ShownGun != Builtin.GetShownGun() || !Builtin.GetMesh()))
    {
        // At rest in the hand, so the flash takes the model's own scale.
        if (Builtin.Show(Owner, Camera, Kind, ShownGun, ZvkPlaceViewmodel(Kind, {}, {})))
            Rebuild(Owner, Kind, ShownGun, GunEffects);
        Builtin.Hide();
    }
    const bool bFlashOn = State.FlashTimeLeft > 0.0f || (ZvkWeaponPreviewOn(Frame) && Frame.bPreviewFiring);
    float LightFactor = 0.0f;
    PlaceFlash(Builtin.GetShownKind(), true, bFlashOn, bCatalogueGun, LightFactor);
    const std::optional<hv::Vector3> Muzzle = GunTrials.GetMuzzleLocation();
    hv::ProceduralMeshComponent* Shown = Flash.Get();
    const hv::StaticMeshComponent* Body = GunTrials.GetSpindle().GetMesh();
    if (Shown && Body && Muzzle)
        Shown->SetWorldLocationAndRotation(
            *Muzzle, (Body->GetComponentTransform().Rotation * hv::Quat::FromRotator({0.0, 0.0, FlashRoll})).ToRotator());
    if (GunEffects)
        GunEffects->UpdateFlashLight(LightFactor, Muzzle.value_or(hv::Vector3{}));
}

void FZvkWeaponView::UpdateOwnPlasmaFlash(const FZvkWeaponViewFrame& Frame, bool bFlashOn)
{
    const IZvkFigureWeapons& Figures = ZvkFigureWeapons().Get();
    hv::Actor* Figure = Figures.GetActor(Frame.OwnFigure);
    hv::Transform Muzzle;
    // The last call in this condition fills Muzzle, so the transform may be used only after the
    // whole test has passed.
    if (!Figure || !Frame.bThirdPerson || !ZvkUsesPlasmaTrialModel(State.ShownModelKind, Frame.bQuakeLookActive) ||
        Figures.GetTrialSlot(*Frame.OwnFigure) != PlasmaSlot || !Figures.GetHeldWeaponMuzzle(*Frame.OwnFigure, Muzzle))
        return PlasmaFlashes.HideOwnFigure();
    PlasmaFlashes.UpdateOwnFigure(*Figure, Muzzle, Frame.WorldScale, bFlashOn && Frame.bOwnFigureShown && Frame.bShowGun);
}

void FZvkWeaponView::UpdateTrials(hv::Actor& Owner, hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame, float DeltaSeconds, bool bFlashOn)
{
    const int32_t Kind = State.ShownModelKind;
    // Taken before any trial is shown, because ShowTrial hides the built-in mesh that this test
    // looks at.
    const bool bHeld = IsViewmodelShown();
    const hv::Vector3 ModelScale = Builtin.GetMesh() ? Builtin.GetMesh()->GetComponentScale() : hv::Vector3{1.0, 1.0, 1.0};
    hv::ProceduralMeshComponent* Shown = Flash.Get();
    // Either shows the launcher and moves the shared flash to its muzzle, or settles it. A
    // launcher that is wanted but fails to show takes the second way too, and the flash stays with
    // the built-in model.
    const auto Launcher = [&](FZvkTrialViewmodel& Trial, bool bWanted, const hv::Transform& Mount, int32_t Slot) {
        if (!bWanted || !ShowTrial(Trial, Owner, Camera, Frame, DeltaSeconds, Mount, Slot, State.Kick, BuiltinLowered()))
            return Trial.Settle();
        if (Shown)
            Trial.PlaceFlash(*Shown, ModelScale, FlashOffset);
    };
    Launcher(RocketTrial, bHeld && Kind == 1 && ZvkRocketTrialActive(Frame.bQuakeLookActive), ZvkRocketTrialMount(), 2);
    Launcher(GrenadeTrial, bHeld && Kind == 3 && ZvkGrenadeTrialActive(Frame.bQuakeLookActive), ZvkFramedTrialMount(ZvkGrenadeTrialMount(), ZvkGrenadeFraming), 4);

    if (bHeld && ZvkUsesPlasmaTrialModel(Kind, Frame.bQuakeLookActive) &&
        ShowTrial(PlasmaTrial, Owner, Camera, Frame, DeltaSeconds, ZvkFramedTrialMount(ZvkPlasmaTrialMount(), ZvkPlasmaFraming), 3, State.Kick,
                  BuiltinLowered()))
    {
        // The glow rises with the kick from 0.85 at rest to 2.35, which it reaches at a kick of
        // 0.5.
        PlasmaTrial.SetGlow("CoreGlow", 0.85f + 3.0f * std::clamp(State.Kick, 0.0f, 0.5f));
        // The plasma model's flash is its own energy burst, not the cone.
        if (Shown)
            Shown->SetVisibility(false);
        PlasmaFlashes.UpdateFirstPerson(Owner, Camera, PlasmaTrial, bFlashOn);
    }
    else
        PlasmaTrial.Settle();

    if (bHeld && Kind == 12 && ZvkBfgTrialActive(Frame.bQuakeLookActive, Frame.bQuakeWeaponsLoaded) &&
        ShowTrial(BfgTrial, Owner, Camera, Frame, DeltaSeconds, ZvkBfgTrialMount(), 5, State.Kick, BuiltinLowered()))
    {
        // At rest the glow ripples by 0.25 around 1, about once every two seconds; a full kick
        // lifts the middle to 6.
        BfgTrial.SetGlow("CoreGlow", static_cast<float>(1.0 + 5.0 * std::clamp(State.Kick, 0.0f, 1.0f) + 0.25 * std::sin(3.1 * Frame.WorldTime)));
        if (Shown)
            BfgTrial.PlaceFlash(*Shown, ModelScale * hv::Vector3{1.0, 1.8, 1.8}, FlashOffset);
    }
    else
        BfgTrial.Settle();
}

// Puts out the light in the world that was lit, which is remembered since the owner isn't at hand
// here. Once cleared, further calls do nothing, so it can be called each frame.
void FZvkWeaponView::TurnOffWeaponLight()
{
    if (LitWorld)
        ZvkTurnOffWeaponLight(LitWorld);
    LitWorld = nullptr;
}

// Tries the figure's held muzzle first, then the weapon mesh in its hand, then the first-person
// flash, so the light follows the weapon that is seen. Without any of them there is no point, and
// the caller puts the light out.
std::optional<hv::Vector3> FZvkWeaponView::QuakeFlashLightPoint(const FZvkWeaponViewFrame& Frame) const
{
    hv::Transform Muzzle;
    const AZvkRacerFigure* Figure = Frame.OwnFigure;
    const bool bFigureSeen = Figure && Frame.bThirdPerson && Frame.bOwnFigureShown;
    if (bFigureSeen && ZvkFigureWeapons()->GetHeldWeaponMuzzle(*Figure, Muzzle))
        return Muzzle.Location;
    // In third person the light goes with the weapon in the figure's hand.
    if (const hv::ProceduralMeshComponent* Held = OwnWeapon.GetMesh(); Held && Frame.bThirdPerson)
        return Held->GetComponentTransform().TransformPosition(Quake.GetFlashMount().Location);
    if (const hv::ProceduralMeshComponent* Shown = Quake.GetFlash())
        return Shown->GetComponentLocation();
    return std::nullopt;
}

void FZvkWeaponView::UpdateQuakeFlashLight(hv::Actor& Owner, const FZvkWeaponViewFrame& Frame, FZvkGunEffectSet* GunEffects)
{
    const int32_t Slot = ZvkViewedWeaponSlot(Frame);
    // The plasma trial lights its own burst.
    const bool bOwnLight = Slot == PlasmaSlot && ZvkUsesPlasmaTrialModel(ZvkViewedModelKind(Frame), Frame.bQuakeLookActive);
    const std::optional<hv::Vector3> At = Quake.IsFlashLit() && !bOwnLight ? QuakeFlashLightPoint(Frame) : std::nullopt;
    if (!At)
    {
        // The light goes out with the flash, on the surfaces of the original look too.
        TurnOffWeaponLight();
        if (GunEffects)
            GunEffects->UpdateFlashLight(0.0, {});
        return;
    }
    const hv::LinearColor Colour = ZvkQ3FlashLightColour(Slot);
    const double Radius = Frame.WorldScale * 315.0;
    // The effect set is optional, but the material light below is set either way, so original-look
    // surfaces are lit without it.
    if (GunEffects && GunEffects->Ensure(Owner, Frame.WorldScale))
        GunEffects->ShowSlotFlashLight(*At, Colour, Radius);
    LitWorld = Owner.GetWorld();
    ZvkSetWeaponLight(LitWorld, *At, Colour, Radius);
}

void FZvkWeaponView::Update(hv::Actor& Owner, hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame, float DeltaSeconds,
                            FZvkGunEffectSet* GunEffects)
{
    const hv::Rotator CameraRotation = Camera.GetComponentRotation();
    // Kept for GetMuzzleLocation, which is called without a camera and must project with the same
    // one and the same scale as this frame.
    ShownCamera = &Camera;
    ShownWorldScale = Frame.WorldScale;
    // Each frame starts with these trials hidden, and the path taken below shows the one it needs.
    // This also puts the borrowed flash back before anything places it anew.
    HideTrials();
    NoteFollowChange(Frame, CameraRotation);
    const FZvkWeaponViewFrame QuakeFrame = WithFollowedBob(Frame, DeltaSeconds);
    // A watched racer's shot fires the Quake III hand and flash too.
    if (Frame.QuakeRuntime)
        FollowWatchedShots(Frame, ZvkViewsCatalogueGun(Frame));
    if (Quake.Update(Owner, Camera, QuakeFrame, DeltaSeconds, State))
    {
        GunTrials.HideAll();
        ZvkUseViewmodelProjection(Camera, Frame.FieldOfView, ZvkQ3ViewmodelScale);
        UpdateQuakeBfgTrial(Owner, Camera, QuakeFrame, DeltaSeconds);
        Builtin.Hide();
        Builtin.Forget();
        const bool bShows = ZvkWeaponViewMayShow(Frame) && !ZvkWeaponViewHiddenByWeapon(Frame);
        ZvkFigureWeapons()->HoldOwnWeapon(Frame, OwnWeapon, bShows ? ZvkViewedModelKind(Frame) : -1);
        // The arena's flash model is built about its own origin.
        if (const hv::ProceduralMeshComponent* Shown = Quake.GetFlash(); Shown && bShows)
            OwnFlash.Update(Frame, OwnWeapon, *Shown, {}, Quake.IsFlashLit());
        else
            OwnFlash.Hide();
        UpdateQuakeFlashLight(Owner, Frame, GunEffects);
        PlasmaFlashes.HideOwnFigure();
        UpdateMist(Owner, Frame);
        return;
    }
    // The Quake III path uses another field of view and scale, so the projection is set again for
    // the models below.
    ZvkUseViewmodelProjection(Camera, ZvkViewmodelFieldOfView, ZvkViewmodelScale);
    TurnOffWeaponLight();
    if (UpdateGunTrials(Owner, Camera, Frame, DeltaSeconds, GunEffects))
        return;
    const int32_t Kind = ZvkViewedModelKind(Frame);
    const bool bHiddenByWeapon = ZvkWeaponViewHiddenByWeapon(Frame) || Kind < 0;
    if (bHiddenByWeapon || !ZvkWeaponViewMayShow(Frame))
    {
        // A weapon that hides the view, or a negative kind, also forgets the model, so that it is
        // rebuilt and raised on return. Where the view merely may not show, the model is kept.
        HideShown(bHiddenByWeapon, GunEffects);
        UpdateMist(Owner, Frame);
        return;
    }
    const bool bCatalogueGun = ZvkViewsCatalogueGun(Frame);
    const int32_t GunIndex = ZvkViewedGunIndex(Frame);
    const int32_t ShownGun = bCatalogueGun ? GunIndex : -1;
    const FZvkGunInfo& Row = ZvkGunInfoAt(GunIndex);
    const bool bVisible = ZvkFirstPersonWeaponVisible(Frame);

    // Has to come before the motion is worked out: Rebuild sets the raise timer and may clear the
    // kick, so the new model's first pose already starts lowered.
    if (Kind != Builtin.GetShownKind() || ShownGun != Builtin.GetShownGun() || !Builtin.GetMesh())
    {
        // The old pose stays until this frame's pose is worked out.
        const hv::ProceduralMeshComponent* Old = Builtin.GetMesh();
        const hv::Transform Kept = Old ? hv::Transform(Old->GetRelativeLocation(), Old->GetRelativeRotation(), Old->GetRelativeScale3D()) : hv::Transform{};
        if (Builtin.Show(Owner, Camera, Kind, ShownGun, Kept))
            Rebuild(Owner, Kind, ShownGun, GunEffects);
    }
    ZvkFigureWeapons()->HoldOwnWeapon(Frame, OwnWeapon, Kind);
    // If the call near the top already ran this frame, the counter equals LastShotCounter and the
    // shot isn't kicked twice.
    FollowWatchedShots(Frame, bCatalogueGun);
    ZvkAdvanceViewmodel(State, DeltaSeconds, bCatalogueGun ? Row.KickRecovery : MovementRecoveryRate);
    ZvkFollowViewTurn(State, CameraRotation, DeltaSeconds);

    const bool bWatched = Frame.bWatching && Frame.Watched;
    const FViewedMotion Viewed = ViewedMotion(Frame);
    const float Bob = ZvkViewmodelBobAmplitude(Viewed.Speed, Viewed.bOnGround, !Frame.bWatching && Frame.bNoclip);
    // Only catalogue guns reload. The times come from the watched racer's state when there is one,
    // else from the player's own; other weapons get empty terms.
    const FZvkReloadTerms Reload = bCatalogueGun ? (bWatched ? ZvkViewmodelReloadTerms(Frame.Watched->ReloadLeftMs, Frame.Watched->ReloadTotalMs)
                                                             : ZvkViewmodelReloadTerms(Frame.ReloadLeftMs, Frame.ReloadTotalMs))
                                                 : FZvkReloadTerms{};
    const FZvkViewmodelMotion Motion =
        ZvkBuiltinViewmodelMotion(State, bCatalogueGun ? Row.ViewKickPitch : 1.8f, bCatalogueGun ? Row.ViewKickBack : 3.0f, Reload, Bob);
    const hv::Vector3 Position = ZvkGetWeaponPosition(Frame.Positions, ZvkWeaponPositionSlotName(ZvkViewedWeaponSlot(Frame)));
    Builtin.Show(Owner, Camera, Kind, ShownGun, ZvkPlaceViewmodel(Kind, Motion, Position));
    if (hv::ProceduralMeshComponent* Model = Builtin.GetMesh())
        Model->SetVisibility(bVisible, true);

    const bool bFlashOn = State.FlashTimeLeft > 0.0f || (ZvkWeaponPreviewOn(Frame) && Frame.bPreviewFiring);
    float LightFactor = 0.0f;
    PlaceFlash(Kind, bVisible, bFlashOn, bCatalogueGun, LightFactor);
    // A cone carries the muzzle offset in its vertices, so that offset is passed for the figure's
    // copy; a gun flash is built about zero.
    if (const hv::ProceduralMeshComponent* Shown = Flash.Get())
        OwnFlash.Update(Frame, OwnWeapon, *Shown, IsGunKind(Kind) ? hv::Vector3{} : FlashOffset, bFlashOn);
    // Follows the built-in model and its flash, since the trials read that model's visibility and
    // scale and then move or hide the flash just placed.
    UpdateTrials(Owner, Camera, Frame, DeltaSeconds, bFlashOn);
    UpdateOwnPlasmaFlash(Frame, bFlashOn);
    if (GunEffects)
    {
        // Lit where the flash is seen, a little in front of the muzzle.
        const hv::ProceduralMeshComponent* Model = Builtin.GetMesh();
        GunEffects->UpdateFlashLight(LightFactor, Model ? ZvkProjectViewmodelPoint(Camera, *Model, FlashOffset + hv::Vector3{4.0, 0.0, 0.0}, ZvkViewmodelPointScale * Frame.WorldScale)
                                                        : hv::Vector3{});
    }
    // Cleared last, so a shot marks one drawn frame.
    State.bFired = false;
    UpdateMist(Owner, Frame);
}
