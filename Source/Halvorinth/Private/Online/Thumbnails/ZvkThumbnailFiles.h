#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int32_t ZvkThumbnailWidth = 512;
inline constexpr int32_t ZvkThumbnailHeight = 288;
inline constexpr size_t ZvkThumbnailPixels = 147456;
inline constexpr int64_t ZvkLargestThumbnailFile = 2097152;
inline constexpr size_t ZvkMostThumbnails = 256;

// Exactly 40 characters 0-9 and a-f.
bool ZvkIsThumbnailKey(std::string_view Text);

// The SHA-1 of "thumb-v1:<id length>:<id>:<map hash>:<digests>" in hex;
// empty for an empty id, an id over 256 characters or digests over 128.
std::string ZvkMakeThumbnailKey(std::string_view CourseId, uint32_t MapHash, std::string_view Digests);

// <folder>/<key>.png; empty unless the folder is absolute and the key is one.
std::string ZvkThumbnailPath(const std::string& Folder, const std::string& Key);

// The stored picture's 147,456 RGBA pixels (4 bytes each, rows from the
// top); false, with nothing out, for a missing, damaged, oversized or
// wrongly sized file.
bool ZvkLoadThumbnailPixels(const std::string& Folder, const std::string& Key, std::vector<uint8_t>& OutRgba);

// Written through a temporary file and a rename; the folder then keeps
// this picture and the 255 newest others.
bool ZvkSaveThumbnail(const std::string& Folder, const std::string& Key, const std::vector<uint8_t>& Rgba, std::string& OutError);
