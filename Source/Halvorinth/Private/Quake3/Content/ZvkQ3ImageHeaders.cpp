/*
 * Reads the width and height of PNG and JPEG data without decoding pixels, so that a caller can
 * refuse a size beforehand. PNG has them at a fixed place, while JPEG needs a walk over its
 * segments. Both functions write their outputs only when they return true.
 */
#include "Game/Quake3/Public/ZvkQ3Image.h"

#include <algorithm>

namespace
{
// The caller must have checked that the range lies inside Bytes; Count is at most 4. The bytes 01
// 00 give 256.
uint32_t ReadBigEndian(std::span<const uint8_t> Bytes, size_t Offset, size_t Count)
{
    uint32_t Value = 0;
    for (size_t Index = 0; Index < Count; ++Index)
        Value = Value << 8 | Bytes[Offset + Index];
    return Value;
}

bool IsFrameMarker(uint8_t Marker)
{
    // C4, C8 and CC lie in the same range but are not frame headers (C4 holds Huffman tables), so
    // no size may be read from them.
    return Marker >= 0xC0 && Marker <= 0xCF && Marker != 0xC4 && Marker != 0xC8 && Marker != 0xCC;
}
}

bool ZvkReadPngHeaderSize(std::span<const uint8_t> Bytes, int32_t& OutWidth, int32_t& OutHeight)
{
    static const uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just to the end of the height. The first chunk must be IHDR with its standard
    // length of 13.
    if (Bytes.size() < 24 || !std::equal(Signature, Signature + 8, Bytes.begin()) || ReadBigEndian(Bytes, 8, 4) != 13 ||
        !std::equal(Bytes.begin() + 12, Bytes.begin() + 16, "IHDR"))
        return false;
    const uint32_t Width = ReadBigEndian(Bytes, 16, 4);
    const uint32_t Height = ReadBigEndian(Bytes, 20, 4);
    // Capped so that a width of 0x80000000 stays a huge positive number and does not turn negative
    // in the cast.
    OutWidth = static_cast<int32_t>(std::min<uint32_t>(Width, INT32_MAX));
    OutHeight = static_cast<int32_t>(std::min<uint32_t>(Height, INT32_MAX));
    return true;
}

// Walks the marker segments up to the first frame header, as the decoder
// itself takes the first one it meets.
bool ZvkReadJpegHeaderSize(std::span<const uint8_t> Bytes, int32_t& OutWidth, int32_t& OutHeight)
{
    if (Bytes.size() < 4 || Bytes[0] != 0xFF || Bytes[1] != 0xD8)
        return false;
    size_t Position = 2;
    while (Position + 1 < Bytes.size())
    {
        if (Bytes[Position] != 0xFF)
            return false;
        // Any number of 0xFF fill bytes may stand before a marker code.
        while (Position + 1 < Bytes.size() && Bytes[Position + 1] == 0xFF)
            ++Position;
        if (Position + 1 >= Bytes.size())
            return false;
        const uint8_t Marker = Bytes[Position + 1];
        Position += 2;
        // These markers stand alone, with no length field to skip.
        if (Marker == 0x01 || (Marker >= 0xD0 && Marker <= 0xD7))
            continue;
        // End of image or start of scan before any frame header means there is no size to find.
        if (Marker == 0xD9 || Marker == 0xDA || Position + 2 > Bytes.size())
            return false;
        const size_t Length = ReadBigEndian(Bytes, Position, 2);
        // The length counts its own two bytes, so less than 2 is malformed.
        if (Length < 2 || Position + Length > Bytes.size())
            return false;
        if (IsFrameMarker(Marker))
        {
            // Seven bytes cover the length (2), precision (1), height (2) and width (2).
            if (Length < 7)
                return false;
            OutHeight = static_cast<int32_t>(ReadBigEndian(Bytes, Position + 3, 2));
            OutWidth = static_cast<int32_t>(ReadBigEndian(Bytes, Position + 5, 2));
            return true;
        }
        Position += Length;
    }
    return false;
}
