/*
 * Decides whether a mirror's answer is the wanted file, either as it came or once gunzipped.
 * ZvkUnpackMirrorBody tests size limits, the gzip mark and the trailer's length before it
 * allocates and inflates, and accepts nothing without a matching digest. The helpers keep no state
 * between calls.
 */
#include "Game/Online/Mirror/ZvkMirrorUnpack.h"

#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <zlib.h>

namespace
{
// A gzip member has at least a 10-byte header and an 8-byte trailer, hence 18 bytes; this also
// keeps TrailerLength from reading before the start of Body.
bool IsGzip(const std::vector<uint8_t>& Body) { return Body.size() > 17 && Body[0] == 0x1F && Body[1] == 0x8B; }

uint32_t TrailerLength(const std::vector<uint8_t>& Body)
{
    const size_t At = Body.size() - 4;
    return static_cast<uint32_t>(Body[At]) | static_cast<uint32_t>(Body[At + 1]) << 8 |
           static_cast<uint32_t>(Body[At + 2]) << 16 | static_cast<uint32_t>(Body[At + 3]) << 24;
}

bool HasDigest(const uint8_t* Bytes, size_t Length, std::string_view Sha256)
{
    return ZvkSha256Hex(Bytes, static_cast<int64_t>(Length)) == hv::ZvkLowerAscii(Sha256);
}

// The whole stream must end within Size bytes of output, with its own
// length and check sum right.
bool InflateExactly(const std::vector<uint8_t>& Body, int64_t Size, std::vector<uint8_t>& OutFile)
{
    OutFile.assign(static_cast<size_t>(Size), 0);
    if (Size == 0)
        return true;
    z_stream Stream{};
    if (inflateInit2(&Stream, 16 + MAX_WBITS) != Z_OK)
        return false;
    Stream.next_in = const_cast<Bytef*>(Body.data());
    Stream.next_out = OutFile.data();
    bool bEnded = false;
    for (size_t Offered = 0;;)
    {
        // zlib counts in 32 bits: feed and drain it in slices.
        const size_t InSlice = std::min<size_t>(Body.size() - Offered, 1u << 30);
        if (Stream.avail_in == 0 && InSlice > 0)
        {
            Stream.avail_in = static_cast<uInt>(InSlice);
            Offered += InSlice;
        }
        const size_t Written = static_cast<size_t>(Stream.next_out - OutFile.data());
        // Room is capped by what is left of Size. Once it is 0 and more data wants out, inflate
        // makes no progress and returns Z_BUF_ERROR, which ends the loop; a body cut short ends
        // the same way.
        Stream.avail_out = static_cast<uInt>(std::min<size_t>(OutFile.size() - Written, 1u << 30));
        const int Result = inflate(&Stream, Z_NO_FLUSH);
        if (Result == Z_STREAM_END)
        {
            bEnded = true;
            break;
        }
        if (Result != Z_OK)
            break;
    }
    const bool bWhole = bEnded && static_cast<int64_t>(Stream.next_out - OutFile.data()) == Size;
    inflateEnd(&Stream);
    return bWhole;
}
}

bool ZvkUnpackMirrorBody(const std::vector<uint8_t>& Body, bool bGzip, int64_t Size, std::string_view Sha256,
                         std::vector<uint8_t>& OutFile, bool& bOutBodyIsFile, std::string& OutError)
{
    OutFile.clear();
    bOutBodyIsFile = false;
    const auto Fail = [&](const char* Reason) {
        OutFile.clear();
        OutError = Reason;
        return false;
    };
    if (Size > ZvkLargestMirrorFile)
        return Fail("a file too big");
    if (Size < 0)
        return Fail("another size");
    const bool bBodyIsGzip = IsGzip(Body);
    const bool bBodyHasSize = static_cast<int64_t>(Body.size()) == Size;
    if (bGzip && bBodyIsGzip)
    {
        // The wanted file may itself be gzip: when the body already has its size and digest, it
        // must not be inflated.
        if (bBodyHasSize && HasDigest(Body.data(), Body.size(), Sha256))
        {
            bOutBodyIsFile = true;
            return true;
        }
        // Gzip stores the unpacked length modulo 2^32, low byte first: 00 01 00 00 is 256. The
        // limit on Size makes the cast exact, and a mismatch is refused before Size bytes are
        // allocated.
        if (TrailerLength(Body) != static_cast<uint32_t>(Size))
            return Fail("it unpacks to another size");
        if (!InflateExactly(Body, Size, OutFile))
            return Fail("it does not unpack");
        if (!HasDigest(OutFile.data(), OutFile.size(), Sha256))
            return Fail("another SHA-256");
        return true;
    }
    // Also reached with bGzip set when the body lacks the gzip mark, so a plain answer still
    // counts if size and digest fit.
    if (bBodyHasSize)
    {
        if (!HasDigest(Body.data(), Body.size(), Sha256))
            return Fail("another SHA-256");
        bOutBodyIsFile = true;
        return true;
    }
    return Fail(bGzip ? "not gzip" : "another size");
}
