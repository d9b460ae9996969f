#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

enum class EZvkDeflateFlush : uint8_t
{
    None,
    // Everything so far out and the stream byte-aligned, with the window
    // kept for what follows.
    Sync,
    // The stream's last block.
    Finish,
};

// A bare deflate stream of a demo's frames, appended to a byte vector as it
// is made. Intel's ISA-L deflates recorded runs about seven times as fast as
// zlib's level 3 for a few percent more bytes (a ten-minute run's 40 MB of
// frames: 2.01 MB in 13 ms against 1.87 MB in 99 ms), and the game files a
// best's demo while the next run goes on. The library's output depends on
// how its input is cut, so it is handed the data in pieces of set sizes
// whatever the caller's cuts, and a fresh stream's first bytes are flushed
// on their own, since the library would otherwise hash one of them from
// where the state lies: the same frames and flushes make the same bytes.
class FZvkDemoDeflater
{
public:
    FZvkDemoDeflater();
    ~FZvkDemoDeflater();
    FZvkDemoDeflater(const FZvkDemoDeflater&) = delete;
    FZvkDemoDeflater& operator=(const FZvkDemoDeflater&) = delete;

    // The frame data the stream goes on from, at most 32 KiB, which later
    // data may refer back to; only before the first Deflate.
    bool SetWindow(std::span<const uint8_t> Window);

    bool Deflate(std::span<const uint8_t> Data, EZvkDeflateFlush Flush, std::vector<uint8_t>& Out);

private:
    bool Run(std::span<const uint8_t> Piece, EZvkDeflateFlush Flush, std::vector<uint8_t>& Out);

    struct FState;
    std::unique_ptr<FState> State;
};
