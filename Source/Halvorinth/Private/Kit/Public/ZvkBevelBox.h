#pragma once

#include "Game/Kit/Style/ZvkUiFill.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>

// A fill, a bevel look over it and the content over both, with the focus
// ring (look 25) outside the box and a dotted focus frame over the content.
// Every argument may be bound to a getter read at each paint.
class SZvkBevelBox : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        hv::Attribute<uint8_t> Bevel{uint8_t{1}};
        hv::Attribute<FZvkFill> Fill;
        hv::Attribute<hv::UiMargin> Padding;
        hv::Attribute<float> Brightness{1.0f};
        // Negative: no dotted frame.
        hv::Attribute<int32_t> FocusDotsInset{-1};
        hv::Attribute<hv::LinearColor> FocusDotsColor{hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f}};
        hv::Attribute<bool> Focused{false};
        std::shared_ptr<hv::Widget> Content;
    };

    explicit SZvkBevelBox(FArguments InArguments);
    static std::shared_ptr<SZvkBevelBox> Make(FArguments Arguments) { return hv::MakeWidget<SZvkBevelBox>(std::move(Arguments)); }

    hv::Attribute<uint8_t> Bevel;
    hv::Attribute<FZvkFill> Fill;
    hv::Attribute<float> Brightness;
    hv::Attribute<int32_t> FocusDotsInset;
    hv::Attribute<hv::LinearColor> FocusDotsColor;
    hv::Attribute<bool> Focused;

protected:
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};
