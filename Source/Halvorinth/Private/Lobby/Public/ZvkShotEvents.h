#pragma once

#include "Platform/Public/Services/ZvkJson.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One numbered shot or effect event of a racer, the same on both sides.
struct FZvkShotEvent
{
    uint16_t Seq = 0;
    // The sender's 8 ms simulation tick, low 16 bits.
    uint16_t Tick = 0;
    // Receiving side: the tick on the receiver's extended scale.
    int64_t ExtTick = 0;
    // 0 reset, 1 launch, 2 explosion, 3 gun shot.
    uint8_t Kind = 0;
    // Launches and explosions: projectile kind 1, 2, 3 or 5; gun shots: the
    // catalogue gun index.
    int32_t Subject = 0;
    float Origin[3] = {0.0f, 0.0f, 0.0f};
    float Velocity[3] = {0.0f, 0.0f, 0.0f};
    uint32_t LifeMs = 0;
    uint32_t RulesByte = 0;
    int32_t LaunchSeq = 0;
    uint8_t Flag = 0;
};

// The element text of an event; false when a value is out of its range.
bool ZvkFormatShotEvent(const FZvkShotEvent& Event, std::string& OutText);
// Milliseconds a projectile of the kind lives; 0 for other kinds.
int32_t ZvkProjectileLifeMs(int32_t Kind);
// A movement-library projectile kind as the channel counts it: bouncing
// grenades are grenades.
int32_t ZvkShotChannelKind(int32_t LibraryKind);

// One projectile slot of the movement library as the channel sees it.
struct FZvkProjectileSlot
{
    int32_t Kind = 0;
    int32_t LifeMs = 0;
    float Position[3] = {0.0f, 0.0f, 0.0f};
    float Velocity[3] = {0.0f, 0.0f, 0.0f};
};

// A weapon event of one simulation tick: a projectile fired or exploded.
struct FZvkWeaponTickEvent
{
    bool bExploded = false;
    int32_t Kind = 0;
    float Point[3] = {0.0f, 0.0f, 0.0f};
};

inline constexpr int ZvkProjectileSlotCount = 64;
using FZvkProjectileSlots = std::array<FZvkProjectileSlot, ZvkProjectileSlotCount>;

// The sending side: the player's weapons as numbered events that ride in
// several consecutive state lines.
class FZvkShotEventChannel
{
public:
    // Starts over: a reset, then launches for what is already in flight.
    void Push(const FZvkProjectileSlots& Slots, uint16_t Tick, uint32_t RulesByte);
    void Stop();
    // The player restarted.
    void Reset(uint16_t Tick);
    void QueueFromWeaponState(const FZvkProjectileSlots& Slots, const std::vector<FZvkWeaponTickEvent>& Events, uint16_t Tick,
                              uint32_t RulesByte);
    void QueueGunShot(uint16_t Tick, int32_t GunIndex, const float Point[3], bool bHit);
    // ,"n":tick and, when events fit the budget, ,"x":[...].
    std::string BuildStateFields(uint16_t Tick, double Now, int Budget);

    bool IsActive() const { return bActive; }
    size_t QueuedCount() const { return Queue.size(); }
    bool bAllowKind5 = false;

private:
    struct FEntry
    {
        FZvkShotEvent Event;
        std::string Text;
        double FirstSentTime = -1.0;
    };
    struct FSlotRecord
    {
        int32_t Kind = 0;
        int32_t LifeMs = 0;
        uint16_t Seq = 0;
        float Origin[3] = {0.0f, 0.0f, 0.0f};
    };
    uint16_t Enqueue(FZvkShotEvent Event);
    uint16_t QueueLaunch(const FZvkProjectileSlot& Slot, uint16_t Tick, uint32_t RulesByte);
    bool TakesPart(int32_t Kind) const;

    std::vector<FEntry> Queue;
    uint16_t NextSeq = 1;
    std::array<FSlotRecord, ZvkProjectileSlotCount> Records{};
    bool bActive = false;
};

// The events of one state line.
struct FZvkShotEventList
{
    uint16_t LineTick = 0;
    std::vector<FZvkShotEvent> Events;
};

// Reads "n" and "x"; false when "n" is missing or no tick.
bool ZvkParseShotEvents(const hv::FZvkJson& Line, FZvkShotEventList& OutEvents);

// Shots per second the gun fires, times 1.5, at least 1.5.
double ZvkGunShotRate(int32_t GunIndex);

// The receiving side for one remote racer.
class FZvkShotEventReceiver
{
public:
    // Applies one line's events; returns the line's extended tick.
    int64_t Apply(const FZvkShotEventList& Line, double Arrival);

    // Accepted events, oldest first; the replay takes them over.
    std::vector<FZvkShotEvent> Accepted;
    int32_t Generation = 0;

private:
    struct FBucket
    {
        double Tokens = -1.0;
        double LastTime = 0.0;
    };
    void Resynchronise();
    bool Admit(const FZvkShotEvent& Event, double Now);
    bool WasSeen(uint16_t Seq) const;

    FBucket LaunchBuckets[6];
    FBucket ExplosionBuckets[6];
    FBucket GunBucket;
    std::array<uint16_t, 512> SeenSeqs{};
    size_t SeenCount = 0;
    size_t SeenNext = 0;
    bool bHasResetMark = false;
    uint16_t ResetSeq = 0;
    int64_t ExtTick = -1;
    uint16_t LastN = 0;
    double LastArrival = -1.0;
};
