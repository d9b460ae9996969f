/*
 * Measures a widget tree from the leaves up, then paints it from the root down. Prepass settles a
 * desired size for each widget it measures, children before parent. Paint wraps the virtual
 * OnPaint: it resolves visibility, transform, clip and enabled state, reports the widget to the
 * application, and changes the shared PaintContext for the subtree, putting it back afterwards. By
 * default OnPaint arranges the children into a per-thread list chosen by nesting depth, and the
 * highest layer used travels back up through the return values.
 */
#include "Platform/Ui/Core/ZvkWidget.h"

#include "Platform/Ui/Core/ZvkUiApp.h"

#include <atomic>
#include <memory>
#include <vector>

namespace hv
{
bool IsPaintedVisibility(Visibility Value) { return Value != Visibility::Collapsed && Value != Visibility::Hidden; }

namespace
{
// A point passes through the chain from its last link to its first: pivot to the origin, scale,
// turn, back with the translation added, then to the screen. At size 200x100, pivot 0.5,0.5 and
// scale 2, the local corner 0,0 goes to -100,-50, then -200,-100, then -100,-50.
UiAffine TurnedToScreen(const UiGeometry& Allotted, const RenderTransform& Turn)
{
    const UiVec Pivot{Turn.Pivot.X * Allotted.Size.X, Turn.Pivot.Y * Allotted.Size.Y};
    const UiAffine Local = UiAffine::Translation(Pivot + Turn.Translation)
                               .Then(UiAffine::Rotation(Turn.AngleDegrees))
                               .Then(UiAffine::Scaling(Turn.Scale))
                               .Then(UiAffine::Translation(UiVec{} - Pivot));
    return Allotted.ToScreen.Then(Local);
}
}

void Widget::Prepass(const LayoutContext& Context)
{
    PrepassVisibility = GetVisibility();
    if (PrepassVisibility == Visibility::Collapsed)
    {
        DesiredSize = {};
        return;
    }
    if (PrepassVisibility == Visibility::Hidden && bKeepsMeasureWhileHidden)
        return;
    // Children come first, since ComputeDesiredSize may read the sizes they have just stored.
    PrepassChildren(Context);
    DesiredSize = ComputeDesiredSize(Context);
}

void Widget::PrepassChildren(const LayoutContext& Context)
{
    ForEachChild([&](const std::shared_ptr<Widget>& Child) {
        if (Child)
            Child->Prepass(Context);
    });
}

void Widget::ArrangeChildren(const UiGeometry&, const LayoutContext&, std::vector<ArrangedChild>&) {}

void Widget::ForEachChild(const std::function<void(const std::shared_ptr<Widget>&)>&) const {}

uint64_t Widget::NextSerial()
{
    // fetch_add gives the value before the addition, so the first serial is 1 and 0 stays free to
    // mean none. Relaxed order is enough: only uniqueness matters.
    static std::atomic<uint64_t> Last{0};
    return Last.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint64_t Widget::LastFrameOfApp() const { return App ? App->GetFrameNumber() : 0; }

bool Widget::HasFocusWithin() const { return App && App->IsOnFocusPath(*this); }

int32_t Widget::Paint(PaintContext& Context, const UiGeometry& Allotted, const UiRect& Clip, int32_t Layer)
{
    // An unpainted widget returns the layer it was given and is neither noted nor ticked.
    const Visibility Shown = GetVisibility();
    if (!IsPaintedVisibility(Shown))
        return Layer;
    UiGeometry Geometry = Allotted;
    // Most widgets are not turned: that test stays inline, the map is made
    // apart.
    Transform.With([&](const RenderTransform& Turn) {
        if (Turn.Scale != 1.0f || Turn.AngleDegrees != 0.0f || Turn.Translation != UiVec{})
            Geometry.ToScreen = TurnedToScreen(Allotted, Turn);
    });
    const UiRect MyClip = bClipToBounds ? Clip.Intersect(Geometry.ScreenRect()) : Clip;

    // What the children's paint changes, given back after it.
    const LinearColor SavedTint = Context.Tint;
    const bool bSavedEnabled = Context.bEnabled;
    const bool bSavedHitTestBlocked = Context.bHitTestBlocked;
    const int32_t SavedParentHitEntry = Context.ParentHitEntry;
    Widget* const SavedParent = Context.Parent;
    // Each attribute is asked once here: a getter may cost.
    const bool bEnabled = Context.bEnabled && IsEnabled();
    int32_t HitEntry = -1;
    // Must run before the context changes below, so that it still sees the parent's values.
    // Whatever HitEntry holds afterwards becomes the children's parent entry.
    Context.App.NotePainted(*this, Context, Shown, bEnabled, Geometry, MyClip, Layer, HitEntry);
    Context.Tint = MultiplyColor(Context.Tint, Tint.Get());
    Context.bEnabled = bEnabled;
    // Once set, this holds for the whole subtree. SelfHitTestInvisible is left out because its
    // children still take the mouse.
    Context.bHitTestBlocked = Context.bHitTestBlocked || Shown == Visibility::HitTestInvisible;
    Context.ParentHitEntry = HitEntry;
    Context.Parent = this;
    // Visibility, transform, enabled state and tint were read above, so a change Tick makes to
    // them shows at the next paint.
    Tick(Geometry, Context.Now, Context.DeltaSeconds);
    const int32_t Top = OnPaint(Context, Geometry, MyClip, Layer);
    Context.Tint = SavedTint;
    Context.bEnabled = bSavedEnabled;
    Context.bHitTestBlocked = bSavedHitTestBlocked;
    Context.ParentHitEntry = SavedParentHitEntry;
    Context.Parent = SavedParent;
    return Top;
}

int32_t Widget::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    return PaintChildren(Context, Geometry, Clip, Layer);
}

namespace
{
thread_local std::vector<std::unique_ptr<std::vector<ArrangedChild>>> ArrangedByDepth;
thread_local size_t ArrangedDepth = 0;

// Once for each depth a tree first reaches: kept out of the taking, which
// then saves no registers.
[[gnu::noinline]] void AddArrangedList() { ArrangedByDepth.push_back(std::make_unique<std::vector<ArrangedChild>>()); }

std::vector<ArrangedChild>& TakeArrangedList()
{
    // Depth grows by one at a time, so adding a single list is enough.
    if (ArrangedByDepth.size() <= ArrangedDepth)
        AddArrangedList();
    // Already empty: each arrangement clears its list as it ends.
    return *ArrangedByDepth[ArrangedDepth++];
}
}

PaintArrangement::PaintArrangement() : List(TakeArrangedList()) {}

PaintArrangement::~PaintArrangement()
{
    // Releases the children but keeps the capacity. Arrangements must end in the reverse order of
    // their making, as scopes do, because the depth is only a count.
    List.clear();
    --ArrangedDepth;
}

int32_t Widget::PaintChildren(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    PaintArrangement Arrangement;
    std::vector<ArrangedChild>& Arranged = Arrangement.Children();
    ArrangeChildren(Geometry, LayoutContext{Context.Shaper}, Arranged);
    // Each child starts at the same Layer, not above its sibling. With Layer 3 and children
    // returning 3, 7 and 5, the result is 7.
    int32_t Top = Layer;
    for (const ArrangedChild& Each : Arranged)
        Top = std::max(Top, Each.Child->Paint(Context, Each.Geometry, Clip, Layer));
    return Top;
}
}
