/*
 * Checks how large and how long shot flashes are, and which rockets get a flight loop. The flash
 * tests run the ring, add and expire functions on a plain vector. The loop tests hand
 * FZvkRocketLoops made-up lists of rockets together with FNotedVoices, which plays nothing and
 * records the requests, so that volumes, starts and fades can be compared afterwards. The loops
 * and flashes carry over from call to call, so the order of the calls within a test matters.
 */
#include "Game/Weapons/Public/Slots/ZvkRocketLoops.h"
#include "Game/Weapons/Public/ZvkShotFlashes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ShotFlashes, RingsGrowAndThinOverTheirLife)
{
    struct FCase
    {
        int32_t Weapon;
        float Age;
        double Radius;
        double Width;
    };
    // Rocket: b = a / 0.32, radius (b + 0.3) 58, width (1 - b) 2.4; plasma
    // over 0.14 s with 12 and 1.2; grenade radius 138 b + 12.
    const FCase Cases[] = {
        {1, 0.16f, 46.4, 1.2}, {1, 0.0f, 17.4, 2.4}, {1, 0.32f, 75.4, 0.0},
        {2, 0.07f, 9.6, 0.6},  {3, 0.16f, 81.0, 1.2},
    };
    for (const FCase& Case : Cases)
    {
        // The world scale of 2 doubles the radius but leaves the width alone: a rocket at 0.16 s
        // gives 92.8 and 1.2.
        const FZvkFlashRing Ring = ZvkShotFlashRing(Case.Weapon, Case.Age, 2.0);
        EXPECT_NEAR(Ring.Radius, 2.0 * Case.Radius, 1e-4) << "weapon " << Case.Weapon << " at " << Case.Age;
        EXPECT_NEAR(Ring.Width, Case.Width, 1e-5) << "weapon " << Case.Weapon << " at " << Case.Age;
    }
}

TEST(ShotFlashes, ListHoldsSixtyFourAndExpiresByWeapon)
{
    std::vector<FZvkShotFlash> Flashes;
    // X numbers the flashes 0 to 64, so the front one shows which was dropped.
    for (int32_t i = 0; i < 65; ++i)
        ZvkAddShotFlash(Flashes, {{static_cast<double>(i), 0, 0}, 0.0f, 1});
    ASSERT_EQ(Flashes.size(), 64u);
    EXPECT_EQ(Flashes.front().Position.X, 1.0) << "the 65th pushed out the oldest";

    Flashes = {{{}, 0.0f, 1}, {{}, 0.0f, 2}, {{}, 0.0f, 3}};
    ZvkExpireShotFlashes(Flashes, 0.15f);
    ASSERT_EQ(Flashes.size(), 2u) << "plasma flashes last 0.14 s";
    EXPECT_EQ(Flashes[0].Weapon, 1);
    EXPECT_EQ(Flashes[1].Weapon, 3);
    ZvkExpireShotFlashes(Flashes, 0.16f);
    EXPECT_EQ(Flashes.size(), 2u) << "0.31 s is still within the others' 0.32 s";
    ZvkExpireShotFlashes(Flashes, 0.02f);
    EXPECT_TRUE(Flashes.empty());
}

namespace
{
// Notes what the loops ask of their voices.
class FNotedVoices final : public IZvkRocketLoopVoices
{
public:
    bool AddVoice() override
    {
        if (!bSoundLoads)
            return false;
        // A voice is known by its index in Placed, so it must be added here before Place may write
        // to it.
        Placed.push_back(0.0f);
        return true;
    }
    void Start(size_t Voice, float Pitch, float StartSeconds) override { Starts.push_back({Voice, Pitch, StartSeconds}); }
    void Place(size_t Voice, const hv::Vector3&, float Volume) override { Placed[Voice] = Volume; }
    void FadeOut(size_t Voice) override { Faded.push_back(Voice); }

    struct FStart
    {
        size_t Voice;
        float Pitch;
        float StartSeconds;
    };
    bool bSoundLoads = true;
    // Holds the latest volume of each voice, while Starts and Faded keep every request in order.
    std::vector<float> Placed;
    std::vector<FStart> Starts;
    std::vector<size_t> Faded;
};

// Slots follow the order of the list, so the first distance is slot 0; each rocket gets a Life of
// 2000.
std::vector<FZvkRocketCandidate> RocketsAt(std::initializer_list<double> Distances)
{
    std::vector<FZvkRocketCandidate> Rockets;
    int32_t Slot = 0;
    for (const double Distance : Distances)
        Rockets.push_back({0, Slot++, Distance, {Distance, 0, 0}, 2000});
    return Rockets;
}
}

TEST(RocketLoops, NearestEightSoundAndANewerRocketRestartsItsLoop)
{
    FNotedVoices Voices;
    FZvkRocketLoops Loops;
    // Nine audible rockets and one beyond hearing: the farthest audible is left out.
    Loops.Update(RocketsAt({900, 100, 200, 300, 400, 500, 600, 700, 800, 1600}), 1.0f, Voices);
    ASSERT_EQ(Loops.GetLoops().size(), 8u);
    for (const FZvkRocketLoop& Loop : Loops.GetLoops())
        EXPECT_NE(Loop.Slot, 0) << "the rocket at 900 waits";
    // Nearest first: slot 1 at 100 has gain 1 - 100 / 1500 and volume 0.15 x that.
    EXPECT_EQ(Loops.GetLoops()[0].Slot, 1);
    EXPECT_NEAR(Voices.Placed[0], 0.15f * (1.0f - 100.0f / 1500.0f), 1e-6f);
    // Pitches 1 + 0.03 x (0, 1, -1, 0.5, -0.5) by serial; start 2 frac(0.618034 serial).
    ASSERT_EQ(Voices.Starts.size(), 8u);
    EXPECT_FLOAT_EQ(Voices.Starts[1].Pitch, 1.03f);
    EXPECT_FLOAT_EQ(Voices.Starts[2].Pitch, 0.97f);
    EXPECT_NEAR(Voices.Starts[1].StartSeconds, 1.236068f, 1e-5f);
    // Serial 2 gives frac(1.236068) = 0.236068, doubled to 0.472136.
    EXPECT_NEAR(Voices.Starts[2].StartSeconds, 0.472136f, 1e-5f);

    // Slot 1's rocket exploded and a new one (more flight left) took the slot.
    std::vector<FZvkRocketCandidate> Next = RocketsAt({900, 100, 200, 300, 400, 500, 600, 700, 800});
    // The rise from 2000 to 2500 is what tells the two rockets apart, as slot and distance stay
    // the same.
    Next[1].Life = 2500;
    Loops.Update(Next, 1.0f, Voices);
    ASSERT_EQ(Voices.Faded.size(), 1u);
    EXPECT_EQ(Voices.Faded[0], 0u);
    ASSERT_EQ(Voices.Starts.size(), 9u);
    EXPECT_EQ(Voices.Starts[8].Voice, 0u) << "the freed record starts again";
    // Serials 0 to 7 went to the first eight starts.
    EXPECT_EQ(Loops.GetLoops()[0].Serial, 8);

    Loops.Stop(-1, Voices);
    for (const FZvkRocketLoop& Loop : Loops.GetLoops())
        EXPECT_EQ(Loop.Slot, -1);
}

TEST(RocketLoops, AMissingFlightSoundIsNotAskedForAgain)
{
    FNotedVoices Voices;
    Voices.bSoundLoads = false;
    FZvkRocketLoops Loops;
    // AddVoice fails here; the next Update must not try again, even though the sound would then
    // load.
    Loops.Update(RocketsAt({100}), 1.0f, Voices);
    Voices.bSoundLoads = true;
    Loops.Update(RocketsAt({100}), 1.0f, Voices);
    EXPECT_TRUE(Loops.GetLoops().empty());
    EXPECT_TRUE(Voices.Placed.empty());
}
