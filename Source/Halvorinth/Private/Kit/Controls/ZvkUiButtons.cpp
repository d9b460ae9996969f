/*
 * Builds the kit's buttons in layers: an SZvkKitButton that takes the input but draws no brush of
 * its own, a size box that sets the height, and a bevel box that draws the look around the
 * content. The looks are bound attributes, so they are read from the live button and the caller's
 * state rather than pushed into the widgets. A kind number from 0 to 9 picks the metrics, fills
 * and press behaviour of the plain and text buttons. Tabs and segmented buttons share the layers
 * but choose their look from the caller's selection.
 */
#include "Game/Kit/Public/ZvkUiButtons.h"

#include "Game/Kit/Controls/ZvkSegmentRow.h"
#include "Game/Kit/Controls/ZvkShrinkBox.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Kit/Style/ZvkUiSoundHook.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <array>

namespace
{
constexpr hv::LinearColor White{1.0f, 1.0f, 1.0f, 1.0f};

// What the bound looks read of their button; idle once the button is gone.
struct FZvkButtonState
{
    // Weak, because the button owns the content whose bindings own this state; a strong pointer
    // would close a cycle and keep the button alive for ever. It is empty until the builder sets
    // it after making the button, and the looks read as idle until then.
    std::weak_ptr<SZvkKitButton> Button;

    bool IsPressed() const
    {
        const auto Live = Button.lock();
        return Live && Live->IsPressed();
    }
    bool IsHovered() const
    {
        const auto Live = Button.lock();
        return Live && Live->IsHovered();
    }
    bool IsFocused() const
    {
        const auto Live = Button.lock();
        return Live && Live->HasKeyboardFocus();
    }
    bool IsEnabled() const
    {
        const auto Live = Button.lock();
        // A missing button counts as enabled, while the other three queries answer false.
        return !Live || Live->IsEnabled();
    }
};

// Caption kinds take no padding at rest, shift by a single pixel when down and cannot take
// keyboard focus.
bool IsCaptionKind(uint8_t Kind)
{
    return Kind == 4 || Kind == 5;
}

bool IsTaskbarKind(uint8_t Kind)
{
    return Kind == 6 || Kind == 7;
}

// Any kind above 9 becomes 0, which keeps the index inside the ten rows of the metrics table.
uint8_t KnownKind(uint8_t Kind)
{
    return Kind <= 9 ? Kind : 0;
}

std::shared_ptr<SZvkKitButton> MakeBareButton(std::string Tag, std::shared_ptr<hv::Widget> Content)
{
    auto Made = hv::MakeWidget<SZvkKitButton>(std::move(Content));
    Made->Tag = std::move(Tag);
    Made->Style = ZvkInvisibleButtonStyle();
    // Filling both ways lets the bevel box cover the whole button, so the drawn area and the
    // clickable area agree.
    Made->HorizontalAlignment = hv::HAlign::Fill;
    Made->VerticalAlignment = hv::VAlign::Fill;
    return Made;
}

// Moves the content to the right and down while the button is held. Kind 0 goes from 16 left and
// 16 right to 18 and 14: the sum stays 32, so the label moves 2 px and the button keeps its width.
hv::UiMargin ContentPadding(const FZvkButtonMetrics& Metrics, uint8_t Kind, bool bDown)
{
    if (IsCaptionKind(Kind))
        return bDown ? hv::UiMargin{1.0f, 1.0f, 0.0f, 0.0f} : hv::UiMargin{};
    if (!bDown)
        return {Metrics.PadLeft, 0.0f, Metrics.PadRight, 0.0f};
    // The right padding stops at 0, so a kind with less than 2 px there does not get a negative
    // margin.
    return {Metrics.PadLeft + (Kind == 7 ? 1.0f : 2.0f), 2.0f, std::max(Metrics.PadRight - 2.0f, 0.0f), 0.0f};
}

// Down is tested first, so a held button looks the same whether or not the pointer is over it.
// Only kind 5 changes its gradient on hover; the other kinds show hover through BrightnessFor.
FZvkFill FillFor(const FZvkButtonMetrics& Metrics, uint8_t Kind, bool bDown, bool bHovered)
{
    if (bDown)
        return IsTaskbarKind(Kind) ? FZvkFill::CheckerOverGradient(FZvkUiStyle::GetColor("PressedChecker"), Metrics.FillDown)
                                   : FZvkFill::Gradient(Metrics.FillDown);
    return FZvkFill::Gradient(Kind == 5 && bHovered ? "CloseHover" : Metrics.Fill);
}

float BrightnessFor(uint8_t Kind, bool bDown, bool bHovered)
{
    // Kind 5 stays at 1 because its hover already has a fill of its own; brightening would come on
    // top of that.
    if (bDown || !bHovered || Kind == 5)
        return 1.0f;
    return Kind == 4 ? 1.12f : 1.1f;
}

// A size box that only sets the height, and the width when given.
std::shared_ptr<hv::SizeBox> Sized(std::shared_ptr<hv::Widget> Content, hv::Attribute<float> Height, float Width = 0.0f)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->HeightOverride = std::move(Height);
    // A width of 0 sets no override, which leaves the width to the content.
    if (Width > 0.0f)
        Box->WidthOverride = Width;
    return Box;
}
}

hv::ButtonStyle ZvkInvisibleButtonStyle()
{
    hv::ButtonStyle Invisible;
    Invisible.Normal = Invisible.Hovered = Invisible.Pressed = Invisible.Disabled = hv::UiBrush::NoDrawing();
    // Equal paddings also keep the base button from moving its content on a press; the shift comes
    // from the bevel box alone.
    Invisible.NormalPadding = Invisible.PressedPadding = hv::UiMargin{};
    return Invisible;
}

// Translates a named entry of the style set into a widget style. With no style set or no such
// entry, the result keeps the default brushes with zero padding; a brush name that is not found
// draws nothing.
hv::ButtonStyle ZvkStyleSetButtonStyle(const char* Key)
{
    const FZvkUiStyle* Set = FZvkUiStyle::Get();
    const FZvkButtonStyle* Style = Set ? Set->ButtonStyle(Key) : nullptr;
    hv::ButtonStyle Made;
    Made.NormalPadding = Made.PressedPadding = hv::UiMargin{};
    if (!Style)
        return Made;
    const auto BrushOf = [Set](const std::string& Name) {
        const FZvkUiBrush* Brush = Set->Brush(Name);
        return Brush ? ZvkToWidgetBrush(*Brush) : hv::UiBrush::NoDrawing();
    };
    Made.Normal = BrushOf(Style->Normal);
    Made.Hovered = BrushOf(Style->Hovered);
    Made.Pressed = BrushOf(Style->Pressed);
    Made.Disabled = BrushOf(Style->Disabled);
    return Made;
}

FZvkButtonMetrics ZvkGetButtonMetrics(uint8_t Kind)
{
    // The row number is the kind, so rows must not be reordered. The values fill FZvkButtonMetrics
    // in the order its fields are declared, so a field added in the middle there shifts the values
    // here.
    static const std::array<FZvkButtonMetrics, 10> Table{{
        {30, 0, 16, 16, 14, 0, 1, 1, 3, "MetalButton", "MetalButtonDown", "ButtonText"},
        {30, 0, 16, 16, 14, 1, 1, 5, 3, "ButtonDefault", "MetalButtonDown", "CaptionText"},
        {26, 0, 12, 12, 13, 0, 1, 1, 3, "MetalButton", "MetalButtonDown", "ButtonText"},
        {38, 0, 20, 20, 15, 0, 1, 1, 3, "MetalButton", "MetalButtonDown", "ButtonText"},
        {21, 24, 0, 0, 13, 1, 1, 1, 4, "MetalButton", "MetalButtonDown", "ButtonText"},
        {21, 24, 0, 0, 13, 1, 1, 1, 4, "MetalButton", "MetalButtonDown", "ButtonText"},
        {32, 206, 9, 9, 14, 0, 0, 1, 13, "MetalButton", "TaskDown", "TaskText"},
        {32, 0, 6, 14, 15, 1, 0, 1, 13, "MetalButton", "TaskDown", "CaptionText"},
        {38, 0, 20, 20, 15, 1, 1, 5, 3, "ButtonDefault", "MetalButtonDown", "CaptionText"},
        {30, 0, 14, 14, 15, 0, 0, 1, 3, "MetalButton", "MetalButtonDown", "ButtonText"},
    }};
    return Table[KnownKind(Kind)];
}

int32_t SZvkKitButton::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    // Paints as enabled whatever the context says, so a disabled look comes from the content
    // itself, such as the label colour bound in ZvkMakeTextButton. The old value is put back
    // because the caller goes on using the same context.
    const bool bWasEnabled = Context.bEnabled;
    Context.bEnabled = true;
    const int32_t Top = hv::Button::OnPaint(Context, Geometry, Clip, Layer);
    Context.bEnabled = bWasEnabled;
    return Top;
}

void SZvkKitButton::Click()
{
    // Asked for before the caller's handler, and also when it has none.
    ZvkRequestUiSound(ZvkUiClickSound);
    hv::Button::Click();
}

std::shared_ptr<SZvkKitButton> ZvkBuildButton(std::string Tag, std::shared_ptr<hv::Widget> Content, FZvkClick OnClicked, uint8_t Kind,
                                              hv::Attribute<bool> IsDown, hv::Attribute<bool> IsEnabled)
{
    // Done before the kind is used, so the checks on Kind below agree with the table row: kind 200
    // gets the metrics of kind 0 and is treated as kind 0 throughout.
    Kind = KnownKind(Kind);
    const FZvkButtonMetrics Metrics = ZvkGetButtonMetrics(Kind);
    const auto State = std::make_shared<FZvkButtonState>();
    // Down means held by the user or held down by the caller, so a toggled button keeps its
    // pressed look after the release. The bindings below copy this lambda, and with it a share of
    // State.
    const auto Down = [State, IsDown] { return State->IsPressed() || IsDown.Get(); };

    auto Inner = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    // Content that is not centred is stretched across the width, so it starts at the left padding.
    Inner->HorizontalAlignment = Metrics.bCenter ? hv::HAlign::Center : hv::HAlign::Fill;
    Inner->VerticalAlignment = hv::VAlign::Center;

    SZvkBevelBox::FArguments Look;
    Look.Bevel = hv::Attribute<uint8_t>::Bind([Down, Metrics] { return Down() ? Metrics.BevelDown : Metrics.Bevel; });
    Look.Fill = hv::Attribute<FZvkFill>::Bind([Down, State, Metrics, Kind] { return FillFor(Metrics, Kind, Down(), State->IsHovered()); });
    Look.Padding = hv::Attribute<hv::UiMargin>::Bind([Down, Metrics, Kind] { return ContentPadding(Metrics, Kind, Down()); });
    Look.Brightness = hv::Attribute<float>::Bind([Down, State, Kind] { return BrightnessFor(Kind, Down(), State->IsHovered()); });
    // The inset is 4 while the button has keyboard focus and -1 otherwise.
    Look.FocusDotsInset = hv::Attribute<int32_t>::Bind([State] { return State->IsFocused() ? 4 : -1; });
    Look.Content = Inner;

    auto Made = MakeBareButton(std::move(Tag), Sized(SZvkBevelBox::Make(std::move(Look)), Metrics.Height, Metrics.Width));
    Made->EnabledAttr = std::move(IsEnabled);
    // Kinds 4 to 7 stay out of keyboard focus, so their focus dots do not appear.
    Made->bIsFocusable = !IsCaptionKind(Kind) && !IsTaskbarKind(Kind);
    Made->OnClicked = std::move(OnClicked);
    // Connects the looks to the button. It has to come last, since the button is made around
    // content that already holds State; without it hover, press and focus would not show.
    State->Button = Made;
    return Made;
}

std::shared_ptr<SZvkKitButton> ZvkMakeButton(std::string Tag, std::shared_ptr<hv::Widget> Content, FZvkClick OnClicked, uint8_t Kind,
                                             hv::Attribute<bool> IsDown, hv::Attribute<bool> IsEnabled)
{
    return ZvkBuildButton(std::move(Tag), std::move(Content), std::move(OnClicked), Kind, std::move(IsDown), std::move(IsEnabled));
}

std::shared_ptr<SZvkKitButton> ZvkMakeTextButton(std::string Tag, hv::Attribute<std::string> Label, FZvkClick OnClicked, uint8_t Kind,
                                                 hv::Attribute<bool> IsDown, hv::Attribute<bool> IsEnabled)
{
    // Repeated here because the font, the shadow and the text colour are chosen before or outside
    // ZvkBuildButton.
    Kind = KnownKind(Kind);
    const FZvkButtonMetrics Metrics = ZvkGetButtonMetrics(Kind);
    auto Text = hv::MakeWidget<hv::TextBlock>(std::move(Label));
    Text->Font = ZvkUiWidgetFont(Metrics.FontPx, Metrics.bBold != 0);
    // A label too long for its button ends in an ellipsis.
    Text->bEllipsisOnOverflow = true;
    // Kind 7 has a fixed shadow; the others take theirs from the style set, and without a set or
    // that entry the text block keeps its own defaults.
    if (Kind == 7)
    {
        Text->ShadowOffset = {1.0f, 1.0f};
        Text->ShadowColor = {0.0f, 0.0f, 0.0f, 0.55f};
    }
    else if (const FZvkUiStyle* Style = FZvkUiStyle::Get(); Style && Style->TextStyle("HV.Text.Button"))
    {
        const FZvkTextBlockStyle* Shadowed = Style->TextStyle("HV.Text.Button");
        Text->ShadowOffset = {static_cast<float>(Shadowed->ShadowOffset.X), static_cast<float>(Shadowed->ShadowOffset.Y)};
        Text->ShadowColor = Shadowed->ShadowColor;
    }
    auto Made = ZvkBuildButton(std::move(Tag), Text, std::move(OnClicked), Kind, std::move(IsDown), std::move(IsEnabled));
    // Weak for the same reason as in FZvkButtonState: the text lives inside the button it asks
    // about.
    std::weak_ptr<SZvkKitButton> Owner = Made;
    // Both colours are looked up once, when the button is built; only the choice between them is
    // made live.
    const hv::LinearColor Disabled = FZvkUiStyle::GetColor("ButtonTextDisabled");
    const hv::LinearColor Enabled = FZvkUiStyle::GetColor(Metrics.TextColor);
    ZvkBindTextColor(*Text, [Owner, Disabled, Enabled] {
        const auto Live = Owner.lock();
        return Live && !Live->IsEnabled() ? Disabled : Enabled;
    });
    return Made;
}

// Builds a tab whose weight, colour, bevel, gradient and height all follow IsOn. A click only
// calls the handler, so the tab changes once the caller's IsOn does. Hover lights the label alone,
// and a press has no look of its own.
std::shared_ptr<SZvkKitButton> ZvkMakeIconTextButton(std::string Tag, hv::Attribute<std::string> Label, hv::Attribute<bool> IsOn,
                                                     FZvkClick OnClicked, std::string Icon)
{
    const auto State = std::make_shared<FZvkButtonState>();
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    // An empty icon name adds no slot, so the 7 px gap goes away with the icon.
    if (!Icon.empty())
        Row->AddSlot(SZvkIcon::Make(std::move(Icon), 16.0f)).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({0.0f, 0.0f, 7.0f, 0.0f});
    auto Text = hv::MakeWidget<hv::TextBlock>(std::move(Label));
    Text->Font = hv::Attribute<hv::UiFontSpec>::Bind([IsOn] { return ZvkUiWidgetFont(14.0f, IsOn.Get()); });
    const hv::LinearColor Idle = FZvkUiStyle::GetColor("TabText");
    ZvkBindTextColor(*Text, [IsOn, State, Idle] { return IsOn.Get() || State->IsHovered() ? White : Idle; });
    Row->AddSlot(Text).Align(hv::HAlign::Left, hv::VAlign::Center);

    SZvkBevelBox::FArguments Look;
    Look.Bevel = hv::Attribute<uint8_t>::Bind([IsOn] { return IsOn.Get() ? uint8_t{17} : uint8_t{16}; });
    Look.Fill = hv::Attribute<FZvkFill>::Bind([IsOn] { return FZvkFill::Gradient(IsOn.Get() ? "TabOn" : "Tab"); });
    Look.Padding = hv::UiMargin{18.0f, 0.0f, 18.0f, 0.0f};
    Look.Content = Row;
    auto Made = MakeBareButton(std::move(Tag),
                               Sized(SZvkBevelBox::Make(std::move(Look)), hv::Attribute<float>::Bind([IsOn] { return IsOn.Get() ? 34.0f : 29.0f; })));
    Made->OnClicked = std::move(OnClicked);
    State->Button = Made;
    return Made;
}

// Makes one button for each option inside a common frame. The selection stays with the caller: a
// click passes on its index, and the looks change when SelectedIndex returns the new value. An
// index outside the options, such as -1, leaves every segment unselected.
std::shared_ptr<hv::Widget> ZvkMakeSegmentedButtons(const std::string& Tag, const std::vector<std::string>& Options,
                                                    hv::Attribute<int32_t> SelectedIndex, std::function<void(int32_t)> OnSelect)
{
    auto Row = hv::MakeWidget<SZvkSegmentRow>();
    // One shared copy of the handler serves all segments and lives as long as any of them.
    const auto Select = std::make_shared<std::function<void(int32_t)>>(std::move(OnSelect));
    for (int32_t Index = 0; Index < static_cast<int32_t>(Options.size()); ++Index)
    {
        // Index is captured by value, since the loop variable is gone by the time the look is
        // read.
        const auto IsSelected = [SelectedIndex, Index] { return SelectedIndex.Get() == Index; };
        auto Text = hv::MakeWidget<hv::TextBlock>(Options[static_cast<size_t>(Index)]);
        Text->Font = hv::Attribute<hv::UiFontSpec>::Bind([IsSelected] { return ZvkUiWidgetFont(14.0f, IsSelected()); });
        const hv::LinearColor Idle = FZvkUiStyle::GetColor("SegmentText");
        ZvkBindTextColor(*Text, [IsSelected, Idle] { return IsSelected() ? White : Idle; });

        SZvkBevelBox::FArguments Look;
        Look.Bevel = hv::Attribute<uint8_t>::Bind([IsSelected] { return IsSelected() ? uint8_t{14} : uint8_t{2}; });
        Look.Fill = hv::Attribute<FZvkFill>::Bind([IsSelected] { return FZvkFill::Gradient(IsSelected() ? "SegmentOn" : "MetalButton"); });
        Look.Padding = hv::UiMargin{10.0f, 0.0f, 10.0f, 0.0f};
        // SZvkSegmentRow may give a segment less than it asks for; the shrink box then scales the
        // label down to the width that is left.
        Look.Content = hv::MakeWidget<SZvkShrinkBox>(Text);
        // Segments are named by position: the tag "Mode" gives "Mode_0", "Mode_1" and so on.
        auto Segment = MakeBareButton(ZvkMakeIndexedName(Tag, Index), Sized(SZvkBevelBox::Make(std::move(Look)), 30.0f));
        Segment->OnClicked = [Select, Index] {
            // The caller may pass no handler, and calling an empty std::function throws. Clicking
            // the segment that is already selected reports its index again.
            if (*Select)
                (*Select)(Index);
        };
        Row->AddSlot(Segment);
    }
    SZvkBevelBox::FArguments Frame;
    Frame.Bevel = uint8_t{22};
    Frame.Content = Row;
    return SZvkBevelBox::Make(std::move(Frame));
}
