/*
 * Paints the smiley on the emoji button: the atlas picture where there is one, otherwise a face of
 * lines and boxes. The constructor only looks up the entry and checks that its page file exists;
 * the costly decoding waits until GetFace is first called, from OnPaint, and its result is kept.
 * The widget measures itself as the word "Emoji" in its font plus the shadow offset, so it takes
 * the room that label would.
 */
#include "Game/Chat/Public/ZvkEmojiButtonFace.h"

#include "Game/Chat/Public/Slots/ZvkEmojiAtlas.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

namespace
{
std::vector<hv::UiVec> Arc(hv::UiVec Centre, float Radius, float From, float To, int32_t Points)
{
    std::vector<hv::UiVec> Made;
    for (int32_t Index = 0; Index < Points; ++Index)
    {
        // Dividing by Points - 1 makes the last point land on To, so Points must be at least 2.
        // The full circle's 33 points make 32 steps of 11.25 degrees and end where they began.
        const float Angle = From + (To - From) * static_cast<float>(Index) / static_cast<float>(Points - 1);
        // y grows downwards, so positive angles lie below the centre.
        Made.push_back({Centre.X + Radius * std::cos(Angle), Centre.Y + Radius * std::sin(Angle)});
    }
    return Made;
}
}

SZvkEmojiButtonFace::SZvkEmojiButtonFace(hv::UiFontSpec InFont, hv::UiVec InShadowOffset, const FZvkEmojiCatalog* Catalog)
    : Font(std::move(InFont)), ShadowOffset(InShadowOffset)
{
    VisibilityAttr = hv::Visibility::HitTestInvisible;
    const FZvkEmojiCatalog& From = Catalog ? *Catalog : FZvkEmojiCatalog::Get();
    const FZvkEmojiEntry* Smile = From.FindByShortcode("slightly_smiling_face");
    if (!Smile || From.GetFolder().empty())
        return;
    const std::string Page = hv::ZvkJoinPath(From.GetFolder(), "atlas-" + std::to_string(ZvkEmojiCellOf(Smile->Index).Page) + ".png");
    // The error_code form reports a failed look-up as false instead of throwing out of the
    // constructor.
    std::error_code Error;
    if (!std::filesystem::is_regular_file(Page, Error))
        return;
    // The entry and folder are copied, so painting later needs no pointer to the catalog.
    FaceEntry = *Smile;
    FaceFolder = From.GetFolder();
}

const std::optional<hv::UiBrush>& SZvkEmojiButtonFace::GetFace() const
{
    if (!bFaceDecoded && FaceEntry)
    {
        hv::UiBrush Brush = ZvkEmojiBrushInFolder(FaceFolder, *FaceEntry);
        if (Brush.Image)
            Face = std::move(Brush);
    }
    // Set after a failed decode too, so a bad page is tried once and the drawn face serves from
    // then on.
    bFaceDecoded = true;
    return Face;
}

hv::UiVec SZvkEmojiButtonFace::ComputeDesiredSize(const hv::LayoutContext& Context) const
{
    return {Context.Shaper.Width("Emoji", Font) + std::abs(ShadowOffset.X), Context.Shaper.LineHeight(Font) + std::abs(ShadowOffset.Y)};
}

int32_t SZvkEmojiButtonFace::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    // The side is rounded to whole units and held within 10 to 18: a 24 by 15.6 box gives 16.
    const float Side = std::clamp(std::floor(std::min(Geometry.Size.X, Geometry.Size.Y) + 0.5f), 10.0f, 18.0f);
    const hv::UiVec Centre{Geometry.Size.X / 2.0f, Geometry.Size.Y / 2.0f};
    hv::LinearColor Tint = Context.Tint;
    if (!Context.bEnabled || !IsEnabled())
        Tint.A *= 0.45f;
    if (const std::optional<hv::UiBrush>& Picture = GetFace())
    {
        Context.Out.AddBox(Layer, Geometry.Child({Centre.X - Side / 2.0f, Centre.Y - Side / 2.0f}, {Side, Side}), Clip, *Picture, Tint);
        return Layer;
    }
    const hv::LinearColor Ink = ZvkUiDisplayColor(FZvkUiStyle::GetColor("Ink"));
    // Ink is multiplied by the tint, so the drawn face fades when disabled just as the picture
    // does.
    const hv::LinearColor Color{Ink.R * Tint.R, Ink.G * Tint.G, Ink.B * Tint.B, Ink.A * Tint.A};
    constexpr float Pi = std::numbers::pi_v<float>;
    Context.Out.AddLines(Layer, Geometry, Clip, Arc(Centre, Side / 2.0f - 1.0f, 0.0f, 2.0f * Pi, 33), Color, 1.5f);
    // The mouth and eye measures are shares of Side - 2, the ring's diameter: at Side 18 the
    // mouth's radius is 0.29 x 16 = 4.64. The arc from 35 to 145 degrees lies below the centre and
    // so reads as a smile.
    Context.Out.AddLines(Layer, Geometry, Clip, Arc(Centre, 0.29f * Side - 0.58f, 35.0f * Pi / 180.0f, 145.0f * Pi / 180.0f, 13), Color, 1.5f);
    // At Side 10 the share would be only 0.88, so the eyes are kept at 1.5 or more to stay
    // visible.
    const float Eye = std::max(0.11f * Side - 0.22f, 1.5f);
    const float Apart = 0.18f * Side - 0.36f, Up = 0.16f * Side - 0.32f;
    for (const float Direction : {-1.0f, 1.0f})
    {
        const hv::UiVec At{Centre.X + Direction * Apart - Eye / 2.0f, Centre.Y - Up - Eye / 2.0f};
        Context.Out.AddBox(Layer, Geometry.Child(At, {Eye, Eye}), Clip, hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f}), Color);
    }
    return Layer;
}

std::shared_ptr<SZvkEmojiButtonFace> ZvkMakeEmojiButtonFace(hv::UiFontSpec Font, hv::UiVec ShadowOffset)
{
    return hv::MakeWidget<SZvkEmojiButtonFace>(std::move(Font), ShadowOffset);
}
