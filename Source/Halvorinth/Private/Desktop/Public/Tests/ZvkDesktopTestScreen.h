#pragma once

#include "Game/Desktop/Public/Tests/ZvkDesktopContent.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

// What was painted as a rectangle, in whole screen pixels and display bytes.
struct FZvkPaintedRect
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    int32_t R = 0;
    int32_t G = 0;
    int32_t B = 0;
    // Alpha in thousandths.
    int32_t AlphaMilli = 0;
    std::string Brush;
    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
};

inline int32_t ZvkDesktopByte(float Channel)
{
    return static_cast<int32_t>(std::lround(Channel * 255.0f));
}

// The desktop's widgets headless, with the game's skin pictures and the
// desktop's icon artwork in, on a driver's 1920 x 1080 viewport.
class FZvkDesktopWidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Content.emplace();
        ASSERT_EQ(Content->Error, "");
    }
    void TearDown() override { Content.reset(); }

    // Content at (X, Y), W x H when given, drawn once.
    template <class T>
    std::shared_ptr<T> Place(std::shared_ptr<T> Content, float X, float Y, float W = -1.0f, float H = -1.0f)
    {
        auto Box = hv::MakeWidget<hv::SizeBox>(Content);
        Box->WidthOverride = W;
        Box->HeightOverride = H;
        auto Stage = hv::MakeWidget<hv::Overlay>();
        Stage->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({X, Y, 0.0f, 0.0f});
        Driver.AddLayer(Stage);
        Stages.push_back(Stage);
        Driver.Frame();
        return Content;
    }
    void ClearScreen()
    {
        for (const std::shared_ptr<hv::Widget>& Each : Stages)
            Driver.GetApp().RemoveLayer(Each);
        Stages.clear();
        Driver.Frame();
    }

    std::vector<FZvkPaintedRect> Painted() const
    {
        std::vector<FZvkPaintedRect> Out;
        for (const hv::DrawElement& Each : Driver.GetApp().GetDrawList().GetElements())
        {
            if (Each.Kind != hv::DrawKind::Box && Each.Kind != hv::DrawKind::Image)
                continue;
            const hv::UiVec TopLeft = Each.Transform.Apply({Each.Rect.X, Each.Rect.Y});
            const hv::UiVec BottomRight = Each.Transform.Apply({Each.Rect.Right(), Each.Rect.Bottom()});
            const hv::LinearColor C = Each.Color;
            Out.push_back({hv::SnapToPixel(TopLeft.X), hv::SnapToPixel(TopLeft.Y), hv::SnapToPixel(BottomRight.X), hv::SnapToPixel(BottomRight.Y),
                           ZvkDesktopByte(C.R), ZvkDesktopByte(C.G), ZvkDesktopByte(C.B), static_cast<int32_t>(std::lround(C.A * 1000.0f)),
                           Each.Brush.Name});
        }
        return Out;
    }
    // The rectangles drawn with the picture of that name (its asset is
    // named "Name.Name").
    std::vector<FZvkPaintedRect> PaintedWith(const std::string& Picture) const
    {
        std::vector<FZvkPaintedRect> Out;
        for (const FZvkPaintedRect& Each : Painted())
            if (Each.Brush.substr(0, Each.Brush.find('.')) == Picture)
                Out.push_back(Each);
        return Out;
    }
    std::vector<const hv::DrawElement*> TextsReading(const std::string& Text) const
    {
        std::vector<const hv::DrawElement*> Out;
        for (const hv::DrawElement& Each : Driver.GetApp().GetDrawList().GetElements())
            if (Each.Kind == hv::DrawKind::Text && Each.Text == Text)
                Out.push_back(&Each);
        return Out;
    }

    std::optional<FZvkDesktopContent> Content;
    // Before the widgets: they leave its popups as they go.
    mutable hv::UiDriver Driver;
    std::vector<std::shared_ptr<hv::Widget>> Stages;
};
