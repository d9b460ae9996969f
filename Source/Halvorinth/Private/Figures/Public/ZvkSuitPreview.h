#pragma once

#include "Game/Profile/Public/ZvkSurfaceColors.h"
#include "Platform/Ui/Core/ZvkWidget.h"
#include "Platform/Ui/Draw/ZvkUiBrush.h"

#include <memory>
#include <string>

class FZvkSuitPreviewScene;

// The roster's id and shown name of a character id (ASCII case ignored;
// the roster's first row for an id it does not know).
std::string ZvkRosterCharacterId(const std::string& Id);
std::string ZvkRosterCharacterName(const std::string& Id);

// The player's figure in its suit, turned by dragging: the picture of a
// studio scene made for the character, or, without a character or while
// the scene cannot draw, a studio backdrop and pedestal painted here.
class SZvkSuitPreview : public hv::Widget
{
public:
    static constexpr float DefaultYaw = 25.0f;

    hv::Attribute<std::string> Character{std::string()};
    hv::Attribute<hv::LinearColor> GlowColor{hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f}};
    hv::Attribute<FZvkSurfaceColors> Colors{FZvkSurfaceColors{}};
    hv::Attribute<bool> ShowTimingBand{false};

    // Not a number is ignored; any other is wrapped into -180..180.
    void SetYaw(float Degrees);
    float GetYaw() const { return Yaw; }
    bool IsDragging() const { return bDragging; }
    const std::shared_ptr<FZvkSuitPreviewScene>& GetScene() const { return Scene; }
    // The last paint showed the scene's picture (else the painted studio).
    bool ShowedScene() const { return bShowedScene; }
    // Captures the scene took so far; 0 without a scene.
    int32_t GetSceneCaptureCount() const;

protected:
    SZvkSuitPreview();
    template <class T, class... Args>
    friend std::shared_ptr<T> hv::MakeWidget(Args&&...);

    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {360.0f, 400.0f}; }
    hv::Reply OnMouseButtonDown(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseButtonUp(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseDoubleClick(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseMove(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    void OnMouseCaptureLost() override;
    void Tick(const hv::UiGeometry& Geometry, double Now, float DeltaSeconds) override;
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    bool UpdateScene(hv::UiVec Size, double Now);
    int32_t PaintStudio(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) const;

    std::shared_ptr<FZvkSuitPreviewScene> Scene;
    std::string SceneCharacter;
    hv::UiBrush Picture;
    double LastPaintSeconds = -1.0;
    float Yaw = DefaultYaw;
    bool bDragging = false;
    hv::UiVec LastMouse;
    bool bShowedScene = false;
};
