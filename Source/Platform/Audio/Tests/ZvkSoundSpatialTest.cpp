#include "Platform/Audio/ZvkSoundSpatial.h"

#include <gtest/gtest.h>

namespace
{
const hv::SoundAttenuationSettings NearSound{100.0f, 200.0f};
}

TEST(SoundSpatial, TheDistanceFadeIsWholeInsideThenFallsToSilence)
{
    // Whole to 100, then down by 1/200 a unit until 300.
    const std::pair<float, float> Cases[] = {{0.0f, 1.0f}, {100.0f, 1.0f}, {150.0f, 0.75f}, {250.0f, 0.25f}, {300.0f, 0.0f}, {900.0f, 0.0f}};
    for (const auto& [Distance, Gain] : Cases)
        EXPECT_FLOAT_EQ(hv::AttenuationGain(Distance, NearSound), Gain) << Distance;
    EXPECT_FLOAT_EQ(hv::AttenuationGain(101.0f, {100.0f, 0.0f}), 0.0f) << "no falloff ends at the inner radius";
}

TEST(SoundSpatial, ASourceToOneSideSilencesTheOtherChannel)
{
    // The listener at the origin with its right along +y.
    struct FCase
    {
        hv::Vector3 Source;
        float Left;
        float Right;
    };
    const FCase Cases[] = {
        // 200 ahead: faded to 0.5, centred.
        {{200.0, 0.0, 0.0}, 0.5f, 0.5f},
        // 150 to the right: faded to 0.75, nothing on the left.
        {{0.0, 150.0, 0.0}, 0.0f, 0.75f},
        {{0.0, -50.0, 0.0}, 1.0f, 0.0f},
        // 60 ahead and 80 right: 100 away, pan 0.8.
        {{60.0, 80.0, 0.0}, 0.2f, 1.0f},
        // At the listener: whole and centred.
        {{0.0, 0.0, 0.0}, 1.0f, 1.0f},
    };
    for (const FCase& Case : Cases)
    {
        const hv::ChannelGains Gains = hv::SpatialChannelGains({0.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, Case.Source, NearSound);
        EXPECT_NEAR(Gains.Left, Case.Left, 1e-6) << Case.Source.X << " " << Case.Source.Y;
        EXPECT_NEAR(Gains.Right, Case.Right, 1e-6) << Case.Source.X << " " << Case.Source.Y;
    }
}
