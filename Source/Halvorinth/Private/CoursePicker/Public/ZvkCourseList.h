#pragma once

#include "Platform/Ui/Core/ZvkWidget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Whole cells of Size with Gap between them that fit Extent; at least 1.
int32_t ZvkGridColumnCount(float Extent, float Size, float Gap);

// Items [First, End) that have row widgets: the rows in view and Overscan
// rows either side.
struct FZvkRealisedRange
{
    int32_t First = 0;
    int32_t End = 0;
};
FZvkRealisedRange ZvkCourseListRowRange(int32_t Count, int32_t Columns, float Offset, float Extent, float Pitch, int32_t Overscan);

class SZvkCourseList;

enum class EZvkScrollBarPart : uint8_t
{
    None = 0,
    LineUp = 1,
    LineDown = 2,
    Thumb = 3,
    TrackUp = 4,
    TrackDown = 5,
};

struct FZvkCourseListBarLayout
{
    float Arrow = 0.0f;
    float Track = 0.0f;
    float ThumbLength = 0.0f;
    float ThumbStart = 0.0f;
    bool bHasThumb = false;
};

// The list's own painted scroll bar: arrows, track and a thumb that can be dragged.
class SZvkCourseListBar : public hv::Widget
{
public:
    explicit SZvkCourseListBar(std::weak_ptr<SZvkCourseList> InOwner) : Owner(std::move(InOwner)) {}

    FZvkCourseListBarLayout ComputeLayout(float Height) const;
    EZvkScrollBarPart PartAt(float LocalY, float Height) const;
    EZvkScrollBarPart GetPressedPart() const { return PressedPart; }

    hv::Reply OnMouseButtonDown(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseButtonUp(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseMove(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    void OnMouseCaptureLost() override { PressedPart = EZvkScrollBarPart::None; }
    void Tick(const hv::UiGeometry& Where, double Now, float DeltaSeconds) override;

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {18.0f, 54.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    void StepPart(EZvkScrollBarPart Part);

    std::weak_ptr<SZvkCourseList> Owner;
    EZvkScrollBarPart PressedPart = EZvkScrollBarPart::None;
    float GrabOffset = 0.0f;
    float LastPointerY = 0.0f;
    double NextRepeatTime = 0.0;
    double LastNow = 0.0;
};

// A grid of equal cells, row by row, that keeps live widgets only for the
// rows near its view: a list of ten thousand items costs what a screen shows.
// Items are known by index; the owner's factory makes the row of one.
class SZvkCourseList : public hv::Widget
{
public:
    struct FArguments
    {
        int32_t Columns = 3;
        float RowHeight = 38.0f;
        float RowGap = 2.0f;
        float ColumnGap = 12.0f;
        int32_t VisibleRows = 0;
        int32_t MinRows = 10;
        int32_t Overscan = 2;
        float WheelRows = 3.0f;
        float ScrollBarGap = 0.0f;
    };
    using FRowFactory = std::function<std::shared_ptr<hv::Widget>(int32_t Index)>;

    static std::shared_ptr<SZvkCourseList> Make(const FArguments& Arguments);

    // Drops every row; Centre >= 0 scrolls that item to the middle once measured.
    void SetItems(int32_t Count, FRowFactory Factory, int32_t Centre);
    void SetScrollOffset(float Offset, bool bAnimate);
    bool ScrollIntoView(int32_t Index, bool bCentre, bool bAnimate);
    bool ScrollByRows(float Rows, bool bAnimate);
    bool ScrollByPages(int32_t Pages, bool bAnimate);

    int32_t GetFirstVisibleIndex() const;
    int32_t GetLastVisibleIndex() const;
    float GetViewExtent() const;
    float GetContentHeight() const;
    int32_t GetPageRows() const;
    float ClampOffset(float Offset) const;

    int32_t GetColumns() const { return Columns; }
    float GetRowHeight() const { return RowHeight; }
    float GetRowGap() const { return RowGap; }
    int32_t GetItemCount() const { return ItemCount; }
    float GetScrollOffset() const { return ScrollOffset; }
    float GetTargetOffset() const { return TargetOffset; }
    const std::vector<int32_t>& GetRealisedIndices() const { return RealisedIndices; }
    // The live row of an item; null when it is not realised.
    std::shared_ptr<hv::Widget> GetRealisedRow(int32_t Index) const;
    const std::shared_ptr<SZvkCourseListBar>& GetScrollBar() const { return Bar; }

    void ForEachChild(const std::function<void(const std::shared_ptr<hv::Widget>&)>& Visit) const override;
    void PrepassChildren(const hv::LayoutContext& Context) override;
    void ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext& Context, std::vector<hv::ArrangedChild>& Out) override;
    void Tick(const hv::UiGeometry& Geometry, double Now, float DeltaSeconds) override;
    hv::Reply OnMouseWheel(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext& Context) const override;

private:
    void PrepassNewRow(const std::shared_ptr<hv::Widget>& Row) const;

    float Pitch() const { return RowHeight + RowGap; }
    int32_t RowCount() const { return ItemCount > 0 ? (ItemCount + Columns - 1) / Columns : 0; }
    void UpdateRealisedRange();
    void RefreshRows(bool bRebuildAll);
    void ApplyPending();

    int32_t Columns = 3;
    float RowHeight = 38.0f;
    float RowGap = 2.0f;
    float ColumnGap = 12.0f;
    int32_t VisibleRows = 0;
    int32_t MinRows = 10;
    int32_t Overscan = 2;
    float WheelRows = 3.0f;
    float ScrollBarGap = 0.0f;

    int32_t ItemCount = 0;
    FRowFactory RowFactory;
    float ScrollOffset = 0.0f;
    float TargetOffset = 0.0f;
    float ViewWidth = -1.0f;
    float ViewHeight = -1.0f;
    int32_t PendingIndex = -1;
    bool bPendingCentre = false;
    std::vector<int32_t> RealisedIndices;
    std::vector<std::shared_ptr<hv::Widget>> Rows;
    int32_t FirstRealised = 0;
    std::shared_ptr<SZvkCourseListBar> Bar;
    // The shaper of the last layout pass, so rows made between passes are measured at once.
    const hv::TextShaper* LastShaper = nullptr;
    uint64_t LastFrame = 0;
};
