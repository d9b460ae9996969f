#include "Platform/Ui/Controls/ZvkHeaderRow.h"

namespace hv
{
std::vector<UiRect> HeaderRow::ColumnSlots(float Width) const
{
    float Fixed = 0.0f;
    float Weights = 0.0f;
    for (const ListColumn& Each : Columns)
    {
        if (Each.FixedWidth > 0.0f)
            Fixed += Each.FixedWidth;
        else
            Weights += Each.FillWeight;
    }
    const float Left = std::max(0.0f, Width - Fixed);
    std::vector<UiRect> Slots;
    float Pen = 0.0f;
    for (const ListColumn& Each : Columns)
    {
        const float ColumnWidth = Each.FixedWidth > 0.0f ? Each.FixedWidth : (Weights > 0.0f ? Left * Each.FillWeight / Weights : 0.0f);
        Slots.push_back({Pen, 0.0f, ColumnWidth, Height});
        Pen += ColumnWidth;
    }
    return Slots;
}

UiVec HeaderRow::ComputeDesiredSize(const LayoutContext&) const
{
    float Fixed = 0.0f;
    for (const ListColumn& Each : Columns)
        Fixed += Each.FixedWidth;
    return {Fixed, Height};
}

int32_t HeaderRow::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    Context.Out.AddBox(Layer, Geometry, Clip, Background, Painted(Context, {1, 1, 1, 1}));
    const std::vector<UiRect> Slots = ColumnSlots(Geometry.Size.X);
    const float LineHeight = Context.Shaper.LineHeight(Font);
    for (size_t Each = 0; Each < Columns.size(); ++Each)
    {
        const UiRect& Slot = Slots[Each];
        const float Width = Context.Shaper.Width(Columns[Each].Label, Font);
        Context.Out.AddText(Layer + 1, Geometry, Clip.Intersect(Geometry.Child(Slot).ScreenRect()),
                            {Slot.X + TextIndent, 0.5f * (Geometry.Size.Y - LineHeight), Width, LineHeight}, Columns[Each].Label, Font,
                            Painted(Context, TextColor));
    }
    return Layer + 1;
}

Reply HeaderRow::OnMouseButtonDown(const UiGeometry& Where, const PointerEvent& Event)
{
    if (Event.Button != "LeftMouseButton")
        return Reply::Unhandled();
    const float X = Where.ToLocal(Event.ScreenPosition).X;
    const std::vector<UiRect> Slots = ColumnSlots(Where.Size.X);
    for (size_t Each = 0; Each < Slots.size(); ++Each)
        if (X >= Slots[Each].X && X < Slots[Each].Right())
        {
            OnColumnClicked.Execute(Columns[Each].Id);
            return Reply::Handled();
        }
    return Reply::Unhandled();
}
}
