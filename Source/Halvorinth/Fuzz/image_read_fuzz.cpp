// Feeds bytes to the Quake III image reader, both origin policies.
#include "Game/Quake3/Public/ZvkQ3Image.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FZvkQ3Image Image;
    std::string Error;
    FZvkQ3ImageReader::Read(std::span<const uint8_t>(Data, Size), Image, Error, true);
    FZvkQ3ImageReader::Read(std::span<const uint8_t>(Data, Size), Image, Error, false);
    return 0;
}
