// The pawn's racers reach the player's HUD from the pawn's first frame.
#include "Game/Hud/Public/Slots/ZvkHudLink.h"
#include "Game/Hud/Public/ZvkHud.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"

namespace
{
class FZvkGameHudLink final : public IZvkHudLink
{
public:
    // Hands the racers to the controller's HUD and returns that HUD. Null means nothing was set:
    // no controller, no HUD of this class, or the one in AlreadyTold.
    hv::Actor* ShowRacers(const hv::PlayerController* Controller, const std::shared_ptr<IZvkHudRacers>& Racers,
                          const hv::Actor* AlreadyTold) override
    {
        AZvkHUD* Hud = Controller ? dynamic_cast<AZvkHUD*>(Controller->GetHUD()) : nullptr;
        if (!Hud || Hud == AlreadyTold)
            return nullptr;
        Hud->Racers.Set(Racers);
        return Hud;
    }
};

void PutInHudLink(AZvkPawn& Pawn)
{
    ZvkPutInPawnSlot<&AZvkPawn::HudLink>(Pawn, std::make_shared<FZvkGameHudLink>());
}

// Constructed during static initialisation, this object registers PutInHudLink, which nothing here
// calls directly.
const FZvkPawnStartRegistrar GHudLinkStart({.Name = "hud link", .Construct = &PutInHudLink});
}
