// Noclip flies at the speed asked for within 100 to 20,000, else at the
// rules' ground speed: the pawn's flight is the library's free flight at
// that speed, tick for tick.
#include "Game/Pawn/Practice/Tests/ZvkPracticeGameTest.h"

#include <cstring>

// These tests fly a practice pawn in noclip through FZvkPractice and hold the result against
// something worked out separately. The first test copies the pawn's simulation and flies the copy
// with zvk_sim_advance_noclip, so the two must share rules, tick count and starting state for
// their origins to match bit for bit. The second compares the controller's rotation with the
// pawn's view after each frame.
class FZvkPracticeNoclipTest : public FZvkPracticeGameTest
{
};

TEST_F(FZvkPracticeNoclipTest, TheFlightSpeedIsTheOneAskedForClampedOrTheGroundSpeed)
{
    // Asked goes to ToggleNoclip and Flown to the library: 50 is raised to 100, 99999 is cut to
    // 20000, while 0 and -40 are not clamped to 100 but fall back to the rules' 320.
    const struct
    {
        int32_t Asked;
        float Flown;
    } Cases[] = {{50, 100.0f}, {2500, 2500.0f}, {99999, 20000.0f}, {0, 320.0f}, {-40, 320.0f}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Asked);
        FZvkPractice* Practice = RestartGame();
        ASSERT_NE(Practice, nullptr);
        ASSERT_EQ(Pawn->Run().GetRules().speed, 320.0f) << "the default ground speed";
        Practice->ToggleNoclip(Case.Asked);
        ASSERT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Noclip));
        Pawn->Input().SetForwardAxis(1.0f);
        Pawn->View().SetPitch(-20.0f);
        // One frame hands the held keys and the view to the simulation; from
        // there the library flies a copy at the expected speed.
        Game->Step(1, 0.008f);
        zvk_sim Expected;
        std::memcpy(&Expected, &Pawn->Run().GetSim(), sizeof Expected);
        for (int Frame = 0; Frame < 40; ++Frame)
        {
            // The ticks are counted, not assumed to be one a frame, so rounding of 0.008 s cannot
            // part the copy from the pawn.
            const uint64_t Before = Pawn->Run().GetSim().tick_count;
            Game->Step(1, 0.008f);
            const int64_t Ticks = static_cast<int64_t>(Pawn->Run().GetSim().tick_count - Before);
            // Whole ticks are passed in below, so leftover time in the accumulator could add a
            // tick the pawn did not run.
            Expected.accumulator = 0;
            zvk_sim_advance_noclip(&Expected, &Pawn->Run().GetRules(), Ticks * Expected.tick_length, Case.Flown);
        }
        ASSERT_GE(Pawn->Run().GetSim().tick_count, 40u);
        EXPECT_EQ(Pawn->Run().GetSim().tick_count, Expected.tick_count);
        EXPECT_EQ(std::memcmp(Pawn->Run().GetSim().current.origin, Expected.current.origin, sizeof Expected.current.origin), 0)
            << "flown to " << Pawn->Run().GetSim().current.origin[0] << " " << Pawn->Run().GetSim().current.origin[1] << " "
            << Pawn->Run().GetSim().current.origin[2] << ", expected " << Expected.current.origin[0] << " " << Expected.current.origin[1]
            << " " << Expected.current.origin[2];
        Practice->ToggleNoclip(0);
        EXPECT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Noclip));
        EXPECT_TRUE(Pawn->Run().IsRunMarkedTas()) << "the run stays practice until a restart";
        EXPECT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_IDLE);
    }
}

TEST_F(FZvkPracticeNoclipTest, TheControllerTurnsWithTheFlightsView)
{
    FZvkPractice* Practice = RestartGame();
    ASSERT_NE(Practice, nullptr);
    hv::PlayerController* Controller = Pawn->GetController();
    ASSERT_NE(Controller, nullptr);
    Practice->ToggleNoclip(0);
    ASSERT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Noclip));
    for (const float Yaw : {35.0f, -120.0f})
    {
        Pawn->View().SetYaw(Yaw);
        Pawn->View().SetPitch(10.0f);
        Game->Step(1, 0.008f);
        EXPECT_EQ(Controller->GetControlRotation(), Pawn->GetViewRotation()) << "yaw " << Yaw;
        // Without this the equality above would also pass if neither rotation had moved from zero.
        EXPECT_NE(Controller->GetControlRotation(), hv::Rotator{}) << "yaw " << Yaw;
    }
}
