#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hv
{
// RGBA, 8 bits a channel, rows from the top.
struct Image
{
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Rgba;
};

// PNG or JPEG, told apart by their first bytes.
bool DecodeImage(const std::vector<uint8_t>& Bytes, Image& Out, std::string& OutError);
bool ReadImageFile(const std::string& Path, Image& Out, std::string& OutError);
// The size its header gives, without decoding the pixels; false where
// decoding would fail before any pixel (not an image, too large a side).
bool ReadImageSize(const std::vector<uint8_t>& Bytes, int32_t& OutWidth, int32_t& OutHeight, std::string& OutError);
bool ReadImageFileSize(const std::string& Path, int32_t& OutWidth, int32_t& OutHeight, std::string& OutError);
// Written through a partial file and a rename.
bool WritePngFile(const std::string& Path, const Image& Picture, std::string& OutError);
// The same without the alpha channel: an RGB file for a picture meant to be opaque.
bool WriteOpaquePngFile(const std::string& Path, const Image& Picture, std::string& OutError);
}
