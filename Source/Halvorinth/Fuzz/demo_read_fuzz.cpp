// libFuzzer target: any bytes as a demo file, as a server presents one:
// the header check the listing makes, then the whole reader, then every
// frame it kept.
#include "Game/Demos/Public/ZvkDemoArchive.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::span<const uint8_t> Bytes(Data, Size);
    FZvkDemoHeader Header;
    ZvkReadDemoHeader(Bytes, static_cast<int64_t>(Size), Header);
    FZvkDemoArchive Archive;
    std::string Error;
    if (FZvkDemoArchive::FromBytes(Bytes, Archive, Error))
    {
        FZvkDemoFrame Frame;
        for (int32_t Index = 0; Index < Archive.FrameCount(); ++Index)
            Archive.DecodeFrame(Index, Frame);
    }
    return 0;
}
