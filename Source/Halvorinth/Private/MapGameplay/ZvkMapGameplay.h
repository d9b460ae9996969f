#pragma once

#include "ZvkComponents.h"
#include "ZvkGameFramework.h"

struct zvk_player_state;
class AZvkPawn;

// The map gameplay of Quake III and Xonotic maps; it handles no events yet.
class UZvkMapGameplay : public hv::ActorComponent
{
    HV_CLASS(UZvkMapGameplay, hv::ActorComponent)

public:
    void Initialize(AZvkPawn* InPawn);
    // True when the map gameplay handled a respawn itself.
    bool ProcessEvents(const zvk_player_state& State);
    AZvkPawn* GetPawn() const { return Pawn.Get(); }

private:
    hv::Handle<AZvkPawn> Pawn;
};
