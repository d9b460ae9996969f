#pragma once

#include <array>
#include <cstdint>

namespace hv
{
// The order in which a table's entries were found lately, to guess the
// next: a frame like the last looks its entries up in the same order, so
// after an entry found where the order of the time before had it, the next
// is the one that came after it then. An entry found elsewhere (a text that
// comes many times a frame, a new one) takes the guess to where that entry
// was found the last time. A guess is only a guess: the table compares it.
class LookupOrder
{
public:
    static constexpr uint32_t None = UINT32_MAX;
    // Lookups remembered: more than a frame makes.
    static constexpr uint32_t Length = 2048;

    // The entry expected next, or None.
    uint32_t Expected() const { return Written - Cursor - 1 < Length ? Found[Cursor % Length] : None; }
    // Notes Entry as found now, where expected or not; LastPosition is the
    // entry's own note of where it was found the last time, None for an
    // entry never found.
    void Note(uint32_t Entry, bool bWhereExpected, uint32_t& LastPosition)
    {
        if (bWhereExpected)
            ++Cursor;
        else
            Cursor = LastPosition != None ? LastPosition + 1 : Written + 1;
        LastPosition = Written;
        Found[Written++ % Length] = Entry;
    }

private:
    std::array<uint32_t, Length> Found{};
    uint32_t Written = 0;
    uint32_t Cursor = 0;
};
}
