#pragma once

#include "Game/Lobby/Public/Slots/ZvkShotWatchers.h"
#include "Game/Lobby/Public/ZvkShotEvents.h"
#include "Game/Pawn/Public/RacerRecords/ZvkLobbyPlayer.h"
#include "zvk.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class AZvkPawn;
class FZvkLobbyClient;

// The player's projectiles as the shot channel counts them.
FZvkProjectileSlots ZvkProjectileSlotsOf(const zvk_player_state& State);
// The fired and exploded projectiles of the tick that made State.
std::vector<FZvkWeaponTickEvent> ZvkWeaponTickEventsOf(const zvk_player_state& State);
// Everyone in the roster but the player who watches, by id.
std::set<std::string, FZvkRacerIdLess> ZvkOtherSpectators(const FZvkLobbyClient& Client);

// The player's shots for those who watch: the channel runs while another
// player spectates on a server that relays weapons, and starts over when
// the watchers change, so that a newcomer sees what is already in flight.
class FZvkPawnShotChannel
{
public:
    // First thing of every state line's frame.
    void Update(AZvkPawn& Pawn);
    // After every movement tick.
    void Queue(const AZvkPawn& Pawn, const zvk_player_state& State, uint64_t Tick);
    // The run restarted or the player was moved by a tool.
    void Reset(const AZvkPawn& Pawn);
    // A rewound or restored moment: the watchers start over from what is in
    // flight in the restored state.
    void PushRestored(const AZvkPawn& Pawn);

    FZvkShotEventChannel* GetActive() { return Channel.IsActive() ? &Channel : nullptr; }
    const FZvkShotEventChannel& Get() const { return Channel; }

private:
    void PushInFlight(const AZvkPawn& Pawn);

    FZvkShotEventChannel Channel;
    std::set<std::string, FZvkRacerIdLess> Spectators;
};

// The weapon rules value launches carry: 0 in a roguelite run.
uint32_t ZvkShotRulesValue(const AZvkPawn& Pawn);
// The pawn's shot watchers: its lobby's channel, while the pawn has a lobby.
std::shared_ptr<IZvkShotWatchers> ZvkMakeShotWatchers(AZvkPawn& Pawn);
