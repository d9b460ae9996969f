#pragma once

#include "Platform/Ui/Core/ZvkWidget.h"

#include <memory>
#include <string>
#include <vector>

// A tray of modifier chips, one 16-pixel icon a key ("m:rl", "m:hook"),
// in the order given; an empty widget that takes no room for no keys.
std::shared_ptr<hv::Widget> ZvkBuildModifierChips(const std::vector<std::string>& Keys, bool bCompact);

// The skin texture's pixel size for an icon drawn Target pixels across:
// 16, 24 or 32, the nearest, the smaller on a tie.
int32_t ZvkPickModIconSize(float Target);

// One modifier icon of the board (rl, pg, fj, hs, gl, hook): the skin
// texture "T_Mod_<key>_<size>" at its own pixel size, centred on whole
// pixels whatever Size is; a missing texture draws nothing. Never takes
// the mouse.
class SZvkBoardModIcon : public hv::Widget
{
public:
    SZvkBoardModIcon(std::string InKey, float InSize);

    const std::string Key;
    const float Size;

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {Size, Size}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};
