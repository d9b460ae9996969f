/*
 * Gathers the live grenades the pawn's current view should show and hands each one's position and
 * fuse to the visitor before returning. The source depends on the mode: the followed racer's shots
 * while spectating live, else the pawn's own simulation state. The editor and an open menu show
 * none.
 */
#include "Game/Hud/Public/ZvkShownProjectiles.h"

#include "Game/Hud/Public/ZvkHudFuseBars.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Weapons/Public/ZvkRemoteShotEffects.h"

#include <vector>

void ZvkForEachShownProjectile(const AZvkPawn& Pawn, const FZvkShownProjectileVisitor& Visit)
{
    const FZvkRaceView& View = Pawn.RaceView();
    if (!View.GameWeapons || View.Mode->Is(EZvkPawnMode::Editor) || View.Mode->HasOverlay(EZvkPawnOverlay::Menu))
        return;
    std::vector<FZvkLiveGrenade> Grenades;
    if (View.Mode->Is(EZvkPawnMode::Spectate) && !View.bDemoPlaying)
    {
        // Without racers or their shot effects the list stays empty and nothing is visited.
        if (const FZvkRemoteShotEffects* Shown = View.Racers ? View.Racers->GetShots().GetEffects() : nullptr)
            Grenades = ZvkFollowedRacerGrenades(*Shown, View.FollowedRacer);
    }
    // A playing demo shows its frame through the pawn's simulation state,
    // projectile table and all.
    else if (View.Simulation->current.weapon_section.state.armed != 0)
        Grenades = ZvkLiveGrenades(View.Simulation->current, View.WorldScale);
    for (const FZvkLiveGrenade& Grenade : Grenades)
        Visit(Grenade.Position, static_cast<int32_t>(Grenade.FuseMs));
}
