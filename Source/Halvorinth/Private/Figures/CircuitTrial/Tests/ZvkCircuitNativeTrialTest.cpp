/*
 * Checks the trial figure from spawn to destruction, its handling of motion samples, and the
 * import functions registered beside it. One fixture puts an owner and an inactive trial into a
 * world of its own. A second builds on that with an activated trial and a carrier, so that samples
 * take effect. The class records must be processed before actors are spawned or functions looked
 * up by name, which is why the fixture and the library test both start with that step.
 */
#include "Game/Figures/CircuitTrial/ZvkCircuitNativeTrial.h"
#include "Game/Figures/Public/ZvkFigures.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Universe holds the actors; Owner and Trial only point into it. Once FlushDestroyed has run after
// a Destroy, the pointer to that actor must not be used again.
class ZvkCircuitNativeTrialTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests below can use
        // Owner and Trial without checking them for null.
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        Owner = Universe.SpawnActor<hv::Actor>();
        Trial = Universe.SpawnActor<AZvkCircuitNativeTrial>();
        ASSERT_NE(Owner, nullptr);
        ASSERT_NE(Trial, nullptr);
        Universe.BeginPlay();
    }

    hv::World Universe;
    hv::Actor* Owner = nullptr;
    AZvkCircuitNativeTrial* Trial = nullptr;
};

// Destroying the owner marks the trial at once, through the delegates bound in FollowOwner. The
// flag is read before FlushDestroyed because the trial leaves the world there.
TEST_F(ZvkCircuitNativeTrialTest, ATrialFigureGoesWhenItsOwnerDoes)
{
    Trial->FollowOwner(*Owner);
    EXPECT_EQ(Trial->GetOwner(), Owner);
    Owner->Destroy();
    EXPECT_TRUE(Trial->IsActorBeingDestroyed());
    Universe.FlushDestroyed();
    EXPECT_TRUE(Universe.GetActors().empty());
}

// The reverse order: the trial goes first and takes its two bindings off the owner in EndPlay.
// Otherwise the owner's later Destroy would call handlers that captured a trial no longer there.
TEST_F(ZvkCircuitNativeTrialTest, AnOwnerThatOutlivesItsTrialFigureEndsWithoutIt)
{
    Trial->FollowOwner(*Owner);
    Trial->Destroy();
    Universe.FlushDestroyed();
    Owner->Destroy();
    Universe.FlushDestroyed();
    EXPECT_TRUE(Universe.GetActors().empty());
}

TEST_F(ZvkCircuitNativeTrialTest, TheBoundFunctionsAreReflectedAndEachEndsTheTrial)
{
    for (const char* Name : {"OwnerDestroyed", "OwnerEnded"})
    {
        // A fresh trial for each name, since the first call already destroys the one it is given.
        AZvkCircuitNativeTrial* Each = Universe.SpawnActor<AZvkCircuitNativeTrial>();
        const hv::FunctionInfo* Function = AZvkCircuitNativeTrial::StaticClass()->FindFunction(Name);
        ASSERT_NE(Function, nullptr) << Name;
        EXPECT_EQ(Function->Kind, hv::FunctionKind::Native) << Name;
        EXPECT_EQ(Function->Access, hv::MemberAccess::Private) << Name;
        Function->Invoke(Each, "");
        EXPECT_TRUE(Each->IsActorBeingDestroyed()) << Name;
    }
}

// The functions are called through reflection, so names, parameter counts and the text form of the
// results are checked along with the behaviour.
TEST(ZvkCircuitNativeImportLibrary, EveryPreparationChangesNothingAndReportsFailure)
{
    std::string Error;
    ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
    const hv::ClassInfo* Library = UZvkCircuitNativeImportLibrary::StaticClass();
    struct FCase
    {
        const char* Name;
        size_t Parameters;
        const char* Result;
    };
    // Result is the returned value as text: "false" for the bool functions, and an empty string
    // for the empty list from GetTrackPositions.
    const FCase Cases[] = {
        {"ConfigureDirectional", 2, "false"}, {"ConfigureLocomotion", 4, "false"}, {"GetTrackPositions", 2, ""},
        {"MakeTrackInPlace", 2, "false"},     {"PrepareMotionClip", 5, "false"},
    };
    for (const FCase& Case : Cases)
    {
        const hv::FunctionInfo* Function = Library->FindFunction(Case.Name);
        ASSERT_NE(Function, nullptr) << Case.Name;
        EXPECT_TRUE(Function->bStatic) << Case.Name;
        EXPECT_EQ(Function->Kind, hv::FunctionKind::Callable) << Case.Name;
        EXPECT_EQ(Function->Parameters.size(), Case.Parameters) << Case.Name;
        // The same argument text serves all five, because none of the functions reads its
        // arguments. They are static, so no object is passed.
        EXPECT_EQ(Function->Invoke(nullptr, "root 1 0.2 0.8 12"), Case.Result) << Case.Name;
    }
    EXPECT_TRUE(UZvkCircuitNativeImportLibrary::GetTrackPositions(nullptr, "root").empty());
}

// A trial as a setup that succeeded leaves it: a carrier, sizes, samples taken.
struct FActiveTrial : AZvkCircuitNativeTrial
{
    using AZvkCircuitNativeTrial::Activate;
};

// Adds an active trial beside the inactive one of the base fixture. Active and Carrier belong to
// Universe as well.
class ZvkActiveTrialTest : public ZvkCircuitNativeTrialTest
{
protected:
    void SetUp() override
    {
        ZvkCircuitNativeTrialTest::SetUp();
        // The world takes ownership of the object through the unique_ptr. Activate is then called
        // directly, which the using-declaration in FActiveTrial makes possible.
        auto* Made = static_cast<FActiveTrial*>(Universe.AddActor(std::make_unique<FActiveTrial>(), {}, {}));
        Carrier = Universe.SpawnActor<AZvkRacerFigure>();
        ASSERT_NE(Carrier, nullptr);
        Carrier->RefreshBody(2.0f, ZvkRelayFigureKind);
        // Figure scale 2 sets the jump limit to 2 * 400 = 800 units; with mesh scale 0.5 the scale
        // ratio given to the motion is 4.
        Made->Activate(Carrier, 2.0f, 0.5f, "relay");
        Active = Made;
    }

    static FZvkFigureMotionSample At(const hv::Vector3& Position, float Yaw)
    {
        FZvkFigureMotionSample Sample;
        Sample.Position = Position;
        Sample.Yaw = Yaw;
        return Sample;
    }

    AZvkCircuitNativeTrial* Active = nullptr;
    AZvkRacerFigure* Carrier = nullptr;
};

TEST_F(ZvkCircuitNativeTrialTest, SetupRefusesAndColoursNeedAMaterial)
{
    EXPECT_FALSE(Trial->Setup(1.0f, "android"));
    EXPECT_FALSE(Trial->IsActive());
    EXPECT_TRUE(Trial->IsHidden());
    ASSERT_NE(Trial->NativeMesh.Get(), nullptr);
    EXPECT_EQ(Trial->NativeMesh.Get()->GetName(), "CircuitNativeMesh");
    EXPECT_NE(dynamic_cast<UZvkCircuitMotionInstance*>(Trial->NativeMesh.Get()->GetAnimInstance()), nullptr);
    FZvkSurfaceColors Red;
    Red.fabric = "#ff0000";
    EXPECT_FALSE(Trial->SetSurfaceColors(Red));
    EXPECT_EQ(Trial->GetSurfaceColors().fabric, "default");

    // An inactive trial takes no sample.
    FZvkFigureMotionSample Sample;
    // A yaw other than 0, so that a sample taken by mistake would show in GetShownYaw.
    Sample.Yaw = 80.0f;
    Trial->UpdateFromSample(Sample, 1.0);
    EXPECT_EQ(Trial->GetLastSampleTime(), -1.0);
    EXPECT_EQ(Trial->GetShownYaw(), 0.0f);
}

// The yaw turns at 720 degrees a second along the shorter arc; the first
// sample, a gap over half a second, a step back in time or a jump beyond
// 400 times the figure scale (800 here) snap it instead. A sample that is
// not finite changes nothing.
TEST_F(ZvkActiveTrialTest, SamplesTurnTheFigureAtALimitedRateUnlessTheyJump)
{
    Active->UpdateFromSample(At({0, 0, 0}, 170.0f), 1.0);
    EXPECT_FLOAT_EQ(Active->GetShownYaw(), 170.0f) << "the first sample snaps";
    Active->UpdateFromSample(At({10, 0, 0}, -170.0f), 1.01);
    EXPECT_NEAR(Active->GetShownYaw(), 177.2f, 1e-3) << "7.2 degrees on through 180";
    // The shown yaw is not wrapped: 177.2 + 7.2 = 184.4, which lies 5.6 degrees short of -170 once
    // the full turn is removed. Hence the remainder.
    Active->UpdateFromSample(At({10, 0, 0}, -170.0f), 1.02);
    EXPECT_NEAR(std::remainder(Active->GetShownYaw() + 170.0f, 360.0f), -5.6f, 1e-3);

    // The order matters, as each entry is judged against the one before: 1.6 comes 0.58 s after
    // 1.02, 1.5 lies before 1.6, and 900 is 890 away from 10 after only 0.01 s.
    const struct
    {
        const char* What;
        hv::Vector3 Position;
        double Time;
    } Snaps[] = {{"a late sample", {10, 0, 0}, 1.6}, {"an earlier sample", {10, 0, 0}, 1.5}, {"a jump", {900, 0, 0}, 1.51}};
    // Grows by 40 for each entry, far more than a limited turn could cover in 0.01 s, so an exact
    // match proves a snap. After the loop it is 140 while the figure shows 100.
    float Yaw = 20.0f;
    for (const auto& Snap : Snaps)
    {
        Active->UpdateFromSample(At(Snap.Position, Yaw), Snap.Time);
        EXPECT_FLOAT_EQ(Active->GetShownYaw(), Yaw) << Snap.What;
        EXPECT_EQ(Active->GetLastSampleTime(), Snap.Time) << Snap.What;
        Yaw += 40.0f;
    }
    // 790 away is no jump: the turn is limited (0.01 s, 7.2 degrees).
    Active->UpdateFromSample(At({900 - 790, 0, 0}, Yaw), 1.52);
    EXPECT_NEAR(Active->GetShownYaw(), Yaw - 40.0f + 7.2f, 1e-3);

    // A refused sample must leave the time alone too, or the next good one would be measured from
    // the wrong moment.
    const double Before = Active->GetLastSampleTime();
    const hv::Vector3 Placed = Active->GetActorLocation();
    FZvkFigureMotionSample Bad = At({1, 2, 3}, 0.0f);
    for (int Case = 0; Case < 3; ++Case)
    {
        FZvkFigureMotionSample Each = Bad;
        if (Case == 0)
            Each.Position.Y = std::nan("");
        else if (Case == 1)
            Each.Yaw = INFINITY;
        else
            Each.Velocity.Z = std::nan("");
        Active->UpdateFromSample(Each, 1.53);
        EXPECT_EQ(Active->GetLastSampleTime(), Before) << Case;
        EXPECT_EQ(Active->GetActorLocation(), Placed) << Case;
    }
}

// The carrier goes with the trial, whatever ends it.
TEST_F(ZvkActiveTrialTest, TheCarrierEndsWithTheTrial)
{
    Active->FollowOwner(*Owner);
    Active->UpdateFromSample(At({0, 0, 0}, 0.0f), 1.0);
    EXPECT_EQ(Carrier->IsHidden(), Active->IsHidden()) << "hidden as the trial is";
    // One Destroy runs the whole chain: the owner's delegate destroys the trial, whose EndPlay
    // destroys the carrier and clears the active flag, all before any flush.
    Owner->Destroy();
    EXPECT_TRUE(Active->IsActorBeingDestroyed());
    EXPECT_TRUE(Carrier->IsActorBeingDestroyed());
    EXPECT_FALSE(Active->IsActive());
}
}
