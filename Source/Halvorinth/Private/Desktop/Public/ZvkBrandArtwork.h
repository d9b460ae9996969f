#pragma once

#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Ui/Core/ZvkWidget.h"

#include <cstdint>
#include <memory>
#include <string>

// The built-in pictures: the logo lockup in two sizes and the boot screen's
// full-screen artwork, opaque PNG files of the content folder.
enum class EZvkBrandArt : uint8_t
{
    About = 0,
    Compact = 1,
    Boot = 2,
};

struct FZvkBrandArtInfo
{
    const char* ResourceName;
    // Under the content folder.
    const char* File;
    int32_t Width;
    int32_t Height;
};
const FZvkBrandArtInfo& ZvkBrandArtInfo(EZvkBrandArt Art);

// One decoded picture, shared by every widget that shows it.
struct FZvkBrandImage
{
    EZvkBrandArt Art = EZvkBrandArt::About;
    std::shared_ptr<hv::Texture2D> Texture;
};

// The picture while some holder keeps it, decoded again once the last one
// let it go; null when the file is missing or not of its size.
std::shared_ptr<const FZvkBrandImage> ZvkGetBrandImage(EZvkBrandArt Art);
// How many times a picture was decoded in this process.
uint64_t ZvkBrandDecodeCount();

// The lockup stretched over its whole rectangle, tinted as its parents are.
class SZvkBrandLockup : public hv::Widget
{
public:
    explicit SZvkBrandLockup(bool bCompact);
    static std::shared_ptr<SZvkBrandLockup> Make(bool bCompact) { return hv::MakeWidget<SZvkBrandLockup>(bCompact); }
    const std::shared_ptr<const FZvkBrandImage>& GetImage() const { return Image; }

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {550.0f, 118.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    std::shared_ptr<const FZvkBrandImage> Image;
};

// Rows Top to Top + Height of the 1080-row boot artwork across its full
// width, stretched over the widget's rectangle, untinted.
class SBootArt : public hv::Widget
{
public:
    SBootArt(float InTop, float InHeight);
    static std::shared_ptr<SBootArt> Make(float Top, float Height) { return hv::MakeWidget<SBootArt>(Top, Height); }
    const std::shared_ptr<const FZvkBrandImage>& GetImage() const { return Image; }
    // The part of the picture drawn, as fractions of it.
    hv::UiRect GetUvRegion() const;

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {1920.0f, Height}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    float Top;
    float Height;
    std::shared_ptr<const FZvkBrandImage> Image;
};
