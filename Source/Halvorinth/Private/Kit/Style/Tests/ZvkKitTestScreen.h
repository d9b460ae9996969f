#pragma once

#include "Game/Kit/Style/Tests/ZvkKitDrawnRects.h"
#include "Game/Kit/Style/ZvkUiSoundHook.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <string>
#include <vector>

// Counts the interface sounds asked for while it lives.
struct FZvkSoundsHeard
{
    std::vector<uint8_t> Events;
    FZvkSoundsHeard()
    {
        ZvkGetUiSoundHook() = [this](uint8_t Event) { Events.push_back(Event); };
    }
    ~FZvkSoundsHeard() { ZvkGetUiSoundHook() = nullptr; }
};

// Root alone at (100, 100) of the driver's viewport, drawn once.
struct FZvkKitScreen
{
    // Asked from const helpers too.
    mutable hv::UiDriver Driver;
    explicit FZvkKitScreen(std::shared_ptr<hv::Widget> Root)
    {
        auto Column = hv::MakeWidget<hv::VerticalBox>();
        Column->AddSlot(std::move(Root)).Align(hv::HAlign::Left, hv::VAlign::Top).Pad(hv::UiMargin{100.0f});
        Driver.AddLayer(Column);
        Driver.Frame();
    }
    std::vector<FZvkDrawnRect> Rects() const { return ZvkDrawnRects(Driver.GetApp().GetDrawList()); }
    bool Drew(const std::string& Brush) const
    {
        for (const FZvkDrawnRect& Each : Rects())
            if (Each.Brush == Brush)
                return true;
        return false;
    }
    // A plain ring rectangle of that alpha (in thousandths) was drawn.
    bool DrewRingAlpha(int32_t AlphaMilli) const
    {
        for (const FZvkDrawnRect& Each : Rects())
            if (Each.AlphaMilli == AlphaMilli && Each.Brush.empty())
                return true;
        return false;
    }
    // The colour of the painted text element, or alpha -1 when none is.
    hv::LinearColor TextColor(const std::string& Text) const
    {
        hv::LinearColor Found{0, 0, 0, -1};
        for (const hv::DrawElement& Each : Driver.GetApp().GetDrawList().GetElements())
            if (Each.Kind == hv::DrawKind::Text && Each.Text == Text)
                Found = Each.Color;
        return Found;
    }
};

inline int32_t ZvkByteOf(float Channel)
{
    return static_cast<int32_t>(std::lround(Channel * 255.0f));
}
