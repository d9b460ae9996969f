#pragma once

#include "Platform/Ui/Core/ZvkWidget.h"

namespace hv
{
// A widget around one piece of content, placed with padding and alignment:
// the base of boxes, borders, buttons and the game's own framed panels.
class SingleChildWidget : public Widget
{
public:
    explicit SingleChildWidget(std::shared_ptr<Widget> InContent = nullptr) : Content(std::move(InContent)) {}

    std::shared_ptr<Widget> Content;
    Attribute<UiMargin> Padding;
    HAlign HorizontalAlignment = HAlign::Fill;
    VAlign VerticalAlignment = VAlign::Fill;

    void SetContent(std::shared_ptr<Widget> InContent) { Content = std::move(InContent); }
    void ForEachChild(const std::function<void(const std::shared_ptr<Widget>&)>& Visit) const override;
    void PrepassChildren(const LayoutContext& Context) override;
    void ArrangeChildren(const UiGeometry& Allotted, const LayoutContext& Context, std::vector<ArrangedChild>& Out) override;

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;
    // The content's desired size, zero without content.
    UiVec ContentDesiredSize() const;
};
}
