#pragma once

#include "Game/Hud/Public/ZvkHudFonts.h"
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Public/World/ZvkCanvas.h"
#include "Platform/Ui/Core/ZvkWidget.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"

#include <functional>
#include <memory>
#include <string>

// The live HUD sample beside the HUD settings: the race HUD's own panels,
// drawn from the pending preferences on every paint, so an edit shows
// before Apply. A leaf that takes no clicks.
class SZvkHudPreview : public hv::Widget
{
public:
    using FGetter = std::function<FZvkPreferences()>;

    static std::shared_ptr<SZvkHudPreview> Make(const FZvkPreferences& Initial, FGetter Getter);

    // The preferences the last paint drew (the initial ones before that).
    const FZvkPreferences& Shown() const { return Prefs; }
    // Where the sample's arrow comes from; null leaves the keys out.
    void SetArrow(std::shared_ptr<hv::Texture> InArrow) { Arrow = std::move(InArrow); }
    // The race HUD's drawing of the last paint, in the preview's own pixels.
    const hv::Canvas& LastCanvas() const { return Scratch; }

    // The size the page gives it: a 16:9 screen.
    static constexpr float PreferredWidth = 480.0f;
    static constexpr float PreferredHeight = 270.0f;

protected:
    SZvkHudPreview(const FZvkPreferences& Initial, FGetter InGetter);
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {PreferredWidth, PreferredHeight}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    FZvkPreferences Prefs;
    FGetter Getter;
    FZvkHudFonts Fonts;
    std::shared_ptr<hv::Texture> Arrow;
    hv::Canvas Scratch{0, 0};
};

namespace hv
{
class TextShaper;
}

// Measures a canvas's texts as the widgets draw them: in the interface
// font at the text's pixel size, whatever face the canvas names. The
// shaper must outlive it.
class FZvkWidgetTextMeasurer final : public hv::CanvasTextMeasurer
{
public:
    explicit FZvkWidgetTextMeasurer(const hv::TextShaper& InShaper) : Shaper(&InShaper) {}
    bool Measure(const std::string& Text, const std::string& FontPath, double PixelSize, double& OutWidth, double& OutHeight) const override;

private:
    const hv::TextShaper* Shaper;
};

// The dark screen the sample stands on.
inline constexpr hv::LinearColor ZvkHudPreviewBackdrop{0.02f, 0.03f, 0.045f, 1.0f};

// A canvas's items as draw-list elements in the widget's space, from its
// top left, on Layer; every colour is multiplied by Tint.
void ZvkPaintCanvasItems(const hv::Canvas& Source, hv::DrawList& Out, const hv::UiGeometry& Where, const hv::UiRect& Clip, int32_t Layer,
                         const hv::LinearColor& Tint);

// The line under the preview: which strafe helper shows ("Classic lines",
// "CGaz" or "Helper off"), the speedometer's layout name (the layout held
// to 0..2) with its size, and the crosshair ("off", "Dynamic" or
// "Centered").
std::string ZvkHudPreviewHelperText(const FZvkPreferences& Prefs);
std::string ZvkHudPreviewSpeedometerText(const FZvkPreferences& Prefs);
std::string ZvkHudPreviewCrosshairText(const FZvkPreferences& Prefs);
