/*
 * Stacks window widgets by z and paints the moving outlines shown while a window animates. The
 * layer keeps its slots in the order they were added; z is applied when children are arranged, and
 * painting follows that arranged order from bottom to top. Desired sizes must be ready from the
 * prepass before arranging, because a slot without a size of its own falls back to them. The ghost
 * widget keeps no animation state: it reads the manager's flights at each paint and hands them to
 * a shared painting function.
 */
#include "Game/Desktop/Public/ZvkWindowLayer.h"

#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"

#include <algorithm>
#include <cmath>

// Ids must be unique, as nothing here checks for duplicates and the lookups stop at the first
// match. Position and Size are kept as attributes and read at arrange time, so bound values can
// change without adding the window again. They have the same type, so swapping them in the braces
// would still compile.
void SZvkWindowLayer::AddWindow(std::string Id, std::shared_ptr<hv::Widget> Window, hv::Attribute<hv::UiVec> Position,
                                hv::Attribute<hv::UiVec> Size, int32_t Z)
{
    Slots.push_back({std::move(Window), std::move(Id), std::move(Position), std::move(Size), Z});
}

bool SZvkWindowLayer::RemoveWindow(const std::string& Id)
{
    const auto Found = std::find_if(Slots.begin(), Slots.end(), [&](const FSlot& Slot) { return Slot.WindowId == Id; });
    if (Found == Slots.end())
        return false;
    Slots.erase(Found);
    return true;
}

// The result points into Slots, so do not keep it across AddWindow or RemoveWindow. An unknown id
// gives null.
const SZvkWindowLayer::FSlot* SZvkWindowLayer::Find(const std::string& Id) const
{
    for (const FSlot& Slot : Slots)
        if (Slot.WindowId == Id)
            return &Slot;
    return nullptr;
}

// Changes the number and leaves the slot in place; the next ArrangeChildren works out the new
// order. An unknown id is ignored.
void SZvkWindowLayer::SetWindowZ(const std::string& Id, int32_t Z)
{
    for (FSlot& Slot : Slots)
        if (Slot.WindowId == Id)
        {
            Slot.Z = Z;
            return;
        }
}

// An unknown id gives 0, which is also a valid z; ask HasWindow to tell them apart.
int32_t SZvkWindowLayer::GetWindowZ(const std::string& Id) const
{
    const FSlot* Slot = Find(Id);
    return Slot ? Slot->Z : 0;
}

bool SZvkWindowLayer::HasWindow(const std::string& Id) const
{
    return Find(Id) != nullptr;
}

// Visits in slot order, not z order, and passes empty widget pointers on, which the prepass and
// arranging skip.
void SZvkWindowLayer::ForEachChild(const std::function<void(const std::shared_ptr<hv::Widget>&)>& Visit) const
{
    for (const FSlot& Slot : Slots)
        Visit(Slot.Widget);
}

void SZvkWindowLayer::PrepassChildren(const hv::LayoutContext& Context)
{
    for (const FSlot& Slot : Slots)
        if (Slot.Widget)
            Slot.Widget->Prepass(Context);
}

namespace
{
// A width or height of zero or less means "use the desired one", decided per axis: a size of {0,
// 300} with a desired size of {420, 200} becomes {420, 300}. Collapsed windows get no entry and so
// are not painted.
void ArrangeWindow(const SZvkWindowLayer::FSlot& Slot, const hv::UiGeometry& Allotted, std::vector<hv::ArrangedChild>& Out)
{
    if (!Slot.Widget || Slot.Widget->GetVisibility() == hv::Visibility::Collapsed)
        return;
    hv::UiVec Size = Slot.Size.Get();
    const hv::UiVec Desired = Slot.Widget->GetDesiredSize();
    if (Size.X <= 0.0f)
        Size.X = Desired.X;
    if (Size.Y <= 0.0f)
        Size.Y = Desired.Y;
    Out.push_back({Slot.Widget, Allotted.Child(Slot.Position.Get(), Size)});
}
}

void SZvkWindowLayer::ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext&, std::vector<hv::ArrangedChild>& Out)
{
    // Windows are added with rising z and mostly keep it: in that order
    // already, the stable sort would leave them as they are, so they are
    // arranged as they stand.
    if (std::is_sorted(Slots.begin(), Slots.end(), [](const FSlot& Earlier, const FSlot& Later) { return Earlier.Z < Later.Z; }))
    {
        for (const FSlot& Slot : Slots)
            ArrangeWindow(Slot, Allotted, Out);
        return;
    }
    // Sorts indices and leaves Slots alone, so equal z values keep the order of adding. With z
    // values 1, 3, 2 the result is 0, 2, 1, which puts the second window last and on top.
    Order.resize(Slots.size());
    for (size_t Index = 0; Index < Order.size(); ++Index)
        Order[Index] = Index;
    ZvkStableSortInPlace(Order, [this](size_t Index) { return Slots[Index].Z; });
    for (const size_t Index : Order)
        ArrangeWindow(Slots[Index], Allotted, Out);
}

int32_t SZvkWindowLayer::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    // Reused between paints to keep its memory. ArrangeChildren appends, so it has to be emptied
    // first; emptying it again at the end keeps entries from outliving this paint.
    thread_local std::vector<hv::ArrangedChild> Arranged;
    Arranged.clear();
    ArrangeChildren(Geometry, hv::LayoutContext{Context.Shaper}, Arranged);
    // Each window wholly above every window below it.
    int32_t Top = Layer;
    bool bFirst = true;
    for (const hv::ArrangedChild& Each : Arranged)
    {
        if (Each.Geometry.ScreenRect().Intersect(Clip).IsEmpty())
            continue;
        // Paint returns the highest layer it used. With Layer 10, a first window that returns 14
        // makes the next one start at 15. Windows outside the clip take no layers, and if none is
        // visible Layer comes back unchanged.
        Top = Each.Child->Paint(Context, Each.Geometry, Clip, bFirst ? Layer : Top + 1);
        bFirst = false;
    }
    Arranged.clear();
    return Top;
}

// Returns the next free layer, not the highest one used, so ghosts can be chained by passing the
// result straight on. A rectangle under one unit wide or high paints nothing and gives Layer back.
int32_t ZvkPaintWindowGhost(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer,
                            const FZvkDesktopRect& Rect, bool bOutlineOnly, const std::string& Title, const std::string& Icon)
{
    const float W = Rect.Width(), H = Rect.Height();
    if (W < 1.0f || H < 1.0f)
        return Layer;
    const hv::LinearColor Tint = Context.Tint;
    const hv::UiGeometry Box = Geometry.Child({Rect.Left, Rect.Top}, {W, H});
    const FZvkPaintTarget Target{Box, Context.Out, Clip};
    const FZvkPixelRect R = ZvkSnapGeometryRect(Box);
    const hv::LinearColor Ring = hv::MultiplyColor(FZvkUiStyle::GetColor("GhostRing"), Tint);
    // The ring lies one pixel outside the snapped box. The top and bottom strips take the corners
    // and the side strips stop short of them, so a translucent colour is not laid twice.
    ZvkPaintRect(Target, Layer, {R.Left - 1, R.Top - 1, R.Right + 1, R.Top}, Ring, nullptr);
    ZvkPaintRect(Target, Layer, {R.Left - 1, R.Bottom, R.Right + 1, R.Bottom + 1}, Ring, nullptr);
    ZvkPaintRect(Target, Layer, {R.Left - 1, R.Top, R.Left, R.Bottom}, Ring, nullptr);
    ZvkPaintRect(Target, Layer, {R.Right, R.Top, R.Right + 1, R.Bottom}, Ring, nullptr);
    if (!bOutlineOnly)
    {
        const hv::LinearColor Border = hv::MultiplyColor(FZvkUiStyle::GetColor("GhostBorder"), Tint);
        // Two units in whole screen pixels, at least one: a scale of 1.25 gives floor(3.0) = 3, a
        // scale of 0.2 gives 0 and is raised to 1.
        const int32_t B = std::max(static_cast<int32_t>(std::floor(2.0f * Geometry.ToScreen.ScaleX() + 0.5f)), 1);
        ZvkPaintRect(Target, Layer, {R.Left, R.Top, R.Right, std::min(R.Top + B, R.Bottom)}, Border, nullptr);
        // The max keeps this strip off the top one in a very low box: with B 2 and a height of 3,
        // the top covers 0 to 2 and this one 2 to 3.
        ZvkPaintRect(Target, Layer, {R.Left, std::max(R.Top + B, R.Bottom - B), R.Right, R.Bottom}, Border, nullptr);
        ZvkPaintRect(Target, Layer, {R.Left, R.Top + B, std::min(R.Left + B, R.Right), R.Bottom - B}, Border, nullptr);
        ZvkPaintRect(Target, Layer, {std::max(R.Left + B, R.Right - B), R.Top + B, R.Right, R.Bottom - B}, Border, nullptr);
    }
    // The caption is painted with bOutlineOnly as well; that flag drops just the border.
    const int32_t StripLayer = Layer + 1;
    const float CaptionWidth = std::max(W - 4.0f, 0.0f);
    const float CaptionHeight = std::min(std::max(H - 4.0f, 0.0f), 30.0f);
    if (CaptionWidth < 1.0f || CaptionHeight < 1.0f)
        return StripLayer;
    const hv::UiGeometry Strip = Geometry.Child({Rect.Left + 2.0f, Rect.Top + 2.0f}, {CaptionWidth, CaptionHeight});
    // Icon and text are placed for a full 30 unit caption. When the ghost is lower, this clip cuts
    // them off instead of moving them.
    const hv::UiRect StripClip = Clip.Intersect(Strip.ScreenRect());
    const FZvkPaintTarget StripTarget{Strip, Context.Out, StripClip};
    int32_t Next = ZvkPaintFill(StripTarget, StripLayer, FZvkFill::Gradient("CaptionOnBase", "CaptionOnGloss"), 1.0f, Tint);
    constexpr float IconSize = 18.0f;
    const hv::UiGeometry IconBox = Strip.Child({8.0f, (30.0f - IconSize) / 2.0f}, {IconSize, IconSize});
    ZvkIconArt()->Paint(Icon, IconSize, FZvkPaintTarget{IconBox, Context.Out, StripClip}, Next, Tint);
    const float LineScale = FZvkUiStyle::UiLineScale();
    const float TextLeft = IconSize + 15.0f;
    // Centred on y 15 at any line scale: 1.2 gives a top of 6 and a height of 18.
    const hv::UiRect TextBox{TextLeft, 15.0f - 7.5f * LineScale, std::max(CaptionWidth - TextLeft, 0.0f), 15.0f * LineScale};
    const hv::UiFontSpec Font = ZvkUiWidgetFont(15.0f, true);
    const hv::UiRect Shadowed{TextBox.X + 1.0f, TextBox.Y + 1.0f, TextBox.W, TextBox.H};
    // The shadow sits one layer below the title, and its alpha follows the tint so both fade
    // together.
    Context.Out.AddText(Next + 1, Strip, StripClip, Shadowed, Title, Font, {0.0f, 0.0f, 0.0f, 0.55f * Tint.A});
    Context.Out.AddText(Next + 2, Strip, StripClip, TextBox, Title, Font, hv::MultiplyColor(FZvkUiStyle::GetColor("CaptionText"), Tint));
    return Next + 3;
}

int32_t SZvkWindowGhost::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkWindowManager* Owner = Manager.Get();
    if (!Owner)
        return Layer;
    int32_t Next = Layer;
    for (const FZvkWindowAnimation& Flight : Owner->Animations)
    {
        // A flight whose window has no record is skipped, since title and icon come from the
        // record.
        const FZvkWindowRecord* Record = Owner->FindWindowRecord(Flight.WindowId);
        if (!Record)
            continue;
        const FZvkDesktopRect Rect = FZvkWindowManager::InterpolateGhostRect(Flight.From, Flight.To, Flight.Eased, Flight.Restoring);
        // While restoring, the border is left out until Eased reaches 0.3; flights the other way
        // have it throughout.
        Next = ZvkPaintWindowGhost(Context, Geometry, Clip, Next, Rect, Flight.Restoring && Flight.Eased < 0.3f, Record->Spec.Title.Get(),
                                   Record->Spec.Icon);
    }
    return Next;
}
