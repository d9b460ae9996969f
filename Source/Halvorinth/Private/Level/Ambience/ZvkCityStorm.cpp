/*
 * Supplies the timing of a lightning flash and recognises the sky material it lights. The caller
 * gets a duration first and passes it back with the flash's age to read its brightness.
 */
#include "Game/Level/Ambience/ZvkCityStorm.h"

#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double Pi = static_cast<double>(std::numbers::pi_v<float>);

double SmoothStep(double X)
{
    return X * X * (3.0 - 2.0 * X);
}

double SineSquared(double X)
{
    const double Sine = std::sin(X);
    return Sine * Sine;
}
}

double ZvkCityFlashDuration(float Hold, bool bDoubleFlash)
{
    if (Hold > 0.0f)
        return static_cast<double>(Hold) + 0.94;
    return bDoubleFlash ? 1.6 : 0.95;
}

float ZvkCityFlashIntensity(double Seconds, float Hold, double Duration, bool bDoubleFlash)
{
    if (Seconds >= Duration)
        return 0.0f;
    if (Hold > 0.0f)
    {
        const double Rise = SmoothStep(std::clamp(Seconds / 0.24, 0.0, 1.0));
        // With a hold of 2 the fall runs from 2.24 to 2.94 seconds, which is exactly hold + 0.94.
        const double Fall = SmoothStep(std::clamp((Seconds - 0.24 - Hold) / 0.7, 0.0, 1.0));
        return static_cast<float>((1.0 - Fall) * Rise);
    }
    double Intensity = Seconds > 0.0 && Seconds < 0.95 ? SineSquared(Seconds * Pi / 0.95) : 0.0;
    // Between 0.8 and 0.95 seconds the two pulses overlap and add up.
    if (bDoubleFlash && Seconds > 0.8 && Seconds < 1.6)
        Intensity += 0.42 * SineSquared((Seconds - 0.8) * Pi / 0.8);
    return static_cast<float>(Intensity);
}

bool ZvkIsCityStormSky(const hv::MaterialInterface* Material)
{
    // Climbs through dynamic instances until it meets another kind of material or one without a
    // parent; null ends it at once.
    for (const auto* Instance = dynamic_cast<const hv::MaterialInstanceDynamic*>(Material); Instance && Instance->GetParent();
         Instance = dynamic_cast<const hv::MaterialInstanceDynamic*>(Material))
        Material = Instance->GetParent().get();
    if (!Material)
        return false;
    // A loaded asset is named "M_NeonSkyCity.M_NeonSkyCity"; the part after
    // the dot is the object's own name.
    const std::string& Name = Material->GetName();
    // Without a dot rfind returns npos, and adding 1 wraps to 0, so the whole name is compared.
    return hv::ZvkLowerAscii(std::string_view(Name).substr(Name.rfind('.') + 1)) == "m_neonskycity";
}
