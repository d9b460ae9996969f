#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One decoded Quake III texture: four bytes a pixel in the order blue,
// green, red, alpha, rows from the top.
struct FZvkQ3Image
{
    static constexpr int32_t MaxSide = 4096;

    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Pixels;
};

// TGA (types 2, 3, 10 and 11) by our own reader, PNG and JPEG through the
// platform's decoders once their headers passed the size limits.
class FZvkQ3ImageReader
{
public:
    // With bIgnoreTopOrigin every TGA is taken as stored bottom row first,
    // as Quake III itself reads them.
    static bool Read(std::span<const uint8_t> Bytes, FZvkQ3Image& OutImage, std::string& OutError, bool bIgnoreTopOrigin);

private:
    static bool ReadTga(std::span<const uint8_t> Bytes, FZvkQ3Image& OutImage, std::string& OutError, bool bIgnoreTopOrigin);
    static bool ReadCompressed(std::span<const uint8_t> Bytes, int32_t Width, int32_t Height, FZvkQ3Image& OutImage, std::string& OutError);
};

// The width and height in a PNG's or JPEG's header, read without decoding.
bool ZvkReadPngHeaderSize(std::span<const uint8_t> Bytes, int32_t& OutWidth, int32_t& OutHeight);
bool ZvkReadJpegHeaderSize(std::span<const uint8_t> Bytes, int32_t& OutWidth, int32_t& OutHeight);
