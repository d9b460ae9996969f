/*
 * Converts HUD colours between packed sRGB, linear RGB and OKLab, and holds the palette and the
 * speed ramp built on them. Palette and ramp colours stay linear until ZvkHudToDisplay encodes
 * them for the canvas, so encoding a colour before that call would brighten it twice. Blends go
 * from packed sRGB through OKLab and come back linear.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

// The hexadecimal entries are computed at start-up, so a static initialiser in another source file
// can't count on them being set yet.
const hv::LinearColor HudText = ZvkSrgbHexToLinear(0xE9F4F8);
const hv::LinearColor HudDim = ZvkSrgbHexToLinear(0xA6B9C6);
const hv::LinearColor HudAccent = ZvkSrgbHexToLinear(0x8CE9EE);
const hv::LinearColor HudGain = ZvkSrgbHexToLinear(0x5CE884);
const hv::LinearColor HudLoss = ZvkSrgbHexToLinear(0xFF5C5C);
const hv::LinearColor HudAmber{1.0f, 0.72f, 0.12f, 1.0f};
const hv::LinearColor HudWarn{1.0f, 0.35f, 0.35f, 1.0f};
const hv::LinearColor HudViolet = ZvkSrgbHexToLinear(0xBB98ED);
const hv::LinearColor HudCoral = ZvkSrgbHexToLinear(0xFF7A66);
const hv::LinearColor HudShadow{0.004f, 0.008f, 0.016f, 1.0f};

double ZvkSrgbChannelToLinear(double Encoded)
{
    // The curve is a straight line near black and a power above it; 92 / 255 = 0.361 becomes about
    // 0.107.
    return Encoded <= 0.04045 ? Encoded / 12.92 : std::pow((Encoded + 0.055) / 1.055, 2.4);
}

double ZvkLinearChannelToSrgb(double Linear)
{
    const double C = std::clamp(Linear, 0.0, 1.0);
    return C <= 0.0031308 ? C * 12.92 : 1.055 * std::pow(C, 1.0 / 2.4) - 0.055;
}

hv::LinearColor ZvkSrgbHexToLinear(uint32_t Packed, float Alpha)
{
    // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; higher bits are ignored, so
    // alpha comes only from its own argument.
    const auto Channel = [Packed](int Shift) { return static_cast<float>(ZvkSrgbChannelToLinear(((Packed >> Shift) & 0xFF) / 255.0)); };
    return {Channel(16), Channel(8), Channel(0), Alpha};
}

hv::LinearColor ZvkHudToDisplay(const hv::LinearColor& Linear)
{
    // A frame uses few colours many times: colours met lately are kept in
    // a table by a hash of their bits, so that the power function runs once
    // per colour rather than per item.
    struct FEncoded
    {
        // Never equal to a colour until one is kept.
        float R = std::numeric_limits<float>::quiet_NaN();
        float G = R;
        float B = R;
        hv::LinearColor Display;
    };
    // One table per thread, so lookups need no lock.
    thread_local std::array<FEncoded, 256> Recent{};
    // Alpha is left out of the hash and the comparison, so a fading colour keeps hitting one
    // entry.
    const uint32_t Mixed = (std::bit_cast<uint32_t>(Linear.R) * 73856093u) ^ (std::bit_cast<uint32_t>(Linear.G) * 19349663u) ^
                           (std::bit_cast<uint32_t>(Linear.B) * 83492791u);
    FEncoded& Slot = Recent[(Mixed >> 13 ^ Mixed) % Recent.size()];
    // Two colours can share a slot; comparing all three channels makes the later one replace the
    // earlier instead of showing its colour, at the cost of encoding again.
    if (Slot.R != Linear.R || Slot.G != Linear.G || Slot.B != Linear.B)
        Slot = {Linear.R, Linear.G, Linear.B,
                {static_cast<float>(ZvkLinearChannelToSrgb(Linear.R)), static_cast<float>(ZvkLinearChannelToSrgb(Linear.G)),
                 static_cast<float>(ZvkLinearChannelToSrgb(Linear.B)), 1.0f}};
    return {Slot.Display.R, Slot.Display.G, Slot.Display.B, Linear.A};
}

hv::LinearColor ZvkWithAlpha(const hv::LinearColor& Color, float Alpha)
{
    return {Color.R, Color.G, Color.B, Alpha};
}

FZvkOklab ZvkSrgbToOklab(uint32_t Packed)
{
    const double R = ZvkSrgbChannelToLinear(((Packed >> 16) & 0xFF) / 255.0);
    const double G = ZvkSrgbChannelToLinear(((Packed >> 8) & 0xFF) / 255.0);
    const double B = ZvkSrgbChannelToLinear((Packed & 0xFF) / 255.0);
    // Cube roots of three weighted sums of the channels. Each row of weights sums to 1, so a grey
    // gives three equal values, and A and B come out at practically 0.
    const double L = std::cbrt(0.4122214708 * R + 0.5363325363 * G + 0.0514459929 * B);
    const double M = std::cbrt(0.2119034982 * R + 0.6806995451 * G + 0.1073969566 * B);
    const double S = std::cbrt(0.0883024619 * R + 0.2817188376 * G + 0.6299787005 * B);
    return {0.2104542553 * L + 0.7936177850 * M - 0.0040720468 * S, 1.9779984951 * L - 2.4285922050 * M + 0.4505937099 * S,
            0.0259040371 * L + 0.7827717662 * M - 0.8086757660 * S};
}

hv::LinearColor ZvkMixColorsOklab(uint32_t ColourA, uint32_t ColourB, double T)
{
    const double Clamped = std::isnan(T) ? 0.0 : std::clamp(T, 0.0, 1.0);
    // The smoothstep flattens the blend at both ends: T = 0.25 weighs 0.0625 x 2.5 = 0.156, while
    // 0.5 stays 0.5.
    const double W = Clamped * Clamped * (3.0 - 2.0 * Clamped);
    const FZvkOklab A = ZvkSrgbToOklab(ColourA);
    const FZvkOklab B = ZvkSrgbToOklab(ColourB);
    const double L = A.L + (B.L - A.L) * W;
    const double Ca = A.A + (B.A - A.A) * W;
    const double Cb = A.B + (B.B - A.B) * W;
    // The way back from ZvkSrgbToOklab in reverse order: cubing undoes the cube roots, then the
    // matrix below returns linear RGB. The two sets of constants belong together and must change
    // together.
    const double Lp = std::pow(L + 0.3963377774 * Ca + 0.2158037573 * Cb, 3.0);
    const double Mp = std::pow(L - 0.1055613458 * Ca - 0.0638541728 * Cb, 3.0);
    const double Sp = std::pow(L - 0.0894841775 * Ca - 1.2914855480 * Cb, 3.0);
    // A blend in OKLab can land slightly outside what RGB can show, hence the clamp.
    const auto Channel = [](double V) { return static_cast<float>(std::clamp(V, 0.0, 1.0)); };
    return {Channel(4.0767416621 * Lp - 3.3077115913 * Mp + 0.2309699292 * Sp), Channel(-1.2684380046 * Lp + 2.6097574011 * Mp - 0.3413193965 * Sp),
            Channel(-0.0041960863 * Lp - 0.7034186147 * Mp + 1.7076147010 * Sp), 1.0f};
}

hv::LinearColor ZvkSpeedColor(double Speed)
{
    struct FStop
    {
        double Speed;
        uint32_t Colour;
    };
    static constexpr std::array<FStop, 9> Stops = {{{0, 0x8B9EAC},
                                                    {320, 0xC5EEF3},
                                                    {1200, 0x6CDEEC},
                                                    {2400, 0x90A4F5},
                                                    {3600, 0xBB98ED},
                                                    {5000, 0xED9ECB},
                                                    {6800, 0xC6E4F4},
                                                    {8800, 0x8BE0C8},
                                                    {11200, 0x6CDEEC}}};
    // Starts with the colour of the last stop, so the ramp passes 11200 without a jump.
    static constexpr std::array<uint32_t, 6> Cycle = {0x6CDEEC, 0x90A4F5, 0xBB98ED, 0xED9ECB, 0xC6E4F4, 0x8BE0C8};
    // NaN would fail every comparison below and reach the conversion to an index, which is
    // undefined for it.
    if (!std::isfinite(Speed) || Speed < 0.0)
        return ZvkSrgbHexToLinear(Stops[0].Colour);
    // The stops must rise strictly, or the division could be by zero. A speed of 760 lies between
    // 320 and 1200, at 440 / 880 = 0.5.
    for (size_t I = 1; I < Stops.size(); ++I)
        if (Speed <= Stops[I].Speed)
            return ZvkMixColorsOklab(Stops[I - 1].Colour, Stops[I].Colour, (Speed - Stops[I - 1].Speed) / (Stops[I].Speed - Stops[I - 1].Speed));
    // Past the last stop the six colours repeat every 6 x 2600 = 15600 units. At 15100, D is 3900
    // / 2600 = 1.5: halfway from Cycle[1] to Cycle[2].
    const double D = std::fmod((Speed - 11200.0) / 2600.0, 6.0);
    const size_t Index = static_cast<size_t>(std::floor(D));
    return ZvkMixColorsOklab(Cycle[Index % 6], Cycle[(Index + 1) % 6], D - std::floor(D));
}
