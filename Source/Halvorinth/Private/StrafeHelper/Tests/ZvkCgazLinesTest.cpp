#include "StrafeHelper/ZvkCgazLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct FRecordingPainter : FZvkHelperPainter
{
    struct FTriangle
    {
        hv::Vector2 P[3];
        hv::LinearColor Colour;
    };
    void Line(const hv::Vector2&, const hv::Vector2&, const hv::LinearColor&, float) override {}
    void Triangle(const hv::Vector2& P0, const hv::Vector2& P1, const hv::Vector2& P2, const hv::LinearColor& C0, const hv::LinearColor&,
                  const hv::LinearColor&) override
    {
        Triangles.push_back({{P0, P1, P2}, C0});
    }
    std::vector<FTriangle> Triangles;
};

// A racer in the air at the speed along +x, holding the moves.
FZvkHelperInput AirborneInput(uint32_t Style, float Speed, int32_t Forward, int32_t Right)
{
    FZvkHelperInput Input;
    const float Origin[3] = {0.0f, 0.0f, 1000.0f};
    zvk_ps_reset(&Input.PlayerState, Origin);
    Input.PlayerState.velocity[0] = Speed;
    zvk_rules_apply_tuning(&Input.Rules, Style, nullptr);
    Input.ForwardMove = Forward;
    Input.RightMove = Right;
    return Input;
}
}

// Worked by hand from the air-strafe rules with wish speed w = 320 (a full
// key), one 8 ms command adding at most a = accel x 0.008 x w:
// min = acos(w / v) (0 while v <= w), opt = acos((w - a) / v),
// max = acos(-a / 2v); CPM's air control with forward held bounds max by
// acos(-0.01 w / v). CPM's pure side strafe caps w at 30 with a = 16.8.
TEST(ZvkCgazModel, AnglesMatchTheStrafeFormulas)
{
    struct FCase
    {
        uint32_t Style;
        float Speed;
        int32_t Forward;
        int32_t Right;
        float Min;
        float Opt;
        float MaxCos;
        float Max;
    };
    const std::vector<FCase> Cases = {
        {ZVK_STYLE_LEGACY, 320, 127, -127, 0.0f, 7.25225f, 90.0f, 90.22918f},
        {ZVK_STYLE_LEGACY, 1000, 127, -127, 71.33708f, 71.49182f, 90.0f, 90.07334f},
        {ZVK_STYLE_LEGACY, 1000, 0, 0, 71.33708f, 71.49182f, 90.0f, 90.07334f},
        {ZVK_STYLE_CPM, 320, 127, 127, 0.0f, 7.25225f, 90.0f, 90.57297f},
        {ZVK_STYLE_CPM, 1000, 127, 0, 71.33708f, 71.49182f, 90.0f, 90.18335f},
        {ZVK_STYLE_CPM, 320, 0, -127, 84.62062f, 87.63588f, 90.0f, 91.50419f},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkHelperInput Input = AirborneInput(Case.Style, Case.Speed, Case.Forward, Case.Right);
        ASSERT_FLOAT_EQ(Input.Rules.speed, 320.0f) << "the cases assume 320 u/s ground speed";
        ASSERT_FLOAT_EQ(Input.Rules.air_accelerate, 1.0f);
        FZvkCgazModel Model;
        Model.Build(Input);
        ASSERT_TRUE(Model.bValid) << Case.Style << " at " << Case.Speed;
        const std::string What = "style " + std::to_string(Case.Style) + " at " + std::to_string(Case.Speed);
        EXPECT_NEAR(Model.MinAngle, Case.Min, 2e-3) << What;
        EXPECT_NEAR(Model.OptAngle, Case.Opt, 2e-3) << What;
        EXPECT_NEAR(Model.MaxCosAngle, Case.MaxCos, 2e-3) << What;
        EXPECT_NEAR(Model.MaxAngle, Case.Max, 2e-3) << What;
    }
}

TEST(ZvkCgazModel, NothingOnTheGroundStandingStillOrInFlux)
{
    struct FCase
    {
        const char* What;
        uint32_t Style;
        float Speed;
        bool bWalking;
        bool bHasInput;
    };
    const std::vector<FCase> Cases = {{"walking", ZVK_STYLE_LEGACY, 600, true, true},
                                      {"below 1 u/s", ZVK_STYLE_LEGACY, 0.5f, false, true},
                                      {"keys unknown", ZVK_STYLE_LEGACY, 600, false, false},
                                      {"flux", ZVK_STYLE_FLUX, 600, false, true}};
    for (const FCase& Case : Cases)
    {
        FZvkHelperInput Input = AirborneInput(Case.Style, Case.Speed, 127, -127);
        Input.PlayerState.walking = Case.bWalking ? 1 : 0;
        Input.bHasInput = Case.bHasInput;
        FRecordingPainter Painter;
        FZvkHelperView View;
        View.Width = 1920;
        View.Height = 1080;
        const FZvkHelperReadout Readout = ZvkDrawCgazLines(Input, View, Painter);
        EXPECT_EQ(Readout.Triangles, 0) << Case.What;
        EXPECT_TRUE(Painter.Triangles.empty()) << Case.What;
    }
}

TEST(ZvkCgazLines, TheOptimumSitsAtTheCentreWhenTheViewAimsAtIt)
{
    // 1000 u/s in VQ3 holding W and A: the wish direction is 45 degrees
    // left of the view. Turning the view to yaw opt - 45 puts the
    // optimal angle on the screen's centre, so the inner band on that side
    // runs from x(0) = 960 to x(min - opt) with tan of a 45 degree half
    // field of view 1: x = (1 - tan(-0.15474 deg)) x 960.
    FZvkHelperInput Input = AirborneInput(ZVK_STYLE_LEGACY, 1000, 127, -127);
    const float Opt = 71.49182f;
    Input.ViewYaw = Opt - 45.0f;
    FZvkHelperView View;
    View.Width = 1920;
    View.Height = 1080;
    View.ViewYaw = Input.ViewYaw;
    View.FieldOfView = 90.0f;
    FRecordingPainter Painter;
    const FZvkHelperReadout Readout = ZvkDrawCgazLines(Input, View, Painter);
    EXPECT_EQ(Readout.KeyDirection, 1);
    EXPECT_NEAR(Readout.Speed, 1000.0f, 1e-3);
    EXPECT_EQ(Readout.Triangles, static_cast<int32_t>(Painter.Triangles.size()));

    const auto Band = [&](const hv::LinearColor& Colour, double& Left, double& Right) {
        Left = 1e9;
        Right = -1e9;
        for (const FRecordingPainter::FTriangle& T : Painter.Triangles)
            if (T.Colour == Colour)
                for (const hv::Vector2& P : T.P)
                {
                    Left = std::min(Left, P.X);
                    Right = std::max(Right, P.X);
                    EXPECT_TRUE(std::abs(P.Y - 543.0) < 1e-3 || std::abs(P.Y - 567.0) < 1e-3) << "band rows 543 to 567";
                }
    };
    double Left = 0;
    double Right = 0;
    Band({0.0f, 0.0f, 0.0f, 0.5f}, Left, Right);
    EXPECT_NEAR(Left, 960.0, 0.01);
    EXPECT_NEAR(Right, 960.0 + 960.0 * std::tan(0.15474 * M_PI / 180.0), 0.01);
    // The middle band starts at the optimum and runs 18.5 degrees to the
    // left: x(18.508 deg) = (1 - tan(18.508 deg)) x 960.
    Band({1.0f, 1.0f, 1.0f, 0.4f}, Left, Right);
    EXPECT_NEAR(Right, 960.0, 0.01);
    EXPECT_NEAR(Left, (1.0 - std::tan((90.0 - 71.49182) * M_PI / 180.0)) * 960.0, 0.05);
}
