#include "ZvkPawnTestFixture.h"

#include "Game/Level/Ambience/ZvkCityStorm.h"
#include "Game/Level/Public/Tests/ZvkPlainRandomStream.h"
#include "Game/Level/Public/ZvkCityAmbience.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Platform/Public/Services/ZvkConsoleManager.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

namespace
{
// Worked by hand: a single pulse sin²(t π / 0.95) is 1/2 at a quarter of it
// and 1 halfway; the second pulse of a double flash is 0.42 sin²((t - 0.8)
// π / 0.8); a hold rises by x²(3 - 2x) over 0.24 s (1/2 at 0.12 s) and
// falls the same way over 0.7 s after it.
TEST(ZvkCityStorm, TheFlashRisesAndDecaysAsItsShapeSays)
{
    struct FCase
    {
        double Seconds;
        float Hold;
        bool bDouble;
        float Expected;
    };
    const FCase Cases[] = {
        {0.0, 0.0f, false, 0.0f},
        {0.2375, 0.0f, false, 0.5f},
        {0.475, 0.0f, false, 1.0f},
        {0.94, 0.0f, false, 0.0010933f},
        {0.95, 0.0f, false, 0.0f},
        {0.9, 0.0f, true, 0.0885986f},
        {1.2, 0.0f, true, 0.42f},
        {1.6, 0.0f, true, 0.0f},
        {0.12, 2.0f, false, 0.5f},
        {1.0, 2.0f, false, 1.0f},
        {2.59, 2.0f, false, 0.5f},
        {2.94, 2.0f, false, 0.0f},
    };
    for (const FCase& Case : Cases)
        EXPECT_NEAR(ZvkCityFlashIntensity(Case.Seconds, Case.Hold, ZvkCityFlashDuration(Case.Hold, Case.bDouble), Case.bDouble), Case.Expected,
                    2e-5f)
            << Case.Seconds << " s, hold " << Case.Hold << (Case.bDouble ? ", double" : "");
    EXPECT_DOUBLE_EQ(ZvkCityFlashDuration(5.0f, false), 5.94);
    EXPECT_DOUBLE_EQ(ZvkCityFlashDuration(0.0f, true), 1.6);
    EXPECT_DOUBLE_EQ(ZvkCityFlashDuration(0.0f, false), 0.95);
}

// The sky a strike lights is told by its base material's own name, through
// any chain of instances; a name that only begins the same is another sky.
TEST(ZvkCityStorm, TheStormSkyIsKnownByItsBaseMaterialsName)
{
    const auto Base = [](const char* Name) { return hv::MaterialInstanceDynamic::Create(nullptr, nullptr, Name); };
    const auto Over = [](std::shared_ptr<hv::MaterialInstanceDynamic> Parent, const char* Name)
    { return hv::MaterialInstanceDynamic::Create(std::move(Parent), nullptr, Name); };
    struct FCase
    {
        std::shared_ptr<hv::MaterialInstanceDynamic> Material;
        bool bSky;
        const char* Why;
    };
    const FCase Cases[] = {
        {Base("M_NeonSkyCity.M_NeonSkyCity"), true, "the loaded sky"},
        {Base("m_neonskycity"), true, "in any case"},
        {Over(Over(Base("M_NeonSkyCity.M_NeonSkyCity"), "M_NeonSkyCity_Theme"), "Painted"), true, "two instances over it"},
        {Base("M_NeonSkyCityDusk.M_NeonSkyCityDusk"), false, "a longer name"},
        {Over(Base("M_CityLight.M_CityLight"), "M_NeonSkyCity"), false, "an instance named like it over another base"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkIsCityStormSky(Case.Material.get()), Case.bSky) << Case.Why;
    EXPECT_FALSE(ZvkIsCityStormSky(nullptr));
}

class FZvkCityLightningTest : public FZvkGameTest
{
protected:
    void StartCityCourse(const std::string& Traffic = "")
    {
        ZvkTestWriteFile(Courses / "city.map",
                         ZvkTestEntity({{"classname", "worldspawn"}, {"visual_style", "city"}}, ZvkTestBox(-512, -512, -16, 512, 512, 0)) +
                             ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 32"}}) + Traffic);
        StartGame(ZvkStartupMapJson(Courses / "city.map"));
        ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
        Ambience = Level->CityAmbience;
        ASSERT_NE(Ambience, nullptr) << "a city course has its ambience";
        ASSERT_NE(Ambience->LightningMesh, nullptr);
    }

    void Type(const std::string& Line)
    {
        std::string Output;
        ASSERT_TRUE(hv::ConsoleManager::Get().Execute(Line, Game->GetWorld(), Output)) << Line;
    }

    FZvkTestFolder Courses;
    AZvkCityAmbience* Ambience = nullptr;
};

// The command is there from the start, before any course, with its usage.
TEST(ZvkCityStorm, TheLightningCommandIsRegisteredWithItsHelp)
{
    const hv::ConsoleCommand* Lightning = hv::ConsoleManager::Get().FindCommand("city.lightning");
    ASSERT_NE(Lightning, nullptr);
    EXPECT_EQ(Lightning->GetHelp(),
              "Cue distant city lightning: city.lightning [delaySeconds=0] [holdSeconds=0]. Capture hold is capped at 5 seconds.");
}

// city.lightning 0 2 strikes on the next frame with a forced strength of
// max(lightning_strength, 0.75) and a 2 s hold; the bolt shows 19 boxes
// while the flash lasts (2.94 s) and the sky's storm flash follows it.
TEST_F(FZvkCityLightningTest, TheCommandStrikesAndTheFlashDecays)
{
    StartCityCourse();
    const float Strength = std::max(Level->CityPalette.Numbers[11], 0.75f);
    EXPECT_GT(Ambience->GetNextStrike(), Ambience->GetAmbienceTime() + 11.0) << "a natural strike is at least 12 s away";
    Type("city.lightning 0 2");
    Game->Step(1, 0.01f);
    ASSERT_TRUE(Ambience->IsFlashRunning());
    EXPECT_FLOAT_EQ(Ambience->GetFlashStrength(), Strength);
    EXPECT_DOUBLE_EQ(Ambience->GetFlashDuration(), 2.94);
    EXPECT_EQ(Ambience->LightningMesh->GetInstanceCount(), 19) << "ten trunk segments and three branches of three";
    ASSERT_NE(Ambience->SkyStormMaterial, nullptr) << "the neon sky flashes too";

    // Frame n after the strike is n frames of 0.01 s later.
    struct FSample
    {
        int Frames;
        float Intensity;
    };
    int Done = 0;
    for (const FSample Sample : {FSample{12, 0.5f}, FSample{100, 1.0f}, FSample{259, 0.5f}})
    {
        Game->Step(Sample.Frames - Done, 0.01f);
        Done = Sample.Frames;
        EXPECT_NEAR(Ambience->GetFlashLevel(), Sample.Intensity * Strength, 2e-3f) << Sample.Frames;
        float SkyFlash = 0.0f;
        ASSERT_TRUE(Ambience->SkyStormMaterial->GetScalarParameterValue("StormFlash", SkyFlash));
        EXPECT_FLOAT_EQ(SkyFlash, Ambience->GetFlashLevel());
        EXPECT_TRUE(Ambience->LightningMesh->IsVisible());
    }
    Game->Step(300 - Done, 0.01f);
    EXPECT_FALSE(Ambience->IsFlashRunning()) << "over after 2.94 s";
    EXPECT_EQ(Ambience->GetFlashLevel(), 0.0f);
    EXPECT_FALSE(Ambience->LightningMesh->IsVisible());
    EXPECT_GT(Ambience->GetNextStrike(), Ambience->GetAmbienceTime() + 11.0) << "the next natural strike is scheduled";
}

// Without traffic the ambience ticks once 0.1 s has gathered, each tick
// bringing all of it: with frames of 1/64 s (exact in binary) six make
// 0.09375 and seven 0.109375. A strike makes it tick every frame until the
// flash (0.95 s without hold) is over, and then every 0.1 s again.
TEST_F(FZvkCityLightningTest, TheStormAloneTicksEveryTenthOfASecond)
{
    StartCityCourse();
    EXPECT_FLOAT_EQ(Ambience->GetActorTickInterval(), 0.1f);
    std::vector<int> Moved;
    std::vector<double> Steps;
    double Last = Ambience->GetAmbienceTime();
    for (int Frame = 1; Frame <= 60; ++Frame)
    {
        Game->Step(1, 1.0f / 64.0f);
        if (Ambience->GetAmbienceTime() != Last)
        {
            Moved.push_back(Frame);
            Steps.push_back(Ambience->GetAmbienceTime() - Last);
            Last = Ambience->GetAmbienceTime();
        }
    }
    ASSERT_GE(Moved.size(), 8u) << "60 frames hold eight ticks of seven";
    EXPECT_LE(Moved.front(), 7);
    for (size_t Index = 1; Index < Moved.size(); ++Index)
    {
        EXPECT_EQ(Moved[Index] - Moved[Index - 1], 7) << "tick " << Index;
        EXPECT_DOUBLE_EQ(Steps[Index], 0.109375) << "tick " << Index;
    }

    Type("city.lightning");
    EXPECT_FLOAT_EQ(Ambience->GetActorTickInterval(), 0.0f) << "a cued strike is waited for every frame";
    int FlashFrames = 0;
    for (int Frame = 0; Frame < 200 && (FlashFrames == 0 || Ambience->IsFlashRunning()); ++Frame)
    {
        Last = Ambience->GetAmbienceTime();
        Game->Step(1, 0.01f);
        EXPECT_GT(Ambience->GetAmbienceTime(), Last) << "every frame ticks while the flash runs, frame " << Frame;
        FlashFrames += Ambience->IsFlashRunning() ? 1 : 0;
    }
    EXPECT_NEAR(FlashFrames, 95, 1) << "0.95 s of frames";
    EXPECT_FALSE(Ambience->IsFlashRunning());
    EXPECT_FLOAT_EQ(Ambience->GetActorTickInterval(), 0.1f) << "back to the storm's pace";
}

// With traffic the ambience ticks every frame.
TEST_F(FZvkCityLightningTest, TrafficTicksEveryFrame)
{
    StartCityCourse(ZvkTestEntity({{"classname", "city_traffic"}, {"kind", "ship"}, {"origin", "0 0 900"}, {"end", "8000 0 900"}}));
    ASSERT_EQ(Ambience->GetVehicleCount(), 1);
    EXPECT_FLOAT_EQ(Ambience->GetActorTickInterval(), 0.0f);
    for (int Frame = 0; Frame < 5; ++Frame)
    {
        const double Last = Ambience->GetAmbienceTime();
        Game->Step(1, 0.01f);
        EXPECT_NEAR(Ambience->GetAmbienceTime() - Last, 0.01, 1e-6) << "frame " << Frame;
    }
    for (const hv::InstancedStaticMeshComponent* Group : Ambience->Components)
        EXPECT_TRUE(Group->IsMovable()) << "the vehicles move";
}

namespace
{
uint32_t Fnv1a(const std::string& Text)
{
    uint32_t Hash = 2166136261u;
    for (const char Character : Text)
        Hash = (Hash ^ static_cast<unsigned char>(Character)) * 16777619u;
    return Hash;
}
}

// The storm's stream starts from the course text's FNV-1a hash xor
// 0x6ca42e19: the first natural strike waits lo + (hi - lo) f for its
// first fraction f.
TEST_F(FZvkCityLightningTest, TheFirstStrikeWaitsForTheCourseTextsStream)
{
    StartCityCourse();
    std::ifstream File(Courses / "city.map", std::ios::binary);
    const std::string Text((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
    FZvkPlainRandomStream Stream{Fnv1a(Text) ^ 0x6ca42e19u};
    const double Low = std::clamp(static_cast<double>(Level->CityPalette.Numbers[9]), 12.0, 180.0);
    const double High = std::max(std::min(static_cast<double>(Level->CityPalette.Numbers[10]), 240.0), Low);
    ASSERT_GT(Level->CityPalette.Numbers[11], 0.0f) << "the palette's lightning strikes";
    EXPECT_NEAR(Ambience->GetNextStrike(), Low + (High - Low) * Stream.Next(), 1e-9);
}

// A forced bolt draws from the state 19073 and stands 18 degrees right of
// the view: its first trunk segment joins P0 and P1, each 16000 s ahead and
// 7800 s up, then (1800 - 420 i) s higher, 650 sin(0.14 pi i) + 440 a - 220
// to the side and 240 b - 120 deeper, 0.154 s thick.
TEST_F(FZvkCityLightningTest, TheForcedBoltHasTheShapeOfItsFixedStream)
{
    StartCityCourse();
    Game->Step(60, 0.01f);
    hv::Vector3 Eye;
    hv::Rotator View;
    const std::vector<hv::PlayerController*> Controllers = Game->GetWorld()->GetPlayerControllers();
    ASSERT_FALSE(Controllers.empty());
    Controllers.front()->GetPlayerViewPoint(Eye, View);
    Type("city.lightning");
    Game->Step(1, 0.01f);
    ASSERT_TRUE(Ambience->IsFlashRunning());
    hv::Vector3 EyeAfter;
    hv::Rotator ViewAfter;
    Controllers.front()->GetPlayerViewPoint(EyeAfter, ViewAfter);
    ASSERT_EQ(EyeAfter, Eye) << "the player stands still";

    const double S = Pawn->WorldScale;
    const double Yaw = (View.Yaw + 18.0) * std::numbers::pi / 180.0;
    const hv::Vector3 Forward{std::cos(Yaw), std::sin(Yaw), 0.0};
    const hv::Vector3 Up{0.0, 0.0, 1.0};
    const hv::Vector3 Right{-Forward.Y, Forward.X, 0.0};
    const hv::Vector3 Base = Eye + Forward * (16000.0 * S) + Up * (7800.0 * S);
    FZvkPlainRandomStream Stream{19073u};
    hv::Vector3 Points[2];
    for (int Index = 0; Index < 2; ++Index)
    {
        const double A = Stream.Next(), B = Stream.Next();
        const double Side = 650.0 * std::sin(0.14 * static_cast<double>(std::numbers::pi_v<float>) * Index) + 440.0 * A - 220.0;
        Points[Index] = Base + Up * ((1800.0 - 420.0 * Index) * S) + Right * (Side * S) + Forward * ((240.0 * B - 120.0) * S);
    }
    const hv::Transform& First = Ambience->LightningMesh->GetInstances().at(0);
    const hv::Vector3 Middle = (Points[0] + Points[1]) * 0.5;
    EXPECT_NEAR(First.Location.X, Middle.X, 1e-6);
    EXPECT_NEAR(First.Location.Y, Middle.Y, 1e-6);
    EXPECT_NEAR(First.Location.Z, Middle.Z, 1e-6);
    EXPECT_NEAR(First.Scale.X, (Points[1] - Points[0]).Length() * 0.01, 1e-9);
    EXPECT_NEAR(First.Scale.Y, 0.154 * S, 1e-12);
    EXPECT_NEAR(First.Scale.Z, 0.154 * S, 1e-12);
}

// A hold of 9 is held 5 (a flash of 5.94 s); a delay of 100 waits 60 s;
// words that are not numbers read as 0.
TEST_F(FZvkCityLightningTest, TheCommandsDelayAndHoldAreCapped)
{
    StartCityCourse();
    struct FCase
    {
        const char* Line;
        double Delay;
        double Duration;
    };
    for (const FCase& Case : {FCase{"city.lightning 0 9", 0.0, 5.94}, FCase{"city.lightning 100", 60.0, 0.95},
                              FCase{"city.lightning soon later", 0.0, 0.95}, FCase{"city.lightning", 0.0, 0.95}})
    {
        Type(Case.Line);
        EXPECT_FALSE(Ambience->IsFlashRunning()) << Case.Line << ": a running flash is cut";
        EXPECT_DOUBLE_EQ(Ambience->GetNextStrike(), Ambience->GetAmbienceTime() + Case.Delay) << Case.Line;
        if (Case.Delay > 0.0)
            continue;
        Game->Step(1, 0.01f);
        ASSERT_TRUE(Ambience->IsFlashRunning()) << Case.Line;
        EXPECT_DOUBLE_EQ(Ambience->GetFlashDuration(), Case.Duration) << Case.Line;
    }
}

// Two cars on a lane: each car's twelve boxes go to their groups (five
// hull boxes, one glass, two each of head lights, tail lights and trims),
// and the cars move with the ambience's clock.
TEST_F(FZvkCityLightningTest, TrafficDrivesAlongTheCoursesLanes)
{
    StartCityCourse(ZvkTestEntity({{"classname", "city_traffic"}, {"kind", "car"}, {"origin", "0 0 200"}, {"end", "4000 0 200"}, {"count", "2"}, {"speed", "1000"}}));
    ASSERT_EQ(Ambience->GetVehicleCount(), 2);
    ASSERT_EQ(Ambience->Components.size(), 7u);
    const int32_t PerCar[] = {5, 1, 2, 2, 2, 0, 0};
    for (size_t Group = 0; Group < 7; ++Group)
        EXPECT_EQ(Ambience->Components[Group]->GetInstanceCount(), 2 * PerCar[Group]) << "group " << Group;
    const double Before = Ambience->Components[0]->GetInstances()[0].Location.X;
    const double Started = Ambience->GetAmbienceTime();
    Game->Step(50, 0.01f);
    EXPECT_NEAR(Ambience->Components[0]->GetInstances()[0].Location.X - Before, 1000.0 * (Ambience->GetAmbienceTime() - Started), 1e-6)
        << "the first car's hull, 1000 a second along x";
}
}
