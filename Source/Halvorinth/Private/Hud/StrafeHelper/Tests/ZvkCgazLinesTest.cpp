#include "Game/Hud/Public/ZvkCgazLines.h"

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
// SLICK strafes in the air as CPM does.
// FLUX has no closed form; its angles were worked from its blended air
// move (accel 70 at wish 30 into accel 1 at wish 320 by the projected
// speed c, stop accel 2.5 for c < 0) with a dense sweep for the optimum.
// Without friction in the air its edges are where the gain reaches 0:
// min = acos(320 / v) (0 at 320), and past 90 the strafe branch adds
// 16.8, so max = acos(-8.4 / v). MaxCos is the smaller of max and 90.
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
        float OptTolerance = 2e-3f;
    };
    const std::vector<FCase> Cases = {
        {ZVK_STYLE_LEGACY, 320, 127, -127, 0.0f, 7.25225f, 90.0f, 90.22918f},
        {ZVK_STYLE_LEGACY, 1000, 127, -127, 71.33708f, 71.49182f, 90.0f, 90.07334f},
        {ZVK_STYLE_LEGACY, 1000, 0, 0, 71.33708f, 71.49182f, 90.0f, 90.07334f},
        {ZVK_STYLE_CPM, 320, 127, 127, 0.0f, 7.25225f, 90.0f, 90.57297f},
        {ZVK_STYLE_CPM, 1000, 127, 0, 71.33708f, 71.49182f, 90.0f, 90.18335f},
        {ZVK_STYLE_CPM, 320, 0, -127, 84.62062f, 87.63588f, 90.0f, 91.50419f},
        {ZVK_STYLE_SLICK, 320, 127, 0, 0.0f, 7.25225f, 90.0f, 90.57297f},
        {ZVK_STYLE_SLICK, 1000, 127, 0, 71.33708f, 71.49182f, 90.0f, 90.18335f},
        {ZVK_STYLE_SLICK, 1000, 0, -127, 88.28087f, 89.24367f, 90.0f, 90.48129f},
        {ZVK_STYLE_FLUX, 320, 127, 0, 0.0f, 55.42205f, 90.0f, 91.50419f, 1e-2f},
        {ZVK_STYLE_FLUX, 1000, 127, 0, 71.33708f, 79.53653f, 90.0f, 90.48129f, 1e-2f},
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
        EXPECT_NEAR(Model.OptAngle, Case.Opt, Case.OptTolerance) << What;
        EXPECT_NEAR(Model.MaxCosAngle, Case.MaxCos, 2e-3) << What;
        EXPECT_NEAR(Model.MaxAngle, Case.Max, 2e-3) << What;
    }
}

TEST(ZvkCgazModel, NothingOnTheGroundStandingStillSwimmingFlyingOrOnTheHook)
{
    struct FCase
    {
        const char* What;
        void (*Change)(FZvkHelperInput&);
        bool bDrawn;
    };
    const std::vector<FCase> Cases = {
        {"in the air", [](FZvkHelperInput&) {}, true},
        {"walking", [](FZvkHelperInput& I) { I.PlayerState.walking = 1; }, false},
        {"below 1 u/s", [](FZvkHelperInput& I) { I.PlayerState.velocity[0] = 0.5f; }, false},
        {"keys unknown", [](FZvkHelperInput& I) { I.bHasInput = false; }, false},
        {"water at the feet", [](FZvkHelperInput& I) { I.PlayerState.gameplay_section.water = 1; }, true},
        {"water to the waist", [](FZvkHelperInput& I) { I.PlayerState.gameplay_section.water = 2; }, false},
        {"under water", [](FZvkHelperInput& I) { I.PlayerState.gameplay_section.water = 3; }, false},
        {"flight running",
         [](FZvkHelperInput& I) {
             I.PlayerState.gameplay_section.active = 1;
             I.PlayerState.gameplay_section.powerup_end[1] = 2147483646; // the whole run
         },
         false},
        {"flight ran out",
         [](FZvkHelperInput& I) {
             I.PlayerState.gameplay_section.active = 1;
             I.PlayerState.gameplay_section.clock = 5000;
             I.PlayerState.gameplay_section.powerup_end[1] = 4000;
         },
         true},
        {"hook pulling", [](FZvkHelperInput& I) { I.PlayerState.gameplay_section.hook_state = 2; }, false},
        {"hook flying out", [](FZvkHelperInput& I) { I.PlayerState.gameplay_section.hook_state = 1; }, true},
        {"water jump", [](FZvkHelperInput& I) { I.PlayerState.pm_flags |= ZVK_PMF_TIME_WATERJUMP; }, false},
    };
    for (const uint32_t Style : {ZVK_STYLE_LEGACY, ZVK_STYLE_FLUX})
        for (const FCase& Case : Cases)
        {
            FZvkHelperInput Input = AirborneInput(Style, 600, 127, -127);
            Case.Change(Input);
            FRecordingPainter Painter;
            FZvkHelperView View;
            View.Width = 1920;
            View.Height = 1080;
            const FZvkHelperReadout Readout = ZvkDrawCgazLines(Input, View, Painter);
            EXPECT_EQ(Readout.Triangles > 0, Case.bDrawn) << Case.What << " in style " << Style;
            EXPECT_EQ(Painter.Triangles.empty(), !Case.bDrawn) << Case.What << " in style " << Style;
        }
}

// Water at the feet slows the racer in the air by 0.008 of the full speed
// per level: at 1000 u/s level 1 leaves vf = 992. With w = 320, a = 2.56,
// v^2 - vf^2 = 15936 is at least 2aw - a^2 = 1631.8, so V2 = vf^2:
// min = acos(320 / 992), opt = acos(317.44 / 992), maxcos = acos(0) and
// max = acos(-a^2 / (2 a vf)) = acos(-2.56 / 1984).
TEST(ZvkCgazModel, WaterAtTheFeetSlowsTheSpeedTheAnglesUse)
{
    FZvkHelperInput Input = AirborneInput(ZVK_STYLE_LEGACY, 1000, 127, 0);
    Input.PlayerState.gameplay_section.water = 1;
    FZvkCgazModel Model;
    Model.Build(Input);
    ASSERT_TRUE(Model.bValid);
    EXPECT_NEAR(Model.SpeedAfterFriction, 992.0f, 1e-3);
    EXPECT_NEAR(Model.MinAngle, 71.18094f, 2e-3);
    EXPECT_NEAR(Model.OptAngle, 71.33708f, 2e-3);
    EXPECT_NEAR(Model.MaxCosAngle, 90.0f, 2e-3);
    EXPECT_NEAR(Model.MaxAngle, 90.07393f, 2e-3);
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

// Same view as above: the base angle is -71.49 degrees, so the centre band
// (-71.34..71.34) lies at -142.83..-0.15 and is clipped at the field of
// view's right edge (-45 degrees, x = 1920); the mirrored bands lie behind
// the view between -162 and -143 degrees and are not drawn. That leaves
// the centre, one inner, one middle and one outer band: 8 triangles. At
// 320 u/s the minimum angle is 0 and the centre band has nothing to draw.
TEST(ZvkCgazLines, BandsAreClippedAtTheFieldOfViewAndTheCentreIsCountedButClear)
{
    const hv::LinearColor Centre{0.0f, 0.25f, 0.25f, 0.0f};
    const auto Draw = [](float Speed, FRecordingPainter& Painter) {
        FZvkHelperInput Input = AirborneInput(ZVK_STYLE_LEGACY, Speed, 127, -127);
        Input.ViewYaw = 71.49182f - 45.0f;
        FZvkHelperView View;
        View.Width = 1920;
        View.Height = 1080;
        View.ViewYaw = Input.ViewYaw;
        View.FieldOfView = 90.0f;
        return ZvkDrawCgazLines(Input, View, Painter);
    };
    FRecordingPainter Painter;
    EXPECT_EQ(Draw(1000, Painter).Triangles, 8);
    ASSERT_EQ(Painter.Triangles.size(), 8u);
    double Left = 1e9;
    double Right = -1e9;
    int32_t CentreTriangles = 0;
    for (const FRecordingPainter::FTriangle& T : Painter.Triangles)
    {
        if (!(T.Colour == Centre))
            continue;
        ++CentreTriangles;
        for (const hv::Vector2& P : T.P)
        {
            Left = std::min(Left, P.X);
            Right = std::max(Right, P.X);
        }
    }
    EXPECT_EQ(CentreTriangles, 2);
    EXPECT_NEAR(Left, 960.0 + 960.0 * std::tan(0.15474 * M_PI / 180.0), 0.01);
    EXPECT_DOUBLE_EQ(Right, 1920.0) << "clipped at the edge of the view";

    FRecordingPainter Slow;
    Draw(320, Slow);
    for (const FRecordingPainter::FTriangle& T : Slow.Triangles)
        EXPECT_FALSE(T.Colour == Centre) << "a band between equal bounds draws nothing";
}
