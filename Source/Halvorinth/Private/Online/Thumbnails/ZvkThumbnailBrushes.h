#pragma once

// The map grid's pictures of local courses: one interface brush per stored
// thumbnail, shared while some widget holds it and made again after.
#include "Platform/Ui/Draw/ZvkUiBrush.h"

#include <memory>
#include <string>

// The prefix of the brush's name and its image's; the PNG path follows.
inline constexpr const char* ZvkThumbnailBrushPrefix = "LocalMapThumbnail:";

// Null for an empty path or a missing or damaged picture.
std::shared_ptr<const hv::UiBrush> ZvkThumbnailBrush(const std::string& Folder, const std::string& Key);
