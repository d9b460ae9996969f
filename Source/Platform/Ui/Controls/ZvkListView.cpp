#include "Platform/Ui/Controls/ZvkListView.h"

#include "Platform/Ui/Core/ZvkUiNavigation.h"

#include <algorithm>
#include <cmath>

namespace hv
{
ListView::ListView() { bClipToBounds = true; }

std::shared_ptr<Widget> ListView::GetGeneratedRow(int32_t Index) const
{
    const auto Found = Rows.find(Index);
    return Found == Rows.end() ? nullptr : Found->second;
}

void ListView::ForEachChild(const std::function<void(const std::shared_ptr<Widget>&)>& Visit) const
{
    if (Header)
        Visit(Header);
    for (const auto& [Index, Row] : Rows)
        Visit(Row);
}

int32_t ListView::ItemsPerRow(float Width) const
{
    return TileWidth > 0.0f ? std::max(1, static_cast<int32_t>(std::floor(Width / TileWidth))) : 1;
}

UiVec ListView::ComputeDesiredSize(const LayoutContext&) const
{
    const float Width = std::max(Header ? Header->GetDesiredSize().X : 0.0f, TileWidth);
    const int32_t Count = std::max(0, ItemCount.Get());
    const int32_t PerRow = std::max(1, LastItemsPerRow);
    return {Width, HeaderHeight() + RowHeight * static_cast<float>((Count + PerRow - 1) / PerRow)};
}

void ListView::ArrangeChildren(const UiGeometry& Allotted, const LayoutContext& Context, std::vector<ArrangedChild>& Out)
{
    const float Top = HeaderHeight();
    if (Top > 0.0f)
        Out.push_back({Header, Allotted.Child({0.0f, 0.0f}, {Allotted.Size.X, Top})});
    const int32_t Count = std::max(0, ItemCount.Get());
    const int32_t PerRow = ItemsPerRow(Allotted.Size.X);
    LastItemsPerRow = PerRow;
    const int32_t RowCount = (Count + PerRow - 1) / PerRow;
    const float View = std::max(0.0f, Allotted.Size.Y - Top);
    Scroll.Update(RowHeight * static_cast<float>(RowCount), View);
    if (RowCount == 0 || RowHeight <= 0.0f || View <= 0.0f || !OnGenerateRow)
    {
        Rows.clear();
        return;
    }
    const int32_t FirstRow = static_cast<int32_t>(std::floor(Scroll.Offset / RowHeight));
    const int32_t LastRow = std::min(RowCount - 1, static_cast<int32_t>(std::ceil((Scroll.Offset + View) / RowHeight)) - 1);
    const int32_t First = FirstRow * PerRow;
    const int32_t End = std::min(Count, (LastRow + 1) * PerRow);

    // Rows still in view are kept; the rest are let go.
    std::map<int32_t, std::shared_ptr<Widget>> InView;
    for (int32_t Index = First; Index < End; ++Index)
    {
        const auto Kept = Rows.find(Index);
        std::shared_ptr<Widget> Row = Kept != Rows.end() ? Kept->second : OnGenerateRow(Index);
        if (!Row)
            continue;
        if (Kept == Rows.end())
            Row->Prepass(Context);
        InView.emplace(Index, std::move(Row));
    }
    Rows = std::move(InView);
    const float CellWidth = TileWidth > 0.0f ? TileWidth : Allotted.Size.X;
    for (const auto& [Index, Row] : Rows)
    {
        const float X = static_cast<float>(Index % PerRow) * CellWidth;
        const float Y = Top + static_cast<float>(Index / PerRow) * RowHeight - Scroll.Offset;
        Out.push_back({Row, Allotted.Child({X, Y}, {CellWidth, RowHeight})});
    }
}

int32_t ListView::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    PaintArrangement Arrangement;
    std::vector<ArrangedChild>& Arranged = Arrangement.Children();
    ArrangeChildren(Geometry, LayoutContext{Context.Shaper}, Arranged);
    const UiRect RowsClip = Clip.Intersect(Geometry.Child({0.0f, HeaderHeight()}, {Geometry.Size.X, Geometry.Size.Y - HeaderHeight()}).ScreenRect());
    // Rows follow the header in the order of their indices.
    auto Row = Rows.begin();
    int32_t Top = Layer;
    for (const ArrangedChild& Each : Arranged)
    {
        if (Each.Child == Header)
        {
            Top = std::max(Top, Each.Child->Paint(Context, Each.Geometry, Clip, Layer + 1));
            continue;
        }
        if (Selected.contains(Row->first))
            Context.Out.AddBox(Layer, Each.Geometry, RowsClip, SelectedBrush, Painted(Context, {1, 1, 1, 1}));
        Top = std::max(Top, Each.Child->Paint(Context, Each.Geometry, RowsClip, Layer + 1));
        ++Row;
    }
    return Top;
}

int32_t ListView::ItemAt(const UiGeometry& Where, UiVec Screen) const
{
    const UiVec Local = Where.ToLocal(Screen);
    const float Y = Local.Y - HeaderHeight();
    if (Y < 0.0f || RowHeight <= 0.0f)
        return -1;
    const int32_t Row = static_cast<int32_t>(std::floor((Y + Scroll.Offset) / RowHeight));
    const int32_t Column = TileWidth > 0.0f ? static_cast<int32_t>(std::floor(Local.X / TileWidth)) : 0;
    if (Column >= LastItemsPerRow)
        return -1;
    const int32_t Index = Row * LastItemsPerRow + Column;
    return Index < ItemCount.Get() ? Index : -1;
}

void ListView::SetSelection(int32_t Index)
{
    Selected.clear();
    if (Index >= 0 && Index < ItemCount.Get())
        Selected.insert(Index);
    Anchor = Index;
    OnSelectionChanged.Execute(Index);
}

void ListView::ClearSelection()
{
    Selected.clear();
    Anchor = -1;
}

void ListView::SelectByClick(int32_t Index, const ModifierKeys& Modifiers)
{
    if (Selection == SelectionMode::Multi && Modifiers.bControl)
    {
        if (!Selected.erase(Index))
            Selected.insert(Index);
        Anchor = Index;
        OnSelectionChanged.Execute(Index);
        return;
    }
    if (Selection == SelectionMode::Multi && Modifiers.bShift && Anchor >= 0)
    {
        Selected.clear();
        for (int32_t Each = std::min(Anchor, Index); Each <= std::max(Anchor, Index); ++Each)
            Selected.insert(Each);
        OnSelectionChanged.Execute(Index);
        return;
    }
    SetSelection(Index);
}

void ListView::ScrollIntoView(int32_t Index)
{
    if (Index < 0)
        return;
    Scroll.BringIntoView(static_cast<float>(Index / std::max(1, LastItemsPerRow)) * RowHeight, RowHeight);
}

void ListView::MoveSelectionTo(int32_t Index)
{
    const int32_t Count = ItemCount.Get();
    if (Count <= 0 || Selection == SelectionMode::None)
        return;
    Index = std::clamp(Index, 0, Count - 1);
    SetSelection(Index);
    ScrollIntoView(Index);
}

Reply ListView::OnMouseButtonDown(const UiGeometry& Where, const PointerEvent& Event)
{
    const int32_t Index = ItemAt(Where, Event.ScreenPosition);
    if (Index < 0 || Event.Button != "LeftMouseButton")
        return Reply::Unhandled();
    if (Selection != SelectionMode::None)
        SelectByClick(Index, Event.Modifiers);
    return Reply::Handled().SetFocus(shared_from_this());
}

Reply ListView::OnMouseDoubleClick(const UiGeometry& Where, const PointerEvent& Event)
{
    const int32_t Index = ItemAt(Where, Event.ScreenPosition);
    if (Index < 0 || Event.Button != "LeftMouseButton")
        return Reply::Unhandled();
    OnItemDoubleClicked.Execute(Index);
    return Reply::Handled();
}

Reply ListView::OnMouseWheel(const UiGeometry&, const PointerEvent& Event)
{
    const float Before = Scroll.Offset;
    Scroll.SetOffset(Scroll.Offset - Event.WheelDelta * RowHeight * static_cast<float>(WheelRows));
    return Scroll.Offset != Before ? Reply::Handled() : Reply::Unhandled();
}

Reply ListView::OnKeyDown(const UiGeometry& Where, const KeyEvent& Event)
{
    const int32_t Current = Anchor;
    const int32_t PerRow = std::max(1, LastItemsPerRow);
    const int32_t Page = std::max(1, static_cast<int32_t>((Where.Size.Y - HeaderHeight()) / RowHeight)) * PerRow;
    // The D-pad moves through the items as the arrows do.
    const UiNavigation Direction = NavigationOfKey(Event.Key);
    int32_t Next = -2;
    if (Direction == UiNavigation::Down)
        Next = Current < 0 ? 0 : Current + PerRow;
    else if (Direction == UiNavigation::Up)
        Next = Current < 0 ? 0 : Current - PerRow;
    else if (Direction == UiNavigation::Right && TileWidth > 0.0f)
        Next = Current + 1;
    else if (Direction == UiNavigation::Left && TileWidth > 0.0f)
        Next = Current - 1;
    else if (Event.Key == "PageDown")
        Next = Current + Page;
    else if (Event.Key == "PageUp")
        Next = Current - Page;
    else if (Event.Key == "Home")
        Next = 0;
    else if (Event.Key == "End")
        Next = ItemCount.Get() - 1;
    else if (Event.Key == "Enter" && Current >= 0)
    {
        OnItemDoubleClicked.Execute(Current);
        return Reply::Handled();
    }
    if (Next == -2)
        return Reply::Unhandled();
    MoveSelectionTo(Next);
    return Reply::Handled();
}
}
