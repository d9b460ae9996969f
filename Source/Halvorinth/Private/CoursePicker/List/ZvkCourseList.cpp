/*
 * Shows a long list by building widgets only for the rows in or near the view, and draws the
 * scroll bar that moves it. Scroll requests are clamped into TargetOffset; an immediate one also
 * sets ScrollOffset, while an animated one leaves it for the list's Tick to ease along. Each
 * change of ScrollOffset leads to UpdateRealisedRange, which calls RefreshRows when a different
 * stretch of items is needed. Rows and RealisedIndices run in parallel and hold consecutive items.
 * The bar keeps no scroll position: it derives its thumb from the list and scrolls through the
 * list's own methods.
 */
#include "Game/CoursePicker/Public/ZvkCourseList.h"

#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"

#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Draw/ZvkUiBrush.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float BarWidth = 18.0f;
// Fraction of the remaining distance an animated scroll covers per 1/60 s.
constexpr float ScrollEase = 0.35f;
// Both in seconds: the wait after the press before a held part first repeats, then the wait
// between repeats.
constexpr double RepeatDelay = 0.35;
constexpr double RepeatPeriod = 0.05;
}

// N cells need N sizes but only N - 1 gaps, so one gap is added to the extent before dividing by
// size plus gap: extent 94, size 30 and gap 2 give 96 / 32 = 3. The list also uses this vertically
// to count the rows in a page.
int32_t ZvkGridColumnCount(float Extent, float Size, float Gap)
{
    // Written as negated comparisons so that NaN also ends up here and never reaches the division.
    if (!(Size > 0.0f) || !(Extent > 0.0f))
        return 1;
    const float Count = std::floor((Extent + std::max(Gap, 0.0f)) / (Size + std::max(Gap, 0.0f)));
    return std::max(1, static_cast<int32_t>(Count));
}

// Returns a half-open range of items, made of whole rows. Offset 3000, extent 600 and pitch 30 put
// rows 100 to 120 in view; an overscan of 2 widens that to 98 to 122, so with one column the
// result is 98 to 123.
FZvkRealisedRange ZvkCourseListRowRange(int32_t Count, int32_t Columns, float Offset, float Extent, float Pitch, int32_t Overscan)
{
    if (Count <= 0 || Columns <= 0 || !(Pitch > 0.0f))
        return {};
    if (!std::isfinite(Offset))
        Offset = 0.0f;
    Extent = std::max(Extent, 0.0f);
    // Rounds up so that a short last row counts: 10 items in 3 columns give 12 / 3 - 1, so row 3
    // is the last.
    const int32_t LastRow = (Count + Columns - 1) / Columns - 1;
    const int32_t First = std::clamp(static_cast<int32_t>(std::floor(Offset / Pitch)) - Overscan, 0, LastRow);
    const int32_t Last = std::min(static_cast<int32_t>(std::floor((Extent + Offset) / Pitch)) + Overscan, LastRow);
    // Taking the larger of First and Last keeps at least one row even if the offset lies outside
    // the content. The cap at Count trims a short last row: with 10 items in 3 columns, row 3 ends
    // at 10 and not at 12.
    return {First * Columns, std::min(Count, (std::max(First, Last) + 1) * Columns)};
}

// Limits the arguments once, so later code can divide by Columns and by the row step without
// checking. The bar is made after the list because it needs a weak pointer to it; a shared one
// would form a cycle, since the list owns the bar.
std::shared_ptr<SZvkCourseList> SZvkCourseList::Make(const FArguments& Arguments)
{
    std::shared_ptr<SZvkCourseList> List = hv::MakeWidget<SZvkCourseList>();
    List->Columns = std::max(Arguments.Columns, 1);
    List->RowHeight = std::max(Arguments.RowHeight, 1.0f);
    List->RowGap = std::max(Arguments.RowGap, 0.0f);
    List->ColumnGap = std::max(Arguments.ColumnGap, 0.0f);
    List->VisibleRows = std::max(Arguments.VisibleRows, 0);
    List->MinRows = std::max(Arguments.MinRows, 1);
    List->Overscan = std::clamp(Arguments.Overscan, 0, 16);
    List->WheelRows = std::max(Arguments.WheelRows, 0.0f);
    List->ScrollBarGap = std::max(Arguments.ScrollBarGap, 0.0f);
    List->Bar = hv::MakeWidget<SZvkCourseListBar>(std::weak_ptr<SZvkCourseList>(List));
    List->Bar->Tag = "CourseListScrollBar";
    // Overscan rows are arranged above and below the view, so they have to be clipped.
    List->bClipToBounds = true;
    return List;
}

// Gaps lie only between rows, none after the last: 3 rows of 30 with a gap of 2 are 94 high.
float SZvkCourseList::GetContentHeight() const
{
    const int32_t Count = RowCount();
    return Count > 0 ? Count * RowHeight + (Count - 1) * RowGap : 0.0f;
}

// The measured height once there is one. Until then it is an estimate from VisibleRows, or from
// MinRows if that is 0, so that offsets and the realised range can be worked out before the first
// Tick.
float SZvkCourseList::GetViewExtent() const
{
    if (ViewHeight > 0.0f)
        return ViewHeight;
    const int32_t Shown = VisibleRows > 0 ? VisibleRows : MinRows;
    return Shown * RowHeight + (Shown - 1) * RowGap;
}

int32_t SZvkCourseList::GetPageRows() const { return ZvkGridColumnCount(GetViewExtent(), RowHeight, RowGap); }

// The largest offset puts the last row on the view's bottom edge; content shorter than the view
// pins the offset to 0. A NaN or infinite offset becomes the top.
float SZvkCourseList::ClampOffset(float Offset) const
{
    if (!std::isfinite(Offset))
        return 0.0f;
    return std::clamp(Offset, 0.0f, std::max(0.0f, GetContentHeight() - GetViewExtent()));
}

// Gives the first item of the topmost row that is wholly in view, with half a unit of tolerance
// for rounding. At offset 15 and pitch 30, ceil(14.5 / 30) is row 1, because row 0 is cut. Returns
// -1 for an empty list.
int32_t SZvkCourseList::GetFirstVisibleIndex() const
{
    if (ItemCount <= 0)
        return -1;
    int32_t Row = static_cast<int32_t>(std::ceil((ScrollOffset - 0.5f) / Pitch()));
    // No row fits whole, as when the view is lower than a row: take the row under the view's top
    // edge instead.
    if (Row * Pitch() + RowHeight > ScrollOffset + GetViewExtent() + 0.5f)
        Row = static_cast<int32_t>(std::floor(ScrollOffset / Pitch()));
    return std::clamp(Row, 0, RowCount() - 1) * Columns;
}

int32_t SZvkCourseList::GetLastVisibleIndex() const
{
    if (ItemCount <= 0)
        return -1;
    // The last row needs no gap below it, so RowGap is added before dividing. At offset 15 with a
    // 600-high view and 30-high rows, floor(615.5 / 30) - 1 is row 19; row 20 is cut at the
    // bottom.
    int32_t Row = static_cast<int32_t>(std::floor((ScrollOffset + GetViewExtent() + RowGap + 0.5f) / Pitch())) - 1;
    // Keeps the last index from falling before the first when no row fits whole.
    Row = std::max(Row, GetFirstVisibleIndex() / Columns);
    Row = std::clamp(Row, 0, RowCount() - 1);
    return std::min(ItemCount, (Row + 1) * Columns) - 1;
}

// Every row is rebuilt, even for an unchanged count, because the old widgets came from the old
// factory. The offsets are clamped first since the realised range is computed from them. A Centre
// outside the items, such as -1, keeps the scroll position as far as the new content allows.
void SZvkCourseList::SetItems(int32_t Count, FRowFactory Factory, int32_t Centre)
{
    ItemCount = std::max(Count, 0);
    RowFactory = std::move(Factory);
    PendingIndex = -1;
    ScrollOffset = ClampOffset(ScrollOffset);
    TargetOffset = ClampOffset(TargetOffset);
    RefreshRows(true);
    if (Centre >= 0 && Centre < ItemCount)
        ScrollIntoView(Centre, true, false);
}

void SZvkCourseList::SetScrollOffset(float Offset, bool bAnimate)
{
    // A new scroll request replaces an item still waiting to be placed. ScrollIntoView has to work
    // around this, see there.
    PendingIndex = -1;
    TargetOffset = ClampOffset(Offset);
    // An animated request only sets the target; Tick moves ScrollOffset and updates the rows.
    if (!bAnimate)
    {
        ScrollOffset = TargetOffset;
        UpdateRealisedRange();
    }
}

// Without bCentre it moves the least distance that shows the whole row, and not at all if it is
// already in view. With 30-high rows and a 600-high view at the top, item 30 spans 900 to 930, so
// the offset becomes 330. Returns false only for an index outside the items.
bool SZvkCourseList::ScrollIntoView(int32_t Index, bool bCentre, bool bAnimate)
{
    if (Index < 0 || Index >= ItemCount)
        return false;
    // Before the first measurement the view's size is a guess: keep the
    // wish and place it once Tick knows the real size.
    if (ViewHeight < 0.0f)
    {
        PendingIndex = Index;
        bPendingCentre = bCentre;
    }
    const float Top = (Index / Columns) * Pitch();
    const float Extent = GetViewExtent();
    // An animated request measures from where the running scroll will end, so requests in quick
    // succession build on each other instead of on a passing position.
    const float From = bAnimate ? TargetOffset : ScrollOffset;
    float Wanted = From;
    if (bCentre)
        Wanted = Top + RowHeight * 0.5f - Extent * 0.5f;
    else if (Top < From)
        Wanted = Top;
    else if (Top + RowHeight > From + Extent)
        Wanted = Top + RowHeight - Extent;
    // SetScrollOffset clears PendingIndex, so the wish is saved around the call. Without this, the
    // item noted above would be lost before the first measurement.
    const int32_t Kept = PendingIndex;
    const bool bKeptCentre = bPendingCentre;
    SetScrollOffset(Wanted, bAnimate);
    PendingIndex = Kept;
    bPendingCentre = bKeptCentre;
    return true;
}

// Returns whether the offset, or the target if animated, really changed after clamping; at either
// end of the list a further step that way gives false.
bool SZvkCourseList::ScrollByRows(float RowsToMove, bool bAnimate)
{
    const float Before = bAnimate ? TargetOffset : ScrollOffset;
    SetScrollOffset(Before + RowsToMove * Pitch(), bAnimate);
    const float After = bAnimate ? TargetOffset : ScrollOffset;
    return std::fabs(After - Before) > 0.01f;
}

bool SZvkCourseList::ScrollByPages(int32_t Pages, bool bAnimate) { return ScrollByRows(static_cast<float>(GetPageRows() * Pages), bAnimate); }

// Realised items are consecutive, so the distance from FirstRealised is the position in Rows.
// Gives null for an item that has no widget at present.
std::shared_ptr<hv::Widget> SZvkCourseList::GetRealisedRow(int32_t Index) const
{
    if (RealisedIndices.empty() || Index < FirstRealised || Index >= FirstRealised + static_cast<int32_t>(RealisedIndices.size()))
        return nullptr;
    return Rows[static_cast<size_t>(Index - FirstRealised)];
}

// Called each Tick and on each immediate scroll, so it compares the range's start and length first
// and leaves the rows alone while they still match.
void SZvkCourseList::UpdateRealisedRange()
{
    const FZvkRealisedRange Range =
        RowFactory ? ZvkCourseListRowRange(ItemCount, Columns, ScrollOffset, GetViewExtent(), Pitch(), Overscan) : FZvkRealisedRange{};
    if (Range.First != FirstRealised || Range.End - Range.First != static_cast<int32_t>(RealisedIndices.size()))
        RefreshRows(false);
}

// Drops rows outside the range, keeps the widgets of those still inside and calls the factory for
// the rest. Going from rows 98..122 to 99..123 reuses 24 widgets and makes one. With bRebuildAll
// nothing is reused.
void SZvkCourseList::RefreshRows(bool bRebuildAll)
{
    // Noted before any row is dropped, because afterwards the focused widget can no longer be
    // found in Rows.
    int32_t Focused = -1;
    for (size_t Each = 0; Each < Rows.size(); ++Each)
        if (Rows[Each] && Rows[Each]->HasFocusWithin())
            Focused = RealisedIndices[Each];

    const FZvkRealisedRange Range =
        RowFactory ? ZvkCourseListRowRange(ItemCount, Columns, ScrollOffset, GetViewExtent(), Pitch(), Overscan) : FZvkRealisedRange{};
    // Runs backwards so that erasing an entry does not shift those still to be checked. Both
    // vectors lose the same position, which keeps them parallel.
    for (size_t Each = Rows.size(); Each-- > 0;)
        if (bRebuildAll || RealisedIndices[Each] < Range.First || RealisedIndices[Each] >= Range.End)
        {
            Rows.erase(Rows.begin() + static_cast<std::ptrdiff_t>(Each));
            RealisedIndices.erase(RealisedIndices.begin() + static_cast<std::ptrdiff_t>(Each));
        }

    std::vector<std::shared_ptr<hv::Widget>> NewRows;
    std::vector<int32_t> NewIndices;
    // What survives is one unbroken run, so its two ends describe it. With no survivors both ends
    // are Range.End, which no index in the loop reaches, so every row is made new.
    const int32_t KeptFirst = RealisedIndices.empty() ? Range.End : RealisedIndices.front();
    const int32_t KeptEnd = RealisedIndices.empty() ? Range.End : RealisedIndices.back() + 1;
    for (int32_t Index = Range.First; Index < Range.End; ++Index)
    {
        if (Index >= KeptFirst && Index < KeptEnd)
        {
            const size_t At = static_cast<size_t>(Index - KeptFirst);
            NewRows.push_back(std::move(Rows[At]));
            NewIndices.push_back(Index);
            continue;
        }
        std::shared_ptr<hv::Widget> Row = RowFactory(Index);
        PrepassNewRow(Row);
        NewRows.push_back(std::move(Row));
        NewIndices.push_back(Index);
    }
    Rows = std::move(NewRows);
    RealisedIndices = std::move(NewIndices);
    FirstRealised = RealisedIndices.empty() ? 0 : RealisedIndices.front();

    // A focused row scrolled away hands focus to the nearest row in view.
    if (Focused >= 0 && GetApp())
    {
        bool bStillFocused = false;
        for (const std::shared_ptr<hv::Widget>& Row : Rows)
            bStillFocused = bStillFocused || (Row && Row->HasFocusWithin());
        // The old item number is clamped to the visible items: if item 3 had focus and 100 to 119
        // are now visible, item 100 gets it.
        if (!bStillFocused)
            if (std::shared_ptr<hv::Widget> Row = GetRealisedRow(std::clamp(Focused, GetFirstVisibleIndex(), GetLastVisibleIndex())))
                GetApp()->SetKeyboardFocus(Row, hv::FocusCause::Navigation);
    }
}

// The wish is cleared before the call because ScrollIntoView restores whatever PendingIndex it
// finds; left set, it would scroll back to that item at every later resize.
void SZvkCourseList::ApplyPending()
{
    if (PendingIndex < 0)
        return;
    const int32_t Index = PendingIndex;
    const bool bCentre = bPendingCentre;
    PendingIndex = -1;
    ScrollIntoView(Index, bCentre, false);
}

void SZvkCourseList::Tick(const hv::UiGeometry& Geometry, double, float DeltaSeconds)
{
    // The new size is stored before ApplyPending runs, so that ScrollIntoView works with the real
    // height and does not note the item as pending again. The clamps then fit both offsets to the
    // new view.
    const bool bResized = Geometry.Size.X != ViewWidth || Geometry.Size.Y != ViewHeight;
    ViewWidth = Geometry.Size.X;
    ViewHeight = Geometry.Size.Y;
    if (bResized)
    {
        ApplyPending();
        ScrollOffset = ClampOffset(ScrollOffset);
        TargetOffset = ClampOffset(TargetOffset);
    }
    if (ScrollOffset != TargetOffset)
    {
        // Raising the remaining share to the elapsed time in 60ths of a second makes the speed
        // independent of the frame rate: one frame of 1/60 s covers 0.35 of the distance, one of
        // 1/30 s covers 1 - 0.65 * 0.65 = 0.5775, the same as two short ones.
        const float Step = 1.0f - std::pow(1.0f - ScrollEase, std::max(DeltaSeconds, 0.0f) * 60.0f);
        ScrollOffset += (TargetOffset - ScrollOffset) * Step;
        // Easing alone only creeps towards the target, so the last half unit is taken in one go
        // and the animation ends.
        if (std::fabs(TargetOffset - ScrollOffset) < 0.5f)
            ScrollOffset = TargetOffset;
    }
    UpdateRealisedRange();
}

hv::Reply SZvkCourseList::OnMouseWheel(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    if (WheelRows <= 0.0f || Event.WheelDelta == 0.0f)
        return hv::Reply::Unhandled();
    // A positive wheel delta moves towards the top. The event counts as handled even when the list
    // is already at its end.
    ScrollByRows(-Event.WheelDelta * WheelRows, true);
    return hv::Reply::Handled();
}

void SZvkCourseList::ForEachChild(const std::function<void(const std::shared_ptr<hv::Widget>&)>& Visit) const
{
    Visit(Bar);
    for (const std::shared_ptr<hv::Widget>& Row : Rows)
        if (Row)
            Visit(Row);
}

// A row made between two prepass runs would otherwise be arranged unmeasured, so it is measured at
// once with the shaper and frame of the last run. Before the first run there is no shaper, and
// PrepassChildren measures the row later.
void SZvkCourseList::PrepassNewRow(const std::shared_ptr<hv::Widget>& Row) const
{
    if (Row && LastShaper)
        Row->Prepass(hv::LayoutContext{*LastShaper, LastFrame});
}

void SZvkCourseList::PrepassChildren(const hv::LayoutContext& Context)
{
    LastShaper = &Context.Shaper;
    LastFrame = Context.Frame;
    Bar->Prepass(Context);
    for (const std::shared_ptr<hv::Widget>& Row : Rows)
        if (Row)
            Row->Prepass(Context);
}

// Asks for a height only if VisibleRows is set; otherwise the height is left to the parent.
// MinRows plays no part here, and the width covers just the bar.
hv::UiVec SZvkCourseList::ComputeDesiredSize(const hv::LayoutContext&) const
{
    const float Height = VisibleRows > 0 ? VisibleRows * RowHeight + (VisibleRows - 1) * RowGap : 0.0f;
    return {BarWidth, Height};
}

void SZvkCourseList::ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext&, std::vector<hv::ArrangedChild>& Out)
{
    const float W = Allotted.Size.X;
    const float H = Allotted.Size.Y;
    if (Bar->GetVisibility() != hv::Visibility::Collapsed)
    {
        const float B = std::min(W, BarWidth);
        Out.push_back({Bar, Allotted.Child({W - B, 0.0f}, {B, H})});
    }
    // The bar's width stays reserved even when the bar is collapsed, so rows keep their width.
    // With W 400, a bar gap of 2 and three columns 4 apart, 380 is available and each cell is (380
    // - 8) / 3 = 124 wide.
    const float Available = std::max(W - BarWidth - ScrollBarGap, 1.0f);
    const float CellWidth = std::max((Available - (Columns - 1) * ColumnGap) / Columns, 1.0f);
    // Whole pixels, so rows do not shimmer while an animated scroll moves them.
    const float Scale = std::max(std::fabs(Allotted.ToScreen.Apply({1.0f, 0.0f}).X - Allotted.ToScreen.Apply({0.0f, 0.0f}).X), 0.0001f);
    // Rounds in screen pixels and converts back: at scale 2, offset 10.3 is 20.6 pixels, rounded
    // to 21, giving 10.5. ScrollOffset itself stays unrounded so that the easing loses nothing.
    const float Snapped = std::floor(ScrollOffset * Scale + 0.5f) / Scale;
    for (size_t Each = 0; Each < Rows.size(); ++Each)
    {
        const std::shared_ptr<hv::Widget>& Row = Rows[Each];
        if (!Row || Row->GetVisibility() == hv::Visibility::Collapsed)
            continue;
        const int32_t Index = RealisedIndices[Each];
        const float X = (Index % Columns) * (CellWidth + ColumnGap);
        const float Y = (Index / Columns) * Pitch() - Snapped;
        Out.push_back({Row, Allotted.Child({X, Y}, {CellWidth, RowHeight})});
    }
}

// Lengths are in the bar's local units. Painting, hit testing and dragging all use this one
// layout, so what is drawn is also what can be hit. Without an owner, or with nothing to scroll,
// there is no thumb.
FZvkCourseListBarLayout SZvkCourseListBar::ComputeLayout(float Height) const
{
    FZvkCourseListBarLayout Layout;
    // Below a height of 36 the arrows share the bar equally and leave no track: a height of 20
    // gives two arrows of 10.
    Layout.Arrow = std::min(std::max(Height, 0.0f) * 0.5f, 18.0f);
    Layout.Track = std::max(Height - 2.0f * Layout.Arrow, 0.0f);
    Layout.ThumbStart = Layout.Arrow;
    const std::shared_ptr<SZvkCourseList> List = Owner.lock();
    if (!List)
        return Layout;
    const float Extent = List->GetViewExtent();
    const float Content = List->GetContentHeight();
    if (Layout.Track > 0.0f && Extent > 0.0f && Content > Extent)
    {
        // The thumb's share of the track is the view's share of the content, but at least 18 or
        // the whole track: 564 * 600 / 300000 is 1.128, so 18 is used. The thumb start then
        // travels over the remaining 546.
        Layout.ThumbLength = std::max(std::min(Layout.Track, Layout.Track * Extent / Content), std::min(Layout.Track, 18.0f));
        const float Fraction = std::clamp(List->GetScrollOffset() / (Content - Extent), 0.0f, 1.0f);
        Layout.ThumbStart = Layout.Arrow + (Layout.Track - Layout.ThumbLength) * Fraction;
    }
    Layout.bHasThumb = Layout.ThumbLength > 0.0f;
    return Layout;
}

// The arrows are tested first and so win over the rest. Each part includes its upper edge and
// excludes its lower one, so a position belongs to exactly one part. Without a thumb the track is
// None and a press there scrolls nothing.
EZvkScrollBarPart SZvkCourseListBar::PartAt(float LocalY, float Height) const
{
    const FZvkCourseListBarLayout Layout = ComputeLayout(Height);
    if (LocalY < Layout.Arrow)
        return EZvkScrollBarPart::LineUp;
    if (LocalY >= Height - Layout.Arrow)
        return EZvkScrollBarPart::LineDown;
    if (!Layout.bHasThumb)
        return EZvkScrollBarPart::None;
    if (LocalY < Layout.ThumbStart)
        return EZvkScrollBarPart::TrackUp;
    if (LocalY >= Layout.ThumbStart + Layout.ThumbLength)
        return EZvkScrollBarPart::TrackDown;
    return EZvkScrollBarPart::Thumb;
}

// Steps are immediate, not animated, so the thumb is already in its new place when Tick next
// compares it with the pointer. Thumb and None do nothing here.
void SZvkCourseListBar::StepPart(EZvkScrollBarPart Part)
{
    const std::shared_ptr<SZvkCourseList> List = Owner.lock();
    if (!List)
        return;
    if (Part == EZvkScrollBarPart::LineUp)
        List->ScrollByRows(-1.0f, false);
    else if (Part == EZvkScrollBarPart::LineDown)
        List->ScrollByRows(1.0f, false);
    else if (Part == EZvkScrollBarPart::TrackUp)
        List->ScrollByPages(-1, false);
    else if (Part == EZvkScrollBarPart::TrackDown)
        List->ScrollByPages(1, false);
}

hv::Reply SZvkCourseListBar::OnMouseButtonDown(const hv::UiGeometry& Where, const hv::PointerEvent& Event)
{
    if (Event.Button != "LeftMouseButton")
        return hv::Reply::Unhandled();
    const float Y = Where.ToLocal(Event.ScreenPosition).Y;
    PressedPart = PartAt(Y, Where.Size.Y);
    LastPointerY = Y;
    // Remembers where on the thumb it was grabbed, so it does not jump to the pointer on the first
    // move. Any other part takes its first step right away.
    if (PressedPart == EZvkScrollBarPart::Thumb)
        GrabOffset = Y - ComputeLayout(Where.Size.Y).ThumbStart;
    else
        StepPart(PressedPart);
    // Uses the time of the bar's last Tick, the same clock that Tick later compares against.
    NextRepeatTime = LastNow + RepeatDelay;
    return hv::Reply::Handled().CaptureMouse(shared_from_this());
}

hv::Reply SZvkCourseListBar::OnMouseButtonUp(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    if (Event.Button != "LeftMouseButton" || PressedPart == EZvkScrollBarPart::None)
        return hv::Reply::Unhandled();
    PressedPart = EZvkScrollBarPart::None;
    return hv::Reply::Handled().ReleaseMouseCapture();
}

hv::Reply SZvkCourseListBar::OnMouseMove(const hv::UiGeometry& Where, const hv::PointerEvent& Event)
{
    // Updated whichever part is held, because Tick uses it to see whether the pointer is still on
    // a held arrow or track.
    LastPointerY = Where.ToLocal(Event.ScreenPosition).Y;
    if (PressedPart != EZvkScrollBarPart::Thumb)
        return hv::Reply::Unhandled();
    const std::shared_ptr<SZvkCourseList> List = Owner.lock();
    const FZvkCourseListBarLayout Layout = ComputeLayout(Where.Size.Y);
    if (!List || !Layout.bHasThumb)
        return hv::Reply::Handled();
    const float Free = Layout.Track - Layout.ThumbLength;
    // Inverts the thumb placement in ComputeLayout. Grabbed 9 below its top and dragged to 600
    // with 18-high arrows, (600 - 9 - 18) / 546 exceeds 1 and is clamped to the end of the list. A
    // thumb that fills the track has no travel, hence the check against dividing by zero.
    const float Fraction = Free > 0.0f ? std::clamp((LastPointerY - GrabOffset - Layout.Arrow) / Free, 0.0f, 1.0f) : 0.0f;
    List->SetScrollOffset(Fraction * (List->GetContentHeight() - List->GetViewExtent()), false);
    return hv::Reply::Handled();
}

void SZvkCourseListBar::Tick(const hv::UiGeometry& Where, double Now, float)
{
    LastNow = Now;
    if (PressedPart == EZvkScrollBarPart::None || PressedPart == EZvkScrollBarPart::Thumb || Now < NextRepeatTime)
        return;
    // A held arrow or track repeats while the pointer stays on that part.
    if (PartAt(LastPointerY, Where.Size.Y) == PressedPart)
        StepPart(PressedPart);
    // Counted from now and not from the missed time, so a slow frame gives one step and no burst
    // to catch up. Paging stops once the thumb arrives under the pointer, since that position is
    // then no longer track.
    NextRepeatTime = Now + RepeatPeriod;
}

namespace
{
// A part of the bar as a button: the metal gradient under the raised look,
// or the pressed look while held.
void PaintButtonPart(const FZvkPaintTarget& Bar, const FZvkPixelRect& Snapped, float Scale, const FZvkPixelRect& Part, bool bPressed,
                     int32_t Layer, const hv::LinearColor& Tint)
{
    // Part is in screen pixels while a child geometry takes the bar's local units, so the bar's
    // origin is subtracted and the scale divided out.
    const hv::UiGeometry Child = Bar.Geometry.Child(
        {static_cast<float>(Part.Left - Snapped.Left) / Scale, static_cast<float>(Part.Top - Snapped.Top) / Scale},
        {static_cast<float>(Part.Width()) / Scale, static_cast<float>(Part.Height()) / Scale});
    ZvkPaintFillAndBevel(FZvkPaintTarget{Child, Bar.Elements, Bar.Clip}, Layer, bPressed ? 3 : 1, FZvkFill::Gradient("MetalButton"), 1.0f, Tint);
}
}

// Paints from the ground upwards on Layer to Layer + 6 and returns the layer after that; a bar
// under two pixels wide or high paints nothing and returns Layer unchanged.
int32_t SZvkCourseListBar::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkPaintTarget Target{Geometry, Context.Out, Clip};
    const FZvkPixelRect Bar = ZvkSnapGeometryRect(Geometry);
    if (Bar.Width() < 2 || Bar.Height() < 2)
        return Layer;
    const float S = std::max(Geometry.ToScreen.ScaleX(), 0.0001f);
    const FZvkCourseListBarLayout Layout = ComputeLayout(Geometry.Size.Y);
    const hv::LinearColor& Tint = Context.Tint;
    const auto Tinted = [&](const char* Name) { return hv::MultiplyColor(FZvkUiStyle::GetColor(Name), Tint); };
    // Every inner edge goes through this rounding, so neighbouring parts that share an edge land
    // on the same pixel row without a seam.
    const auto PixelY = [&](float Local) { return static_cast<int32_t>(std::floor(Local * S + static_cast<float>(Bar.Top) + 0.5f)); };

    ZvkPaintRect(Target, Layer, Bar, Tinted("ScrollGround"), nullptr);
    ZvkPaintRect(Target, Layer + 1, Bar, Tinted("ScrollChecker"), FZvkUiStyle::CheckerBrush());
    // Black stays black under any tint, so only the tint's alpha is applied.
    const hv::LinearColor Edge{0.0f, 0.0f, 0.0f, 0.6f * Tint.A};
    ZvkPaintRect(Target, Layer + 2, {Bar.Left, Bar.Top, Bar.Right, Bar.Top + 1}, Edge, nullptr);
    ZvkPaintRect(Target, Layer + 2, {Bar.Left, Bar.Top, Bar.Left + 1, Bar.Bottom}, Edge, nullptr);

    const int32_t UpEnd = PixelY(Layout.Arrow);
    const int32_t DownStart = PixelY(Geometry.Size.Y - Layout.Arrow);
    const int32_t ThumbTop = PixelY(Layout.ThumbStart);
    const int32_t ThumbBottom = PixelY(Layout.ThumbStart + Layout.ThumbLength);
    if (Layout.bHasThumb)
    {
        // The stretch a held track press pages through.
        FZvkPixelRect Track;
        if (PressedPart == EZvkScrollBarPart::TrackUp)
            Track = {Bar.Left, UpEnd, Bar.Right, ThumbTop};
        else if (PressedPart == EZvkScrollBarPart::TrackDown)
            Track = {Bar.Left, ThumbBottom, Bar.Right, DownStart};
        if (Track.Height() > 0)
            ZvkPaintRect(Target, Layer + 2, Track, {0.0f, 0.0f, 0.0f, 0.45f * Tint.A}, nullptr);
    }
    const bool bUpHeld = PressedPart == EZvkScrollBarPart::LineUp;
    const bool bDownHeld = PressedPart == EZvkScrollBarPart::LineDown;
    if (UpEnd > Bar.Top)
        PaintButtonPart(Target, Bar, S, {Bar.Left, Bar.Top, Bar.Right, UpEnd}, bUpHeld, Layer + 3, Tint);
    if (Bar.Bottom > DownStart)
        PaintButtonPart(Target, Bar, S, {Bar.Left, DownStart, Bar.Right, Bar.Bottom}, bDownHeld, Layer + 3, Tint);

    // Five bars an arrow, dimmed while there is nothing to scroll; a held
    // arrow's glyph moves a unit right and down.
    const hv::LinearColor Glyph = Tinted(Layout.bHasThumb ? "ScrollArrow" : "Dim");
    const int32_t Unit = std::max(static_cast<int32_t>(std::floor(S + 0.5f)), 1);
    const int32_t Box = UpEnd - Bar.Top;
    // Centres the five bars in the arrow box: at scale 1 an 18-pixel box leaves 13, so the glyph
    // starts 6 pixels down.
    const int32_t Inset = static_cast<int32_t>(std::floor(static_cast<float>(std::max(Box - 5 * Unit, 0)) * 0.5f));
    const int32_t Centre = static_cast<int32_t>(std::floor(static_cast<float>(Bar.Left + Bar.Right) * 0.5f + 0.5f));
    if (Box >= 5 * Unit)
        for (int32_t Index = 0; Index < 5; ++Index)
        {
            // Half widths grow with the index: at scale 1 they are 1, 2, 2, 3 and 4 pixels. The up
            // arrow stacks them downwards, the down arrow uses 4 - Index to stack them the other
            // way.
            const int32_t Half = static_cast<int32_t>(std::floor(static_cast<float>(Index + 1) * 0.8f * S + 0.5f));
            const int32_t UpShift = bUpHeld ? Unit : 0;
            const int32_t DownShift = bDownHeld ? Unit : 0;
            const int32_t UpY = Bar.Top + Inset + Index * Unit + UpShift;
            const int32_t DownY = DownStart + Inset + (4 - Index) * Unit + DownShift;
            ZvkPaintRect(Target, Layer + 6, {Centre - Half + UpShift, UpY, Centre + Half + UpShift, UpY + Unit}, Glyph, nullptr);
            ZvkPaintRect(Target, Layer + 6, {Centre - Half + DownShift, DownY, Centre + Half + DownShift, DownY + Unit}, Glyph, nullptr);
        }

    if (Layout.bHasThumb)
    {
        // Keeps the thumb off the arrow buttons after rounding; a remainder under two pixels is
        // not drawn.
        const int32_t Top = std::max(ThumbTop, UpEnd);
        const int32_t Bottom = std::min(ThumbBottom, DownStart);
        if (Bottom - Top >= 2)
            PaintButtonPart(Target, Bar, S, {Bar.Left, Top, Bar.Right, Bottom}, false, Layer + 3, Tint);
    }
    return Layer + 7;
}
