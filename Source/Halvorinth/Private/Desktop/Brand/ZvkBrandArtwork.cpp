/*
 * Loads the brand pictures from the project's content folder and paints them in two widgets. A
 * widget asks for its picture once, in its constructor, and holds it strongly; the cache behind
 * ZvkGetBrandImage holds it only weakly, so widgets alive together share one texture, which goes
 * with its last holder. A picture that can't be loaded leaves the widget with null, and it then
 * paints nothing and returns the layer unchanged.
 */
#include "Game/Desktop/Public/ZvkBrandArtwork.h"

#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Render/ZvkImageFiles.h"

#include <atomic>

namespace
{
// Rows are indexed by the numeric value of EZvkBrandArt, so they must keep the enum's order; row 0
// also answers for a value out of range.
constexpr FZvkBrandArtInfo Infos[] = {
    {"Halvorinth.BrandAbout", "UI/Brand/T_BrandAbout.png", 672, 128},
    {"Halvorinth.BrandCompact", "UI/Brand/T_BrandCompact.png", 632, 118},
    {"Halvorinth.Boot.StaticArtwork", "UI/Brand/T_BootArtwork.png", 1920, 1080},
};
constexpr float BootRows = 1080.0f;

std::atomic<uint64_t> Decodes{0};

std::shared_ptr<const FZvkBrandImage> Decode(EZvkBrandArt Art)
{
    const FZvkBrandArtInfo& Info = ZvkBrandArtInfo(Art);
    // Counted before the file is read, so a failed attempt counts too.
    ++Decodes;
    hv::Image Picture;
    std::string Error;
    if (!hv::ReadImageFile(hv::ZvkJoinPath(hv::ZvkProjectContentDir(), Info.File), Picture, Error) || Picture.Width != Info.Width ||
        Picture.Height != Info.Height)
        return nullptr;
    auto Image = std::make_shared<FZvkBrandImage>();
    Image->Art = Art;
    Image->Texture = hv::Texture2D::CreateTransient(Info.Width, Info.Height, nullptr, Info.ResourceName);
    Image->Texture->bClampAddress = true;
    if (!Image->Texture->WritePixels(std::move(Picture.Rgba)))
        return nullptr;
    return Image;
}

hv::UiBrush BrushOf(const FZvkBrandImage& Image)
{
    const FZvkBrandArtInfo& Info = ZvkBrandArtInfo(Image.Art);
    hv::UiBrush Brush;
    Brush.Name = Info.ResourceName;
    Brush.Image = Image.Texture;
    Brush.ImageSize = {float(Info.Width), float(Info.Height)};
    return Brush;
}
}

const FZvkBrandArtInfo& ZvkBrandArtInfo(EZvkBrandArt Art)
{
    return Infos[static_cast<size_t>(Art) < std::size(Infos) ? static_cast<size_t>(Art) : 0];
}

std::shared_ptr<const FZvkBrandImage> ZvkGetBrandImage(EZvkBrandArt Art)
{
    // Game thread only, as every widget.
    static std::weak_ptr<const FZvkBrandImage> Slots[std::size(Infos)];
    const size_t Index = static_cast<size_t>(Art);
    if (Index >= std::size(Slots))
        return nullptr;
    std::weak_ptr<const FZvkBrandImage>& Slot = Slots[Index];
    if (std::shared_ptr<const FZvkBrandImage> Held = Slot.lock())
        return Held;
    std::shared_ptr<const FZvkBrandImage> Loaded = Decode(Art);
    // A failed load stores null here, so the next call tries the file again.
    Slot = Loaded;
    return Loaded;
}

uint64_t ZvkBrandDecodeCount()
{
    return Decodes.load();
}

SZvkBrandLockup::SZvkBrandLockup(bool bCompact) : Image(ZvkGetBrandImage(bCompact ? EZvkBrandArt::Compact : EZvkBrandArt::About))
{
}

int32_t SZvkBrandLockup::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    if (!Image)
        return Layer;
    Context.Out.AddBox(Layer, Geometry, Clip, BrushOf(*Image), Context.Tint);
    return Layer + 1;
}

SBootArt::SBootArt(float InTop, float InHeight) : Top(InTop), Height(InHeight), Image(ZvkGetBrandImage(EZvkBrandArt::Boot))
{
}

hv::UiRect SBootArt::GetUvRegion() const
{
    // The band is given in rows of the boot picture: Top 270 and Height 540 make a region that
    // starts at 0.25 and is 0.5 high, at full width.
    return {0.0f, Top / BootRows, 1.0f, Height / BootRows};
}

int32_t SBootArt::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    if (!Image)
        return Layer;
    hv::UiBrush Band = BrushOf(*Image);
    Band.UvRegion = GetUvRegion();
    // Plain white instead of Context.Tint, so a tint from the parents does not colour the band.
    Context.Out.AddBox(Layer, Geometry, Clip, Band, {1.0f, 1.0f, 1.0f, 1.0f});
    return Layer + 1;
}
