#pragma once

#include "Game/Figures/Public/ZvkRemoteRacerFigures.h"

#include <optional>
#include <string>
#include <vector>

class FZvkRecordGhostPlayback;

// The record ghost's name over its marker, while the marker is in sight and
// its figure shows; it never types.
std::optional<FZvkFigureLabel> ZvkRecordGhostLabel(const FZvkRecordGhostPlayback& Playback, bool bFigureShown, const std::string& Holder);

// The ghost's label among the racers' ones, nearest first; at the same
// distance the ghost comes first.
std::vector<FZvkFigureLabel> ZvkLabelsWithGhost(const std::optional<FZvkFigureLabel>& Ghost, const std::vector<FZvkFigureLabel>& Racers);
