#pragma once

#include "Platform/Public/World/ZvkActor.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace hv
{
// Whether the component may tick in its group now: all but the group.
bool ComponentMayTick(const ActorComponent& Component);

// Which of a frame's actors, and which of their components, may tick in
// each group, kept while the tick change count stands: most actors and
// components never tick, and asking each of them in every group costs more
// than the ticks. It only narrows: whoever it names is still asked
// everything at its turn.
class TickPlan
{
public:
    // The actors that tick this frame, those in play in spawn order, taken
    // anew only when anything has changed since the last frame's.
    void BeginFrame(const std::vector<std::unique_ptr<Actor>>& Actors);
    size_t GetActorCount() const { return FrameActors.size(); }
    Actor* GetActor(size_t Slot) const { return FrameActors[Slot]; }
    // The first slot from From on whose actor or a component of it may tick
    // in the group; GetActorCount() when none.
    size_t NextInGroup(int GroupIndex, size_t From)
    {
        if (BitsSeen != TickChangeCount())
            Refresh();
        return NextSlots[static_cast<size_t>(GroupIndex) * (FrameActors.size() + 1) + From];
    }
    // The first place from From on in the actor's component list, as it was
    // at its turn, of a component that may tick in the group; NoComponent
    // when none. Once anything has changed it is From itself: every one
    // left must be asked.
    static constexpr size_t NoComponent = SIZE_MAX;
    size_t NextComponent(size_t Slot, int GroupIndex, size_t From) const
    {
        if (BitsSeen != TickChangeCount())
            return From;
        const size_t Range = Slot * TickGroupCount + static_cast<size_t>(GroupIndex);
        for (uint32_t Index = ComponentStarts[Range]; Index < ComponentStarts[Range + 1]; ++Index)
            if (ComponentPlaces[Index] >= From)
                return ComponentPlaces[Index];
        return NoComponent;
    }

private:
    // Reads the frame's actors again after a change.
    void Refresh();

    std::vector<Actor*> FrameActors;
    // Per group, for each slot and one past the last: the next slot at or
    // after it with anything that may tick in the group.
    std::vector<size_t> NextSlots;
    // The places in each actor's component list of the components that may
    // tick, by slot and group: those of slot S and group G run from
    // ComponentStarts[S * TickGroupCount + G] to the next start.
    std::vector<uint32_t> ComponentPlaces;
    std::vector<uint32_t> ComponentStarts;
    // The count is never 0: a new plan is taken on its first frame.
    uint64_t ActorsSeen = 0;
    uint64_t BitsSeen = 0;
};
}
