/*
 * Keeps measured sizes in small sets picked by the low bits of a hash. FindExpected tries the
 * guessed entry without a hash, Find searches one set, and Remember overwrites an entry of that
 * set; what they find or store passes through Found, which stamps its use and notes it in the
 * lookup order. The pointers returned lead into Entries, so a later Remember can change what they
 * show.
 */
#include "Platform/Canvas/ZvkMeasuredTexts.h"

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
        // Held entries now carry 1 and empty ones 0, so 2 is newer than both.
        Clock = 2;
    }
    return Clock;
}

const MeasuredTexts::Size* MeasuredTexts::Found(uint32_t At, bool bWhereExpected)
{
    Entry& Each = Entries[At];
    Each.Used = Tick();
    Order.Note(At, bWhereExpected, Each.LastPosition);
    // The next entry comes in from memory while the caller draws this text.
    if (const uint32_t Next = Order.Expected(); Next != LookupOrder::None)
        __builtin_prefetch(&Entries[Next]);
    return &Each.Measured;
}

const MeasuredTexts::Size* MeasuredTexts::FindExpected(uint32_t Face, std::string_view Text)
{
    const uint32_t Expected = Order.Expected();
    if (Expected == LookupOrder::None || !Holds(Entries[Expected], Face, Text))
        return nullptr;
    return Found(Expected, true);
}

const MeasuredTexts::Size* MeasuredTexts::Find(uint32_t Hash, uint32_t Face, std::string_view Text)
{
    const size_t SetIndex = Hash & (Sets.size() - 1);
    const Set& Held = Sets[SetIndex];
    for (uint32_t Way = 0; Way < Ways; ++Way)
    {
        const auto At = static_cast<uint32_t>(SetIndex * Ways + Way);
        if (Held.Hashes[Way] == Hash && Holds(Entries[At], Face, Text))
            return Found(At, false);
    }
    return nullptr;
}

void MeasuredTexts::Remember(uint32_t Hash, uint32_t Face, std::string_view Text, const Size& Measured)
{
    const size_t SetIndex = Hash & (Sets.size() - 1);
    const auto First = Entries.begin() + static_cast<ptrdiff_t>(SetIndex * Ways);
    // Empty entries have Used 0 and so are taken before any held one.
    const auto Oldest = std::min_element(First, First + Ways, [](const Entry& A, const Entry& B) { return A.Used < B.Used; });
    const auto At = static_cast<uint32_t>(Oldest - Entries.begin());
    Entry& Taken = *Oldest;
    // Marked empty before the text is assigned: if Assign refuses it, Holds rejects the entry
    // whatever hash the set still has for it.
    Taken.Used = 0;
    Taken.LastPosition = LookupOrder::None;
    if (!Taken.Text.Assign(Text))
        return;
    Taken.Face = Face;
    Taken.Measured = Measured;
    Sets[SetIndex].Hashes[At - SetIndex * Ways] = Hash;
    Found(At, false);
}
}
