#pragma once

#include "Game/Demos/Public/ZvkDemoMeta.h"
#include "Game/Demos/Store/ZvkDemoFrame.h"
#include "Platform/Public/Services/ZvkSpoolFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace hv
{
class FZvkFileWriter;
}
struct FZvkDemoArchive;

// The frames of an attempt as it is recorded, in the archive's layout (a
// 32-bit little-endian length, then the payload) but packed a block at a
// time as each block fills: a tick's frame differs from the one before it
// in a few bytes, so a frame is kept as the sixteen-byte pieces in which it
// differs from the frame before it, XORed against them, with a bit a piece
// telling which are kept. Only the open block is held as it is;
// packed blocks go to a spool file on the disk, so that a long attempt does
// not grow in memory (they stay in memory where no spool can be had or the
// disk is full). A packed block never changes, so a copy shares them with
// the original (a save of the frames so far while recording goes on copies
// no frames).
class FZvkDemoFrameBlocks
{
public:
    static constexpr int32_t BlockFrames = 256;

    int32_t FrameCount() const { return static_cast<int32_t>(Blocks.size()) * BlockFrames + static_cast<int32_t>(OpenOffsets.size()); }
    // The length of the archive's frame data these frames make.
    uint64_t DataLength() const { return OpenStart + OpenData.size(); }
    // What the frames hold in memory.
    size_t HeldBytes() const;
    // False once a block that could not be read back was cut away.
    bool IsWhole() const { return !bDamaged; }
    // What they take packed, in memory or on the disk.
    uint64_t PackedBytes() const;
    // Where packed blocks go from now on: null keeps them in memory. Without
    // a choice the first block opens a spool in the temporary folder.
    void SetSpool(std::shared_ptr<hv::FZvkSpoolFile> InSpool);

    void Append(std::span<const uint8_t> Payload);
    // Keeps the first Count frames.
    void Truncate(int32_t Count);
    void Clear();

    // Frames First.. in the archive's layout, offsets from their own start;
    // false (and none) when a block cannot be read back from the disk.
    bool CopyFrom(int32_t First, std::vector<uint8_t>& OutData, std::vector<int32_t>& OutOffsets) const;
    // One frame's payload without its length; empty when it cannot be read.
    std::vector<uint8_t> Payload(int32_t Index) const;
    bool DecodeFrame(int32_t Index, FZvkDemoFrame& OutFrame) const;
    // Every frame in order in the archive's layout, offsets from the start
    // of what each call is handed: the packed blocks a run of whole blocks
    // at a time, about a mebibyte, then the open one on its own. Stops at
    // the first false, and is false too when a block cannot be read back
    // from the disk.
    bool ForEachBlockRun(const std::function<bool(std::span<const uint8_t>, std::span<const int32_t>)>& Each) const;
    // The blocks packed so far, BlockFrames frames each; the open one comes
    // after them.
    int32_t PackedBlockCount() const { return static_cast<int32_t>(Blocks.size()); }
    // Whether the first Count packed blocks are the very ones Other holds,
    // read from the same spool: then they hold the same frames.
    bool SharesPackedBlocks(const FZvkDemoFrameBlocks& Other, int32_t Count) const;

private:
    struct FBlock
    {
        // Empty when the block lies in the spool.
        std::vector<uint8_t> Packed;
        hv::FZvkSpoolRun Spooled;
        uint32_t PackedLength = 0;
        uint64_t DataStart = 0;
        uint32_t Length = 0;
        bool IsSpooled() const { return Packed.size() != PackedLength; }
    };

    void CloseBlock();
    std::shared_ptr<const FBlock> StoreBlock(std::span<const uint8_t> Packed);
    // False when a spooled block cannot be read back: then no frames come out.
    bool Unpack(const FBlock& Block, std::vector<uint8_t>& OutData, std::vector<int32_t>& OutOffsets) const;
    // The same into Out, room for the block's length, its frames' offsets
    // from Base on added to OutOffsets; a spooled block is read into Read,
    // which a run of blocks shares, so that its room is taken and zeroed
    // once.
    bool UnpackInto(const FBlock& Block, uint8_t* Out, int32_t Base, std::vector<int32_t>& OutOffsets, std::vector<uint8_t>& Read) const;
    // Drops the blocks from First on, giving their room in the spool back
    // when no copy shares it.
    void DropBlocksFrom(size_t First);
    // The block holding frame Index unpacked (the open one as it is) and
    // the frame's place in it; null when it cannot be read back.
    const std::vector<uint8_t>* BlockBytes(int32_t Index, std::vector<uint8_t>& Scratch, std::vector<int32_t>& ScratchOffsets, int32_t& OutOffset,
                                           int32_t& OutEnd) const;

    std::vector<std::shared_ptr<const FBlock>> Blocks;
    std::shared_ptr<hv::FZvkSpoolFile> Spool;
    bool bSpoolChosen = false;
    // A block that could not be read back was cut away: these frames can
    // no longer be saved whole.
    bool bDamaged = false;
    uint64_t OpenStart = 0;
    std::vector<uint8_t> OpenData;
    std::vector<int32_t> OpenOffsets;
    std::vector<uint8_t> PackRoom;
};

// The attempt a recorder records: its meta and its packed frames.
struct FZvkDemoRecording
{
    FZvkDemoMeta Meta;
    FZvkDemoFrameBlocks Frames;

    int32_t FrameCount() const { return Frames.FrameCount(); }
    uint64_t DataLength() const { return Frames.DataLength(); }
    bool DecodeFrame(int32_t Index, FZvkDemoFrame& OutFrame) const { return Frames.DecodeFrame(Index, OutFrame); }
    // The attempt as a whole archive.
    FZvkDemoArchive ToArchive() const;
    // The same bytes as the whole archive's, a block unpacked at a time.
    bool ToBytes(std::vector<uint8_t>& OutBytes, std::string& OutError) const;
    // The same bytes written to Out as they are made.
    bool ToFile(hv::FZvkFileWriter& Out, std::string& OutError) const;
};
