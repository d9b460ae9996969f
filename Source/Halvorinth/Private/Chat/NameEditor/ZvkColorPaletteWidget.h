#pragma once

#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <functional>
#include <memory>
#include <string>

// A grid of 24 x 5 colour cells, hue along and saturation down, at one
// brightness. Colours the caller marks unavailable are hatched, tell their
// reason as tooltip and ignore clicks. Every cell is tagged
// "PaletteCell_<column>_<row>".
class SZvkColorPalette : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        hv::Attribute<float> Brightness{1.0f};
        float CellWidth = 17.0f;
        float CellHeight = 12.0f;
        std::function<bool(const hv::LinearColor&)> IsColorDisabled;
        std::string DisabledToolTip;
        hv::Delegate<void(const hv::LinearColor&)> OnColorPicked;
    };

    explicit SZvkColorPalette(FArguments InArguments);
    static std::shared_ptr<SZvkColorPalette> Make(FArguments Arguments);

    // A cell's linear colour at an explicit brightness, without a widget.
    static hv::LinearColor ColorAt(int32_t Column, int32_t Row, float Brightness);

    // Read through the brightness getter each time, so cells follow it.
    hv::LinearColor CellColor(int32_t Column, int32_t Row) const;
    bool IsCellDisabled(int32_t Column, int32_t Row) const;
    std::string CellToolTip(int32_t Column, int32_t Row) const;

private:
    void Build(float CellWidth, float CellHeight);
    void CellClicked(int32_t Column, int32_t Row);

    hv::Attribute<float> Brightness;
    std::function<bool(const hv::LinearColor&)> IsColorDisabled;
    std::string DisabledToolTip;
    hv::Delegate<void(const hv::LinearColor&)> OnColorPicked;
};
