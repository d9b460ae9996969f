/*
 * Builds a WAVE file in memory from a set of field values; the defaults give 16-bit mono PCM with
 * four samples. The chunks are appended in file order as little-endian bytes, and the RIFF size is
 * patched in last, when the length is known. Header fields are written as given, even where they
 * contradict each other.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// RIFF WAVE files built field by field, so that each test can get one field wrong.
struct FZvkWavFields
{
    uint16_t FormatTag = 1;
    uint16_t Channels = 1;
    uint32_t SampleRate = 8000;
    uint16_t BitsPerSample = 16;
    // Zero: worked out from the fields above.
    uint32_t ByteRate = 0;
    uint16_t BlockAlign = 0;
    uint32_t FormatSize = 16;
    // Counts single values over all channels, not frames: 4 with two channels makes two frames.
    uint32_t SampleCount = 4;
    // A chunk of this many bytes before the format chunk, when above zero.
    uint32_t ListBytes = 0;
    bool bWithFormat = true;
    int16_t FirstSample = 1000;
};

inline void ZvkAppendLe(std::vector<uint8_t>& Bytes, uint64_t Value, int Count)
{
    for (int Index = 0; Index < Count; ++Index)
        Bytes.push_back(static_cast<uint8_t>(Value >> (8 * Index)));
}

inline void ZvkAppendId(std::vector<uint8_t>& Bytes, const char* Id)
{
    for (int Index = 0; Index < 4; ++Index)
        Bytes.push_back(static_cast<uint8_t>(Id[Index]));
}

inline std::vector<uint8_t> ZvkMakeWav(const FZvkWavFields& Fields)
{
    std::vector<uint8_t> Bytes;
    ZvkAppendId(Bytes, "RIFF");
    ZvkAppendLe(Bytes, 0, 4);
    ZvkAppendId(Bytes, "WAVE");
    if (Fields.ListBytes > 0)
    {
        ZvkAppendId(Bytes, "LIST");
        ZvkAppendLe(Bytes, Fields.ListBytes, 4);
        // Chunks start on even offsets, so an odd size gets a filler byte its size field leaves
        // out: 3 is written, 4 bytes follow.
        Bytes.insert(Bytes.end(), Fields.ListBytes + (Fields.ListBytes & 1), 'x');
    }
    const uint32_t BytesPerFrame = Fields.Channels * Fields.BitsPerSample / 8;
    if (Fields.bWithFormat)
    {
        ZvkAppendId(Bytes, "fmt ");
        ZvkAppendLe(Bytes, Fields.FormatSize, 4);
        std::vector<uint8_t> Format;
        ZvkAppendLe(Format, Fields.FormatTag, 2);
        ZvkAppendLe(Format, Fields.Channels, 2);
        ZvkAppendLe(Format, Fields.SampleRate, 4);
        ZvkAppendLe(Format, Fields.ByteRate ? Fields.ByteRate : Fields.SampleRate * BytesPerFrame, 4);
        ZvkAppendLe(Format, Fields.BlockAlign ? Fields.BlockAlign : BytesPerFrame, 2);
        ZvkAppendLe(Format, Fields.BitsPerSample, 2);
        // A FormatSize of 14 cuts off the bit depth; one of 18 adds two zero bytes.
        Format.resize(Fields.FormatSize, 0);
        Bytes.insert(Bytes.end(), Format.begin(), Format.end());
    }
    const uint32_t DataBytes = Fields.SampleCount * Fields.BitsPerSample / 8;
    ZvkAppendId(Bytes, "data");
    ZvkAppendLe(Bytes, DataBytes, 4);
    for (uint32_t Index = 0; Index < Fields.SampleCount; ++Index)
        ZvkAppendLe(Bytes, static_cast<uint16_t>(Index == 0 ? Fields.FirstSample : 0), Fields.BitsPerSample / 8);
    // Leaves out the RIFF id and the size itself: the defaults make 52 bytes, so 44 replaces the
    // zero.
    const uint32_t RiffSize = static_cast<uint32_t>(Bytes.size() - 8);
    for (int Index = 0; Index < 4; ++Index)
        Bytes[4 + Index] = static_cast<uint8_t>(RiffSize >> (8 * Index));
    return Bytes;
}
