#pragma once

#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Platform/Ui/Panels/ZvkPanelSlot.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <memory>
#include <utility>
#include <vector>

namespace hv
{
class UiApp;
}

// Covers the game while the player joins another racer's show: a status
// line read every frame and Cancel, over a layer that takes every pointer
// event so nothing behind it reacts.
class SZvkPresentationJoin : public hv::Overlay
{
public:
    explicit SZvkPresentationJoin(std::shared_ptr<FZvkPresentationJoinOverlay> InOverlay);
    static std::shared_ptr<SZvkPresentationJoin> Make(std::shared_ptr<FZvkPresentationJoinOverlay> Overlay);

    bool SupportsKeyboardFocus() const override { return true; }
    hv::Reply OnKeyDown(const hv::UiGeometry& Where, const hv::KeyEvent& Event) override;
    hv::Reply OnMouseButtonDown(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseButtonUp(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseWheel(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;

private:
    hv::Reply Pointer(bool bPress);

    std::weak_ptr<FZvkPresentationJoinOverlay> Overlay;
};

// The join overlay's place on the viewport of App, at its layer, with the
// keyboard given to it. The playback holds it; whoever made it detaches it
// before the application goes, after which it draws nothing.
class FZvkPresentationJoinView final : public IZvkPresentationJoinView
{
public:
    explicit FZvkPresentationJoinView(hv::UiApp& InApp) : App(&InApp) {}
    ~FZvkPresentationJoinView() override { Detach(); }

    bool HasViewport() const override { return App != nullptr; }
    void Add(const std::shared_ptr<FZvkPresentationJoinOverlay>& Overlay) override;
    void Remove(const std::shared_ptr<FZvkPresentationJoinOverlay>& Overlay) override;
    void Detach();
    std::shared_ptr<SZvkPresentationJoin> GetWidget() const { return Shown.empty() ? nullptr : Shown.back().second; }

private:
    hv::UiApp* App = nullptr;
    std::vector<std::pair<std::shared_ptr<FZvkPresentationJoinOverlay>, std::shared_ptr<SZvkPresentationJoin>>> Shown;
};
