#pragma once

namespace hv
{
class MaterialInterface;
}

// The brightness of a lightning flash t seconds after it struck: with a hold,
// a smooth 0.24 s rise, the hold, then a 0.7 s smooth fall; without, one
// sin² pulse of 0.95 s, and with a double flash a second, weaker one from
// 0.8 s to 1.6 s. 0 from the flash's duration on.
float ZvkCityFlashIntensity(double Seconds, float Hold, double Duration, bool bDoubleFlash);

// How long a flash lasts: hold + 0.94 with a hold, else 1.6 with a double
// flash and 0.95 without.
double ZvkCityFlashDuration(float Hold, bool bDoubleFlash);

// Whether a material draws the city's sky, the one a strike lights up: its
// base material (the end of its chain of instances) is named M_NeonSkyCity,
// in any case.
bool ZvkIsCityStormSky(const hv::MaterialInterface* Material);
