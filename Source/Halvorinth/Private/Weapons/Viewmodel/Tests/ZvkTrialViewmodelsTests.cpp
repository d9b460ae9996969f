#include "Game/Weapons/Public/ZvkTrialViewmodels.h"

#include "Game/Pawn/Public/ZvkModuleConsoleVariables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Sets a variable for one test and puts the old value back.
template <class T>
class TScopedVariable
{
public:
    TScopedVariable(hv::AutoConsoleVariable<T>& InVariable, T Value) : Variable(InVariable), Old(InVariable.GetValueOnGameThread())
    {
        Variable->Set(Value);
    }
    ~TScopedVariable() { Variable->Set(Old); }

private:
    hv::AutoConsoleVariable<T>& Variable;
    T Old;
};
}

TEST(TrialViewmodels, MountScalesStayInTheirRanges)
{
    {
        TScopedVariable<float> Spindle(CVarZvkSpindleScale, 5.0f);
        TScopedVariable<float> Slipring(CVarZvkSlipringScale, 0.0f);
        TScopedVariable<float> Plasma(CVarZvkPlasmaTrialScale, 0.0f);
        TScopedVariable<float> Grenade(CVarZvkGrenadeTrialScale, 3.0f);
        EXPECT_DOUBLE_EQ(ZvkSpindleTrialMount().Scale.X, 2.0);
        EXPECT_DOUBLE_EQ(ZvkSlipringMount().Scale.Z, static_cast<double>(0.1f));
        EXPECT_DOUBLE_EQ(ZvkPlasmaTrialMount().Scale.Y, static_cast<double>(0.05f));
        EXPECT_DOUBLE_EQ(ZvkGrenadeTrialMount().Scale.X, 1.0);
    }
    const hv::Transform Rocket = ZvkRocketTrialMount();
    EXPECT_DOUBLE_EQ(Rocket.Scale.X, 0.35738063711995594);
    EXPECT_DOUBLE_EQ(Rocket.Location.X, 78.0);
    EXPECT_DOUBLE_EQ(Rocket.Location.Z, -34.0);
}

// The defaults place the plasma gun at (76, 20, -44); moving its variable
// from 76 to 80 moves it 4 forward at once.
TEST(TrialViewmodels, ThePlasmaVariablesGiveItsMountDirectly)
{
    const hv::Transform Before = ZvkPlasmaTrialMount();
    EXPECT_NEAR(Before.Location.X, 76.0, 1e-9);
    EXPECT_NEAR(Before.Location.Y, 20.0, 1e-9);
    EXPECT_NEAR(Before.Location.Z, -44.0, 1e-9);
    TScopedVariable<float> Forward(CVarZvkPlasmaTrialX, 80.0f);
    EXPECT_NEAR(ZvkPlasmaTrialMount().Location.X - Before.Location.X, 4.0, 1e-9);
}

TEST(TrialViewmodels, TheQuakeLookOrAZeroVariableTurnsATrialOff)
{
    EXPECT_TRUE(ZvkRocketTrialActive(false));
    EXPECT_FALSE(ZvkRocketTrialActive(true));
    EXPECT_FALSE(ZvkSpindleTrialActive(true));
    EXPECT_FALSE(ZvkSlipringTrialActive(true));
    EXPECT_FALSE(ZvkPlasmaTrialActive(true));
    EXPECT_FALSE(ZvkGrenadeTrialActive(true));
    TScopedVariable<int32_t> Off(CVarZvkGrenadeTrial, 0);
    EXPECT_FALSE(ZvkGrenadeTrialActive(false));
    TScopedVariable<int32_t> AnyOther(CVarZvkPlasmaTrial, 7);
    EXPECT_TRUE(ZvkPlasmaTrialActive(false));
}

// Only the plasma gun's kind shows as the plasma model, and only while its
// trial is switched on outside the Quake III look.
TEST(TrialViewmodels, OnlyThePlasmaGunUsesThePlasmaTrialModel)
{
    struct FCase
    {
        int32_t Switch;
        int32_t Kind;
        bool bQuakeLook;
        bool bUses;
    };
    for (const FCase& Case : {FCase{1, 2, false, true}, FCase{1, 2, true, false}, FCase{0, 2, false, false}, FCase{1, 1, false, false},
                              FCase{1, 3, false, false}, FCase{1, 12, false, false}, FCase{1, -1, false, false}})
    {
        TScopedVariable<int32_t> Switch(CVarZvkPlasmaTrial, Case.Switch);
        EXPECT_EQ(ZvkUsesPlasmaTrialModel(Case.Kind, Case.bQuakeLook), Case.bUses)
            << "switch " << Case.Switch << " kind " << Case.Kind << " look " << Case.bQuakeLook;
    }
}

// From 1200 degrees a second at 4200 a second squared the rotor stops after
// 1200 / 4200 = 0.2857 s, turning a further 1200^2 / (2 x 4200) = 171.43 degrees.
TEST(TrialViewmodels, TheSpindleCoastsToAStopAfterFiring)
{
    FZvkSpindleRotor Rotor;
    Rotor.Step(0.1f, true, true);
    EXPECT_FLOAT_EQ(Rotor.Speed, 1200.0f);
    EXPECT_FLOAT_EQ(Rotor.Angle, 120.0f);
    EXPECT_FLOAT_EQ(Rotor.Recoil(), 0.5f) << "just fired";
    const float Fired = Rotor.Angle;
    for (int32_t Frame = 0; Frame < 30; ++Frame)
        Rotor.Step(0.01f, false, false);
    EXPECT_FLOAT_EQ(Rotor.Speed, 0.0f);
    EXPECT_NEAR(Rotor.Angle - Fired, 171.43f, 0.01f);
    EXPECT_NEAR(Rotor.SinceFire, 0.3f, 1e-5f);

    // The top barrel: straight up at 0 degrees; at 90 the barrel at -30 is nearest the top.
    FZvkSpindleRotor Turned;
    EXPECT_NEAR(Turned.TopBarrel().X, 0.0, 1e-9);
    EXPECT_NEAR(Turned.TopBarrel().Y, 1.73, 1e-9);
    Turned.Angle = 90.0f;
    EXPECT_NEAR(Turned.TopBarrel().X, 1.73 * 0.5, 1e-6);
    EXPECT_NEAR(Turned.TopBarrel().Y, 1.73 * std::sqrt(3.0) / 2.0, 1e-6);
}
