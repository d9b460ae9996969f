/*
 * Loads weapon content early and holds it through one list of shared pointers, which keeps it in
 * memory as long as this object lives. Load decides what is wanted from the course and the console
 * switches, and passes paths through PinMountMeshes and Pin. The BFG and the other trials have a
 * flag each, because a later call may be the first whose course arms the BFG.
 */
#include "Game/Weapons/Viewmodel/ZvkTrialAssets.h"

#include "Game/Figures/Public/Slots/ZvkTrialWeaponMounts.h"
#include "Game/Pawn/Public/ZvkModuleConsoleVariables.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Weapons/Public/ZvkHeldWeapon.h"
#include "Game/Weapons/Public/ZvkTrialWeaponMeshes.h"

#include <algorithm>
#include <array>

namespace
{
constexpr int32_t BfgSlot = 5;
constexpr const char* StunBatonViewMesh = "/Game/Art/Weapons/StunBaton/SM_StunBatonView.SM_StunBatonView";

constexpr std::array<const char*, 6> Materials{
    "/Game/Materials/Ghosts/M_ReplayGhost.M_ReplayGhost",
    "/Game/Art/Weapons/MeshyPlasmaTrial/M_PlasmaEnergy.M_PlasmaEnergy",
    "/Game/Materials/Weapons/M_WeaponFinish.M_WeaponFinish",
    "/Game/Materials/Weapons/Viewmodel/M_WeaponMist.M_WeaponMist",
    "/Game/Materials/M_ArcForkLightning.M_ArcForkLightning",
    "/Game/Materials/M_PlayerGroundMark.M_PlayerGroundMark",
};

constexpr std::array<const char*, 3> Sounds{
    "/Game/Audio/Plasma/S_PlasmaCoilFire.S_PlasmaCoilFire",
    "/Game/Audio/Plasma/S_PlasmaCoilImpact.S_PlasmaCoilImpact",
    "/Game/Audio/S_weapon_flight.S_weapon_flight",
};
}

void FZvkTrialAssets::Pin(const hv::ClassInfo* Class, const std::string& Path)
{
    if (Path.empty())
        return;
    std::shared_ptr<hv::Asset> Loaded = hv::AssetRegistry::Get().Load(Path, Class);
    // A failed load adds nothing, and an asset reached by two paths or two calls is held once.
    if (Loaded && std::find(Pinned.begin(), Pinned.end(), Loaded) == Pinned.end())
        Pinned.push_back(std::move(Loaded));
}

void FZvkTrialAssets::PinMountMeshes(int32_t Slot)
{
    // A slot may have no mount and a mount may lack either mesh; both cases are skipped.
    if (const FZvkTrialWeaponMount* Mount = ZvkTrialWeaponMount(Slot))
        for (const char* Path : {Mount->MeshPath, Mount->RotorMeshPath})
            if (Path)
                Pin(hv::StaticMesh::StaticClass(), Path);
}

void FZvkTrialAssets::Load(UZvkQ3Runtime* Runtime, bool bCourseArmsBfg)
{
    if (Runtime)
        Runtime->LoadEffectAssets();
    ZvkProvideTrialWeaponMeshes();
    // The flag is set only once all conditions hold, so a course without the BFG leaves the load
    // open for a later one.
    if (!bBfgLoaded && ZvkBfgTrialMode() != 0 && bCourseArmsBfg)
    {
        bBfgLoaded = true;
        PinMountMeshes(BfgSlot);
    }
    if (bTrialsLoaded)
        return;
    // From here on the switches are not read again by this object.
    bTrialsLoaded = true;
    // Rows 0 to 4 of the mount table: stun baton, Spindle, rocket, plasma, grenade.
    const std::array<const hv::AutoConsoleVariable<int32_t>*, 5> Switches{&CVarZvkSlipringTrial, &CVarZvkSpindleTrial, &CVarZvkRocketTrial,
                                                                         &CVarZvkPlasmaTrial, &CVarZvkGrenadeTrial};
    // The position in Switches doubles as the mount slot, so the two orders must match.
    for (int32_t Slot = 0; Slot < static_cast<int32_t>(Switches.size()); ++Slot)
        if (Switches[static_cast<size_t>(Slot)]->GetValueOnGameThread() != 0)
            PinMountMeshes(Slot);
    if (CVarZvkSlipringTrial.GetValueOnGameThread() != 0)
        Pin(hv::StaticMesh::StaticClass(), StunBatonViewMesh);
    for (const char* Path : Materials)
        Pin(hv::MaterialInterface::StaticClass(), Path);
    for (const char* Path : Sounds)
        Pin(hv::SoundBase::StaticClass(), Path);
}
