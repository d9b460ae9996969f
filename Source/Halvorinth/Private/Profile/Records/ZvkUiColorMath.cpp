/*
 * Converts interface colours between linear and sRGB encoding, and scales or blends them in the
 * encoded space. Blending scales both ends first, mixes their encoded channels weighted by alpha,
 * then returns to linear.
 */
#include "Game/Profile/Public/ZvkUiColorMath.h"

#include <algorithm>
#include <cmath>

float ZvkUiLinearToSrgb(float Linear)
{
    return Linear <= 0.0031308f ? 12.92f * Linear : 1.055f * std::pow(Linear, 1.0f / 2.4f) - 0.055f;
}

float ZvkUiSrgbToLinear(float Encoded)
{
    return Encoded <= 0.04045f ? Encoded / 12.92f : std::pow((Encoded + 0.055f) / 1.055f, 2.4f);
}

hv::LinearColor ZvkUiDisplayColor(const hv::LinearColor& Linear)
{
    return {ZvkUiLinearToSrgb(Linear.R), ZvkUiLinearToSrgb(Linear.G), ZvkUiLinearToSrgb(Linear.B), Linear.A};
}

hv::LinearColor ZvkScaleColorBrightness(const hv::LinearColor& Color, float Factor)
{
    // A factor of one returns the colour untouched, so channels above 1 escape the clamp below.
    if (std::fabs(Factor - 1.0f) <= 1e-8f)
        return Color;
    const auto Scaled = [Factor](float Channel) { return ZvkUiSrgbToLinear(std::clamp(ZvkUiLinearToSrgb(Channel) * Factor, 0.0f, 1.0f)); };
    return {Scaled(Color.R), Scaled(Color.G), Scaled(Color.B), Color.A};
}

hv::LinearColor ZvkLerpColorSrgb(const hv::LinearColor& A, const hv::LinearColor& B, float Fraction, float Brightness)
{
    const hv::LinearColor From = ZvkUiDisplayColor(ZvkScaleColorBrightness(A, Brightness));
    const hv::LinearColor To = ZvkUiDisplayColor(ZvkScaleColorBrightness(B, Brightness));
    const float Alpha = From.A + (To.A - From.A) * Fraction;
    const auto Mixed = [&](float ChannelA, float ChannelB) {
        // One side invisible: its channels must not tint the other.
        if ((From.A <= 0.0f) != (To.A <= 0.0f))
            return From.A > 0.0f ? ChannelA : ChannelB;
        // The channels are mixed multiplied by their alpha and divided by the mixed alpha
        // afterwards. Channel 1 at alpha 1 and channel 0 at alpha 0.5, halfway, give 0.5 / 0.75,
        // about 0.667. The threshold keeps the division away from zero.
        if (Alpha > 1e-6f)
            return (ChannelA * From.A + (ChannelB * To.A - ChannelA * From.A) * Fraction) / Alpha;
        return From.A > 0.0f ? ChannelA : ChannelB;
    };
    const auto Linear = [](float Encoded) { return ZvkUiSrgbToLinear(std::clamp(Encoded, 0.0f, 1.0f)); };
    return {Linear(Mixed(From.R, To.R)), Linear(Mixed(From.G, To.G)), Linear(Mixed(From.B, To.B)), std::clamp(Alpha, 0.0f, 1.0f)};
}
