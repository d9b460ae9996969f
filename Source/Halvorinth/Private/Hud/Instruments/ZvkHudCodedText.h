#pragma once

#include "Game/Hud/Public/ZvkHudCanvas.h"
#include "Game/Profile/Public/ZvkEmojiCatalog.h"

#include <memory>
#include <string>
#include <unordered_map>

// Where an emoji's picture lies: a sheet texture and the emoji's region.
struct FZvkEmojiBrush
{
    std::string SheetPath;
    hv::CanvasUvRect Uv;
};

// The emoji catalogue's pictures.
class IZvkEmojiSheets
{
public:
    virtual ~IZvkEmojiSheets() = default;
    virtual bool FindBrush(const FZvkEmojiEntry& Entry, FZvkEmojiBrush& Out) const = 0;
};

// Finds nothing: emoji keep their square but show no picture.
class FZvkNullEmojiSheets : public IZvkEmojiSheets
{
public:
    bool FindBrush(const FZvkEmojiEntry&, FZvkEmojiBrush&) const override { return false; }
};

// The catalogue's atlas pages, "atlas-<page>.png" in its folder: an
// entry's picture is the 32 x 32 inside its cell's border. None for an
// entry of another catalogue or a catalogue read from no folder.
class FZvkAtlasEmojiSheets : public IZvkEmojiSheets
{
public:
    explicit FZvkAtlasEmojiSheets(const FZvkEmojiCatalog& InCatalog) : Catalog(InCatalog) {}
    bool FindBrush(const FZvkEmojiEntry& Entry, FZvkEmojiBrush& Out) const override;

private:
    const FZvkEmojiCatalog& Catalog;
};

// Sheet textures by path, each loaded once; a failed load stays null and
// is never retried. A path naming a file on disk is read as a picture file,
// any other as a content path.
struct FZvkEmojiSheetCache
{
    std::unordered_map<std::string, std::shared_ptr<hv::Texture>> Sheets;

    const std::shared_ptr<hv::Texture>& Sheet(const std::string& Path);
};

// What coded text needs for its emoji; no catalogue means the game's own,
// and no sheets the catalogue's atlas pages, loaded once per process.
struct FZvkCodedTextEmoji
{
    const FZvkEmojiCatalog* Catalog = nullptr;
    const IZvkEmojiSheets* Sheets = nullptr;
    FZvkEmojiSheetCache* Cache = nullptr;
};

// Text with name colour codes: one run per colour, each outlined in a
// colour that stands out from it; every emoji a square as high as "Ag".
double ZvkMeasureCodedText(const FZvkHudCanvas& Hud, const std::shared_ptr<hv::Font>& Font, const std::string& Text, double Scale,
                           const FZvkCodedTextEmoji& Emoji = {});
void ZvkDrawCodedText(FZvkHudCanvas& Hud, const std::shared_ptr<hv::Font>& Font, const std::string& Text, double X, double Y, double Scale, float Alpha,
                      const FZvkCodedTextEmoji& Emoji = {});
