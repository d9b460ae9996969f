// Sizes a demo file claims are checked against the bytes it holds before
// the reader allocates for them. The global allocation functions of this
// test binary are replaced so that a test can see the largest single
// allocation made on its own thread while it watches.
#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <new>

namespace
{
thread_local bool bWatching = false;
thread_local size_t LargestSeen = 0;

void* Allocate(size_t Size) noexcept
{
    if (bWatching && Size > LargestSeen)
        LargestSeen = Size;
    return std::malloc(Size == 0 ? 1 : Size);
}

// Kept out of line: inlined into operator delete, free() looks mismatched
// to the compiler.
[[gnu::noinline]] void Release(void* Block) noexcept { std::free(Block); }

// The largest single allocation that Run makes on this thread.
template <class F>
size_t LargestAllocation(F&& Run)
{
    LargestSeen = 0;
    bWatching = true;
    Run();
    bWatching = false;
    return LargestSeen;
}
}

void* operator new(size_t Size)
{
    if (void* Block = Allocate(Size))
        return Block;
    throw std::bad_alloc();
}
void* operator new(size_t Size, const std::nothrow_t&) noexcept { return Allocate(Size); }
void operator delete(void* Block) noexcept { Release(Block); }
void operator delete(void* Block, size_t) noexcept { Release(Block); }
void operator delete(void* Block, const std::nothrow_t&) noexcept { Release(Block); }

namespace
{
uint32_t U32At(const std::vector<uint8_t>& Bytes, size_t Offset)
{
    return uint32_t(Bytes[Offset]) | uint32_t(Bytes[Offset + 1]) << 8 | uint32_t(Bytes[Offset + 2]) << 16 | uint32_t(Bytes[Offset + 3]) << 24;
}

void PutU32At(std::vector<uint8_t>& Bytes, size_t Offset, uint32_t Value)
{
    for (int Index = 0; Index < 4; ++Index)
        Bytes[Offset + Index] = static_cast<uint8_t>(Value >> (8 * Index));
}

// A real archive's header and metadata, then Plain compressed by zlib,
// with the header claiming ClaimedLength bytes of frame data.
std::vector<uint8_t> Claiming(const std::vector<uint8_t>& Plain, uint32_t ClaimedLength)
{
    std::vector<uint8_t> Bytes;
    std::string Error;
    EXPECT_TRUE(ZvkTestDemoArchive(3).ToBytes(Bytes, Error)) << Error;
    const uint32_t MetaLength = U32At(Bytes, 12);
    uLongf Length = compressBound(Plain.size());
    std::vector<uint8_t> Compressed(Length);
    EXPECT_EQ(compress2(Compressed.data(), &Length, Plain.data(), Plain.size(), 9), Z_OK);
    Bytes.resize(32 + MetaLength);
    Bytes.insert(Bytes.end(), Compressed.begin(), Compressed.begin() + Length);
    PutU32At(Bytes, 20, ClaimedLength);
    PutU32At(Bytes, 24, static_cast<uint32_t>(Length));
    return Bytes;
}
}

TEST(ZvkDemoArchiveClaims, AFileClaimingMoreFrameDataThanItCanHoldIsRefusedWithoutAllocatingTheClaim)
{
    const uint32_t QuarterGiB = 256u << 20;
    // Random-looking bytes barely compress: 1,000 of them stay about 1,000.
    std::vector<uint8_t> Noise(1000);
    uint32_t Seed = 12345;
    for (uint8_t& Byte : Noise)
        Byte = static_cast<uint8_t>((Seed = Seed * 1103515245u + 12345u) >> 24);
    const struct
    {
        const char* Name;
        std::vector<uint8_t> Bytes;
        std::string Sentence;
    } Cases[] = {
        // Deflate gives at most 1,032 bytes per byte it reads, so a file of
        // a few hundred bytes can never unpack to 256 MiB.
        {"256 MiB from a few hundred bytes", Claiming(std::vector<uint8_t>(400, 0), QuarterGiB),
         "This is not a supported, complete run demo."},
        // A claim the compressed length allows, which the stream does not keep.
        {"a million bytes claimed, 1,000 given", Claiming(Noise, 1'000'000), "The demo's recorded frames are damaged or invalid."},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ASSERT_LT(Case.Bytes.size(), 2048u);
        FZvkDemoArchive Loaded;
        std::string Error;
        bool bRead = true;
        const size_t Largest = LargestAllocation([&] { bRead = FZvkDemoArchive::FromBytes(Case.Bytes, Loaded, Error); });
        EXPECT_FALSE(bRead);
        EXPECT_EQ(Error, Case.Sentence);
        EXPECT_LT(Largest, size_t(256) << 10) << "the reader allocated for the claim, not for the bytes";
    }
}
