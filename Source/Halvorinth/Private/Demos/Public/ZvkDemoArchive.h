#pragma once

#include "Game/Demos/Public/ZvkDemoMeta.h"
#include "Game/Demos/Store/ZvkDemoFrame.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

inline constexpr uint32_t ZvkDemoHeaderSize = 32;
inline constexpr int64_t ZvkDemoMaxFileSize = 67108864;
inline constexpr int32_t ZvkDemoMaxFrames = 450000;
inline constexpr uint64_t ZvkDemoMaxFrameData = 268435456;
inline constexpr uint32_t ZvkDemoMaxMetaSize = 65536;

// The fields of a demo file's first 32 bytes.
struct FZvkDemoHeader
{
    uint32_t Version = 0;
    uint32_t MetaLength = 0;
    uint32_t FrameCount = 0;
    uint32_t FrameDataLength = 0;
    uint32_t CompressedLength = 0;
};

// The header checked against the file's whole size.
bool ZvkReadDemoHeader(std::span<const uint8_t> FirstBytes, int64_t FileSize, FZvkDemoHeader& OutHeader);

class FZvkDemoDeflater;
enum class EZvkDeflateFlush : uint8_t;
namespace hv
{
class FZvkFileWriter;
}

// A demo file's bytes made from its frames handed over in order, a piece
// at a time: the checks and the compressed stream of a whole archive's
// ToBytes, without the whole frame data held at once.
class FZvkDemoFileWriter
{
public:
    FZvkDemoFileWriter();
    ~FZvkDemoFileWriter();
    FZvkDemoFileWriter(const FZvkDemoFileWriter&) = delete;
    FZvkDemoFileWriter& operator=(const FZvkDemoFileWriter&) = delete;

    // SizeHint: about how many bytes the deflated frames will take, so the
    // file's buffer is sized once.
    // Whether a demo of this meta, frame count and frame data length can be
    // written at all; Begin checks the same.
    static bool CanWrite(const FZvkDemoMeta& Meta, int32_t Count, uint64_t DataLength, std::string& OutError);
    bool Begin(const FZvkDemoMeta& Meta, int32_t Count, uint64_t DataLength, std::string& OutError, size_t SizeHint = 0);
    // Whether the stream's bytes are counted into a CRC-32 until its Flush.
    enum class EStream : uint8_t
    {
        Plain,
        Flushable,
    };
    // The file's bytes go straight to Out as they are made, and Finish
    // without bytes fills the header in: the file is never held whole.
    bool Begin(const FZvkDemoMeta& Meta, int32_t Count, uint64_t DataLength, hv::FZvkFileWriter& Out, std::string& OutError,
               EStream Kind = EStream::Plain);

    // Where a stream stands after its sync flush: every frame added before
    // it deflated and the stream byte-aligned, so that a later file of the
    // same first frames can copy the stream up to here and go on from it.
    struct FFlushPoint
    {
        // The stream's bytes up to here, its zlib header included, and
        // their CRC-32.
        uint64_t Length = 0;
        uint32_t Crc = 0;
        // The Adler-32 of the frame data before here.
        uint32_t Adler = 0;
        int64_t Frames = 0;
        uint64_t DataLength = 0;
    };
    // Once, in a Flushable stream begun by Begin.
    bool Flush(FFlushPoint& OutPoint, std::string& OutError);
    // Where the stream starts in the file.
    uint64_t StreamStart() const { return ZvkDemoHeaderSize + MetaText.size(); }
    // As Begin, but the stream is Prefix, another stream up to its flush
    // point Point, gone on from there: the frames after Point's are added
    // as usual, and Window is the end of the frame data before Point (at
    // most 32 KiB), which the frames after it may refer back to.
    bool BeginAfter(const FZvkDemoMeta& Meta, int32_t Count, uint64_t DataLength, hv::FZvkFileWriter& Out, std::span<const uint8_t> Prefix,
                    const FFlushPoint& Point, std::span<const uint8_t> Window, std::string& OutError);
    // The most frame data a stream taken up refers back to.
    static constexpr size_t WindowBytes = 32768;
    // How far frames handed over are checked: every one decoded, or, for
    // frames this process encoded (whose values the encoder checked), their
    // layout alone.
    enum class EFrameCheck : uint8_t
    {
        Decode,
        Layout,
    };
    // Frames in the archive's layout, Offsets from the start of Data.
    bool AddFrames(std::span<const uint8_t> Data, std::span<const int32_t> Offsets, std::string& OutError, EFrameCheck Check = EFrameCheck::Decode);
    // OutBytes is empty on failure.
    bool Finish(std::vector<uint8_t>& OutBytes, std::string& OutError);
    bool Finish(std::string& OutError);

private:
    bool Fail(std::string& OutError, const char* Sentence);
    bool BeginStream(const FZvkDemoMeta& Meta, int32_t Count, uint64_t DataLength, std::string& OutError, size_t SizeHint);
    // The zlib stream's two header bytes, which Begin writes and a stream
    // taken up holds in its prefix.
    void PutZlibHeader();
    bool Deflate(std::span<const uint8_t> Data, EZvkDeflateFlush Flush);
    // What is made so far goes to the file once enough of it is at hand.
    bool PassOn(size_t AtLeast);
    bool FinishStream(std::string& OutError);
    void FillHeader(uint8_t* Header, uint64_t FileSize) const;

    std::string MetaText;
    std::unique_ptr<FZvkDemoDeflater> Deflater;
    // The header, the metadata and the deflated frames as they grow; when
    // streaming, only the part not yet passed on to File.
    std::vector<uint8_t> FileBytes;
    hv::FZvkFileWriter* File = nullptr;
    uint64_t PassedOn = 0;
    int32_t FrameCount = 0;
    int64_t FramesAdded = 0;
    uint64_t ExpectedLength = 0;
    uint64_t LengthAdded = 0;
    bool bSegmented = false;
    bool bFailed = false;
    // Flushable until flushed: the stream's bytes so far go into StreamCrc.
    bool bCountCrc = false;
    uint32_t StreamCrc = 0;
    // The Adler-32 of the frame data so far, a taken-up stream's prefix
    // included, for the zlib trailer.
    uint32_t Adler = 1;
};

// One demo in memory: every frame as a 32-bit little-endian payload length
// and the payload, back to back, and where each frame starts.
struct FZvkDemoArchive
{
    FZvkDemoMeta Meta;
    std::vector<uint8_t> FrameData;
    std::vector<int32_t> FrameOffsets;

    int32_t FrameCount() const { return static_cast<int32_t>(FrameOffsets.size()); }
    uint64_t DataLength() const { return FrameData.size(); }
    // Appends one encoded payload at the end of the frame data.
    void AppendPayload(std::span<const uint8_t> Payload);

    // The file's bytes; OutBytes is empty on failure.
    bool ToBytes(std::vector<uint8_t>& OutBytes, std::string& OutError) const;
    // The same bytes written to Out.
    bool ToFile(hv::FZvkFileWriter& Out, std::string& OutError) const;
    // Every check holds or nothing of OutArchive changes.
    static bool FromBytes(std::span<const uint8_t> Bytes, FZvkDemoArchive& OutArchive, std::string& OutError);
    bool DecodeFrame(int32_t Index, FZvkDemoFrame& OutFrame) const;
};
