#pragma once

class FZvkRemoteShotEffects;

// The shots of the racers the spectator watches, as the pawn's racers drive
// them: once a frame while spectating, cleared when that ends.
class IZvkRacersShots
{
public:
    virtual ~IZvkRacersShots() = default;

    virtual void Tick(float DeltaSeconds) = 0;
    // Spectating ended or a demo took over.
    virtual void Clear() = 0;
    // The watched racers' projectiles and impacts; null while no weapons show them.
    virtual const FZvkRemoteShotEffects* GetEffects() const = 0;
};

// Shows nothing: no watched racer's shot is seen or heard until the weapons land.
class FZvkNullRacersShots final : public IZvkRacersShots
{
public:
    void Tick(float) override {}
    void Clear() override {}
    const FZvkRemoteShotEffects* GetEffects() const override { return nullptr; }
};
