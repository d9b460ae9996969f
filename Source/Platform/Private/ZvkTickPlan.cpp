/*
 * Works out which actors and components tick in each group, so that a tick loop can jump from one
 * ticking slot to the next. BeginFrame picks the frame's actors and Refresh turns their flags into
 * flat lookup tables. Both lean on the shared tick change count: while it stands still, BeginFrame
 * keeps what it has.
 */
#include "Platform/Public/World/ZvkTickPlan.h"

#include "Platform/Public/World/ZvkComponents.h"

namespace hv
{
bool ComponentMayTick(const ActorComponent& Component)
{
    // The rarest answers are asked first: most components can never tick.
    return Component.PrimaryComponentTick.bCanEverTick && Component.IsComponentTickEnabled() && !Component.IsBeingDestroyed() &&
           Component.IsRegistered() && Component.HasBegunPlay();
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
    // Read before the flags, so that a change noted while the tables are built leaves the count
    // ahead of BitsSeen.
    BitsSeen = TickChangeCount();
    const size_t Count = FrameActors.size();
    ComponentPlaces.clear();
    ComponentStarts.clear();
    std::vector<uint8_t> Groups(Count, 0);
    for (size_t Slot = 0; Slot < Count; ++Slot)
    {
        const Actor& Each = *FrameActors[Slot];
        const bool bInPlay = !Each.IsActorBeingDestroyed();
        if (bInPlay && Each.IsActorTickEnabled())
            Groups[Slot] |= 1u << static_cast<int>(static_cast<TickGroup>(Each.PrimaryActorTick.Group));
        const std::vector<ActorComponent*>& Components = Each.GetComponents();
        for (int GroupIndex = 0; GroupIndex < TickGroupCount; ++GroupIndex)
        {
            // Starts lie at slot * TickGroupCount + group. Each run ends where the next one
            // starts, hence the extra start pushed after the loop.
            ComponentStarts.push_back(static_cast<uint32_t>(ComponentPlaces.size()));
            for (size_t Place = 0; bInPlay && Place < Components.size(); ++Place)
                if (static_cast<int>(static_cast<TickGroup>(Components[Place]->PrimaryComponentTick.Group)) == GroupIndex &&
                    ComponentMayTick(*Components[Place]))
                {
                    ComponentPlaces.push_back(static_cast<uint32_t>(Place));
                    Groups[Slot] |= 1u << GroupIndex;
                }
        }
    }
    ComponentStarts.push_back(static_cast<uint32_t>(ComponentPlaces.size()));
    NextSlots.assign(TickGroupCount * (Count + 1), Count);
    for (int GroupIndex = 0; GroupIndex < TickGroupCount; ++GroupIndex)
    {
        // Filled from the back, so each entry names the nearest ticking slot at or after it, and
        // Count means none. With 3 actors and only slot 1 ticking, the row is 1, 1, 3, 3.
        size_t* Next = NextSlots.data() + static_cast<size_t>(GroupIndex) * (Count + 1);
        for (size_t Slot = Count; Slot-- > 0;)
            Next[Slot] = Groups[Slot] & (1u << GroupIndex) ? Slot : Next[Slot + 1];
    }
}
}
