/*
 * Works out on each call whether the ghost's held mesh should carry lightning arcs, and passes the
 * answer to the arc builder along with the playback time.
 */
#include "Game/Figures/Ghosts/ZvkGhostGauntletArcs.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Game/Weapons/Public/ZvkArcForkLightning.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkWeaponFinishes.h"

namespace
{
constexpr int32_t GauntletSlot = 0;
}

void ZvkUpdateGhostGauntletArcs(AZvkGhostFigure& Ghost, int32_t Kind, bool bRaised)
{
    hv::ProceduralMeshComponent* Held = Ghost.GetBuiltInWeapon().GetMesh();
    if (!Held)
        return;
    const bool bQuakeGauntlet = !Ghost.IsTrialBuilt() && ZvkShowsQuakeWeapon(Ghost.GetProjectileLooks().Quake3Runtime, Kind) &&
                                ZvkQ3WeaponSlotForKind(Kind, ZvkGunIndexFromId("pistol_9mm")) == GauntletSlot;
    const bool bShown = Ghost.IsGhostVisible() && !Ghost.IsHidden() && Held->IsVisible();
    // The builder is called with false too, so a lowered, hidden or different weapon is reported
    // to it rather than skipped.
    ZvkBuildArcForkLightning(Held, static_cast<float>(Ghost.GetPlaybackTime()), bQuakeGauntlet && bShown && bRaised);
}
