/*
 * Builds and paints the desktop taskbar: a start button, a button for each window id the window
 * manager lists, a status display and a tray. Make builds the fixed widgets, subscribes to the
 * manager's OnChanged and fills the task row; later changes run RebuildTaskButtons, which keeps
 * the buttons whose ids are still listed. Active, lit and unread state is never pushed into a
 * button: bound attributes ask the manager by window id when they are read. The manager is held
 * weakly, so each use locks it first and falls back to a neutral value when it is gone.
 */
#include "Game/Desktop/Public/ZvkTaskbar.h"

#include "Game/Desktop/Chrome/ZvkDropShadow.h"
#include "Game/Desktop/Public/ZvkLcd.h"
#include "Game/Desktop/Public/ZvkTaskbarTray.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiSizedBox.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <cmath>

namespace
{
constexpr float TaskWidth = 206.0f;
constexpr float TaskHeight = 32.0f;

// Built once: light blue at the top to the darker blue at the bottom.
const FZvkNamedGradient& TaskFlash()
{
    // Returned by reference from a function-local static, so the two colours are parsed on the
    // first flashing paint and not again on later frames.
    static const FZvkNamedGradient Made = []
    {
        FZvkNamedGradient Gradient;
        Gradient.Name = "TaskFlash";
        Gradient.SourceText = "#7d9bc1,#4a698f";
        hv::LinearColor Top, Bottom;
        ZvkParseCssColor("#7d9bc1", Top);
        ZvkParseCssColor("#4a698f", Bottom);
        Gradient.Stops = {{Top, 0.0f}, {Bottom, 1.0f}};
        return Gradient;
    }();
    return Made;
}

// The scrolling LCD readout that takes the bar's spare width.
std::shared_ptr<hv::Widget> LcdStatusDisplay(hv::Attribute<std::string> Text)
{
    // A scrolling LCD leaves its text out of its desired size, so MinWidth is what gives this one
    // a width to ask for. One full lap of the text takes 26 seconds, whatever its length.
    SZvkLcd::FArguments Lcd;
    Lcd.Text = std::move(Text);
    Lcd.FontSize = 18.0f;
    Lcd.Scroll = true;
    Lcd.ScrollPeriod = 26.0f;
    Lcd.MinWidth = 80.0f;
    return std::make_shared<SZvkLcd>(std::move(Lcd));
}
}

// Writes a count with a comma between groups of three digits. The sign is kept out of Digits so
// that it never counts towards a group: -123 stays "-123" and -1234 becomes "-1,234".
std::string ZvkFormatCount(int32_t Count)
{
    // Widened to 64 bits before negating, because the lowest int32_t value has no positive
    // counterpart in 32 bits.
    const std::string Digits = std::to_string(Count < 0 ? -static_cast<int64_t>(Count) : static_cast<int64_t>(Count));
    std::string Out = Count < 0 ? "-" : "";
    for (size_t Index = 0; Index < Digits.size(); ++Index)
    {
        // A comma goes in where the digits still to be written are a multiple of three. For
        // 1234567 that is at Index 1 (six left) and Index 4 (three left), giving "1,234,567".
        // Index 0 is excluded, or 123 would start with a comma.
        if (Index > 0 && (Digits.size() - Index) % 3 == 0)
            Out += ',';
        Out += Digits[Index];
    }
    return Out;
}

// Gives Inner's rectangle in Space's own units by taking two corners to the screen and back
// through Space's inverted transform. With Space at (100, 50) and Inner at (120, 60), both at
// scale 2, an Inner of 30 x 10 yields (10, 5) to (40, 15). It relies on the geometry of the last
// layout, so the answer is as old as that layout.
std::optional<FZvkDesktopRect> ZvkRectInLocalSpace(const hv::Widget& Space, const hv::Widget& Inner)
{
    const hv::UiGeometry& Outer = Space.GetLastGeometry();
    const hv::UiGeometry& Own = Inner.GetLastGeometry();
    // A size counts as empty when both sides are about zero, which is treated as not laid out yet.
    // A widget flat in one direction still gets a rectangle.
    const auto Empty = [](hv::UiVec Size) { return std::fabs(Size.X) <= 0.0001f && std::fabs(Size.Y) <= 0.0001f; };
    if (Empty(Outer.Size) || Empty(Own.Size))
        return std::nullopt;
    hv::UiAffine Back;
    if (!Outer.ToScreen.Invert(Back))
        return std::nullopt;
    const hv::UiVec TopLeft = Back.Apply(Own.ToScreen.Apply({0.0f, 0.0f}));
    const hv::UiVec BottomRight = Back.Apply(Own.ToScreen.Apply(Own.Size));
    return FZvkDesktopRect{TopLeft.X, TopLeft.Y, BottomRight.X, BottomRight.Y};
}

SZvkTaskbar::SZvkTaskbar(FArguments InArguments)
    : Manager(InArguments.WindowManager), StartMenuOpen(std::move(InArguments.StartMenuOpen)),
      OnStartClicked(std::move(InArguments.OnStartClicked)), StatusText(std::move(InArguments.StatusText)),
      Tray(std::move(InArguments.Tray)), StatusDisplay(std::move(InArguments.StatusDisplay))
{
}

// The manager may be gone before the bar, and then there is no subscription left to remove.
SZvkTaskbar::~SZvkTaskbar()
{
    if (const auto Owner = Manager.lock())
        Owner->OnChanged.Remove(ChangedHandle);
}

// Bars are created here and not by the bare constructor, because Build calls shared_from_this,
// which works only once a shared_ptr owns the object.
std::shared_ptr<SZvkTaskbar> SZvkTaskbar::Make(FArguments Arguments)
{
    auto Made = hv::MakeWidget<SZvkTaskbar>(std::move(Arguments));
    Made->Build();
    if (const auto Owner = Made->Manager.lock())
    {
        // The callback is stored in the manager. A strong pointer here would keep the bar alive as
        // long as the manager, and its destructor would not run to unsubscribe.
        const std::weak_ptr<SZvkTaskbar> Weak = Made;
        Made->ChangedHandle = Owner->OnChanged.Add(
            [Weak]
            {
                if (const auto Bar = Weak.lock())
                    Bar->RebuildTaskButtons();
            });
    }
    // Windows that were listed before the subscription raise no change for this bar, so the first
    // fill is done by hand. It must follow Build, since RebuildTaskButtons returns early without a
    // TaskBox.
    Made->RebuildTaskButtons();
    return Made;
}

// Lays out the fixed parts from left to right: start button, etched line, task buttons, status,
// tray. TaskBox stays empty here and is filled by RebuildTaskButtons.
void SZvkTaskbar::Build()
{
    auto StartRow = hv::MakeWidget<hv::HorizontalBox>();
    StartRow->AddSlot(SZvkIcon::Make("logo", 24.0f)).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Product = ZvkMakeText(std::string("Halvorinth"), 15.0f, true, "CaptionText");
    Product->ShadowOffset = {1.0f, 1.0f};
    Product->ShadowColor = {0.0f, 0.0f, 0.0f, 0.55f};
    StartRow->AddSlot(Product).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({8.0f, 0.0f, 0.0f, 0.0f});
    // Weak because the button is a descendant of the bar; a strong capture would make the two own
    // each other.
    const std::weak_ptr<SZvkTaskbar> Weak = std::static_pointer_cast<SZvkTaskbar>(shared_from_this());
    auto Start = ZvkBuildButton(
        "Shell.Start", StartRow,
        [Weak]
        {
            if (const auto Bar = Weak.lock())
                Bar->OnStartClicked.Execute();
        },
        uint8_t{7}, StartMenuOpen, true);
    StartButton = Start;

    TaskBox = hv::MakeWidget<hv::HorizontalBox>();
    // StatusText is read only for this default display. A caller who passes a StatusDisplay gets
    // that widget instead, and the text goes unused.
    if (!StatusDisplay)
        StatusDisplay = LcdStatusDisplay(StatusText);
    auto Status = hv::MakeWidget<hv::SizeBox>(StatusDisplay);
    Status->HeightOverride = 30.0f;
    Status->MinDesiredWidth = 80.0f;
    Status->Tag = "Shell.Status";

    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(Start).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({4.0f, 0.0f, 0.0f, 0.0f});
    Row->AddSlot(ZvkMakeEtchedLine(true)).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({7.0f, 0.0f, 2.0f, 0.0f});
    Row->AddSlot(TaskBox).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({5.0f, 0.0f, 0.0f, 0.0f});
    // The one slot in this row that fills. It takes the width the others leave, which pushes the
    // tray to the right end and makes the status display give way as task buttons are added.
    Row->AddSlot(Status).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({5.0f, 0.0f, 0.0f, 0.0f});
    if (!Tray)
        Tray = ZvkMakeTaskbarTray(FZvkTaskbarTray{});
    auto TraySlot = hv::MakeWidget<hv::SizeBox>(Tray);
    TraySlot->Tag = "Shell.Tray";
    Row->AddSlot(TraySlot).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({5.0f, 0.0f, 4.0f, 0.0f});

    auto Bar = hv::MakeWidget<hv::SizeBox>(Row);
    Bar->HeightOverride = Height;
    SetContent(Bar);
    Tag = "Shell.Taskbar";
}

// Brings the task row in line with the manager's list. Going from ids a, b to b, c keeps the
// widget of b, makes one for c and drops a.
void SZvkTaskbar::RebuildTaskButtons()
{
    const auto Owner = Manager.lock();
    if (!Owner || !TaskBox)
        return;
    std::vector<std::string> Ids = Owner->GetTaskbarWindows();
    // Compares order as well as content, so a mere reordering still refills the row. Other
    // changes, such as a new unread count, stop here because the buttons read those through their
    // bindings.
    if (Ids == ShownIds)
        return;
    std::map<std::string, std::shared_ptr<hv::Widget>> Kept;
    for (const std::string& Id : Ids)
    {
        const auto Old = Buttons.find(Id);
        // A kept button is not built again, so the icon, title and hint attributes it took from
        // its record stay the ones it was made with. A bound title still updates; one swapped in
        // the record does not reach the button.
        Kept[Id] = Old != Buttons.end() ? Old->second : MakeTaskButton(Id);
    }
    Buttons = std::move(Kept);
    TaskBox->ClearChildren();
    // The 3-unit gap is padding on the left of every button but the first, so the row has no stray
    // space at either end.
    for (size_t Index = 0; Index < Ids.size(); ++Index)
        TaskBox->AddSlot(Buttons[Ids[Index]]).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({Index == 0 ? 0.0f : 3.0f, 0.0f, 0.0f, 0.0f});
    ShownIds = std::move(Ids);
}

// Builds one task button: icon, label, optional key hint and unread badge inside a SZvkTaskFace.
// The closures capture the id and a weak manager, never the record pointer, so they do not depend
// on how long the record lives.
std::shared_ptr<hv::Widget> SZvkTaskbar::MakeTaskButton(const std::string& Id)
{
    std::string Icon = "logo";
    hv::Attribute<std::string> Label;
    hv::Attribute<std::string> Hint;
    const auto Owner = Manager.lock();
    // Without a manager or a record the button still gets made, with the logo icon, a blank label
    // and no hint.
    if (const FZvkWindowRecord* Record = Owner ? Owner->FindWindowRecord(Id) : nullptr)
    {
        Icon = Record->Spec.TaskbarIcon.empty() ? Record->Spec.Icon : Record->Spec.TaskbarIcon;
        // A TaskbarTitle that is set wins even when its text is blank, whereas a blank TaskbarIcon
        // falls back to the window's icon.
        Label = Record->Spec.TaskbarTitle ? *Record->Spec.TaskbarTitle : Record->Spec.Title;
        Hint = Record->Spec.TaskbarHint;
    }
    const std::weak_ptr<FZvkWindowManager> Weak = Manager;
    const auto IsActive = hv::Attribute<bool>::Bind(
        [Weak, Id]
        {
            const auto Live = Weak.lock();
            return Live && Live->IsActiveWindow(Id);
        });
    const auto IsLit = hv::Attribute<bool>::Bind(
        [Weak, Id]
        {
            const auto Live = Weak.lock();
            return Live && Live->IsAttentionLit(Id);
        });

    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->Tag = Id + ".TaskRow";
    Row->AddSlot(SZvkIcon::Make(Icon, 18.0f)).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Text = hv::MakeWidget<hv::TextBlock>(Label);
    Text->Font = hv::Attribute<hv::UiFontSpec>::Bind([IsActive] { return ZvkUiWidgetFont(14.0f, IsActive.Get()); });
    const hv::LinearColor Idle = FZvkUiStyle::GetColor("TaskText");
    ZvkBindTextColor(*Text, [IsActive, IsLit, Idle] { return IsActive.Get() || IsLit.Get() ? ZvkWhite : Idle; });
    Text->bEllipsisOnOverflow = true;
    Text->Tag = Id + ".TaskLabel";
    Row->AddSlot(Text).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({8.0f, 0.0f, 0.0f, 0.0f});
    // A bound hint gets its box even if it is blank now, because its text may appear later and
    // this row is not rebuilt for that. A fixed blank hint gets none.
    if (Hint.IsBound() || !Hint.Get().empty())
    {
        auto HintText = ZvkMakeText(Hint, 12.0f, false, "TaskHint");
        HintText->Tag = Id + ".KeyHint";
        auto HintBox = hv::MakeWidget<hv::SizeBox>(HintText);
        // The gap before the hint goes away with its text, so a blank bound hint takes no padding
        // from the label.
        HintBox->Padding = hv::Attribute<hv::UiMargin>::Bind(
            [Hint] {
                return hv::UiMargin{Hint.Get().empty() ? 0.0f : 8.0f, 0.0f, 0.0f, 0.0f};
            });
        Row->AddSlot(HintBox).Align(hv::HAlign::Left, hv::VAlign::Center);
    }
    auto Count = ZvkMakeText(hv::Attribute<std::string>::Bind(
                                 [Weak, Id]
                                 {
                                     const auto Live = Weak.lock();
                                     return ZvkFormatCount(Live ? Live->GetWindowUnread(Id) : 0);
                                 }),
                             12.0f, true, "TaskText");
    ZvkBindTextColor(*Count, [] { return ZvkWhite; });
    auto Centred = hv::MakeWidget<hv::SizeBox>(Count);
    Centred->HorizontalAlignment = hv::HAlign::Center;
    Centred->VerticalAlignment = hv::VAlign::Center;
    auto BadgeBox = hv::MakeWidget<hv::SizeBox>(hv::MakeWidget<SZvkBadge>(Centred));
    BadgeBox->MinDesiredWidth = 20.0f;
    BadgeBox->HeightOverride = 18.0f;
    BadgeBox->Tag = Id + ".Unread";
    // Collapsed rather than just hidden for counts below 1, so the badge takes no room and the
    // label can use the width.
    BadgeBox->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind(
        [Weak, Id]
        {
            const auto Live = Weak.lock();
            return Live && Live->GetWindowUnread(Id) >= 1 ? hv::Visibility::Visible : hv::Visibility::Collapsed;
        });
    Row->AddSlot(BadgeBox).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({8.0f, 0.0f, 0.0f, 0.0f});

    auto Button = hv::MakeWidget<SZvkKitButton>();
    Button->Tag = Id + ".Task";
    Button->Style = ZvkInvisibleButtonStyle();
    Button->bIsFocusable = false;
    // The face inside the button asks the button whether it is hovered. As the button owns the
    // face, a strong pointer would form a cycle and neither would be freed.
    const std::weak_ptr<hv::Widget> WeakButton = Button;
    const auto IsHovered = hv::Attribute<bool>::Bind(
        [WeakButton]
        {
            const auto Live = WeakButton.lock();
            return Live && Live->IsHovered();
        });
    Button->SetContent(ZvkSizedBox(hv::MakeWidget<SZvkTaskFace>(IsActive, IsLit, IsHovered, Row), TaskWidth, TaskHeight));
    Button->OnClicked = [Weak, Id]
    {
        if (const auto Live = Weak.lock())
            Live->OnTaskButtonClicked(Id);
    };
    return Button;
}

// Gives no rectangle until the start button exists and has been laid out, so callers must handle
// an empty result.
std::optional<FZvkDesktopRect> SZvkTaskbar::GetStartButtonRect() const
{
    return StartButton ? ZvkRectInLocalSpace(*this, *StartButton) : std::nullopt;
}

// An id without a button gives no rectangle, the same answer as for a button not laid out yet.
std::optional<FZvkDesktopRect> SZvkTaskbar::GetTaskButtonRect(const std::string& Id) const
{
    const auto Found = Buttons.find(Id);
    return Found != Buttons.end() ? ZvkRectInLocalSpace(*this, *Found->second) : std::nullopt;
}

// Stacks the shadow on Layer, the gradient from Layer + 1, the two edge lines on the layer the
// fill returns and the children one above that. Children painted any lower could end up under the
// bar's own background.
int32_t SZvkTaskbar::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const hv::LinearColor Tint = Context.Tint;
    ZvkPaintDropShadow(Geometry, Context.Out, Clip, Layer, {0.0f, -6.0f}, 18.0f,
                       hv::MultiplyColor(FZvkUiStyle::GetColor("TaskbarShadow"), Tint));
    const FZvkPaintTarget Target{Geometry, Context.Out, Clip};
    const int32_t EdgeLayer = ZvkPaintFill(Target, Layer + 1, FZvkFill::Gradient("Taskbar"), 1.0f, Tint);
    const FZvkPixelRect R = ZvkSnapGeometryRect(Geometry);
    // This dark edge lies one pixel above the bar's rectangle and the light line below takes the
    // bar's first row. For a bar whose top is at 1040 they are rows 1039 and 1040.
    ZvkPaintRect(Target, EdgeLayer, {R.Left, R.Top - 1, R.Right, R.Top}, hv::MultiplyColor(FZvkUiStyle::GetColor("TaskbarEdge"), Tint),
                 nullptr);
    ZvkPaintRect(Target, EdgeLayer, {R.Left, R.Top, R.Right, R.Top + 1}, hv::MultiplyColor(FZvkUiStyle::GetColor("TaskbarLight"), Tint),
                 nullptr);
    return PaintChildren(Context, Geometry, Clip, EdgeLayer + 1);
}

SZvkTaskFace::SZvkTaskFace(hv::Attribute<bool> InIsActive, hv::Attribute<bool> InIsFlashing, hv::Attribute<bool> InIsHovered,
                           std::shared_ptr<hv::Widget> InContent)
    : SingleChildWidget(std::move(InContent)), IsActive(std::move(InIsActive)), IsFlashing(std::move(InIsFlashing)),
      IsHovered(std::move(InIsHovered))
{
    // The binding captures a copy of the attribute and not this, so it does not depend on the
    // face's lifetime. The extra 2 units on top move the content down while the window is active,
    // like a pressed button.
    const hv::Attribute<bool> Active = IsActive;
    Padding = hv::Attribute<hv::UiMargin>::Bind([Active] { return hv::UiMargin{9.0f, Active.Get() ? 2.0f : 0.0f, 9.0f, 0.0f}; });
}

// Active wins over flashing and flashing over the plain metal look. Hover only brightens the two
// raised looks, by a strength of 1.1 on both fill and bevel; the pressed look ignores it.
int32_t SZvkTaskFace::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const hv::LinearColor Tint = Context.Tint;
    const FZvkPaintTarget Target{Geometry, Context.Out, Clip};
    int32_t Next = Layer;
    if (IsActive.Get())
    {
        Next = ZvkPaintFill(Target, Layer, FZvkFill::CheckerOverGradient(FZvkUiStyle::GetColor("PressedChecker"), "TaskDown"), 1.0f, Tint);
        Next = ZvkPaintBevel(Target, Next, uint8_t{13}, 1.0f, Tint);
    }
    else
    {
        const float Strength = IsHovered.Get() ? 1.1f : 1.0f;
        if (IsFlashing.Get())
        {
            ZvkPaintGradient(Target, Layer, ZvkSnapGeometryRect(Geometry), TaskFlash(), Strength, Tint);
            // The layer is moved on by hand after this gradient so that the bevel lands above it;
            // the other fills return their next layer.
            Next = Layer + 1;
        }
        else
            Next = ZvkPaintFill(Target, Layer, FZvkFill::Gradient("MetalButton"), Strength, Tint);
        Next = ZvkPaintBevel(Target, Next, uint8_t{1}, Strength, Tint);
    }
    return PaintChildren(Context, Geometry, Clip, Next);
}

SZvkBadge::SZvkBadge(std::shared_ptr<hv::Widget> InContent) : SingleChildWidget(std::move(InContent))
{
    Padding = hv::UiMargin{5.0f, 0.0f, 5.0f, 0.0f};
}

int32_t SZvkBadge::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const hv::LinearColor Tint = Context.Tint;
    const FZvkPaintTarget Target{Geometry, Context.Out, Clip};
    const int32_t Next = ZvkPaintFillAndBevel(Target, Layer, uint8_t{22}, FZvkFill::Palette("UnreadFill"), 1.0f, Tint);
    const FZvkPixelRect R = ZvkSnapGeometryRect(Geometry);
    const hv::LinearColor Light = hv::MultiplyColor(FZvkUiStyle::GetColor("UnreadLight"), Tint);
    ZvkPaintRect(Target, Next, {R.Left, R.Top, R.Right, R.Top + 1}, Light, nullptr);
    // Starts one row down because the top line has already painted the corner pixel. Painting it
    // twice would make the corner stronger if the colour is translucent.
    ZvkPaintRect(Target, Next, {R.Left, R.Top + 1, R.Left + 1, R.Bottom}, Light, nullptr);
    return PaintChildren(Context, Geometry, Clip, Next + 1);
}
