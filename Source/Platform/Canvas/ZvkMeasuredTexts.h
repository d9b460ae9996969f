#pragma once

#include "Canvas/ZvkInlineText.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace hv
{
// The sizes of texts measured lately, by face and text: a frame measures
// the same few short texts again and again and one or two new ones. A
// fixed table of sets of Ways entries: a text's hash picks its set, whose
// hashes and ages share one cache line, and a hit reads one entry more.
// A new text takes the place of the entry of its set used longest ago.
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

    // The size remembered for exactly this face and text; Hash is the
    // caller's hash of both, which alone proves nothing.
    const Size* Find(uint32_t Hash, uint32_t Face, std::string_view Text);
    void Remember(uint32_t Hash, uint32_t Face, std::string_view Text, const Size& Measured);
    size_t GetCapacity() const { return Entries.size(); }

private:
    struct alignas(64) Set
    {
        std::array<uint32_t, Ways> Hashes{};
        // When each entry was last used; 0 for none held.
        std::array<uint32_t, Ways> Used{};
    };
    struct alignas(64) Entry
    {
        Size Measured;
        InlineText<28> Text;
        uint32_t Face = 0;
    };
    static_assert(sizeof(Entry) == 64, "an entry is one cache line");
    uint32_t Tick();

    std::vector<Set> Sets;
    std::vector<Entry> Entries;
    uint32_t Clock = 0;
};
}
