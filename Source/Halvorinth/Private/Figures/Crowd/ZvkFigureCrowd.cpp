/*
 * Chooses which figures get a new pose this frame and limits the time spent on it. Update filters
 * the figures, gives each an entry with its distance class and last pose time, lets
 * ZvkOrderFiguresForPosing sort them and poses down the list. A figure left out keeps its old pose
 * time and so moves toward the front in later frames. Now is on the scale of the pose times; Clock
 * just measures what the posing costs.
 */
#include "Game/Figures/Public/ZvkFigureCrowd.h"

#include "Game/Figures/Public/ZvkFigures.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
constexpr double FarDistance = 1500.0;
constexpr double FarRestSeconds = 0.05;
constexpr double FarPosesPerSecond = 20.0;

double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A body that would be drawn stands in for one drawn lately.
bool IsRendered(const AZvkRacerFigure& Figure)
{
    const hv::PrimitiveComponent* Body = Figure.GetBodyComponent();
    return Body && Body->ShouldRender();
}

FZvkPoseEntry EntryOf(const AZvkRacerFigure& Figure, const hv::Vector3& Viewer, float WorldScale)
{
    const bool bRendered = IsRendered(Figure);
    // Dividing by the scale gives course units, so 1500 means the same at any usual world scale;
    // the lower bound avoids dividing by zero.
    const double Distance = (Figure.GetActorLocation() - Viewer).Length() / std::max(WorldScale, 0.0001f);
    // Bucket 0 is near, 1 is far and 2 is not drawn, which the ordering drops.
    return {bRendered ? (Distance > FarDistance ? 1 : 0) : 2, Figure.GetLastPoseTime()};
}
}

std::vector<size_t> ZvkOrderFiguresForPosing(std::span<const FZvkPoseEntry> Entries, double Now, double DeltaSeconds)
{
    std::vector<size_t> NeverPosed;
    std::vector<size_t> Near;
    std::vector<size_t> Far;
    size_t FarCount = 0;
    for (size_t Index = 0; Index < Entries.size(); ++Index)
    {
        const FZvkPoseEntry& Entry = Entries[Index];
        FarCount += Entry.Bucket == 1;
        if (Entry.Bucket == 2)
            continue;
        if (Entry.LastPoseTime < 0.0)
            NeverPosed.push_back(Index);
        else if (Entry.Bucket == 0)
            Near.push_back(Index);
        else
            Far.push_back(Index);
    }
    // Equal times fall back to the index, as std::sort does not keep the order of equal elements.
    const auto Stalest = [&Entries](size_t A, size_t B) {
        return Entries[A].LastPoseTime != Entries[B].LastPoseTime ? Entries[A].LastPoseTime < Entries[B].LastPoseTime : A < B;
    };
    // Far figures share about 20 poses a second each, taken from those
    // rested long enough, stalest first.
    const size_t FarShare = static_cast<size_t>(std::max(1.0, std::ceil(FarPosesPerSecond * static_cast<double>(FarCount) * std::max(DeltaSeconds, 0.0))));
    std::erase_if(Far, [&](size_t Index) { return Now - Entries[Index].LastPoseTime < FarRestSeconds; });
    std::sort(Far.begin(), Far.end(), Stalest);
    // With 10 far figures and a 16 ms frame the share is ceil(20 x 10 x 0.016) = 4; it is at least
    // 1 however short the frame.
    if (Far.size() > FarShare)
        Far.resize(FarShare);
    Near.insert(Near.end(), Far.begin(), Far.end());
    std::sort(Near.begin(), Near.end(), Stalest);
    // Figures without a pose come first, in the order given; neither the rest time nor the far
    // share holds them back.
    NeverPosed.insert(NeverPosed.end(), Near.begin(), Near.end());
    return NeverPosed;
}

bool FZvkFigureCrowd::Takes(const AZvkRacerFigure* Figure)
{
    return Figure && !Figure->IsHidden() && Figure->GetBodyKind() == ZvkRelayFigureKind;
}

bool FZvkFigureCrowd::MayPose(const AZvkRacerFigure* Figure)
{
    return Takes(Figure) && IsRendered(*Figure);
}

size_t FZvkFigureCrowd::Update(std::span<AZvkRacerFigure* const> Figures, const hv::Vector3& Viewer, float WorldScale, double Now, double DeltaSeconds,
                               const FClock& Clock)
{
    const double Start = Clock();
    std::vector<AZvkRacerFigure*> Taking;
    std::vector<FZvkPoseEntry> Entries;
    // Taking and Entries grow together, so an index in Order fits both.
    for (AZvkRacerFigure* Figure : Figures)
        if (Takes(Figure))
        {
            Taking.push_back(Figure);
            Entries.push_back(EntryOf(*Figure, Viewer, WorldScale));
        }
    size_t Posed = 0;
    size_t Tried = 0;
    const std::vector<size_t> Order = ZvkOrderFiguresForPosing(Entries, Now, DeltaSeconds);
    double Previous = Clock();
    double LongestPose = 0.0;
    for (size_t Index : Order)
    {
        // The first two always get their pose, however late the frame is.
        // After them a figure is posed only when a pose as long as the
        // frame's longest so far still ends within the budget: waiting for
        // the budget to run out would overrun it by most of a pose.
        if (Tried > 0)
        {
            const double Reading = Clock();
            // The time since the last reading is the cost of the pose just made. With 2.0 ms gone
            // and a longest pose of 0.5 ms, a third pose starts if the budget is 2.5 ms or more.
            LongestPose = std::max(LongestPose, Reading - Previous);
            Previous = Reading;
            if (Tried >= 2 && Reading - Start + LongestPose > BudgetSeconds)
                break;
        }
        ++Tried;
        AZvkRacerFigure& Figure = *Taking[Index];
        const double Before = Figure.GetLastPoseTime();
        Figure.ApplyPoseFrame(Now, nullptr);
        // A try that leaves the pose time as it was is not counted as posed, though it still
        // counts in Tried.
        Posed += Figure.GetLastPoseTime() != Before;
    }
    return Posed;
}

size_t FZvkFigureCrowd::Update(std::span<AZvkRacerFigure* const> Figures, const hv::Vector3& Viewer, float WorldScale, double Now, double DeltaSeconds)
{
    return Update(Figures, Viewer, WorldScale, Now, DeltaSeconds, &SteadySeconds);
}
