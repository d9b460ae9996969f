#pragma once

#include "Game/Kit/Public/Slots/ZvkUiFontFamilies.h"
#include "Game/Kit/Public/Slots/ZvkUiGradients.h"

#include <memory>
#include <string_view>

namespace hv
{
class Texture2D;
}

// The interface's look as the HUD draws with it: the family of the HUD's own
// fonts, the deck's gradients and grain, and what is made ready before the
// first frame.
class IZvkHudStyle
{
public:
    virtual ~IZvkHudStyle() = default;

    // Null: the widget layer's default font.
    virtual std::shared_ptr<const FZvkFontFamily> GetXoloniumFamily() = 0;
    // Null for a name the style set does not hold.
    virtual const FZvkNamedGradient* FindGradient(std::string_view Name) = 0;
    virtual std::shared_ptr<hv::Texture2D> FindSkinTexture(std::string_view Name) = 0;
    virtual void PreloadSkinTextures() = 0;
    virtual void PrewarmFonts(IZvkFontMeasurer& Measurer) = 0;
};

// Without the style set the HUD draws in the default font, with neither
// gradients nor grain, and warms nothing.
class FZvkNullHudStyle final : public IZvkHudStyle
{
public:
    std::shared_ptr<const FZvkFontFamily> GetXoloniumFamily() override { return nullptr; }
    const FZvkNamedGradient* FindGradient(std::string_view) override { return nullptr; }
    std::shared_ptr<hv::Texture2D> FindSkinTexture(std::string_view) override { return nullptr; }
    void PreloadSkinTextures() override {}
    void PrewarmFonts(IZvkFontMeasurer&) override {}
};
