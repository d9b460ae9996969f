/*
 * Turns an emoji's index into a brush that shows one cell of a square atlas page. ZvkEmojiCellOf
 * works out page, column, row and UV region by arithmetic alone, and PageTexture reads the page's
 * PNG on first use and keeps it in a static map. The forms that take a catalog first check the
 * index against its entries; the folder form takes the index as given.
 */
#include "Game/Chat/Public/Slots/ZvkEmojiAtlas.h"

#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Render/ZvkImageFiles.h"

#include <map>
#include <memory>
#include <string>

namespace
{
constexpr int32_t CellsPerRow = 30;
constexpr int32_t CellsPerPage = CellsPerRow * CellsPerRow;
constexpr float CellPixels = 34.0f;
// Equals CellsPerRow x CellPixels, 30 x 34, so the three change together; a picture of another
// size is refused.
constexpr int32_t PagePixels = 1020;

// Each page is decoded once per folder; a page that could not be read is
// remembered as none. Game thread only, as every widget.
std::shared_ptr<hv::Texture2D> PageTexture(const std::string& Folder, int32_t Page)
{
    static std::map<std::pair<std::string, int32_t>, std::shared_ptr<hv::Texture2D>> Pages;
    const auto Key = std::make_pair(Folder, Page);
    const auto Found = Pages.find(Key);
    if (Found != Pages.end())
        return Found->second;
    // Indexing the map inserts an empty slot before anything is read, so each early return below
    // leaves the failure remembered and the file is not tried again.
    std::shared_ptr<hv::Texture2D>& Slot = Pages[Key];
    hv::Image Picture;
    std::string Error;
    const std::string Path = hv::ZvkJoinPath(Folder, "atlas-" + std::to_string(Page) + ".png");
    if (Folder.empty() || !hv::ReadImageFile(Path, Picture, Error) || Picture.Width != PagePixels || Picture.Height != PagePixels)
        return Slot;
    auto Texture = hv::Texture2D::CreateTransient(PagePixels, PagePixels, nullptr, "Halvorinth.EmojiAtlas" + std::to_string(Page));
    Texture->bClampAddress = true;
    if (Texture->WritePixels(std::move(Picture.Rgba)))
        Slot = std::move(Texture);
    return Slot;
}
}

FZvkEmojiCell ZvkEmojiCellOf(int32_t Index)
{
    FZvkEmojiCell Cell;
    // Index 931 is 31 within page 1, which gives column 1, row 1.
    const int32_t InPage = Index % CellsPerPage;
    Cell.Page = Index / CellsPerPage;
    Cell.Column = InPage % CellsPerRow;
    Cell.Row = InPage / CellsPerRow;
    const float Page = static_cast<float>(PagePixels);
    // The picture takes the middle 32 of a cell's 34 pixels, which leaves a pixel each side
    // against bleeding from the neighbours; column 1 starts at 35 / 1020.
    Cell.Region = {(CellPixels * static_cast<float>(Cell.Column) + 1.0f) / Page, (CellPixels * static_cast<float>(Cell.Row) + 1.0f) / Page,
                   32.0f / Page, 32.0f / Page};
    return Cell;
}

std::optional<hv::UiBrush> ZvkEmojiBrush(const FZvkEmojiCatalog& Catalog, const FZvkEmojiEntry& Entry)
{
    const std::vector<FZvkEmojiEntry>& Entries = Catalog.GetEntries();
    if (Entry.Index < 0 || static_cast<size_t>(Entry.Index) >= Entries.size())
        return std::nullopt;
    return ZvkEmojiBrushInFolder(Catalog.GetFolder(), Entry);
}

hv::UiBrush ZvkEmojiBrushInFolder(const std::string& Folder, const FZvkEmojiEntry& Entry)
{
    const FZvkEmojiCell Cell = ZvkEmojiCellOf(Entry.Index);
    hv::UiBrush Brush;
    Brush.Name = "emoji:" + Entry.Shortcode;
    Brush.Image = PageTexture(Folder, Cell.Page);
    if (!Brush.Image)
        Brush.DrawAs = hv::BrushDrawAs::None;
    Brush.ImageSize = {16.0f, 16.0f};
    Brush.UvRegion = Cell.Region;
    return Brush;
}

std::optional<hv::UiBrush> ZvkGetSizedEmojiBrush(const FZvkEmojiCatalog& Catalog, const FZvkEmojiEntry& Entry, int32_t Size)
{
    std::optional<hv::UiBrush> Brush = ZvkEmojiBrush(Catalog, Entry);
    if (Brush)
        Brush->ImageSize = {static_cast<float>(Size), static_cast<float>(Size)};
    return Brush;
}
