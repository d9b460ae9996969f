/*
 * Builds the kit's form widgets by wrapping plain platform widgets in size boxes and bevel boxes,
 * and paints the small parts that have no widget of their own, such as the tick and the row focus
 * mark. The factories look up fonts, named colours and brushes in FZvkUiStyle while they run, so
 * most looks are fixed at build time, while checked, focus and visibility states are attributes
 * read again later. Widgets here do not own the value they show: a check box reads it through an
 * attribute and reports the wish to change it through a callback. Where a factory binds an
 * attribute to a widget, the lambda holds that widget weakly.
 */
#include "Game/Kit/Public/ZvkUiFormControls.h"

#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiScrollBar.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{
// Fixes the height alone; the width stays with the content and the parent slot.
std::shared_ptr<hv::SizeBox> OfHeight(std::shared_ptr<hv::Widget> Content, float Height)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->HeightOverride = Height;
    return Box;
}

std::shared_ptr<hv::SizeBox> Aligned(std::shared_ptr<hv::Widget> Content, hv::HAlign H, hv::VAlign V)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->HorizontalAlignment = H;
    Box->VerticalAlignment = V;
    return Box;
}
}

// Draws the tick as the right and bottom edges of a C by D box at (X, Y), turned by 40 degrees
// about the box's centre. For 6, 2, 5, 10 the centre is (8.5, 7) and the line runs from about
// (12.9, 4.1) down to (7.1, 11.0) and back up to (4.0, 8.5), so the tick reaches beyond the
// unturned box.
void ZvkPaintCheckTick(const FZvkPaintTarget& Target, int32_t Layer, float X, float Y, float C, float D, const hv::LinearColor& Color)
{
    constexpr float Cos = 0.76604444f;
    constexpr float Sin = 0.64278764f;
    const hv::UiVec Centre{X + 0.5f * C, Y + 0.5f * D};
    std::vector<hv::UiVec> Points;
    // Corners in drawing order: top right, bottom right, bottom left, relative to the centre. The
    // 1.0 moves both edges inwards by half of the line's thickness of 2.
    for (const hv::UiVec Local : {hv::UiVec{0.5f * C - 1.0f, -0.5f * D}, hv::UiVec{0.5f * C - 1.0f, 0.5f * D - 1.0f}, hv::UiVec{-0.5f * C, 0.5f * D - 1.0f}})
        Points.push_back({Local.X * Cos - Local.Y * Sin + Centre.X, Local.X * Sin + Local.Y * Cos + Centre.Y});
    Target.Elements.AddLines(Layer, Target.Geometry, Target.Clip, std::move(Points), ZvkUiDisplayColor(Color), 2.0f);
}

int32_t SZvkCheckGlyph::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkPaintTarget Target{Geometry, Context.Out, Clip};
    const int32_t Above = ZvkPaintFillAndBevel(Target, Layer, 6, FZvkFill::Palette("Field"), 1.0f, Context.Tint);
    if (Checked.Get())
        ZvkPaintCheckTick(Target, Above, 6.0f, 2.0f, 5.0f, 10.0f, hv::MultiplyColor(FZvkUiStyle::GetColor("CheckMark"), Context.Tint));
    // The same layer is returned with and without the tick, so toggling does not shift the layers
    // of what is painted after the glyph.
    return Above + 1;
}

// Reports the opposite of the value shown and stores nothing. The owner has to change what
// IsChecked reads, or the tick stays as it was and the next click reports the same value again.
void SZvkCheckBox::Click()
{
    if (OnChanged)
        OnChanged(!IsChecked.Get());
}

int32_t SZvkEtchedLine::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    return ZvkPaintEtchedLine(FZvkPaintTarget{Geometry, Context.Out, Clip}, Layer, bVertical, Context.Tint);
}

std::shared_ptr<SZvkCheckBox> ZvkMakeCheckBox(std::string Tag, hv::Attribute<bool> IsChecked, std::function<void(bool)> OnChanged,
                                              hv::Attribute<std::string> Label, float LabelPx, float Gap, float LabelWidth)
{
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    // Passes a copy of IsChecked, because the check box itself takes the original further down.
    // Moving it here would leave Click without the value to invert.
    Row->AddSlot(ZvkMakeCheckGlyph(IsChecked)).Align(hv::HAlign::Left, hv::VAlign::Center);
    // A bound label gets its text block even if it is empty now, since it may return text later. A
    // constant empty label gets none, which also leaves out the gap.
    if (Label.IsBound() || !Label.Get().empty())
    {
        auto Text = hv::MakeWidget<hv::SizeBox>(ZvkMakeText(std::move(Label), LabelPx, false, "Ink"));
        // Zero or a negative width keeps the label's natural width.
        if (LabelWidth > 0.0f)
            Text->WidthOverride = LabelWidth;
        Row->AddSlot(Text).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({Gap, 0.0f, 0.0f, 0.0f});
    }
    auto Made = hv::MakeWidget<SZvkCheckBox>(Row);
    Made->Tag = std::move(Tag);
    Made->Style = ZvkInvisibleButtonStyle();
    Made->HorizontalAlignment = hv::HAlign::Left;
    Made->IsChecked = std::move(IsChecked);
    Made->OnChanged = std::move(OnChanged);
    return Made;
}

std::shared_ptr<SZvkCheckGlyph> ZvkMakeCheckGlyph(hv::Attribute<bool> Checked)
{
    return hv::MakeWidget<SZvkCheckGlyph>(std::move(Checked));
}

// Makes the bare editable text without frame or padding; ZvkMakeTextField adds those. With no
// style or no "HV.Field" entry the box keeps the platform's default font and colour.
std::shared_ptr<hv::EditableText> ZvkMakeFieldTextBox(FZvkTextFieldArguments Arguments)
{
    auto Box = hv::MakeWidget<hv::EditableText>();
    Box->Tag = std::move(Arguments.Tag);
    // Set before the handlers are attached, so the initial text is not reported to the caller as
    // an edit during this call.
    Box->SetText(Arguments.Text);
    Box->HintText = std::move(Arguments.HintText);
    Box->bIsReadOnly = Arguments.bIsReadOnly;
    Box->OnTextChanged = std::move(Arguments.OnTextChanged);
    Box->OnTextCommitted = std::move(Arguments.OnTextCommitted);
    if (const FZvkUiStyle* Style = FZvkUiStyle::Get())
        if (const FZvkEditableTextBoxStyle* Field = Style->FieldStyle("HV.Field"))
        {
            Box->Font = ZvkToWidgetFont(Field->Font);
            // Chosen once from the argument: switching bIsReadOnly on the finished box does not
            // change the colour.
            Box->TextColor = ZvkUiDisplayColor(Arguments.bIsReadOnly ? Field->ReadOnlyForeground : Field->Foreground);
        }
    // Hands out the inner box for callers of ZvkMakeTextField, which returns just the outer frame.
    // It is written during the call, so the pointer need not stay valid afterwards.
    if (Arguments.OutTextBox)
        *Arguments.OutTextBox = Box;
    return Box;
}

// The attribute does not keep the widget alive, and reads false once the widget is gone or if it
// was null from the start.
hv::Attribute<bool> ZvkHasKeyboardFocus(const std::shared_ptr<hv::Widget>& Widget)
{
    const std::weak_ptr<hv::Widget> Weak = Widget;
    return hv::Attribute<bool>::Bind(
        [Weak]
        {
            const auto Live = Weak.lock();
            return Live && Live->HasKeyboardFocus();
        });
}

std::shared_ptr<hv::Widget> ZvkMakeTextField(FZvkTextFieldArguments Arguments)
{
    // The editable text must exist before the frame, because the frame's Focused attribute watches
    // this inner box and not the frame itself.
    const std::shared_ptr<hv::EditableText> Box = ZvkMakeFieldTextBox(std::move(Arguments));
    auto Padded = Aligned(Box, hv::HAlign::Fill, hv::VAlign::Center);
    Padded->Padding = hv::UiMargin{9.0f, 0.0f, 9.0f, 0.0f};
    SZvkBevelBox::FArguments Look;
    Look.Bevel = uint8_t{6};
    Look.Fill = FZvkFill::Palette("Field");
    Look.Focused = ZvkHasKeyboardFocus(Box);
    Look.Content = Padded;
    return OfHeight(SZvkBevelBox::Make(std::move(Look)), 30.0f);
}

// Falls back in steps: without a scroll bar style the bar is 18 thick with the platform's brushes,
// and with one each missing brush leaves just that part at its default.
std::shared_ptr<hv::ScrollBar> ZvkMakeSkinnedScrollBar()
{
    auto Bar = hv::MakeWidget<hv::ScrollBar>();
    Bar->Thickness = 18.0f;
    const FZvkUiStyle* Style = FZvkUiStyle::Get();
    const FZvkScrollBarStyle* Look = Style ? Style->ScrollBarStyle("HV.ScrollBar") : nullptr;
    if (!Look)
        return Bar;
    Bar->Thickness = Look->Thickness;
    if (const FZvkUiBrush* Ground = Style->Brush(Look->VerticalBackground))
        Bar->Track = ZvkToWidgetBrush(*Ground);
    if (const FZvkUiBrush* Thumb = Style->Brush(Look->ThumbNormal))
        Bar->Thumb = ZvkToWidgetBrush(*Thumb);
    return Bar;
}

// Puts the bar beside the scroll box instead of inside it, with a gap of 2. Scroll must not be
// null.
std::shared_ptr<hv::Widget> ZvkMakeScrollBoxWithBar(const std::shared_ptr<hv::ScrollBox>& Scroll, std::string BarTag)
{
    const std::shared_ptr<hv::ScrollBar> Bar = ZvkMakeSkinnedScrollBar();
    Bar->Tag = std::move(BarTag);
    // The bar owns this attribute, so a strong pointer in the lambda would make the bar own itself
    // and it would never be freed.
    const std::weak_ptr<hv::ScrollBar> WeakBar = Bar;
    Bar->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind(
        [WeakBar]
        {
            const auto Live = WeakBar.lock();
            return Live && Live->IsNeeded() ? hv::Visibility::Visible : hv::Visibility::Collapsed;
        });
    Scroll->SetExternalScrollBar(Bar);
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(Scroll).Fill(1.0f);
    Row->AddSlot(Bar).AutoSize().Pad({2.0f, 0.0f, 0.0f, 0.0f});
    return Row;
}

// Lays a caption over the top edge of a frame. The frame starts at 10 and the caption covers 0 to
// 22, so the edge passes behind it; the frame's top padding of 21 puts the content at 31, which is
// 9 below the caption. Changing one of these numbers means adjusting the others.
std::shared_ptr<hv::Widget> ZvkMakeGroupBox(hv::Attribute<std::string> Label, std::shared_ptr<hv::Widget> Content)
{
    SZvkBevelBox::FArguments Frame;
    Frame.Bevel = uint8_t{12};
    Frame.Padding = hv::UiMargin{13.0f, 21.0f, 13.0f, 13.0f};
    Frame.Content = std::move(Content);

    SZvkBevelBox::FArguments Caption;
    Caption.Bevel = uint8_t{21};
    Caption.Fill = FZvkFill::Gradient("GroupLabel");
    Caption.Padding = hv::UiMargin{8.0f, 0.0f, 8.0f, 0.0f};
    Caption.Content = Aligned(ZvkMakeText(std::move(Label), 13.0f, true, "GroupText"), hv::HAlign::Fill, hv::VAlign::Center);

    auto Group = hv::MakeWidget<hv::Overlay>();
    Group->AddSlot(SZvkBevelBox::Make(std::move(Frame))).Pad({0.0f, 10.0f, 0.0f, 0.0f});
    Group->AddSlot(OfHeight(SZvkBevelBox::Make(std::move(Caption)), 22.0f)).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({11.0f, 0.0f, 0.0f, 0.0f});
    return Group;
}

// Alignment places the text inside the bar and not the bar in its parent. Without a header style
// the text keeps the platform's font and colour.
std::shared_ptr<hv::Widget> ZvkMakeHeaderBar(hv::Attribute<std::string> Text, hv::HAlign Alignment)
{
    auto Label = hv::MakeWidget<hv::TextBlock>(std::move(Text));
    if (const FZvkUiStyle* Style = FZvkUiStyle::Get())
        if (const FZvkTextBlockStyle* Header = Style->TextStyle("HV.Text.Header"))
        {
            Label->Font = ZvkToWidgetFont(Header->Font);
            Label->ColorAndOpacity = ZvkUiDisplayColor(Header->Color);
        }
    SZvkBevelBox::FArguments Look;
    Look.Bevel = uint8_t{2};
    Look.Fill = FZvkFill::Gradient("MetalButton");
    Look.Padding = hv::UiMargin{9.0f, 0.0f, 9.0f, 0.0f};
    Look.Content = Aligned(Label, Alignment, hv::VAlign::Center);
    return OfHeight(SZvkBevelBox::Make(std::move(Look)), 26.0f);
}

std::shared_ptr<SZvkEtchedLine> ZvkMakeEtchedLine(bool bVertical)
{
    return hv::MakeWidget<SZvkEtchedLine>(bVertical);
}

// Returns the layer given by whichever painter ran, so a caller that paints more has to go on from
// the result and not from Layer.
int32_t ZvkPaintRowFocus(const FZvkPaintTarget& Target, int32_t Layer, bool bSolid)
{
    if (bSolid)
        return ZvkPaintBevel(Target, Layer, 24, 1.0f, ZvkWhite);
    return ZvkPaintFocusDots(Target, Layer, 1, FZvkUiStyle::GetColor("RowFocusDots"));
}
