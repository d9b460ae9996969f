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

// Does nothing: no emoji sheets ship yet, so emoji keep their square but
// show no picture.
class FZvkNullEmojiSheets : public IZvkEmojiSheets
{
public:
    bool FindBrush(const FZvkEmojiEntry&, FZvkEmojiBrush&) const override { return false; }
};

// Sheet textures by path, each loaded once per HUD; a failed load stays
// null and is never retried.
struct FZvkEmojiSheetCache
{
    std::unordered_map<std::string, std::shared_ptr<hv::Texture>> Sheets;

    const std::shared_ptr<hv::Texture>& Sheet(const std::string& Path);
};

// What coded text needs for its emoji; no catalogue means the game's own.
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
