#pragma once

#include "Platform/Public/World/ZvkMath.h"

// Colour arithmetic of the painters. Colours are linear; brightness and
// mixing work on the sRGB values a person sees.

float ZvkUiLinearToSrgb(float Linear);
float ZvkUiSrgbToLinear(float Encoded);

// The widget layer draws display values: R, G and B encoded to sRGB, alpha kept.
hv::LinearColor ZvkUiDisplayColor(const hv::LinearColor& Linear);

// R, G and B scaled in sRGB by Factor and clamped; a factor of 1 returns the
// colour bit for bit.
hv::LinearColor ZvkScaleColorBrightness(const hv::LinearColor& Color, float Factor);

// Mixes in sRGB with premultiplied alpha, so a fade to or from transparent
// changes only the alpha; both colours first take Brightness.
hv::LinearColor ZvkLerpColorSrgb(const hv::LinearColor& A, const hv::LinearColor& B, float Fraction, float Brightness);
