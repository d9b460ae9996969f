#include "Game/Figures/CircuitTrial/ZvkCircuitNativeTrial.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <gtest/gtest.h>

namespace
{
class ZvkCircuitNativeTrialTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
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

TEST_F(ZvkCircuitNativeTrialTest, ATrialFigureGoesWhenItsOwnerDoes)
{
    Trial->FollowOwner(*Owner);
    EXPECT_EQ(Trial->GetOwner(), Owner);
    Owner->Destroy();
    EXPECT_TRUE(Trial->IsActorBeingDestroyed());
    Universe.FlushDestroyed();
    EXPECT_TRUE(Universe.GetActors().empty());
}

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
        AZvkCircuitNativeTrial* Each = Universe.SpawnActor<AZvkCircuitNativeTrial>();
        const hv::FunctionInfo* Function = AZvkCircuitNativeTrial::StaticClass()->FindFunction(Name);
        ASSERT_NE(Function, nullptr) << Name;
        EXPECT_EQ(Function->Kind, hv::FunctionKind::Native) << Name;
        EXPECT_EQ(Function->Access, hv::MemberAccess::Private) << Name;
        Function->Invoke(Each, "");
        EXPECT_TRUE(Each->IsActorBeingDestroyed()) << Name;
    }
}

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
        EXPECT_EQ(Function->Invoke(nullptr, "root 1 0.2 0.8 12"), Case.Result) << Case.Name;
    }
    EXPECT_TRUE(UZvkCircuitNativeImportLibrary::GetTrackPositions(nullptr, "root").empty());
}
}
