/*
 * Turns a stored thumbnail into an interface brush and hands out the same brush for as long as
 * something holds it. The cache keeps only weak pointers, so it never prolongs a picture's life;
 * once the last holder lets go, the next call reads the PNG again.
 */
#include "Game/Online/Thumbnails/ZvkThumbnailBrushes.h"

#include "Game/Online/Thumbnails/ZvkThumbnailFiles.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <map>
#include <vector>

namespace
{
// Game thread only: keyed by the path in lower case, since two spellings
// of one path name the same file.
std::map<std::string, std::weak_ptr<const hv::UiBrush>>& BrushCache()
{
    static std::map<std::string, std::weak_ptr<const hv::UiBrush>> Cache;
    return Cache;
}
}

std::shared_ptr<const hv::UiBrush> ZvkThumbnailBrush(const std::string& Folder, const std::string& Key)
{
    const std::string Path = ZvkThumbnailPath(Folder, Key);
    if (Path.empty())
        return nullptr;
    auto& Cache = BrushCache();
    const std::string CacheKey = hv::ZvkLowerAscii(Path);
    if (const auto Found = Cache.find(CacheKey); Found != Cache.end())
        if (std::shared_ptr<const hv::UiBrush> Alive = Found->second.lock())
            return Alive;
    // A failed load or texture leaves no entry behind, so a later call tries the file again.
    std::vector<uint8_t> Pixels;
    if (!ZvkLoadThumbnailPixels(Folder, Key, Pixels))
        return nullptr;
    const std::string Name = ZvkThumbnailBrushPrefix + Path;
    std::shared_ptr<hv::Texture2D> Image = hv::Texture2D::CreateTransient(ZvkThumbnailWidth, ZvkThumbnailHeight, nullptr, Name);
    if (!Image || !Image->WritePixels(std::move(Pixels)))
        return nullptr;
    // Dead entries are swept only when a new brush is made, which keeps the map from growing with
    // each path ever shown.
    std::erase_if(Cache, [](const auto& Entry) { return Entry.second.expired(); });
    auto Brush = std::make_shared<hv::UiBrush>();
    Brush->Name = Name;
    Brush->Image = std::move(Image);
    Brush->ImageSize = {static_cast<float>(ZvkThumbnailWidth), static_cast<float>(ZvkThumbnailHeight)};
    Cache[CacheKey] = Brush;
    return Brush;
}
