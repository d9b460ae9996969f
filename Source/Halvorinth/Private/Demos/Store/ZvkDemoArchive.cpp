/*
 * Turns a recorded run into one block of bytes and back: a fixed header, the metadata as JSON,
 * then a zlib stream of frames that each carry a four-byte length. Writing goes through
 * FZvkDemoFileWriter in a fixed order, one of the Begin calls, then AddFrames, then the matching
 * Finish, and its first failure sticks. The header is filled in last, because the compressed
 * length is not known earlier. Output is either gathered whole in memory or passed on to a file in
 * parts. Reading checks the header against the file's size, inflates the stream and walks the
 * frames before the archive is handed over.
 */
#include "Game/Demos/Public/ZvkDemoArchive.h"

#include "Game/Demos/Store/ZvkDemoDeflater.h"

#include "Platform/Public/Services/ZvkCrc32.h"
#include "Platform/Public/Services/ZvkFileWriter.h"
#include "Platform/Public/Text/ZvkLittleEndian.h"

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

namespace
{
constexpr char Magic[8] = {'H', 'V', 'D', 'E', 'M', 'O', '1', '\0'};
// A frame's four-byte length prefix and the shortest payload. The header check multiplies it by
// the frame count to get the least frame data a demo can have.
constexpr uint32_t SmallestFrame = 4 + ZvkDemoMinPayload;
// Deflate cannot expand a byte of input into more than 1032 bytes.
constexpr uint64_t MostInflatedPerByte = 1032;
// The inflate buffer starts at 64 KiB, or at the claimed length when that is smaller.
constexpr size_t FirstInflateRoom = 65536;
// A zlib stream's header: deflate with a 32 KiB window, no dictionary, its
// check bits making the pair a multiple of 31.
constexpr uint8_t ZlibHeader[2] = {0x78, 0x01};
// When writing to a file, compressed bytes gather until there are at least 256 KiB of them before
// they are passed on.
constexpr size_t StreamedPart = 262144;

// Appends the low byte first: 0x01020304 goes out as 04 03 02 01.
void PutU32(std::vector<uint8_t>& Out, uint32_t Value)
{
    for (int Shift = 0; Shift < 32; Shift += 8)
        Out.push_back(static_cast<uint8_t>(Value >> Shift));
}

// Overwrites four bytes that already exist, low byte first; the vector has to reach at least to At
// + 4.
void SetU32(std::vector<uint8_t>& Out, size_t At, uint32_t Value)
{
    for (int Shift = 0; Shift < 32; Shift += 8)
        Out[At++] = static_cast<uint8_t>(Value >> Shift);
}

// The payload of the frame at Offset, or an empty span when its length
// prefix or its length does not fit.
std::span<const uint8_t> PayloadAt(std::span<const uint8_t> FrameData, uint64_t Offset)
{
    // The offset is compared before it is subtracted, as the unsigned difference would otherwise
    // wrap round to a huge length.
    if (Offset > FrameData.size() || FrameData.size() - Offset < 4)
        return {};
    const uint32_t Length = hv::ZvkReadLeU32(FrameData, Offset);
    // The length is held against what is left after the prefix. With 100 bytes of data and a frame
    // at 40, 56 bytes are left, so a prefix claiming 57 gives the empty span.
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
    // One frame serves for the whole walk; what is decoded into it is thrown away, as only success
    // matters here.
    FZvkDemoFrame Frame;
    for (uint32_t Index = 0; Index < FrameCount; ++Index)
    {
        const std::span<const uint8_t> Payload = PayloadAt(FrameData, Position);
        if (Payload.empty() || !ZvkDecodeDemoFrame(Payload, Frame))
            return false;
        OutOffsets.push_back(static_cast<int32_t>(Position));
        Position += 4 + Payload.size();
    }
    // Bytes left after the last counted frame make the data invalid too. Payloads of 60 and 80
    // bytes, for instance, give offsets 0 and 64, and the data has to end at 148.
    return Position == FrameData.size();
}
}

// Needs only the first bytes of a file together with its full size, so a demo can be judged
// without being read whole. OutHeader is written only when every check has passed.
bool ZvkReadDemoHeader(std::span<const uint8_t> FirstBytes, int64_t FileSize, FZvkDemoHeader& OutHeader)
{
    // The size test comes first, since the comparison and the reads below rely on a whole header
    // being there.
    if (FirstBytes.size() < ZvkDemoHeaderSize || FileSize > ZvkDemoMaxFileSize || std::memcmp(FirstBytes.data(), Magic, 8) != 0)
        return false;
    FZvkDemoHeader Header;
    Header.Version = hv::ZvkReadLeU32(FirstBytes, 8);
    Header.MetaLength = hv::ZvkReadLeU32(FirstBytes, 12);
    Header.FrameCount = hv::ZvkReadLeU32(FirstBytes, 16);
    Header.FrameDataLength = hv::ZvkReadLeU32(FirstBytes, 20);
    Header.CompressedLength = hv::ZvkReadLeU32(FirstBytes, 24);
    const uint32_t Reserved = hv::ZvkReadLeU32(FirstBytes, 28);
    // The products are taken in 64 bits because they could overflow 32. A compressed length of
    // 1000, for instance, allows at most 1,032,000 bytes of frame data, so an impossible claim is
    // refused before anything is inflated.
    if (Header.Version < 1 || Header.Version > 3 || Reserved != 0 || Header.MetaLength < 1 || Header.MetaLength > ZvkDemoMaxMetaSize ||
        Header.FrameCount < 1 || Header.FrameCount > uint32_t(ZvkDemoMaxFrames) ||
        uint64_t(Header.FrameDataLength) < uint64_t(Header.FrameCount) * SmallestFrame || Header.FrameDataLength > ZvkDemoMaxFrameData ||
        Header.CompressedLength == 0 || uint64_t(Header.FrameDataLength) > uint64_t(Header.CompressedLength) * MostInflatedPerByte)
        return false;
    // The three parts have to fill the file exactly, so a cut file and one with bytes added both
    // fail. A negative size turns into a huge unsigned number and cannot match either.
    if (uint64_t(ZvkDemoHeaderSize) + Header.MetaLength + Header.CompressedLength != uint64_t(FileSize))
        return false;
    OutHeader = Header;
    return true;
}

// The offset is noted before the bytes go in, which makes it the position of the length prefix,
// where PayloadAt expects it. The payload is not checked here; AddFrames does that when the
// archive is written.
void FZvkDemoArchive::AppendPayload(std::span<const uint8_t> Payload)
{
    FrameOffsets.push_back(static_cast<int32_t>(FrameData.size()));
    PutU32(FrameData, static_cast<uint32_t>(Payload.size()));
    FrameData.insert(FrameData.end(), Payload.begin(), Payload.end());
}

FZvkDemoFileWriter::FZvkDemoFileWriter() = default;

FZvkDemoFileWriter::~FZvkDemoFileWriter() = default;

// Returns false so that callers can fail in one statement. BeginStream does not clear the flag, so
// a writer that has failed stays failed.
bool FZvkDemoFileWriter::Fail(std::string& OutError, const char* Sentence)
{
    OutError = Sentence;
    bFailed = true;
    return false;
}

// Can be asked before any file is opened. The metadata is turned to text and parsed back with the
// parser FromBytes uses, so what that parser refuses is not written. It leaves the writer's failed
// flag alone; BeginStream sets that itself.
bool FZvkDemoFileWriter::CanWrite(const FZvkDemoMeta& Meta, int32_t Count, uint64_t DataLength, std::string& OutError)
{
    const std::string MetaText = ZvkDemoMetaText(Meta);
    const std::span<const uint8_t> MetaBytes(reinterpret_cast<const uint8_t*>(MetaText.data()), MetaText.size());
    FZvkDemoMeta Checked;
    if (Count < 1 || Count > ZvkDemoMaxFrames || DataLength > ZvkDemoMaxFrameData || MetaText.size() > ZvkDemoMaxMetaSize ||
        !FZvkDemoMeta::FromJson(MetaBytes, Count, 2, Checked))
    {
        OutError = "The demo's metadata or duration is invalid.";
        return false;
    }
    // compressBound gives zlib's worst case for this much input, and that has to fit in an int.
    const uLong Bound = compressBound(static_cast<uLong>(DataLength));
    if (Bound < 1 || Bound > uLong(INT_MAX))
    {
        OutError = "Could not size the compressed demo.";
        return false;
    }
    return true;
}

// The part the Begin calls share. It leaves the zlib header out, because BeginAfter takes up a
// stream that already starts with one.
bool FZvkDemoFileWriter::BeginStream(const FZvkDemoMeta& Meta, int32_t Count, uint64_t DataLength, std::string& OutError, size_t SizeHint)
{
    OutError.clear();
    if (!CanWrite(Meta, Count, DataLength, OutError))
    {
        bFailed = true;
        return false;
    }
    MetaText = ZvkDemoMetaText(Meta);
    Deflater = std::make_unique<FZvkDemoDeflater>();
    // The stream is deflated straight after the header and the metadata, so
    // that the file's bytes are never copied whole.
    FileBytes.clear();
    FileBytes.reserve(ZvkDemoHeaderSize + MetaText.size() + SizeHint);
    // Zeros hold the header's place until FillHeader writes over them at the end.
    FileBytes.resize(ZvkDemoHeaderSize);
    FileBytes.insert(FileBytes.end(), MetaText.begin(), MetaText.end());
    bSegmented = Meta.bSegmented;
    FrameCount = Count;
    ExpectedLength = DataLength;
    return true;
}

void FZvkDemoFileWriter::PutZlibHeader()
{
    FileBytes.insert(FileBytes.end(), std::begin(ZlibHeader), std::end(ZlibHeader));
    // An Adler-32 checksum starts at 1, not 0.
    Adler = 1;
}

// No file is set here, so PassOn does nothing and the whole demo stays in FileBytes for the Finish
// that hands out bytes.
bool FZvkDemoFileWriter::Begin(const FZvkDemoMeta& Meta, int32_t Count, uint64_t DataLength, std::string& OutError, size_t SizeHint)
{
    if (!BeginStream(Meta, Count, DataLength, OutError, SizeHint))
        return false;
    PutZlibHeader();
    return true;
}

bool FZvkDemoFileWriter::Begin(const FZvkDemoMeta& Meta, int32_t Count, uint64_t DataLength, hv::FZvkFileWriter& Out, std::string& OutError,
                               EStream Kind)
{
    File = &Out;
    PassedOn = 0;
    if (!BeginStream(Meta, Count, DataLength, OutError, StreamedPart))
        return false;
    PutZlibHeader();
    // The checksum of the compressed stream is kept only for a stream that may be flushed, as
    // Flush is what hands it out. The two header bytes just written are part of the stream, so
    // they are counted by hand below.
    bCountCrc = Kind == EStream::Flushable;
    StreamCrc = hv::ZvkCrc32(0, ZlibHeader);
    return true;
}

// Goes on from a point an earlier Flush gave: Prefix is the stream up to there, and Window the
// frame data just before it. A window longer than the data before the point is refused, as is a
// prefix whose length is not the point's.
bool FZvkDemoFileWriter::BeginAfter(const FZvkDemoMeta& Meta, int32_t Count, uint64_t DataLength, hv::FZvkFileWriter& Out,
                                    std::span<const uint8_t> Prefix, const FFlushPoint& Point, std::span<const uint8_t> Window,
                                    std::string& OutError)
{
    File = &Out;
    PassedOn = 0;
    if (!BeginStream(Meta, Count, DataLength, OutError, StreamedPart))
        return false;
    // The frames after the point go on as a bare deflate stream, whose
    // matches may reach back into the frames before it as the inflater's
    // window holds them.
    if (Point.Frames < 0 || Point.Frames > Count || Point.DataLength > DataLength || Prefix.size() != Point.Length || Prefix.size() < 2 ||
        Window.size() > std::min<uint64_t>(WindowBytes, Point.DataLength) || !Deflater->SetWindow(Window))
        return Fail(OutError, "Could not compress the demo.");
    // The totals go on from the point, since the trailer's checksum and the final counts cover the
    // whole demo. With 1000 of 1500 frames before the point, AddFrames still has to bring exactly
    // 500.
    Adler = Point.Adler;
    FramesAdded = Point.Frames;
    LengthAdded = Point.DataLength;
    // The prefix goes to the file as it is, never copied.
    if (!PassOn(0) || !File->Append(Prefix.data(), Prefix.size()))
        return Fail(OutError, "Could not write the demo file.");
    // Passing on first puts the header's place and the metadata ahead of the prefix. The prefix
    // itself went round PassOn, so its bytes are added to the file's running length here.
    PassedOn += Prefix.size();
    return true;
}

// Works once per stream, and only for one begun as flushable, because it ends the checksum it
// hands out. More frames may follow it.
bool FZvkDemoFileWriter::Flush(FFlushPoint& OutPoint, std::string& OutError)
{
    if (bFailed)
        return false;
    if (!bCountCrc)
        return Fail(OutError, "Could not compress the demo.");
    // A sync flush brings out all input so far and ends on a whole byte, so another deflate stream
    // can be joined on there.
    if (!Deflate({}, EZvkDeflateFlush::Sync))
        return Fail(OutError, "Could not compress the demo.");
    // Counts both the bytes already in the file and those still held, less what lies before the
    // stream. BeginAfter holds the length of its prefix against this number.
    OutPoint.Length = PassedOn + FileBytes.size() - StreamStart();
    OutPoint.Crc = StreamCrc;
    OutPoint.Adler = Adler;
    OutPoint.Frames = FramesAdded;
    OutPoint.DataLength = LengthAdded;
    bCountCrc = false;
    if (!PassOn(StreamedPart))
        return Fail(OutError, "Could not write the demo file.");
    return true;
}

// Does nothing and succeeds when there is no file or too little is held; 0 passes on whatever
// there is. FileBytes then starts again empty, so a position in the file is PassedOn plus a
// position in FileBytes.
bool FZvkDemoFileWriter::PassOn(size_t AtLeast)
{
    if (!File || FileBytes.size() < AtLeast)
        return true;
    if (!File->Append(FileBytes.data(), FileBytes.size()))
        return false;
    PassedOn += FileBytes.size();
    FileBytes.clear();
    return true;
}

bool FZvkDemoFileWriter::Deflate(std::span<const uint8_t> Data, EZvkDeflateFlush Flush)
{
    // The deflater appends to FileBytes, so the bytes from this size on are the new ones, and only
    // they go into the checksum.
    const size_t Held = FileBytes.size();
    const bool bDeflated = Deflater->Deflate(Data, Flush, FileBytes);
    if (bCountCrc)
        StreamCrc = hv::ZvkCrc32(StreamCrc, std::span(FileBytes).subspan(Held));
    return bDeflated;
}

// Offsets count from the start of Data, so each batch begins again at 0 and has to hold whole
// frames. Without EFrameCheck::Decode the payloads are only measured, not decoded.
bool FZvkDemoFileWriter::AddFrames(std::span<const uint8_t> Data, std::span<const int32_t> Offsets, std::string& OutError, EFrameCheck Check)
{
    if (bFailed)
        return false;
    // Every frame sits where the one before it ends and decodes.
    uint64_t Position = 0;
    FZvkDemoFrame Frame;
    for (const int32_t Offset : Offsets)
    {
        const std::span<const uint8_t> Payload = PayloadAt(Data, Position);
        if (uint64_t(Offset) != Position || Payload.empty() || (Check == EFrameCheck::Decode && !ZvkDecodeDemoFrame(Payload, Frame)))
            return Fail(OutError, "The demo has invalid recorded frames.");
        Position += 4 + Payload.size();
    }
    if (Position != Data.size())
        return Fail(OutError, "The demo's recorded frame length is invalid.");
    // More frames or bytes than Begin announced fail at once; too few are found only by
    // FinishStream, as later batches may still bring them.
    FramesAdded += static_cast<int64_t>(Offsets.size());
    LengthAdded += Data.size();
    if (FramesAdded > FrameCount || LengthAdded > ExpectedLength)
        return Fail(OutError, "The demo has invalid recorded frames.");
    // The trailer's checksum runs over the frame data before compression, unlike StreamCrc, which
    // covers the compressed bytes.
    Adler = isal_adler32(Adler, Data.data(), Data.size());
    if (!Deflate(Data, EZvkDeflateFlush::None))
        return Fail(OutError, "Could not compress the demo.");
    if (!PassOn(StreamedPart))
        return Fail(OutError, "Could not write the demo file.");
    return true;
}

// Header has to have room for ZvkDemoHeaderSize bytes. The compressed length is what the file
// holds beyond header and metadata, so it includes the zlib header and trailer.
void FZvkDemoFileWriter::FillHeader(uint8_t* Header, uint64_t FileSize) const
{
    std::vector<uint8_t> Fields(ZvkDemoHeaderSize);
    std::copy(std::begin(Magic), std::end(Magic), Fields.begin());
    SetU32(Fields, 8, bSegmented ? 3 : 2);
    SetU32(Fields, 12, static_cast<uint32_t>(MetaText.size()));
    SetU32(Fields, 16, static_cast<uint32_t>(FrameCount));
    SetU32(Fields, 20, static_cast<uint32_t>(ExpectedLength));
    SetU32(Fields, 24, static_cast<uint32_t>(FileSize - ZvkDemoHeaderSize - MetaText.size()));
    SetU32(Fields, 28, 0);
    std::copy(Fields.begin(), Fields.end(), Header);
}

bool FZvkDemoFileWriter::FinishStream(std::string& OutError)
{
    if (bFailed)
        return false;
    if (FramesAdded != FrameCount)
        return Fail(OutError, "The demo has invalid recorded frames.");
    if (LengthAdded != ExpectedLength)
        return Fail(OutError, "The demo's recorded frame length is invalid.");
    if (!Deflate({}, EZvkDeflateFlush::Finish))
        return Fail(OutError, "Could not compress the demo.");
    // The zlib trailer: the whole frame data's Adler-32, big-endian.
    for (int Shift = 24; Shift >= 0; Shift -= 8)
        FileBytes.push_back(static_cast<uint8_t>(Adler >> Shift));
    // Checked after the trailer is added, so that the limit holds for the finished file's full
    // size.
    if (PassedOn + FileBytes.size() > uint64_t(ZvkDemoMaxFileSize))
        return Fail(OutError, "The demo exceeds the 64 MiB archive limit.");
    return true;
}

bool FZvkDemoFileWriter::Finish(std::vector<uint8_t>& OutBytes, std::string& OutError)
{
    OutBytes.clear();
    if (File || !FinishStream(OutError))
        return false;
    FillHeader(FileBytes.data(), FileBytes.size());
    OutBytes = std::move(FileBytes);
    // A moved-from vector is valid but its content is unspecified, so it is emptied outright.
    FileBytes.clear();
    return true;
}

bool FZvkDemoFileWriter::Finish(std::string& OutError)
{
    if (!File || !FinishStream(OutError))
        return false;
    uint8_t Header[ZvkDemoHeaderSize];
    // The sum is the file's full length even though the last part has not been passed on yet. The
    // header then goes over the zeros at the file's start, after everything else has been written.
    FillHeader(Header, PassedOn + FileBytes.size());
    if (!PassOn(0) || !File->WriteAt(0, Header, sizeof Header))
        return Fail(OutError, "Could not write the demo file.");
    return true;
}

bool FZvkDemoArchive::ToFile(hv::FZvkFileWriter& Out, std::string& OutError) const
{
    FZvkDemoFileWriter Writer;
    // The chain stops at the first step that fails, and OutError keeps that step's sentence.
    return Writer.Begin(Meta, FrameCount(), FrameData.size(), Out, OutError) && Writer.AddFrames(FrameData, FrameOffsets, OutError) &&
           Writer.Finish(OutError);
}

bool FZvkDemoArchive::ToBytes(std::vector<uint8_t>& OutBytes, std::string& OutError) const
{
    OutBytes.clear();
    FZvkDemoFileWriter Writer;
    return Writer.Begin(Meta, FrameCount(), FrameData.size(), OutError) && Writer.AddFrames(FrameData, FrameOffsets, OutError) &&
           Writer.Finish(OutBytes, OutError);
}

// OutArchive is assigned only after all checks, so a damaged demo leaves it as it was.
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
            // inflate needs room to report the end of the stream, so a full buffer gets one spare
            // byte. If that byte is used, the stream holds more than the header claims and is
            // refused.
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
            // The room doubles but stops at the claimed length. For 200000 bytes it is 65536, then
            // 131072, then 200000.
            const size_t Room = std::min<size_t>(Header.FrameDataLength, std::max(FirstInflateRoom, Held * 2));
            FrameData.resize(Room);
            Stream.next_out = FrameData.data() + Held;
            Stream.avail_out = static_cast<uInt>(Room - Held);
            Status = inflate(&Stream, Z_NO_FLUSH);
            // No progress with room left means the input has run out before the stream's end, so
            // the demo is cut short. Without room left it only means that the buffer has to grow.
            if (Status == Z_BUF_ERROR && Stream.avail_out != 0)
                break;
            if (Status == Z_BUF_ERROR)
                Status = Z_OK;
        }
        // Three things have to hold: the stream ended with its checksum right, it gave exactly the
        // claimed length, and no compressed bytes are left behind it.
        bInflated = Status == Z_STREAM_END && Stream.total_out == Header.FrameDataLength && Stream.avail_in == 0;
        inflateEnd(&Stream);
        // Cuts off the room that was never filled, as WalkFrames wants the data to end with the
        // last frame.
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
    // The offsets are checked here only for sign; PayloadAt then checks that the frame lies inside
    // the data.
    if (FrameData.size() < 4 || Index < 0 || Index >= FrameCount() || FrameOffsets[Index] < 0)
        return false;
    const std::span<const uint8_t> Payload = PayloadAt(FrameData, uint64_t(FrameOffsets[Index]));
    return !Payload.empty() && ZvkDecodeDemoFrame(Payload, OutFrame);
}
