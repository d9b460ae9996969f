#pragma once

#include "Platform/Ui/Core/ZvkClipboard.h"
#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Core/ZvkUiNavigation.h"
#include "Platform/Ui/Core/ZvkWidget.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"
#include "Platform/Ui/Text/ZvkTextShaper.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
// One widget the mouse can reach, as the last frame painted it.
struct HitEntry
{
    std::weak_ptr<Widget> Target;
    // The serial of the widget Target was made from (0: none).
    uint64_t SeenSerial = 0;
    UiGeometry Geometry;
    UiRect Clip;
    int32_t Layer = 0;
    int32_t Parent = -1;
    bool bSelfHittable = true;
};

// What a change of the focus path was: the path before and after, each from
// the outermost widget to the focused one.
struct FocusPathChange
{
    std::vector<std::shared_ptr<Widget>> Before;
    std::vector<std::shared_ptr<Widget>> After;
    FocusCause Cause = FocusCause::SetDirectly;
};

// The viewport's root and the routing of input: z-ordered layers of widgets,
// pop-ups above them and a tooltip above all; each frame ticks the active
// timers, runs the desired-size prepass and paints (arranging as it goes)
// into the draw list, and the next events are routed through what it painted.
class UiApp
{
public:
    explicit UiApp(std::shared_ptr<const TextShaper> InShaper, UiVec InViewportSize = {1920.0f, 1080.0f});
    ~UiApp();
    UiApp(const UiApp&) = delete;
    UiApp& operator=(const UiApp&) = delete;

    // Layers paint by ascending z order (equal ones in the order added).
    void AddLayer(std::shared_ptr<Widget> Root, int32_t ZOrder = 0);
    void RemoveLayer(const std::shared_ptr<Widget>& Root);
    void SetViewportSize(UiVec Size) { ViewportSize = Size; }
    UiVec GetViewportSize() const { return ViewportSize; }

    // Timers, prepass and paint; the draw list is the frame's.
    void RunFrame(float DeltaSeconds);
    const DrawList& GetDrawList() const { return Frame; }
    double GetTime() const { return Now; }
    uint64_t GetFrameNumber() const { return FrameNumber; }
    // True from the frame's prepass to the end of its paint: a getter asked
    // in several passes may keep what the first one read for the rest.
    bool IsInFrame() const { return bInFrame; }
    const TextShaper& GetShaper() const { return *Shaper; }

    // Input in screen pixels of the viewport.
    bool ProcessMouseMove(UiVec Position);
    bool ProcessMouseButtonDown(UiVec Position, const std::string& Button, ModifierKeys Modifiers = {});
    bool ProcessMouseButtonUp(UiVec Position, const std::string& Button, ModifierKeys Modifiers = {});
    bool ProcessMouseWheel(UiVec Position, float Delta);
    bool ProcessKeyDown(const KeyEvent& Event);
    bool ProcessKeyUp(const KeyEvent& Event);
    bool ProcessKeyChar(const CharEvent& Event);

    // The widgets under a point, from the outermost to the one on top; empty
    // when nothing takes the mouse there.
    std::vector<std::shared_ptr<Widget>> HitTest(UiVec Position) const;

    void SetKeyboardFocus(const std::shared_ptr<Widget>& Target, FocusCause Cause = FocusCause::SetDirectly);
    std::shared_ptr<Widget> GetFocusedWidget() const { return Focused.lock(); }
    // How the focused widget got the focus (by the mouse, a key, or set).
    FocusCause GetFocusCause() const { return LastFocusCause; }
    // The focus path: from the outermost widget to the focused one, each the
    // one that painted the next, as the last focus change or frame found it.
    // Empty without focus.
    std::vector<std::shared_ptr<Widget>> GetFocusPath() const;
    // Target is on the focus path: it or one of its descendants has focus.
    bool IsOnFocusPath(const Widget& Target) const;
    // After the focus path changed: the focus moved, a frame painted the
    // focused widget inside other widgets (the first frame after focusing a
    // widget not yet painted), or the focused widget went. The widgets that
    // left or joined the path have been told first (innermost leaving,
    // outermost joining first). A listener may move the focus again; that
    // move's own notice follows.
    MulticastUiDelegate<const FocusPathChange&> OnFocusPathChanged;
    // Every button press, before anything takes it: for what closes on a
    // press elsewhere (a menu that is no pop-up) without taking the press.
    MulticastUiDelegate<const PointerEvent&> OnAnyMouseButtonDown;
    std::shared_ptr<Widget> GetMouseCaptor() const { return Captor.lock(); }
    void ReleaseMouseCapture();
    CursorKind GetCurrentCursor() const;

    // A pop-up above the layers at a screen position (moved to stay inside
    // the viewport); a click outside it closes it and goes no further (so
    // the toggle that opened it does not open it again), unless the caller
    // says not.
    struct PopupOptions
    {
        bool bDismissOnClickAway = true;
        // The widget that opened it.
        std::weak_ptr<Widget> Owner;
        std::function<void()> OnDismissed;
    };
    uint64_t OpenPopup(std::shared_ptr<Widget> Content, UiVec Position, PopupOptions Options);
    void ClosePopup(uint64_t Id);
    bool IsPopupOpen(uint64_t Id) const;
    size_t GetOpenPopupCount() const { return Popups.size(); }
    // The layers' roots, then the pop-ups' contents, in paint order.
    std::vector<std::shared_ptr<Widget>> GetRoots() const;

    // Calls Function every Period seconds of the frame clock while it
    // returns true and Owner lives.
    uint64_t RegisterActiveTimer(const std::shared_ptr<Widget>& Owner, double Period, std::function<bool(double Now)> Function);
    void UnregisterActiveTimer(uint64_t Id);

    // Copy and paste of text fields; in memory until the window sets its own.
    void SetClipboard(std::shared_ptr<Clipboard> InClipboard) { TextClipboard = std::move(InClipboard); }
    Clipboard& GetClipboard() { return *TextClipboard; }

    // Tooltips: shown once the mouse rests this long over a widget with a
    // tooltip text; Maker builds the widget (a plain text box by default).
    double ToolTipDelay = 0.5;
    std::function<std::shared_ptr<Widget>(const std::string& Text)> ToolTipMaker;
    // Two clicks this close in time and place make a double click.
    double DoubleClickSeconds = 0.5;
    float DoubleClickDistance = 4.0f;

private:
    struct Layer
    {
        std::shared_ptr<Widget> Root;
        int32_t ZOrder = 0;
    };
    struct Popup
    {
        uint64_t Id = 0;
        std::shared_ptr<Widget> Content;
        UiVec Position;
        PopupOptions Options;
    };
    struct ActiveTimer
    {
        uint64_t Id = 0;
        std::weak_ptr<Widget> Owner;
        double Period = 0.0;
        double Due = 0.0;
        std::function<bool(double)> Function;
    };

    friend class Widget;
    friend struct PaintContext;
    // Shown and bEnabled are as the widget's paint found them (bEnabled with
    // the widgets above it). Inline below: every widget of every frame comes
    // through here, and what is rare is done apart.
    void NotePainted(Widget& Painted, const PaintContext& Context, Visibility Shown, bool bEnabled, const UiGeometry& Geometry,
                     const UiRect& Clip, int32_t Layer, int32_t& OutHitEntry);
    void NotePaintParent(Widget& Painted, Widget* Parent, uint64_t ParentSerial);
    void NoteHitTarget(HitEntry& Entry, Widget& Painted);
    void NoteFocusable(Widget& Painted, int32_t Hit);
    void RunTimers();
    // Before a layer is added or removed while the frame paints the layers:
    // the paint goes on over the list as it began.
    void SetPaintedLayersAside();
    int32_t PaintRoot(PaintContext& Context, const std::shared_ptr<Widget>& Root, const UiGeometry& Where, int32_t Layer);
    int32_t PaintPopups(PaintContext& Context, int32_t Layer);
    void UpdateToolTip();
    int32_t FindHit(UiVec Position) const;
    std::vector<std::shared_ptr<Widget>> PathOfHit(int32_t Entry) const;
    // The path as the paint parents tell it now: what keys travel along.
    std::vector<std::shared_ptr<Widget>> LiveFocusPath() const;
    bool IsFocusPathNoticed() const;
    void UpdateFocusPath(FocusCause Cause);
    void UpdateHover(UiVec Position, const PointerEvent& Event);
    bool DismissPopupsAwayFrom(const std::vector<std::shared_ptr<Widget>>& Path);
    bool ApplyReply(const Reply& Answer, const std::shared_ptr<Widget>& From);
    bool RouteToCaptor(const PointerEvent& Event, Reply (Widget::*Handler)(const UiGeometry&, const PointerEvent&));
    bool Bubble(const std::vector<std::shared_ptr<Widget>>& Path, const std::function<Reply(Widget&, const UiGeometry&)>& Call);
    bool MoveFocusByTab(bool bBackwards);
    // Arrows and the D-pad: to the nearest focusable widget that way, inside
    // the focused one's navigation boundary and not covered where it shows
    // (or scrolled out of a scroll box that is not), scrolled into view.
    bool MoveFocusByDirection(UiNavigation Direction);
    bool IsUncoveredAt(const std::shared_ptr<Widget>& Target, UiVec Point) const;
    void FocusFirstFocusableIn(const std::vector<std::shared_ptr<Widget>>& Path);

    std::shared_ptr<const TextShaper> Shaper;
    std::shared_ptr<Clipboard> TextClipboard = std::make_shared<MemoryClipboard>();
    UiVec ViewportSize;
    std::vector<Layer> Layers;
    // The frame's paint walks Layers in place; only a change during the walk
    // moves the walked list here, where it stays until the frame ends.
    std::vector<Layer> PaintedLayersAside;
    bool bPaintingLayers = false;
    bool bPaintedLayersSetAside = false;
    std::vector<Popup> Popups;
    std::vector<ActiveTimer> Timers;
    DrawList Frame;
    // Slots kept from frame to frame; the first UsedHits are this frame's.
    std::vector<HitEntry> Hits;
    size_t UsedHits = 0;
    // This frame's focusable widgets in paint order, with their hit entries.
    struct Focusable
    {
        std::weak_ptr<Widget> Target;
        int32_t Hit = -1;
    };
    std::vector<Focusable> Focusables;
    std::weak_ptr<Widget> Focused;
    FocusCause LastFocusCause = FocusCause::SetDirectly;
    // The focus path as last told, and its widgets' serials.
    std::vector<std::weak_ptr<Widget>> NoticedFocusPath;
    std::vector<uint64_t> NoticedFocusSerials;
    std::weak_ptr<Widget> Captor;
    std::vector<std::weak_ptr<Widget>> Hovered;
    UiVec MousePosition{-1.0f, -1.0f};
    double HoverSince = 0.0;
    std::weak_ptr<Widget> ToolTipSource;
    uint64_t ToolTipPopup = 0;
    double LastClickTime = -1.0;
    UiVec LastClickPosition;
    std::string LastClickButton;
    double Now = 0.0;
    float LastDelta = 0.0f;
    uint64_t FrameNumber = 0;
    uint64_t LastId = 0;
    bool bInFrame = false;
};

inline void UiApp::NotePainted(Widget& Painted, const PaintContext& Context, Visibility Shown, bool bEnabled, const UiGeometry& Geometry,
                               const UiRect& Clip, int32_t Layer, int32_t& OutHitEntry)
{
    Painted.LastGeometry = Geometry;
    Painted.PaintedFrame = FrameNumber;
    Painted.App = this;
    // Weak pointers are set again only when they changed: most frames paint
    // the same tree, and each new weak pointer costs two atomic operations.
    // Serials tell without reading the control blocks, a cache miss each.
    const uint64_t ParentSerial = Context.Parent ? Context.Parent->Serial : 0;
    if (Painted.PaintParentSerial != ParentSerial)
        NotePaintParent(Painted, Context.Parent, ParentSerial);
    if (Context.bHitTestBlocked || Shown == Visibility::HitTestInvisible)
        return;
    const bool bSelf = Shown == Visibility::Visible;
    if (UsedHits == Hits.size())
        Hits.emplace_back();
    HitEntry& Entry = Hits[UsedHits];
    if (Entry.SeenSerial != Painted.Serial)
        NoteHitTarget(Entry, Painted);
    Entry.Geometry = Geometry;
    Entry.Clip = Clip;
    Entry.Layer = Layer;
    Entry.Parent = Context.ParentHitEntry;
    Entry.bSelfHittable = bSelf;
    OutHitEntry = static_cast<int32_t>(UsedHits++);
    if (bSelf && Painted.SupportsKeyboardFocus() && bEnabled)
        NoteFocusable(Painted, OutHitEntry);
}
}
