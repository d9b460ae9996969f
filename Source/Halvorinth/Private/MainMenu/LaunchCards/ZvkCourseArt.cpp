/*
 * Turns course ids into brushes and builds the widget that shows one on a card. Loading passes the
 * ids one by one through a name check, a content lookup, the file reader and a texture, and the
 * brushes that succeed are kept under their lower-case ids. Building the art looks up the wanted
 * id first, then the fallback course, and ends with a flat colour when neither has a picture.
 */
#include "Game/MainMenu/Public/ZvkLaunchCards.h"

#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Controls/ZvkImageWidget.h"
#include "Platform/Ui/Panels/ZvkScaleBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <algorithm>

namespace
{
constexpr size_t LongestCourseId = 64;

// Course ids come from map files and servers: only a plain name may become
// part of a content path.
bool IsPlainName(std::string_view Id)
{
    // A single dot is allowed by the character test below, so "a.b" passes, but "a..b" is refused
    // here because two dots could climb out of the picture folder.
    if (Id.empty() || Id.size() > LongestCourseId || Id.find("..") != std::string_view::npos)
        return false;
    return std::all_of(Id.begin(), Id.end(), [](char C) {
        return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_' || C == '-' || C == '.';
    });
}
}

bool FZvkCoursePictures::Add(std::string_view CourseId, hv::UiBrush Picture)
{
    const auto* Texture = Picture.Image.get();
    if (CourseId.empty() || !Texture || Texture->SizeX <= 0 || Texture->SizeY <= 0 || Picture.DrawAs != hv::BrushDrawAs::Image)
        return false;
    // The id is folded to lower case here and in Find, so both must fold the same way. Adding
    // "HV_Vector" after "hv_vector" replaces the first picture.
    ByLowerId[hv::ZvkLowerAscii(CourseId)] = std::move(Picture);
    return true;
}

// The result points into this object's own map, so it must not outlive the collection. An unknown
// id gives null.
const hv::UiBrush* FZvkCoursePictures::Find(std::string_view CourseId) const
{
    const auto Found = ByLowerId.find(hv::ZvkLowerAscii(CourseId));
    return Found == ByLowerId.end() ? nullptr : &Found->second;
}

std::optional<hv::UiBrush> FZvkCoursePictures::LoadPicture(std::string_view CourseId, std::string& OutError)
{
    if (!IsPlainName(CourseId))
    {
        // The refused id may be of any length, so the message quotes at most its first 64
        // characters.
        OutError = "The course id \"" + std::string(CourseId.substr(0, LongestCourseId)) + "\" is not a plain name, so it has no picture.";
        return std::nullopt;
    }
    const std::string Name = "T_" + std::string(CourseId);
    // The object path repeats the name after the dot: "hv_vector" becomes
    // /Game/UI/Courses/T_hv_vector.T_hv_vector.
    const std::string File = hv::AssetRegistry::ContentFileFor("/Game/UI/Courses/" + Name + "." + Name);
    hv::Image Picture;
    if (File.empty())
    {
        OutError = "The course " + std::string(CourseId) + " has no picture.";
        return std::nullopt;
    }
    if (!hv::ReadImageFile(File, Picture, OutError))
        return std::nullopt;
    auto Texture = hv::Texture2D::CreateTransient(Picture.Width, Picture.Height, nullptr, Name);
    if (!Texture->WritePixels(std::move(Picture.Rgba)))
    {
        OutError = "The picture of the course " + std::string(CourseId) + " has the wrong number of pixels.";
        return std::nullopt;
    }
    hv::UiBrush Brush;
    Brush.Name = Name;
    // The size has to be read before the next line moves the texture into the brush.
    Brush.ImageSize = {static_cast<float>(Texture->SizeX), static_cast<float>(Texture->SizeY)};
    Brush.Image = std::move(Texture);
    return Brush;
}

FZvkCoursePictures FZvkCoursePictures::Load(const std::vector<std::string>& CourseIds)
{
    FZvkCoursePictures Loaded;
    for (const std::string& Id : CourseIds)
    {
        // A course whose picture fails to load is left out without a message, and the remaining
        // ids are still tried.
        std::string Ignored;
        if (std::optional<hv::UiBrush> Picture = LoadPicture(Id, Ignored))
            Loaded.Add(Id, std::move(*Picture));
    }
    return Loaded;
}

std::shared_ptr<hv::Widget> ZvkBuildCourseArt(const std::shared_ptr<const FZvkCoursePictures>& Pictures, std::string_view CourseId)
{
    const hv::UiBrush* Picture = nullptr;
    if (Pictures)
    {
        Picture = Pictures->Find(CourseId);
        if (!Picture)
            Picture = Pictures->Find(ZvkFallbackCourseId);
    }
    // The widget gets its own copy of the brush, so it does not depend on the collection staying
    // alive.
    auto Image = hv::MakeWidget<hv::ImageWidget>(Picture ? *Picture : hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f}));
    // A flat panel where there is no picture.
    Image->ColorAndOpacity = Picture ? hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f} : ZvkUiDisplayColor(ZvkCachedCssColor("#383D48"));
    auto Cover = hv::MakeWidget<hv::ScaleBox>(Image);
    Cover->Stretching = hv::Stretch::ScaleToFill;
    auto Box = hv::MakeWidget<hv::SizeBox>(Cover);
    // Scaling to fill keeps the proportions and lets the picture run past the box on one axis.
    // Clipping cuts that part off.
    Box->bClipToBounds = true;
    return Box;
}
