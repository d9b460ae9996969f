/*
 * Turns the bytes of a RIFF WAVE file into 16-bit samples. ZvkParseRiffSound checks the outer
 * header, then walks the chunks, handing "fmt " to ReadFormat and only remembering where "data"
 * lies. Samples are converted after the walk, so the two chunks may come in either order. Failures
 * leave a message in OutError, and OutSound is filled only after the last check has passed.
 */
#include "Game/Pawn/Public/ZvkRiffSound.h"

#include "Platform/Public/Text/ZvkLittleEndian.h"

#include <bit>
#include <cstring>
#include <optional>

namespace
{
// 64 MiB, tested against the whole input before any chunk is read.
constexpr uint64_t FileLimit = 0x4000000;
constexpr uint64_t RiffHeaderBytes = 12;
constexpr uint64_t ChunkHeaderBytes = 8;
constexpr uint64_t FormatBytes = 16;
constexpr uint64_t MaxSeconds = 60;

// Reads four bytes with no range check, so the caller must know that Offset + 4 lies within Bytes.
// The parser's size tests come first for that reason.
bool HasId(std::span<const uint8_t> Bytes, uint64_t Offset, const char* Id)
{
    return std::memcmp(Bytes.data() + Offset, Id, 4) == 0;
}

bool Fail(std::string& OutError, const char* Message)
{
    OutError = Message;
    return false;
}

struct FWaveFormat
{
    uint32_t Channels = 0;
    uint32_t SampleRate = 0;
    uint32_t BlockAlign = 0;
    uint32_t BitsPerSample = 0;
};

bool ReadFormat(std::span<const uint8_t> Payload, std::optional<FWaveFormat>& InOutFormat, std::string& OutError)
{
    // The order matters: the size test keeps the read of the format tag inside the payload. A
    // format that is already set means a second "fmt " chunk, which is refused. Payload bytes past
    // the first 16 are ignored.
    if (InOutFormat || Payload.size() < FormatBytes || hv::ZvkReadLeU16(Payload, 0) != 1)
        return Fail(OutError, "Only one PCM WAVE format is supported.");
    FWaveFormat Format;
    Format.Channels = hv::ZvkReadLeU16(Payload, 2);
    Format.SampleRate = hv::ZvkReadLeU32(Payload, 4);
    const uint64_t ByteRate = hv::ZvkReadLeU32(Payload, 8);
    Format.BlockAlign = hv::ZvkReadLeU16(Payload, 12);
    Format.BitsPerSample = hv::ZvkReadLeU16(Payload, 14);
    // The derived fields must agree with the basic ones: 16-bit stereo at 44100 needs a BlockAlign
    // of 2 * 16 / 8 = 4 and a byte rate of 4 * 44100 = 176400. An accepted BlockAlign is therefore
    // 1, 2 or 4, and the parser can divide by it.
    const bool bSupported = (Format.Channels == 1 || Format.Channels == 2) && Format.SampleRate >= 8000 &&
                            Format.SampleRate <= 192000 && (Format.BitsPerSample == 8 || Format.BitsPerSample == 16) &&
                            Format.BlockAlign == Format.Channels * Format.BitsPerSample / 8 &&
                            ByteRate == uint64_t(Format.BlockAlign) * Format.SampleRate;
    if (!bSupported)
        return Fail(OutError, "Unsupported PCM WAVE format.");
    InOutFormat = Format;
    return true;
}

// Brings both sample sizes to the signed 16-bit range, channels staying interleaved. An 8-bit 0
// becomes -32768, 128 becomes 0 and 255 becomes 127 * 256 = 32512; 16-bit samples keep their bits.
void ConvertSamples(std::span<const uint8_t> Data, const FWaveFormat& Format, std::vector<int16_t>& OutSamples)
{
    const uint64_t SampleBytes = Format.BitsPerSample / 8;
    OutSamples.resize(Data.size() / SampleBytes);
    for (uint64_t Index = 0; Index < OutSamples.size(); ++Index)
    {
        // 8-bit samples are unsigned around 128.
        OutSamples[Index] = SampleBytes == 1 ? int16_t((int32_t(Data[Index]) - 128) * 256)
                                             : std::bit_cast<int16_t>(hv::ZvkReadLeU16(Data, Index * 2));
    }
}
}

bool ZvkParseRiffSound(std::span<const uint8_t> Bytes, FZvkPcmSound& OutSound, std::string& OutError)
{
    // Both outputs are reset first, so a failed call leaves a default sound and not the result of
    // an earlier one.
    OutSound = FZvkPcmSound();
    OutError.clear();
    if (Bytes.size() < RiffHeaderBytes || Bytes.size() > FileLimit || !HasId(Bytes, 0, "RIFF") || !HasId(Bytes, 8, "WAVE"))
        return Fail(OutError, "Invalid RIFF WAVE header.");
    // The stored size leaves out the first 8 bytes, so a 48-byte file stores 40. The sum is made
    // in 64 bits because a stored size near the 32-bit limit would otherwise wrap to a small end.
    // Bytes after RiffEnd are ignored.
    const uint64_t RiffEnd = uint64_t(hv::ZvkReadLeU32(Bytes, 4)) + ChunkHeaderBytes;
    if (RiffEnd < RiffHeaderBytes || RiffEnd > Bytes.size())
        return Fail(OutError, "Truncated RIFF WAVE file.");

    std::optional<FWaveFormat> Format;
    std::optional<std::span<const uint8_t>> Data;
    uint64_t Position = RiffHeaderBytes;
    while (Position < RiffEnd)
    {
        if (RiffEnd - Position < ChunkHeaderBytes)
            return Fail(OutError, "Truncated WAVE chunk.");
        const uint64_t PayloadSize = hv::ZvkReadLeU32(Bytes, Position + 4);
        // Compared by subtraction, which can't go below zero because the test above left at least
        // 8 bytes. This keeps the subspan below inside the file.
        if (PayloadSize > RiffEnd - Position - ChunkHeaderBytes)
            return Fail(OutError, "WAVE chunk exceeds file.");
        const std::span<const uint8_t> Payload = Bytes.subspan(Position + ChunkHeaderBytes, PayloadSize);
        if (HasId(Bytes, Position, "fmt ") && !ReadFormat(Payload, Format, OutError))
            return false;
        if (HasId(Bytes, Position, "data"))
        {
            if (Data)
                return Fail(OutError, "Multiple WAVE data chunks are unsupported.");
            Data = Payload;
        }
        // Chunks start on even offsets: one at 12 with 5 payload bytes ends at 25, and the next
        // starts at 26. Chunks with other ids are skipped by the same step.
        Position += ChunkHeaderBytes + PayloadSize;
        // An odd last chunk may lack its pad byte.
        if (PayloadSize % 2 == 1 && Position < RiffEnd)
            ++Position;
    }

    // The presence tests must stay ahead of the dereferences. Size divided by BlockAlign counts
    // frames, one sample for each channel, so 44100 Hz allows 60 * 44100 = 2646000 frames whatever
    // the channel count.
    if (!Format || !Data || Data->empty() || Data->size() % Format->BlockAlign != 0 ||
        Data->size() / Format->BlockAlign > MaxSeconds * Format->SampleRate)
        return Fail(OutError, "Missing, misaligned or oversized WAVE samples.");
    OutSound.SampleRate = int32_t(Format->SampleRate);
    OutSound.Channels = int32_t(Format->Channels);
    ConvertSamples(*Data, *Format, OutSound.Samples);
    return true;
}
