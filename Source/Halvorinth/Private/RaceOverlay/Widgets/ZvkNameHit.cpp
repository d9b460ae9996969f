#include "Game/RaceOverlay/Widgets/ZvkNameHit.h"

#include "Platform/Ui/Core/ZvkUiApp.h"

namespace
{
constexpr float MenuMinWidth = 230.0f;
constexpr const char* RightButton = "RightMouseButton";
constexpr const char* LeftButton = "LeftMouseButton";
}

hv::Reply SZvkNameHit::OnMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    // Taken only so that the release comes here.
    if (Event.Button != RightButton || !Enabled.Get() || !MenuBuilder)
        return hv::Reply::Unhandled();
    return hv::Reply::Handled();
}

hv::Reply SZvkNameHit::OnMouseButtonUp(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    if (Event.Button != RightButton || !Enabled.Get() || !MenuBuilder)
        return hv::Reply::Unhandled();
    std::vector<FZvkMenuItem> Items = MenuBuilder();
    hv::UiApp* App = GetApp();
    if (Items.empty() || !App)
        return hv::Reply::Handled();
    // Every choice first takes the menu down, then does its own work.
    const std::shared_ptr<uint64_t> Shown = std::make_shared<uint64_t>(0);
    for (FZvkMenuItem& Item : Items)
    {
        hv::Delegate<void()> Own = std::move(Item.OnClicked);
        Item.OnClicked.Bind([App, Shown, Own] {
            App->ClosePopup(*Shown);
            Own.Execute();
        });
    }
    hv::UiApp::PopupOptions Options;
    Options.Owner = weak_from_this();
    *Shown = App->OpenPopup(ZvkMakeMenuContent(Items, MenuMinWidth), Event.ScreenPosition, std::move(Options));
    OpenMenu = *Shown;
    return hv::Reply::Handled();
}

hv::Reply SZvkNameHit::OnMouseDoubleClick(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    if (Event.Button != LeftButton || !Enabled.Get() || !OnDoubleClick)
        return hv::Reply::Unhandled();
    OnDoubleClick();
    return hv::Reply::Handled();
}
