#pragma once
// The interface's fonts warmed through the canvas's text measurer: each
// face a font draws a text with is opened at the font's size and the
// text's characters of that face laid out, so the first frame finds them
// ready.
#include "Game/Kit/Public/Slots/ZvkUiFontFamilies.h"
#include "Platform/Public/World/ZvkCanvas.h"

#include <memory>

class FZvkCanvasFontMeasurer final : public IZvkFontMeasurer
{
public:
    // Without a measurer (text not drawn for real) nothing is measured.
    explicit FZvkCanvasFontMeasurer(std::shared_ptr<const hv::CanvasTextMeasurer> InMeasurer) : Measurer(std::move(InMeasurer)) {}

    void Measure(const FZvkFontInfo& Font, const std::u32string& Text) override;

private:
    std::shared_ptr<const hv::CanvasTextMeasurer> Measurer;
};

// The text measurer of the running engine's renderer; null without one.
std::shared_ptr<const hv::CanvasTextMeasurer> ZvkRunningTextMeasurer();
