/*
 * Builds RIFF WAVE files byte by byte and checks what ZvkParseRiffSound makes of them.
 * FormatPayload and Samples16 write payloads, Fmt and Data wrap them as chunks, and Riff joins the
 * chunks under a header with a matching size. A test then damages one thing and passes the bytes
 * to ParseOk or ParseError, which also check the outputs that a success or a failure must leave
 * behind.
 */
#include "Game/Pawn/Public/ZvkRiffSound.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using FBytes = std::vector<uint8_t>;

// Low byte first, as RIFF stores numbers: 0x1234 becomes 34 12. Bits above the sixteenth are
// dropped.
void PutU16(FBytes& Bytes, uint32_t Value)
{
    Bytes.push_back(uint8_t(Value));
    Bytes.push_back(uint8_t(Value >> 8));
}

void PutU32(FBytes& Bytes, uint32_t Value)
{
    PutU16(Bytes, Value & 0xFFFF);
    PutU16(Bytes, Value >> 16);
}

// The defaults form a valid 8-bit mono format at 8000 Hz, so a case names only what it changes.
// Designated initialisers must keep the order of these fields.
struct FFormat
{
    uint32_t Tag = 1;
    uint32_t Channels = 1;
    uint32_t Rate = 8000;
    uint32_t BitsPerSample = 8;
    // Left at 0, these follow from the fields above.
    uint32_t BlockAlign = 0;
    uint32_t ByteRate = 0;
    // Zero bytes added after the 16 that a plain PCM format has.
    size_t Extra = 0;
};

FBytes FormatPayload(const FFormat& Format)
{
    // 16-bit stereo at 44100 Hz gives a block of 4 and a byte rate of 176400. A block set by hand
    // also feeds the byte rate, so a case with a wrong BlockAlign has that one fault and not two.
    const uint32_t Block = Format.BlockAlign ? Format.BlockAlign : Format.Channels * Format.BitsPerSample / 8;
    FBytes Payload;
    PutU16(Payload, Format.Tag);
    PutU16(Payload, Format.Channels);
    PutU32(Payload, Format.Rate);
    PutU32(Payload, Format.ByteRate ? Format.ByteRate : Block * Format.Rate);
    PutU16(Payload, Block);
    PutU16(Payload, Format.BitsPerSample);
    Payload.resize(Payload.size() + Format.Extra);
    return Payload;
}

FBytes Samples16(std::initializer_list<int16_t> Values)
{
    FBytes Payload;
    for (int16_t Value : Values)
        PutU16(Payload, uint16_t(Value));
    return Payload;
}

struct FChunk
{
    std::string Id;
    FBytes Payload;
    // An odd payload gets its pad byte unless this is false.
    bool bPad = true;
};

// The RIFF size covers every chunk unless RiffSize is given.
FBytes Riff(const std::vector<FChunk>& Chunks, std::optional<uint32_t> RiffSize = std::nullopt)
{
    // The four zeros keep room for the RIFF size, which is known only after the chunks are in.
    FBytes Bytes = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const FChunk& Chunk : Chunks)
    {
        Bytes.insert(Bytes.end(), Chunk.Id.begin(), Chunk.Id.end());
        // The size counts the payload without its pad byte, so a reader has to add the padding
        // itself when it steps to the next chunk.
        PutU32(Bytes, uint32_t(Chunk.Payload.size()));
        Bytes.insert(Bytes.end(), Chunk.Payload.begin(), Chunk.Payload.end());
        if (Chunk.Payload.size() % 2 == 1 && Chunk.bPad)
            Bytes.push_back(0);
    }
    // The RIFF size leaves out the 8 bytes of the id and of the size field itself.
    const uint32_t Size = RiffSize ? *RiffSize : uint32_t(Bytes.size() - 8);
    for (int Index = 0; Index < 4; ++Index)
        Bytes[4 + Index] = uint8_t(Size >> (8 * Index));
    return Bytes;
}

FChunk Fmt(const FFormat& Format = {})
{
    // The id needs its trailing space, since chunk ids are four characters long.
    return {"fmt ", FormatPayload(Format)};
}

FChunk Data(FBytes Payload)
{
    return {"data", std::move(Payload)};
}

std::string ParseError(const FBytes& Bytes)
{
    FZvkPcmSound Sound;
    // Filled with leftovers on purpose: a failed parse has to clear the rate, the channels and the
    // samples, and not just return false.
    Sound.SampleRate = 44100;
    Sound.Channels = 2;
    Sound.Samples = {1, 2};
    std::string Error = "stale";
    EXPECT_FALSE(ZvkParseRiffSound(Bytes, Sound, Error));
    EXPECT_EQ(Sound.SampleRate, 0);
    EXPECT_EQ(Sound.Channels, 0);
    EXPECT_TRUE(Sound.Samples.empty());
    return Error;
}

FZvkPcmSound ParseOk(const FBytes& Bytes)
{
    FZvkPcmSound Sound;
    // A success must also wipe an old error text.
    std::string Error = "stale";
    EXPECT_TRUE(ZvkParseRiffSound(Bytes, Sound, Error)) << Error;
    EXPECT_TRUE(Error.empty());
    return Sound;
}
}

TEST(RiffSound, SixteenBitStereoIsTakenUnchanged)
{
    const FZvkPcmSound Sound = ParseOk(Riff({Fmt({.Channels = 2, .Rate = 44100, .BitsPerSample = 16}),
                                              Data(Samples16({1, -1, -32768, 32767, 0, 1234}))}));
    EXPECT_EQ(Sound.SampleRate, 44100);
    EXPECT_EQ(Sound.Channels, 2);
    EXPECT_EQ(Sound.Samples, (std::vector<int16_t>{1, -1, -32768, 32767, 0, 1234}));
}

TEST(RiffSound, EightBitSamplesAreCentredAndWidened)
{
    // An odd data chunk with its pad byte, then a chunk the walk must still find.
    const FZvkPcmSound Sound =
        ParseOk(Riff({Data({0x80, 0xFF, 0x00, 0x01, 0x7F}), {"LIST", {'I', 'N', 'F', 'O'}}, Fmt({.Rate = 11025})}));
    EXPECT_EQ(Sound.SampleRate, 11025);
    EXPECT_EQ(Sound.Channels, 1);
    // A sample becomes (byte - 128) x 256: 0xFF gives 127 x 256 = 32512, 0x00 gives -32768 and
    // 0x7F gives -256. The positive end therefore stays short of 32767.
    EXPECT_EQ(Sound.Samples, (std::vector<int16_t>{0, 32512, -32768, -32512, -256}));
}

TEST(RiffSound, ChunkWalk)
{
    struct FCase
    {
        const char* Label;
        FBytes File;
        std::vector<int16_t> Samples;
    };
    FBytes Trailing = Riff({Fmt(), Data({0x81})});
    // Taken before the extra bytes are added: 12 + 24 + 10 = 46 bytes of file, so a RIFF size of
    // 38.
    const size_t RiffSize = Trailing.size() - 8;
    // Past the RIFF end: a second data chunk that would fail if it were read.
    const FBytes Extra = Riff({Data({0x90})});
    // Skips the 12 header bytes of Extra, which leaves a bare data chunk behind the end that the
    // RIFF size states.
    Trailing.insert(Trailing.end(), Extra.begin() + 12, Extra.end());
    Trailing[4] = uint8_t(RiffSize);

    // The LIST chunk has 7 bytes, so the walk lands on the data chunk only if it steps over the
    // pad byte. The samples follow the 8-bit rule: 0x82 is 2 above the centre and gives 512.
    const std::vector<FCase> Cases = {
        {"a LIST chunk between fmt and data is skipped",
         Riff({Fmt(), {"LIST", {1, 2, 3, 4, 5, 6, 7}}, Data({0x82, 0x83})}), {512, 768}},
        {"an odd last chunk without its pad byte", Riff({Fmt(), {"data", {0x84, 0x85, 0x86}, false}}), {1024, 1280, 1536}},
        {"data before fmt", Riff({Data({0x7E}), Fmt()}), {-512}},
        {"a longer fmt payload", Riff({Fmt({.Extra = 2}), Data({0x80})}), {0}},
        {"bytes after the RIFF end are ignored", Trailing, {256}},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ParseOk(Case.File).Samples, Case.Samples) << Case.Label;
}

TEST(RiffSound, FormatLimitsThatPass)
{
    // The lowest and the highest accepted rate, the second with the widest frame, 4 bytes.
    const std::vector<FFormat> Formats = {
        {.Rate = 8000},
        {.Channels = 2, .Rate = 192000, .BitsPerSample = 16},
    };
    for (const FFormat& Format : Formats)
    {
        const FZvkPcmSound Sound = ParseOk(Riff({Fmt(Format), Data(FBytes(4, 0x80))}));
        EXPECT_EQ(Sound.SampleRate, int32_t(Format.Rate));
        // Counts samples, not frames: the 4 bytes are four 8-bit samples, or two 16-bit ones that
        // make a single stereo frame.
        EXPECT_EQ(Sound.Samples.size(), 4 / (Format.BitsPerSample / 8));
    }
    // 60 seconds at 8000 Hz, one byte a frame, is the longest sound.
    EXPECT_EQ(ParseOk(Riff({Fmt(), Data(FBytes(480000, 0x80))})).Samples.size(), 480000u);
}

TEST(RiffSound, DamagedFilesFailWithTheirSentence)
{
    struct FCase
    {
        const char* Label;
        FBytes File;
        const char* Error;
    };
    const char* Header = "Invalid RIFF WAVE header.";
    const char* OnePcm = "Only one PCM WAVE format is supported.";
    const char* Unsupported = "Unsupported PCM WAVE format.";
    const char* Samples = "Missing, misaligned or oversized WAVE samples.";
    const FBytes Good = Riff({Fmt(), Data({0x80, 0x80})});
    FBytes RifxId = Good;
    RifxId[3] = 'X';
    FBytes WaveId = Good;
    WaveId[11] = 'F';
    FBytes ShortChunk = Riff({Fmt(), Data({0x80, 0x80})});
    // An id and one byte of size, where a chunk header needs 8 bytes.
    ShortChunk.insert(ShortChunk.end(), {'J', 'U', 'N', 'K', 0});
    // The RIFF size has to grow with the file; otherwise the stray bytes would lie past the RIFF
    // end and be ignored.
    ShortChunk[4] = uint8_t(ShortChunk.size() - 8);
    FBytes Oversized = Riff({Fmt(), Data({0x80, 0x80})});
    // The file ends with the four size bytes of the data chunk and its two samples, so the sixth
    // byte from the end is the low byte of that size.
    Oversized[Oversized.size() - 6] = 3; // data announces 3 bytes with 2 left

    // Good.size() - 7 is one more than the true RIFF size, and a size of 3 ends at byte 11, inside
    // the WAVE id. The case without channels sets its block to 1, because the derived one would be
    // 0. The length limit is in time: 480001 bytes fail at 8000 Hz by one frame, and at 44100 Hz
    // it takes 61 seconds.
    const std::vector<FCase> Cases = {
        {"11 bytes", FBytes(Good.begin(), Good.begin() + 11), Header},
        {"RIFX", RifxId, Header},
        {"WAVF", WaveId, Header},
        {"RIFF size past the end", Riff({Fmt(), Data({0x80, 0x80})}, uint32_t(Good.size() - 7)), "Truncated RIFF WAVE file."},
        {"RIFF end before WAVE", Riff({Fmt(), Data({0x80, 0x80})}, 3), "Truncated RIFF WAVE file."},
        {"nothing after WAVE", Riff({}), Samples},
        {"five bytes of a chunk header", ShortChunk, "Truncated WAVE chunk."},
        {"a chunk longer than the file", Oversized, "WAVE chunk exceeds file."},
        {"a chunk past the RIFF end but inside the file",
         [] {
             FBytes File = Riff({Fmt(), Data({0x80, 0x80})});
             // One byte less puts the last sample outside the RIFF while it is still in the file,
             // so chunks must be measured against the RIFF end and not the file end.
             File[4] -= 1;
             return File;
         }(),
         "WAVE chunk exceeds file."},
        {"two fmt chunks", Riff({Fmt(), Fmt(), Data({0x80})}), OnePcm},
        {"fmt of 14 bytes",
         [] {
             FBytes Short = FormatPayload({});
             // Drops the last field, the bits per sample, which leaves less than the 16 bytes that
             // a PCM format needs.
             Short.resize(14);
             return Riff({{"fmt ", Short}, Data({0x80})});
         }(),
         OnePcm},
        {"extensible format", Riff({Fmt({.Tag = 0xFFFE, .Extra = 24}), Data({0x80})}), OnePcm},
        {"float format", Riff({Fmt({.Tag = 3, .BitsPerSample = 32}), Data(FBytes(4, 0))}), OnePcm},
        {"24-bit samples", Riff({Fmt({.BitsPerSample = 24}), Data(FBytes(3, 0))}), Unsupported},
        {"three channels", Riff({Fmt({.Channels = 3}), Data(FBytes(3, 0))}), Unsupported},
        {"no channels", Riff({Fmt({.Channels = 0, .BlockAlign = 1}), Data(FBytes(3, 0))}), Unsupported},
        {"4000 Hz", Riff({Fmt({.Rate = 4000}), Data({0x80})}), Unsupported},
        {"192001 Hz", Riff({Fmt({.Rate = 192001}), Data({0x80})}), Unsupported},
        {"byte rate not block align times rate", Riff({Fmt({.ByteRate = 8001}), Data({0x80})}), Unsupported},
        {"block align not channels times sample bytes",
         Riff({Fmt({.BitsPerSample = 16, .BlockAlign = 4}), Data(FBytes(4, 0))}), Unsupported},
        {"two data chunks", Riff({Fmt(), Data({0x80}), Data({0x80})}), "Multiple WAVE data chunks are unsupported."},
        {"no fmt chunk", Riff({Data({0x80})}), Samples},
        {"no data chunk", Riff({Fmt()}), Samples},
        {"an empty data chunk", Riff({Fmt(), Data({})}), Samples},
        {"6 bytes of stereo 16-bit samples", Riff({Fmt({.Channels = 2, .Rate = 44100, .BitsPerSample = 16}), Data(FBytes(6, 0))}),
         Samples},
        {"61 seconds at 44100 Hz", Riff({Fmt({.Rate = 44100}), Data(FBytes(61 * 44100, 0x80))}), Samples},
        {"one frame past 60 seconds at 8000 Hz", Riff({Fmt(), Data(FBytes(480001, 0x80))}), Samples},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ParseError(Case.File), Case.Error) << Case.Label;
}
