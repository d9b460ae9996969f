#pragma once

#include "Game/Lobby/Public/ZvkShotEvents.h"
#include "zvk.h"

#include <cstdint>
#include <utility>
#include <vector>

// One effect the replay asks the shot effects to play.
struct FZvkShotEffect
{
    // 0 launch, 1 explosion, 2 gun shot, 3 grenade bounce.
    uint8_t Type = 0;
    int32_t Subject = 0;
    float Position[3] = {0.0f, 0.0f, 0.0f};
    uint8_t Flag = 0;
    // A bounce's speed into the surface, which sets how loud it sounds.
    float Value = 1.0f;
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
// Under rules with weapons in a known world the movement library flies them
// in a private player state far outside the course, bouncing grenades off
// the course as the racer's own did; its explosions wait for the racer's
// event before they are shown. Otherwise projectiles fly the straight-line
// way (grenades falling) until the racer's explosion events end them.
class FZvkRemoteShotReplay
{
public:
    // Straight lines only; the world's bounds, when known, end projectiles
    // that left it.
    void Configure(bool bHasBounds, const float WorldMins[3], const float WorldMaxs[3]);
    // The library flies the projectiles when the rules have weapons and a
    // course with a world is given; the course is not owned.
    void Configure(const zvk_course* InCourse, const zvk_rules* InRules);
    void Clear();
    // Moves accepted events in, oldest first; at most 512 wait.
    void AddPending(const std::vector<FZvkShotEvent>& Events);
    // Runs up to the racer's tick, appending effects.
    void Advance(int64_t TargetTick, std::vector<FZvkShotEffect>& Effects);
    size_t CountProjectiles() const;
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
    struct FBlast
    {
        uint16_t Seq = 0;
        int32_t Kind = 0;
        float Position[3] = {0.0f, 0.0f, 0.0f};
        int64_t Tick = 0;
    };
    void ResetProjectiles();
    void ResetState(zvk_player_state& Target) const;
    void ApplyDue(std::vector<FZvkShotEffect>& Effects);
    void Apply(const FZvkShotEvent& Event, std::vector<FZvkShotEffect>& Effects);
    void ApplyReset(uint16_t Mark);
    void ApplyLaunch(const FZvkShotEvent& Event, std::vector<FZvkShotEffect>& Effects);
    void ApplyExplosion(const FZvkShotEvent& Event, std::vector<FZvkShotEffect>& Effects);
    bool FliesInLibrary(const FZvkShotEvent& Event) const;
    void StepLibrary(zvk_player_state& Target) const;
    void StepReplayState(std::vector<FZvkShotEffect>& Effects);
    void MoveFreeShots();
    void Flush(std::vector<FZvkShotEffect>& Effects);

    const zvk_course* Course = nullptr;
    zvk_rules Rules{};
    bool bUseLibrary = false;
    bool bHasGameplay = false;
    bool bTrustPredictions = true;
    zvk_player_state State{};
    zvk_player_state Scratch{};
    uint16_t LaunchSeqs[ZVK_MAX_PROJECTILES] = {};
    std::vector<FBlast> PredictedBlasts;
    std::vector<FBlast> ShownBlasts;
    // Launches whose explosion the racer reported, with the tick it did.
    std::vector<std::pair<uint16_t, int64_t>> HandledSeqs;
    bool bStarted = false;
    bool bHasBounds = false;
    float WorldMins[3] = {0.0f, 0.0f, 0.0f};
    float WorldMaxs[3] = {0.0f, 0.0f, 0.0f};
    int64_t CurrentTick = 0;
    std::vector<FZvkShotEvent> Pending;
    std::vector<FFreeShot> FreeShots;
};
