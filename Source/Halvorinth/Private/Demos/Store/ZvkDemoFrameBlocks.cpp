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
    // Most counts of a frame's runs are below 128.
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

// A record's changes against the one before, one bit a byte of them that
// is not zero, and the room its packing is made in before it is appended.
struct FPackScratch
{
    std::vector<uint8_t> Changes;
    std::vector<uint64_t> Changed;
    std::vector<uint8_t> Room;
};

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

// The first set bit at or past From; Bits ends in a word of zeros, so there
// is one past the last byte.
size_t NextSet(const uint64_t* Bits, size_t From, size_t Words)
{
    size_t Word = From / 64;
    uint64_t Left = Bits[Word] & (~uint64_t(0) << (From % 64));
    while (Left == 0)
    {
        if (++Word == Words)
            return Words * 64;
        Left = Bits[Word];
    }
    return Word * 64 + static_cast<size_t>(std::countr_zero(Left));
}

// The first clear bit at or past From whose next bit is clear too; the bits
// past the last byte are clear, so there is one by the record's end.
[[gnu::always_inline]] inline size_t NextPairClear(const uint64_t* Bits, size_t From)
{
    const auto PairsClear = [&](size_t Word) { return ~Bits[Word] & ~(Bits[Word] >> 1 | Bits[Word + 1] << 63); };
    size_t Word = From / 64;
    uint64_t Left = PairsClear(Word) & (~uint64_t(0) << (From % 64));
    while (Left == 0)
        Left = PairsClear(++Word);
    return Word * 64 + static_cast<size_t>(std::countr_zero(Left));
}

// The changes of sixteen bytes of a record against sixteen of the one
// before, written to Changes, and a bit each that is set where one is not
// zero.
uint32_t ChangedSixteen(const uint8_t* Record, const uint8_t* Prev, uint8_t* Changes)
{
#if defined(__SSE2__)
    const __m128i Change =
        _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Record)), _mm_loadu_si128(reinterpret_cast<const __m128i*>(Prev)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Changes), Change);
    return ~static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(Change, _mm_setzero_si128()))) & 0xffffu;
#else
    uint32_t Bits = 0;
    for (int Index = 0; Index < 16; ++Index)
    {
        Changes[Index] = static_cast<uint8_t>(Record[Index] ^ Prev[Index]);
        Bits |= uint32_t(Changes[Index] != 0) << Index;
    }
    return Bits;
#endif
}

// One record as runs of unchanged bytes and changed ones against Prev,
// a record of PrevLength bytes (zeros past its end); a literal run ends at
// two unchanged bytes in a row, where a new run costs no more than it saves.
// Every frame of a recording is packed: its changes are found sixteen bytes
// a compare where the processor has one, and the runs from their bits.
void PackRecord(const uint8_t* Record, size_t Length, const uint8_t* Prev, size_t PrevLength, FPackScratch& Scratch, std::vector<uint8_t>& Out)
{
    const size_t Common = std::min(Length, PrevLength);
    // Two words past the last byte's: the pair search looks one bit on.
    const size_t Words = Length / 64 + 2;
    // Room for the last sixteen bytes' changes whole.
    if (Scratch.Changes.size() < Length + 16)
        Scratch.Changes.resize(Length + 16);
    Scratch.Changed.assign(Words, 0);
    uint8_t* Changes = Scratch.Changes.data();
    uint64_t* Changed = Scratch.Changed.data();
    size_t At = 0;
    for (; At + 64 <= Common; At += 64)
    {
        // Most of a frame is as it was: an unchanged word's changes are
        // never read, so they are not written.
        if (std::memcmp(Record + At, Prev + At, 64) == 0)
            continue;
        Changed[At / 64] = uint64_t(ChangedSixteen(Record + At, Prev + At, Changes + At)) |
                           uint64_t(ChangedSixteen(Record + At + 16, Prev + At + 16, Changes + At + 16)) << 16 |
                           uint64_t(ChangedSixteen(Record + At + 32, Prev + At + 32, Changes + At + 32)) << 32 |
                           uint64_t(ChangedSixteen(Record + At + 48, Prev + At + 48, Changes + At + 48)) << 48;
    }
    for (; At + 16 <= Common; At += 16)
        Changed[At / 64] |= uint64_t(ChangedSixteen(Record + At, Prev + At, Changes + At)) << (At % 64);
    // Sixteen bits from any byte on, into one word or across two.
    const auto AddBits = [Changed](size_t From, uint64_t Bits) {
        Changed[From / 64] |= Bits << (From % 64);
        if (From % 64 > 48)
            Changed[From / 64 + 1] |= Bits >> (64 - From % 64);
    };
    // The last bytes in common as the sixteen that end with them, whose
    // first ones are looked at again to the same bits and changes.
    if (At < Common && Common >= 16)
    {
        AddBits(Common - 16, ChangedSixteen(Record + Common - 16, Prev + Common - 16, Changes + Common - 16));
        At = Common;
    }
    // The rest sixteen bytes at a time, the record's and the one before's
    // ends made whole with zeros, whose bytes past the record add no bits.
    for (; At < Length; At += 16)
    {
        uint8_t Tail[16] = {};
        uint8_t PrevTail[16] = {};
        std::memcpy(Tail, Record + At, std::min<size_t>(Length - At, 16));
        if (At < Common)
            std::memcpy(PrevTail, Prev + At, std::min<size_t>(Common - At, 16));
        AddBits(At, ChangedSixteen(Tail, PrevTail, Changes + At));
    }
    // The most a record can take: its length, then runs of at least a
    // changed byte but for the last, two counts each, and a last copy's
    // sixteen bytes.
    constexpr size_t CountBytes = (sizeof(size_t) * 8 + 6) / 7;
    const size_t Most = CountBytes + (Length / 2 + 2) * 2 * CountBytes + Length + 16;
    if (Scratch.Room.size() < Most)
        Scratch.Room.resize(Most);
    uint8_t* Put = PutCountAt(Scratch.Room.data(), Length);
    At = 0;
    while (At < Length)
    {
        const size_t Same = std::min(NextSet(Changed, At, Words), Length);
        const size_t End = Same < Length ? NextPairClear(Changed, Same) : Length;
        Put = PutCountAt(Put, Same - At);
        Put = PutCountAt(Put, End - Same);
        // Most literal runs are a few bytes: sixteen are copied at once,
        // as the changes and the room reach sixteen bytes past any run.
        if (End - Same <= 16)
            std::memcpy(Put, Changes + Same, 16);
        else
            std::memcpy(Put, Changes + Same, End - Same);
        Put += End - Same;
        At = End;
    }
    Out.insert(Out.end(), Scratch.Room.data(), Put);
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
    PackRoom.clear();
    FPackScratch Scratch;
    size_t PrevAt = 0;
    size_t PrevLength = 0;
    for (size_t Frame = 0; Frame < OpenOffsets.size(); ++Frame)
    {
        const size_t At = static_cast<size_t>(OpenOffsets[Frame]);
        const size_t End = Frame + 1 < OpenOffsets.size() ? static_cast<size_t>(OpenOffsets[Frame + 1]) : OpenData.size();
        PackRecord(OpenData.data() + At, End - At, OpenData.data() + PrevAt, PrevLength, Scratch, PackRoom);
        PrevAt = At;
        PrevLength = End - At;
    }
    Blocks.push_back(StoreBlock());
    OpenStart += OpenData.size();
    OpenData.clear();
    OpenOffsets.clear();
}

std::shared_ptr<const FZvkDemoFrameBlocks::FBlock> FZvkDemoFrameBlocks::StoreBlock()
{
    FBlock Block;
    Block.PackedLength = static_cast<uint32_t>(PackRoom.size());
    Block.DataStart = OpenStart;
    Block.Length = static_cast<uint32_t>(OpenData.size());
    if (!bSpoolChosen)
        SetSpool(hv::FZvkSpoolFile::Open());
    const std::optional<hv::FZvkSpoolRun> Spooled = Spool ? Spool->AppendRun(PackRoom) : std::nullopt;
    if (Spooled)
        Block.Spooled = *Spooled;
    else
        Block.Packed.assign(PackRoom.begin(), PackRoom.end());
    return std::make_shared<const FBlock>(std::move(Block));
}

bool FZvkDemoFrameBlocks::Unpack(const FBlock& Block, std::vector<uint8_t>& OutData, std::vector<int32_t>& OutOffsets) const
{
    OutOffsets.clear();
    // Every byte of the block is written, each frame's runs covering the
    // whole frame: the room is not cleared first, only grown.
    OutData.resize(Block.Length);
    if (UnpackInto(Block, OutData.data(), 0, OutOffsets))
        return true;
    OutData.clear();
    return false;
}

bool FZvkDemoFrameBlocks::UnpackInto(const FBlock& Block, uint8_t* Out, int32_t Base, std::vector<int32_t>& OutOffsets) const
{
    std::vector<uint8_t> Read;
    if (Block.IsSpooled() && (!Spool || !Spool->ReadRun(Block.Spooled, Read)))
        return false;
    const std::vector<uint8_t>& Packed = Block.IsSpooled() ? Read : Block.Packed;
    const uint8_t* In = Packed.data();
    const uint8_t* const InEnd = In + Packed.size();
    uint8_t* const OutEnd = Out + Block.Length;
    size_t At = 0;
    size_t PrevAt = 0;
    size_t PrevLength = 0;
    for (int32_t Frame = 0; Frame < BlockFrames; ++Frame)
    {
        OutOffsets.push_back(Base + static_cast<int32_t>(At));
        const size_t Length = TakeCount(In);
        const size_t Common = std::min(Length, PrevLength);
        uint8_t* Record = Out + At;
        const uint8_t* Before = Out + PrevAt;
        size_t Done = 0;
        while (Done < Length)
        {
            const size_t Same = TakeCount(In);
            const size_t Changed = TakeCount(In);
            // The unchanged run is the frame before's bytes, zeros past its
            // end; most runs lie wholly on one side.
            const size_t Copied = Done < Common ? std::min(Done + Same, Common) - Done : 0;
            if (Copied > 0)
                std::memcpy(Record + Done, Before + Done, Copied);
            if (Same > Copied)
                std::memset(Record + Done + Copied, 0, Same - Copied);
            Done += Same;
            const size_t Xored = Done < Common ? std::min(Done + Changed, Common) - Done : 0;
#if defined(__SSE2__)
            // A short changed run wholly over the frame before is worked
            // sixteen bytes at once where its input and room reach that far:
            // the bytes past it are written again by the runs and frames
            // after it, which come later in the block.
            if (Xored == Changed && Changed <= 16 && InEnd - In >= 16 && OutEnd - (Record + Done) >= 16)
            {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(Record + Done),
                                 _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(In)),
                                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(Before + Done))));
                In += Changed;
                Done += Changed;
                continue;
            }
#endif
            for (size_t Index = 0; Index < Xored; ++Index)
                Record[Done + Index] = static_cast<uint8_t>(In[Index] ^ Before[Done + Index]);
            for (size_t Index = Xored; Index < Changed; ++Index)
                Record[Done + Index] = In[Index];
            In += Changed;
            Done += Changed;
        }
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
    // through: a run of blocks, not one, makes that a copy a mebibyte. The
    // room keeps the largest run's length, so that it is not cleared again.
    constexpr size_t RunBytes = size_t(1) << 20;
    std::vector<uint8_t> Data;
    std::vector<int32_t> Offsets;
    if (bDamaged)
        return false;
    size_t Used = 0;
    for (size_t Index = 0; Index < Blocks.size(); ++Index)
    {
        const FBlock& Block = *Blocks[Index];
        if (Data.size() < Used + Block.Length)
            Data.resize(Used + Block.Length);
        if (!UnpackInto(Block, Data.data() + Used, static_cast<int32_t>(Used), Offsets))
            return false;
        Used += Block.Length;
        if (Used < RunBytes && Index + 1 < Blocks.size())
            continue;
        if (!Each(std::span<const uint8_t>(Data.data(), Used), Offsets))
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
    // The packed blocks come out a little larger than their deflated stream.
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
