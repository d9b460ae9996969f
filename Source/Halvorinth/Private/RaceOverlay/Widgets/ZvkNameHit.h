#pragma once

#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <functional>
#include <vector>

// A racer's name that answers a left double-click and a right-click (its
// menu at the cursor) while Enabled; the left button's single click goes on
// to the row below (selection, joining).
class SZvkNameHit : public hv::SingleChildWidget
{
public:
    using hv::SingleChildWidget::SingleChildWidget;

    hv::Attribute<bool> Enabled{false};
    std::function<void()> OnDoubleClick;
    std::function<std::vector<FZvkMenuItem>()> MenuBuilder;

    hv::Reply OnMouseButtonDown(const hv::UiGeometry& Geometry, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseButtonUp(const hv::UiGeometry& Geometry, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseDoubleClick(const hv::UiGeometry& Geometry, const hv::PointerEvent& Event) override;

    // The menu pushed last; 0 for none.
    uint64_t GetOpenMenu() const { return OpenMenu; }

private:
    uint64_t OpenMenu = 0;
};
