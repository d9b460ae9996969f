/*
 * Fills a linearly probed table that doubles from 16 slots, so its size stays a power of two and
 * an empty slot is left to end each probe.
 */
#include "Platform/Canvas/ZvkHashSlots.h"

#include <algorithm>

namespace hv
{
void HashSlots::Add(uint32_t Hash, uint32_t Entry)
{
    // With 16 slots the eighth entry still fits, while the ninth gives 18 > 16 and doubles the
    // table first.
    if ((Count + 1) * 2 > Slots.size())
    {
        std::vector<Slot> Old(std::max<size_t>(16, Slots.size() * 2));
        Old.swap(Slots);
        for (const Slot& Each : Old)
            if (Each.Entry != NoEntry)
                Place(Each);
    }
    Place({Hash, Entry});
    ++Count;
}

void HashSlots::Place(const Slot& Added)
{
    const size_t Mask = Slots.size() - 1;
    size_t At = Added.Hash & Mask;
    while (Slots[At].Entry != NoEntry)
        At = (At + 1) & Mask;
    Slots[At] = Added;
}

void HashSlots::Clear()
{
    std::fill(Slots.begin(), Slots.end(), Slot{});
    Count = 0;
}
}
