/*
 * Passes visits, the prepass, measuring and placing on to one optional piece of content; without
 * content nothing is visited or placed.
 */
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

namespace hv
{
void SingleChildWidget::ForEachChild(const std::function<void(const std::shared_ptr<Widget>&)>& Visit) const
{
    if (Content)
        Visit(Content);
}

void SingleChildWidget::PrepassChildren(const LayoutContext& Context)
{
    if (Content)
        Content->Prepass(Context);
}

UiVec SingleChildWidget::ContentDesiredSize() const { return Content ? Content->GetDesiredSize() : UiVec{}; }

UiVec SingleChildWidget::ComputeDesiredSize(const LayoutContext&) const
{
    const UiMargin Pad = Padding.Get();
    const UiVec Inner = ContentDesiredSize();
    // Padding counts without content too, so an empty widget still asks for its padding's size.
    return {Inner.X + Pad.Width(), Inner.Y + Pad.Height()};
}

void SingleChildWidget::ArrangeChildren(const UiGeometry& Allotted, const LayoutContext&, std::vector<ArrangedChild>& Out)
{
    // Visibility is asked at arrange time; collapsed content adds nothing to Out.
    if (!Content || Content->GetVisibility() == Visibility::Collapsed)
        return;
    Out.push_back({Content, Allotted.Child(AlignInside(Allotted.Size, Content->GetDesiredSize(), HorizontalAlignment, VerticalAlignment, Padding.Get()))});
}
}
