#include "Game/Demos/Store/ZvkDemoFrameBlocks.h"

#include "Game/Demos/Public/ZvkDemoArchive.h"
#include "Platform/Public/Services/ZvkSpoolFile.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
size_t TakeCount(const uint8_t*& At)
{
    // Most records' lengths are below 128.
    if (*At < 0x80)
        return *At++;
    size_t Value = 0;
    for (int Shift = 0;; Shift += 7)
    {
        const uint8_t Byte = *At++;
        Value |= size_t(Byte & 0x7f) << Shift;
        if (Byte < 0x80)
            return Value;
    }
}

uint8_t* PutCountAt(uint8_t* Out, size_t Value)
{
    while (Value >= 0x80)
    {
        *Out++ = static_cast<uint8_t>(Value | 0x80);
        Value >>= 7;
    }
    *Out++ = static_cast<uint8_t>(Value);
    return Out;
}

constexpr size_t PieceBytes = 16;
constexpr size_t CountBytes = (sizeof(size_t) * 8 + 6) / 7;

// A record's pieces are its sixteen bytes from 0, 16, 32 and on; the last
// one of a record of at least sixteen bytes ends at its end, over the one
// before it, so that every piece is whole. A shorter record is one piece.
size_t PieceCount(size_t Length)
{
    return (Length + PieceBytes - 1) / PieceBytes;
}

size_t PieceStart(size_t Piece, size_t Length)
{
    return Length < PieceBytes ? 0 : std::min(Piece * PieceBytes, Length - PieceBytes);
}

// The first pieces that lie wholly within both records, Common being the
// shorter one's length.
size_t PiecesInCommon(size_t Length, size_t Common)
{
    return Length >= PieceBytes && Common == Length ? PieceCount(Length) : Common / PieceBytes;
}

size_t MaskBytes(size_t Length)
{
    return (PieceCount(Length) + 7) / 8;
}

// The most a record can take packed: its length, its mask and every piece.
size_t MostPacked(size_t Length)
{
    return CountBytes + MaskBytes(Length) + std::max(Length, PieceCount(Length) * PieceBytes);
}

// Sixteen bytes in one register where the processor has one.
#if defined(__SSE2__)
using FPiece = __m128i;
FPiece LoadPiece(const uint8_t* At)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(At));
}
void StorePiece(uint8_t* At, FPiece Piece)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(At), Piece);
}
FPiece XorPieces(FPiece First, FPiece Second)
{
    return _mm_xor_si128(First, Second);
}
bool IsZeroPiece(FPiece Piece)
{
    return _mm_movemask_epi8(_mm_cmpeq_epi8(Piece, _mm_setzero_si128())) == 0xffff;
}
// A bit a piece of the eight at From that differs from the one at Before.
// The bytes compared are narrowed three times, to two a piece: a narrowing
// with saturation leaves a word of all ones all ones and any other word
// something else, though maybe with its top bit set.
uint32_t ChangedOfEight(const uint8_t* From, const uint8_t* Before)
{
    const auto Same = [&](size_t Piece) { return _mm_cmpeq_epi8(LoadPiece(From + Piece * PieceBytes), LoadPiece(Before + Piece * PieceBytes)); };
    const __m128i Low = _mm_packs_epi16(_mm_packs_epi16(Same(0), Same(1)), _mm_packs_epi16(Same(2), Same(3)));
    const __m128i High = _mm_packs_epi16(_mm_packs_epi16(Same(4), Same(5)), _mm_packs_epi16(Same(6), Same(7)));
    const __m128i AllSame = _mm_cmpeq_epi8(_mm_packs_epi16(Low, High), _mm_set1_epi32(-1));
    uint32_t Changed = ~static_cast<uint32_t>(_mm_movemask_epi8(AllSame)) & 0xffffu;
    if (Changed == 0)
        return 0;
    // Each piece's two bits to one.
    Changed = (Changed | Changed >> 1) & 0x5555u;
    Changed = (Changed | Changed >> 1) & 0x3333u;
    Changed = (Changed | Changed >> 2) & 0x0f0fu;
    return (Changed | Changed >> 4) & 0xffu;
}
#else
struct FPiece
{
    uint64_t Low;
    uint64_t High;
};
FPiece LoadPiece(const uint8_t* At)
{
    FPiece Piece;
    std::memcpy(&Piece, At, sizeof Piece);
    return Piece;
}
void StorePiece(uint8_t* At, FPiece Piece)
{
    std::memcpy(At, &Piece, sizeof Piece);
}
FPiece XorPieces(FPiece First, FPiece Second)
{
    return {First.Low ^ Second.Low, First.High ^ Second.High};
}
bool IsZeroPiece(FPiece Piece)
{
    return (Piece.Low | Piece.High) == 0;
}
uint32_t ChangedOfEight(const uint8_t* From, const uint8_t* Before)
{
    uint32_t Changed = 0;
    for (size_t Piece = 0; Piece < 8; ++Piece)
        if (!IsZeroPiece(XorPieces(LoadPiece(From + Piece * PieceBytes), LoadPiece(Before + Piece * PieceBytes))))
            Changed |= 1u << Piece;
    return Changed;
}
#endif

// The byte of a record of Length bytes at At, zero past its end.
uint8_t ByteWithin(const uint8_t* Record, size_t Length, size_t At)
{
    return At < Length ? Record[At] : 0;
}

// One record as its pieces against Prev, a record of PrevLength bytes
// (zeros past its end): its length, a bit a piece set where the piece
// changed, then each changed piece XORed with the one before's bytes. A
// tick changes a few pieces of a frame, and every frame of a recording is
// packed: eight pieces, a byte of the mask, are judged at once, and only
// the changed ones are XORed. Out has room for MostPacked(Length) bytes;
// the end of what was written comes back.
uint8_t* PackRecord(const uint8_t* Record, size_t Length, const uint8_t* Prev, size_t PrevLength, uint8_t* Out)
{
    const size_t Common = std::min(Length, PrevLength);
    Out = PutCountAt(Out, Length);
    uint8_t* const Mask = Out;
    std::memset(Mask, 0, MaskBytes(Length));
    Out += MaskBytes(Length);
    const auto Keep = [&](size_t Piece, FPiece Change) {
        if (IsZeroPiece(Change))
            return;
        Mask[Piece / 8] |= static_cast<uint8_t>(1u << (Piece % 8));
        StorePiece(Out, Change);
        Out += PieceBytes;
    };
    const size_t InCommon = PiecesInCommon(Length, Common);
    // The pieces that lie in both records where the sixteen bytes from
    // every sixteenth are, eight at a time.
    const size_t Grouped = std::min(InCommon, Length / PieceBytes);
    size_t Piece = 0;
    for (; Piece + 8 <= Grouped; Piece += 8)
    {
        const uint8_t* const From = Record + Piece * PieceBytes;
        const uint8_t* const Before = Prev + Piece * PieceBytes;
        const uint32_t Changed = ChangedOfEight(From, Before);
        Mask[Piece / 8] = static_cast<uint8_t>(Changed);
        for (uint32_t Left = Changed; Left != 0; Left &= Left - 1)
        {
            const size_t At = static_cast<size_t>(std::countr_zero(Left)) * PieceBytes;
            StorePiece(Out, XorPieces(LoadPiece(From + At), LoadPiece(Before + At)));
            Out += PieceBytes;
        }
    }
    for (; Piece < InCommon; ++Piece)
    {
        const size_t At = PieceStart(Piece, Length);
        Keep(Piece, XorPieces(LoadPiece(Record + At), LoadPiece(Prev + At)));
    }
    // The pieces that reach past the shorter record's end, byte by byte.
    const size_t Kept = std::min(Length, PieceBytes);
    for (; Piece < PieceCount(Length); ++Piece)
    {
        const size_t At = PieceStart(Piece, Length);
        uint8_t Changed = 0;
        for (size_t Index = 0; Index < Kept; ++Index)
        {
            Out[Index] = static_cast<uint8_t>(Record[At + Index] ^ ByteWithin(Prev, Common, At + Index));
            Changed |= Out[Index];
        }
        if (Changed == 0)
            continue;
        Mask[Piece / 8] |= static_cast<uint8_t>(1u << (Piece % 8));
        Out += Kept;
    }
    return Out;
}

// The record PackRecord wrote at In, into Out, against Prev of PrevLength
// bytes; the end of what was read comes back. The two records lie apart.
const uint8_t* UnpackRecord(const uint8_t* In, uint8_t* Out, size_t& OutLength, const uint8_t* Prev, size_t PrevLength)
{
    const size_t Length = TakeCount(In);
    const size_t Common = std::min(Length, PrevLength);
    const uint8_t* const Mask = In;
    In += MaskBytes(Length);
    // The unchanged pieces are the record before's bytes, zeros past its
    // end: the whole record is laid down so, the changed pieces over it.
    if (Common > 0)
        std::memcpy(Out, Prev, Common);
    if (Length > Common)
        std::memset(Out + Common, 0, Length - Common);
    const size_t InCommon = PiecesInCommon(Length, Common);
    const size_t Kept = std::min(Length, PieceBytes);
    for (size_t Byte = 0; Byte < MaskBytes(Length); ++Byte)
        for (uint32_t Bits = Mask[Byte]; Bits != 0; Bits &= Bits - 1)
        {
            const size_t Piece = Byte * 8 + static_cast<size_t>(std::countr_zero(Bits));
            const size_t At = PieceStart(Piece, Length);
            if (Piece < InCommon)
            {
                StorePiece(Out + At, XorPieces(LoadPiece(In), LoadPiece(Prev + At)));
                In += PieceBytes;
                continue;
            }
            for (size_t Index = 0; Index < Kept; ++Index)
                Out[At + Index] = static_cast<uint8_t>(In[Index] ^ ByteWithin(Prev, Common, At + Index));
            In += Kept;
        }
    OutLength = Length;
    return In;
}
}

size_t FZvkDemoFrameBlocks::HeldBytes() const
{
    size_t Bytes =
        Blocks.capacity() * sizeof(Blocks[0]) + OpenData.capacity() + OpenOffsets.capacity() * sizeof(int32_t) + PackRoom.capacity();
    for (const std::shared_ptr<const FBlock>& Block : Blocks)
        Bytes += sizeof(FBlock) + Block->Packed.capacity();
    return Bytes;
}

uint64_t FZvkDemoFrameBlocks::PackedBytes() const
{
    uint64_t Bytes = OpenData.size();
    for (const std::shared_ptr<const FBlock>& Block : Blocks)
        Bytes += Block->PackedLength;
    return Bytes;
}

void FZvkDemoFrameBlocks::SetSpool(std::shared_ptr<hv::FZvkSpoolFile> InSpool)
{
    Spool = std::move(InSpool);
    bSpoolChosen = true;
}

void FZvkDemoFrameBlocks::Append(std::span<const uint8_t> Payload)
{
    if (OpenOffsets.size() == size_t(BlockFrames))
        CloseBlock();
    OpenOffsets.push_back(static_cast<int32_t>(OpenData.size()));
    const uint32_t Length = static_cast<uint32_t>(Payload.size());
    const uint8_t LengthBytes[4] = {static_cast<uint8_t>(Length), static_cast<uint8_t>(Length >> 8), static_cast<uint8_t>(Length >> 16),
                                    static_cast<uint8_t>(Length >> 24)};
    OpenData.insert(OpenData.end(), LengthBytes, LengthBytes + 4);
    OpenData.insert(OpenData.end(), Payload.begin(), Payload.end());
}

void FZvkDemoFrameBlocks::CloseBlock()
{
    // The room keeps its size from block to block, so that it is grown,
    // and cleared, only past the largest block's packing.
    size_t Used = 0;
    size_t PrevAt = 0;
    size_t PrevLength = 0;
    for (size_t Frame = 0; Frame < OpenOffsets.size(); ++Frame)
    {
        const size_t At = static_cast<size_t>(OpenOffsets[Frame]);
        const size_t End = Frame + 1 < OpenOffsets.size() ? static_cast<size_t>(OpenOffsets[Frame + 1]) : OpenData.size();
        if (PackRoom.size() < Used + MostPacked(End - At))
            PackRoom.resize(Used + MostPacked(End - At));
        const uint8_t* Put = PackRecord(OpenData.data() + At, End - At, OpenData.data() + PrevAt, PrevLength, PackRoom.data() + Used);
        Used = static_cast<size_t>(Put - PackRoom.data());
        PrevAt = At;
        PrevLength = End - At;
    }
    Blocks.push_back(StoreBlock(std::span<const uint8_t>(PackRoom.data(), Used)));
    OpenStart += OpenData.size();
    OpenData.clear();
    OpenOffsets.clear();
}

std::shared_ptr<const FZvkDemoFrameBlocks::FBlock> FZvkDemoFrameBlocks::StoreBlock(std::span<const uint8_t> Packed)
{
    FBlock Block;
    Block.PackedLength = static_cast<uint32_t>(Packed.size());
    Block.DataStart = OpenStart;
    Block.Length = static_cast<uint32_t>(OpenData.size());
    if (!bSpoolChosen)
        SetSpool(hv::FZvkSpoolFile::Open());
    const std::optional<hv::FZvkSpoolRun> Spooled = Spool ? Spool->AppendRun(Packed) : std::nullopt;
    if (Spooled)
        Block.Spooled = *Spooled;
    else
        Block.Packed.assign(Packed.begin(), Packed.end());
    return std::make_shared<const FBlock>(std::move(Block));
}

bool FZvkDemoFrameBlocks::Unpack(const FBlock& Block, std::vector<uint8_t>& OutData, std::vector<int32_t>& OutOffsets) const
{
    OutOffsets.clear();
    // Every byte of the block is written, each frame's pieces covering the
    // whole frame: the room is not cleared first, only grown.
    OutData.resize(Block.Length);
    std::vector<uint8_t> Read;
    if (UnpackInto(Block, OutData.data(), 0, OutOffsets, Read))
        return true;
    OutData.clear();
    return false;
}

bool FZvkDemoFrameBlocks::UnpackInto(const FBlock& Block, uint8_t* Out, int32_t Base, std::vector<int32_t>& OutOffsets,
                                     std::vector<uint8_t>& Read) const
{
    if (Block.IsSpooled() && (!Spool || !Spool->ReadRun(Block.Spooled, Read)))
        return false;
    const uint8_t* In = Block.IsSpooled() ? Read.data() : Block.Packed.data();
    size_t At = 0;
    size_t PrevAt = 0;
    size_t PrevLength = 0;
    for (int32_t Frame = 0; Frame < BlockFrames; ++Frame)
    {
        OutOffsets.push_back(Base + static_cast<int32_t>(At));
        size_t Length = 0;
        In = UnpackRecord(In, Out + At, Length, Out + PrevAt, PrevLength);
        PrevAt = At;
        PrevLength = Length;
        At += Length;
    }
    return true;
}

void FZvkDemoFrameBlocks::DropBlocksFrom(size_t First)
{
    // Blocks are spooled in order, so the first spooled one dropped marks
    // where the room given back starts.
    const auto Spooled = std::find_if(Blocks.begin() + static_cast<std::ptrdiff_t>(First), Blocks.end(),
                                      [](const std::shared_ptr<const FBlock>& Block) { return Block->IsSpooled(); });
    if (Spooled != Blocks.end() && Spool.use_count() == 1 && std::all_of(Spooled, Blocks.end(), [](const auto& Block) { return Block.use_count() == 1; }))
        Spool->Forget((*Spooled)->Spooled.At);
    Blocks.resize(First);
}

void FZvkDemoFrameBlocks::Truncate(int32_t Count)
{
    if (Count >= FrameCount())
        return;
    const size_t Block = static_cast<size_t>(std::max(Count, 0) / BlockFrames);
    if (Block < Blocks.size())
    {
        OpenStart = Blocks[Block]->DataStart;
        if (!Unpack(*Blocks[Block], OpenData, OpenOffsets))
        {
            OpenData.clear();
            OpenOffsets.clear();
            bDamaged = true;
        }
        DropBlocksFrom(Block);
    }
    const size_t Keep = static_cast<size_t>(std::max(Count, 0)) - Block * BlockFrames;
    if (Keep < OpenOffsets.size())
    {
        OpenData.resize(static_cast<size_t>(OpenOffsets[Keep]));
        OpenOffsets.resize(Keep);
    }
}

void FZvkDemoFrameBlocks::Clear()
{
    *this = FZvkDemoFrameBlocks{};
}

const std::vector<uint8_t>* FZvkDemoFrameBlocks::BlockBytes(int32_t Index, std::vector<uint8_t>& Scratch, std::vector<int32_t>& ScratchOffsets,
                                                            int32_t& OutOffset, int32_t& OutEnd) const
{
    const size_t Block = static_cast<size_t>(Index / BlockFrames);
    const bool bOpen = Block >= Blocks.size();
    if (!bOpen && !Unpack(*Blocks[Block], Scratch, ScratchOffsets))
        return nullptr;
    const std::vector<uint8_t>& Data = bOpen ? OpenData : Scratch;
    const std::vector<int32_t>& Offsets = bOpen ? OpenOffsets : ScratchOffsets;
    const size_t Within = static_cast<size_t>(Index) - Block * BlockFrames;
    OutOffset = Offsets[Within];
    OutEnd = Within + 1 < Offsets.size() ? Offsets[Within + 1] : static_cast<int32_t>(Data.size());
    return &Data;
}

bool FZvkDemoFrameBlocks::CopyFrom(int32_t First, std::vector<uint8_t>& OutData, std::vector<int32_t>& OutOffsets) const
{
    OutData.clear();
    OutOffsets.clear();
    const int32_t Count = FrameCount();
    if (bDamaged)
        return false;
    if (First >= Count)
        return true;
    First = std::max(First, 0);
    const size_t Block = static_cast<size_t>(First / BlockFrames);
    OutData.reserve(static_cast<size_t>(DataLength() - (Block < Blocks.size() ? Blocks[Block]->DataStart : OpenStart)));
    OutOffsets.reserve(static_cast<size_t>(Count - First));
    std::vector<uint8_t> Scratch;
    std::vector<int32_t> ScratchOffsets;
    for (int32_t Start = First; Start < Count;)
    {
        int32_t Offset = 0;
        int32_t Ignored = 0;
        const std::vector<uint8_t>* Read = BlockBytes(Start, Scratch, ScratchOffsets, Offset, Ignored);
        if (!Read)
        {
            OutData.clear();
            OutOffsets.clear();
            return false;
        }
        const std::vector<uint8_t>& Data = *Read;
        const bool bOpen = static_cast<size_t>(Start / BlockFrames) >= Blocks.size();
        const std::vector<int32_t>& Offsets = bOpen ? OpenOffsets : ScratchOffsets;
        const int32_t Base = static_cast<int32_t>(OutData.size()) - Offset;
        for (size_t Within = static_cast<size_t>(Start % BlockFrames); Within < Offsets.size(); ++Within)
            OutOffsets.push_back(Base + Offsets[Within]);
        OutData.insert(OutData.end(), Data.begin() + Offset, Data.end());
        Start = (Start / BlockFrames + 1) * BlockFrames;
    }
    return true;
}

std::vector<uint8_t> FZvkDemoFrameBlocks::Payload(int32_t Index) const
{
    std::vector<uint8_t> Scratch;
    std::vector<int32_t> ScratchOffsets;
    int32_t Offset = 0;
    int32_t End = 0;
    const std::vector<uint8_t>* Data = BlockBytes(Index, Scratch, ScratchOffsets, Offset, End);
    if (!Data)
        return {};
    return {Data->begin() + Offset + 4, Data->begin() + End};
}

bool FZvkDemoFrameBlocks::DecodeFrame(int32_t Index, FZvkDemoFrame& OutFrame) const
{
    if (Index < 0 || Index >= FrameCount())
        return false;
    const std::vector<uint8_t> Bytes = Payload(Index);
    return ZvkDecodeDemoFrame(Bytes, OutFrame);
}

FZvkDemoArchive FZvkDemoRecording::ToArchive() const
{
    FZvkDemoArchive Archive;
    Archive.Meta = Meta;
    Frames.CopyFrom(0, Archive.FrameData, Archive.FrameOffsets);
    return Archive;
}

bool FZvkDemoFrameBlocks::ForEachBlockRun(const std::function<bool(std::span<const uint8_t>, std::span<const int32_t>)>& Each) const
{
    // The deflater copies the piece of its own that each call's end cuts
    // through: a run of blocks, not one, makes that a copy a mebibyte.
    constexpr size_t RunBytes = size_t(1) << 20;
    if (bDamaged)
        return false;
    // The room is taken once at the largest run's length and never cleared:
    // grown run by run, it was copied and zeroed a few times over, on the
    // save that a finished run waits for.
    size_t Largest = 0;
    size_t MostBlocks = 0;
    for (size_t Index = 0, Run = 0, RunBlocks = 0; Index < Blocks.size(); ++Index)
    {
        Run += Blocks[Index]->Length;
        Largest = std::max(Largest, Run);
        MostBlocks = std::max(MostBlocks, ++RunBlocks);
        if (Run >= RunBytes)
            Run = RunBlocks = 0;
    }
    const std::unique_ptr<uint8_t[]> Data = std::make_unique_for_overwrite<uint8_t[]>(Largest);
    std::vector<int32_t> Offsets;
    Offsets.reserve(MostBlocks * size_t(BlockFrames));
    std::vector<uint8_t> Read;
    size_t Used = 0;
    for (size_t Index = 0; Index < Blocks.size(); ++Index)
    {
        const FBlock& Block = *Blocks[Index];
        if (!UnpackInto(Block, Data.get() + Used, static_cast<int32_t>(Used), Offsets, Read))
            return false;
        Used += Block.Length;
        if (Used < RunBytes && Index + 1 < Blocks.size())
            continue;
        if (!Each(std::span<const uint8_t>(Data.get(), Used), Offsets))
            return false;
        Used = 0;
        Offsets.clear();
    }
    return OpenOffsets.empty() || Each(OpenData, OpenOffsets);
}

bool FZvkDemoFrameBlocks::SharesPackedBlocks(const FZvkDemoFrameBlocks& Other, int32_t Count) const
{
    // A packed block never changes, and Other's hold keeps its place from
    // being taken by another: the same block is the same frames.
    const size_t Shared = static_cast<size_t>(std::max(Count, 0));
    return Count >= 0 && Shared <= Blocks.size() && Shared <= Other.Blocks.size() && Spool == Other.Spool &&
           std::equal(Blocks.begin(), Blocks.begin() + static_cast<std::ptrdiff_t>(Shared), Other.Blocks.begin());
}

namespace
{
constexpr const char* UnreadableFrames = "The demo's recorded frames could not be read back from the disk.";

bool CheckWhole(const FZvkDemoFrameBlocks& Frames, std::string& OutError)
{
    if (!Frames.IsWhole())
        OutError = UnreadableFrames;
    return Frames.IsWhole();
}

bool AddEveryBlock(const FZvkDemoFrameBlocks& Frames, FZvkDemoFileWriter& Writer, std::string& OutError)
{
    // The frames were checked as they were encoded; a block read back from
    // the disk was checked against its CRC-32.
    bool bAdded = true;
    const auto Add = [&](std::span<const uint8_t> Data, std::span<const int32_t> Offsets) {
        return bAdded = Writer.AddFrames(Data, Offsets, OutError, FZvkDemoFileWriter::EFrameCheck::Layout);
    };
    if (Frames.ForEachBlockRun(Add))
        return true;
    if (bAdded)
        OutError = UnreadableFrames;
    return false;
}
}

bool FZvkDemoRecording::ToBytes(std::vector<uint8_t>& OutBytes, std::string& OutError) const
{
    OutBytes.clear();
    FZvkDemoFileWriter Writer;
    // The packed blocks come out larger than their deflated stream, so
    // their size is room enough for it.
    return CheckWhole(Frames, OutError) &&
           Writer.Begin(Meta, FrameCount(), Frames.DataLength(), OutError, static_cast<size_t>(Frames.PackedBytes())) &&
           AddEveryBlock(Frames, Writer, OutError) && Writer.Finish(OutBytes, OutError);
}

bool FZvkDemoRecording::ToFile(hv::FZvkFileWriter& Out, std::string& OutError) const
{
    FZvkDemoFileWriter Writer;
    return CheckWhole(Frames, OutError) && Writer.Begin(Meta, FrameCount(), Frames.DataLength(), Out, OutError) &&
           AddEveryBlock(Frames, Writer, OutError) && Writer.Finish(OutError);
}
