/*
 * Feeds hand-made player states to the pawn's map gameplay and checks what comes out: sounds,
 * message lines, teleport rings and HUD status. The fixture starts a game and swaps in a sound
 * recorder, so each test reads the cues from Sounds->Heard. ProcessEvents carries memory from call
 * to call, such as the last pain, the last health item and the rings, so the order of calls within
 * a test matters.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Public/ZvkMapGameplay.h"

namespace
{
// Every gameplay sound the map gameplay asked for.
class FZvkHeardSounds final : public IZvkGameSounds
{
public:
    void LoadGameplaySounds() override {}
    void SetupMusic() override {}
    void PlayRunStart() override {}
    void PlayCheckpoint() override {}
    void PlayRecord(uint8_t) override {}
    void PlayRespawn() override {}
    void PlayGameplaySound(const std::string& SoundPath, float Volume) override { Heard.push_back({SoundPath, Volume}); }
    void UpdateMovement(const zvk_player_state&) override {}
    void PrimeMovement() override {}
    void Tick(float) override {}

    // Path and volume in the order asked for; tests clear it between cases to count from nothing.
    std::vector<std::pair<std::string, float>> Heard;
};

// What the values mean depends on the kind: for ZVK_EV_ITEM, Value is the item's index and Value2
// its kind, such as 4 for health.
zvk_event Event(int32_t Kind, int32_t Value = 0, int32_t Value2 = 0, float X = 0.0f, float Y = 0.0f, float Z = 0.0f)
{
    zvk_event Made{};
    Made.kind = Kind;
    Made.value = Value;
    Made.value2 = Value2;
    Made.origin[0] = X;
    Made.origin[1] = Y;
    Made.origin[2] = Z;
    return Made;
}

// The zeroed state starts with event_count 0, so the events keep the order of the list. GameplayMs
// matters when states follow each other: a smaller clock than before reads as a restarted run.
zvk_player_state StateWith(std::initializer_list<zvk_event> Events, float X = 0.0f, int32_t GameplayMs = 1000)
{
    zvk_player_state State{};
    State.origin[0] = X;
    State.gameplay_section.clock = GameplayMs;
    for (const zvk_event& Each : Events)
        State.events[State.event_count++] = Each;
    return State;
}

class FZvkMapGameplayTest : public FZvkGameTest
{
protected:
    // The base set-up and StartGame come first, because the pawn used below must exist before its
    // sounds can be replaced.
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        Sounds = std::make_shared<FZvkHeardSounds>();
        // The test keeps its own shared pointer to the recorder, so it can read what the pawn's
        // side wrote.
        Pawn->Sounds.Set(Sounds);
        Gameplay = Pawn->MapGameplay;
        ASSERT_NE(Gameplay, nullptr);
    }

    std::shared_ptr<FZvkHeardSounds> Sounds;
    UZvkMapGameplay* Gameplay = nullptr;
};
}

// The breaks are the two characters backslash and n, as map text spells them, hence the doubled
// backslash in the cases. A line with nothing but colour codes is dropped and does not use up one
// of the three, while codes beside visible text stay. A long line is cut to 64 characters, dots
// included: 61 + 3.
TEST(FZvkGameplayMessage, WrapsLiteralBreaksDropsColourOnlyLinesAndKeepsThree)
{
    struct FCase
    {
        const char* What;
        std::string Text;
        std::vector<std::string> Lines;
    };
    const std::string Long(70, 'x');
    const FCase Cases[] = {
        {"a literal backslash-n", "Hello\\nWorld", {"Hello", "World"}},
        {"either case, carriage returns gone", "  One\r\\NTwo  ", {"One", "Two"}},
        {"a line of colour codes alone", "^1^7\\n^2Go", {"^2Go"}},
        {"a fourth line", "a\\nb\\nc\\nd", {"a", "b", "c"}},
        {"a long line", Long, {std::string(61, 'x') + "..."}},
        {"a trailing caret stays", "up^", {"up^"}},
        {"nothing", "", {}},
    };
    for (const FCase& Each : Cases)
        EXPECT_EQ(ZvkWrapGameplayMessage(Each.Text), Each.Lines) << Each.What;
}

// The fade takes the last 0.6 s: at 2.7 s, (3.0 - 2.7) / 0.6 = 0.5. An age below 0, before the
// message begins, shows nothing.
TEST(FZvkGameplayMessage, StaysOpaqueForTwoPointFourSecondsThenFadesOutByThree)
{
    const std::pair<double, float> Cases[] = {{-0.1, 0.0f}, {0.0, 1.0f}, {2.4, 1.0f}, {2.7, 0.5f}, {2.94, 0.1f}, {3.0, 0.0f}};
    for (const auto& [Age, Alpha] : Cases)
        EXPECT_NEAR(ZvkGameplayMessageAlpha(Age), Alpha, 1e-5) << Age << " s";
}

TEST_F(FZvkMapGameplayTest, EventsSoundTheirCuesAtTheirVolumes)
{
    struct FCase
    {
        const char* What;
        zvk_event Happened;
        std::string Sound;
        float Volume;
    };
    const FCase Cases[] = {
        {"splash in", Event(ZVK_EV_LIQUID_ENTER), "/Game/Audio/S_gp_splash_in.S_gp_splash_in", 0.45f},
        {"splash out", Event(ZVK_EV_LIQUID_LEAVE), "/Game/Audio/S_gp_splash_out.S_gp_splash_out", 0.36f},
        {"an armour item", Event(ZVK_EV_ITEM, 0, 3), "/Game/Audio/S_gp_pickup.S_gp_pickup", 0.42f},
        {"a power-up item", Event(ZVK_EV_ITEM, 1, 5), "/Game/Audio/S_gp_powerup.S_gp_powerup", 0.5f},
        {"a power-up ran out", Event(ZVK_EV_POWERUP_END), "/Game/Audio/S_gp_powerup_end.S_gp_powerup_end", 0.42f},
        {"a teleport", Event(ZVK_EV_TELEPORT), "/Game/Audio/S_gp_teleport.S_gp_teleport", 0.48f},
        {"a launch pad", Event(ZVK_EV_LAUNCH_PAD), "/Game/Audio/S_launch_pad.S_launch_pad", 0.65f},
        {"the hook fired", Event(ZVK_EV_HOOK_LAUNCH, 1), "/Game/Audio/S_gp_hook_fire.S_gp_hook_fire", 0.38f},
        {"the hook attached", Event(ZVK_EV_HOOK_ATTACH), "/Game/Audio/S_gp_hook_attach.S_gp_hook_attach", 0.40f},
    };
    for (const FCase& Each : Cases)
    {
        Sounds->Heard.clear();
        // False means that no event in the state was a death; the hazard test below covers true.
        EXPECT_FALSE(Gameplay->ProcessEvents(StateWith({Each.Happened}))) << Each.What;
        ASSERT_EQ(Sounds->Heard.size(), 1u) << Each.What;
        EXPECT_EQ(Sounds->Heard[0].first, Each.Sound) << Each.What;
        EXPECT_FLOAT_EQ(Sounds->Heard[0].second, Each.Volume) << Each.What;
    }
    Sounds->Heard.clear();
    // The hook launch carries 0 here and 1 in the table above: only a launch with a value makes a
    // sound.
    EXPECT_FALSE(Gameplay->ProcessEvents(StateWith({Event(ZVK_EV_HOOK_LAUNCH, 0), Event(ZVK_EV_JUMP), Event(99)})));
    EXPECT_TRUE(Sounds->Heard.empty()) << "a hook that did not fire, a jump and an unknown kind are silent";
}

TEST_F(FZvkMapGameplayTest, AHazardIsReportedAndSounded)
{
    // The splash comes first in the state, so the hazard cue is the second one heard, and the
    // death is still reported from behind another event.
    EXPECT_TRUE(Gameplay->ProcessEvents(StateWith({Event(ZVK_EV_LIQUID_ENTER), Event(ZVK_EV_DEATH)})));
    ASSERT_EQ(Sounds->Heard.size(), 2u);
    EXPECT_EQ(Sounds->Heard[1].first, "/Game/Audio/S_gp_hazard.S_gp_hazard");
    EXPECT_FLOAT_EQ(Sounds->Heard[1].second, 0.55f);
}

// A gap of 0.2 s is under a third of a second, so the second hit is silent; 0.4 s is over it, so
// both sound.
TEST_F(FZvkMapGameplayTest, PainSoundsAtMostOnceInAThirdOfASecond)
{
    struct FCase
    {
        float Gap;
        size_t Sounds;
    };
    for (const FCase& Each : {FCase{0.2f, 1}, FCase{0.4f, 2}})
    {
        Sounds->Heard.clear();
        // Forgets the last pain; otherwise the first hit of the second case could fall within the
        // limit of the one before.
        Gameplay->ClearVisuals();
        // The next frame builds the visuals afresh, which clears as well.
        Game->Step(1, 0.0f);
        Gameplay->ProcessEvents(StateWith({Event(ZVK_EV_DAMAGE)}));
        Game->Step(1, Each.Gap);
        Gameplay->ProcessEvents(StateWith({Event(ZVK_EV_DAMAGE)}));
        EXPECT_EQ(Sounds->Heard.size(), Each.Sounds) << Each.Gap << " s apart";
    }
}

// Standing on a health item can raise its event again and again, so the cue waits for a reason to
// repeat: distance, a restart or a different item.
TEST_F(FZvkMapGameplayTest, AHealthItemStoodOnSoundsOnceUntilTheRacerMovesAwayOrTheRunRestarts)
{
    const zvk_event Health = Event(ZVK_EV_ITEM, 7, 4);
    Gameplay->ProcessEvents(StateWith({Health}, 0.0f));
    Gameplay->ProcessEvents(StateWith({Health}, 100.0f));
    EXPECT_EQ(Sounds->Heard.size(), 1u) << "still within 128 units of where it sounded";
    // This state has no events: the position alone, 129 units from where the cue sounded, frees
    // the item to sound again.
    Gameplay->ProcessEvents(StateWith({}, 129.0f));
    Gameplay->ProcessEvents(StateWith({Health}, 0.0f));
    EXPECT_EQ(Sounds->Heard.size(), 2u) << "after moving more than 128 units away";
    // The clock drops from 1000 to 10 with the racer in the same place, so only the restart can
    // explain the third cue.
    Gameplay->ProcessEvents(StateWith({Health}, 0.0f, 10));
    EXPECT_EQ(Sounds->Heard.size(), 3u) << "the gameplay clock went back: the run restarted";
    Gameplay->ProcessEvents(StateWith({Event(ZVK_EV_ITEM, 8, 4)}, 0.0f, 20));
    EXPECT_EQ(Sounds->Heard.size(), 4u) << "another health item";
}

TEST_F(FZvkMapGameplayTest, TheFragsEventTellsHowManyMoreAreNeeded)
{
    const std::pair<int32_t, const char*> Cases[] = {{1, "1 more frag needed"}, {3, "3 more frags needed"}, {0, "0 more frags needed"}};
    for (const auto& [Needed, Line] : Cases)
    {
        Gameplay->ProcessEvents(StateWith({Event(ZVK_EV_FRAGS_FILTER, Needed)}));
        // Each event replaces the message before it, so just one line is expected. Only a count of
        // 1 takes the singular; 0 is plural.
        EXPECT_EQ(Gameplay->GetMessageLines(), std::vector<std::string>{Line});
    }
    EXPECT_TRUE(Sounds->Heard.empty());
}

// Nine teleports at map x 0 to 8 leave the rings of 1 to 8. With a world scale of 2 those lie at 2
// to 16; map y 10 becomes -20, as the y axis is mirrored, and z is 100 x 2 less 46.
TEST_F(FZvkMapGameplayTest, TeleportsLeaveAtMostEightRingsBelowWhereTheyLanded)
{
    Pawn->WorldScale = 2.0f;
    for (int Teleport = 0; Teleport < 9; ++Teleport)
        Gameplay->ProcessEvents(StateWith({Event(ZVK_EV_TELEPORT, 0, 0, static_cast<float>(Teleport), 10.0f, 100.0f)}));
    const std::vector<FZvkTeleportRing>& Rings = Gameplay->GetTeleportRings();
    ASSERT_EQ(Rings.size(), 8u);
    EXPECT_EQ(Rings.front().Position.X, 2.0) << "the first ring was dropped";
    EXPECT_EQ(Rings.back().Position.X, 16.0);
    EXPECT_EQ(Rings.back().Position.Y, -20.0);
    EXPECT_EQ(Rings.back().Position.Z, 200.0 - 46.0);
}

// Valid sources run from 0 to 2; a number outside goes to the nearer end.
TEST_F(FZvkMapGameplayTest, TheViewSourceIsClampedToTheRecordGhost)
{
    const std::pair<int32_t, int32_t> Cases[] = {{5, 2}, {-1, 0}, {1, 1}};
    for (const auto& [Asked, Chosen] : Cases)
    {
        Gameplay->SetViewSource(Asked);
        EXPECT_EQ(Gameplay->GetViewSource(), Chosen) << Asked;
    }
}

TEST_F(FZvkMapGameplayTest, TheHudStatusIsInactiveOnACourseWithoutMapGameplay)
{
    // The event does set a message, as the frags test shows, so the empty lines below come from
    // the inactive status and not from a lack of text.
    Gameplay->ProcessEvents(StateWith({Event(ZVK_EV_FRAGS_FILTER, 2)}));
    const FZvkMapGameplayHud Status = Gameplay->GetHudStatus();
    EXPECT_FALSE(Status.bActive);
    EXPECT_TRUE(Status.MessageLines.empty());
}
