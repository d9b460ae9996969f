/*
 * Shows lightning arcs on a ghost's held weapon while it is raised, visible and drawn as the Quake
 * gauntlet. The builder is also called with false, so it learns when the arcs should be off, and
 * it is given the ghost's playback time.
 */
#include "GhostPlayback/ZvkGhostGauntletArcs.h"

#include "Content/ZvkQ3WeaponAssets.h"
#include "Figures/ZvkFigures.h"
#include "VisualHelpers/ZvkArcForkLightning.h"
#include "WeaponMeshes/ZvkWeaponFinishes.h"
#include "Weapons/ZvkGunCatalog.h"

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
    ZvkBuildArcForkLightning(Held, static_cast<float>(Ghost.GetPlaybackTime()), bQuakeGauntlet && bShown && bRaised);
}
