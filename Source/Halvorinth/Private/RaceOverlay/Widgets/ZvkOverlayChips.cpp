/*
 * Shows modifier icons for the race overlay, either as a row of chips in a sunken tray or as a
 * single icon painted at a whole pixel size. ZvkBuildModifierChips assembles ready widgets, while
 * SZvkBoardModIcon paints itself, choosing its image through ZvkPickModIconSize from the size it
 * has on screen.
 */
#include "Game/RaceOverlay/Public/ZvkOverlayChips.h"

#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <cmath>

namespace
{
// The tray's sunken look.
constexpr uint8_t ChipTrayBevel = 31;
constexpr float ChipEdge = 16.0f;
}

std::shared_ptr<hv::Widget> ZvkBuildModifierChips(const std::vector<std::string>& Keys, bool bCompact)
{
    // Callers get a widget even for no keys, never null.
    if (Keys.empty())
    {
        auto Nothing = hv::MakeWidget<hv::SizeBox>();
        Nothing->VisibilityAttr = hv::Visibility::Collapsed;
        return Nothing;
    }
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    for (size_t Index = 0; Index < Keys.size(); ++Index)
    {
        auto Box = hv::MakeWidget<hv::SizeBox>(SZvkIcon::Make("m:" + Keys[Index], ChipEdge));
        Box->WidthOverride = ChipEdge;
        Box->HeightOverride = ChipEdge;
        Box->Tag = "Chip_" + Keys[Index];
        // The gap stands before each chip but the first: three chips take 3 * 16 + 2 = 50 units.
        Row->AddSlot(Box).Pad({Index == 0 ? 0.0f : 1.0f, 0.0f, 0.0f, 0.0f});
    }
    SZvkBevelBox::FArguments Tray;
    Tray.Bevel = ChipTrayBevel;
    Tray.Fill = FZvkFill::Palette("Field");
    Tray.Padding = hv::UiMargin(bCompact ? 1.0f : 2.0f);
    Tray.Content = Row;
    auto Made = SZvkBevelBox::Make(std::move(Tray));
    Made->VisibilityAttr = hv::Visibility::HitTestInvisible;
    return Made;
}

// The nearest of 16, 24 and 32. The strict comparison keeps the smaller on a tie: 20 gives 16 and
// 28 gives 24, while 29 gives 32.
int32_t ZvkPickModIconSize(float Target)
{
    int32_t Pick = 16;
    for (const int32_t Candidate : {24, 32})
        if (std::fabs(static_cast<float>(Candidate) - Target) < std::fabs(static_cast<float>(Pick) - Target))
            Pick = Candidate;
    return Pick;
}

SZvkBoardModIcon::SZvkBoardModIcon(std::string InKey, float InSize) : Key(std::move(InKey)), Size(InSize)
{
    VisibilityAttr = hv::Visibility::HitTestInvisible;
}

int32_t SZvkBoardModIcon::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    // The pixels the icon covers on screen.
    const float Scale = std::hypot(Geometry.ToScreen.A, Geometry.ToScreen.B);
    const int32_t Pixels = ZvkPickModIconSize(Size * Scale);
    const FZvkUiBrush* Brush = FZvkUiStyle::SkinImageBrush("T_Mod_" + Key + "_" + std::to_string(Pixels), false);
    if (!Brush)
        return Layer;
    const FZvkPixelRect Box = ZvkSnapGeometryRect(Geometry);
    // Centres a square of exactly Pixels, whatever the box measures, rounding halves up: a box
    // from 10 to 35 with 16 pixels gives 14.5, so the icon starts at 15.
    const int32_t X0 = static_cast<int32_t>(std::floor((Box.Left + Box.Right - Pixels) * 0.5 + 0.5));
    const int32_t Y0 = static_cast<int32_t>(std::floor((Box.Top + Box.Bottom - Pixels) * 0.5 + 0.5));
    ZvkPaintRect({Geometry, Context.Out, Clip}, Layer, {X0, Y0, X0 + Pixels, Y0 + Pixels}, Painted(Context, {1.0f, 1.0f, 1.0f, 1.0f}), Brush);
    return Layer + 1;
}
