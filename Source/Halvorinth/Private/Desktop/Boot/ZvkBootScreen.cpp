/*
 * Plays the start-up sequence: a console-style report that types itself out, then a full-screen
 * artwork with a progress bar, then a single hand-over to the caller. Tick adds up the elapsed
 * time and moves the phase forward; a key other than M, or a click, jumps straight to the end. The
 * widgets hold no copies of this state: their bound attributes read the phase, the clock and the
 * caller's progress from the screen through weak pointers. Every way out goes through SetPhase and
 * then RunFinishStep, which lets OnFinished run only once.
 */
#include "Game/Desktop/Public/ZvkBootScreen.h"

#include "Game/Desktop/Brand/ZvkBodyParts.h"
#include "Game/Desktop/Public/ZvkBrandArtwork.h"
#include "Game/Desktop/Public/ZvkProductTexts.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkScaleBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>

namespace
{
constexpr double ArtworkAfterFull = 4.0;
constexpr double ArtworkAfterFast = 0.25;
constexpr double ReadyEndFull = 8.0;
constexpr double ReadyEndFast = 2.0;
// Applies in both modes and does not ask for readiness, so a front end that never reports ready
// cannot hold the screen up for longer.
constexpr double LatestEnd = 12.0;

std::shared_ptr<hv::TextBlock> ConsoleText(hv::Attribute<std::string> Text, float Pixels, const char* Color)
{
    auto Block = hv::MakeWidget<hv::TextBlock>(std::move(Text));
    Block->Font = ZvkToWidgetFont(FZvkUiStyle::ConsoleFont(Pixels));
    Block->ColorAndOpacity = ZvkUiDisplayColor(ZvkCachedCssColor(Color));
    return Block;
}

std::shared_ptr<hv::TextBlock> InterfaceText(std::string Text, float Pixels, const char* Color)
{
    auto Block = hv::MakeWidget<hv::TextBlock>(std::move(Text));
    Block->Font = ZvkUiWidgetFont(Pixels, false);
    Block->ColorAndOpacity = ZvkUiDisplayColor(ZvkCachedCssColor(Color));
    return Block;
}

// Built on first use and then shared by all cells. The stops are written twice, as values and as
// text, so a change to one has to be made to the other as well.
const FZvkNamedGradient& CellGradient()
{
    static const FZvkNamedGradient Gradient{"BootCell",
                                            {{ZvkCachedCssColor("#c3d6ee"), 0.0f},
                                             {ZvkCachedCssColor("#7d9cc4"), 0.4f},
                                             {ZvkCachedCssColor("#4e6d94"), 0.6f},
                                             {ZvkCachedCssColor("#6c8bb2"), 1.0f}},
                                            "#c3d6ee 0,#7d9cc4 40%,#4e6d94 60%,#6c8bb2 100%"};
    return Gradient;
}

// One segment of the progress bar: a gradient with a thin dark outline when lit.
class SBootProgressCell : public hv::Widget
{
public:
    explicit SBootProgressCell(hv::Attribute<bool> InLit) : Lit(std::move(InLit)) { Tag = "Boot.Cell"; }
    bool IsLit() const { return Lit.Get(); }

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {14.0f, 20.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override
    {
        // An unlit cell paints nothing and uses up no layer, which leaves the dark fill of the
        // surrounding box showing in its place.
        if (!Lit.Get())
            return Layer;
        const FZvkPaintTarget Target{Geometry, Context.Out, Clip};
        const FZvkPixelRect Rect = ZvkSnapGeometryRect(Geometry);
        ZvkPaintGradient(Target, Layer, Rect, CellGradient(), 1.0f, Context.Tint);
        hv::LinearColor Edge = ZvkCachedCssColor("#0a0f18");
        Edge.A = 0.6f;
        // The gradient call is handed the tint, but the outline rectangles are not, so the tint is
        // multiplied into their colour here. Without it the outline would not fade along with the
        // gradient.
        Edge = hv::MultiplyColor(Edge, Context.Tint);
        const int32_t Outline = Layer + 1;
        ZvkPaintRect(Target, Outline, {Rect.Left, Rect.Top, Rect.Right, Rect.Top + 1}, Edge, nullptr);
        ZvkPaintRect(Target, Outline, {Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom}, Edge, nullptr);
        // The side edges leave out the first and last pixel rows, which the top and bottom edges
        // already cover. The colour is translucent, so painting a corner twice would darken it:
        // two coats at 0.6 cover 0.84.
        ZvkPaintRect(Target, Outline, {Rect.Left, Rect.Top + 1, Rect.Left + 1, Rect.Bottom - 1}, Edge, nullptr);
        ZvkPaintRect(Target, Outline, {Rect.Right - 1, Rect.Top + 1, Rect.Right, Rect.Bottom - 1}, Edge, nullptr);
        return Outline + 1;
    }

private:
    hv::Attribute<bool> Lit;
};
}

// In Off mode the phase starts as Finished, so neither page is ever visible and the first Tick
// goes directly to the finish step.
SZvkBootScreen::SZvkBootScreen(FArguments Arguments)
    : bFast(Arguments.Mode == EZvkBootMode::Fast),
      Phase(Arguments.Mode == EZvkBootMode::Off ? EZvkBootPhase::Finished : EZvkBootPhase::Post),
      BootInfo(std::move(Arguments.BootInfo)),
      Progress(std::move(Arguments.Progress)),
      IsReady(std::move(Arguments.IsReady)),
      OnFinished(std::move(Arguments.OnFinished)),
      OnOpenSettings(std::move(Arguments.OnOpenSettings)),
      OnToggleMute(std::move(Arguments.OnToggleMute)),
      OnArtworkShown(std::move(Arguments.OnArtworkShown))
{
    // Tick refreshes this only from a bound attribute, so a plain value passed in the arguments is
    // picked up here.
    bReady = IsReady.Get();
    Tag = "Boot.Screen";
}

// Building is a separate step because the pages call shared_from_this, which works only once a
// shared pointer owns the screen. That is not yet so inside the constructor.
std::shared_ptr<SZvkBootScreen> SZvkBootScreen::Make(FArguments Arguments)
{
    auto Screen = hv::MakeWidget<SZvkBootScreen>(std::move(Arguments));
    Screen->Build();
    return Screen;
}

// Both pages are built up front and lie in the same overlay; their visibility bindings pick one by
// phase. The layout is written for 1920 by 1080 units and scaled as a whole, so the offsets in the
// pages are in those units, and the black backdrop fills whatever the scaled canvas leaves
// uncovered.
void SZvkBootScreen::Build()
{
    auto Pages = hv::MakeWidget<hv::Overlay>();
    Pages->AddSlot(MakePostPage());
    Pages->AddSlot(MakeArtworkPage());
    auto Canvas = hv::MakeWidget<hv::ScaleBox>(ZvkSizedBox(Pages, 1920.0f, 1080.0f));
    Canvas->Stretching = hv::Stretch::ScaleToFit;
    auto Backdrop = hv::MakeWidget<hv::Border>(Canvas);
    Backdrop->Background = hv::UiBrush::Color({0.0f, 0.0f, 0.0f, 1.0f});
    SetContent(Backdrop);
}

std::shared_ptr<hv::Widget> SZvkBootScreen::MakePostPage()
{
    // The bindings below are stored in widgets that the screen itself owns. Capturing a shared
    // pointer would form a cycle and keep the screen alive for good, so each binding locks a weak
    // one and falls back to a neutral value.
    const std::weak_ptr<SZvkBootScreen> Self = std::static_pointer_cast<SZvkBootScreen>(shared_from_this());
    auto Page = hv::MakeWidget<hv::Overlay>();
    Page->Tag = "Boot.Post";
    Page->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Self] {
        const auto Screen = Self.lock();
        return Screen && Screen->Phase == EZvkBootPhase::Post ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });

    auto Lines = hv::MakeWidget<hv::VerticalBox>();
    Lines->AddSlot(ConsoleText(std::string("HalvorBIOS v2.01, original firmware for Halvorinth"), 36.0f, "#ffffff"));
    Lines->AddSlot(ConsoleText(std::string(ZvkProductCopyrightLine), 36.0f, "#a9a9a9"));
    auto Header = hv::MakeWidget<hv::HorizontalBox>();
    Header->AddSlot(SZvkIcon::Make("logo", 92.0f)).Align(hv::HAlign::Left, hv::VAlign::Center);
    Header->AddSlot(Lines).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({26.0f, 0.0f, 0.0f, 0.0f});
    Page->AddSlot(ZvkSizedBox(Header, 1768.0f, 96.0f, "Boot.PostHeader")).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({76.0f, 54.0f, 0.0f, 0.0f});

    auto Report = ConsoleText(hv::Attribute<std::string>::Bind([Self] {
                                  const auto Screen = Self.lock();
                                  return Screen ? Screen->CurrentPostText() : std::string();
                              }),
                              36.0f, "#a9a9a9");
    Report->Tag = "Boot.PostText";
    Page->AddSlot(ZvkSizedBox(Report, 1768.0f, 456.0f, "Boot.PostLines")).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({76.0f, 180.0f, 0.0f, 0.0f});

    auto Foot = hv::MakeWidget<hv::VerticalBox>();
    Foot->AddSlot(ConsoleText(std::string("F2 Settings \xC2\xB7 M Mute \xC2\xB7 any other key skips"), 36.0f, "#a9a9a9"));
    auto Serial = ConsoleText(hv::Attribute<std::string>::Bind([Self] {
                                  const auto Screen = Self.lock();
                                  return Screen ? ZvkBootSerialText(Screen->BootInfo.Get().RulesHash) : std::string();
                              }),
                              28.0f, "#6f6f6f");
    Serial->Tag = "Boot.Serial";
    Foot->AddSlot(Serial).Pad({0.0f, 6.0f, 0.0f, 0.0f});
    Page->AddSlot(ZvkSizedBox(Foot, 1768.0f, 82.0f, "Boot.PostFoot")).Align(hv::HAlign::Left, hv::VAlign::Bottom).Pad({76.0f, 0.0f, 0.0f, 48.0f});
    return Page;
}

std::shared_ptr<hv::Widget> SZvkBootScreen::MakeArtworkPage()
{
    const std::weak_ptr<SZvkBootScreen> Self = std::static_pointer_cast<SZvkBootScreen>(shared_from_this());
    auto Page = hv::MakeWidget<hv::Overlay>();
    Page->Tag = "Boot.Artwork";
    Page->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Self] {
        const auto Screen = Self.lock();
        return Screen && Screen->Phase == EZvkBootPhase::Artwork ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });

    // The artwork is cut into strips given by top and height in its 1080 rows, and they must join
    // without gaps: 0 to 262, 262 to 818 and 818 to 1080. The middle band is 556 high and is
    // itself split into 68, 272.39 and 215.61, with tops at 262, 330 and 602.39.
    Page->AddSlot(ZvkSizedBox(SBootArt::Make(0.0f, 262.0f), -1.0f, 262.0f)).Align(hv::HAlign::Fill, hv::VAlign::Top);
    auto Band = hv::MakeWidget<hv::VerticalBox>();
    Band->AddSlot(ZvkSizedBox(SBootArt::Make(262.0f, 68.0f), -1.0f, 68.0f));
    Band->AddSlot(ZvkSizedBox(SBootArt::Make(330.0f, 272.39f), -1.0f, 272.39f, "Boot.Lockup"));
    Band->AddSlot(SBootArt::Make(602.39f, 215.61f)).Fill(1.0f);
    Page->AddSlot(ZvkSizedBox(Band, -1.0f, 556.0f, "Boot.Band")).Align(hv::HAlign::Fill, hv::VAlign::Top).Pad({0.0f, 262.0f, 0.0f, 0.0f});
    Page->AddSlot(ZvkSizedBox(SBootArt::Make(818.0f, 262.0f), -1.0f, 262.0f)).Align(hv::HAlign::Fill, hv::VAlign::Bottom);

    auto Cells = hv::MakeWidget<hv::HorizontalBox>();
    for (int32_t Cell = 0; Cell < ZvkBootCellCount; ++Cell)
    {
        auto Lamp = hv::MakeWidget<SBootProgressCell>(hv::Attribute<bool>::Bind([Self, Cell] {
            const auto Screen = Self.lock();
            // Cells light from the left: with a lit count of 3, cells 0, 1 and 2 are on.
            return Screen && Cell < ZvkBootLitCells(Screen->GetMode(), Screen->Elapsed, Screen->Progress.Get());
        }));
        Cells->AddSlot(ZvkSizedBox(Lamp, 14.0f, 20.0f)).Pad({0.0f, 0.0f, Cell + 1 < ZvkBootCellCount ? 4.0f : 0.0f, 0.0f});
    }
    SZvkBevelBox::FArguments Well;
    Well.Bevel = uint8_t{6};
    Well.Fill = FZvkFill(ZvkCachedCssColor("#07090c"));
    Well.Padding = hv::UiMargin{5.0f};
    Well.Content = Cells;
    auto Status = InterfaceText({}, 17.0f, "#9aa3b2");
    // InterfaceText accepts only a fixed string, so the live text is bound after the block has
    // been made.
    Status->Text = hv::Attribute<std::string>::Bind([Self] {
        const auto Screen = Self.lock();
        return Screen ? ZvkBootStatusText(Screen->Progress.Get(), Screen->bReady) : std::string();
    });
    Status->Tag = "Boot.Status";
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(ZvkSizedBox(SZvkBevelBox::Make(std::move(Well)), 616.0f, 30.0f, "Boot.Bar"));
    Column->AddSlot(Status).Align(hv::HAlign::Center, hv::VAlign::Top).Pad({0.0f, 14.0f, 0.0f, 0.0f});
    Page->AddSlot(Column).Align(hv::HAlign::Center, hv::VAlign::Top).Pad({0.0f, 680.0f, 0.0f, 0.0f});

    Page->AddSlot(InterfaceText("Halvorinth \xC2\xB7 movement / mastery / momentum", 16.0f, "#7b8494"))
        .Align(hv::HAlign::Left, hv::VAlign::Bottom)
        .Pad({64.0f, 0.0f, 0.0f, 44.0f});
    Page->AddSlot(InterfaceText("Any key to skip", 16.0f, "#7b8494")).Align(hv::HAlign::Right, hv::VAlign::Bottom).Pad({0.0f, 0.0f, 84.0f, 44.0f});
    return Page;
}

// Composes the whole report afresh on each call and then cuts it to the part typed so far, so
// values that change during the typing show up at once.
std::string SZvkBootScreen::CurrentPostText() const
{
    return ZvkBootRevealedText(ZvkBootPostText(BootInfo.Get(), Progress.Get(), IsReady.Get()), GetMode(), Elapsed);
}

void SZvkBootScreen::SetPhase(EZvkBootPhase NewPhase)
{
    Phase = NewPhase;
    // Tick asks for the artwork phase again on every frame after the threshold, so the flag is
    // what keeps the callback to a single call. A skip during the report goes straight to Finished
    // and never reaches it.
    if (Phase == EZvkBootPhase::Artwork && !bArtworkTold)
    {
        bArtworkTold = true;
        OnArtworkShown.Execute();
    }
}

void SZvkBootScreen::RunFinishStep()
{
    if (bFinishNotified)
        return;
    // Set before the callback runs, so a key, click or Tick that arrives during or after
    // OnFinished cannot start the step a second time.
    bFinishNotified = true;
    VisibilityAttr = hv::Visibility::Collapsed;
    // A collapsed screen that kept the focus would swallow every key the
    // desktop under it should have; whatever OnFinished opens takes it next.
    if (hv::UiApp* App = GetApp(); App && App->GetFocusedWidget().get() == this)
        App->SetKeyboardFocus(nullptr, hv::FocusCause::Cleared);
    OnFinished.Execute();
}

void SZvkBootScreen::Tick(const hv::UiGeometry&, double, float DeltaSeconds)
{
    if (IsReady.IsBound())
        bReady = IsReady.Get();
    if (Phase == EZvkBootPhase::Finished)
    {
        RunFinishStep();
        return;
    }
    // The screen asked for focus before it was first painted; a frame
    // later it takes it again, in case something opened meanwhile took it.
    if (!bFocusKept)
    {
        bFocusKept = true;
        if (hv::UiApp* App = GetApp())
            App->SetKeyboardFocus(shared_from_this(), hv::FocusCause::SetDirectly);
    }
    // A negative frame time counts as zero, so the clock never runs backwards and text already
    // typed does not vanish.
    Elapsed += std::max(double(DeltaSeconds), 0.0);
    if (Elapsed >= (bFast ? ArtworkAfterFast : ArtworkAfterFull))
        SetPhase(EZvkBootPhase::Artwork);
    // In fast mode, being ready at 1 s ends the screen at 2 s, and being ready at 5 s ends it on
    // the next tick. One very long frame can pass both thresholds; the artwork phase is still
    // entered first, so its callback is not lost.
    if ((Elapsed >= (bFast ? ReadyEndFast : ReadyEndFull) && bReady) || Elapsed >= LatestEnd)
    {
        SetPhase(EZvkBootPhase::Finished);
        RunFinishStep();
    }
}

hv::Reply SZvkBootScreen::OnKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event)
{
    if (bFinishNotified)
        return hv::Reply::Unhandled();
    // M is the one key that leaves the sequence running.
    if (Event.Key == "M")
    {
        OnToggleMute.Execute();
        return hv::Reply::Handled();
    }
    SetPhase(EZvkBootPhase::Finished);
    RunFinishStep();
    // Settings open after OnFinished has run, so they come on top of whatever that callback opened
    // and can take the focus last.
    if (Event.Key == "F2")
        OnOpenSettings.Execute();
    return hv::Reply::Handled();
}

hv::Reply SZvkBootScreen::OnMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent&)
{
    // Once the finish step has run, input is passed on as unhandled instead of being eaten by a
    // screen that is no longer visible.
    if (bFinishNotified)
        return hv::Reply::Unhandled();
    SetPhase(EZvkBootPhase::Finished);
    RunFinishStep();
    return hv::Reply::Handled();
}
