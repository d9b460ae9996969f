/*
 * Runs the pawn's gameplay sounds in a test game and reads back the events its audio recorded. The
 * fixture registers small in-memory waves under the expected asset paths, starts the game, leaves
 * the menu and clears the events, so a test sees just what it caused. One-shot sounds are checked
 * by path, volume and order; the rail and finish loops by their current volume and by whether
 * their audio object is playing. A test that starts another course must fetch the Sounds pointer
 * again.
 */
#include "Game/Pawn/Public/ZvkGameplaySounds.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkNullAudio.h"
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

namespace
{
const std::vector<std::string> SoundNames = {"S_land",     "S_land_hard",  "S_rail_on",       "S_rail_off",     "S_surf",         "S_pb",
                                             "S_wr",       "S_start",      "S_checkpoint",    "S_launch_pad",   "S_respawn",      "S_finish_field",
                                             "S_jump_air", "S_jump_cloth", "S_jump_tick",     "S_grind_scrape", "S_grind_sing",   "S_grind_rumble"};

// An asset path names the object twice, so S_land becomes /Game/Audio/S_land.S_land.
std::string PathOf(const std::string& Name)
{
    return "/Game/Audio/" + Name + "." + Name;
}

// The registry is shared beyond one test, so the waves are added in SetUp and dropped in TearDown,
// after the game that uses them has gone.
class ZvkGameplaySounds : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        for (const std::string& Name : SoundNames)
        {
            auto Wave = hv::NewSharedObject<hv::SoundWave>(nullptr, Name);
            std::string Error;
            // 480 samples at 48 kHz make a mono wave of 10 ms; the tests look at the events, not
            // at the samples.
            ASSERT_TRUE(Wave->SetPcm(hv::SoundPcm{48000, 1, std::vector<int16_t>(480, 1000)}, Error)) << Error;
            hv::AssetRegistry::Get().AddInMemory(PathOf(Name), Wave);
        }
        // Follows the registration, so that sounds looked up while the game starts are already
        // there.
        StartGame();
        LeaveMenu();
        Sounds = Pawn->GameplaySounds.get();
        // Starting and leaving the menu may sound by themselves; those events must not count in a
        // test.
        Game->GetAudio().ClearEvents();
    }
    void TearDown() override
    {
        FZvkGameTest::TearDown();
        hv::AssetRegistry::Get().Reset();
    }

    std::vector<hv::AudioEvent> Played() const { return Game->GetAudio().GetEventsOfKind(hv::AudioEvent::Kind::Play2D); }

    // A state at the origin, in the air or on the ground, falling or rising.
    static zvk_player_state State(bool bOnGround, float VerticalSpeed, int32_t Rail = -1)
    {
        zvk_player_state Moment{};
        Moment.walking = bOnGround ? 1 : 0;
        Moment.velocity[2] = VerticalSpeed;
        // -1 stands for no rail, while 0 is a real rail. Left zeroed, the state would be riding
        // one.
        Moment.rail = Rail;
        return Moment;
    }

    // Owned by the pawn. StartGame brings a new pawn, so a pointer taken before it must not be
    // used after it.
    FZvkGameplaySounds* Sounds = nullptr;
};

TEST_F(ZvkGameplaySounds, ALandingIsAsLoudAsTheFallWasFast)
{
    // A null Sound means that the landing must be silent.
    struct FCase
    {
        float Fall;
        const char* Sound;
        float Volume;
    };
    // Volume 0.2 + 0.3 t with t = (fall - 170) / 930, clamped to 0..1.
    const std::vector<FCase> Cases = {
        {-170.0f, nullptr, 0.0f}, {-171.0f, "S_land", 0.2f + 0.3f / 930.0f}, {-620.0f, "S_land", 0.2f + 0.3f * 450.0f / 930.0f},
        {-700.0f, "S_land_hard", 0.2f + 0.3f * 530.0f / 930.0f}, {-1100.0f, "S_land_hard", 0.5f}, {-1500.0f, "S_land_hard", 0.5f},
    };
    for (const FCase& Case : Cases)
    {
        // Four calls make one landing: after priming, the first update only learns the state, the
        // second gives the fall speed, and the third touches the ground. The speed has to be
        // remembered from the air, as the landing state itself carries 0.
        Sounds->PrimeMovement();
        Sounds->UpdateMovement(State(false, 0.0f));
        Sounds->UpdateMovement(State(false, Case.Fall));
        // Drops whatever the approach may have played, so that the landing alone is counted.
        Game->GetAudio().ClearEvents();
        Sounds->UpdateMovement(State(true, 0.0f));
        const std::vector<hv::AudioEvent> Events = Played();
        if (!Case.Sound)
        {
            EXPECT_TRUE(Events.empty()) << Case.Fall;
            continue;
        }
        ASSERT_EQ(Events.size(), 1u) << Case.Fall;
        EXPECT_EQ(Events[0].SoundPath, PathOf(Case.Sound)) << Case.Fall;
        EXPECT_NEAR(Events[0].Volume, Case.Volume, 1e-5f) << Case.Fall;
        // Works t back out of the volume. The pitch may lie anywhere in a band 0.04 wide that
        // sinks with t: a fall of 620 gives t = 0.484 and a band from about 0.961 to 1.001, a fall
        // of 1100 gives t = 1 and 0.94 to 0.98.
        const float Share = (Case.Volume - 0.2f) / 0.3f;
        EXPECT_GE(Events[0].Pitch, 0.98f - 0.04f * Share - 1e-6f) << Case.Fall;
        EXPECT_LT(Events[0].Pitch, 1.02f - 0.04f * Share) << Case.Fall;
    }
}

TEST_F(ZvkGameplaySounds, TheFirstStepAfterARestartIsSilentAndRailChangesSound)
{
    Sounds->PrimeMovement();
    // On the ground, on rail 3 and falling at 900: a state with plenty to react to, so silence
    // shows that the primed step really compares nothing.
    Sounds->UpdateMovement(State(true, -900.0f, 3));
    EXPECT_TRUE(Played().empty()) << "a primed step only learns the state";
    // Rail 3 to -1 is a departure and -1 to 2 an arrival, which gives one sound each. Leaving the
    // ground in the same step must add no third.
    Sounds->UpdateMovement(State(false, 0.0f, -1));
    Sounds->UpdateMovement(State(false, 0.0f, 2));
    const std::vector<hv::AudioEvent> Events = Played();
    ASSERT_EQ(Events.size(), 2u);
    EXPECT_EQ(Events[0].SoundPath, PathOf("S_rail_off"));
    EXPECT_FLOAT_EQ(Events[0].Volume, 0.36f);
    EXPECT_EQ(Events[1].SoundPath, PathOf("S_rail_on"));
    EXPECT_FLOAT_EQ(Events[1].Volume, 0.45f);
}

TEST_F(ZvkGameplaySounds, LaunchPadsAndRespawnsAreRateLimited)
{
    zvk_player_state Pad = State(false, 600.0f);
    Pad.launch_marker = 1;
    // The pad is touched at 0, 0.05 and 0.1 s with the same marker, so time alone decides which
    // touches sound: the first and the third. The respawns come twice at 0.1 s and once at 0.5 s,
    // and the middle one is swallowed.
    Sounds->UpdateMovement(Pad);
    Game->Step(1, 0.05f);
    Sounds->UpdateMovement(Pad);
    Game->Step(1, 0.05f);
    Sounds->UpdateMovement(Pad);
    Sounds->PlayRespawn();
    Sounds->PlayRespawn();
    Game->Step(4, 0.1f);
    Sounds->PlayRespawn();
    // The racer's own steps in between may sound too; only these two count.
    std::vector<std::string> Paths;
    for (const hv::AudioEvent& Event : Played())
        if (Event.SoundPath == PathOf("S_launch_pad") || Event.SoundPath == PathOf("S_respawn"))
            Paths.push_back(Event.SoundPath);
    EXPECT_EQ(Paths, (std::vector<std::string>{PathOf("S_launch_pad"), PathOf("S_launch_pad"), PathOf("S_respawn"), PathOf("S_respawn")}))
        << "0.05 s after a pad sound gives none, 0.1 s gives one; respawns wait 0.35 s";
}

TEST_F(ZvkGameplaySounds, ACourseWithQuakeItemsMakesNoLaunchPadSound)
{
    ZvkTestWriteFile(Profile("pads.map"), "{\n\"classname\" \"worldspawn\"\n\"quake_entities\" \"1\"\n" + ZvkTestBox(-512, -512, -16, 512, 512, 0) +
                                              "}\n" + ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}}));
    StartGame(ZvkStartupMapJson(Profile("pads.map")));
    // A map that failed to load would also make no pad sound, and the test would pass without
    // proving anything.
    ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
    LeaveMenu();
    Sounds = Pawn->GameplaySounds.get();
    Game->GetAudio().ClearEvents();
    // The same state that does sound in the rate limit test; here the quake_entities key of the
    // course must keep it quiet. Other sounds are allowed.
    zvk_player_state Pad = State(false, 600.0f);
    Pad.launch_marker = 1;
    Sounds->UpdateMovement(Pad);
    for (const hv::AudioEvent& Event : Played())
        EXPECT_NE(Event.SoundPath, PathOf("S_launch_pad"));
}

TEST_F(ZvkGameplaySounds, NothingSoundsInNoclipOrAtScaleZero)
{
    Pawn->EnterMode(EZvkPawnMode::Noclip);
    Sounds->PlayCheckpoint();
    Sounds->PlayGameplaySound(PathOf("S_land"), 1.0f);
    // Noclip has to end before the scale is set to 0, or the silence that follows could still be
    // due to the mode.
    Pawn->LeaveMode(EZvkPawnMode::Noclip);
    Sounds->SetScale(0.0f);
    Sounds->PlayGameplaySound(PathOf("S_land"), 1.0f);
    Sounds->PlayRespawn();
    EXPECT_TRUE(Played().empty());
    // A scale above 1 is applied in full: the checkpoint reaches 1.16 and the start 1.1, with no
    // clamp at 1.
    Sounds->SetScale(2.0f);
    Sounds->PlayCheckpoint();
    Sounds->PlayRunStart();
    const std::vector<hv::AudioEvent> Events = Played();
    ASSERT_EQ(Events.size(), 2u);
    EXPECT_FLOAT_EQ(Events[0].Volume, 0.58f * 2.0f);
    EXPECT_FLOAT_EQ(Events[1].Volume, 0.55f * 2.0f);
}

// A sound asked for by path is loaded once and kept: it still plays after
// the registry has let go of it, and a path with no sound stays silent.
TEST_F(ZvkGameplaySounds, SoundsPlayedByPathAreLoadedOnceAndKept)
{
    // Not among the fixture's names, so the first play by path is what loads it.
    const std::string Kept = PathOf("S_kept_for_the_test");
    auto Wave = hv::NewSharedObject<hv::SoundWave>(nullptr, "S_kept_for_the_test");
    std::string Error;
    ASSERT_TRUE(Wave->SetPcm(hv::SoundPcm{48000, 1, std::vector<int16_t>(480, 1000)}, Error)) << Error;
    hv::AssetRegistry::Get().AddInMemory(Kept, Wave);
    Sounds->PlayGameplaySound(Kept, 0.5f);
    hv::AssetRegistry::Get().Reset();
    // The registry and this pointer both let go of the wave. If it still plays, the gameplay
    // sounds hold a reference of their own.
    Wave.reset();
    ASSERT_EQ(hv::LoadAsset<hv::SoundBase>(Kept), nullptr) << "the registry no longer has it";
    Sounds->PlayGameplaySound(Kept, 0.5f);
    // Asked for twice, since a path that failed once must stay silent on the repeat as well.
    Sounds->PlayGameplaySound(PathOf("S_no_such_sound"), 0.5f);
    Sounds->PlayGameplaySound(PathOf("S_no_such_sound"), 0.5f);
    const std::vector<hv::AudioEvent> Events = Played();
    ASSERT_EQ(Events.size(), 2u);
    EXPECT_EQ(Events[0].SoundPath, Kept);
    EXPECT_EQ(Events[1].SoundPath, Kept);
}

TEST_F(ZvkGameplaySounds, TheRailLoopEasesAtSixPerSecondAndFadesOutAtScaleZero)
{
    // Puts the racer on rail 0 directly in the live simulation state, without a simulation step.
    Pawn->Run().EditSim().current.rail = 0;
    std::vector<float> Volumes;
    for (int Step = 0; Step < 3; ++Step)
    {
        Sounds->UpdateLoopSounds(0.05f);
        Volumes.push_back(Sounds->GetRailLoopVolume());
    }
    EXPECT_TRUE(Pawn->GameplaySounds->Objects().RailAudio->IsPlaying());
    // A negative scale must act like 0. At six a second a step of 0.05 s moves the volume by 0.3:
    // up from 0 to 0.3 and then to the target 0.45, down to 0.15 and then to 0, never past either
    // end.
    Sounds->SetScale(-1.0f);
    for (int Step = 0; Step < 3; ++Step)
    {
        Sounds->UpdateLoopSounds(0.05f);
        Volumes.push_back(Sounds->GetRailLoopVolume());
    }
    const std::vector<float> Expected = {0.3f, 0.45f, 0.45f, 0.15f, 0.0f, 0.0f};
    for (size_t Index = 0; Index < Expected.size(); ++Index)
        EXPECT_NEAR(Volumes[Index], Expected[Index], 1e-5f) << "step " << Index;
    // Once the fade has reached 0 the loop must stop and not play on unheard.
    EXPECT_FALSE(Pawn->GameplaySounds->Objects().RailAudio->IsPlaying());
}

TEST_F(ZvkGameplaySounds, TheFinishFieldGrowsNearTheFinishAndStopsAtOnceFarAway)
{
    const zvk_timer_volume* Finish = nullptr;
    for (int32_t Index = 0; Index < Pawn->Run().GetTimer().volume_count; ++Index)
        if (Pawn->Run().GetTimer().volumes[Index].kind == ZVK_TIMER_VOLUME_FINISH)
            Finish = &Pawn->Run().GetTimer().volumes[Index];
    ASSERT_NE(Finish, nullptr) << "the bundled course has a finish";
    float* Origin = Pawn->Run().EditSim().current.origin;
    for (int Axis = 0; Axis < 3; ++Axis)
        Origin[Axis] = 0.5f * (Finish->mins[Axis] + Finish->maxs[Axis]);
    // Centred on the finish in y and z and 500 units beyond its face in x, so the distance is
    // exactly 500. The pointer leads into the live state, so writing here moves the racer at once.
    Origin[0] = Finish->maxs[0] + 500.0f;
    // A full second lets the eased volume arrive at its target before it is read.
    Sounds->UpdateFinishFieldSound(1.0f);
    // g = 1 - (500 - 128) / 872 = 0.5733945; (3 - 2g) g^2 0.45 = 1.8532110 x 0.3287813 x 0.45 = 0.2741856.
    EXPECT_NEAR(Sounds->GetFinishFieldLoopVolume(), 0.2741856f, 1e-5f);
    EXPECT_TRUE(Pawn->GameplaySounds->Objects().FinishFieldAudio->IsPlaying());
    // At 1000 units g = 1 - (1000 - 128) / 872 = 0, the end of the audible range. Even at the rail
    // loop's six a second, the 0.01 s below would take off just 0.06, so a volume of 0 can't come
    // from a fade.
    Origin[0] = Finish->maxs[0] + 1000.0f;
    Sounds->UpdateFinishFieldSound(0.01f);
    EXPECT_FLOAT_EQ(Sounds->GetFinishFieldLoopVolume(), 0.0f) << "not faded: cut";
    EXPECT_FALSE(Pawn->GameplaySounds->Objects().FinishFieldAudio->IsPlaying());
}

TEST_F(ZvkGameplaySounds, NoclipSilencesTheFinishFieldAndTheRailLoopUntilItEnds)
{
    const zvk_timer_volume* Finish = nullptr;
    for (int32_t Index = 0; Index < Pawn->Run().GetTimer().volume_count; ++Index)
        if (Pawn->Run().GetTimer().volumes[Index].kind == ZVK_TIMER_VOLUME_FINISH)
            Finish = &Pawn->Run().GetTimer().volumes[Index];
    ASSERT_NE(Finish, nullptr);
    float* Origin = Pawn->Run().EditSim().current.origin;
    for (int Axis = 0; Axis < 3; ++Axis)
        Origin[Axis] = 0.5f * (Finish->mins[Axis] + Finish->maxs[Axis]);
    Origin[0] = Finish->maxs[0] + 500.0f;
    // With the finish 500 units away and a rail underfoot, both loops would sound here, so noclip
    // is the one reason for the silence below.
    Pawn->Run().EditSim().current.rail = 0;
    const FZvkPawnSoundObjects& Objects = Pawn->GameplaySounds->Objects();
    Pawn->EnterMode(EZvkPawnMode::Noclip);
    Sounds->UpdateLoopSounds(1.0f);
    EXPECT_FLOAT_EQ(Sounds->GetFinishFieldLoopVolume(), 0.0f);
    EXPECT_FALSE(Objects.FinishFieldAudio->IsPlaying());
    EXPECT_FLOAT_EQ(Sounds->GetRailLoopVolume(), 0.0f);
    EXPECT_FALSE(Objects.RailAudio->IsPlaying());
    Pawn->LeaveMode(EZvkPawnMode::Noclip);
    Sounds->UpdateLoopSounds(1.0f);
    // 0.2741856 as worked out for the plain finish; the rail's 0.45 is
    // reached within a second at six a second.
    EXPECT_NEAR(Sounds->GetFinishFieldLoopVolume(), 0.2741856f, 1e-5f);
    EXPECT_TRUE(Objects.FinishFieldAudio->IsPlaying());
    EXPECT_NEAR(Sounds->GetRailLoopVolume(), 0.45f, 1e-6f);
    EXPECT_TRUE(Objects.RailAudio->IsPlaying());
    // The first check showed that noclip keeps the loops from starting; this one shows that it
    // also stops loops already playing.
    Pawn->EnterMode(EZvkPawnMode::Noclip);
    Sounds->UpdateLoopSounds(1.0f);
    EXPECT_FALSE(Objects.FinishFieldAudio->IsPlaying());
    EXPECT_FALSE(Objects.RailAudio->IsPlaying());
}

TEST_F(ZvkGameplaySounds, AFinishTriggerSoundsAsNearAsItsBrushesNotItsBounds)
{
    // A Quake III course whose finish is two brushes far apart across y: its
    // bounds reach the racer's lane, its brushes lie 1200 units to either side.
    const std::string Trigger = "common/trigger";
    // The trigger's target "stop" leads to the target_stopTimer of that name, which makes the
    // trigger a finish. Its brushes span y -1300 to -1200 and 1200 to 1300, so the bounds run
    // across the whole gap between them.
    ZvkTestWriteFile(Profile("finish.map"),
                     "{\n\"classname\" \"worldspawn\"\n\"quake_entities\" \"1\"\n" + ZvkTestBox(-512, -1536, -16, 2048, 1536, 0) + "}\n" +
                         ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}}) +
                         ZvkTestEntity({{"classname", "trigger_multiple"}, {"target", "stop"}},
                                       ZvkTestBox(1000, -1300, 0, 1100, -1200, 100, Trigger) + ZvkTestBox(1000, 1200, 0, 1100, 1300, 100, Trigger)) +
                         ZvkTestEntity({{"classname", "target_stopTimer"}, {"targetname", "stop"}}));
    StartGame(ZvkStartupMapJson(Profile("finish.map")));
    ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
    LeaveMenu();
    Sounds = Pawn->GameplaySounds.get();
    const zvk_timer_volume* Finish = nullptr;
    for (int32_t Index = 0; Index < Pawn->Run().GetTimer().volume_count; ++Index)
        if (Pawn->Run().GetTimer().volumes[Index].kind == ZVK_TIMER_VOLUME_FINISH)
            Finish = &Pawn->Run().GetTimer().volumes[Index];
    ASSERT_NE(Finish, nullptr);
    ASSERT_GE(Finish->model, 0) << "the finish is a trigger of its own brushes";

    // 500 units short of the bounds, in the lane between the brushes: the
    // bounds alone would sound at 0.274, the brushes are over 1000 away.
    float* Origin = Pawn->Run().EditSim().current.origin;
    Origin[0] = 500.0f;
    Origin[1] = 0.0f;
    Origin[2] = 50.0f;
    // The nearest brush is 500 units away in x and 1200 in y, which is 1300 in a straight line and
    // beyond the 1000 where the sound ends.
    Sounds->UpdateFinishFieldSound(1.0f);
    EXPECT_FLOAT_EQ(Sounds->GetFinishFieldLoopVolume(), 0.0f);
    EXPECT_FALSE(Pawn->GameplaySounds->Objects().FinishFieldAudio->IsPlaying());
    // Beside one brush, 500 units short of it: as near as the bounds say,
    // 0.2741856 as worked out for the plain finish.
    Origin[1] = 1250.0f;
    // y = 1250 and z = 50 lie within one brush's own span, which leaves only the 500 units in x.
    Sounds->UpdateFinishFieldSound(1.0f);
    EXPECT_NEAR(Sounds->GetFinishFieldLoopVolume(), 0.2741856f, 1e-5f);
    EXPECT_TRUE(Pawn->GameplaySounds->Objects().FinishFieldAudio->IsPlaying());
}

TEST_F(ZvkGameplaySounds, TheSoundTestPlaysTheSetInOrderAtItsTimes)
{
    Sounds->SetScale(0.5f);
    // The sound test has to be heard even in noclip, which at the same time keeps the racer's own
    // sounds out of the count below.
    Pawn->EnterMode(EZvkPawnMode::Noclip);
    ASSERT_TRUE(Game->Console("sndtest").bHandled);
    EXPECT_EQ(Played().size(), 1u) << "the first sound plays at once, muted or not";
    // Ten seconds in steps of 0.1 s, long enough for the whole set of eleven.
    for (int Frame = 0; Frame < 100; ++Frame)
        Game->Step(1, 0.1f);
    const std::vector<std::pair<const char*, float>> Expected = {
        {"S_jump_air", 0.48f}, {"S_land", 0.32f},       {"S_land_hard", 0.65f}, {"S_rail_on", 0.45f},    {"S_rail_off", 0.36f}, {"S_start", 0.55f},
        {"S_checkpoint", 0.58f}, {"S_pb", 0.75f},       {"S_wr", 0.75f},        {"S_launch_pad", 0.65f}, {"S_respawn", 0.64f},
    };
    const std::vector<hv::AudioEvent> Events = Played();
    ASSERT_EQ(Events.size(), Expected.size());
    for (size_t Index = 0; Index < Expected.size(); ++Index)
    {
        EXPECT_EQ(Events[Index].SoundPath, PathOf(Expected[Index].first));
        // The scale still applies although noclip doesn't: S_land at 0.32 is played at 0.16.
        EXPECT_FLOAT_EQ(Events[Index].Volume, Expected[Index].second * 0.5f) << Expected[Index].first;
    }
}

TEST_F(ZvkGameplaySounds, RecordsPlayTheInterfaceEvents)
{
    std::vector<uint8_t> Events;
    Sounds->PlayInterfaceEvent = [&](uint8_t Event) { Events.push_back(Event); };
    Sounds->PlayRecord(0);
    Sounds->PlayRecord(1);
    Sounds->PlayRecord(2);
    // The repeated call now finds no wave in SndWR and must raise no event; four calls give just
    // the two numbers 6 and 7.
    Pawn->GameplaySounds->Objects().SndWR = nullptr;
    Sounds->PlayRecord(2);
    EXPECT_EQ(Events, (std::vector<uint8_t>{6, 7}));
}
}
