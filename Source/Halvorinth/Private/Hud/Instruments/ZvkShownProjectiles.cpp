#include "Game/Hud/Public/ZvkShownProjectiles.h"

#include "Game/Hud/Public/ZvkHudFuseBars.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Pawn/Public/ZvkPawnRacersShots.h"

#include <vector>

void ZvkForEachShownProjectile(const AZvkPawn& Pawn, const FZvkShownProjectileVisitor& Visit)
{
    if (!Pawn.GameWeapons || Pawn.Mode().Is(EZvkPawnMode::Editor) || Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu))
        return;
    std::vector<FZvkLiveGrenade> Grenades;
    if (Pawn.Mode().Is(EZvkPawnMode::Spectate) && !Pawn.Demos->IsPlaying())
    {
        if (Pawn.Racers)
            Grenades = ZvkFollowedRacerGrenades(Pawn.Racers->GetShots().GetEffects(), Pawn.FollowedRacer);
    }
    // A playing demo shows its frame through the pawn's simulation state,
    // projectile table and all.
    else if (Pawn.Sim.current.weapon_section.state.armed != 0)
        Grenades = ZvkLiveGrenades(Pawn.Sim.current, Pawn.WorldScale);
    for (const FZvkLiveGrenade& Grenade : Grenades)
        Visit(Grenade.Position, static_cast<int32_t>(Grenade.FuseMs));
}
