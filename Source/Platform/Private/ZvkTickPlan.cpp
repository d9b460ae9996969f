#include "Platform/Public/World/ZvkTickPlan.h"

#include "Platform/Public/World/ZvkComponents.h"

#include <algorithm>

namespace hv
{
bool ComponentMayTick(const ActorComponent& Component)
{
    // The rarest answers are asked first: most components can never tick.
    return Component.PrimaryComponentTick.bCanEverTick && Component.IsComponentTickEnabled() && !Component.IsBeingDestroyed() &&
           Component.IsRegistered() && Component.HasBegunPlay();
}

namespace
{
uint8_t GroupBitsOf(const Actor& Each)
{
    if (Each.IsActorBeingDestroyed())
        return 0;
    uint8_t Bits = 0;
    if (Each.IsActorTickEnabled())
        Bits |= 1u << static_cast<int>(static_cast<TickGroup>(Each.PrimaryActorTick.Group));
    for (const ActorComponent* Component : Each.GetComponents())
        if (ComponentMayTick(*Component))
            Bits |= 1u << (TickGroupCount + static_cast<int>(static_cast<TickGroup>(Component->PrimaryComponentTick.Group)));
    return Bits;
}
}

void TickPlan::BeginFrame(const std::vector<std::unique_ptr<Actor>>& Actors)
{
    if (ActorsSeen == TickChangeCount())
        return;
    FrameActors.clear();
    for (const std::unique_ptr<Actor>& Each : Actors)
        if (!Each->IsActorBeingDestroyed() && Each->HasActorBegunPlay())
            FrameActors.push_back(Each.get());
    Refresh();
    ActorsSeen = BitsSeen;
}

void TickPlan::Refresh()
{
    BitsSeen = TickChangeCount();
    GroupBits.resize(FrameActors.size());
    for (std::vector<size_t>& Slots : GroupSlots)
        Slots.clear();
    for (size_t Slot = 0; Slot < FrameActors.size(); ++Slot)
    {
        GroupBits[Slot] = GroupBitsOf(*FrameActors[Slot]);
        for (int GroupIndex = 0; GroupIndex < TickGroupCount; ++GroupIndex)
            if (GroupBits[Slot] & ((1u | 1u << TickGroupCount) << GroupIndex))
                GroupSlots[GroupIndex].push_back(Slot);
    }
}

size_t TickPlan::NextInGroup(int GroupIndex, size_t From)
{
    if (BitsSeen != TickChangeCount())
        Refresh();
    const std::vector<size_t>& Slots = GroupSlots[GroupIndex];
    const auto Next = std::lower_bound(Slots.begin(), Slots.end(), From);
    return Next == Slots.end() ? FrameActors.size() : *Next;
}

bool TickPlan::MayTickComponents(size_t Slot, int GroupIndex)
{
    if (BitsSeen != TickChangeCount())
        Refresh();
    return GroupBits[Slot] & (1u << (TickGroupCount + GroupIndex));
}
}
