#include "Game/Demos/Public/ZvkDemoArchive.h"

#include "Platform/Public/Text/ZvkLittleEndian.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

namespace
{
constexpr char Magic[8] = {'H', 'V', 'D', 'E', 'M', 'O', '1', '\0'};
constexpr uint32_t SmallestFrame = 4 + ZvkDemoMinPayload;
// Deflate cannot expand a byte of input into more than 1032 bytes.
constexpr uint64_t MostInflatedPerByte = 1032;
constexpr size_t FirstInflateRoom = 65536;

void PutU32(std::vector<uint8_t>& Out, uint32_t Value)
{
    for (int Shift = 0; Shift < 32; Shift += 8)
        Out.push_back(static_cast<uint8_t>(Value >> Shift));
}

// The payload of the frame at Offset, or an empty span when its length
// prefix or its length does not fit.
std::span<const uint8_t> PayloadAt(std::span<const uint8_t> FrameData, uint64_t Offset)
{
    if (Offset > FrameData.size() || FrameData.size() - Offset < 4)
        return {};
    const uint32_t Length = hv::ZvkReadLeU32(FrameData, Offset);
    if (Length < ZvkDemoMinPayload || Length > ZvkDemoMaxPayload || Length > FrameData.size() - Offset - 4)
        return {};
    return FrameData.subspan(Offset + 4, Length);
}

// Walks the frames from the start: each must sit at the running position
// and decode. OutOffsets gets every frame's start.
bool WalkFrames(std::span<const uint8_t> FrameData, uint32_t FrameCount, std::vector<int32_t>& OutOffsets)
{
    OutOffsets.clear();
    OutOffsets.reserve(FrameCount);
    uint64_t Position = 0;
    FZvkDemoFrame Frame;
    for (uint32_t Index = 0; Index < FrameCount; ++Index)
    {
        const std::span<const uint8_t> Payload = PayloadAt(FrameData, Position);
        if (Payload.empty() || !ZvkDecodeDemoFrame(Payload, Frame))
            return false;
        OutOffsets.push_back(static_cast<int32_t>(Position));
        Position += 4 + Payload.size();
    }
    return Position == FrameData.size();
}
}

bool ZvkReadDemoHeader(std::span<const uint8_t> FirstBytes, int64_t FileSize, FZvkDemoHeader& OutHeader)
{
    if (FirstBytes.size() < ZvkDemoHeaderSize || FileSize > ZvkDemoMaxFileSize || std::memcmp(FirstBytes.data(), Magic, 8) != 0)
        return false;
    FZvkDemoHeader Header;
    Header.Version = hv::ZvkReadLeU32(FirstBytes, 8);
    Header.MetaLength = hv::ZvkReadLeU32(FirstBytes, 12);
    Header.FrameCount = hv::ZvkReadLeU32(FirstBytes, 16);
    Header.FrameDataLength = hv::ZvkReadLeU32(FirstBytes, 20);
    Header.CompressedLength = hv::ZvkReadLeU32(FirstBytes, 24);
    const uint32_t Reserved = hv::ZvkReadLeU32(FirstBytes, 28);
    if (Header.Version < 1 || Header.Version > 3 || Reserved != 0 || Header.MetaLength < 1 || Header.MetaLength > ZvkDemoMaxMetaSize ||
        Header.FrameCount < 1 || Header.FrameCount > uint32_t(ZvkDemoMaxFrames) ||
        uint64_t(Header.FrameDataLength) < uint64_t(Header.FrameCount) * SmallestFrame || Header.FrameDataLength > ZvkDemoMaxFrameData ||
        Header.CompressedLength == 0 || uint64_t(Header.FrameDataLength) > uint64_t(Header.CompressedLength) * MostInflatedPerByte)
        return false;
    if (uint64_t(ZvkDemoHeaderSize) + Header.MetaLength + Header.CompressedLength != uint64_t(FileSize))
        return false;
    OutHeader = Header;
    return true;
}

void FZvkDemoArchive::AppendPayload(std::span<const uint8_t> Payload)
{
    FrameOffsets.push_back(static_cast<int32_t>(FrameData.size()));
    PutU32(FrameData, static_cast<uint32_t>(Payload.size()));
    FrameData.insert(FrameData.end(), Payload.begin(), Payload.end());
}

bool FZvkDemoArchive::ToBytes(std::vector<uint8_t>& OutBytes, std::string& OutError) const
{
    OutBytes.clear();
    OutError.clear();
    const std::string MetaText = ZvkDemoMetaText(Meta);
    const std::span<const uint8_t> MetaBytes(reinterpret_cast<const uint8_t*>(MetaText.data()), MetaText.size());
    const int32_t Count = FrameCount();
    FZvkDemoMeta Checked;
    if (Count < 1 || Count > ZvkDemoMaxFrames || FrameData.size() > ZvkDemoMaxFrameData || MetaText.size() > ZvkDemoMaxMetaSize ||
        !FZvkDemoMeta::FromJson(MetaBytes, Count, 2, Checked))
    {
        OutError = "The demo's metadata or duration is invalid.";
        return false;
    }
    uint64_t Position = 0;
    FZvkDemoFrame Frame;
    for (int32_t Index = 0; Index < Count; ++Index)
    {
        if (uint64_t(FrameOffsets[Index]) != Position || !DecodeFrame(Index, Frame))
        {
            OutError = "The demo has invalid recorded frames.";
            return false;
        }
        Position += 4 + hv::ZvkReadLeU32(FrameData, Position);
    }
    if (Position != FrameData.size())
    {
        OutError = "The demo's recorded frame length is invalid.";
        return false;
    }
    const uLong Bound = compressBound(static_cast<uLong>(FrameData.size()));
    if (Bound < 1 || Bound > uLong(INT_MAX))
    {
        OutError = "Could not size the compressed demo.";
        return false;
    }
    std::vector<uint8_t> Compressed(Bound);
    uLongf CompressedLength = Bound;
    if (compress2(Compressed.data(), &CompressedLength, FrameData.data(), static_cast<uLong>(FrameData.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    {
        OutError = "Could not compress the demo.";
        return false;
    }
    if (uint64_t(ZvkDemoHeaderSize) + MetaText.size() + CompressedLength > uint64_t(ZvkDemoMaxFileSize))
    {
        OutError = "The demo exceeds the 64 MiB archive limit.";
        return false;
    }
    std::vector<uint8_t> Bytes(std::begin(Magic), std::end(Magic));
    Bytes.reserve(ZvkDemoHeaderSize + MetaText.size() + CompressedLength);
    PutU32(Bytes, Meta.bSegmented ? 3 : 2);
    PutU32(Bytes, static_cast<uint32_t>(MetaText.size()));
    PutU32(Bytes, static_cast<uint32_t>(Count));
    PutU32(Bytes, static_cast<uint32_t>(FrameData.size()));
    PutU32(Bytes, static_cast<uint32_t>(CompressedLength));
    PutU32(Bytes, 0);
    Bytes.insert(Bytes.end(), MetaBytes.begin(), MetaBytes.end());
    Bytes.insert(Bytes.end(), Compressed.begin(), Compressed.begin() + static_cast<std::ptrdiff_t>(CompressedLength));
    OutBytes = std::move(Bytes);
    return true;
}

bool FZvkDemoArchive::FromBytes(std::span<const uint8_t> Bytes, FZvkDemoArchive& OutArchive, std::string& OutError)
{
    OutError.clear();
    FZvkDemoHeader Header;
    FZvkDemoMeta Meta;
    if (!ZvkReadDemoHeader(Bytes, static_cast<int64_t>(Bytes.size()), Header) ||
        !FZvkDemoMeta::FromJson(Bytes.subspan(ZvkDemoHeaderSize, Header.MetaLength), static_cast<int32_t>(Header.FrameCount), Header.Version, Meta))
    {
        OutError = "This is not a supported, complete run demo.";
        return false;
    }
    // Inflate by hand so that the stream must end exactly at R bytes. The
    // buffer grows with what the stream gives, never to the claimed length
    // at once: a file may claim far more than it holds.
    std::vector<uint8_t> FrameData;
    z_stream Stream{};
    bool bInflated = inflateInit(&Stream) == Z_OK;
    if (bInflated)
    {
        Stream.next_in = const_cast<Bytef*>(Bytes.data() + ZvkDemoHeaderSize + Header.MetaLength);
        Stream.avail_in = Header.CompressedLength;
        int Status = Z_OK;
        while (Status == Z_OK)
        {
            const size_t Held = Stream.total_out;
            if (Held == Header.FrameDataLength)
            {
                // Full: the stream may only have its end left.
                uint8_t Spare = 0;
                Stream.next_out = &Spare;
                Stream.avail_out = 1;
                Status = inflate(&Stream, Z_FINISH);
                if (Stream.avail_out == 0)
                    Status = Z_DATA_ERROR;
                break;
            }
            const size_t Room = std::min<size_t>(Header.FrameDataLength, std::max(FirstInflateRoom, Held * 2));
            FrameData.resize(Room);
            Stream.next_out = FrameData.data() + Held;
            Stream.avail_out = static_cast<uInt>(Room - Held);
            Status = inflate(&Stream, Z_NO_FLUSH);
            if (Status == Z_BUF_ERROR && Stream.avail_out != 0)
                break;
            if (Status == Z_BUF_ERROR)
                Status = Z_OK;
        }
        bInflated = Status == Z_STREAM_END && Stream.total_out == Header.FrameDataLength && Stream.avail_in == 0;
        inflateEnd(&Stream);
        FrameData.resize(Stream.total_out);
    }
    std::vector<int32_t> Offsets;
    if (!bInflated || !WalkFrames(FrameData, Header.FrameCount, Offsets))
    {
        OutError = "The demo's recorded frames are damaged or invalid.";
        return false;
    }
    OutArchive.Meta = std::move(Meta);
    OutArchive.FrameData = std::move(FrameData);
    OutArchive.FrameOffsets = std::move(Offsets);
    return true;
}

bool FZvkDemoArchive::DecodeFrame(int32_t Index, FZvkDemoFrame& OutFrame) const
{
    if (FrameData.size() < 4 || Index < 0 || Index >= FrameCount() || FrameOffsets[Index] < 0)
        return false;
    const std::span<const uint8_t> Payload = PayloadAt(FrameData, uint64_t(FrameOffsets[Index]));
    return !Payload.empty() && ZvkDecodeDemoFrame(Payload, OutFrame);
}
