/*
 * Builds a desktop window's frame as a tree of widgets and paints its parts. Make constructs the
 * window, then Build stacks the caption, menu bar, content and status bar, leaving out the bars
 * the arguments do not ask for. A left press on the caption captures the mouse, and the moves that
 * follow pass through BeginDrag and DragTo to the OnDrag delegate as offsets from the press;
 * applying them is left to that delegate. Painting works upward in layers, each painter handing
 * its children a layer above its own drawing.
 */
#include "Game/Desktop/Public/ZvkWindowChrome.h"

#include "Game/Desktop/Chrome/ZvkDropShadow.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float CaptionHeight = 30.0f;
constexpr float StatusBarHeight = 24.0f;

// Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
int32_t Round(float Value)
{
    return static_cast<int32_t>(std::floor(Value + 0.5f));
}

// The tint is multiplied in here, so a glyph painted in a literal colour still dims along with the
// widgets around it.
hv::LinearColor Css(std::string_view Text, const hv::LinearColor& Tint)
{
    hv::LinearColor Parsed;
    ZvkParseCssColor(Text, Parsed);
    return hv::MultiplyColor(Parsed, Tint);
}

std::shared_ptr<hv::SizeBox> FixedHeight(std::shared_ptr<hv::Widget> Content, float Height, std::string Tag)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->HeightOverride = Height;
    Box->Tag = std::move(Tag);
    return Box;
}

// Moves the action out of the arguments, which must not use it again afterwards. FButton reaches
// the delegate through a pointer, so the const table of buttons can still give it away.
hv::Delegate<void()> Take(hv::Delegate<void()>& Action)
{
    return std::move(Action);
}
}

SZvkWindow::SZvkWindow(FArguments InArguments)
    : WindowId(InArguments.WindowId), Title(InArguments.Title), Icon(InArguments.Icon), IsActive(InArguments.IsActive),
      CanMove(InArguments.CanMove), bShowShadow(InArguments.ShowShadow), bPopupLook(InArguments.PopupLook),
      OnActivate(std::move(InArguments.OnActivate)), OnDrag(std::move(InArguments.OnDrag))
{
    Tag = WindowId;
    // Arrow keys move focus among this window's controls, never into a neighbour.
    bNavigationBoundary = true;
    ContentBox = hv::MakeWidget<hv::SizeBox>(std::move(InArguments.Content));
}

// Building is a second step because MakeCaptionBar calls shared_from_this, which works only once a
// shared pointer owns the window, and so not in the constructor. Arguments goes to the constructor
// as an lvalue: what is moved out there comes from a copy, and Build still finds the menus, status
// fields and button actions.
std::shared_ptr<SZvkWindow> SZvkWindow::Make(FArguments Arguments)
{
    auto Made = hv::MakeWidget<SZvkWindow>(Arguments);
    Made->Build(Arguments);
    return Made;
}

void SZvkWindow::Build(FArguments& Arguments)
{
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    if (Arguments.ShowCaption)
        Column->AddSlot(MakeCaptionBar(Arguments));
    if (!Arguments.Menus.empty())
        Column->AddSlot(MakeMenuBar(Arguments.Menus));
    // Only the content's slot fills, so the bars keep their fixed heights and the content takes
    // whatever height is left.
    auto Inner = hv::MakeWidget<hv::VerticalBox>();
    Inner->AddSlot(ContentBox).Fill().Pad({0.0f, 4.0f, 0.0f, 0.0f});
    if (!Arguments.StatusFields.empty())
        Inner->AddSlot(MakeStatusBar(Arguments)).Pad({0.0f, 4.0f, 0.0f, 0.0f});
    auto Body = hv::MakeWidget<hv::SizeBox>(Inner);
    Body->Tag = WindowId + ".Body";
    Column->AddSlot(Body).Fill().Pad({4.0f, 0.0f, 4.0f, 0.0f});
    // The body is padded by 4 at the left and right but not below; this empty box adds the same 4
    // at the bottom.
    auto Spacer = hv::MakeWidget<hv::SizeBox>();
    Spacer->HeightOverride = 4.0f;
    Column->AddSlot(Spacer);
    SetContent(Column);
}

std::shared_ptr<hv::Widget> SZvkWindow::MakeCaptionBar(FArguments& Arguments)
{
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    SZvkIcon::FArguments IconArguments;
    IconArguments.Icon = Icon;
    IconArguments.Size = 20.0f;
    Row->AddSlot(hv::MakeWidget<SZvkIcon>(std::move(IconArguments))).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({6.0f, 0.0f, 5.0f, 0.0f});

    auto TitleText = ZvkMakeText(Title, 15.0f, true, "CaptionText");
    // The lambdas below hold a copy of the attribute instead of the window, so they do not depend
    // on its lifetime. They ask it anew on each evaluation, so colours follow activation without a
    // rebuild.
    const hv::Attribute<bool> Active = IsActive;
    ZvkBindTextColor(*TitleText, [Active] { return FZvkUiStyle::GetColor(Active.Get() ? "CaptionText" : "CaptionTextInactive"); });
    TitleText->ShadowOffset = {1.0f, 1.0f};
    TitleText->ShadowColor = {0.0f, 0.0f, 0.0f, 0.55f};
    TitleText->bEllipsisOnOverflow = true;
    TitleText->Tag = WindowId + ".Title";
    // The title fills the width left by the icon and buttons, which pushes the buttons to the
    // right edge; a title too long for it ends in an ellipsis.
    Row->AddSlot(TitleText).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center);

    struct FButton
    {
        bool bShown;
        EZvkCaptionGlyph Glyph;
        const char* Suffix;
        uint8_t Kind;
        hv::Delegate<void()>* Action;
    };
    const FButton Buttons[] = {
        {Arguments.ShowMinimize, EZvkCaptionGlyph::Minimize, ".Minimize", uint8_t{4}, &Arguments.OnMinimize},
        {Arguments.ShowMaximize, EZvkCaptionGlyph::Maximize, ".Maximize", uint8_t{4}, &Arguments.OnMaximize},
        {Arguments.ShowClose, EZvkCaptionGlyph::Close, ".Close", uint8_t{5}, &Arguments.OnClose},
    };
    auto ButtonRow = hv::MakeWidget<hv::HorizontalBox>();
    for (const FButton& Each : Buttons)
    {
        if (!Each.bShown)
            continue;
        // The gap depends on which buttons stand before this one: with all three shown the left
        // pads are 0, 2 and 5, while a Close button on its own gets 0.
        float Left = 0.0f;
        if (Each.Glyph == EZvkCaptionGlyph::Maximize && Arguments.ShowMinimize)
            Left = 2.0f;
        else if (Each.Glyph == EZvkCaptionGlyph::Close && (Arguments.ShowMinimize || Arguments.ShowMaximize))
            Left = 5.0f;
        auto Button = ZvkMakeButton(WindowId + Each.Suffix, hv::MakeWidget<SZvkCaptionGlyph>(Each.Glyph), Take(*Each.Action), Each.Kind);
        ButtonRow->AddSlot(Button).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({Left, 0.0f, 0.0f, 0.0f});
    }
    // Inactive caption buttons are a little dimmer.
    auto Dimmer = hv::MakeWidget<hv::Border>(ButtonRow);
    Dimmer->Tint = hv::Attribute<hv::LinearColor>::Bind([Active] { return Active.Get() ? ZvkWhite : ZvkScaleColorBrightness(ZvkWhite, 0.92f); });
    Row->AddSlot(Dimmer).Align(hv::HAlign::Right, hv::VAlign::Center).Pad({7.0f, 0.0f, 4.0f, 0.0f});

    // The caption keeps this pointer weakly. The window owns the caption through its content, so a
    // strong pointer back would form a cycle and neither would ever be freed.
    auto Caption = hv::MakeWidget<SZvkCaption>(std::static_pointer_cast<SZvkWindow>(shared_from_this()), IsActive, Row);
    return FixedHeight(Caption, CaptionHeight, WindowId + ".Caption");
}

std::shared_ptr<hv::Widget> SZvkWindow::MakeStatusBar(const FArguments& Arguments) const
{
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    for (size_t Index = 0; Index < Arguments.StatusFields.size(); ++Index)
    {
        const FZvkStatusField& Field = Arguments.StatusFields[Index];
        // A field's own widget wins and its Text is then ignored. Text made here is clipped to its
        // bounds, so a long one is cut off instead of running into the next field.
        std::shared_ptr<hv::Widget> Shown = Field.Widget;
        if (!Shown)
        {
            auto Text = ZvkMakeText(Field.Text, 13.0f, false, "StatusText");
            Text->bClipToBounds = true;
            Shown = Text;
        }
        auto Centred = hv::MakeWidget<hv::SizeBox>(Shown);
        Centred->VerticalAlignment = hv::VAlign::Center;
        SZvkBevelBox::FArguments Frame;
        Frame.Bevel = uint8_t{7};
        Frame.Padding = hv::UiMargin{8.0f, 0.0f, 8.0f, 0.0f};
        Frame.Content = Centred;
        auto Bevel = SZvkBevelBox::Make(std::move(Frame));
        Bevel->Tag = Field.Tag;
        hv::PanelSlot& Slot = Row->AddSlot(Bevel).Pad({Index == 0 ? 0.0f : 3.0f, 0.0f, 0.0f, 0.0f});
        if (Field.Fill)
            Slot.Fill();
    }
    if (Arguments.ShowSizeGrip)
    {
        SZvkSkinImage::FArguments Grip;
        Grip.Texture = std::string("T_SizeGrip");
        Row->AddSlot(hv::MakeWidget<SZvkSkinImage>(std::move(Grip))).Align(hv::HAlign::Left, hv::VAlign::Bottom).Pad({3.0f, 0.0f, 0.0f, 0.0f});
    }
    return FixedHeight(Row, StatusBarHeight, WindowId + ".StatusBar");
}

// Answers Unhandled so that the press still goes on to the control under the pointer: one click
// both activates the window and works the control.
hv::Reply SZvkWindow::OnPreviewMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent&)
{
    OnActivate.Execute();
    return hv::Reply::Unhandled();
}

// Sends a zero, unfinished offset before any movement, which lets the listener note where the
// window stood. Later offsets are measured from DragStart, so that noted place is what they must
// be added to.
void SZvkWindow::BeginDrag(hv::UiVec ScreenPosition)
{
    bDragging = true;
    DragStart = ScreenPosition;
    OnActivate.Execute();
    OnDrag.Execute({0.0f, 0.0f}, false);
}

// Offsets are totals since the press, in unscaled units, not steps since the last move. With a
// press at X 100 and a scale of 2, moves to 110 and then 130 report 5 and then 15; adding them up
// would overshoot.
void SZvkWindow::DragTo(hv::UiVec ScreenPosition, float Scale, bool bFinished)
{
    // A drag finishes once. Mouse up ends it and then releases the capture, so a capture loss
    // reported after that stops here.
    if (!bDragging)
        return;
    const float Divisor = std::max(Scale, 0.0001f);
    // Cleared before the delegate runs, so a listener that leads back into DragTo finds the drag
    // already over.
    if (bFinished)
        bDragging = false;
    OnDrag.Execute({(ScreenPosition.X - DragStart.X) / Divisor, (ScreenPosition.Y - DragStart.Y) / Divisor}, bFinished);
}

int32_t SZvkWindow::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const hv::LinearColor Tint = Context.Tint;
    // The shadow, when shown, takes Layer and moves the face one layer up so that the face covers
    // it; without a shadow the face takes Layer itself.
    int32_t FaceLayer = Layer;
    if (bShowShadow)
    {
        const hv::LinearColor Shadow = hv::MultiplyColor(FZvkUiStyle::GetColor(bPopupLook ? "StartMenuShadow" : "WindowShadow"), Tint);
        ZvkPaintDropShadow(Geometry, Context.Out, Clip, Layer, bPopupLook ? hv::UiVec{4.0f, 8.0f} : hv::UiVec{0.0f, 14.0f}, bPopupLook ? 20.0f : 36.0f,
                           Shadow);
        FaceLayer = Layer + 1;
    }
    const FZvkPaintTarget Target{Geometry, Context.Out, Clip};
    const int32_t Next = ZvkPaintFillAndBevel(Target, FaceLayer, bPopupLook ? uint8_t{10} : uint8_t{9}, FZvkFill::Gradient("Metal"), 1.0f, Tint);
    return PaintChildren(Context, Geometry, Clip, Next);
}

SZvkCaption::SZvkCaption(std::weak_ptr<SZvkWindow> InWindow, hv::Attribute<bool> InIsActive, std::shared_ptr<hv::Widget> InContent)
    : SingleChildWidget(std::move(InContent)), Window(std::move(InWindow)), IsActive(std::move(InIsActive))
{
}

// Asks the app each time instead of keeping a flag, so a capture taken by another widget counts at
// once. Without an app the answer is false.
bool SZvkCaption::HoldsCapture() const
{
    const hv::UiApp* App = GetApp();
    return App && App->GetMouseCaptor().get() == this;
}

hv::Reply SZvkCaption::OnMouseButtonDown(const hv::UiGeometry& Where, const hv::PointerEvent& Event)
{
    const std::shared_ptr<SZvkWindow> Owner = Window.lock();
    // Whether the window may move is asked only at the press; a drag already under way is not
    // checked again.
    if (Event.Button != "LeftMouseButton" || !Owner || !Owner->CanMoveNow())
        return hv::Reply::Unhandled();
    // Kept for OnMouseCaptureLost, which is given no event and so has no position or scale of its
    // own.
    LastPointer = Event.ScreenPosition;
    LastScale = Where.ToScreen.ScaleX();
    Owner->BeginDrag(Event.ScreenPosition);
    // With the mouse captured, moves keep arriving after the pointer has left the caption.
    return hv::Reply::Handled().CaptureMouse(shared_from_this());
}

hv::Reply SZvkCaption::OnMouseMove(const hv::UiGeometry& Where, const hv::PointerEvent& Event)
{
    const std::shared_ptr<SZvkWindow> Owner = Window.lock();
    if (!Owner || !HoldsCapture())
        return hv::Reply::Unhandled();
    LastPointer = Event.ScreenPosition;
    LastScale = Where.ToScreen.ScaleX();
    Owner->DragTo(Event.ScreenPosition, LastScale, false);
    return hv::Reply::Handled();
}

hv::Reply SZvkCaption::OnMouseButtonUp(const hv::UiGeometry& Where, const hv::PointerEvent& Event)
{
    const std::shared_ptr<SZvkWindow> Owner = Window.lock();
    if (!Owner || !HoldsCapture())
        return hv::Reply::Unhandled();
    LastPointer = Event.ScreenPosition;
    Owner->DragTo(Event.ScreenPosition, Where.ToScreen.ScaleX(), true);
    return hv::Reply::Handled().ReleaseMouseCapture();
}

// Ends a drag cut short from elsewhere at the last place the pointer was seen, so the listener
// still gets its finishing call. If no drag is running, DragTo does nothing.
void SZvkCaption::OnMouseCaptureLost()
{
    if (const std::shared_ptr<SZvkWindow> Owner = Window.lock())
        Owner->DragTo(LastPointer, LastScale, true);
}

int32_t SZvkCaption::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const bool bActive = IsActive.Get();
    const hv::LinearColor Tint = Context.Tint;
    const FZvkPaintTarget Target{Geometry, Context.Out, Clip};
    const FZvkFill Fill = bActive ? FZvkFill::Gradient("CaptionOnBase", "CaptionOnGloss") : FZvkFill::Gradient("CaptionOffBase", "CaptionOffGloss");
    const int32_t FillLayer = ZvkPaintFillAndBevel(Target, Layer, uint8_t{11}, Fill, 1.0f, Tint);
    const FZvkPixelRect Rect = ZvkSnapGeometryRect(Geometry);
    const hv::LinearColor Scan = hv::MultiplyColor(FZvkUiStyle::GetColor("CaptionScan"), Tint);
    // Paints every second pixel row, counted from the bottom so that the lowest row has a line at
    // any height. For rows 0 to 29 the lines fall on 29, 27 and so on down to 1, fifteen in all.
    for (int32_t Y = Rect.Bottom - 1; Y >= Rect.Top; Y -= 2)
        ZvkPaintRect(Target, FillLayer, {Rect.Left, Y, Rect.Right, Y + 1}, Scan, nullptr);
    return PaintChildren(Context, Geometry, Clip, FillLayer + 1);
}

int32_t SZvkCaptionGlyph::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkPixelRect R = ZvkSnapGeometryRect(Geometry);
    const float S = std::max(Geometry.ToScreen.ScaleX(), 0.0001f);
    const hv::LinearColor Tint = Context.Tint;
    const hv::LinearColor Light = Css("#eef1f6", Tint);
    const FZvkPaintTarget Target{Geometry, Context.Out, Clip};
    switch (Kind)
    {
    case EZvkCaptionGlyph::Minimize:
        // Each edge is scaled and rounded by itself, so sizes follow from the rounded edges. At
        // scale 1 the bar is 7 by 2 pixels; at 1.5 it runs from 3 to 14 and from 12 to 15, which
        // is 11 by 3.
        ZvkPaintRect(Target, Layer, {R.Left + Round(2 * S), R.Top + Round(8 * S), R.Left + Round(9 * S), R.Top + Round(10 * S)}, Light, nullptr);
        return Layer + 1;
    case EZvkCaptionGlyph::Maximize:
    {
        const int32_t L = Round(S);
        // The edges stay at least one pixel thick: at scale 0.4 L rounds to 0, and edges of that
        // thickness would vanish.
        const int32_t U = std::max(L, 1);
        const int32_t X = R.Left + Round(11 * S);
        const int32_t B = R.Top + Round(10 * S);
        const hv::LinearColor Dark = Css("#111", Tint);
        for (const FZvkPixelRect& Edge : {FZvkPixelRect{R.Left + L, R.Top + L, X, R.Top + L + U}, FZvkPixelRect{R.Left + L, B - U, X, B},
                                          FZvkPixelRect{R.Left + L, R.Top + L, R.Left + L + U, B}, FZvkPixelRect{X - U, R.Top + L, X, B}})
            ZvkPaintRect(Target, Layer, Edge, Dark, nullptr);
        // Lies a layer above the dark frame and covers its top edge, hence the two layers counted
        // in the return value.
        ZvkPaintRect(Target, Layer + 1, {R.Left + L, R.Top + L, X, R.Top + Round(3 * S)}, Light, nullptr);
        return Layer + 2;
    }
    case EZvkCaptionGlyph::Close:
        break;
    }
    const int32_t P = Round(12 * S);
    // Picks the texture by the size in pixels: scale 1 gives 12 and the 12 texture, 1.5 gives 18
    // and the 16 one, 2 gives 24 and the 24 one. Without a brush nothing is painted, but the layer
    // is still counted.
    const int32_t Texels = P <= 13 ? 12 : (P <= 19 ? 16 : 24);
    const FZvkUiBrush* Brush = FZvkUiStyle::SkinImageBrush("T_CapClose_" + std::to_string(Texels), false);
    if (Brush)
    {
        const int32_t Left = R.Left + (R.Width() - P) / 2;
        const int32_t Top = R.Top + (R.Height() - P) / 2;
        ZvkPaintRect(Target, Layer, {Left, Top, Left + P, Top + P}, Tint, Brush);
    }
    return Layer + 1;
}
