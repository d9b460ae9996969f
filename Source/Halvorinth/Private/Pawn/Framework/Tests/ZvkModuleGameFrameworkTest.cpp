/*
 * Tests how the brightness and fullbright preferences reach the drawn frame. The first test calls
 * the flag function directly on loose show flags. The second saves preferences in the local
 * profile, steps a running game and reads the family its renderer drew last, then calls the
 * viewport's SetupViewFamily by hand. Preferences are read anew at each draw, so saving them
 * between steps is enough to change the next frame.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Framework/ZvkGameViewportClient.h"
#include "Platform/Public/World/ZvkNullRenderer.h"

namespace
{
using hv::ShowFlag;

TEST(ZvkFullbright, SwitchesTheLightingAndKeepsTheUnlitViewOn)
{
    hv::ShowFlags Flags;
    ASSERT_TRUE(Flags.Get(ShowFlag::Lighting));
    ASSERT_FALSE(Flags.Get(ShowFlag::UnlitViewmode));
    EXPECT_TRUE(ZvkApplyFullbrightShowFlags(Flags, true));
    for (ShowFlag Flag : {ShowFlag::Lighting, ShowFlag::SkyLighting, ShowFlag::GlobalIllumination})
        EXPECT_FALSE(Flags.Get(Flag)) << hv::ShowFlagName(Flag);
    EXPECT_TRUE(Flags.Get(ShowFlag::UnlitViewmode));
    EXPECT_FALSE(ZvkApplyFullbrightShowFlags(Flags, true)) << "nothing left to change";

    EXPECT_TRUE(ZvkApplyFullbrightShowFlags(Flags, false));
    for (ShowFlag Flag : {ShowFlag::Lighting, ShowFlag::SkyLighting, ShowFlag::GlobalIllumination})
        EXPECT_TRUE(Flags.Get(Flag)) << hv::ShowFlagName(Flag);
    EXPECT_TRUE(Flags.Get(ShowFlag::UnlitViewmode)) << "the unlit view mode stays on";
    EXPECT_FALSE(ZvkApplyFullbrightShowFlags(Flags, false));

    // A new set starts with lighting on and the unlit view off, so with fullbright off the unlit
    // flag is the one left to change.
    hv::ShowFlags OnlyUnlitDiffers;
    EXPECT_TRUE(ZvkApplyFullbrightShowFlags(OnlyUnlitDiffers, false)) << "the unlit flag alone counts as a change";
}

class FZvkFrameworkTest : public FZvkGameTest
{
protected:
    // Starts from a copy of the current preferences, so those not named here keep their values. A
    // failed save ends this helper but not the calling test, which goes on with the failure
    // recorded.
    void SavePreferences(float Gamma, bool bFullbright)
    {
        FZvkPreferences Preferences = FZvkLocalProfile::Get().GetPreferences();
        Preferences.gamma = Gamma;
        Preferences.fullbright = bFullbright;
        ASSERT_TRUE(FZvkLocalProfile::Get().Save(Preferences)) << FZvkLocalProfile::Get().GetLastError();
    }
};

TEST_F(FZvkFrameworkTest, EveryDrawAppliesBrightnessAndFullbright)
{
    SavePreferences(0.5f, true);
    StartGame();
    Game->Step(1, 0.01f);
    // Held by reference, so it is checked before the next Step draws again. The expected gamma is
    // 0.5 x 2.2 = 1.1.
    const hv::SceneViewFamily& Lit = Game->GetRenderer().GetLastFamily();
    EXPECT_FLOAT_EQ(Lit.DisplayGamma, 1.1f);
    EXPECT_FALSE(Lit.EngineShowFlags.Get(ShowFlag::Lighting));
    EXPECT_TRUE(Lit.EngineShowFlags.Get(ShowFlag::UnlitViewmode));

    SavePreferences(1.0f, false);
    Game->Step(1, 0.01f);
    const hv::SceneViewFamily& Unlit = Game->GetRenderer().GetLastFamily();
    EXPECT_EQ(Unlit.DisplayGamma, 2.2f) << "gamma 1 is the customary display gamma exactly";
    EXPECT_TRUE(Unlit.EngineShowFlags.Get(ShowFlag::Lighting)) << "the viewport's own flags are switched back on";

    auto* Viewport = dynamic_cast<UZvkGameViewportClient*>(Game->GetEngine().GetGameViewport());
    ASSERT_NE(Viewport, nullptr);
    hv::SceneViewFamily Family;
    Family.EngineShowFlags.Set(ShowFlag::Lighting, false);
    Viewport->SetupViewFamily(Family);
    EXPECT_FALSE(Family.EngineShowFlags.Get(ShowFlag::Lighting)) << "with fullbright off the frame's family is left alone";
    SavePreferences(1.0f, true);
    // Stands in for other code that switches the lighting on after a draw; the call below has to
    // switch it off again without a Draw in between.
    Family.EngineShowFlags.Set(ShowFlag::Lighting, true);
    Viewport->SetupViewFamily(Family);
    EXPECT_FALSE(Family.EngineShowFlags.Get(ShowFlag::Lighting)) << "with fullbright on every frame's family goes unlit";
}
}
