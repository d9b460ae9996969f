/*
 * Works out which angles between the wish direction and the velocity add speed for a strafing
 * player, and paints them as coloured strips just below mid-screen. ZvkDrawCgazLines has
 * FZvkCgazModel::Build fill in the model, which gets its limits from the closed form in
 * SolveAngles or, for ZVK_STYLE_FLUX, from a bisection on the library's gain. The limits are
 * unsigned degrees measured from the velocity; drawing mirrors them and shifts them by the current
 * view.
 */
#include "Game/Hud/Public/ZvkCgazLines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;

float AcosDegrees(double Cosine)
{
    return static_cast<float>(std::acos(Cosine) * DegreesPerRadian);
}

bool IsCpmLike(uint32_t Style)
{
    return Style == ZVK_STYLE_CPM || Style == ZVK_STYLE_SLICK;
}
}

// Law of cosines: the angle at which adding a vector of length C to one of length B gives a
// squared length of A - D * D. With A = 160000, B = 400, C = 2.56 and D = 0, N is -6.55 and Den is
// 2048, so the result is about 90.18 degrees.
float ZvkCgazMaxAngle(float A, float B, float C, float D)
{
    const double N = static_cast<double>(A) - B * B - C * C - D * D;
    const double Den = 2.0 * C * B;
    // The two early returns also cover Den = 0; past them Den exceeds |N|, so the quotient is a
    // valid cosine.
    if (N >= Den)
        return 0.0f;
    if (-N >= Den)
        return 180.0f;
    return AcosDegrees(N / Den);
}

// Expects To to gain more than Loss. From may lie above or below it, and if To does not gain, the
// search closes in on To.
float ZvkCgazBisectEdge(const zvk_strafe_model& Model, float Loss, float From, float To)
{
    if (zvk_strafe_gain(&Model, From) - Loss > 0.0f)
        return From;
    float Mid = From;
    for (int32_t Step = 0; Step < 30; ++Step)
    {
        // From stays on the losing side and To on the gaining side while the gap halves.
        Mid = (From + To) * 0.5f;
        if (zvk_strafe_gain(&Model, Mid) - Loss > 0.0f)
            To = Mid;
        else
            From = Mid;
    }
    return Mid;
}

void FZvkCgazModel::Build(const FZvkHelperInput& Input)
{
    *this = FZvkCgazModel();
    const zvk_player_state& Ps = Input.PlayerState;
    // Set before the early return, so the readout has a speed even when no band is drawn.
    Speed = std::hypot(Ps.velocity[0], Ps.velocity[1]);
    // The band is for strafing in the air: nothing while standing, swimming,
    // flying, pulled by the hook or in a water jump.
    const int32_t WaterLevel = zvk_ps_water_level(&Ps);
    if (!Input.bHasInput || Speed < 1.0f || Ps.walking != 0 || WaterLevel > 1 || zvk_gp_powerup_remaining(&Ps, 1) > 0 ||
        Ps.gameplay_section.hook_state == 2 || (Ps.pm_flags & ZVK_PMF_TIME_WATERJUMP))
        return;
    int32_t F = std::clamp(Input.ForwardMove, -127, 127);
    const int32_t R = std::clamp(Input.RightMove, -127, 127);
    // With no keys held the band is worked out as if forward were pressed.
    if (F == 0 && R == 0)
        F = std::clamp(Input.MoveMagnitude, 1, 127);
    VelocityYaw = static_cast<float>(std::atan2(Ps.velocity[1], Ps.velocity[0]) * DegreesPerRadian);
    // Yaw grows to the left, so right is negative: F = 127 and R = 127 give -45 degrees.
    WishAngle = static_cast<float>(std::atan2(-R, F) * DegreesPerRadian);

    if (Input.Rules.style == ZVK_STYLE_FLUX)
    {
        // FLUX blends two accelerations by the projected speed: no closed
        // form, so the edges are searched on the library's own gain.
        zvk_usercmd Command{};
        Command.msec = 8;
        Command.angles[0] = Input.ViewPitch;
        Command.angles[1] = Input.ViewYaw;
        Command.forwardmove = static_cast<int8_t>(F);
        Command.rightmove = static_cast<int8_t>(R);
        Command.upmove = static_cast<int8_t>(std::clamp(Input.UpMove, -127, 127));
        Command.buttons = Input.Buttons;
        zvk_strafe_model Model;
        zvk_strafe_model_init(&Ps, &Command, &Input.Rules, &Model);
        SpeedAfterFriction = zvk_pm_speed_after_friction(&Ps, &Command, &Input.Rules);
        // Gain is measured from the speed left after friction, so Loss has to be won back before
        // the player is faster.
        Model.speed = SpeedAfterFriction;
        WishSpeed = Model.wish_speed;
        Accel = Model.step_limit;
        OptAngle = zvk_strafe_best_angle(&Model);
        float Loss = Speed - SpeedAfterFriction;
        // If even the best angle cannot win back the friction loss, the edges mark where
        // acceleration gains at all.
        if (!(zvk_strafe_gain(&Model, OptAngle) > Loss))
            Loss = 0.0f;
        MinAngle = ZvkCgazBisectEdge(Model, Loss, 0.0f, OptAngle);
        MaxAngle = ZvkCgazBisectEdge(Model, Loss, 180.0f, OptAngle);
        // The middle strip ends at 90 degrees, or at MaxAngle if that comes first, but not before
        // OptAngle.
        MaxCosAngle = std::max(std::min(MaxAngle, 90.0f), OptAngle);
        bValid = true;
        return;
    }

    // The stronger axis sets the wish speed, so a diagonal adds nothing; a full 127 gives about
    // Rules.speed.
    WishSpeed = static_cast<float>(std::max(std::abs(F), std::abs(R))) * Input.Rules.speed * 0.007874016f;
    // In the air only water at the feet slows the racer, by its share of
    // the full speed.
    const float Full = std::sqrt(Ps.velocity[2] * Ps.velocity[2] + Speed * Speed);
    const float Drop = static_cast<float>(WaterLevel) * 0.008f * Full;
    SpeedAfterFriction = Full >= 1.0f ? Speed * std::max(Full - Drop, 0.0f) / Full : 0.0f;
    bool bAirControl = false;
    if (IsCpmLike(Input.Rules.style) && F == 0)
    {
        // Sideways keys alone: at the 30 cap Accel is 16.8, against 2.56 for a wish speed of 320
        // in the other branch.
        WishSpeed = std::min(WishSpeed, 30.0f);
        Accel = WishSpeed * 0.56f;
    }
    else
    {
        Accel = WishSpeed * 0.008f;
        bAirControl = IsCpmLike(Input.Rules.style);
    }
    SolveAngles(0.0f, bAirControl);
    bValid = true;
}

void FZvkCgazModel::SolveAngles(float G, bool bAirControl)
{
    const double V = Speed;
    const double Vf = SpeedAfterFriction;
    const double W = WishSpeed;
    const double A = Accel;
    // The best possible gain in squared speed is 2AW - A * A. If friction took at least that, the
    // limits are measured against Vf instead of V. With V = 400, Vf = 396.8, W = 320 and A = 2.56
    // the loss is 2549.76 against 1631.85, so Vf * Vf is used.
    const double V2 = V * V - Vf * Vf >= 2.0 * A * W - A * A ? Vf * Vf : V * V;

    const double H = std::sqrt(std::max(W * W - V2 + Vf * Vf + G * G, 0.0));
    // Without friction loss and with G = 0, H equals W, so W = 320 and Vf = 400 give about 36.9
    // degrees.
    MinAngle = H >= Vf ? 0.0f : (-H >= Vf ? 180.0f : AcosDegrees(H / Vf));
    OptAngle = W - A >= Vf ? 0.0f : (A - W >= Vf ? 180.0f : AcosDegrees((W - A) / Vf));
    const double L = std::sqrt(std::max(V2 - G * G, 0.0));
    MaxCosAngle = L - Vf >= A ? 0.0f : (Vf - L >= A ? 180.0f : AcosDegrees((L - Vf) / A));
    // This max and the one on MaxAngle keep the limits in rising order ahead of the air control
    // step.
    MaxCosAngle = std::max(MaxCosAngle, OptAngle);
    MaxAngle = std::max(ZvkCgazMaxAngle(static_cast<float>(V2), static_cast<float>(Vf), static_cast<float>(A), G), MaxCosAngle);
    if (bAirControl && MaxAngle > 90.0f)
    {
        // The same friction test and edge, with 0.02 * W in place of Accel. At W = 320 and V = 400
        // without friction the edge moves from 90.18 to 90.46 degrees.
        const double Steered = V * V - Vf * Vf >= 0.04 * W * W - 0.0004 * W * W ? Vf * Vf : V * V;
        MaxAngle = ZvkCgazMaxAngle(static_cast<float>(Steered), static_cast<float>(Vf), static_cast<float>(0.02 * W), 0.0f);
    }
}

// Takes radians, with positive angles on the left. With HalfFov at 45 degrees and Width 1920, an
// angle whose tangent is 0.5 lands at 480.
double ZvkCgazAngleToScreenX(double Angle, double HalfFov, double Width)
{
    if (Angle >= HalfFov)
        return 0.0;
    if (Angle <= -HalfFov)
        return Width;
    return (1.0 - std::tan(Angle) / std::tan(HalfFov)) * Width * 0.5;
}

FZvkHelperReadout ZvkDrawCgazLines(const FZvkHelperInput& Input, const FZvkHelperView& View, FZvkHelperPainter& Painter)
{
    FZvkHelperReadout Readout;
    Readout.Style = 6;
    Readout.KeyDirection = ZvkKeyDirection(Input.ForwardMove, Input.RightMove);
    FZvkCgazModel Model;
    Model.Build(Input);
    Readout.Speed = Model.Speed;
    if (!Model.bValid || View.Width <= 0.0 || View.Height <= 0.0)
        return Readout;

    // Half the field of view in radians; the clamp keeps tan(Phi) finite and above zero.
    const double Phi = std::clamp(static_cast<double>(View.FieldOfView), 1.0, 179.0) * std::numbers::pi / 360.0;
    // Shifts the strips so that the screen centre falls on the current angle between wish
    // direction and velocity.
    const double Beta = ZvkWrapHelperAngle(Model.VelocityYaw - View.ViewYaw - Model.WishAngle) / DegreesPerRadian;
    const double Top = View.Height * 0.5027778;
    const double Bottom = Top + View.Height * 0.0222222;
    const auto Fill = [&](double A, double B, const hv::LinearColor& Colour) {
        if (!std::isfinite(A) || !std::isfinite(B) || A == B)
            return;
        // A strip can sit a full turn away: 170 to 180 degrees with Beta at 170 becomes 340 to
        // 350, which shows only once shifted by -360.
        for (int K = -2; K <= 2; K += 2)
        {
            const double Hi = std::min(std::max(A, B) / DegreesPerRadian + Beta + K * std::numbers::pi, Phi);
            const double Lo = std::max(std::min(A, B) / DegreesPerRadian + Beta + K * std::numbers::pi, -Phi);
            if (Hi <= Lo)
                continue;
            const double X0 = ZvkCgazAngleToScreenX(Hi, Phi, View.Width);
            const double X1 = ZvkCgazAngleToScreenX(Lo, Phi, View.Width);
            Painter.Triangle({X0, Top}, {X1, Top}, {X1, Bottom}, Colour, Colour, Colour);
            Painter.Triangle({X0, Top}, {X1, Bottom}, {X0, Bottom}, Colour, Colour, Colour);
            Readout.Triangles += 2;
        }
    };
    const hv::LinearColor Centre{0.0f, 0.25f, 0.25f, 0.0f};
    const hv::LinearColor Inner{0.0f, 0.0f, 0.0f, 0.5f};
    const hv::LinearColor Middle{1.0f, 1.0f, 1.0f, 0.4f};
    const hv::LinearColor Outer{0.0034f, 0.9463f, 0.9638f, 0.5f};
    // One strip spans the middle and the others are drawn once per side. Equal limits give an
    // empty strip, which Fill skips.
    Fill(-Model.MinAngle, Model.MinAngle, Centre);
    Fill(Model.MinAngle, Model.OptAngle, Inner);
    Fill(-Model.OptAngle, -Model.MinAngle, Inner);
    Fill(Model.OptAngle, Model.MaxCosAngle, Middle);
    Fill(-Model.MaxCosAngle, -Model.OptAngle, Middle);
    Fill(Model.MaxCosAngle, Model.MaxAngle, Outer);
    Fill(-Model.MaxAngle, -Model.MaxCosAngle, Outer);
    return Readout;
}
