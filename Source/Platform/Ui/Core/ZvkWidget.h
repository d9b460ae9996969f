#pragma once

#include "Platform/Ui/Core/ZvkUiAttribute.h"
#include "Platform/Ui/Core/ZvkUiEvents.h"
#include "Platform/Ui/Core/ZvkUiGeometry.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"
#include "Platform/Ui/Text/ZvkTextShaper.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
class UiApp;

enum class Visibility : unsigned char
{
    Visible,
    // Takes no space and is not painted.
    Collapsed,
    // Takes its space but is not painted.
    Hidden,
    // Painted; neither it nor its children take the mouse.
    HitTestInvisible,
    // Painted; it lets the mouse through, its children do not.
    SelfHitTestInvisible,
};

// Applied at paint and hit test only; layout does not see it. Turns and
// scales about Pivot, a fraction of the widget's size.
struct RenderTransform
{
    UiVec Translation;
    float Scale = 1.0f;
    float AngleDegrees = 0.0f;
    UiVec Pivot{0.5f, 0.5f};
};

struct LayoutContext
{
    const TextShaper& Shaper;
    // The application frame this prepass belongs to; 0 outside a frame.
    uint64_t Frame = 0;
};

class Widget;

// Shared by everything one frame paints.
struct PaintContext
{
    UiApp& App;
    DrawList& Out;
    const TextShaper& Shaper;
    double Now = 0.0;
    float DeltaSeconds = 0.0f;
    // Inherited from the widgets above the one painting.
    LinearColor Tint{1.0f, 1.0f, 1.0f, 1.0f};
    bool bEnabled = true;
    bool bHitTestBlocked = false;
    int32_t ParentHitEntry = -1;
    Widget* Parent = nullptr;
};

struct ArrangedChild
{
    std::shared_ptr<Widget> Child;
    UiGeometry Geometry;
};

// A retained widget, held by shared pointers (make them with MakeWidget);
// parents hold children, everything else holds weak pointers.
class Widget : public std::enable_shared_from_this<Widget>
{
public:
    virtual ~Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Per-widget properties, read every frame; those read in every
    // prepass and paint come first, so that a frame touches few cache lines.
    Attribute<Visibility> VisibilityAttr{Visibility::Visible};
    Attribute<bool> EnabledAttr{true};
    Attribute<LinearColor> Tint{LinearColor{1.0f, 1.0f, 1.0f, 1.0f}};
    Attribute<RenderTransform> Transform;
    // Cuts this widget's and its children's painting to its rectangle.
    bool bClipToBounds = false;
    // While Hidden, neither it nor its children are measured and it keeps
    // the desired size it last had: for a widget that nothing places by its
    // measure while it is out of view (one slid off the screen whose
    // parent's measure nobody reads). Shown again, it is measured before it
    // paints.
    bool bKeepsMeasureWhileHidden = false;
    CursorKind Cursor = CursorKind::Default;

private:
    // What each frame writes, beside what it reads.
    Visibility PrepassVisibility = Visibility::Visible;
    UiVec DesiredSize;
    UiGeometry LastGeometry;
    uint64_t PaintedFrame = 0;
    std::weak_ptr<Widget> PaintParent;
    // The serial of the widget PaintParent was made from (0: none).
    uint64_t PaintParentSerial = 0;
    const uint64_t Serial = NextSerial();
    UiApp* App = nullptr;
    bool bHovered = false;
    bool bFocused = false;

public:
    // Read only when asked for (tests, the tooltip of the hovered widget):
    // after what every frame reads.
    std::string Tag;
    Attribute<std::string> ToolTipText;
    // Arrow keys and the D-pad move focus among the widgets inside this one
    // and never out of it (a window, a dialog); Tab is not held.
    bool bNavigationBoundary = false;

    Visibility GetVisibility() const { return VisibilityAttr.Get(); }
    // Unique to this widget among all ever made in the process: a weak
    // pointer noted with it is known to lead here without touching its
    // control block, as a reused address would not be.
    uint64_t GetSerial() const { return Serial; }
    bool IsEnabled() const { return EnabledAttr.Get(); }

    // Desired size of this widget and, first, of its children.
    void Prepass(const LayoutContext& Context);
    UiVec GetDesiredSize() const { return DesiredSize; }
    // The visibility the last prepass found, which the desired size follows:
    // a parent measuring itself in that prepass goes by it rather than
    // asking a getter again.
    Visibility GetPrepassVisibility() const { return PrepassVisibility; }
    // Where the children go inside Allotted (the visible ones only).
    virtual void ArrangeChildren(const UiGeometry& Allotted, const LayoutContext& Context, std::vector<ArrangedChild>& Out);
    // Paints at Layer and above; returns the highest layer used.
    int32_t Paint(PaintContext& Context, const UiGeometry& Allotted, const UiRect& Clip, int32_t Layer);
    // Every child, painted or not (panels, the content of a control).
    virtual void ForEachChild(const std::function<void(const std::shared_ptr<Widget>&)>& Visit) const;
    // Prepass of every child; panels loop over their own children here,
    // without a visitor call per child.
    virtual void PrepassChildren(const LayoutContext& Context);

    // Input; each default lets the event go on.
    virtual Reply OnPreviewMouseButtonDown(const UiGeometry&, const PointerEvent&) { return Reply::Unhandled(); }
    virtual Reply OnMouseButtonDown(const UiGeometry&, const PointerEvent&) { return Reply::Unhandled(); }
    virtual Reply OnMouseButtonUp(const UiGeometry&, const PointerEvent&) { return Reply::Unhandled(); }
    virtual Reply OnMouseDoubleClick(const UiGeometry& Where, const PointerEvent& Event) { return OnMouseButtonDown(Where, Event); }
    virtual Reply OnMouseMove(const UiGeometry&, const PointerEvent&) { return Reply::Unhandled(); }
    virtual Reply OnMouseWheel(const UiGeometry&, const PointerEvent&) { return Reply::Unhandled(); }
    virtual Reply OnPreviewKeyDown(const UiGeometry&, const KeyEvent&) { return Reply::Unhandled(); }
    virtual Reply OnKeyDown(const UiGeometry&, const KeyEvent&) { return Reply::Unhandled(); }
    virtual Reply OnKeyUp(const UiGeometry&, const KeyEvent&) { return Reply::Unhandled(); }
    virtual Reply OnKeyChar(const UiGeometry&, const CharEvent&) { return Reply::Unhandled(); }
    virtual void OnMouseEnter(const PointerEvent&) {}
    virtual void OnMouseLeave(const PointerEvent&) {}
    virtual void OnMouseCaptureLost() {}
    virtual void OnFocusReceived(FocusCause) {}
    virtual void OnFocusLost(FocusCause) {}
    // The focus path came to hold this widget (bOnPath) or let it go: focus
    // moved into or out of it or its descendants.
    virtual void OnFocusPathChanged(bool /*bOnPath*/, FocusCause) {}
    virtual bool SupportsKeyboardFocus() const { return false; }
    // Called at paint, before the widget paints, with the frame's clock.
    virtual void Tick(const UiGeometry&, double /*Now*/, float /*DeltaSeconds*/) {}

    // The text a person reads on this widget (empty for most panels): what
    // the test driver and screen readers ask for.
    virtual std::string GetReadableText() const { return {}; }

    bool IsHovered() const { return bHovered; }
    bool HasKeyboardFocus() const { return bFocused; }
    // This widget or one of its descendants has keyboard focus: it is on the
    // application's focus path.
    bool HasFocusWithin() const;
    // Where the last frame painted this widget (zero size when it did not).
    const UiGeometry& GetLastGeometry() const { return LastGeometry; }
    bool WasPainted() const { return PaintedFrame != 0 && PaintedFrame == LastFrameOfApp(); }
    std::shared_ptr<Widget> GetPaintParent() const { return PaintParent.lock(); }
    UiApp* GetApp() const { return App; }

protected:
    Widget() = default;
    virtual UiVec ComputeDesiredSize(const LayoutContext& Context) const = 0;
    // Paints this widget; the default paints the arranged children.
    virtual int32_t OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer);
    int32_t PaintChildren(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer);
    // The colour as this widget paints it: times the inherited tint, and
    // faded while disabled. Inline: asked for nearly every element painted.
    static LinearColor Painted(const PaintContext& Context, const LinearColor& Color)
    {
        LinearColor Out = MultiplyColor(Color, Context.Tint);
        if (!Context.bEnabled)
            Out.A *= 0.5f;
        return Out;
    }

private:
    friend class UiApp;
    uint64_t LastFrameOfApp() const;
    static uint64_t NextSerial();
};

// The list a paint arranges a widget's children into, for as long as it
// lives: one list for each depth of the tree, kept from frame to frame
// (each on its own, so that deeper ones added keep the outer ones in
// place), so that painting allocates nothing once the tree was seen.
// Children painted while it lives take the lists below it.
class PaintArrangement
{
public:
    PaintArrangement();
    ~PaintArrangement();
    PaintArrangement(const PaintArrangement&) = delete;
    PaintArrangement& operator=(const PaintArrangement&) = delete;
    std::vector<ArrangedChild>& Children() { return List; }

private:
    std::vector<ArrangedChild>& List;
};

template <class T, class... Args>
std::shared_ptr<T> MakeWidget(Args&&... Arguments)
{
    return std::shared_ptr<T>(new T(std::forward<Args>(Arguments)...));
}

// Visible, HitTestInvisible and SelfHitTestInvisible widgets are painted.
bool IsPaintedVisibility(Visibility Value);
}
