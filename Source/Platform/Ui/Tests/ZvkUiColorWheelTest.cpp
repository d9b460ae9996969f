// The colour wheel's pointer mapping (hue by angle from the right going
// anticlockwise, saturation by distance from the centre) and its colours.
#include "Platform/Ui/Controls/ZvkColorWheel.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "ZvkUiTestWidgets.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace hv;
using namespace hv::test;

TEST(UiColorWheel, APointGivesHueByAngleAndSaturationByDistance)
{
    const struct
    {
        UiVec Local;
        float Hue;
        float Saturation;
    } Cases[] = {
        {{100.0f, 50.0f}, 0.0f, 1.0f},   // right rim
        {{50.0f, 0.0f}, 90.0f, 1.0f},    // top: screen y grows downwards
        {{0.0f, 50.0f}, 180.0f, 1.0f},
        {{50.0f, 100.0f}, 270.0f, 1.0f},
        {{50.0f, 50.0f}, 0.0f, 0.0f},    // centre
        {{75.0f, 50.0f}, 0.0f, 0.5f},
        {{300.0f, 50.0f}, 0.0f, 1.0f},   // beyond the rim, as while dragging
        {{75.0f, 25.0f}, 45.0f, 0.70710677f},
        {{75.0f, 75.0f}, 315.0f, 0.70710677f},
    };
    for (const auto& Case : Cases)
    {
        float Hue = -1.0f, Saturation = -1.0f;
        ColorWheel::PickAt(Case.Local, {100.0f, 100.0f}, Hue, Saturation);
        EXPECT_NEAR(Hue, Case.Hue, 1e-3f) << Case.Local.X << "," << Case.Local.Y;
        EXPECT_NEAR(Saturation, Case.Saturation, 1e-5f) << Case.Local.X << "," << Case.Local.Y;
    }
    // A wide wheel's radius is half its smaller side.
    float Hue = 0.0f, Saturation = 0.0f;
    ColorWheel::PickAt({150.0f, 25.0f}, {200.0f, 100.0f}, Hue, Saturation);
    EXPECT_NEAR(Saturation, 1.0f, 1e-6f);
    EXPECT_NEAR(Hue, 26.565f, 1e-2f); // atan(25 / 50)
}

TEST(UiColorWheel, ColoursAreTheHexcones)
{
    const LinearColor Red = ColorWheel::HsvToDisplay(0.0f, 1.0f, 1.0f);
    EXPECT_EQ(Red, (LinearColor{1.0f, 0.0f, 0.0f, 1.0f}));
    const LinearColor Green = ColorWheel::HsvToDisplay(120.0f, 1.0f, 1.0f);
    EXPECT_EQ(Green, (LinearColor{0.0f, 1.0f, 0.0f, 1.0f}));
    const LinearColor Grey = ColorWheel::HsvToDisplay(200.0f, 0.0f, 0.5f);
    EXPECT_EQ(Grey, (LinearColor{0.5f, 0.5f, 0.5f, 1.0f}));
    // Hue 30: red full, green half way.
    EXPECT_EQ(ColorWheel::HsvToDisplay(30.0f, 1.0f, 1.0f), (LinearColor{1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(ColorWheel::HsvToDisplay(360.0f, 1.0f, 1.0f), Red);
}

TEST(UiColorWheel, APressAndADragReportPointsAndTakeFocus)
{
    UiDriver Driver;
    auto Wheel = MakeWidget<ColorWheel>();
    Wheel->Tag = "wheel";
    std::vector<std::pair<float, float>> Heard;
    Wheel->OnPicked = [&](float Hue, float Saturation) { Heard.emplace_back(Hue, Saturation); };
    Driver.AddLayer(AtTopLeft(Wheel)); // 146 x 146 by default
    Driver.Frame();

    ASSERT_TRUE(Driver.MouseDown({145.5f, 73.0f}));
    EXPECT_TRUE(Wheel->IsDragging());
    EXPECT_EQ(Driver.GetApp().GetFocusedWidget(), Wheel);
    Driver.MoveTo({73.0f, -40.0f}); // capture holds it past the edge
    Driver.MouseUp({73.0f, -40.0f});
    EXPECT_FALSE(Wheel->IsDragging());
    Driver.MoveTo({0.0f, 73.0f});
    ASSERT_EQ(Heard.size(), 2u) << "moves after the release are not picks";
    EXPECT_NEAR(Heard[0].first, 0.0f, 1e-3f);
    EXPECT_NEAR(Heard[0].second, 72.5f / 73.0f, 1e-5f);
    EXPECT_NEAR(Heard[1].first, 90.0f, 1e-3f);
    EXPECT_NEAR(Heard[1].second, 1.0f, 1e-5f);

    // The right button does nothing.
    EXPECT_FALSE(Driver.MouseDown({73.0f, 73.0f}, "RightMouseButton"));
    EXPECT_EQ(Heard.size(), 2u);
}
