/*
 * Tests how post-process settings are blended by weight and how a frame picks the volume it takes
 * them from. The blend is checked on plain values; the choice is checked in the running sample
 * game, where volumes are registered on the racer. A change to a volume shows only after a step,
 * because the test reads the settings of the last frame drawn.
 */
#include "Platform/Public/Objects/ZvkHarness.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "Platform/Public/World/ZvkPostProcessComponent.h"
#include "Platform/Public/World/ZvkViewport.h"
#include "SampleGame.h"
#include "ZvkPlatformTestPaths.h"

#include <gtest/gtest.h>

namespace
{
const std::string SampleProject = std::string(ZVK_PLATFORM_TEST_DATA) + "/SampleProject";

// Weight w moves each value w of the way: 0.5 between vignette 0 and 0.4 is
// 0.2, between threshold 1 and 0.8 is 0.9.
TEST(PostProcessBlend, WeightMovesEachSettingPartOfTheWay)
{
    const hv::PostProcessSettings Volume{.ExposureBias = -1.0f, .VignetteIntensity = 0.4f, .BloomIntensity = 2.0f, .BloomThreshold = 0.8f};
    struct FCase
    {
        float Weight;
        hv::PostProcessSettings Expected;
    };
    // The untouched target starts at 0, 0, 0 and threshold 1, as the row of weight 0 shows. At 0.5
    // the bloom goes from 0 to 1 on its way to 2. A weight of 3 is held to 1, otherwise the bloom
    // would overshoot to 6.
    for (const FCase& Case : {FCase{1.0f, {.ExposureBias = -1.0f, .VignetteIntensity = 0.4f, .BloomIntensity = 2.0f, .BloomThreshold = 0.8f}},
                              FCase{0.5f, {.ExposureBias = -0.5f, .VignetteIntensity = 0.2f, .BloomIntensity = 1.0f, .BloomThreshold = 0.9f}},
                              FCase{0.0f, {.ExposureBias = 0.0f, .VignetteIntensity = 0.0f, .BloomIntensity = 0.0f, .BloomThreshold = 1.0f}},
                              FCase{3.0f, {.ExposureBias = -1.0f, .VignetteIntensity = 0.4f, .BloomIntensity = 2.0f, .BloomThreshold = 0.8f}}})
    {
        hv::PostProcessSettings Target;
        hv::BlendPostProcess(Target, Volume, Case.Weight);
        EXPECT_FLOAT_EQ(Target.ExposureBias, Case.Expected.ExposureBias) << Case.Weight;
        EXPECT_FLOAT_EQ(Target.VignetteIntensity, Case.Expected.VignetteIntensity) << Case.Weight;
        EXPECT_FLOAT_EQ(Target.BloomIntensity, Case.Expected.BloomIntensity) << Case.Weight;
        EXPECT_FLOAT_EQ(Target.BloomThreshold, Case.Expected.BloomThreshold) << Case.Weight;
    }
}

// The frame's post-process comes from the visible volume of highest
// priority; without one the view keeps its own.
TEST(PostProcessVolume, TheHighestPriorityVisibleVolumeSetsTheFrame)
{
    hv::Harness Game({"-ZvkProjectDir=" + SampleProject});
    std::string Error;
    ASSERT_TRUE(Game.Start({}, Error)) << Error;
    ASampleRacer* Racer = Game.Find<ASampleRacer>("Racer");
    ASSERT_NE(Racer, nullptr);
    // Sets priority and bloom before registering, so the volume is complete when the world first
    // sees it. The racer holds the component and the caller only borrows the pointer.
    const auto AddVolume = [&](const char* Name, float Priority, float Bloom)
    {
        auto* Volume = Racer->NewComponent<hv::PostProcessComponent>(Name);
        Volume->Priority = Priority;
        Volume->Settings.BloomIntensity = Bloom;
        Volume->RegisterComponent();
        return Volume;
    };
    Game.Step(1, 0.01f);
    // With no volume added yet, the frame shows the view's own bloom.
    EXPECT_FLOAT_EQ(Game.GetRenderer().GetLastFamily().PostProcess.BloomIntensity, 0.0f);
    AddVolume("Low", 1.0f, 0.5f);
    hv::PostProcessComponent* High = AddVolume("High", 1000.0f, 1.55f);
    // Ties with High at 1000 but is added later. The choice has to replace its candidate only for
    // a strictly higher priority, or 9.0 would win here.
    AddVolume("Equal", 1000.0f, 9.0f);
    Game.Step(1, 0.01f);
    EXPECT_FLOAT_EQ(Game.GetRenderer().GetLastFamily().PostProcess.BloomIntensity, 1.55f) << "the first of the highest";
    // Takes High out and leaves priorities 1 and 1000, so the choice falls to Equal and not back
    // to Low.
    High->SetVisibility(false);
    Game.Step(1, 0.01f);
    EXPECT_FLOAT_EQ(Game.GetRenderer().GetLastFamily().PostProcess.BloomIntensity, 9.0f) << "a hidden volume does nothing";
}
}
