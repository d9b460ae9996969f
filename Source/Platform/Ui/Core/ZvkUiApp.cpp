/*
 * Runs layers and popups of widgets frame by frame and routes pointer and key input to them. A
 * frame runs the timers and the tooltip, then measures and paints the layers in order with the
 * popups above them, renewing the hit entries and the list of focusable widgets. Input between
 * frames is resolved against that last paint. Pointer moves and buttons go first to the widget
 * holding the capture, otherwise from the innermost widget hit outwards; keys follow the focused
 * widget's chain of paint parents. Handlers answer with a Reply, which can stop the routing and
 * move capture and focus.
 */
#include "Platform/Ui/Core/ZvkUiApp.h"

#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Core/ZvkWidgetToolTips.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"

#include <algorithm>
#include <cmath>

namespace hv
{
namespace
{
bool PathHas(const std::vector<std::shared_ptr<Widget>>& Path, const std::shared_ptr<Widget>& Target)
{
    return Target && std::find(Path.begin(), Path.end(), Target) != Path.end();
}

// Arrow keys keep focus inside this: the nearest ancestor of Focused that
// is a navigation boundary, else the root it was painted under (a layer or
// a pop-up).
std::shared_ptr<Widget> NavigationBoundaryOf(const std::shared_ptr<Widget>& Focused)
{
    // The search starts at the parent, so a focused widget that is itself a boundary still moves
    // within the one around it.
    std::shared_ptr<Widget> Boundary = Focused;
    for (std::shared_ptr<Widget> Each = Focused->GetPaintParent(); Each; Each = Each->GetPaintParent())
    {
        Boundary = Each;
        if (Each->bNavigationBoundary)
            break;
    }
    return Boundary;
}

bool IsPaintedInside(const Widget& Target, const Widget& Boundary)
{
    for (std::shared_ptr<Widget> Each = Target.GetPaintParent(); Each; Each = Each->GetPaintParent())
        if (Each.get() == &Boundary)
            return true;
    return false;
}

// The scroll boxes Target is painted in, inside Boundary, the innermost
// first.
std::vector<std::shared_ptr<ScrollBox>> ScrollBoxesAround(const Widget& Target, const Widget& Boundary)
{
    std::vector<std::shared_ptr<ScrollBox>> Found;
    for (std::shared_ptr<Widget> Each = Target.GetPaintParent(); Each && Each.get() != &Boundary; Each = Each->GetPaintParent())
        if (std::shared_ptr<ScrollBox> Scroller = std::dynamic_pointer_cast<ScrollBox>(Each))
            Found.push_back(std::move(Scroller));
    return Found;
}

UiVec CentreOf(const UiRect& Rect) { return {Rect.X + Rect.W * 0.5f, Rect.Y + Rect.H * 0.5f}; }

std::shared_ptr<Widget> MakePlainToolTip(const std::string& Text)
{
    auto Label = MakeWidget<TextBlock>(Text);
    auto Frame = MakeWidget<Border>(Label);
    Frame->Background = UiBrush::Color({0.05f, 0.05f, 0.06f, 0.95f});
    Frame->Padding = UiMargin(6.0f, 3.0f);
    return Frame;
}
}

UiApp::UiApp(std::shared_ptr<const TextShaper> InShaper, UiVec InViewportSize)
    : ToolTipMaker(MakePlainToolTip), Shaper(std::move(InShaper)), ViewportSize(InViewportSize)
{
}

UiApp::~UiApp()
{
    // A popup's content may close other popups as it goes: the list is
    // empty by then, not half destroyed.
    std::vector<Popup> Closing = std::move(Popups);
    Popups.clear();
    Closing.clear();
}

void UiApp::AddLayer(std::shared_ptr<Widget> Root, int32_t ZOrder)
{
    SetPaintedLayersAside();
    // upper_bound puts a new layer after those of equal ZOrder, so the later one paints on top: 10
    // added to 0, 10, 20 goes third.
    const auto After = std::upper_bound(Layers.begin(), Layers.end(), ZOrder, [](int32_t Z, const Layer& Each) { return Z < Each.ZOrder; });
    Layers.insert(After, Layer{std::move(Root), ZOrder});
}

// Called while the layers paint, this changes what is painted from the next frame on: the list set
// aside still holds the root and keeps it alive until the paint ends.
void UiApp::RemoveLayer(const std::shared_ptr<Widget>& Root)
{
    SetPaintedLayersAside();
    std::erase_if(Layers, [&](const Layer& Each) { return Each.Root == Root; });
}

void UiApp::RunFrame(float DeltaSeconds)
{
    Now += DeltaSeconds;
    LastDelta = DeltaSeconds;
    ++FrameNumber;
    RunTimers();
    // The tooltip is decided before UsedHits goes back to 0, as its hit test reads the entries of
    // the last paint.
    UpdateToolTip();
    Frame.Clear();
    UsedHits = 0;
    Focusables.clear();

    bInFrame = true;
    const LayoutContext Layout{*Shaper, FrameNumber};
    for (const Layer& Each : Layers)
        Each.Root->Prepass(Layout);
    PaintContext Context{*this, Frame, *Shaper, Now, DeltaSeconds};
    int32_t Next = 0;
    bPaintingLayers = true;
    // Asked again at each step, since a widget may add or remove a layer while it paints; the walk
    // then goes on at the same index in the list set aside.
    const auto Walked = [this]() -> const std::vector<Layer>& { return bPaintedLayersSetAside ? PaintedLayersAside : Layers; };
    // PaintRoot gives back the last layer number used, and the next root starts one above it: a
    // root that ends at 4 is followed by one at 5.
    for (size_t Index = 0; Index < Walked().size(); ++Index)
        Next = PaintRoot(Context, Walked()[Index].Root, UiGeometry{ViewportSize, {}}, Next) + 1;
    bPaintingLayers = false;
    PaintPopups(Context, Next);
    bInFrame = false;
    // Painting may have put widgets under other parents or let the focused one go, so the path is
    // compared again; a focused widget that died is reported as Cleared.
    UpdateFocusPath(Focused.expired() ? FocusCause::Cleared : LastFocusCause);
    if (bPaintedLayersSetAside)
    {
        PaintedLayersAside.clear();
        bPaintedLayersSetAside = false;
    }
}

void UiApp::SetPaintedLayersAside()
{
    if (!bPaintingLayers || bPaintedLayersSetAside)
        return;
    // Moved, not copied: the root painting now lies in the list moved.
    PaintedLayersAside = std::move(Layers);
    Layers = PaintedLayersAside;
    bPaintedLayersSetAside = true;
}

int32_t UiApp::PaintRoot(PaintContext& Context, const std::shared_ptr<Widget>& Root, const UiGeometry& Where, int32_t Layer)
{
    // A root has no parent: values left from the root before would hang this one's hit entries and
    // paint parents under that root.
    Context.ParentHitEntry = -1;
    Context.Parent = nullptr;
    return Root->Paint(Context, Where, UiRect{0.0f, 0.0f, ViewportSize.X, ViewportSize.Y}, Layer);
}

int32_t UiApp::PaintPopups(PaintContext& Context, int32_t Layer)
{
    if (Popups.empty())
        return Layer;
    // A copy, as painting may open or close popups; it also holds the contents alive. One opened
    // during this walk is painted from the next frame.
    const std::vector<Popup> Painting = Popups;
    for (const Popup& Each : Painting)
    {
        Each.Content->Prepass(LayoutContext{*Shaper});
        const UiVec Size = Each.Content->GetDesiredSize();
        // Keeps the popup in view: in a viewport 800 wide, one 200 wide asked for at 700 lands at
        // 600. The inner max matters when the popup is larger than the viewport, as clamp needs an
        // upper bound not below the lower one; the popup then sits at 0.
        const UiVec At{std::clamp(Each.Position.X, 0.0f, std::max(0.0f, ViewportSize.X - Size.X)),
                       std::clamp(Each.Position.Y, 0.0f, std::max(0.0f, ViewportSize.Y - Size.Y))};
        Layer = PaintRoot(Context, Each.Content, UiGeometry{Size, UiAffine::Translation(At)}, Layer) + 1;
    }
    return Layer;
}

void UiApp::NotePaintParent(Widget& Painted, Widget* Parent, uint64_t ParentSerial)
{
    Painted.PaintParent = Parent ? Parent->weak_from_this() : std::weak_ptr<Widget>();
    Painted.PaintParentSerial = ParentSerial;
}

void UiApp::NoteHitTarget(HitEntry& Entry, Widget& Painted)
{
    Entry.Target = Painted.weak_from_this();
    Entry.SeenSerial = Painted.Serial;
}

void UiApp::NoteFocusable(Widget& Painted, int32_t Hit) { Focusables.push_back({Painted.weak_from_this(), Hit}); }

void UiApp::RunTimers()
{
    // A timer lives no longer than its owner: the weak reference is checked before any function
    // runs.
    std::erase_if(Timers, [](const ActiveTimer& Each) { return Each.Owner.expired(); });
    // Most frames none is due: the list is set aside only for a frame whose
    // timers run, as they may register and unregister others.
    if (std::none_of(Timers.begin(), Timers.end(), [this](const ActiveTimer& Each) { return Now >= Each.Due; }))
        return;
    const std::vector<ActiveTimer> Due = Timers;
    for (const ActiveTimer& Each : Due)
    {
        if (Now < Each.Due)
            continue;
        // Called from the copy, then looked up by id in the live list, which the function may have
        // changed. The next due time counts from Now, so late timers do not catch up: a period of
        // 0.5 due at 2.0 but run at 2.1 is next due at 2.6.
        const bool bGoesOn = Each.Function(Now);
        for (ActiveTimer& Live : Timers)
            if (Live.Id == Each.Id)
                Live.Due = bGoesOn ? Now + Each.Period : -1.0;
    }
    std::erase_if(Timers, [](const ActiveTimer& Each) { return Each.Due < 0.0; });
}

uint64_t UiApp::RegisterActiveTimer(const std::shared_ptr<Widget>& Owner, double Period, std::function<bool(double)> Function)
{
    Timers.push_back(ActiveTimer{++LastId, Owner, Period, Now + Period, std::move(Function)});
    return LastId;
}

void UiApp::UnregisterActiveTimer(uint64_t Id)
{
    std::erase_if(Timers, [Id](const ActiveTimer& Each) { return Each.Id == Id; });
}

uint64_t UiApp::OpenPopup(std::shared_ptr<Widget> Content, UiVec Position, PopupOptions Options)
{
    Popups.push_back(Popup{++LastId, std::move(Content), Position, std::move(Options)});
    return LastId;
}

// An id that is not open is ignored, so callers may close a popup that has gone already.
// OnDismissed runs with the popup out of the list, so IsPopupOpen gives false there, while the
// content is still held until Closing goes at the end.
void UiApp::ClosePopup(uint64_t Id)
{
    const auto Found = std::find_if(Popups.begin(), Popups.end(), [Id](const Popup& Each) { return Each.Id == Id; });
    if (Found == Popups.end())
        return;
    // Out of the list before anything runs: the content may close other
    // popups while it is destroyed.
    Popup Closing = std::move(*Found);
    Popups.erase(Found);
    if (Closing.Options.OnDismissed)
        Closing.Options.OnDismissed();
}

bool UiApp::IsPopupOpen(uint64_t Id) const
{
    return std::any_of(Popups.begin(), Popups.end(), [Id](const Popup& Each) { return Each.Id == Id; });
}

void UiApp::UpdateToolTip()
{
    std::shared_ptr<Widget> Source;
    for (auto Each = Hovered.rbegin(); Each != Hovered.rend() && !Source; ++Each)
        if (std::shared_ptr<Widget> Live = Each->lock(); Live && !Live->ToolTipText.Get().empty())
            Source = Live;
    // The hover path changes only when the pointer moves; a widget that left
    // the screen under a still pointer (its page or window went) keeps its
    // hover until then, but not its tip.
    if (Source && !PathHas(HitTest(MousePosition), Source))
        Source = nullptr;
    // A changed source closes the old tip; the new one must wait for the delay counted from
    // HoverSince, which UpdateHover resets when the innermost widget changes.
    if (Source != ToolTipSource.lock())
    {
        ClosePopup(ToolTipPopup);
        ToolTipPopup = 0;
        ToolTipSource = Source;
    }
    if (!Source || IsPopupOpen(ToolTipPopup) || Now - HoverSince < ToolTipDelay)
        return;
    const ToolTipMakerFunction* Own = FindWidgetToolTipMaker(*Source);
    std::shared_ptr<Widget> Tip = (Own ? *Own : ToolTipMaker)(Source->ToolTipText.Get());
    // A tip that took hits could cover the pointer, when PaintPopups pushes it back into view, and
    // so end the hover it belongs to.
    Tip->VisibilityAttr = Visibility::HitTestInvisible;
    PopupOptions Options;
    // Otherwise a press elsewhere would be used up by closing the tip; ProcessMouseButtonDown
    // closes it by its id instead.
    Options.bDismissOnClickAway = false;
    ToolTipPopup = OpenPopup(std::move(Tip), MousePosition + UiVec{12.0f, 18.0f}, std::move(Options));
}

int32_t UiApp::FindHit(UiVec Position) const
{
    int32_t Best = -1;
    for (int32_t Index = 0; Index < static_cast<int32_t>(UsedHits); ++Index)
    {
        const HitEntry& Each = Hits[Index];
        if (!Each.bSelfHittable || !Each.Clip.Contains(Position) || !Each.Geometry.ContainsScreenPoint(Position))
            continue;
        // On equal layers the later entry wins, since it was painted over the earlier: entries on
        // layers 2, 5, 5 give the third.
        if (Best < 0 || Each.Layer >= Hits[Best].Layer)
            Best = Index;
    }
    return Best;
}

std::vector<std::shared_ptr<Widget>> UiApp::PathOfHit(int32_t Entry) const
{
    std::vector<std::shared_ptr<Widget>> Path;
    // Walks the parent indices up to -1 and turns the result round, so a path runs from the
    // outermost widget to the innermost; Bubble and EnabledPart rely on that order. Widgets that
    // died or take no hits themselves are left out, but the walk goes on to their parents.
    for (; Entry >= 0; Entry = Hits[Entry].Parent)
        if (std::shared_ptr<Widget> Live = Hits[Entry].Target.lock(); Live && Hits[Entry].bSelfHittable)
            Path.push_back(std::move(Live));
    std::reverse(Path.begin(), Path.end());
    return Path;
}

std::vector<std::shared_ptr<Widget>> UiApp::GetRoots() const
{
    std::vector<std::shared_ptr<Widget>> Roots;
    for (const Layer& Each : Layers)
        Roots.push_back(Each.Root);
    for (const Popup& Each : Popups)
        Roots.push_back(Each.Content);
    return Roots;
}

std::vector<std::shared_ptr<Widget>> UiApp::HitTest(UiVec Position) const { return PathOfHit(FindHit(Position)); }

namespace
{
// A disabled widget takes no press, and neither does anything inside it:
// the press goes to the enabled widgets around it.
std::vector<std::shared_ptr<Widget>> EnabledPart(std::vector<std::shared_ptr<Widget>> Path)
{
    // Everything from the outermost disabled widget inwards is cut: with the panel disabled, the
    // path window, panel, button leaves just the window.
    Path.erase(std::find_if(Path.begin(), Path.end(), [](const std::shared_ptr<Widget>& Each) { return !Each->IsEnabled(); }), Path.end());
    return Path;
}
}

std::vector<std::shared_ptr<Widget>> UiApp::LiveFocusPath() const
{
    std::vector<std::shared_ptr<Widget>> Path;
    for (std::shared_ptr<Widget> Each = Focused.lock(); Each; Each = Each->GetPaintParent())
        Path.push_back(Each);
    std::reverse(Path.begin(), Path.end());
    return Path;
}

std::vector<std::shared_ptr<Widget>> UiApp::GetFocusPath() const
{
    std::vector<std::shared_ptr<Widget>> Path;
    for (const std::weak_ptr<Widget>& Each : NoticedFocusPath)
        if (std::shared_ptr<Widget> Live = Each.lock())
            Path.push_back(std::move(Live));
    return Path;
}

bool UiApp::IsOnFocusPath(const Widget& Target) const
{
    return std::find(NoticedFocusSerials.begin(), NoticedFocusSerials.end(), Target.Serial) != NoticedFocusSerials.end();
}

bool UiApp::IsFocusPathNoticed() const
{
    // Walked up from the focused widget, as every frame asks: nothing is
    // built while the path stays.
    size_t Index = NoticedFocusSerials.size();
    for (std::shared_ptr<Widget> Each = Focused.lock(); Each; Each = Each->GetPaintParent())
        if (Index == 0 || NoticedFocusSerials[--Index] != Each->Serial)
            return false;
    // The noticed path must be used up too: noticed serials 1, 4, 9 against a live 4, 9 stop with
    // Index 1 and count as changed.
    return Index == 0;
}

void UiApp::UpdateFocusPath(FocusCause Cause)
{
    if (IsFocusPathNoticed())
        return;
    const std::vector<std::shared_ptr<Widget>> After = LiveFocusPath();
    std::vector<uint64_t> Serials;
    for (const std::shared_ptr<Widget>& Each : After)
        Serials.push_back(Each->Serial);
    std::vector<std::shared_ptr<Widget>> Before = GetFocusPath();
    // Noted before anyone is told: a listener that moves the focus again
    // compares its move with this path.
    NoticedFocusPath.assign(After.begin(), After.end());
    NoticedFocusSerials = std::move(Serials);
    // Widgets left are told from the innermost out, those entered from the outermost in; widgets
    // on both paths hear nothing.
    for (auto Each = Before.rbegin(); Each != Before.rend(); ++Each)
        if (!PathHas(After, *Each))
            (*Each)->OnFocusPathChanged(false, Cause);
    for (const std::shared_ptr<Widget>& Each : After)
        if (!PathHas(Before, Each))
            Each->OnFocusPathChanged(true, Cause);
    OnFocusPathChanged.Broadcast(FocusPathChange{std::move(Before), After, Cause});
}

void UiApp::SetKeyboardFocus(const std::shared_ptr<Widget>& Target, FocusCause Cause)
{
    const std::shared_ptr<Widget> Old = Focused.lock();
    if (Old == Target)
        return;
    // Focused is set before either widget is told, so a handler that asks sees the new state. The
    // path is updated last, after both have been told.
    Focused = Target;
    LastFocusCause = Cause;
    if (Old)
    {
        Old->bFocused = false;
        Old->OnFocusLost(Cause);
    }
    if (Target)
    {
        Target->bFocused = true;
        Target->App = this;
        Target->OnFocusReceived(Cause);
    }
    UpdateFocusPath(Cause);
}

void UiApp::ReleaseMouseCapture()
{
    const std::shared_ptr<Widget> Old = Captor.lock();
    // Cleared before the old holder is told, so that a capture set while OnMouseCaptureLost runs
    // is not wiped out.
    Captor.reset();
    if (Old)
        Old->OnMouseCaptureLost();
}

CursorKind UiApp::GetCurrentCursor() const
{
    if (const std::shared_ptr<Widget> Holder = Captor.lock())
        return Holder->Cursor;
    for (auto Each = Hovered.rbegin(); Each != Hovered.rend(); ++Each)
        if (std::shared_ptr<Widget> Live = Each->lock(); Live && Live->Cursor != CursorKind::Default)
            return Live->Cursor;
    return CursorKind::Default;
}

bool UiApp::ApplyReply(const Reply& Answer, const std::shared_ptr<Widget>&)
{
    if (!Answer.IsHandled())
        return false;
    if (Answer.ReleasesCapture())
        ReleaseMouseCapture();
    if (const std::shared_ptr<Widget>& Capture = Answer.GetCapture())
    {
        // The release above comes first, so one reply can both release and capture. A new captor
        // makes the old one hear OnMouseCaptureLost, while a plain repeat by the same widget tells
        // nobody.
        if (Captor.lock() != Capture)
            ReleaseMouseCapture();
        Captor = Capture;
    }
    if (const std::shared_ptr<Widget>& Focus = Answer.GetFocus())
        SetKeyboardFocus(Focus, FocusCause::SetDirectly);
    return true;
}

bool UiApp::Bubble(const std::vector<std::shared_ptr<Widget>>& Path, const std::function<Reply(Widget&, const UiGeometry&)>& Call)
{
    for (auto Each = Path.rbegin(); Each != Path.rend(); ++Each)
        if (ApplyReply(Call(**Each, (*Each)->GetLastGeometry()), *Each))
            return true;
    return false;
}

bool UiApp::RouteToCaptor(const PointerEvent& Event, Reply (Widget::*Handler)(const UiGeometry&, const PointerEvent&))
{
    const std::shared_ptr<Widget> Holder = Captor.lock();
    if (!Holder)
        return false;
    // The holder uses up the event whatever it answers, so nothing else under the pointer handles
    // it while a capture lasts.
    ApplyReply((Holder.get()->*Handler)(Holder->GetLastGeometry(), Event), Holder);
    return true;
}

void UiApp::UpdateHover(UiVec Position, const PointerEvent& Event)
{
    const std::vector<std::shared_ptr<Widget>> Path = HitTest(Position);
    const std::shared_ptr<Widget> OldLeaf = Hovered.empty() ? nullptr : Hovered.back().lock();
    for (const std::weak_ptr<Widget>& Was : Hovered)
        if (std::shared_ptr<Widget> Live = Was.lock(); Live && !PathHas(Path, Live))
        {
            Live->bHovered = false;
            Live->OnMouseLeave(Event);
        }
    for (const std::shared_ptr<Widget>& Each : Path)
        if (!Each->bHovered)
        {
            Each->bHovered = true;
            Each->OnMouseEnter(Event);
        }
    Hovered.assign(Path.begin(), Path.end());
    // Only a change of the innermost widget restarts the tooltip delay; moving about within one
    // does not.
    if ((Path.empty() ? nullptr : Path.back()) != OldLeaf)
        HoverSince = Now;
}

bool UiApp::DismissPopupsAwayFrom(const std::vector<std::shared_ptr<Widget>>& Path)
{
    bool bConsumed = false;
    // From the top down: a press inside the second of three popups closes the third, if that one
    // dismisses, and keeps the other two. A top popup that does not dismiss also keeps those below
    // it open.
    while (!Popups.empty())
    {
        const Popup& Top = Popups.back();
        if (PathHas(Path, Top.Content) || !Top.Options.bDismissOnClickAway)
            break;
        ClosePopup(Top.Id);
        bConsumed = true;
    }
    return bConsumed;
}

// Tries the innermost widget first. When nothing in the path takes focus it is cleared, so a press
// on empty space takes the focus away.
void UiApp::FocusFirstFocusableIn(const std::vector<std::shared_ptr<Widget>>& Path)
{
    for (auto Each = Path.rbegin(); Each != Path.rend(); ++Each)
        if ((*Each)->SupportsKeyboardFocus() && (*Each)->IsEnabled())
        {
            SetKeyboardFocus(*Each, FocusCause::Mouse);
            return;
        }
    SetKeyboardFocus(nullptr, FocusCause::Mouse);
}

bool UiApp::ProcessMouseMove(UiVec Position)
{
    PointerEvent Event;
    Event.ScreenPosition = Position;
    Event.Delta = Position - MousePosition;
    MousePosition = Position;
    UpdateHover(Position, Event);
    if (RouteToCaptor(Event, &Widget::OnMouseMove))
        return true;
    return Bubble(HitTest(Position), [&](Widget& Target, const UiGeometry& Where) { return Target.OnMouseMove(Where, Event); });
}

bool UiApp::ProcessMouseButtonDown(UiVec Position, const std::string& Button, ModifierKeys Modifiers)
{
    const PointerEvent Event{Position, {}, Button, 0.0f, Modifiers};
    MousePosition = Position;
    ClosePopup(ToolTipPopup);
    OnAnyMouseButtonDown.Broadcast(Event);
    if (RouteToCaptor(Event, &Widget::OnMouseButtonDown))
        return true;
    const std::vector<std::shared_ptr<Widget>> Hit = HitTest(Position);
    // A press that closed a popup does nothing more: it does not click what lies beneath or count
    // towards a double click.
    if (DismissPopupsAwayFrom(Hit))
        return true;
    const std::vector<std::shared_ptr<Widget>> Path = EnabledPart(Hit);
    const UiVec Moved = Position - LastClickPosition;
    const bool bDouble = Button == LastClickButton && LastClickTime >= 0.0 && Now - LastClickTime <= DoubleClickSeconds &&
                         std::hypot(Moved.X, Moved.Y) <= DoubleClickDistance;
    // After a double click the time becomes -1, so a third quick press starts a new single click
    // rather than a second double.
    LastClickTime = bDouble ? -1.0 : Now;
    LastClickPosition = Position;
    LastClickButton = Button;
    // Focus moves before the handlers run, so focus asked for in a Reply wins over it.
    FocusFirstFocusableIn(Path);
    for (const std::shared_ptr<Widget>& Each : Path)
        if (ApplyReply(Each->OnPreviewMouseButtonDown(Each->GetLastGeometry(), Event), Each))
            return true;
    return Bubble(Path, [&](Widget& Target, const UiGeometry& Where) {
        return bDouble ? Target.OnMouseDoubleClick(Where, Event) : Target.OnMouseButtonDown(Where, Event);
    });
}

bool UiApp::ProcessMouseButtonUp(UiVec Position, const std::string& Button, ModifierKeys Modifiers)
{
    const PointerEvent Event{Position, {}, Button, 0.0f, Modifiers};
    MousePosition = Position;
    if (RouteToCaptor(Event, &Widget::OnMouseButtonUp))
        return true;
    return Bubble(EnabledPart(HitTest(Position)),
                  [&](Widget& Target, const UiGeometry& Where) { return Target.OnMouseButtonUp(Where, Event); });
}

// The wheel skips the captor and goes by what lies under the pointer, disabled widgets included.
bool UiApp::ProcessMouseWheel(UiVec Position, float Delta)
{
    PointerEvent Event;
    Event.ScreenPosition = Position;
    Event.WheelDelta = Delta;
    return Bubble(HitTest(Position), [&](Widget& Target, const UiGeometry& Where) { return Target.OnMouseWheel(Where, Event); });
}

// Widgets come first: previews from the outermost in, then OnKeyDown from the focused one out.
// Tab, arrows and Escape act only when no widget took the key, so a control can keep its arrow
// keys for itself.
bool UiApp::ProcessKeyDown(const KeyEvent& Event)
{
    const std::vector<std::shared_ptr<Widget>> Path = LiveFocusPath();
    for (const std::shared_ptr<Widget>& Each : Path)
        if (ApplyReply(Each->OnPreviewKeyDown(Each->GetLastGeometry(), Event), Each))
            return true;
    if (Bubble(Path, [&](Widget& Target, const UiGeometry& Where) { return Target.OnKeyDown(Where, Event); }))
        return true;
    if (Event.Key == "Tab")
        return MoveFocusByTab(Event.Modifiers.bShift);
    // With Control or Alt an arrow is a shortcut, not a move.
    if (const UiNavigation Direction = NavigationOfKey(Event.Key);
        Direction != UiNavigation::None && !Event.Modifiers.bControl && !Event.Modifiers.bAlt)
        return MoveFocusByDirection(Direction);
    if (Event.Key == "Escape" && !Popups.empty())
    {
        ClosePopup(Popups.back().Id);
        return true;
    }
    return false;
}

bool UiApp::ProcessKeyUp(const KeyEvent& Event)
{
    return Bubble(LiveFocusPath(), [&](Widget& Target, const UiGeometry& Where) { return Target.OnKeyUp(Where, Event); });
}

bool UiApp::ProcessKeyChar(const CharEvent& Event)
{
    return Bubble(LiveFocusPath(), [&](Widget& Target, const UiGeometry& Where) { return Target.OnKeyChar(Where, Event); });
}

bool UiApp::MoveFocusByTab(bool bBackwards)
{
    std::vector<std::shared_ptr<Widget>> Live;
    for (const Focusable& Each : Focusables)
        if (std::shared_ptr<Widget> Held = Each.Target.lock())
            Live.push_back(std::move(Held));
    if (Live.empty())
        return false;
    const auto Current = std::find(Live.begin(), Live.end(), Focused.lock());
    const int32_t Count = static_cast<int32_t>(Live.size());
    // With no focus in the list, Tab starts at the first entry and Shift+Tab at the last. Adding
    // Count before the remainder wraps both ends: with 3 entries, -1 becomes 2 and 3 becomes 0.
    int32_t Index = Current == Live.end() ? (bBackwards ? Count - 1 : 0) : static_cast<int32_t>(Current - Live.begin()) + (bBackwards ? -1 : 1);
    Index = (Index + Count) % Count;
    SetKeyboardFocus(Live[Index], FocusCause::Navigation);
    return true;
}

bool UiApp::IsUncoveredAt(const std::shared_ptr<Widget>& Target, UiVec Point) const
{
    return PathHas(HitTest(Point), Target);
}

bool UiApp::MoveFocusByDirection(UiNavigation Direction)
{
    const std::shared_ptr<Widget> From = Focused.lock();
    if (!From || !From->WasPainted())
        return false;
    const std::shared_ptr<Widget> Boundary = NavigationBoundaryOf(From);
    std::vector<std::shared_ptr<Widget>> Reachable;
    std::vector<UiRect> Shown;
    for (const Focusable& Each : Focusables)
    {
        std::shared_ptr<Widget> Live = Each.Target.lock();
        if (!Live || Live == From || !IsPaintedInside(*Live, *Boundary))
            continue;
        // RunFrame resets Hits and Focusables together, so the stored index belongs to the same
        // paint as the entry it names.
        const HitEntry& Entry = Hits[Each.Hit];
        const UiRect Whole = Entry.Geometry.ScreenRect();
        // A partly clipped widget is tested at the centre of its visible part: one from 0 to 100
        // cut at 60 is probed at 30.
        UiRect Seen = Whole.Intersect(Entry.Clip);
        // Under a modal's backdrop or another window: out of reach.
        if (Seen.IsEmpty() || !IsUncoveredAt(Live, CentreOf(Seen)))
        {
            // Scrolled out of view: there as long as its scroll box is.
            const std::vector<std::shared_ptr<ScrollBox>> Scrollers = ScrollBoxesAround(*Live, *Boundary);
            // The innermost scroll box stands for the widget: its centre must be uncovered, else
            // the box itself lies behind something.
            if (Scrollers.empty() || !IsUncoveredAt(Scrollers.front(), CentreOf(Scrollers.front()->GetLastGeometry().ScreenRect())))
                continue;
            // The whole rectangle, though out of view, so that direction is judged by where the
            // widget lies.
            Seen = Whole;
        }
        Reachable.push_back(std::move(Live));
        Shown.push_back(Seen);
    }
    const int32_t Found = FindNavigationTarget(From->GetLastGeometry().ScreenRect(), Direction, Shown);
    if (Found < 0)
        return false;
    const std::shared_ptr<Widget>& Target = Reachable[Found];
    SetKeyboardFocus(Target, FocusCause::Navigation);
    for (const std::shared_ptr<ScrollBox>& Scroller : ScrollBoxesAround(*Target, *Boundary))
        Scroller->ScrollDescendantIntoView(Target);
    return true;
}
}
