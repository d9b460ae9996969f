#include "Game/Weapons/Viewmodel/ZvkQ3BarrelSpin.h"

#include <gtest/gtest.h>

// Fire from 10 s to 11 s, then let go: 900 degrees a second, then the coast
// 0.95 J - 0.0005 J^2 over J ms, 450 degrees in all after 1000 ms.
TEST(Q3BarrelSpin, FiringTurnsTheBarrelAndItCoastsToAStop)
{
    FZvkQ3BarrelSpin Barrel;
    EXPECT_NEAR(Barrel.Update(false, 10.0), 450.0, 1e-9) << "a barrel never fired rests where a coast ends";
    struct FCase
    {
        bool bSpin;
        double Clock;
        double Angle;
    };
    // Spinning starts from 450 modulo 360; the coast from 990 modulo 360.
    const FCase Cases[] = {
        {true, 10.0, 90.0},   {true, 10.5, 540.0},  {true, 11.0, 990.0},  {false, 11.0, 270.0},
        {false, 11.2, 270.0 + 190.0 - 20.0}, {false, 12.0, 720.0}, {false, 15.0, 720.0},
    };
    for (const FCase& Case : Cases)
        EXPECT_NEAR(Barrel.Update(Case.bSpin, Case.Clock), Case.Angle, 1e-9) << Case.Clock << (Case.bSpin ? " firing" : " coasting");
}

TEST(Q3BarrelSpin, FiringAgainMidCoastGoesOnFromWhereTheBarrelIs)
{
    FZvkQ3BarrelSpin Barrel;
    Barrel.Update(true, 0.0);
    Barrel.Update(false, 0.2);
    // 180 degrees spun, then 100 ms of coast: 95 - 5 = 90 more.
    const double Turned = Barrel.Update(true, 0.3);
    EXPECT_NEAR(Turned, 180.0 + 90.0, 1e-9);
    EXPECT_NEAR(Barrel.Update(true, 0.4), 270.0 + 90.0, 1e-9);
}
