#pragma once

#include "Game/Level/Architecture/ZvkCityArchitecture.h"
#include "Game/Level/Architecture/ZvkFacadeFaces.h"

#include <cstdint>
#include <vector>

// One cell of a facade face that a panel may fill.
struct FZvkPanelCandidate
{
    int32_t Face = 0;
    int32_t Column = 0;
    int32_t Row = 0;
    hv::Vector3 Centre;
    double Width = 0.0;
    double Height = 0.0;
    double CentreU = 0.0;
    double CentreV = 0.0;
};

// Cell c of every face before cell c + 1 of any, at most 24,000.
std::vector<FZvkPanelCandidate> ZvkEnumeratePanelCandidates(const std::vector<FZvkFacadeFace>& Faces);

// Round robin over 1024-unit cells (sorted by z, x, y), so that the caps
// thin the panels evenly across the course.
std::vector<FZvkPanelCandidate> ZvkOrderPanelCandidates(const std::vector<FZvkPanelCandidate>& Candidates);

// Inside the polygon by 4, a floor below, the wall behind every part.
bool ZvkCheckFacadePanel(const FZvkFacadeFace& Face, const FZvkPanelCandidate& Candidate, const zvk_world& World);

// Builds the panel (and its light bar) into the three sections.
void ZvkAddFacadePanel(const FZvkFacadeFace& Face, const FZvkPanelCandidate& Candidate, float WorldScale, FZvkCityArchitectureGeometry& Into);
