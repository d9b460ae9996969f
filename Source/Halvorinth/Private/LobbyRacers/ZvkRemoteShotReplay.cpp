/*
 * Turns a remote racer's shot events into flying projectiles and effects. AddPending stores
 * events, and Advance applies those whose tick has come, then steps tick by tick, moving the shots
 * before applying what falls due. A shot keeps its launch origin and elapsed time, and PositionAt
 * works out its place from these whenever it is needed. Configure also clears everything, so it
 * has to come before the events it should apply to.
 */
#include "LobbyRacers/ZvkRemoteShotReplay.h"

#include <algorithm>
#include <cmath>

namespace
{
// At 8 ms a tick, 250 ticks are 2 s, 64 are 0.512 s and 128 are 1.024 s. A lag within the gap
// limit but over 64 ticks is caught up over several Advance calls.
constexpr int64_t MostTickGap = 250;
constexpr int64_t MostStepsPerAdvance = 64;
constexpr int64_t MostLaunchAge = 128;
constexpr size_t MostPending = 512;
constexpr int32_t TickMs = 8;
constexpr float NearBlast = 96.0f;
constexpr float BeyondWorld = 256.0f;

// Whether A comes after B in 16-bit order.
bool SeqAfter(uint16_t A, uint16_t B) { return static_cast<int16_t>(static_cast<uint16_t>(A - B)) > 0; }

// Confirmed keeps its default of 1, as these effects come from the racer's own events.
FZvkShotEffect EffectAt(uint8_t Type, const FZvkShotEvent& Event)
{
    FZvkShotEffect Effect;
    Effect.Type = Type;
    Effect.Subject = Event.Subject;
    std::copy(Event.Origin, Event.Origin + 3, Effect.Position);
    Effect.Flag = Event.Flag;
    Effect.Seq = Event.Seq;
    Effect.Tick = Event.ExtTick;
    return Effect;
}
}

// Computes from the launch point each time, so rounding errors do not add up over the ticks. A
// grenade after 1 s is 400 units below its straight line and 800 u/s faster downwards.
void FZvkRemoteShotReplay::FFreeShot::PositionAt(float OutPosition[3], float OutVelocity[3]) const
{
    const float Seconds = static_cast<float>(ElapsedMs) / 1000.0f;
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        OutPosition[Axis] = Origin[Axis] + Velocity[Axis] * Seconds;
        OutVelocity[Axis] = Velocity[Axis];
    }
    // Grenades fall.
    if (Kind == 3)
    {
        OutPosition[2] -= 400.0f * Seconds * Seconds;
        OutVelocity[2] -= 800.0f * Seconds;
    }
}

void FZvkRemoteShotReplay::Configure(bool bInHasBounds, const float InMins[3], const float InMaxs[3])
{
    bHasBounds = bInHasBounds;
    std::copy(InMins, InMins + 3, WorldMins);
    std::copy(InMaxs, InMaxs + 3, WorldMaxs);
    Clear();
}

void FZvkRemoteShotReplay::Clear()
{
    ResetProjectiles();
    Pending.clear();
    bStarted = false;
    CurrentTick = 0;
}

// Pending is left alone, so events still waiting survive a jump in time.
void FZvkRemoteShotReplay::ResetProjectiles() { FreeShots.clear(); }

void FZvkRemoteShotReplay::AddPending(const std::vector<FZvkShotEvent>& Events)
{
    Pending.insert(Pending.end(), Events.begin(), Events.end());
    // Overflow drops from the front, the events added first: 500 waiting plus 20 new ones loses
    // the first 8.
    if (Pending.size() > MostPending)
        Pending.erase(Pending.begin(), Pending.begin() + static_cast<std::ptrdiff_t>(Pending.size() - MostPending));
}

void FZvkRemoteShotReplay::Advance(int64_t TargetTick, std::vector<FZvkShotEffect>& Effects)
{
    if (!bStarted)
    {
        bStarted = true;
        // Jumps without stepping; launches already under way get their place from their age in
        // Apply.
        CurrentTick = TargetTick;
    }
    else if (TargetTick - CurrentTick > MostTickGap)
    {
        ResetProjectiles();
        CurrentTick = TargetTick;
    }
    else if (CurrentTick - TargetTick > MostTickGap)
    {
        ResetProjectiles();
        // After a jump back, events more than 250 ticks ahead belong to the time left behind and
        // would otherwise wait there and fill the queue.
        std::erase_if(Pending, [&](const FZvkShotEvent& Event) { return Event.ExtTick > TargetTick + MostTickGap; });
        CurrentTick = TargetTick;
    }
    // Runs before any step, so due events take effect even when the target equals the current
    // tick. With a target slightly behind, Steps is negative and the clock just waits.
    ApplyDue(Effects);
    const int64_t Steps = std::min(TargetTick - CurrentTick, MostStepsPerAdvance);
    for (int64_t Step = 0; Step < Steps; ++Step)
    {
        ++CurrentTick;
        // Moving comes first so that a launch due on this tick starts at its origin. The other
        // order would put it one tick too far along.
        MoveFreeShots();
        ApplyDue(Effects);
    }
}

void FZvkRemoteShotReplay::ApplyDue(std::vector<FZvkShotEffect>& Effects)
{
    std::vector<FZvkShotEvent> Due;
    std::erase_if(Pending, [&](const FZvkShotEvent& Event) {
        if (Event.ExtTick > CurrentTick)
            return false;
        Due.push_back(Event);
        return true;
    });
    for (const FZvkShotEvent& Event : Due)
        Apply(Event, Effects);
}

void FZvkRemoteShotReplay::Apply(const FZvkShotEvent& Event, std::vector<FZvkShotEffect>& Effects)
{
    switch (Event.Kind)
    {
    case 0:
    {
        const uint16_t Mark = Event.Seq;
        // The comparison wraps at 16 bits: 3 comes after 65534, as the difference is 5. If a later
        // launch is flying, only shots up to the mark and those numbered 0 go; a mark of 0 clears
        // all.
        const bool bLaterKept =
            Mark != 0 && std::any_of(FreeShots.begin(), FreeShots.end(), [&](const FFreeShot& Shot) { return SeqAfter(Shot.Seq, Mark); });
        if (!bLaterKept)
            ResetProjectiles();
        else
            std::erase_if(FreeShots, [&](const FFreeShot& Shot) { return Shot.Seq == 0 || !SeqAfter(Shot.Seq, Mark); });
        return;
    }
    case 1:
    {
        const int32_t Life = ZvkProjectileLifeMs(Event.Subject);
        // Plays the launch effect only for a shot within 16 ms of its full life: with 15000 ms,
        // 14984 plays it and 14983 does not. A life of 0 plays it too but leaves nothing to fly.
        if (Event.LifeMs < 1 || static_cast<int32_t>(Event.LifeMs) >= Life - 16)
            Effects.push_back(EffectAt(0, Event));
        if (Event.LifeMs < 1)
            return;
        const int64_t Age = std::max<int64_t>(0, CurrentTick - Event.ExtTick);
        if (Age > MostLaunchAge)
            return;
        FFreeShot Shot;
        Shot.Seq = Event.Seq;
        Shot.Kind = Event.Subject;
        std::copy(Event.Origin, Event.Origin + 3, Shot.Origin);
        std::copy(Event.Velocity, Event.Velocity + 3, Shot.Velocity);
        // A late launch joins partway: 10 ticks late with 15000 ms, it starts with 80 ms elapsed
        // and 14920 left.
        Shot.RemainingMs = static_cast<int32_t>(Event.LifeMs) - static_cast<int32_t>(TickMs * Age);
        Shot.ElapsedMs = static_cast<int32_t>(TickMs * Age);
        if (Shot.RemainingMs >= 1)
            FreeShots.push_back(Shot);
        return;
    }
    case 2:
        // A named launch is removed wherever it is. Without a name, the nearest shot of the same
        // kind closer than 96 units goes, compared by squared distance. The explosion effect plays
        // even if no shot matched.
        if (Event.LaunchSeq != 0)
            std::erase_if(FreeShots, [&](const FFreeShot& Shot) { return Shot.Seq == Event.LaunchSeq; });
        else
        {
            auto Nearest = FreeShots.end();
            float NearestDistance = NearBlast * NearBlast;
            for (auto Shot = FreeShots.begin(); Shot != FreeShots.end(); ++Shot)
            {
                if (Shot->Kind != Event.Subject)
                    continue;
                float Position[3];
                float Velocity[3];
                Shot->PositionAt(Position, Velocity);
                float Distance = 0.0f;
                for (int Axis = 0; Axis < 3; ++Axis)
                    Distance += (Position[Axis] - Event.Origin[Axis]) * (Position[Axis] - Event.Origin[Axis]);
                if (Distance < NearestDistance)
                {
                    Nearest = Shot;
                    NearestDistance = Distance;
                }
            }
            if (Nearest != FreeShots.end())
                FreeShots.erase(Nearest);
        }
        Effects.push_back(EffectAt(1, Event));
        return;
    default:
        Effects.push_back(EffectAt(2, Event));
        return;
    }
}

void FZvkRemoteShotReplay::MoveFreeShots()
{
    std::erase_if(FreeShots, [&](FFreeShot& Shot) {
        Shot.ElapsedMs += TickMs;
        Shot.RemainingMs -= TickMs;
        // A shot with exactly 8 ms left ends on this tick.
        if (Shot.RemainingMs <= 0)
            return true;
        if (!bHasBounds || Shot.Kind == 3)
            return false;
        float Position[3];
        float Velocity[3];
        Shot.PositionAt(Position, Velocity);
        // One axis is enough to end a shot. Outside the margin it stays only while its velocity on
        // that axis points back towards the world; a velocity of zero counts as leaving.
        for (int Axis = 0; Axis < 3; ++Axis)
            if ((Position[Axis] > WorldMaxs[Axis] + BeyondWorld && Velocity[Axis] >= 0.0f) ||
                (Position[Axis] < WorldMins[Axis] - BeyondWorld && Velocity[Axis] <= 0.0f))
                return true;
        return false;
    });
}

void FZvkRemoteShotReplay::ListProjectiles(std::vector<FZvkShownProjectile>& Out) const
{
    for (const FFreeShot& Shot : FreeShots)
    {
        FZvkShownProjectile Shown;
        // The id depends only on the launch number, so it stays the same from call to call while
        // the shot flies.
        Shown.Id = 64 + Shot.Seq;
        Shown.Kind = Shot.Kind;
        Shot.PositionAt(Shown.Position, Shown.Velocity);
        Shown.RemainingMs = Shot.RemainingMs;
        Shown.Seq = Shot.Seq;
        Out.push_back(Shown);
    }
}
