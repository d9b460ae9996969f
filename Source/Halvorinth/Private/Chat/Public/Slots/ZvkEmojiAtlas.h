#pragma once

#include "Platform/Ui/Draw/ZvkUiBrush.h"

#include <cstdint>
#include <optional>
#include <string>

class FZvkEmojiCatalog;
struct FZvkEmojiEntry;

// Where an entry's picture lies: atlas pages of 30 x 30 cells of 34 pixels,
// the picture the 32 pixels inside each cell's 1-pixel border.
struct FZvkEmojiCell
{
    int32_t Page = 0;
    int32_t Column = 0;
    int32_t Row = 0;
    // In page coordinates 0..1.
    hv::UiRect Region;
};

FZvkEmojiCell ZvkEmojiCellOf(int32_t Index);

// The entry's picture, 16 x 16, cut from the page "atlas-<page>.png" in
// the catalogue's folder; none for an entry the catalogue does not hold. A
// page that cannot be read gives a brush that draws nothing.
std::optional<hv::UiBrush> ZvkEmojiBrush(const FZvkEmojiCatalog& Catalog, const FZvkEmojiEntry& Entry);
// ZvkEmojiBrush of an entry of the catalogue read from Folder, for a caller
// that keeps the entry and not the catalogue.
hv::UiBrush ZvkEmojiBrushInFolder(const std::string& Folder, const FZvkEmojiEntry& Entry);
// The same picture at Size x Size.
std::optional<hv::UiBrush> ZvkGetSizedEmojiBrush(const FZvkEmojiCatalog& Catalog, const FZvkEmojiEntry& Entry, int32_t Size);
