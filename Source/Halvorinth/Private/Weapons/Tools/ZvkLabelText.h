#pragma once

#include "Platform/Scene/ZvkTextRenderComponent.h"

#include <memory>

// The text of labels standing in the world, drawn with the default font
// through FreeType at 64 pixels to the em.
class FZvkLabelTextRasterizer final : public hv::TextRasterizer
{
public:
    // Null with a sentence when FreeType cannot start.
    static std::shared_ptr<FZvkLabelTextRasterizer> Create(std::string& OutError);
    bool Rasterize(const std::string& Text, hv::TextRaster& Out) const override;

private:
    struct FFonts;
    explicit FZvkLabelTextRasterizer(std::shared_ptr<FFonts> InFonts) : Fonts(std::move(InFonts)) {}
    std::shared_ptr<FFonts> Fonts;
};

// Puts the label rasterizer in place for every text component, once; true
// when text components can draw.
bool ZvkEnsureLabelText();
