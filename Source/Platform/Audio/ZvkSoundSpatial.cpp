/*
 * Works out left and right gains from where a source lies relative to the listener. Distance fade
 * and pan are computed apart and multiplied, so a sound can also be panned without fading.
 */
#include "Platform/Audio/ZvkSoundSpatial.h"

#include <algorithm>
#include <cmath>

namespace hv
{
float AttenuationGain(float Distance, const SoundAttenuationSettings& Attenuation)
{
    if (!(Distance > Attenuation.InnerRadius))
        return 1.0f;
    // Without a falloff the sound ends at the inner radius, and the division below is avoided.
    if (!(Attenuation.FalloffDistance > 0.0f))
        return 0.0f;
    // Inner radius 100 and falloff 400 give 0.75 at distance 200.
    return std::clamp(1.0f - (Distance - Attenuation.InnerRadius) / Attenuation.FalloffDistance, 0.0f, 1.0f);
}

ChannelGains PanChannelGains(const Vector3& Listener, const Vector3& ListenerRight, const Vector3& Source)
{
    const Vector3 Towards = Source - Listener;
    const double Distance = Towards.Length();
    const double RightLength = ListenerRight.Length();
    // Stays 0, equal on both sides, when there is no direction to divide by.
    double Pan = 0.0;
    if (Distance > 1e-6 && RightLength > 1e-6)
        Pan = std::clamp((Towards.X * ListenerRight.X + Towards.Y * ListenerRight.Y + Towards.Z * ListenerRight.Z) / (Distance * RightLength), -1.0, 1.0);
    // A pan of 0.5 gives 0.5 left and 1 right.
    return {static_cast<float>(std::min(1.0, 1.0 - Pan)), static_cast<float>(std::min(1.0, 1.0 + Pan))};
}

ChannelGains SpatialChannelGains(const Vector3& Listener, const Vector3& ListenerRight, const Vector3& Source,
                                 const SoundAttenuationSettings& Attenuation)
{
    const float Gain = AttenuationGain(static_cast<float>((Source - Listener).Length()), Attenuation);
    const ChannelGains Pan = PanChannelGains(Listener, ListenerRight, Source);
    return {Gain * Pan.Left, Gain * Pan.Right};
}
}
