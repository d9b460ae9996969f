#pragma once

#include <memory>

class IZvkHudRacers;

namespace hv
{
class Actor;
class PlayerController;
}

// The way the pawn's racers reach the player's HUD.
class IZvkHudLink
{
public:
    virtual ~IZvkHudLink() = default;
    // Hands Racers to the HUD of Controller unless AlreadyTold is that HUD;
    // the HUD told now, else null.
    virtual hv::Actor* ShowRacers(const hv::PlayerController* Controller, const std::shared_ptr<IZvkHudRacers>& Racers,
                                  const hv::Actor* AlreadyTold) = 0;
};

// No HUD yet to tell.
class FZvkNullHudLink final : public IZvkHudLink
{
public:
    hv::Actor* ShowRacers(const hv::PlayerController*, const std::shared_ptr<IZvkHudRacers>&, const hv::Actor*) override { return nullptr; }
};
