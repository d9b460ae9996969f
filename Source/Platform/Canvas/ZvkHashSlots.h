#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace hv
{
// Spreads a 64-bit hash over 32 bits whose low bits are as good as its high.
inline uint32_t FoldHash(uint64_t Hash)
{
    Hash ^= Hash >> 33;
    Hash *= 0xff51afd7ed558ccdull;
    Hash ^= Hash >> 33;
    return static_cast<uint32_t>(Hash);
}

// A text's hash mixed with the small numbers that tell its uses apart
// (a face, an outline).
inline uint32_t HashOfText(std::string_view Text, uint64_t Salt)
{
    return FoldHash(std::hash<std::string_view>()(Text) ^ (Salt * 0x9e3779b97f4a7c15ull));
}

// Where the entries of a table kept elsewhere are found by hash: one
// contiguous array of hashes and entry numbers, probed in a row, eight to a
// cache line. Equal hashes say nothing: the caller compares its entry. At
// most half full, so a probe mostly ends in its first line.
class HashSlots
{
public:
    static constexpr uint32_t NoEntry = UINT32_MAX;

    // The first entry of this hash that IsWanted(Entry) accepts, or NoEntry.
    template <class Predicate>
    uint32_t Find(uint32_t Hash, Predicate&& IsWanted) const
    {
        if (Slots.empty())
            return NoEntry;
        const size_t Mask = Slots.size() - 1;
        for (size_t At = Hash & Mask;; At = (At + 1) & Mask)
        {
            const Slot& Each = Slots[At];
            if (Each.Entry == NoEntry)
                return NoEntry;
            if (Each.Hash == Hash && IsWanted(Each.Entry))
                return Each.Entry;
        }
    }
    void Add(uint32_t Hash, uint32_t Entry);
    // Keeps the room: filling it again allocates nothing.
    void Clear();
    size_t GetCount() const { return Count; }

private:
    struct Slot
    {
        uint32_t Hash = 0;
        uint32_t Entry = NoEntry;
    };
    void Place(const Slot& Added);

    std::vector<Slot> Slots;
    size_t Count = 0;
};
}
