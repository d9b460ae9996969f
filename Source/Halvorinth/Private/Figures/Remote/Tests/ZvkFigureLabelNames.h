#pragma once

#include "Game/Figures/Public/ZvkRemoteRacerFigures.h"

#include <string>
#include <vector>

// The names of labels in their order.
inline std::vector<std::string> ZvkLabelNames(const std::vector<FZvkFigureLabel>& Labels)
{
    std::vector<std::string> Names;
    for (const FZvkFigureLabel& Label : Labels)
        Names.push_back(Label.Name);
    return Names;
}
