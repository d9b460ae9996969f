/*
 * Builds the rows of the demo tree and paints the dotted guide beside course rows. A row is a
 * horizontal line of parts inside a bevel box, inside a borderless button, inside an
 * SZvkDemoBranch that adds the indent and the guide. Tags of the inner parts are made from the
 * row's own tag, which sits on the outer button.
 */
#include "Game/RecordBook/DemoBrowser/ZvkDemoTree.h"

#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <cmath>

namespace
{
constexpr float CourseIndent = 26.0f;
// The guide offsets are added to the snapped pixel box, while the indent is layout padding. The
// end is exclusive: dots on the turn fall at 12, 15, 18 and 21 from the left edge.
constexpr int32_t GuideX = 12;
constexpr int32_t GuideEnd = 24;
constexpr int32_t DotStep = 3;

std::shared_ptr<hv::Button> Borderless(const std::string& Tag, std::shared_ptr<hv::Widget> Content, FZvkClick OnClicked)
{
    auto Made = hv::MakeWidget<hv::Button>(std::move(Content));
    Made->Style = ZvkInvisibleButtonStyle();
    Made->OnClicked = std::move(OnClicked);
    Made->Tag = Tag;
    return Made;
}
}

SZvkDemoBranch::SZvkDemoBranch(bool bInChild, std::shared_ptr<hv::Widget> InContent) : hv::SingleChildWidget(std::move(InContent)), bChild(bInChild)
{
    Padding = hv::UiMargin{bChild ? CourseIndent : 0.0f, 0.0f, 0.0f, 0.0f};
}

int32_t SZvkDemoBranch::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    if (!bChild)
        return PaintChildren(Context, Geometry, Clip, Layer);
    const FZvkPaintTarget Target{Geometry, Context.Out, Clip};
    const FZvkPixelRect Box = ZvkSnapGeometryRect(Geometry);
    hv::LinearColor Dots = FZvkUiStyle::GetColor("Muted");
    // Scales the alpha along with the colour, so the guide is fainter than muted text, and then
    // applies the tint passed down by the context.
    Dots = {Dots.R * 0.6f, Dots.G * 0.6f, Dots.B * 0.6f, Dots.A * 0.6f};
    Dots = hv::MultiplyColor(Context.Tint, Dots);
    // Dots are one pixel in size and start anew at the top of each row: a box from 100 to 110 gets
    // them at 100, 103, 106 and 109.
    for (int32_t Y = Box.Top; Y < Box.Bottom; Y += DotStep)
        ZvkPaintRect(Target, Layer, {Box.Left + GuideX, Y, Box.Left + GuideX + 1, Y + 1}, Dots, nullptr);
    // Rounds the midpoint to the nearest pixel, halves upwards: a top of 10 and a bottom of 31
    // give 20.5, which becomes 21.
    const int32_t Middle = static_cast<int32_t>(std::floor(static_cast<float>(Box.Top) * 0.5f + static_cast<float>(Box.Bottom) * 0.5f + 0.5f));
    for (int32_t X = Box.Left + GuideX; X < Box.Left + GuideEnd; X += DotStep)
        ZvkPaintRect(Target, Layer, {X, Middle, X + 1, Middle + 1}, Dots, nullptr);
    // The content goes one layer above the dots, so they cannot cover it.
    return PaintChildren(Context, Geometry, Clip, Layer + 1);
}

std::shared_ptr<SZvkDemoBranch> ZvkMakeDemoTreeRow(const FZvkDemoTreeRow& Row, FZvkClick OnChoose, FZvkClick OnExpander)
{
    auto Line = hv::MakeWidget<hv::HorizontalBox>();
    // Only style rows take OnExpander. For other rows the callback is dropped and the line starts
    // with the icon.
    if (Row.bStyleRow)
    {
        auto Sign = ZvkMakeText(std::string(Row.bOpen ? "\xE2\x88\x92" : "+"), 13.0f, false, "Ink");
        Sign->Tag = Row.Tag + ".Sign";
        auto Expander = Borderless(Row.Tag + ".Expander", Sign, std::move(OnExpander));
        // The fixed width keeps the icon and label in place when the sign changes between plus and
        // minus, whose glyphs may differ in width.
        auto Slot = hv::MakeWidget<hv::SizeBox>(Expander);
        Slot->WidthOverride = 16.0f;
        Line->AddSlot(Slot).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center);
    }
    // A row that is neither a style nor a course also gets a folder, open or closed by bOpen.
    auto Icon = SZvkIcon::Make(Row.bCourseRow ? "map" : Row.bOpen ? "sdb_fopen" : "sdb_fold", 16.0f);
    Icon->Tag = Row.Tag + ".Icon";
    Line->AddSlot(Icon).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center).Pad({3.0f, 0.0f, 6.0f, 0.0f});

    auto Labels = hv::MakeWidget<hv::VerticalBox>();
    // An empty branch reads quieter than one with demos.
    auto Label = ZvkMakeText(Row.Label, 14.0f, !Row.bCourseRow, Row.Count > 0 ? "Ink" : "Muted");
    Label->Tag = Row.Tag + ".Label";
    Labels->AddSlot(Label).Align(hv::HAlign::Left, hv::VAlign::Center);
    if (!Row.IdLine.empty())
    {
        auto Id = ZvkMakeText(Row.IdLine, 11.0f, false, "Muted");
        Id->Tag = Row.Tag + ".Id";
        Labels->AddSlot(Id).Align(hv::HAlign::Left, hv::VAlign::Center);
    }
    // The labels take all the spare width, which pushes the count to the right edge so that counts
    // line up from row to row.
    Line->AddSlot(Labels).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);
    auto Count = ZvkMakeText(std::to_string(Row.Count), 12.0f, false, "Muted");
    Count->Tag = Row.Tag + ".Count";
    Line->AddSlot(Count).AutoSize().Align(hv::HAlign::Right, hv::VAlign::Center).Pad({5.0f, 0.0f, 5.0f, 0.0f});

    SZvkBevelBox::FArguments Look;
    Look.Bevel = Row.bChosen ? uint8_t{22} : uint8_t{0};
    Look.Fill = Row.bChosen ? FZvkFill::Palette("Accent") : FZvkFill();
    Look.Padding = hv::UiMargin{4.0f, 5.0f, 4.0f, 5.0f};
    Look.Content = Line;
    auto Framed = SZvkBevelBox::Make(std::move(Look));
    auto Choose = Borderless(Row.Tag, Framed, std::move(OnChoose));
    // The row's face spans the tree's width; its parts sit left to right.
    Choose->HorizontalAlignment = hv::HAlign::Fill;
    Choose->VerticalAlignment = hv::VAlign::Fill;
    return hv::MakeWidget<SZvkDemoBranch>(Row.bCourseRow, Choose);
}
