#include "Platform/Ui/Controls/ZvkMenuAnchor.h"

#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

namespace hv
{
MenuAnchor::~MenuAnchor()
{
    if (GetApp() && PopupId != 0)
        GetApp()->ClosePopup(PopupId);
}

bool MenuAnchor::IsOpen() const { return bOpenWhenPainted || (GetApp() && PopupId != 0 && GetApp()->IsPopupOpen(PopupId)); }

void MenuAnchor::SetIsOpen(bool bOpen)
{
    if (bOpen == IsOpen())
        return;
    if (!bOpen)
    {
        bOpenWhenPainted = false;
        if (GetApp())
            GetApp()->ClosePopup(PopupId);
        return;
    }
    if (GetApp() && WasPainted())
        Open(*GetApp());
    else
        bOpenWhenPainted = true;
}

void MenuAnchor::Open(UiApp& App)
{
    bOpenWhenPainted = false;
    std::shared_ptr<Widget> Menu = OnGetMenuContent ? OnGetMenuContent() : MenuContent;
    if (!Menu)
        return;
    const UiRect Anchor = GetLastGeometry().ScreenRect();
    if (bFitAnchorWidth)
    {
        auto Wide = MakeWidget<SizeBox>(Menu);
        Wide->MinDesiredWidth = Anchor.W;
        Menu = Wide;
    }
    Menu->Prepass(LayoutContext{App.GetShaper()});
    const UiVec Size = Menu->GetDesiredSize();
    const UiVec At = Placement == MenuPlacement::BelowAnchor        ? UiVec{Anchor.X, Anchor.Bottom()}
                     : Placement == MenuPlacement::BelowAnchorRight ? UiVec{Anchor.Right() - Size.X, Anchor.Bottom()}
                     : Placement == MenuPlacement::AboveAnchor      ? UiVec{Anchor.X, Anchor.Y - Size.Y}
                                                                    : UiVec{Anchor.Right(), Anchor.Y};
    UiApp::PopupOptions Options;
    Options.Owner = weak_from_this();
    std::weak_ptr<Widget> Self = weak_from_this();
    Options.OnDismissed = [Self] {
        if (const std::shared_ptr<Widget> Live = Self.lock())
        {
            auto* Anchored = static_cast<MenuAnchor*>(Live.get());
            Anchored->PopupId = 0;
            Anchored->OpenMenu.reset();
            Anchored->OnMenuOpenChanged.Execute(false);
        }
    };
    OpenMenu = Menu;
    PopupId = App.OpenPopup(std::move(Menu), At, std::move(Options));
    OnMenuOpenChanged.Execute(true);
}

int32_t MenuAnchor::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    const int32_t Top = PaintChildren(Context, Geometry, Clip, Layer);
    if (bOpenWhenPainted)
        Open(Context.App);
    return Top;
}

uint64_t OpenContextMenu(UiApp& App, std::shared_ptr<Widget> Menu, UiVec At) { return App.OpenPopup(std::move(Menu), At, {}); }
}
