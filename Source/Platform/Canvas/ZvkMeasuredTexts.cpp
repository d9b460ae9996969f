#include "Canvas/ZvkMeasuredTexts.h"

#include <algorithm>
#include <bit>

namespace hv
{
MeasuredTexts::MeasuredTexts(uint32_t SetCount) : Sets(std::bit_ceil(std::max(SetCount, 1u))), Entries(Sets.size() * Ways) {}

uint32_t MeasuredTexts::Tick()
{
    // Once in four billion uses every held entry counts as old alike: the
    // order of forgetting is lost once, nothing held is.
    if (++Clock == 0)
    {
        for (Set& Each : Sets)
            for (uint32_t& Used : Each.Used)
                Used = Used ? 1 : 0;
        Clock = 2;
    }
    return Clock;
}

const MeasuredTexts::Size* MeasuredTexts::Find(uint32_t Hash, uint32_t Face, std::string_view Text)
{
    const size_t SetIndex = Hash & (Sets.size() - 1);
    Set& Held = Sets[SetIndex];
    for (uint32_t Way = 0; Way < Ways; ++Way)
    {
        if (Held.Hashes[Way] != Hash || Held.Used[Way] == 0)
            continue;
        const Entry& Candidate = Entries[SetIndex * Ways + Way];
        if (Candidate.Face == Face && Candidate.Text.Equals(Text))
        {
            Held.Used[Way] = Tick();
            return &Candidate.Measured;
        }
    }
    return nullptr;
}

void MeasuredTexts::Remember(uint32_t Hash, uint32_t Face, std::string_view Text, const Size& Measured)
{
    const size_t SetIndex = Hash & (Sets.size() - 1);
    Set& Held = Sets[SetIndex];
    const uint32_t Way = static_cast<uint32_t>(std::min_element(Held.Used.begin(), Held.Used.end()) - Held.Used.begin());
    Entry& Taken = Entries[SetIndex * Ways + Way];
    if (!Taken.Text.Assign(Text))
    {
        Held.Used[Way] = 0;
        return;
    }
    Taken.Face = Face;
    Taken.Measured = Measured;
    Held.Hashes[Way] = Hash;
    Held.Used[Way] = Tick();
}
}
