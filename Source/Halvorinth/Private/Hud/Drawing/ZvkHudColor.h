#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

// HUD colours are linear; constants written as hexadecimal are sRGB.
struct FZvkOklab
{
    double L = 0.0;
    double A = 0.0;
    double B = 0.0;
};

double ZvkSrgbChannelToLinear(double Encoded);
double ZvkLinearChannelToSrgb(double Linear);
hv::LinearColor ZvkSrgbHexToLinear(uint32_t Packed, float Alpha = 1.0f);
// The canvas takes display values, so every HUD colour is encoded once here.
hv::LinearColor ZvkHudToDisplay(const hv::LinearColor& Linear);
hv::LinearColor ZvkWithAlpha(const hv::LinearColor& Color, float Alpha);

FZvkOklab ZvkSrgbToOklab(uint32_t Packed);
// Blends two packed sRGB colours in OKLab with a smoothstep weight of T
// (clamped to 0..1, NaN as 0); linear RGB out, alpha 1.
hv::LinearColor ZvkMixColorsOklab(uint32_t ColourA, uint32_t ColourB, double T);

// The speedometer's colour ramp over units per second.
hv::LinearColor ZvkSpeedColor(double Speed);

// The HUD palette.
extern const hv::LinearColor HudText;
extern const hv::LinearColor HudDim;
extern const hv::LinearColor HudAccent;
extern const hv::LinearColor HudGain;
extern const hv::LinearColor HudLoss;
extern const hv::LinearColor HudAmber;
extern const hv::LinearColor HudWarn;
// The strafe helper's additions.
extern const hv::LinearColor HudViolet;
extern const hv::LinearColor HudCoral;
extern const hv::LinearColor HudShadow;
