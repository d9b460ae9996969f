#pragma once

#include "Game/Pawn/Public/RacerRecords/ZvkLobbyPlayer.h"
#include "Game/Profile/Public/ZvkRunHistory.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One player of the server's roster as the board lists them.
struct FZvkRosterEntry
{
    std::string Id;
    std::string Name;
    std::string Fingerprint;
    bool bSpectating = false;
    // Presents a demo: listed with the racers though spectating.
    bool bPresenting = false;
};

// Which racers the roster shows and how the rest of the list reads.
struct FZvkRosterLayout
{
    // Indices into the player list, in the server's order.
    std::vector<int32_t> Racers;
    std::vector<int32_t> Spectators;
    // Racer positions shown, at most ZvkRosterRows of them.
    int32_t FirstVisible = 0;
    int32_t VisibleCount = 0;
    // Per player: the (n) suffix for the second, third... of one name; 0 for none.
    std::vector<int32_t> Ordinals;
    // Per player: how many share the normalised name.
    std::vector<int32_t> NameCounts;
    // The picked id, emptied when it left the list.
    std::string PickedId;
};

inline constexpr int32_t ZvkRosterRows = 8;

// Colour codes and U+FE0F removed, trimmed, ASCII lower case.
std::string ZvkNormalizeRacerName(std::string_view Name);
FZvkRosterLayout ZvkLayOutRoster(const std::vector<FZvkRosterEntry>& Players, std::string_view PickedId);
// "3 above · 9 more ↓", "end of list", or empty for 8 racers or fewer.
std::string ZvkRosterMoreText(int32_t RacerCount, int32_t FirstVisible);
// The pick moved by Step among the pickable racers: -1 when it leaves the
// list; with no pick a forward step takes the first, a backward the last.
// An empty list or a step of 0 changes nothing.
int32_t ZvkMoveRosterPick(int32_t RacerCount, int32_t PickedIndex, int32_t Step);

// The board row is the racer's: by fingerprint when the racer has one, else
// by a name no other player of the roster shares (NameCount of 1) on a row
// without an identity of its own.
bool ZvkRacerMatchesBoardRow(const FZvkLobbyPlayer& Racer, int32_t NameCount, const FZvkRunRecord& Row);
