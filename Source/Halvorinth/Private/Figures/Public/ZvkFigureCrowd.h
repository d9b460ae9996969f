#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

class AZvkRacerFigure;

// How a figure takes part in a frame's posing.
struct FZvkPoseEntry
{
    // 0 near and rendered, 1 far and rendered, 2 not rendered.
    int Bucket = 2;
    // -1 before the first pose.
    double LastPoseTime = -1.0;
};

// Indices of the entries to pose this frame, in order: never posed first,
// then near and a share of the far figures, stalest first.
std::vector<size_t> ZvkOrderFiguresForPosing(std::span<const FZvkPoseEntry> Entries, double Now, double DeltaSeconds);

// Poses the relay figures in view once a frame within a fixed budget.
class FZvkFigureCrowd
{
public:
    static constexpr double BudgetSeconds = 0.00018;

    // Seconds on a steady clock; tests hand in their own.
    using FClock = std::function<double()>;

    // Whether Update poses Figure at all: a shown relay figure.
    static bool Takes(const AZvkRacerFigure* Figure);
    // Whether Update may pose Figure this frame: one it takes whose body
    // would be drawn.
    static bool MayPose(const AZvkRacerFigure* Figure);

    // Returns how many figures were posed.
    static size_t Update(std::span<AZvkRacerFigure* const> Figures, const hv::Vector3& Viewer, float WorldScale, double Now, double DeltaSeconds,
                         const FClock& Clock);
    static size_t Update(std::span<AZvkRacerFigure* const> Figures, const hv::Vector3& Viewer, float WorldScale, double Now, double DeltaSeconds);
};
