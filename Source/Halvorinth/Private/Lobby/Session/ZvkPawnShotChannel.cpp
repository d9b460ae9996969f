/*
 * Feeds the pawn's projectiles and weapon events to a shot channel for the racers who watch it,
 * and keeps that channel stopped while nobody can or does. Update compares the roster's other
 * spectators with the set it kept from the call before and stops the channel or pushes what is in
 * flight. Queue, Reset and PushRestored act only on an active channel, so they cost almost nothing
 * without watchers. The object made at the end carries the weapon side's calls to the same channel
 * through an interface, and drops them while the pawn has no lobby.
 */
#include "Game/Lobby/Public/ZvkPawnShotChannel.h"

#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Pawn/Public/ZvkPawn.h"

#include <algorithm>

namespace
{
constexpr int32_t LibraryFired = 1;
constexpr int32_t LibraryExploded = 2;

// Keeps the low 16 bits, so ticks wrap at 65536: tick 70000 goes out as 4464. Compare two of these
// values only with the wrap in mind.
uint16_t Tick16(uint64_t Tick)
{
    return static_cast<uint16_t>(Tick & 0xFFFFu);
}

bool AllowsBfg(const AZvkPawn& Pawn)
{
    return Pawn.Level.Get() && zvk_gp_gives_weapons(Pawn.Level->GetLoadedCourse());
}
}

// Slots keep their index from the simulation. The array starts zeroed and the loop stops at the
// smaller of the two limits, so neither array is overrun and a slot without a source stays zero.
FZvkProjectileSlots ZvkProjectileSlotsOf(const zvk_player_state& State)
{
    FZvkProjectileSlots Slots{};
    const zvk_projectile* Flying = State.weapon_section.state.projectiles;
    for (int Index = 0; Index < std::min(ZvkProjectileSlotCount, ZVK_MAX_PROJECTILES); ++Index)
    {
        FZvkProjectileSlot& Slot = Slots[static_cast<size_t>(Index)];
        Slot.Kind = ZvkShotChannelKind(Flying[Index].kind);
        Slot.LifeMs = Flying[Index].life_ms;
        std::copy(Flying[Index].position, Flying[Index].position + 3, Slot.Position);
        std::copy(Flying[Index].velocity, Flying[Index].velocity + 3, Slot.Velocity);
    }
    return Slots;
}

// Keeps the order of the library's events and skips kinds other than fired and exploded. The count
// is clamped to the array's size first, so a negative count gives no events.
std::vector<FZvkWeaponTickEvent> ZvkWeaponTickEventsOf(const zvk_player_state& State)
{
    std::vector<FZvkWeaponTickEvent> Events;
    const zvk_weapon_section& Section = State.weapon_section;
    for (int32_t Index = 0; Index < std::clamp(Section.shot_count, 0, ZVK_MAX_SHOT_EVENTS); ++Index)
    {
        const zvk_shot_event& Shot = Section.shots[Index];
        if (Shot.kind != LibraryFired && Shot.kind != LibraryExploded)
            continue;
        FZvkWeaponTickEvent Event;
        Event.bExploded = Shot.kind == LibraryExploded;
        Event.Kind = ZvkShotChannelKind(Shot.value);
        std::copy(Shot.point, Shot.point + 3, Event.Point);
        Events.push_back(Event);
    }
    return Events;
}

// The player's own entry is left out, so watching others oneself never counts as having a watcher.
std::set<std::string, FZvkRacerIdLess> ZvkOtherSpectators(const FZvkLobbyClient& Client)
{
    std::set<std::string, FZvkRacerIdLess> Watching;
    for (const FZvkLobbyPlayer& Player : Client.Players)
        if (Player.bSpectating && !ZvkSameRacerId(Player.Id, Client.OwnId))
            Watching.insert(Player.Id);
    return Watching;
}

// A rogue run sends 0, and so does a negative weapon mode, which would otherwise turn into a huge
// unsigned number.
uint32_t ZvkShotRulesValue(const AZvkPawn& Pawn)
{
    return Pawn.RogueRun->IsActive() ? 0u : static_cast<uint32_t>(std::max(zvk_rules_weapon_mode(&Pawn.Run().GetRules()), 0));
}

void FZvkPawnShotChannel::Update(AZvkPawn& Pawn)
{
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    const bool bMayRun = Client && Pawn.IsOnline() && !Pawn.Mode().Is(EZvkPawnMode::Spectate) && Client->Features.bWeaponRelay;
    // Asked every frame, mostly offline: no set of watchers is made when
    // none can watch, and an empty one is left as it is.
    if (!bMayRun)
    {
        if (!Spectators.empty())
            Spectators.clear();
        if (Channel.IsActive())
            Channel.Stop();
        return;
    }
    std::set<std::string, FZvkRacerIdLess> Watching = ZvkOtherSpectators(*Client);
    const bool bShouldRun = !Watching.empty();
    // Any change in who watches an active channel counts, not just the first arrival: going from
    // one watcher to two pushes the projectiles in flight again, so the newcomer is not left with
    // only later events.
    const bool bRestart = Channel.IsActive() && !Watching.empty() && Watching != Spectators;
    // The set is moved only after both flags above have read it; they could not be worked out from
    // it afterwards.
    Spectators = std::move(Watching);
    if (bShouldRun == Channel.IsActive() && !bRestart)
        return;
    if (!bShouldRun)
        return Channel.Stop();
    PushInFlight(Pawn);
}

// Takes the state and tick from the caller instead of reading the simulation, so both belong to
// the same step. The early return spares building the slots and events when the channel is idle.
void FZvkPawnShotChannel::Queue(const AZvkPawn& Pawn, const zvk_player_state& State, uint64_t Tick)
{
    if (!Channel.IsActive())
        return;
    Channel.bAllowKind5 = AllowsBfg(Pawn);
    Channel.QueueFromWeaponState(ZvkProjectileSlotsOf(State), ZvkWeaponTickEventsOf(State), Tick16(Tick), ZvkShotRulesValue(Pawn));
}

void FZvkPawnShotChannel::Reset(const AZvkPawn& Pawn)
{
    if (Channel.IsActive())
        Channel.Reset(Tick16(Pawn.Run().GetSim().tick_count));
}

void FZvkPawnShotChannel::PushRestored(const AZvkPawn& Pawn)
{
    if (Channel.IsActive())
        PushInFlight(Pawn);
}

// Reads projectiles and tick from the simulation as it stands now, unlike Queue, and carries no
// fired or exploded events.
void FZvkPawnShotChannel::PushInFlight(const AZvkPawn& Pawn)
{
    Channel.bAllowKind5 = AllowsBfg(Pawn);
    Channel.Push(ZvkProjectileSlotsOf(Pawn.Run().GetSim().current), Tick16(Pawn.Run().GetSim().tick_count), ZvkShotRulesValue(Pawn));
}

namespace
{
// Holds the pawn by reference and looks up its lobby at each call, so it may be made before the
// lobby exists, but must not be used after the pawn is gone.
class FPawnShotWatchers final : public IZvkShotWatchers
{
public:
    explicit FPawnShotWatchers(AZvkPawn& InPawn) : Pawn(InPawn) {}

    void QueueTick(const zvk_player_state& State, uint64_t Tick) override
    {
        if (Pawn.PawnLobby)
            Pawn.PawnLobby->ShotChannel.Queue(Pawn, State, Tick);
    }

    void QueueGunShot(uint16_t Tick, int32_t Gun, const float At[3], bool bHit) override
    {
        if (FZvkShotEventChannel* Channel = Pawn.PawnLobby ? Pawn.PawnLobby->ShotChannel.GetActive() : nullptr)
            Channel->QueueGunShot(Tick, Gun, At, bHit);
    }

    void Reset() override
    {
        if (Pawn.PawnLobby)
            Pawn.PawnLobby->ShotChannel.Reset(Pawn);
    }

    void PushRestored() override
    {
        if (Pawn.PawnLobby)
            Pawn.PawnLobby->ShotChannel.PushRestored(Pawn);
    }

private:
    AZvkPawn& Pawn;
};
}

std::shared_ptr<IZvkShotWatchers> ZvkMakeShotWatchers(AZvkPawn& Pawn)
{
    return std::make_shared<FPawnShotWatchers>(Pawn);
}
