#pragma once

#include "Game/Pawn/Public/RacerRecords/ZvkLobbyPlayer.h"

#include <map>
#include <string>

struct FZvkRacerTrack;

// Every remote racer's samples by racer id.
using FZvkRacerTracks = std::map<std::string, FZvkRacerTrack, FZvkRacerIdLess>;
