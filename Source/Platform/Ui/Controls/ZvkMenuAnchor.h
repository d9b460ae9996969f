#pragma once

#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

namespace hv
{
enum class MenuPlacement : unsigned char
{
    BelowAnchor,
    // Below, the menu's right edge on the anchor's.
    BelowAnchorRight,
    AboveAnchor,
    RightOfAnchor,
};

// Shows a menu as a pop-up beside its content while open; a click outside
// the menu closes it (a click on the anchor only closes it).
class MenuAnchor : public SingleChildWidget
{
public:
    using SingleChildWidget::SingleChildWidget;
    ~MenuAnchor() override;

    // Asked each time the menu opens; MenuContent is used when unbound.
    std::function<std::shared_ptr<Widget>()> OnGetMenuContent;
    std::shared_ptr<Widget> MenuContent;
    MenuPlacement Placement = MenuPlacement::BelowAnchor;
    // The menu is at least as wide as the anchor (a combo box's list).
    bool bFitAnchorWidth = false;
    Delegate<void(bool)> OnMenuOpenChanged;

    // Opens at the anchor as last painted; before the first paint, at it.
    void SetIsOpen(bool bOpen);
    bool IsOpen() const;
    // The menu's widget while open.
    std::shared_ptr<Widget> GetOpenMenu() const { return OpenMenu; }

protected:
    int32_t OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer) override;

private:
    void Open(UiApp& App);

    uint64_t PopupId = 0;
    bool bOpenWhenPainted = false;
    std::shared_ptr<Widget> OpenMenu;
};

// A menu at a point (a right click), closed by a click outside it.
uint64_t OpenContextMenu(UiApp& App, std::shared_ptr<Widget> Menu, UiVec At);
}
