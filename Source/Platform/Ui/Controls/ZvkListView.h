#pragma once

#include "Platform/Ui/Controls/ZvkHeaderRow.h"
#include "Platform/Ui/Panels/ZvkScrollBar.h"

#include <map>
#include <set>

namespace hv
{
enum class SelectionMode : unsigned char
{
    None,
    Single,
    Multi,
};

// Rows of equal height for items 0 to ItemCount - 1, of which only those in
// view are made (by OnGenerateRow) and arranged: a list of any length costs
// what its view shows. Clicks and the arrow keys select; a double click
// activates. With TileWidth above 0 it is a tile view, as many items a row
// as fit.
class ListView : public Widget
{
public:
    ListView();

    Attribute<int32_t> ItemCount{0};
    float RowHeight = 24.0f;
    float TileWidth = 0.0f;
    std::function<std::shared_ptr<Widget>(int32_t Index)> OnGenerateRow;
    std::shared_ptr<HeaderRow> Header;
    SelectionMode Selection = SelectionMode::Single;
    UiBrush SelectedBrush = UiBrush::Color({0.2f, 0.35f, 0.6f, 1.0f});
    int32_t WheelRows = 3;
    Delegate<void(int32_t)> OnSelectionChanged;
    Delegate<void(int32_t)> OnItemDoubleClicked;

    void SetSelection(int32_t Index);
    void ClearSelection();
    bool IsSelected(int32_t Index) const { return Selected.contains(Index); }
    const std::set<int32_t>& GetSelectedItems() const { return Selected; }
    // Scrolls by the layout of the last frame so that the item is in view.
    void ScrollIntoView(int32_t Index);
    void SetScrollOffset(float Offset) { Scroll.SetOffset(Offset); }
    float GetScrollOffset() const { return Scroll.Offset; }
    void SetExternalScrollBar(const std::shared_ptr<ScrollBar>& Bar) { Scroll.Link(Bar, weak_from_this()); }
    // Drops every made row: the next frame makes them again.
    void RequestRefresh() { Rows.clear(); }
    size_t GetGeneratedRowCount() const { return Rows.size(); }
    std::shared_ptr<Widget> GetGeneratedRow(int32_t Index) const;

    void ForEachChild(const std::function<void(const std::shared_ptr<Widget>&)>& Visit) const override;
    void ArrangeChildren(const UiGeometry& Allotted, const LayoutContext& Context, std::vector<ArrangedChild>& Out) override;
    bool SupportsKeyboardFocus() const override { return true; }
    Reply OnMouseButtonDown(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnMouseDoubleClick(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnMouseWheel(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnKeyDown(const UiGeometry& Where, const KeyEvent& Event) override;

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;
    int32_t OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer) override;

private:
    float HeaderHeight() const { return Header && Header->GetVisibility() != Visibility::Collapsed ? Header->GetDesiredSize().Y : 0.0f; }
    int32_t ItemsPerRow(float Width) const;
    int32_t ItemAt(const UiGeometry& Where, UiVec Screen) const;
    void SelectByClick(int32_t Index, const ModifierKeys& Modifiers);
    void MoveSelectionTo(int32_t Index);

    std::map<int32_t, std::shared_ptr<Widget>> Rows;
    std::set<int32_t> Selected;
    int32_t Anchor = -1;
    int32_t LastItemsPerRow = 1;
    ScrollState Scroll;
};
}
