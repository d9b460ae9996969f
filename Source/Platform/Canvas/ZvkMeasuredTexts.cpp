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
        for (Entry& Each : Entries)
            Each.Used = Each.Used ? 1 : 0;
        Clock = 2;
    }
    return Clock;
}

const MeasuredTexts::Size* MeasuredTexts::Found(uint32_t At)
{
    Entry& Each = Entries[At];
    Each.Used = Tick();
    if (Last != NoEntry && Entries[Last].Next != At)
        Entries[Last].Next = At;
    Last = At;
    return &Each.Measured;
}

const MeasuredTexts::Size* MeasuredTexts::FindFollowing(uint32_t Face, std::string_view Text)
{
    if (Last == NoEntry)
        return nullptr;
    const uint32_t Predicted = Entries[Last].Next;
    if (Predicted == NoEntry || !Holds(Entries[Predicted], Face, Text))
        return nullptr;
    return Found(Predicted);
}

const MeasuredTexts::Size* MeasuredTexts::Find(uint32_t Hash, uint32_t Face, std::string_view Text)
{
    const size_t SetIndex = Hash & (Sets.size() - 1);
    const Set& Held = Sets[SetIndex];
    for (uint32_t Way = 0; Way < Ways; ++Way)
    {
        const auto At = static_cast<uint32_t>(SetIndex * Ways + Way);
        if (Held.Hashes[Way] == Hash && Holds(Entries[At], Face, Text))
            return Found(At);
    }
    return nullptr;
}

void MeasuredTexts::Remember(uint32_t Hash, uint32_t Face, std::string_view Text, const Size& Measured)
{
    const size_t SetIndex = Hash & (Sets.size() - 1);
    const auto First = Entries.begin() + static_cast<ptrdiff_t>(SetIndex * Ways);
    const auto Oldest = std::min_element(First, First + Ways, [](const Entry& A, const Entry& B) { return A.Used < B.Used; });
    const auto At = static_cast<uint32_t>(Oldest - Entries.begin());
    Entry& Taken = *Oldest;
    Taken.Used = 0;
    Taken.Next = NoEntry;
    if (!Taken.Text.Assign(Text))
        return;
    Taken.Face = Face;
    Taken.Measured = Measured;
    Sets[SetIndex].Hashes[At - SetIndex * Ways] = Hash;
    Found(At);
}
}
