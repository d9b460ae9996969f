#pragma once

#include "Platform/Ui/Core/ZvkWidget.h"

#include <string>
#include <string_view>

// The flag of a server's country, painted from plain boxes in a design
// space of 32 x 20 units whatever box it is given (scale it to show it
// larger). Codes compare without regard to letter case; DE and US have a
// flag, any other code, the empty one too, paints nothing.
class SZvkCountryFlag final : public hv::Widget
{
public:
    struct FArguments
    {
        hv::Attribute<std::string> CountryCode;
    };

    explicit SZvkCountryFlag(FArguments InArguments);
    static std::shared_ptr<SZvkCountryFlag> Make(FArguments Arguments) { return hv::MakeWidget<SZvkCountryFlag>(std::move(Arguments)); }

    // Read at every paint.
    hv::Attribute<std::string> CountryCode;

    static constexpr hv::UiVec DesignSize{32.0f, 20.0f};

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return DesignSize; }
    // The last layer used: two above Layer for the stars of the US flag.
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    // One box at X, Y of W x H design units in Color (linear), times what
    // the widget inherits.
    static void PaintBox(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer, hv::UiRect Box,
                         const hv::LinearColor& Color);
};

// "Germany" for DE, "United States" for US, "—" for the empty code, any
// other code as it is.
std::string ZvkCountryName(std::string_view Code);

// Country and city of the official server there ("Germany · Frankfurt"),
// "Location not given" for the empty code, any other code as it is.
std::string ZvkServerLocationLabel(std::string_view Code);
