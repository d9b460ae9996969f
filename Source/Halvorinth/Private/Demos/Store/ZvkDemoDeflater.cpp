#include "Game/Demos/Store/ZvkDemoDeflater.h"

#include <isa-l/igzip_lib.h>

#include <algorithm>

namespace
{
// Output room added at a time.
constexpr uint32_t OutStep = 65536;
// The size of the pieces the library is handed. The library copies about
// 64 KiB of each call's input through its own history room, so larger
// pieces are copied less; but the piece each caller's run ends in is
// staged here first, and runs are about a mebibyte, so a quarter of one
// keeps the two copies together smallest.
constexpr size_t PieceBytes = 262144;
// ISA-L 2.30's level-1 body takes the hash of a fresh stream's third byte
// from the address of the stream's state, not from the byte, so where the
// state happens to lie would change which matches are found (never whether
// they are right). A stream without a window therefore begins with a piece
// this short, sync flushed: the body leaves a flushed call's last 16 bytes
// to the finishing pass, and that pass, which hashes the bytes themselves,
// starts the history once it has more than 3 of them.
constexpr size_t FirstPieceBytes = 8;
constexpr size_t FinishStartsHistoryAbove = 3;
// Level 1 makes the same size as level 2 at the same speed on recorded
// runs; level 3 is ten times as slow for larger output.
constexpr uint32_t Level = 1;
}

struct FZvkDemoDeflater::FState
{
    isal_zstream Stream{};
    std::vector<uint8_t> LevelBuffer = std::vector<uint8_t>(ISAL_DEF_LVL1_DEFAULT);
    // The library writes here and what it wrote is appended: room grown in
    // the output itself would be zeroed first, a piece's worth a call, for
    // the few kilobytes a piece deflates to.
    std::unique_ptr<uint8_t[]> OutRoom = std::make_unique_for_overwrite<uint8_t[]>(OutStep);
    // The start of the next piece, while it is shorter than a piece.
    std::vector<uint8_t> Staged;
    // Whether the library's history has begun, from a window or a first
    // flushed piece.
    bool bHistory = false;

    size_t NextPieceBytes() const { return bHistory ? PieceBytes : FirstPieceBytes; }
    EZvkDeflateFlush WholePieceFlush() const { return bHistory ? EZvkDeflateFlush::None : EZvkDeflateFlush::Sync; }
};

FZvkDemoDeflater::FZvkDemoDeflater() : State(std::make_unique<FState>())
{
    isal_zstream& Stream = State->Stream;
    isal_deflate_init(&Stream);
    Stream.level = Level;
    Stream.level_buf = State->LevelBuffer.data();
    Stream.level_buf_size = static_cast<uint32_t>(State->LevelBuffer.size());
    Stream.gzip_flag = IGZIP_DEFLATE;
}

FZvkDemoDeflater::~FZvkDemoDeflater() = default;

bool FZvkDemoDeflater::SetWindow(std::span<const uint8_t> Window)
{
    if (Window.size() > ISAL_DEF_HIST_SIZE)
        return false;
    if (Window.empty())
        return true;
    // The library reads the window and keeps its own copy.
    if (isal_deflate_set_dict(&State->Stream, const_cast<uint8_t*>(Window.data()), static_cast<uint32_t>(Window.size())) != COMP_OK)
        return false;
    State->bHistory = true;
    return true;
}

bool FZvkDemoDeflater::Deflate(std::span<const uint8_t> Data, EZvkDeflateFlush Flush, std::vector<uint8_t>& Out)
{
    std::vector<uint8_t>& Staged = State->Staged;
    while (!Data.empty())
    {
        const size_t Piece = State->NextPieceBytes();
        // Whole pieces go from the caller's data as they stand.
        if (Staged.empty() && Data.size() >= Piece)
        {
            if (!Run(Data.first(Piece), State->WholePieceFlush(), Out))
                return false;
            Data = Data.subspan(Piece);
            continue;
        }
        const size_t Taken = std::min(Piece - Staged.size(), Data.size());
        Staged.insert(Staged.end(), Data.begin(), Data.begin() + static_cast<std::ptrdiff_t>(Taken));
        Data = Data.subspan(Taken);
        if (Staged.size() == Piece)
        {
            if (!Run(Staged, State->WholePieceFlush(), Out))
                return false;
            Staged.clear();
        }
    }
    if (Flush == EZvkDeflateFlush::None)
        return true;
    const bool bRan = Run(Staged, Flush, Out);
    Staged.clear();
    return bRan;
}

bool FZvkDemoDeflater::Run(std::span<const uint8_t> Piece, EZvkDeflateFlush Flush, std::vector<uint8_t>& Out)
{
    isal_zstream& Stream = State->Stream;
    Stream.next_in = const_cast<uint8_t*>(Piece.data());
    Stream.avail_in = static_cast<uint32_t>(Piece.size());
    Stream.flush = Flush == EZvkDeflateFlush::Sync ? SYNC_FLUSH : NO_FLUSH;
    Stream.end_of_stream = Flush == EZvkDeflateFlush::Finish;
    if (Flush != EZvkDeflateFlush::None && Piece.size() > FinishStartsHistoryAbove)
        State->bHistory = true;
    for (;;)
    {
        Stream.next_out = State->OutRoom.get();
        Stream.avail_out = OutStep;
        const int Status = isal_deflate(&Stream);
        Out.insert(Out.end(), State->OutRoom.get(), State->OutRoom.get() + (OutStep - Stream.avail_out));
        if (Status != COMP_OK)
            return false;
        // Room left over means the library took all the input and gave all
        // it had for this call, flush included; the end also shows in its
        // state.
        if (Stream.avail_out == 0)
            continue;
        return Stream.avail_in == 0 && (Flush != EZvkDeflateFlush::Finish || Stream.internal_state.state == ZSTATE_END);
    }
}
