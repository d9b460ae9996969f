#pragma once

#include "Platform/Canvas/ZvkInlineText.h"
#include "Platform/Canvas/ZvkLookupOrder.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace hv
{
// The sizes of texts measured lately, by face and text: a frame measures
// the same few short texts again and again, in the same order, and one or
// two new ones. A fixed table of sets of Ways entries: a text's hash picks
// its set, whose hashes share half a cache line, and a hit reads its entry
// more. A frame like the last finds most texts where the order of lookups
// expects them, reading their entry alone. A new text takes the place of
// the entry of its set used longest ago.
class MeasuredTexts
{
public:
    struct Size
    {
        double Width = 0.0;
        double Height = 0.0;
    };
    static constexpr uint32_t Ways = 8;

    // SetCount is rounded up to a power of two.
    explicit MeasuredTexts(uint32_t SetCount);

    // The size remembered for exactly this face and text if it is where
    // the order of lookups expects the next; no hash needed.
    const Size* FindExpected(uint32_t Face, std::string_view Text);
    // The size remembered for exactly this face and text; Hash is the
    // caller's hash of both, which alone proves nothing.
    const Size* Find(uint32_t Hash, uint32_t Face, std::string_view Text);
    void Remember(uint32_t Hash, uint32_t Face, std::string_view Text, const Size& Measured);
    size_t GetCapacity() const { return Entries.size(); }

private:
    struct alignas(32) Set
    {
        std::array<uint32_t, Ways> Hashes{};
    };
    struct alignas(64) Entry
    {
        Size Measured;
        InlineText<20> Text;
        uint32_t Face = 0;
        // When it was last used; 0 for none held.
        uint32_t Used = 0;
        uint32_t LastPosition = LookupOrder::None;
    };
    static_assert(sizeof(Entry) == 64, "an entry is one cache line");
    bool Holds(const Entry& Candidate, uint32_t Face, std::string_view Text) const
    {
        return Candidate.Used != 0 && Candidate.Face == Face && Candidate.Text.Equals(Text);
    }
    const Size* Found(uint32_t At, bool bWhereExpected);
    uint32_t Tick();

    std::vector<Set> Sets;
    std::vector<Entry> Entries;
    uint32_t Clock = 0;
    LookupOrder Order;
};
}
