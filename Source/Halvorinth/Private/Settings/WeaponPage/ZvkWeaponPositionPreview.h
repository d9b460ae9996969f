#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Ui/Core/ZvkWidget.h"
#include "Platform/Ui/Draw/ZvkUiBrush.h"

#include <functional>
#include <memory>
#include <string>

class IZvkWeaponPreviewScene;

// The picture's size inside a box of Size: as wide as fits at the aspect
// (held to 0.5..4, 16:9 when no number), none for a box without area.
hv::UiVec ZvkWeaponPreviewPictureSize(hv::UiVec Size, float Aspect);
// The scale given when usable, else the running level's, else 3.2.
float ZvkWeaponPreviewWorldScale(float Given);

// The first-person weapon as the pending settings would show it: the
// weapon scene's picture letterboxed into the widget, a small crosshair and
// the scene's caption. The scene is made on the first paint and is driven
// only while the widget is painted.
class SZvkWeaponPositionPreview : public hv::Widget
{
public:
    hv::Attribute<FZvkPreferences> Preferences{FZvkPreferences{}};
    hv::Attribute<int32_t> WeaponSlot{2};
    hv::Attribute<float> ViewAspect{16.0f / 9.0f};
    // 0 or anything not finite and above 0: the level's.
    hv::Attribute<float> WorldScale{0.0f};
    hv::Attribute<hv::UiFontSpec> CaptionFont{hv::UiFontSpec{}};
    // Makes the scene; the weapon visuals' own unless a test brings one.
    std::function<std::shared_ptr<IZvkWeaponPreviewScene>()> MakeScene;

    const std::shared_ptr<IZvkWeaponPreviewScene>& GetScene() const { return Scene; }
    double GetLastPaintSeconds() const { return LastPaintSeconds; }
    // The last paint's caption; empty when none was drawn.
    const std::string& GetCaption() const { return Caption; }
    // The last tick found the picture still settling.
    bool WantsRepaint() const { return bWantsRepaint; }

protected:
    SZvkWeaponPositionPreview() = default;
    template <class T, class... Args>
    friend std::shared_ptr<T> hv::MakeWidget(Args&&...);

    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {354.0f, 200.0f}; }
    void Tick(const hv::UiGeometry& Geometry, double Now, float DeltaSeconds) override;
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    bool UpdateScene(hv::UiVec Picture, double Now);

    std::shared_ptr<IZvkWeaponPreviewScene> Scene;
    hv::UiBrush Picture;
    double LastPaintSeconds = -1.0;
    std::string Caption;
    bool bWantsRepaint = false;
};
