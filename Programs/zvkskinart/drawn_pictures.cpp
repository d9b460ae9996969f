#include "art_canvas.h"
#include "skin_pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zvkskinart
{
namespace
{
const ArtColor Outline = Hex(0x14181d);
const ArtColor DialFace = Hex(0x20272f);
const ArtColor Accent = Hex(0x3ccfe0);
const ArtColor Needle = Hex(0xff7a2f);
const ArtColor White = Hex(0xffffff);

double Radians(double Degrees) { return Degrees * std::numbers::pi / 180.0; }

// The logo: a speed dial with its needle past the middle. Ticks show only
// where there is room for them.
ArtCanvas Dial(int32_t Side)
{
    ArtCanvas Drawn(Side, Side);
    const double C = 0.5 * Side;
    const double Radius = 0.47 * Side;
    const double Rim = std::max(1.0, 0.08 * Side);
    Drawn.Fill(Disc(C, C, Radius), DialFace);
    Drawn.Fill(Ring(C, C, Radius - Rim, Radius), Accent);
    if (Side >= 32)
        for (int32_t Tick = 0; Tick <= 8; ++Tick)
        {
            const double Angle = Radians(135.0 + 33.75 * Tick);
            const double Near = Radius - Rim - 0.1 * Side;
            const double Far = Radius - Rim - 0.03 * Side;
            Drawn.Fill(Capsule(C + Near * std::cos(Angle), C + Near * std::sin(Angle), C + Far * std::cos(Angle), C + Far * std::sin(Angle),
                               0.012 * Side),
                       Tick >= 7 ? Needle : White);
        }
    const double Point = Radians(-50.0);
    const double Reach = Radius - Rim - 0.06 * Side;
    Drawn.Fill(Capsule(C, C, C + Reach * std::cos(Point), C + Reach * std::sin(Point), std::max(0.6, 0.035 * Side)), Needle);
    Drawn.Fill(Disc(C, C, std::max(1.0, 0.08 * Side)), Hex(0xc8d0d8));
    return Drawn;
}

// The caption's close cross, white so that the style's tint colours it.
ArtCanvas CloseCross(int32_t Side)
{
    ArtCanvas Drawn(Side, Side);
    const double Near = 0.25 * Side;
    const double Far = 0.75 * Side;
    const double Half = std::max(0.7, 0.08 * Side);
    Drawn.Fill(Union({Capsule(Near, Near, Far, Far, Half), Capsule(Far, Near, Near, Far, Half)}), White);
    return Drawn;
}

// Four bars rising to the right, the first Lit of them lit in the colour of
// that connection quality.
ArtCanvas PingBars(int32_t Lit)
{
    static const ArtColor Colors[5] = {Hex(0x000000), Hex(0xf05050), Hex(0xf0b040), Hex(0xc8e055), Hex(0x55e07a)};
    ArtCanvas Drawn(18, 14);
    for (int32_t Bar = 0; Bar < 4; ++Bar)
    {
        const double Left = 2.0 + 4.0 * Bar;
        const double Top = 13.0 - (4.0 + 3.0 * Bar);
        Drawn.Fill(Box(Left - 0.5, Top - 0.5, Left + 3.5, 13.5), Outline);
        Drawn.Fill(Box(Left, Top, Left + 3.0, 13.0), Bar < Lit ? Colors[Lit] : Hex(0x5a636d));
    }
    return Drawn;
}

// A round lamp lit from the top left.
ArtCanvas Lamp(const ArtColor& Lit)
{
    ArtCanvas Drawn(12, 12);
    Drawn.Fill(Disc(6.0, 6.0, 5.6), Outline);
    Drawn.FillShaded(Disc(6.0, 6.0, 4.6), [&](double X, double Y) { return Mix(Lit, Mix(Lit, Hex(0x000000), 0.45), std::hypot(X - 4.8, Y - 4.6) / 6.5); });
    Drawn.Fill(Disc(4.6, 4.4, 1.5), Hex(0xffffff, 0.7));
    return Drawn;
}

// Three rows of raised dots in the corner a window is resized from.
ArtCanvas SizeGrip()
{
    ArtCanvas Drawn(16, 16);
    for (int32_t Row = 0; Row < 4; ++Row)
        for (int32_t Column = 3 - Row; Column < 4; ++Column)
        {
            const int32_t X = 3 + 3 * Column;
            const int32_t Y = 3 + 3 * Row;
            Drawn.Set(X + 1, Y + 1, Hex(0x5a636d));
            Drawn.Set(X, Y, Hex(0xe8ecf0));
        }
    return Drawn;
}

// A soft dark square: clear at the edge, full at Margin pixels in, where the
// window's edge lies under it.
ArtCanvas Shadow(int32_t Margin)
{
    const int32_t Side = 2 * Margin + 8;
    ArtCanvas Drawn(Side, Side);
    const auto Ramp = [&](double Distance) {
        const auto Curve = [&](double U) { return std::erf(3.0 * (U / Margin - 0.5)); };
        return std::clamp((Curve(Distance) - Curve(0.0)) / (Curve(double(Margin)) - Curve(0.0)), 0.0, 1.0);
    };
    for (int32_t Y = 0; Y < Side; ++Y)
        for (int32_t X = 0; X < Side; ++X)
        {
            const double FromSideX = std::min(X + 0.5, Side - X - 0.5);
            const double FromSideY = std::min(Y + 0.5, Side - Y - 0.5);
            Drawn.Set(X, Y, Hex(0x000000, Ramp(FromSideX) * Ramp(FromSideY)));
        }
    return Drawn;
}

// Fine grey noise that tiles: each pixel the mean of its wrapped 3 x 3
// neighbourhood of a seeded stream. The fills lay it over metal in opaque
// white, so its own alpha is what keeps it a faint texture and leaves the
// metal's gradient, and the texts on it, readable.
ArtCanvas Grain()
{
    constexpr int32_t Side = 128;
    constexpr double GrainOpacity = 0.08;
    std::vector<double> Noise(Side * Side);
    uint32_t Stream = 1;
    for (double& Each : Noise)
    {
        Stream = Stream * 196314165u + 907633515u;
        Each = double(Stream >> 8) / double(1u << 24);
    }
    ArtCanvas Drawn(Side, Side);
    for (int32_t Y = 0; Y < Side; ++Y)
        for (int32_t X = 0; X < Side; ++X)
        {
            double Sum = 0.0;
            for (int32_t DY = -1; DY <= 1; ++DY)
                for (int32_t DX = -1; DX <= 1; ++DX)
                    Sum += Noise[size_t((Y + DY + Side) % Side) * Side + size_t((X + DX + Side) % Side)];
            const double Grey = std::clamp(0.5 + 2.2 * (Sum / 9.0 - 0.5), 0.0, 1.0);
            Drawn.Set(X, Y, {Grey, Grey, Grey, GrainOpacity});
        }
    return Drawn;
}

// The pictogram of a movement modifier, in units of the icon's side.
void PaintModifier(ArtCanvas& Drawn, const std::string& Key)
{
    const double S = Drawn.GetWidth();
    const auto P = [S](double U) { return U * S; };
    const double Edge = std::max(0.6, 0.06 * S);
    const auto Outlined = [&](const Shape& Inside, const ArtColor& Color) {
        Drawn.Fill(Grown(Inside, Edge), Outline);
        Drawn.Fill(Inside, Color);
    };
    if (Key == "rl")
    {
        Outlined(Capsule(P(0.28), P(0.72), P(0.7), P(0.3), P(0.13)), Hex(0xf08a30));
        Drawn.Fill(Disc(P(0.66), P(0.34), P(0.09)), Hex(0xe04848));
        Drawn.Fill(Polygon({{P(0.1), P(0.9)}, {P(0.24), P(0.62)}, {P(0.38), P(0.76)}}), Hex(0xf2c94c));
    }
    else if (Key == "pg")
    {
        Outlined(Disc(P(0.5), P(0.5), P(0.3)), Hex(0x3ccfe0));
        Drawn.Fill(Ring(P(0.5), P(0.5), P(0.36), P(0.42)), Hex(0x3a78d8));
        Drawn.Fill(Disc(P(0.45), P(0.45), P(0.11)), Hex(0xffffff));
    }
    else if (Key == "fj")
    {
        Outlined(Union({Polygon({{P(0.5), P(0.1)}, {P(0.84), P(0.48)}, {P(0.16), P(0.48)}}), Box(P(0.38), P(0.46), P(0.62), P(0.72))}), Hex(0x4cc870));
        Outlined(Box(P(0.16), P(0.8), P(0.84), P(0.88)), Hex(0x4cc870));
    }
    else if (Key == "hs")
    {
        Outlined(Polygon({{P(0.58), P(0.06)}, {P(0.2), P(0.54)}, {P(0.46), P(0.54)}, {P(0.36), P(0.94)}, {P(0.8), P(0.42)}, {P(0.54), P(0.42)}}),
                 Hex(0xf2c94c));
    }
    else if (Key == "gl")
    {
        Outlined(Disc(P(0.5), P(0.58), P(0.3)), Hex(0x6f8a3a));
        Outlined(Box(P(0.4), P(0.18), P(0.6), P(0.3)), Hex(0x9aa4ae));
        Drawn.Fill(Ring(P(0.7), P(0.2), P(0.05), P(0.1)), Hex(0xc8d0d8));
    }
    else if (Key == "hook")
    {
        const Shape Bend = Subtract(Ring(P(0.44), P(0.6), P(0.1), P(0.2)), Box(0.0, 0.0, S, P(0.6)));
        Outlined(Union({Capsule(P(0.64), P(0.12), P(0.64), P(0.6), P(0.05)), Bend, Capsule(P(0.24), P(0.6), P(0.3), P(0.46), P(0.05))}),
                 Hex(0xc8d0d8));
    }
    else
    {
        Outlined(Union({Ring(P(0.5), P(0.5), P(0.28), P(0.38)), Capsule(P(0.28), P(0.72), P(0.72), P(0.28), P(0.05))}), Hex(0x9aa4ae));
    }
}

// White, so the HUD's tint colours it; it points to the lower left, the
// way the movement keys turn it.
ArtCanvas MovementArrow()
{
    constexpr double Side = 32.0;
    const double Turn = Radians(225.0);
    std::vector<std::pair<double, double>> Points;
    for (const auto& [U, V] : std::vector<std::pair<double, double>>{
             {0.5, 0.1}, {0.88, 0.5}, {0.64, 0.5}, {0.64, 0.9}, {0.36, 0.9}, {0.36, 0.5}, {0.12, 0.5}})
    {
        const double X = (U - 0.5) * Side;
        const double Y = (V - 0.5) * Side;
        Points.push_back({0.5 * Side + X * std::cos(Turn) - Y * std::sin(Turn), 0.5 * Side + X * std::sin(Turn) + Y * std::cos(Turn)});
    }
    ArtCanvas Drawn(32, 32);
    const Shape Arrow = Polygon(Points);
    Drawn.Fill(Grown(Arrow, 1.5), Hex(0x000000, 0.6));
    Drawn.Fill(Arrow, White);
    return Drawn;
}
}

std::vector<SkinPicture> DrawnPictures()
{
    std::vector<SkinPicture> Out;
    const auto Add = [&](const std::string& Path, const ArtCanvas& Drawn) { Out.push_back({Path, Drawn.ToImage()}); };
    for (int32_t Side : {16, 18, 20, 22, 24})
        Add("UI/Skin/T_Dial16_" + std::to_string(Side), Dial(Side));
    for (int32_t Side : {256, 512})
        Add("UI/Skin/T_Dial64_" + std::to_string(Side), Dial(Side));
    for (int32_t Side : {12, 16, 24})
        Add("UI/Skin/T_CapClose_" + std::to_string(Side), CloseCross(Side));
    for (int32_t Lit = 1; Lit <= 4; ++Lit)
        Add("UI/Skin/T_Ping_" + std::to_string(Lit), PingBars(Lit));
    const std::pair<const char*, ArtColor> Lamps[] = {{"cyan", Hex(0x3ce8f8)},  {"red", Hex(0xf04848)},    {"green", Hex(0x48e070)},
                                                      {"amber", Hex(0xf0a830)}, {"yellow", Hex(0xf0e040)}, {"blue", Hex(0x4890f0)},
                                                      {"off", Hex(0x4a525b)}};
    for (const auto& [State, Lit] : Lamps)
        Add(std::string("UI/Skin/T_Led_") + State, Lamp(Lit));
    Add("UI/Skin/T_SizeGrip", SizeGrip());
    Add("UI/Skin/T_Shadow_B20", Shadow(60));
    Add("UI/Skin/T_Shadow_B36", Shadow(108));
    Add("UI/Skin/T_Grain", Grain());
    for (const char* Key : {"rl", "pg", "fj", "hs", "gl", "hook", "none"})
    {
        for (int32_t Side : {16, 24, 32})
        {
            ArtCanvas Drawn(Side, Side);
            PaintModifier(Drawn, Key);
            Add("UI/Skin/T_Mod_" + std::string(Key) + "_" + std::to_string(Side), Drawn);
        }
        // For the sizes that scale it: drawn at twice 32, so that the
        // renderer's smaller levels give the softer picture.
        ArtCanvas Large(64, 64);
        PaintModifier(Large, Key);
        Add("UI/Skin/T_Mod_" + std::string(Key) + "_32_Smooth", Large);
    }
    Add("UI/HUD/T_MovementArrow", MovementArrow());
    return Out;
}
}
