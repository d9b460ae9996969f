#pragma once

// Image files built byte by byte for the image tests and the fuzz seeds:
// TGA headers by hand, PNG chunks compressed and summed by zlib.

#include <zlib.h>

#include <array>
#include <cstdint>
#include <vector>

using FBytes = std::vector<uint8_t>;

inline FBytes TgaHeader(uint8_t Type, uint16_t Width, uint16_t Height, uint8_t Bits, uint8_t Descriptor, uint8_t IdLength = 0)
{
    FBytes Header = {IdLength, 0, Type, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(Width), uint8_t(Width >> 8), uint8_t(Height), uint8_t(Height >> 8),
                     Bits, Descriptor};
    Header.insert(Header.end(), IdLength, 'i');
    return Header;
}

inline void PutBigEndian(FBytes& Out, uint32_t Value)
{
    for (int Shift = 24; Shift >= 0; Shift -= 8)
        Out.push_back(uint8_t(Value >> Shift));
}

inline void PutChunk(FBytes& Out, const char* Type, const FBytes& Data)
{
    PutBigEndian(Out, uint32_t(Data.size()));
    FBytes Body(Type, Type + 4);
    Body.insert(Body.end(), Data.begin(), Data.end());
    Out.insert(Out.end(), Body.begin(), Body.end());
    PutBigEndian(Out, uint32_t(crc32(0, Body.data(), uInt(Body.size()))));
}

// A PNG built chunk by chunk: RGBA rows, filter 0, compressed by zlib.
inline FBytes BuildPng(uint32_t Width, uint32_t Height, const std::vector<std::array<uint8_t, 4>>& Rgba)
{
    FBytes Png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    FBytes Header;
    PutBigEndian(Header, Width);
    PutBigEndian(Header, Height);
    Header.insert(Header.end(), {8, 6, 0, 0, 0});
    PutChunk(Png, "IHDR", Header);
    FBytes Raw;
    for (size_t Index = 0; Index < Rgba.size(); ++Index)
    {
        if (Index % Width == 0)
            Raw.push_back(0);
        Raw.insert(Raw.end(), Rgba[Index].begin(), Rgba[Index].end());
    }
    uLongf Size = compressBound(uLong(Raw.size()));
    FBytes Compressed(Size);
    compress(Compressed.data(), &Size, Raw.data(), uLong(Raw.size()));
    Compressed.resize(Size);
    if (!Rgba.empty())
        PutChunk(Png, "IDAT", Compressed);
    PutChunk(Png, "IEND", {});
    return Png;
}
