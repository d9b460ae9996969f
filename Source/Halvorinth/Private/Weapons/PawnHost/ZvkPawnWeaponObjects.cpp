// The reflected objects the pawn's weapons make and hold, each read where
// it lives, so the reflected view never keeps a second pointer that could
// outlive the object.
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnHeldGroups.h"
#include "Game/Weapons/PawnHost/ZvkPawnWeaponObjects.h"
#include "Game/Quake3/Public/ZvkQ3Effects.h"
#include "Game/Weapons/PawnHost/ZvkPawnWeaponSounds.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkPawnRacersShots.h"
#include "Game/Weapons/Public/ZvkPlasmaEffects.h"
#include "Game/Weapons/Public/ZvkRocketLoopAudio.h"
#include "Game/Weapons/Public/ZvkWeaponDisplay.h"
#include "Game/Weapons/Public/ZvkWeaponEventSounds.h"
#include "Game/Weapons/Public/ZvkWeaponSoundPlayer.h"
#include "Game/Weapons/Public/ZvkWeaponTools.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr hv::MemberAccess Private = hv::MemberAccess::Private;

// The weapon model kinds that have a first-person trial model.
constexpr int32_t RocketKind = 1;
constexpr int32_t PlasmaKind = 2;
constexpr int32_t GrenadeKind = 3;
constexpr int32_t BfgKind = 12;

// Turns a reader of the weapons into a reader of the pawn. Registration works on the class, with
// no pawn at hand, so the weapons are reached through the pawn passed in rather than captured
// here.
template <class Read>
auto FromWeapons(Read ReadPart)
{
    return ZvkThroughPawnPart<FZvkGameWeapons>([](const AZvkPawn& Pawn) { return Pawn.GameWeapons(); }, ReadPart);
}

// The counterpart of FromWeapons for shots fired by other racers. It starts from
// ZvkPawnRacersShotsOf and not from GameWeapons(), so the remote entries do not go through the
// pawn's own weapons.
template <class Read>
auto FromRacersShots(Read ReadPart)
{
    return ZvkThroughPawnPart<FZvkPawnRacersShots>(&ZvkPawnRacersShotsOf, ReadPart);
}

// Goes one step further than FromWeapons, from the weapons to their view. ReadPart is captured by
// value because the returned reader is used after this call has ended, when a reference to the
// parameter would dangle.
template <class Read>
auto FromView(Read ReadPart)
{
    return FromWeapons([ReadPart](const FZvkGameWeapons& Weapons) { return ReadPart(Weapons.GetView()); });
}

// Copies the raw pointers out of a container of smart pointers, keeping order and count; an empty
// item becomes a null entry. The result owns nothing, so it is valid only while Held keeps the
// objects. Target is named by the caller since it cannot be deduced from the argument.
template <class Target, class Items>
std::vector<Target*> Pointers(const Items& Held)
{
    std::vector<Target*> Out;
    for (const auto& Item : Held)
        Out.push_back(Item.get());
    return Out;
}

using FSoundList = std::vector<std::shared_ptr<hv::SoundBase>>;

// The built-in weapon sounds and the plasma trial's, in their fixed order.
constexpr std::array<const char*, 7> BuiltInWeaponSounds = {"S_weapon_rocket", "S_weapon_plasma", "S_weapon_grenade", "S_weapon_blast",
                                                            "S_weapon_refill", "S_weapon_gate",   "S_weapon_bounce"};
// The position of a name here is its index in the reflected list, so reordering or inserting names
// changes what each index of PlasmaSounds means. The same goes for the list above and
// WeaponSounds.
constexpr std::array<const char*, 2> PlasmaTrialSounds = {"S_PlasmaCoilFire", "S_PlasmaCoilImpact"};

// A fixed list of sounds as the weapons' player holds them: empty until one
// of them was asked for, then every entry in its place, null where it is not
// loaded.
template <size_t Count>
FSoundList FixedSounds(const AZvkPawn& Pawn, const std::array<const char*, Count>& Names, bool bPlasmaFolder)
{
    // Null before the weapons are made, which reads as an empty list, the same as when nothing has
    // been asked for.
    const FZvkWeaponSoundPlayer* Player = ZvkPawnWeaponSoundPlayer(Pawn);
    if (!Player)
        return {};
    FSoundList Out;
    bool bAnyAsked = false;
    for (const char* Name : Names)
    {
        // Looks only at what the player already holds, so reading the property does not load a
        // sound. The end() comparisons need GetLoaded() to hand back the same container at each
        // call, as iterators of different containers cannot be compared.
        const auto Found = Player->GetLoaded().find(ZvkWeaponSoundPath(Name, bPlasmaFolder));
        // Counts the key and not the sound: a path present with a null sound still counts as asked
        // for, and so makes the whole list appear.
        bAnyAsked |= Found != Player->GetLoaded().end();
        Out.push_back(Found != Player->GetLoaded().end() ? Found->second : nullptr);
    }
    // With only S_weapon_rocket present the result is that sound followed by six nulls. With none
    // of the seven present it is an empty list and not seven nulls, which is what lets a reader
    // tell the two states apart.
    return bAnyAsked ? Out : FSoundList{};
}

// The gun's sounds by name: every other sound of the player's from the
// audio folder, null for a name that did not load.
std::map<std::string, std::shared_ptr<hv::SoundBase>> GunSounds(const AZvkPawn& Pawn)
{
    // An ordered map, so the read-out is sorted by sound name whatever order the player holds its
    // sounds in.
    std::map<std::string, std::shared_ptr<hv::SoundBase>> Out;
    const FZvkWeaponSoundPlayer* Player = ZvkPawnWeaponSoundPlayer(Pawn);
    if (!Player)
        return Out;
    for (const auto& [Path, Sound] : Player->GetLoaded())
    {
        // Takes what follows the last dot: a path ending in "Shot.Shot" gives "Shot". Without a
        // dot, rfind returns npos, adding 1 wraps to 0, and the whole path becomes the name.
        const std::string Name = Path.substr(Path.rfind('.') + 1);
        // Built-in names are left out here because WeaponSounds already shows them; without this
        // test a fired rocket would turn up in both lists.
        const bool bBuiltIn = std::find(BuiltInWeaponSounds.begin(), BuiltInWeaponSounds.end(), Name) != BuiltInWeaponSounds.end();
        // Rebuilds the path from the bare name with the default folder and keeps the sound only if
        // that gives the same key. Sounds kept under another folder drop out this way. Two
        // different paths ending in the same name cannot both match, so emplace does not have to
        // choose between them.
        if (!bBuiltIn && Path == ZvkWeaponSoundPath(Name.c_str()))
            Out.emplace(Name, Sound);
    }
    return Out;
}

// The Quake III effects components the pawn makes under their own names.
UZvkQ3Effects* NamedQ3Effects(const AZvkPawn& Pawn, std::string_view Name)
{
    // Searches the pawn's components at each read instead of remembering a pointer. The cast gives
    // null both when no component has the name and when one has it but is of another type, and the
    // lookup does not make the component.
    return dynamic_cast<UZvkQ3Effects*>(Pawn.FindComponentByName(Name));
}
}

// The weapon tools' lineup of figures, first of the figures' entries.
void ZvkReflectPawnWeaponLineup(hv::ClassBuilder<AZvkPawn>& Builder)
{
    Builder.ReadOnlyProperty(
        "LineupFigures",
        [](const AZvkPawn& Pawn)
        {
            // The tools may not exist for this pawn; the figures then read as an empty list,
            // spelled with its full type so that both branches of the conditional agree.
            const UZvkWeaponTools* Tools = ZvkFindWeaponTools(Pawn);
            return Tools ? Tools->LineupFigures : std::vector<hv::Handle<hv::Actor>>{};
        },
        hv::PropertyNone, Private);
}

// The weapon the own figure holds and its flash.
void ZvkReflectPawnOwnWeapon(hv::ClassBuilder<AZvkPawn>& Builder)
{
    // Both entries read through the weapon view, like many in ZvkReflectPawnWeapons, but they are
    // handed in as a group of their own in ZvkPawnWeapons.cpp. Moving them into the larger
    // function would change which group they arrive with.
    Builder
        .ReadOnlyProperty("OwnWeapon", FromView([](const FZvkWeaponView& View) { return View.GetOwnWeapon().GetMesh(); }), hv::PropertyNone,
                          Private)
        .ReadOnlyProperty("OwnWeaponFlash", FromView([](const FZvkWeaponView& View) { return View.GetOwnWeaponFlash().GetMesh(); }),
                          hv::PropertyNone, Private);
}

// Records a reader for each property; the objects themselves are fetched when a property is read.
// The property names are the keys that lookups such as FindProperty use, so renaming one breaks
// its readers without a compile error. The small lambdas below are gone once this function
// returns, which is why the readers hold copies of them or of their arguments.
void ZvkReflectPawnWeapons(hv::ClassBuilder<AZvkPawn>& Builder)
{
    // The weapons know their rocket voices by a more general type, so the cast finds the loop
    // audio that MakeWeapons hands in. It gives null for other voices or none, and both users
    // below test for that.
    const auto RocketAudio = [](const FZvkGameWeapons& Weapons)
    { return dynamic_cast<const FZvkRocketLoopAudio*>(Weapons.GetRocketVoices()); };
    // Makes one reader for each weapon kind, with Kind copied into it: Trial(BfgKind) yields a
    // reader that asks the view for trial 12 and returns its mesh. A reference to Kind would
    // dangle as soon as the helper returned.
    const auto Trial = [](int32_t Kind) { return FromView([Kind](const FZvkWeaponView& View) { return View.GetTrial(Kind).GetMesh(); }); };
    // Works like Trial but reads the glow of the same trial model, so a mesh entry and its
    // material entry stay in step by using the same kind constant.
    const auto TrialGlow = [](int32_t Kind)
    { return FromView([Kind](const FZvkWeaponView& View) { return View.GetTrial(Kind).GetGlow(); }); };
    // Routes a reader through the weapons to their gun effect set, so the Gun entries below need
    // to name only the part they want.
    const auto Gun = [](auto Read)
    { return FromWeapons([Read](const FZvkGameWeapons& Weapons) { return Read(Weapons.GetGunEffectSet()); }); };
    // Entries with Remote in their name go through FromRacersShots, while their counterparts for
    // the pawn's own shots go through FromWeapons. Swapping the two helpers would still compile
    // wherever both sides offer the same getter, and the property would then show the wrong
    // racer's effects.
    Builder
        .ReadOnlyProperty("WeaponEffects", FromWeapons([](const FZvkGameWeapons& Weapons) { return Weapons.GetEffectMesh().GetMesh(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("WeaponMaterials",
                          FromWeapons([](const FZvkGameWeapons& Weapons)
                                      { return Pointers<hv::MaterialInstanceDynamic>(Weapons.GetEffectMesh().GetMaterials()); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty(
            "WeaponSounds", [](const AZvkPawn& Pawn) { return FixedSounds(Pawn, BuiltInWeaponSounds, false); }, hv::PropertyNone, Private)
        .ReadOnlyProperty("RocketLoopAudio",
                          FromWeapons(
                              [RocketAudio](const FZvkGameWeapons& Weapons)
                              {
                                  // Without loop audio the property is an empty list, so a reader
                                  // cannot tell missing audio from audio that has no components
                                  // yet.
                                  const FZvkRocketLoopAudio* Audio = RocketAudio(Weapons);
                                  return Audio ? Audio->GetComponents() : std::vector<hv::AudioComponent*>{};
                              }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("RocketFlightSound",
                          FromWeapons(
                              [RocketAudio](const FZvkGameWeapons& Weapons)
                              {
                                  const FZvkRocketLoopAudio* Audio = RocketAudio(Weapons);
                                  // The null pointer is written with its full type so that both
                                  // branches of the conditional have a common type.
                                  return Audio ? Audio->GetFlightSound() : std::shared_ptr<hv::SoundBase>{};
                              }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("RemoteShotEffects", FromRacersShots([](const FZvkPawnRacersShots& Shots) { return Shots.GetMesh().GetMesh(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("RemoteShotMaterials",
                          FromRacersShots([](const FZvkPawnRacersShots& Shots)
                                          { return Pointers<hv::MaterialInstanceDynamic>(Shots.GetMesh().GetMaterials()); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("WeaponDisplay",
                          FromView([](const FZvkWeaponView& View) { return const_cast<UZvkWeaponDisplay*>(View.GetDisplay()); }),
                          hv::Transient, Private)
        .ReadOnlyProperty("SpindleBody", FromView([](const FZvkWeaponView& View) { return View.GetGunTrials().GetSpindle().GetMesh(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("SpindleRotor", FromView([](const FZvkWeaponView& View) { return View.GetGunTrials().GetSpindleRotor(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("SlipringBody", FromView([](const FZvkWeaponView& View) { return View.GetGunTrials().GetSlipring().GetMesh(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("SlipringLight", FromView([](const FZvkWeaponView& View) { return View.GetGunTrials().GetGlowLight(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("RocketTrialViewmodel", Trial(RocketKind), hv::PropertyNone, Private)
        .ReadOnlyProperty("GrenadeTrialViewmodel", Trial(GrenadeKind), hv::PropertyNone, Private)
        .ReadOnlyProperty("BfgTrialViewmodel", Trial(BfgKind), hv::PropertyNone, Private)
        .ReadOnlyProperty("PlasmaTrialViewmodel", Trial(PlasmaKind), hv::PropertyNone, Private)
        .ReadOnlyProperty("BfgTrialMaterial", TrialGlow(BfgKind), hv::PropertyNone, Private)
        .ReadOnlyProperty("PlasmaFlashMaterial", FromView([](const FZvkWeaponView& View) { return View.GetPlasmaFlashes().GetMaterial(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("PlasmaTrialMaterial", TrialGlow(PlasmaKind), hv::PropertyNone, Private)
        .ReadOnlyProperty("BfgEffects", FromWeapons([](const FZvkGameWeapons& Weapons) { return Weapons.GetBfgShots().GetEffects(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("BfgRemoteEffects",
                          FromRacersShots([](const FZvkPawnRacersShots& Shots) { return Shots.GetBfgShots().GetEffects(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("PlasmaEffects",
                          FromWeapons([](const FZvkGameWeapons& Weapons) { return Weapons.GetPlasmaShots().GetEffects(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("PlasmaRemoteEffects",
                          FromRacersShots([](const FZvkPawnRacersShots& Shots) { return Shots.GetPlasmaShots().GetEffects(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("RocketProjectileTrialEffects",
                          FromWeapons([](const FZvkGameWeapons& Weapons) { return Weapons.GetRocketTrial().GetEffects(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty(
            "PlasmaSounds", [](const AZvkPawn& Pawn) { return FixedSounds(Pawn, PlasmaTrialSounds, true); }, hv::PropertyNone, Private)
        .ReadOnlyProperty("PlasmaTrialFlash", FromView([](const FZvkWeaponView& View) { return View.GetPlasmaFlashes().GetFirstPerson(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("OwnPlasmaFlash", FromView([](const FZvkWeaponView& View) { return View.GetPlasmaFlashes().GetOwnFigure(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("WeaponViewmodel", FromView([](const FZvkWeaponView& View) { return View.GetViewmodel(); }), hv::PropertyNone,
                          Private)
        .ReadOnlyProperty("WeaponMuzzleFlash", FromView([](const FZvkWeaponView& View) { return View.GetMuzzleFlash(); }), hv::PropertyNone,
                          Private)
        .ReadOnlyProperty(
            "ViewmodelMaterials",
            FromView([](const FZvkWeaponView& View) { return Pointers<hv::MaterialInstanceDynamic>(View.GetBuiltin().GetFinishes()); }),
            hv::PropertyNone, Private)
        .ReadOnlyProperty("GunEffects", Gun([](const FZvkGunEffectSet& Set) { return Set.GetTracers(); }), hv::PropertyNone, Private)
        .ReadOnlyProperty("GunMarks", Gun([](const FZvkGunEffectSet& Set) { return Set.GetMarks(); }), hv::PropertyNone, Private)
        .ReadOnlyProperty("GunBrass", Gun([](const FZvkGunEffectSet& Set) { return Set.GetBrass(); }), hv::PropertyNone, Private)
        .ReadOnlyProperty("GunTracerMaterial", Gun([](const FZvkGunEffectSet& Set) { return Set.GetTracerMaterial(); }), hv::PropertyNone,
                          Private)
        .ReadOnlyProperty("GunSparkMaterial", Gun([](const FZvkGunEffectSet& Set) { return Set.GetSparkMaterial(); }), hv::PropertyNone,
                          Private)
        .ReadOnlyProperty("GunBrassMaterial", Gun([](const FZvkGunEffectSet& Set) { return Set.GetBrassMaterial(); }), hv::PropertyNone,
                          Private)
        .ReadOnlyProperty("GunMarkMaterials",
                          Gun([](const FZvkGunEffectSet& Set) { return Pointers<hv::MaterialInstanceDynamic>(Set.GetMarkMaterials()); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("GunFlashMaterials",
                          Gun([](const FZvkGunEffectSet& Set) { return Pointers<hv::MaterialInstanceDynamic>(Set.GetFlashMaterials()); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("GunFlashLight", Gun([](const FZvkGunEffectSet& Set) { return Set.GetFlashLight(); }), hv::PropertyNone, Private)
        .ReadOnlyProperty("GunSounds", GunSounds, hv::PropertyNone, Private)
        .ReadOnlyProperty(
            "PinnedWeaponAssets",
            FromWeapons([](const FZvkGameWeapons& Weapons) { return Pointers<hv::Object>(Weapons.GetTrialAssets().GetPinned()); }),
            hv::Transient, Private)
        .ReadOnlyProperty("Q3Barrel", FromView([](const FZvkWeaponView& View) { return View.GetQuakeViewmodel().GetBarrel(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty(
            "Q3Effects", [](const AZvkPawn& Pawn) { return NamedQ3Effects(Pawn, "Q3Effects"); }, hv::PropertyNone, Private)
        .ReadOnlyProperty(
            "Q3RemoteEffects", [](const AZvkPawn& Pawn) { return NamedQ3Effects(Pawn, "Q3RemoteEffects"); }, hv::PropertyNone, Private)
        .ReadOnlyProperty("Q3GauntletLoop", FromView([](const FZvkWeaponView& View) { return View.GetQuakeViewmodel().GetGauntletLoop(); }),
                          hv::PropertyNone, Private);
}
