/*
 * Builds the colour grid once and lets it look after itself from then on. Each cell keeps just its
 * column and row and asks the palette for its tint, tooltip and hatch when they are read, so a
 * change of brightness needs no rebuild. The same colour is what the caller's predicate judges and
 * what a click hands to OnColorPicked. Widgets have to be created through Make, because Build
 * needs a shared pointer to the palette, which does not exist yet in the constructor.
 */
#include "Game/Chat/NameEditor/ZvkColorPaletteWidget.h"

#include "Game/Chat/ColourPicker/ZvkColorPalette.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Kit/Public/ZvkUiToolTip.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Controls/ZvkCustomPaintLeaf.h"
#include "Platform/Ui/Core/ZvkWidgetToolTips.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"
#include "Platform/Ui/Panels/ZvkGridPanels.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{
// The cell is a white button tinted with its colour: 85 % while hovered,
// 65 % while pressed.
hv::ButtonStyle CellStyle()
{
    hv::ButtonStyle Style;
    Style.Normal = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
    Style.Hovered = hv::UiBrush::Color({0.85f, 0.85f, 0.85f, 1.0f});
    Style.Pressed = hv::UiBrush::Color({0.65f, 0.65f, 0.65f, 1.0f});
    // Equal paddings keep the content from shifting when the cell is pressed.
    Style.NormalPadding = hv::UiMargin(0.0f, 0.0f, 0.0f, 0.0f);
    Style.PressedPadding = hv::UiMargin(0.0f, 0.0f, 0.0f, 0.0f);
    return Style;
}

// The hatch keeps its own colours whatever the cell's tint.
int32_t PaintHatch(const hv::CustomPaintArgs& Args)
{
    const hv::UiVec Size = Args.Geometry.Size;
    // A black veil at 45 % opacity dims the cell first. The lines go one layer higher so that the
    // veil does not cover them.
    Args.Out.AddBox(Args.Layer, Args.Geometry, Args.Clip, hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f}),
                    ZvkUiDisplayColor({0.0f, 0.0f, 0.0f, 0.45f}));
    const hv::LinearColor Ink = ZvkUiDisplayColor({0.02f, 0.03f, 0.05f, 0.9f});
    for (const FZvkHatchSegment& Segment : ZvkHatchSegments(Size.X, Size.Y))
        Args.Out.AddLines(Args.Layer + 1, Args.Geometry, Args.Clip, {{Segment.X0, Segment.Y0}, {Segment.X1, Segment.Y1}}, Ink, 1.4f);
    // The highest layer painted on, so the caller can put later elements above the hatch.
    return Args.Layer + 1;
}
}

SZvkColorPalette::SZvkColorPalette(FArguments InArguments)
    : Brightness(std::move(InArguments.Brightness)), IsColorDisabled(std::move(InArguments.IsColorDisabled)),
      DisabledToolTip(std::move(InArguments.DisabledToolTip)), OnColorPicked(std::move(InArguments.OnColorPicked))
{
}

std::shared_ptr<SZvkColorPalette> SZvkColorPalette::Make(FArguments Arguments)
{
    // The sizes are needed by Build alone and are copied out before the arguments are moved away.
    const float Width = Arguments.CellWidth;
    const float Height = Arguments.CellHeight;
    auto Made = hv::MakeWidget<SZvkColorPalette>(std::move(Arguments));
    Made->Build(Width, Height);
    return Made;
}

hv::LinearColor SZvkColorPalette::ColorAt(int32_t Column, int32_t Row, float Value)
{
    return ZvkPaletteCellColor(Column, Row, Value);
}

hv::LinearColor SZvkColorPalette::CellColor(int32_t Column, int32_t Row) const
{
    return ColorAt(Column, Row, Brightness.Get());
}

// Without a predicate every cell is available. The predicate sees the colour at the current
// brightness, so the same cell can become unavailable or available again as the brightness
// changes.
bool SZvkColorPalette::IsCellDisabled(int32_t Column, int32_t Row) const
{
    return IsColorDisabled && IsColorDisabled(CellColor(Column, Row));
}

std::string SZvkColorPalette::CellToolTip(int32_t Column, int32_t Row) const
{
    return ZvkPaletteCellToolTip(CellColor(Column, Row), IsCellDisabled(Column, Row), DisabledToolTip);
}

void SZvkColorPalette::CellClicked(int32_t Column, int32_t Row)
{
    // An unavailable cell is still a live button under its hatch, so this check is what makes it
    // ignore the click.
    if (!IsCellDisabled(Column, Row))
        OnColorPicked.Execute(CellColor(Column, Row));
}

void SZvkColorPalette::Build(float CellWidth, float CellHeight)
{
    // The callbacks are stored in cells that the palette owns. A shared pointer in them would form
    // a cycle and keep the palette alive for good.
    const std::weak_ptr<SZvkColorPalette> Weak = std::static_pointer_cast<SZvkColorPalette>(shared_from_this());
    auto Grid = hv::MakeWidget<hv::UniformGrid>();
    Grid->Columns = ZvkPaletteColumns;
    for (int32_t Row = 0; Row < ZvkPaletteRows; ++Row)
        for (int32_t Column = 0; Column < ZvkPaletteColumns; ++Column)
        {
            auto Cell = hv::MakeWidget<hv::Button>();
            Cell->Style = CellStyle();
            // Clicking a cell leaves the keyboard focus where it was.
            Cell->bIsFocusable = false;
            Cell->Tint = hv::Attribute<hv::LinearColor>::Bind([Weak, Column, Row] {
                const auto Self = Weak.lock();
                return Self ? ZvkUiDisplayColor(Self->CellColor(Column, Row)) : hv::LinearColor{0.0f, 0.0f, 0.0f, 1.0f};
            });
            // One getter serves both the plain tooltip text and the styled tip below, so the two
            // cannot differ.
            const auto TipText = [Weak, Column, Row] {
                const auto Self = Weak.lock();
                return Self ? Self->CellToolTip(Column, Row) : std::string();
            };
            Cell->ToolTipText = hv::Attribute<std::string>::Bind(TipText);
            // In the skin whatever the application's tips look like, and
            // following the brightness while it shows.
            hv::SetWidgetToolTipMaker(Cell, [TipText](const std::string&) -> std::shared_ptr<hv::Widget> {
                return ZvkMakeToolTip(hv::Attribute<std::string>::Bind(TipText));
            });
            Cell->OnClicked.Bind([Weak, Column, Row] {
                if (const auto Self = Weak.lock())
                    Self->CellClicked(Column, Row);
            });
            auto Hatch = hv::MakeWidget<hv::CustomPaintLeaf>();
            Hatch->Tag = ZvkMakeIndexedName(ZvkMakeIndexedName("PaletteHatch", Column), Row);
            Hatch->DesiredSize = hv::UiVec{4.0f, 4.0f};
            Hatch->OnPaintElements.Bind(&PaintHatch);
            // HitTestInvisible lets hover and clicks through to the button below, so a hatched
            // cell can still show its reason as a tooltip.
            Hatch->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Weak, Column, Row] {
                const auto Self = Weak.lock();
                return Self && Self->IsCellDisabled(Column, Row) ? hv::Visibility::HitTestInvisible : hv::Visibility::Collapsed;
            });
            auto Layers = hv::MakeWidget<hv::Overlay>();
            Layers->AddSlot(Cell);
            Layers->AddSlot(Hatch);
            auto Box = hv::MakeWidget<hv::SizeBox>(Layers);
            Box->Tag = ZvkMakeIndexedName(ZvkMakeIndexedName("PaletteCell", Column), Row);
            Box->WidthOverride = CellWidth;
            Box->HeightOverride = CellHeight;
            // With the default 17 x 12 cells, 1 unit on each side makes 19 x 14, so 24 x 5 cells
            // take 456 x 70.
            Grid->AddSlot(Box).Pad({1.0f, 1.0f, 1.0f, 1.0f});
        }
    SetContent(Grid);
}
