/*
 * Paints the centre-screen and lower-edge instruments straight from values handed in each frame:
 * crosshair, force jump meter, movement key arrows and speed lines. Sizes derive from the canvas,
 * largely in units of a 1080-row screen, so the layout grows with resolution. The only state that
 * carries over between frames is the caller's key fades and a fixed table of speed line seeds.
 * Speed lines are gathered into a triangle batch and submitted at the end, while the other
 * instruments draw as they go.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Instruments/ZvkHudLayout.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace
{
double Frac(double X)
{
    return X - std::floor(X);
}

// What a speed line keeps from frame to frame: the direction it points in
// and where along its way its cycle starts.
struct FSpeedLineSeed
{
    double Cos = 0.0;
    double Sin = 0.0;
    double Offset = 0.0;
};

// Worked out once: every frame draws the same lines further along.
const std::array<FSpeedLineSeed, ZvkMostSpeedLines>& SpeedLineSeeds()
{
    static const std::array<FSpeedLineSeed, ZvkMostSpeedLines> Seeds = [] {
        std::array<FSpeedLineSeed, ZvkMostSpeedLines> Made;
        for (int32_t I = 0; I < ZvkMostSpeedLines; ++I)
        {
            // Scrambles the index into a repeatable angle by keeping only the fraction of a large
            // sine product. The same index gives the same line on every run, with no random
            // generator to seed.
            const double Angle = 2.0 * std::numbers::pi * Frac(std::sin(12.9898 * I) * 43758.547);
            Made[static_cast<size_t>(I)] = {std::cos(Angle), std::sin(Angle), Frac(std::sin(78.233 * I) * 24634.635)};
        }
        return Made;
    }();
    return Seeds;
}
}

void FZvkHudCanvas::DrawCrosshair()
{
    const hv::Vector2 Centre = GetCrosshairCenter();
    const hv::LinearColor Colour = ZvkWithAlpha(HudText, 0.85f);
    // The finite test comes first because clamping a NaN would pass it through. Such a size falls
    // back to 100, the middle setting the factors below are tuned around.
    const double Z = std::isfinite(Prefs.crosshairSize) ? std::clamp(static_cast<double>(Prefs.crosshairSize), 50.0, 250.0) : 100.0;
    if (!Prefs.showCrosshair)
        return;
    const double Scale = Height() / 1080.0;
    // Thickness never falls below one pixel, however small the canvas. Size 100 at 1080 rows gives
    // 1, and size 250 at 2160 rows gives 2.5 * 2 = 5.
    const double R = std::max(Z * 0.01, 1.0) * std::max(Scale, 1.0);
    const double Arm = Scale * Z * 0.06;
    if (Prefs.crosshairStyle == 1)
    {
        // The dot is a line as long as it is thick, which makes a square. Size 100 at 1080 rows
        // gives V = 1.35 + 0.5 = 1.85, so a square of 3.7.
        const double V = std::max(Scale * Z * 0.0135 + R / 2.0, 1.0);
        DrawHudLine(Centre.X - V, Centre.Y, Centre.X + V, Centre.Y, Colour, 2.0 * V);
        return;
    }
    // Style 2 leaves out the horizontal bar. Any value other than 1 or 2 draws the full cross, so
    // an unknown style still shows something.
    if (Prefs.crosshairStyle != 2)
        DrawHudLine(Centre.X - Arm, Centre.Y, Centre.X + Arm, Centre.Y, Colour, R);
    DrawHudLine(Centre.X, Centre.Y - Arm, Centre.X, Centre.Y + Arm, Colour, R);
}

void FZvkHudCanvas::DrawForceJumpMeter(float Percent)
{
    const double W = Width();
    const double H = Height();
    // The factors are pixel sizes divided by 1080. At that height the bar is 172 by 7, sits 32
    // above the bottom edge and has a 4 pixel frame on each side, which is why R is twice L.
    const double O = H * 0.15925926;
    const double T = H * 0.0064814813;
    const double X = (W - O) / 2.0;
    const double Y = H - H * 0.02962963;
    const double L = H * 0.0037037036;
    const double R = H * 0.0074074073;
    const double F = std::clamp(Percent * 0.01, 0.0, 1.0);
    const hv::LinearColor Fill = F > 0.16 ? hv::LinearColor{0.67f, 0.88f, 1.0f, 0.95f} : hv::LinearColor{0.5f, 0.52f, 0.68f, 0.9f};
    DrawRect(X - L, Y - L, O + R, T + R, {0.012f, 0.022f, 0.035f, 0.78f});
    DrawRect(X, Y, O, T, {0.3f, 0.42f, 0.5f, 0.35f});
    DrawRect(X, Y, F * O, T, Fill);
    // Notches at 20, 40, 60 and 80 percent, drawn after the fill so they stay visible across it.
    for (int I = 1; I <= 4; ++I)
        DrawRect(X + I * O * 0.2, Y, H * 0.0009259259, T, {0.0f, 0.0f, 0.0f, 0.28f});
    DrawText(Fonts.SmallFont, "FJ1", X, Y - H * 0.018518519, Fill, H * 0.0006481481, false);
}

void FZvkHudCanvas::DrawMovementKeys(uint32_t KeysHeld, float FrameSeconds, FZvkKeyFades& Fades, const std::shared_ptr<hv::Texture>& Arrow)
{
    struct FArrow
    {
        double Dx;
        double Dy;
        double Rotation;
    };
    // The order matches the bits of KeysHeld: bit 0 up, 1 left, 2 down, 3 right. Screen Y grows
    // downward, so up is -1.
    static constexpr FArrow Arrows[4] = {{0, -1, 135}, {-1, 0, 45}, {0, 1, 315}, {1, 0, 225}};
    if (!Canvas || !Arrow)
    {
        // Clearing the levels keeps an old glow from showing up when drawing resumes.
        Fades.fill(0.0f);
        return;
    }
    // The width limit only bites on narrow canvases: 1920 by 1080 gives min(4, 1) = 1.
    const double U = std::min(Width() / 480.0, Height() / 1080.0);
    const hv::Vector2 Centre = GetCrosshairCenter();
    const double Reach = ZvkHudSizeOffset(Height() / 1080.0, Prefs.crosshairSize) + 12.0 * U;
    const double Side = 14.0 * U;
    for (size_t I = 0; I < 4; ++I)
    {
        float& Level = Fades[I];
        // A held key lights at once, and a released one takes a tenth of a second to go dark. With
        // 0.02 second frames the level drops by 0.2 a frame.
        Level = (KeysHeld >> I) & 1u ? 1.0f : std::max(Level - 10.0f * FrameSeconds, 0.0f);
        const hv::LinearColor Mixed{HudDim.R + (HudText.R - HudDim.R) * Level, HudDim.G + (HudText.G - HudDim.G) * Level,
                                    HudDim.B + (HudText.B - HudDim.B) * Level, 0.2f + 0.8f * Level};
        const double X = Centre.X + Reach * Arrows[I].Dx - Side / 2.0;
        const double Y = Centre.Y + Reach * Arrows[I].Dy - Side / 2.0;
        // Three passes on one spot: the arrow reads clearly over bright skies.
        for (int Pass = 0; Pass < 3; ++Pass)
            Canvas->DrawTile(Arrow, X, Y, Side, Side, {}, ZvkHudToDisplay(Mixed), Arrows[I].Rotation);
    }
}

void FZvkHudCanvas::DrawSpeedLines(const FZvkHudFrame& Frame, float Strength, float WorldSeconds)
{
    if (!(Frame.bGrounded || Frame.bForceJumpReady))
        return;
    const int32_t Count = ZvkSpeedLineCount(Frame.Speed, Strength);
    if (Count <= 0)
        return;
    const double W = Width();
    const double H = Height();
    const double Scale = H / 1080.0;
    // Runs from 0 at speed 220 to 1 at 1320, and drives length, thickness, rate and opacity
    // together.
    const float T = std::clamp((Frame.Speed - 220.0f) / 1100.0f, 0.0f, 1.0f);
    const float K = std::min(Strength, 3.0f);
    const double Cx = W / 2.0;
    const double Cy = H / 2.0;
    const double Inner = 0.3 * std::min(W, H);
    // Distance the start of a line travels outward from the inner ring. At 1920 by 1080 the ring
    // is 324 and the span about 1328.
    const double Span = 0.75 * std::sqrt(W * W + H * H) - Inner;
    const double Length = (200.0 * T + 70.0) * Scale;
    const double Thickness = 0.5 * T + 1.0;
    const float Phase = (2.4f * T + 0.6f) * WorldSeconds;
    const hv::LinearColor Base = Frame.bForceJumpReady ? hv::LinearColor{1.0f, 0.6f, 0.14f, 1.0f} : hv::LinearColor{0.3f, 0.92f, 1.0f, 1.0f};
    const double A0 = 0.1 * T + 0.03;
    const std::array<FSpeedLineSeed, ZvkMostSpeedLines>& Seeds = SpeedLineSeeds();
    // All the lines go to the canvas as one batch: one item, not one a line.
    FZvkHudTriangleBatch Lines;
    // The second bound keeps the index inside the seed table whatever count comes back.
    for (int32_t I = 0; I < std::min(Count, ZvkMostSpeedLines); ++I)
    {
        const FSpeedLineSeed& Seed = Seeds[static_cast<size_t>(I)];
        const double M = Frac(Seed.Offset + Phase);
        // Squaring M makes a line start slowly and speed up outward: halfway through its cycle it
        // has covered a quarter of the span.
        const double Start = Inner + M * M * Span;
        const double End = Start + Length * (M + 0.35);
        // The sine is zero at both ends of the cycle, so the jump from the outer end back to the
        // ring is not seen.
        const float Alpha = static_cast<float>(A0 * std::sin(std::numbers::pi * M) * K);
        if (Alpha > 0.0f)
            Lines.AddLine({Cx + Start * Seed.Cos, Cy + Start * Seed.Sin}, {Cx + End * Seed.Cos, Cy + End * Seed.Sin}, ZvkWithAlpha(Base, Alpha),
                          Thickness);
    }
    DrawTriangleBatch(Lines);
}
