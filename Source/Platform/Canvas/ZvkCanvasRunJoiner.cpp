/*
 * Groups a frame's runs into draw calls. Join first sums each run's shape bounds, then walks back
 * from the newest call for one with the run's texture, while Touches ends the walk at a call the
 * run must stay behind. Runs of one call form a linked list through NextInCall, flattened at the
 * end into RunOrder. Touches reads RunBounds and NextInCall, so it relies on Join having filled
 * them for the same runs.
 */
#include "Canvas/ZvkCanvasRunJoiner.h"

#include <limits>

namespace hv
{
namespace
{
constexpr uint32_t NoRun = UINT32_MAX;
constexpr float Infinity = std::numeric_limits<float>::infinity();
// Where a shape of unknown bounds may draw.
constexpr CanvasBounds Everywhere{-Infinity, -Infinity, Infinity, Infinity};
}

bool CanvasRunJoiner::Touches(const Joined& Call, size_t Run, std::span<const CanvasRun> Runs, std::span<const CanvasBounds> Shapes) const
{
    // Cheap tests come first: call against run, run against run, then shape pairs. A shape with
    // NaN bounds passes them all and so counts as touching.
    if (!Call.Bounds.Overlaps(RunBounds[Run]))
        return false;
    const size_t EndShape = Run + 1 < Runs.size() ? Runs[Run + 1].FirstShape : Shapes.size();
    for (uint32_t Other = Call.FirstRun; Other != NoRun; Other = NextInCall[Other])
    {
        if (!RunBounds[Other].Overlaps(RunBounds[Run]))
            continue;
        const size_t OtherEnd = Other + 1 < Runs.size() ? Runs[Other + 1].FirstShape : Shapes.size();
        for (size_t Mine = Runs[Run].FirstShape; Mine < EndShape; ++Mine)
        {
            if (!Shapes[Mine].Overlaps(RunBounds[Other]))
                continue;
            for (size_t Theirs = Runs[Other].FirstShape; Theirs < OtherEnd; ++Theirs)
                if (Shapes[Mine].Overlaps(Shapes[Theirs]))
                    return true;
        }
    }
    return false;
}

void CanvasRunJoiner::Join(std::span<const CanvasRun> Runs, std::span<const CanvasBounds> Shapes)
{
    Building.clear();
    Calls.clear();
    RunOrder.clear();
    NextInCall.assign(Runs.size(), NoRun);
    RunBounds.resize(Runs.size());
    for (size_t Run = 0; Run < Runs.size(); ++Run)
    {
        const size_t EndShape = Run + 1 < Runs.size() ? Runs[Run + 1].FirstShape : Shapes.size();
        // A run without shapes has nothing to keep in order.
        CanvasBounds Sum{Infinity, Infinity, -Infinity, -Infinity};
        // NaN would fail every comparison in Add and leave the shape out of the sum, so an unknown
        // shape widens it to everywhere.
        for (size_t Shape = Runs[Run].FirstShape; Shape < EndShape; ++Shape)
            Sum.Add(Shapes[Shape].IsKnown() ? Shapes[Shape] : Everywhere);
        RunBounds[Run] = Sum;
    }
    for (size_t Run = 0; Run < Runs.size(); ++Run)
    {
        // Back from the last call, as long as the run may move ahead of
        // the calls passed.
        size_t Found = Building.size();
        // Texture is compared before overlap because a joining run still draws after that call's
        // own runs; only calls passed over matter. With calls A, B and a new run of A clear of B,
        // the order becomes A, A, B.
        for (size_t Passed = 0; Passed <= (bNoJoin ? 0 : LookBack) && Passed < Building.size(); ++Passed)
        {
            const size_t Candidate = Building.size() - 1 - Passed;
            if (Building[Candidate].Texture == Runs[Run].Texture)
            {
                Found = Candidate;
                break;
            }
            if (Touches(Building[Candidate], Run, Runs, Shapes))
                break;
        }
        const uint32_t Added = static_cast<uint32_t>(Run);
        if (Found == Building.size())
        {
            Building.push_back({Runs[Run].Texture, RunBounds[Run], Added, Added});
            continue;
        }
        Joined& Into = Building[Found];
        // Linking at the tail keeps a call's runs in the order added.
        NextInCall[Into.LastRun] = Added;
        Into.LastRun = Added;
        Into.Bounds.Add(RunBounds[Run]);
    }
    RunOrder.reserve(Runs.size());
    for (const Joined& Call : Building)
    {
        const size_t First = RunOrder.size();
        for (uint32_t Run = Call.FirstRun; Run != NoRun; Run = NextInCall[Run])
            RunOrder.push_back(Run);
        Calls.push_back({Call.Texture, First, RunOrder.size()});
    }
}
}
