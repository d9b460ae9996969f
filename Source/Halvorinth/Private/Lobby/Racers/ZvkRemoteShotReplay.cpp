/*
 * Replays a remote racer's shot events on a local tick clock and turns them into effects and a
 * list of projectiles in flight. Configure chooses between flying shots in the library's weapon
 * state and flying them as plain free shots; AddPending queues events, and Advance moves the
 * clock, applying each event once its tick is due. Explosions the library foresees wait briefly in
 * PredictedBlasts for the racer's own event, then move to ShownBlasts so that a late event is not
 * shown again. LaunchSeqs runs parallel to the library's projectile slots and ties each slot to
 * its launch event, so the two must change together.
 */
#include "Game/Lobby/Public/ZvkRemoteShotReplay.h"

#include <algorithm>
#include <cmath>

namespace
{
// At 8 ms a tick, 250 ticks are two seconds. A larger jump in either direction drops the
// projectiles instead of simulating the gap.
constexpr int64_t MostTickGap = 250;
constexpr int64_t MostStepsPerAdvance = 64;
constexpr int64_t MostLaunchAge = 128;
constexpr size_t MostPending = 512;
constexpr int32_t TickMs = 8;
constexpr float NearBlast = 96.0f;
constexpr float BeyondWorld = 256.0f;
// A predicted explosion waits 8 ticks, or 64 ms, for the racer's own event before it is shown
// unconfirmed.
constexpr int64_t PredictionWaitTicks = 8;
constexpr int64_t MemoryTicks = 250;
constexpr float FarAway = 1000000.0f;
constexpr float FarBeyondWorld = 8192.0f;
// The library's weapon events of a tick: a projectile exploded, a grenade bounced.
constexpr int32_t LibraryExploded = 2;
constexpr int32_t LibraryBounced = 5;
// Gameplay movers of this kind ignore shots.
constexpr int32_t ShotProofMoverKind = 6;

// Whether A comes after B in 16-bit order.
bool SeqAfter(uint16_t A, uint16_t B) { return static_cast<int16_t>(static_cast<uint16_t>(A - B)) > 0; }

// Left squared to spare the root, so limits compared with it must be squared too: 96 units become
// 9216.
float DistanceSquared(const float A[3], const float B[3])
{
    float Sum = 0.0f;
    for (int Axis = 0; Axis < 3; ++Axis)
        Sum += (A[Axis] - B[Axis]) * (A[Axis] - B[Axis]);
    return Sum;
}

// Carries the event's own tick rather than the replay clock, so a late event still tells when it
// happened.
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

// Computes the position from the launch point and the whole elapsed time instead of adding up
// steps, so no error builds up and Origin must stay the launch point.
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
        // Half of the 800 units per second squared used for the speed below. After half a second a
        // grenade is 100 units lower than a straight flight and falls 400 units per second faster.
        OutPosition[2] -= 400.0f * Seconds * Seconds;
        OutVelocity[2] -= 800.0f * Seconds;
    }
}

// With no course, bUseLibrary stays false and every launch becomes a free shot. Both arrays are
// copied even when bInHasBounds is false, so they must always hold three values.
void FZvkRemoteShotReplay::Configure(bool bInHasBounds, const float InMins[3], const float InMaxs[3])
{
    Course = nullptr;
    Rules = zvk_rules{};
    bUseLibrary = bHasGameplay = false;
    bTrustPredictions = true;
    bHasBounds = bInHasBounds;
    std::copy(InMins, InMins + 3, WorldMins);
    std::copy(InMaxs, InMaxs + 3, WorldMaxs);
    // Comes last, here and in the other Configure, because ResetState reads the course, rules,
    // flags and bounds set before it.
    Clear();
}

void FZvkRemoteShotReplay::Configure(const zvk_course* InCourse, const zvk_rules* InRules)
{
    Course = InCourse != nullptr && InCourse->world != nullptr ? InCourse : nullptr;
    Rules = InRules != nullptr ? *InRules : zvk_rules{};
    // Binding is tried on a copy, so Rules stays exactly as the caller passed it.
    zvk_rules Probe = Rules;
    bHasGameplay = Course != nullptr && zvk_rules_bind_gameplay(&Probe, Course) != nullptr;
    bHasBounds = Course != nullptr && zvk_world_bounds(Course->world, WorldMins, WorldMaxs) != 0;
    const zvk_weapon_course* Weapons = zvk_course_weapon_rules(Course);
    // The library flies nothing unless the rules arm the racer: a loadout
    // gun, the Quake III weapon modes, a weapon course or a map that gives
    // weapons.
    const bool bArmed = (Rules.loadout & (ZVK_LOADOUT_RL | ZVK_LOADOUT_PG)) != 0 || Rules.weapon_mode == 2 || Rules.weapon_mode == 3 ||
                        Weapons != nullptr || zvk_gp_gives_weapons(Course);
    bUseLibrary = Course != nullptr && bArmed;
    // Shots that open doors or move movers change the world the library
    // cannot see change, so its explosions wait for the racer's word. The
    // public interface does not tell which movers take damage: every mover
    // but the shot-proof kind counts.
    bTrustPredictions = Weapons == nullptr || Weapons->door_count <= 0;
    const int32_t Movers = zvk_gp_mover_count(Course);
    for (int32_t Index = 0; Index < Movers && bTrustPredictions; ++Index)
    {
        int32_t Kind = 0, Source = 0, FirstBrush = 0, BrushCount = 0;
        if (zvk_gp_mover_get(Course, Index, &Kind, &Source, &FirstBrush, &BrushCount) && Kind != ShotProofMoverKind)
            bTrustPredictions = false;
    }
    Clear();
}

void FZvkRemoteShotReplay::Clear()
{
    ResetProjectiles();
    Pending.clear();
    HandledSeqs.clear();
    ShownBlasts.clear();
    // Makes the next Advance adopt its target tick as the clock without simulating up to it.
    bStarted = false;
    CurrentTick = 0;
}

// The player only carries the projectile slots, so it is parked far outside the world. With a
// maximum of 4096 on an axis it stands at 12288; without bounds a fixed far point serves.
void FZvkRemoteShotReplay::ResetState(zvk_player_state& Target) const
{
    float Point[3] = {FarAway, FarAway, FarAway};
    if (bHasBounds)
        for (int Axis = 0; Axis < 3; ++Axis)
            Point[Axis] = WorldMaxs[Axis] + FarBeyondWorld;
    zvk_ps_reset(&Target, Point);
    if (bUseLibrary && bHasGameplay)
        zvk_gp_reset(Course, &Target, &Rules, 0);
}

// Leaves Pending, HandledSeqs and ShownBlasts alone: a reset of the shots must not lose queued
// events or let an explosion already shown appear twice. Clear and the backward jump in Advance
// empty those themselves.
void FZvkRemoteShotReplay::ResetProjectiles()
{
    ResetState(State);
    std::fill(std::begin(LaunchSeqs), std::end(LaunchSeqs), uint16_t{0});
    FreeShots.clear();
    PredictedBlasts.clear();
}

size_t FZvkRemoteShotReplay::CountProjectiles() const
{
    // Kind 0 marks an empty slot throughout the library's projectile array.
    const zvk_projectile* Slots = State.weapon_section.state.projectiles;
    return FreeShots.size() + static_cast<size_t>(std::count_if(Slots, Slots + ZVK_MAX_PROJECTILES, [](const zvk_projectile& Slot) { return Slot.kind != 0; }));
}

void FZvkRemoteShotReplay::AddPending(const std::vector<FZvkShotEvent>& Events)
{
    // Beyond 512 waiting events the ones added first are dropped, so a clock that never reaches
    // them cannot make the list grow without end.
    Pending.insert(Pending.end(), Events.begin(), Events.end());
    if (Pending.size() > MostPending)
        Pending.erase(Pending.begin(), Pending.begin() + static_cast<std::ptrdiff_t>(Pending.size() - MostPending));
}

void FZvkRemoteShotReplay::Advance(int64_t TargetTick, std::vector<FZvkShotEffect>& Effects)
{
    if (!bStarted)
    {
        bStarted = true;
        CurrentTick = TargetTick;
    }
    else if (TargetTick - CurrentTick > MostTickGap)
    {
        // Pending events are kept on a forward jump. They fall due at once, and ApplyLaunch drops
        // the launches among them that are too old to fly.
        ResetProjectiles();
        CurrentTick = TargetTick;
    }
    else if (CurrentTick - TargetTick > MostTickGap)
    {
        // The clock really went back, so sequence numbers and blasts remembered from later ticks
        // no longer count, and events too far beyond the new target are dropped. A step back of
        // 250 ticks or fewer takes neither branch: the clock stands still until the target passes
        // it again.
        ResetProjectiles();
        HandledSeqs.clear();
        ShownBlasts.clear();
        std::erase_if(Pending, [&](const FZvkShotEvent& Event) { return Event.ExtTick > TargetTick + MostTickGap; });
        CurrentTick = TargetTick;
    }
    // Events that arrived late for the current tick are applied before any step, so their shots
    // take part in the steps that follow.
    ApplyDue(Effects);
    // A target 100 ticks ahead gets 64 steps now and the other 36 on a later call, which bounds
    // the work of one call.
    const int64_t Steps = std::min(TargetTick - CurrentTick, MostStepsPerAdvance);
    for (int64_t Step = 0; Step < Steps; ++Step)
    {
        ++CurrentTick;
        if (bUseLibrary)
            StepReplayState(Effects);
        // Shots move before the events of the new tick are applied, so a launch of this very tick
        // starts at its origin instead of one step further. Flush runs last, so an explosion event
        // due now can still cancel its prediction.
        MoveFreeShots();
        ApplyDue(Effects);
        Flush(Effects);
    }
    if (Steps <= 0)
        Flush(Effects);
}

void FZvkRemoteShotReplay::Flush(std::vector<FZvkShotEffect>& Effects)
{
    std::erase_if(PredictedBlasts, [&](const FBlast& Blast) {
        // A blast predicted at tick 100 is released at tick 108. If its explosion event came
        // earlier, ApplyExplosion has already removed it from this list.
        if (CurrentTick - Blast.Tick < PredictionWaitTicks)
            return false;
        FZvkShotEffect Effect;
        Effect.Type = 1;
        Effect.Subject = Blast.Kind;
        std::copy(Blast.Position, Blast.Position + 3, Effect.Position);
        Effect.Confirmed = 0;
        Effect.Seq = Blast.Seq;
        Effect.Tick = Blast.Tick;
        Effects.push_back(Effect);
        ShownBlasts.push_back(Blast);
        return true;
    });
    std::erase_if(HandledSeqs, [&](const auto& Handled) { return CurrentTick - Handled.second > MemoryTicks; });
    // Blasts dated after the clock can remain from before a step back and are dropped as well.
    std::erase_if(ShownBlasts, [&](const FBlast& Blast) { return CurrentTick - Blast.Tick > MemoryTicks || Blast.Tick > CurrentTick; });
}

// One call is one tick of 8 ms with an otherwise empty command, so the parked player does nothing
// while the projectiles fly. Target is either State or the scratch state used to catch up late
// launches.
void FZvkRemoteShotReplay::StepLibrary(zvk_player_state& Target) const
{
    zvk_usercmd Command{};
    Command.msec = TickMs;
    zvk_pmove(Course, &Target, &Command, &Rules);
}

void FZvkRemoteShotReplay::StepReplayState(std::vector<FZvkShotEffect>& Effects)
{
    zvk_projectile Before[ZVK_MAX_PROJECTILES];
    // The step empties the slot of a projectile that ended, so its kind and last position are only
    // available from a copy taken beforehand.
    std::copy_n(State.weapon_section.state.projectiles, ZVK_MAX_PROJECTILES, Before);
    StepLibrary(State);
    const zvk_projectile* After = State.weapon_section.state.projectiles;
    const auto Ended = [&](int Slot) { return Before[Slot].kind != 0 && After[Slot].kind == 0; };
    bool Matched[ZVK_MAX_PROJECTILES] = {};
    const zvk_weapon_section& Section = State.weapon_section;
    for (int32_t Index = 0; Index < std::clamp(Section.shot_count, 0, ZVK_MAX_SHOT_EVENTS); ++Index)
    {
        const zvk_shot_event& Shot = Section.shots[Index];
        if (Shot.kind == LibraryBounced)
        {
            FZvkShotEffect Bounce;
            Bounce.Type = 3;
            Bounce.Subject = 3;
            Bounce.Value = Shot.strength;
            std::copy(Shot.point, Shot.point + 3, Bounce.Position);
            Bounce.Tick = CurrentTick;
            Effects.push_back(Bounce);
            continue;
        }
        if (Shot.kind != LibraryExploded)
            continue;
        int Nearest = -1;
        float NearestDistance = 0.0f;
        for (int Slot = 0; Slot < ZVK_MAX_PROJECTILES; ++Slot)
        {
            // A slot can explain the explosion only if it emptied in this step, is not yet taken
            // by another explosion and has the same channel kind. Of several, the one last seen
            // nearest to the blast wins.
            if (!Ended(Slot) || Matched[Slot] || ZvkShotChannelKind(Before[Slot].kind) != Shot.value)
                continue;
            const float Distance = DistanceSquared(Before[Slot].position, Shot.point);
            if (Nearest < 0 || Distance < NearestDistance)
            {
                Nearest = Slot;
                NearestDistance = Distance;
            }
        }
        if (Nearest < 0)
            continue;
        Matched[Nearest] = true;
        const uint16_t Seq = LaunchSeqs[Nearest];
        // The racer's explosion can be applied before its launch. The shot then still flies here,
        // but its end must not give a second blast.
        const bool bHandled = std::any_of(HandledSeqs.begin(), HandledSeqs.end(), [Seq](const auto& Handled) { return Handled.first == Seq; });
        // When predictions are not trusted the projectile simply disappears, and the effect waits
        // for the racer's event.
        if (bHandled || !bTrustPredictions)
            continue;
        FBlast Blast;
        Blast.Seq = Seq;
        Blast.Kind = Shot.value;
        std::copy(Shot.point, Shot.point + 3, Blast.Position);
        Blast.Tick = CurrentTick;
        PredictedBlasts.push_back(Blast);
    }
    // Cleared only after the matching above, which still needs the sequence numbers of the ended
    // slots.
    for (int Slot = 0; Slot < ZVK_MAX_PROJECTILES; ++Slot)
        if (Ended(Slot))
            LaunchSeqs[Slot] = 0;
}

void FZvkRemoteShotReplay::ApplyDue(std::vector<FZvkShotEffect>& Effects)
{
    // Due events are taken out first and applied afterwards in the order they were added.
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
        ApplyReset(Event.Seq);
        return;
    case 1:
        ApplyLaunch(Event, Effects);
        return;
    case 2:
        ApplyExplosion(Event, Effects);
        return;
    default:
        Effects.push_back(EffectAt(2, Event));
        return;
    }
}

// FZvkShotEventReceiver::Apply accepts a line from its last event to its first, so launches made
// after a reset can be applied before it. Those survive here, and everything older goes. The
// comparison wraps: with mark 65534, launch 3 is five numbers later and is kept. A mark or launch
// number of 0 keeps nothing.
void FZvkRemoteShotReplay::ApplyReset(uint16_t Mark)
{
    // Kept: what was launched after the mark.
    const auto Kept = [Mark](uint16_t Seq) { return Mark != 0 && Seq != 0 && SeqAfter(Seq, Mark); };
    const bool bLaterKept = std::any_of(std::begin(LaunchSeqs), std::end(LaunchSeqs), Kept) ||
                            std::any_of(FreeShots.begin(), FreeShots.end(), [&](const FFreeShot& Shot) { return Kept(Shot.Seq); }) ||
                            std::any_of(PredictedBlasts.begin(), PredictedBlasts.end(), [&](const FBlast& Blast) { return Kept(Blast.Seq); });
    // With nothing to keep the whole state is reset, player included. Otherwise slots are emptied
    // one by one so that the kept shots fly on undisturbed.
    if (!bLaterKept)
    {
        ResetProjectiles();
        return;
    }
    zvk_projectile* Slots = State.weapon_section.state.projectiles;
    for (int Slot = 0; Slot < ZVK_MAX_PROJECTILES; ++Slot)
        if (Slots[Slot].kind != 0 && !Kept(LaunchSeqs[Slot]))
        {
            Slots[Slot] = zvk_projectile{};
            LaunchSeqs[Slot] = 0;
        }
    std::erase_if(FreeShots, [&](const FFreeShot& Shot) { return !Kept(Shot.Seq); });
    std::erase_if(PredictedBlasts, [&](const FBlast& Blast) { return !Kept(Blast.Seq); });
}

bool FZvkRemoteShotReplay::FliesInLibrary(const FZvkShotEvent& Event) const
{
    // The racer's rules byte must equal the local weapon mode, or the library would fly the shot
    // by other rules than the racer's. Anything else falls back to a free shot.
    const bool bKind = (Event.Subject >= 1 && Event.Subject <= 3) || (Event.Subject == 5 && bHasGameplay);
    return bUseLibrary && bKind && Event.RulesByte == static_cast<uint32_t>(zvk_rules_weapon_mode(&Rules));
}

void FZvkRemoteShotReplay::ApplyLaunch(const FZvkShotEvent& Event, std::vector<FZvkShotEffect>& Effects)
{
    const int32_t Life = ZvkProjectileLifeMs(Event.Subject);
    // Only fresh shots get the launch effect: for kind 1, with a life of 15000 ms, that means at
    // least 14984 ms left. A shot announced in mid-flight appears without it. A life of 0 means
    // the shot was spent in its own tick, so it gets the effect but nothing to fly.
    if (Event.LifeMs < 1 || static_cast<int32_t>(Event.LifeMs) >= Life - 16)
        Effects.push_back(EffectAt(0, Event));
    if (Event.LifeMs < 1)
        return;
    const int64_t Age = std::max<int64_t>(0, CurrentTick - Event.ExtTick);
    if (Age > MostLaunchAge)
        return;
    if (FliesInLibrary(Event))
    {
        zvk_projectile Launched{};
        std::copy(Event.Origin, Event.Origin + 3, Launched.position);
        std::copy(Event.Velocity, Event.Velocity + 3, Launched.velocity);
        Launched.kind = Event.Subject;
        Launched.life_ms = static_cast<int32_t>(Event.LifeMs);
        if (Age > 0)
        {
            // A late launch is flown through its missed ticks alone in the scratch state, since
            // stepping State would move every other projectile too. If it ends on the way, it is
            // dropped without a predicted blast.
            ResetState(Scratch);
            zvk_projectile& Flying = Scratch.weapon_section.state.projectiles[0];
            Flying = Launched;
            for (int64_t Tick = 0; Tick < Age && Flying.kind != 0; ++Tick)
                StepLibrary(Scratch);
            if (Flying.kind == 0)
                return;
            Launched = Flying;
        }
        zvk_projectile* Slots = State.weapon_section.state.projectiles;
        const auto Free = std::find_if(Slots, Slots + ZVK_MAX_PROJECTILES, [](const zvk_projectile& Slot) { return Slot.kind == 0; });
        // With all slots taken the new launch is not shown; no flying projectile gives way to it.
        if (Free == Slots + ZVK_MAX_PROJECTILES)
            return;
        *Free = Launched;
        LaunchSeqs[Free - Slots] = Event.Seq;
        return;
    }
    FFreeShot Shot;
    Shot.Seq = Event.Seq;
    Shot.Kind = Event.Subject;
    std::copy(Event.Origin, Event.Origin + 3, Shot.Origin);
    std::copy(Event.Velocity, Event.Velocity + 3, Shot.Velocity);
    // A grenade with 2500 ms to live that arrives 10 ticks late has 2420 ms left and 80 ms flown.
    // Origin stays untouched because PositionAt works from the elapsed time.
    Shot.RemainingMs = static_cast<int32_t>(Event.LifeMs) - static_cast<int32_t>(TickMs * Age);
    Shot.ElapsedMs = static_cast<int32_t>(TickMs * Age);
    if (Shot.RemainingMs >= 1)
        FreeShots.push_back(Shot);
}

void FZvkRemoteShotReplay::ApplyExplosion(const FZvkShotEvent& Event, std::vector<FZvkShotEffect>& Effects)
{
    const float Near = NearBlast * NearBlast;
    // A known launch number removes exactly that shot wherever it is held. Without one, the
    // nearest shot of the same kind within 96 units is taken to be the one that exploded.
    if (Event.LaunchSeq != 0)
    {
        const auto Launch = static_cast<uint16_t>(Event.LaunchSeq);
        zvk_projectile* Slots = State.weapon_section.state.projectiles;
        for (int Slot = 0; Slot < ZVK_MAX_PROJECTILES; ++Slot)
            if (LaunchSeqs[Slot] == Launch)
            {
                Slots[Slot] = zvk_projectile{};
                LaunchSeqs[Slot] = 0;
            }
        std::erase_if(FreeShots, [&](const FFreeShot& Shot) { return Shot.Seq == Launch; });
        std::erase_if(PredictedBlasts, [&](const FBlast& Blast) { return Blast.Seq == Launch; });
        // Remembered even if no such shot was found, so that a launch arriving later does not lead
        // to a predicted blast.
        HandledSeqs.emplace_back(Launch, CurrentTick);
    }
    else
    {
        const auto NearestBlast = std::min_element(PredictedBlasts.begin(), PredictedBlasts.end(), [&](const FBlast& A, const FBlast& B) {
            // Blasts of another kind rank as if exactly at the limit, behind any match within it.
            // The check below is still needed for when none is in range.
            return (A.Kind == Event.Subject ? DistanceSquared(A.Position, Event.Origin) : Near) <
                   (B.Kind == Event.Subject ? DistanceSquared(B.Position, Event.Origin) : Near);
        });
        if (NearestBlast != PredictedBlasts.end() && NearestBlast->Kind == Event.Subject &&
            DistanceSquared(NearestBlast->Position, Event.Origin) < Near)
            PredictedBlasts.erase(NearestBlast);
        auto Nearest = FreeShots.end();
        float NearestDistance = Near;
        for (auto Shot = FreeShots.begin(); Shot != FreeShots.end(); ++Shot)
        {
            if (Shot->Kind != Event.Subject)
                continue;
            float Position[3];
            float Velocity[3];
            Shot->PositionAt(Position, Velocity);
            const float Distance = DistanceSquared(Position, Event.Origin);
            if (Distance < NearestDistance)
            {
                Nearest = Shot;
                NearestDistance = Distance;
            }
        }
        if (Nearest != FreeShots.end())
            FreeShots.erase(Nearest);
    }
    // A prediction already shown for this blast is not shown twice.
    const auto Shown = std::find_if(ShownBlasts.begin(), ShownBlasts.end(), [&](const FBlast& Blast) {
        // Kind and place must agree, and the launch numbers too unless one of them is 0, meaning
        // unknown.
        return Blast.Kind == Event.Subject && DistanceSquared(Blast.Position, Event.Origin) < Near &&
               (Blast.Seq == Event.LaunchSeq || Blast.Seq == 0 || Event.LaunchSeq == 0);
    });
    if (Shown != ShownBlasts.end())
    {
        // Each shown blast swallows one event only, so a second explosion at the same spot is
        // still shown.
        ShownBlasts.erase(Shown);
        return;
    }
    Effects.push_back(EffectAt(1, Event));
}

// Free shots know nothing of walls. They end by an explosion event, a reset, their lifetime or
// leaving the world, and the last two make no effect.
void FZvkRemoteShotReplay::MoveFreeShots()
{
    std::erase_if(FreeShots, [&](FFreeShot& Shot) {
        Shot.ElapsedMs += TickMs;
        Shot.RemainingMs -= TickMs;
        if (Shot.RemainingMs <= 0)
            return true;
        // Grenades are exempt because gravity can bring them back into the world; their short life
        // ends them.
        if (!bHasBounds || Shot.Kind == 3)
            return false;
        float Position[3];
        float Velocity[3];
        Shot.PositionAt(Position, Velocity);
        // A shot must be beyond the margin and not heading back on that axis, so one fired inwards
        // from outside is kept.
        for (int Axis = 0; Axis < 3; ++Axis)
            if ((Position[Axis] > WorldMaxs[Axis] + BeyondWorld && Velocity[Axis] >= 0.0f) ||
                (Position[Axis] < WorldMins[Axis] - BeyondWorld && Velocity[Axis] <= 0.0f))
                return true;
        return false;
    });
}

// Appends to Out without emptying it first.
void FZvkRemoteShotReplay::ListProjectiles(std::vector<FZvkShownProjectile>& Out) const
{
    const zvk_projectile* Slots = State.weapon_section.state.projectiles;
    for (int Slot = 0; Slot < ZVK_MAX_PROJECTILES; ++Slot)
    {
        if (Slots[Slot].kind == 0)
            continue;
        FZvkShownProjectile Shown;
        Shown.Id = Slot;
        Shown.Kind = ZvkShotChannelKind(Slots[Slot].kind);
        std::copy(Slots[Slot].position, Slots[Slot].position + 3, Shown.Position);
        std::copy(Slots[Slot].velocity, Slots[Slot].velocity + 3, Shown.Velocity);
        Shown.RemainingMs = Slots[Slot].life_ms;
        Shown.Seq = LaunchSeqs[Slot];
        Out.push_back(Shown);
    }
    for (const FFreeShot& Shot : FreeShots)
    {
        FZvkShownProjectile Shown;
        // Slots use their index as id; free shots use their launch number plus 64, so number 7
        // becomes 71 and keeps that id from call to call.
        Shown.Id = 64 + Shot.Seq;
        Shown.Kind = Shot.Kind;
        Shot.PositionAt(Shown.Position, Shown.Velocity);
        Shown.RemainingMs = Shot.RemainingMs;
        Shown.Seq = Shot.Seq;
        Out.push_back(Shown);
    }
}
