#pragma once

#include "Platform/Public/World/ZvkActor.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace hv
{
// Whether the component may tick in its group now: all but the group.
bool ComponentMayTick(const ActorComponent& Component);

// Which of a frame's actors have anything that may tick in each group, kept
// while the tick change count stands: most actors and components never
// tick, and asking each of them in every group costs more than the ticks.
// It only narrows: whoever it names is still asked everything at its turn.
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
    size_t NextInGroup(int GroupIndex, size_t From);
    bool MayTickComponents(size_t Slot, int GroupIndex);

private:
    // Reads the frame's actors again after a change during the frame.
    void Refresh();

    std::vector<Actor*> FrameActors;
    // Per actor: bit G for its own tick in group G, bit 4 + G for its
    // components'.
    std::vector<uint8_t> GroupBits;
    std::vector<size_t> GroupSlots[TickGroupCount];
    // The count is never 0: a new plan is taken on its first frame.
    uint64_t ActorsSeen = 0;
    uint64_t BitsSeen = 0;
};
}
