#include "ZvkPawnTestFixture.h"

#include "CityAmbience/ZvkCityAmbience.h"
#include "CityAmbience/ZvkCityStorm.h"
#include "Level/ZvkLevel.h"
#include "ZvkConsoleManager.h"

#include <algorithm>
#include <cmath>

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

class FZvkCityLightningTest : public FZvkGameTest
{
protected:
    void StartCityCourse(const std::string& Traffic = "")
    {
        ZvkTestWriteFile(Courses / "city.map",
                         ZvkTestEntity({{"classname", "worldspawn"}, {"visual_style", "city"}}, ZvkTestBox(-512, -512, -16, 512, 512, 0)) +
                             ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 32"}}) + Traffic);
        StartGame(ZvkStartupMapJson(Courses / "city.map"));
        ASSERT_NE(Level->CollisionWorld, nullptr) << Level->GetLoadError();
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
