#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace hv
{
// A text kept where its owner is while it is short, so that comparing it
// reads no memory of its own; a longer one is kept aside on the heap, and
// a long text that fits in the room of the one before reuses it.
template <size_t Capacity>
class InlineText
{
public:
    // False, keeping an empty text, for one too long to count.
    bool Assign(std::string_view Text)
    {
        if (Text.size() > UINT32_MAX)
        {
            Length = 0;
            Aside.reset();
            return false;
        }
        const auto Wanted = static_cast<uint32_t>(Text.size());
        if (Wanted <= Capacity)
            Aside.reset();
        else if (Wanted > AsideRoom())
        {
            Aside = std::make_unique<char[]>(Wanted);
            // While the text is aside, its first inline bytes note the room.
            std::memcpy(Inline, &Wanted, sizeof(Wanted));
        }
        Length = Wanted;
        if (Length > 0)
            std::memcpy(Data(), Text.data(), Length);
        return true;
    }
    bool Equals(std::string_view Text) const { return Text.size() == Length && std::memcmp(Data(), Text.data(), Length) == 0; }
    std::string_view View() const { return {Data(), Length}; }

private:
    static_assert(Capacity >= sizeof(uint32_t));
    uint32_t AsideRoom() const
    {
        uint32_t Room = 0;
        if (Aside)
            std::memcpy(&Room, Inline, sizeof(Room));
        return Room;
    }
    char* Data() { return Aside ? Aside.get() : Inline; }
    const char* Data() const { return Aside ? Aside.get() : Inline; }

    uint32_t Length = 0;
    char Inline[Capacity];
    std::unique_ptr<char[]> Aside;
};
}
