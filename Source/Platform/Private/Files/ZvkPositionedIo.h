#pragma once

// Whole reads and writes at a place in a file, through interruptions.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace hv
{
// False when the file took or gave fewer bytes (a full disk, its end).
template <typename TByte, typename TCall>
bool ZvkWholeAt(TCall Call, TByte* Data, size_t Size, uint64_t At)
{
    while (Size > 0)
    {
        const ssize_t Done = Call(Data, Size, static_cast<off_t>(At));
        if (Done < 0 && errno == EINTR)
            continue;
        if (Done <= 0)
            return false;
        Data += Done;
        At += static_cast<uint64_t>(Done);
        Size -= static_cast<size_t>(Done);
    }
    return true;
}

inline bool ZvkWriteWholeAt(int Descriptor, const uint8_t* Data, size_t Size, uint64_t At)
{
    return ZvkWholeAt([Descriptor](const uint8_t* From, size_t Count, off_t Where) { return pwrite(Descriptor, From, Count, Where); }, Data, Size, At);
}

inline bool ZvkReadWholeAt(int Descriptor, uint8_t* Data, size_t Size, uint64_t At)
{
    return ZvkWholeAt([Descriptor](uint8_t* Into, size_t Count, off_t Where) { return pread(Descriptor, Into, Count, Where); }, Data, Size, At);
}
}  // namespace hv
