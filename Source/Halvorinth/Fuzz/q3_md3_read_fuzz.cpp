// libFuzzer target: any bytes as a Quake III model file.
#include "Game/Quake3/Content/ZvkQ3Md3.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FZvkMd3Model Model;
    std::string Error;
    FZvkMd3Model::Parse(std::span<const uint8_t>(Data, Size), Model, Error);
    return 0;
}
