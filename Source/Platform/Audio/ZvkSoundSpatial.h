#pragma once

#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkMath.h"

namespace hv
{
struct ChannelGains
{
    float Left = 1.0f;
    float Right = 1.0f;
};

// The distance fade of the attenuation at Distance: 1 within the inner
// radius, 0 past the falloff.
float AttenuationGain(float Distance, const SoundAttenuationSettings& Attenuation);

// The pan alone: the channel on the far side of the listener quietened by
// how far the source lies towards the other.
ChannelGains PanChannelGains(const Vector3& Listener, const Vector3& ListenerRight, const Vector3& Source);

// A placed sound's gains in the left and right channels: the distance fade,
// and the channel on the far side of the listener quietened by how far the
// source lies towards the other (fully to one side silences the other).
ChannelGains SpatialChannelGains(const Vector3& Listener, const Vector3& ListenerRight, const Vector3& Source,
                                 const SoundAttenuationSettings& Attenuation);
}
