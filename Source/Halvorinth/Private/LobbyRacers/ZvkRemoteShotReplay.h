#pragma once

#include "LobbyRacers/ZvkShotEvents.h"

#include <cstdint>
#include <vector>

// One effect the replay asks the shot effects to play.
struct FZvkShotEffect
{
    // 0 launch, 1 explosion, 2 gun shot, 3 grenade bounce.
    uint8_t Type = 0;
    int32_t Subject = 0;
    float Position[3] = {0.0f, 0.0f, 0.0f};
    uint8_t Flag = 0;
    // 1 when the racer's event reported it.
    uint8_t Confirmed = 1;
    uint16_t Seq = 0;
    int64_t Tick = 0;
};

// One projectile to draw.
struct FZvkShownProjectile
{
    int32_t Id = 0;
    int32_t Kind = 0;
    float Position[3] = {0.0f, 0.0f, 0.0f};
    float Velocity[3] = {0.0f, 0.0f, 0.0f};
    int32_t RemainingMs = 0;
    int32_t Seq = 0;
};

// A remote racer's projectiles re-run from its shot events in 8 ms ticks.
// The movement library does not fly projectiles on their own through its
// public interface, so every projectile here flies the straight-line way
// (grenades falling), and the racer's explosion events end them.
class FZvkRemoteShotReplay
{
public:
    // The world's bounds, when known, end projectiles that left it.
    void Configure(bool bHasBounds, const float WorldMins[3], const float WorldMaxs[3]);
    void Clear();
    // Moves accepted events in, oldest first; at most 512 wait.
    void AddPending(const std::vector<FZvkShotEvent>& Events);
    // Runs up to the racer's tick, appending effects.
    void Advance(int64_t TargetTick, std::vector<FZvkShotEffect>& Effects);
    size_t CountProjectiles() const { return FreeShots.size(); }
    void ListProjectiles(std::vector<FZvkShownProjectile>& Out) const;

    bool IsStarted() const { return bStarted; }
    int64_t GetCurrentTick() const { return CurrentTick; }

private:
    struct FFreeShot
    {
        uint16_t Seq = 0;
        int32_t Kind = 0;
        float Origin[3] = {0.0f, 0.0f, 0.0f};
        float Velocity[3] = {0.0f, 0.0f, 0.0f};
        int32_t RemainingMs = 0;
        int32_t ElapsedMs = 0;

        void PositionAt(float OutPosition[3], float OutVelocity[3]) const;
    };
    void ResetProjectiles();
    void ApplyDue(std::vector<FZvkShotEffect>& Effects);
    void Apply(const FZvkShotEvent& Event, std::vector<FZvkShotEffect>& Effects);
    void MoveFreeShots();

    bool bStarted = false;
    bool bHasBounds = false;
    float WorldMins[3] = {0.0f, 0.0f, 0.0f};
    float WorldMaxs[3] = {0.0f, 0.0f, 0.0f};
    int64_t CurrentTick = 0;
    std::vector<FZvkShotEvent> Pending;
    std::vector<FFreeShot> FreeShots;
};
