/*
 * Checks how frame time becomes fixed 8 ms ticks, how the pawn is shown between them, and how held
 * keys become view turns and movement commands. The first fixture writes a course into a profile,
 * starts a whole game on it and leaves the menu. Each frame then adds its microseconds to an
 * accumulator, the run takes at most eight ticks from it, and the remainder decides where the view
 * stands between the last two tick states. The second fixture works on a bare pawn without a game:
 * tests set rules and keys on it, then read the view or the command directly.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Actor/ZvkFrameMicroseconds.h"
#include "Platform/Public/Objects/ZvkObject.h"

#include <functional>
#include <vector>

namespace
{
// Brush text alone, so each course below has to wrap it in a worldspawn. Its top face is at z = 0,
// which makes the heights in the courses heights above the floor.
const std::string Floor = ZvkTestBox(-1024, -1024, -16, 1024, 1024, 0);

// The racer starts high above a floor and falls: every tick moves it.
const std::string FallCourse =
    "{\n\"classname\" \"worldspawn\"\n" + Floor + "}\n" + ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "10 20 900"}});

// The racer starts inside a teleporter that sends it to (600 300 100) facing +y.
const std::string TeleportCourse = "{\n\"classname\" \"worldspawn\"\n\"quake_entities\" \"1\"\n" + Floor + "}\n" +
                                   ZvkTestEntity({{"classname", "trigger_teleport"}, {"target", "dest"}}, ZvkTestBox(-64, -64, 0, 64, 64, 96, "common/trigger")) +
                                   ZvkTestEntity({{"classname", "target_position"}, {"targetname", "dest"}, {"origin", "600 300 100"}, {"angles", "0 90 0"}}) +
                                   ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}});

TEST(ZvkPawnFrame, FrameTimesBecomeWholeMicroseconds)
{
    struct FCase
    {
        float Seconds;
        int64_t Microseconds;
    };
    // Fractions are cut, not rounded. 0.01f is slightly under a hundredth, so it gives 9999; the
    // product needs more precision than float, in which it would round up to 10000. Negative and
    // NaN times count as none, and infinity needs a finite cap because converting it to an integer
    // is undefined.
    const std::vector<FCase> Cases = {
        {0.0f, 0},           {-0.5f, 0},           {0.0000005f, 0},         {0.008f, 8000},          {1.0f / 64.0f, 15625},
        {0.1f, 100000},      {0.25f, 250000},      {2.5f, 2500000},         {0.01f, 9999},           {NAN, 0},
        {INFINITY, 9000000000000000},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkFrameMicroseconds(Case.Seconds), Case.Microseconds) << Case.Seconds;
}

class FZvkPawnFrameTest : public FZvkGameTest
{
protected:
    // The course file must exist before the game starts, since the start-up JSON names it and the
    // level is expected to hold its world right after. Leaving the menu comes last and lets the
    // run begin. PawnProperties is spliced into that JSON, so a non-empty value starts with a
    // comma.
    void StartOn(const std::string& Course, const std::string& PawnProperties = "")
    {
        ZvkTestWriteFile(Profile("course.map"), Course);
        StartGame(ZvkStartupMapJson(Profile("course.map"), PawnProperties));
        ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
        LeaveMenu();
    }

    // Ticks run, ticks dropped and the microseconds kept so far.
    std::vector<int64_t> Counts() const
    {
        return {static_cast<int64_t>(Pawn->Run().GetSim().tick_count), Pawn->Run().GetSim().dropped_ticks,
                Pawn->Run().GetSim().accumulator};
    }
};

TEST_F(FZvkPawnFrameTest, LongFramesRunEightTicksAndDropTheRest)
{
    StartOn(FallCourse);
    ASSERT_EQ(Counts(), (std::vector<int64_t>{0, 0, 0}));
    // A frame gives up whole ticks beyond the eighth but keeps the part of a tick left over, so
    // the accumulator stays below 8000 whatever the frame length.
    Game->Step(1, 0.1f);
    EXPECT_EQ(Counts(), (std::vector<int64_t>{8, 4, 4000})) << "100 ms: 8 ticks, 4 dropped, 4 ms kept";
    Game->Step(1, 0.25f);
    EXPECT_EQ(Counts(), (std::vector<int64_t>{16, 27, 6000})) << "254 ms: 8 ticks, 23 dropped, 6 ms kept";
    Game->Step(1, 0.0f);
    EXPECT_EQ(Counts(), (std::vector<int64_t>{16, 27, 6000})) << "no time, no tick";
    // 6000 + 15625 = 21625 makes two ticks with 5625 over; the next frame has 5625 + 15625 =
    // 21250, two ticks with 5250 over.
    Game->Step(1, 1.0f / 64.0f);
    EXPECT_EQ(Counts(), (std::vector<int64_t>{18, 27, 5625}));
    Game->Step(1, 1.0f / 64.0f);
    EXPECT_EQ(Counts(), (std::vector<int64_t>{20, 27, 5250}));
    // 5250 + 2000000 holds exactly 250 ticks, so the remainder comes out unchanged at 5250.
    Game->Step(1, 2.0f);
    EXPECT_EQ(Counts(), (std::vector<int64_t>{28, 27 + 242, 5250})) << "2 s: 8 ticks and 242 of its 250 whole ticks dropped";
}

TEST_F(FZvkPawnFrameTest, TheViewStandsBetweenTheLastTwoTicksInEngineAxes)
{
    StartOn(FallCourse, R"(, "WorldScale": 2.0)");
    Pawn->View().SetPitch(10.0f);
    Pawn->View().SetYaw(30.0f);
    // 15.625 ms and 7.812 ms: two ticks and 7.437 ms of the third, so the
    // view stands that share of the way from the first tick to the second.
    Game->StepFrames({1.0f / 64.0f, 1.0f / 128.0f});
    ASSERT_EQ(Pawn->Run().GetSim().tick_count, 2u);
    // 1/64 s is 15625 microseconds: one tick, 7625 kept. 1/128 s is 7812.5, cut to 7812, which
    // brings the sum to 15437: a second tick, and 7437 kept, about 0.93 of a tick.
    ASSERT_EQ(Pawn->Run().GetSim().accumulator, 7625 + 7812 - 8000);
    const float Fraction = static_cast<float>(Pawn->Run().GetSim().accumulator) / 8000.0f;
    const float* From = Pawn->Run().GetSim().previous.origin;
    const float* To = Pawn->Run().GetSim().current.origin;
    // Without movement between the two ticks, any fraction would give the same place and the
    // checks below would prove nothing.
    ASSERT_LT(To[2], From[2]) << "falling";
    const hv::Vector3 Where = Pawn->GetActorLocation();
    // The engine position is the blended one times the world scale of 2, with y negated because
    // the two sides use opposite y axes.
    EXPECT_NEAR(Where.X, 2.0 * (From[0] + (To[0] - From[0]) * Fraction), 1e-3);
    EXPECT_NEAR(Where.Y, -2.0 * (From[1] + (To[1] - From[1]) * Fraction), 1e-3);
    EXPECT_NEAR(Where.Z, 2.0 * (From[2] + (To[2] - From[2]) * Fraction), 1e-3);
    // A straight fall leaves x and y at the start's 10 and 20, so these two can be checked against
    // plain numbers instead of values read back from the simulation.
    EXPECT_NEAR(Where.X, 20.0, 1e-3);
    EXPECT_NEAR(Where.Y, -40.0, 1e-3);

    // The eye height is blended by the same fraction as the origin. It is checked relative to the
    // pawn, whose own height has been covered above.
    const float Height = Pawn->Run().GetSim().previous.view_height +
                         (Pawn->Run().GetSim().current.view_height - Pawn->Run().GetSim().previous.view_height) * Fraction;
    EXPECT_NEAR(Pawn->Camera->GetRelativeLocation().Z, 2.0 * Height, 1e-3);
    const hv::Rotator Camera = Pawn->Camera->GetComponentRotation();
    EXPECT_NEAR(Camera.Pitch, -10.0, 1e-3) << "pitch is negated on the way to the engine";
    EXPECT_NEAR(Camera.Yaw, -30.0, 1e-3) << "and so is yaw";
    EXPECT_NEAR(Camera.Roll, 0.0, 1e-3);
    EXPECT_NEAR(Game->GetPlayer()->GetControlRotation().Yaw, -30.0, 1e-9);
    EXPECT_FLOAT_EQ(Pawn->Run().GetSim().angles[1], 30.0f) << "the library keeps its own convention";
}

TEST_F(FZvkPawnFrameTest, ATeleportShowsTheNewPlaceAtOnce)
{
    StartOn(TeleportCourse);
    // Read before the step, so that resets made while starting up do not count.
    const int32_t Resets = Pawn->View().ResetCount();
    Game->Step(1, 0.012f);
    ASSERT_EQ(Pawn->Run().GetSim().tick_count, 1u);
    ASSERT_EQ(Pawn->Run().GetSim().accumulator, 4000) << "half a tick on";
    EXPECT_NEAR(Pawn->Run().GetSim().current.origin[0], 600.0f, 1.0f);
    EXPECT_NEAR(Pawn->Run().GetSim().current.origin[1], 300.0f, 1.0f);
    // With half a tick left over, the usual blend would show the pawn near x = 300, y = -150,
    // midway between the start and the destination. After a teleport it has to stand at the
    // current state instead.
    const hv::Vector3 Where = Pawn->GetActorLocation();
    EXPECT_NEAR(Where.X, Pawn->Run().GetSim().current.origin[0], 1e-3) << "no sweep from the old place";
    EXPECT_NEAR(Where.Y, -Pawn->Run().GetSim().current.origin[1], 1e-3);
    EXPECT_NEAR(Where.Z, Pawn->Run().GetSim().current.origin[2], 1e-3);
    EXPECT_FLOAT_EQ(Pawn->View().Yaw(), 90.0f) << "the teleporter's facing";
    EXPECT_EQ(Pawn->View().ResetCount(), Resets + 1);
}

TEST_F(FZvkPawnFrameTest, BeforeTheFirstRaceTheViewStandsWhereTheRunWaits)
{
    // The world's origin lies in the floor's top plane here: a view left
    // there sees the floor edge-on and the inside of its brush.
    ZvkTestWriteFile(Profile("course.map"), FallCourse);
    // Started by hand because StartOn would also leave the menu, and this test needs it to hold.
    StartGame(ZvkStartupMapJson(Profile("course.map"), R"(, "WorldScale": 2.0)"));
    ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
    Game->Step(3, 0.1f);
    ASSERT_TRUE(Pawn->IsMenuHolding());
    EXPECT_EQ(Pawn->Run().GetSim().tick_count, 0u) << "the run waits for the race";
    const hv::Vector3 Eye = Pawn->Camera->GetComponentLocation();
    EXPECT_NEAR(Eye.X, 20.0, 1e-3);
    EXPECT_NEAR(Eye.Y, -40.0, 1e-3);
    // The start is at 900, times 2 for the scale. The upper bound allows the eye no more than 100
    // core units above it.
    EXPECT_GT(Eye.Z, 1800.0) << "at eye height over the start";
    EXPECT_LT(Eye.Z, 2000.0);
}

TEST_F(FZvkPawnFrameTest, NothingRunsWhileTheMainMenuHolds)
{
    StartOn(FallCourse);
    ASSERT_TRUE(Game->TapKey("Escape"));
    // Ten frames of 100 ms each reach the limit of eight ticks, hence the 80 expected below.
    Game->Step(10, 0.1f);
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    EXPECT_FALSE(Pawn->IsMenuHolding()) << "leaving the main menu entered the race";
    EXPECT_EQ(Pawn->Run().GetSim().tick_count, 80u) << "the race goes on under the menu";

    // The menu overlay is still open and just the mark of an entered race is taken back. The
    // overlay alone therefore does not stop the run; it holds only while no race has been entered.
    Pawn->FrontEndState().SetRaceEntered(false);
    const uint64_t Ticks = Pawn->Run().GetSim().tick_count;
    Game->Step(10, 0.1f);
    EXPECT_TRUE(Pawn->IsMenuHolding());
    EXPECT_EQ(Pawn->Run().GetSim().tick_count, Ticks);
}

// Keyboard turning and player commands on a pawn of its own.
class FZvkPawnCommandTest : public testing::Test
{
protected:
    // Writes the run's rules in place. The style's defaults go in first, and the loadout and
    // revision are then set on top of them.
    void SetRules(uint32_t Style, uint32_t Loadout, int32_t Revision)
    {
        zvk_rules_defaults(&Pawn->Run().EditRules(), Style);
        zvk_rules_set_loadout(&Pawn->Run().EditRules(), nullptr, Loadout, 3);
        zvk_rules_set_revision(&Pawn->Run().EditRules(), Revision);
    }

    // Made without an owner or a running game, and new for each test.
    std::unique_ptr<AZvkPawn> Pawn = hv::NewObject<AZvkPawn>(nullptr, "Pawn");
};

TEST_F(FZvkPawnCommandTest, KeysTurnAtTheirSpeedForAtMostAQuarterSecond)
{
    struct FCase
    {
        float Yaw;
        float Pitch;
        bool bLeft, bRight, bUp, bDown;
        float Seconds;
        float WantYaw;
        float WantPitch;
    };
    // The speed is 140 degrees a second: 0.1 s turns 14, and 0.5 s is cut to 0.25 s and turns 35.
    // Opposite keys cancel, and negative time turns nothing. Yaw wraps, so 179 + 5 becomes -176,
    // while pitch stops at 89 either way, as 80 + 35 shows.
    const std::vector<FCase> Cases = {
        {0, 0, true, false, false, false, 0.1f, 14.0f, 0.0f},      {0, 0, false, true, false, false, 0.1f, -14.0f, 0.0f},
        {0, 0, true, true, false, false, 0.1f, 0.0f, 0.0f},        {0, 0, true, false, false, false, 0.5f, 35.0f, 0.0f},
        {0, 0, true, false, false, false, -1.0f, 0.0f, 0.0f},      {179, 0, true, false, false, false, 5.0f / 140.0f, -176.0f, 0.0f},
        {-179, 0, false, true, false, false, 5.0f / 140.0f, 176.0f, 0.0f},
        {0, 0, false, false, false, true, 0.1f, 0.0f, 14.0f},      {0, 80, false, false, false, true, 0.25f, 0.0f, 89.0f},
        {0, -80, false, false, true, false, 0.25f, 0.0f, -89.0f},
    };
    for (const FCase& Case : Cases)
    {
        // A new pawn for each case, so that neither held keys nor the view carry over from the one
        // before.
        Pawn = hv::NewObject<AZvkPawn>(nullptr, "Pawn");
        Pawn->View().SetYaw(Case.Yaw);
        Pawn->View().SetPitch(Case.Pitch);
        Pawn->Input().SetHeld(EZvkHeldKey::TurnLeft, Case.bLeft);
        Pawn->Input().SetHeld(EZvkHeldKey::TurnRight, Case.bRight);
        Pawn->Input().SetHeld(EZvkHeldKey::LookUp, Case.bUp);
        Pawn->Input().SetHeld(EZvkHeldKey::LookDown, Case.bDown);
        Pawn->Input().HandleKeyTurning(Case.Seconds);
        EXPECT_NEAR(Pawn->View().Yaw(), Case.WantYaw, 1e-4) << Case.Yaw << " for " << Case.Seconds << " s";
        EXPECT_NEAR(Pawn->View().Pitch(), Case.WantPitch, 1e-4) << Case.Pitch << " for " << Case.Seconds << " s";
    }
}

TEST_F(FZvkPawnCommandTest, ANewTurnSpeedWaitsForTheNextPress)
{
    Pawn->Input().SetHeld(EZvkHeldKey::TurnLeft, true);
    Pawn->Input().HandleKeyTurning(0.1f);
    Pawn->Input().SetKeyTurnSpeed(280.0f);
    Pawn->Input().HandleKeyTurning(0.1f);
    EXPECT_NEAR(Pawn->View().Yaw(), 28.0f, 1e-4) << "held: still 140 degrees a second";
    // The key is seen released by one turning call before it goes down again. The new speed then
    // applies: 28 + 280 * 0.1 = 56.
    Pawn->Input().SetHeld(EZvkHeldKey::TurnLeft, false);
    Pawn->Input().HandleKeyTurning(0.1f);
    Pawn->Input().SetHeld(EZvkHeldKey::TurnLeft, true);
    Pawn->Input().HandleKeyTurning(0.1f);
    EXPECT_NEAR(Pawn->View().Yaw(), 56.0f, 1e-4) << "pressed again: 280";
    Pawn->Input().SetHeld(EZvkHeldKey::TurnLeft, false);
    // Cut to 3600, which over 0.01 s adds 36 to the 56 reached so far.
    Pawn->Input().SetKeyTurnSpeed(10000.0f);
    Pawn->Input().HandleKeyTurning(0.0f);
    Pawn->Input().SetHeld(EZvkHeldKey::TurnLeft, true);
    Pawn->Input().HandleKeyTurning(0.01f);
    EXPECT_NEAR(Pawn->View().Yaw(), 92.0f, 1e-3) << "at most 3600 degrees a second";

    Pawn->OpenOverlay(EZvkPawnOverlay::Menu);
    Pawn->Input().HandleKeyTurning(0.1f);
    EXPECT_NEAR(Pawn->View().Yaw(), 92.0f, 1e-3) << "the menu holds the keys";
}

TEST_F(FZvkPawnCommandTest, HeldInputBecomesMovesAndButtons)
{
    struct FCase
    {
        const char* Label;
        uint32_t Style;
        uint32_t Loadout;
        int32_t Revision;
        float Forward;
        float Right;
        bool bJump, bCrouch, bWalk;
        std::vector<int32_t> Want; // forward, right, up, buttons
    };
    // Halves round upwards: 63.5 becomes 64 and -63.5 becomes -63. Walking is not such a halving,
    // for a walking crouch gives -64. Jump wins over crouch in most rules, but under FLUX Force
    // Jump at revision 3 the two cancel and the jump button stays up too. The button value 16
    // comes with walking under SLICK, or under Force Jump at revision 3.
    const std::vector<FCase> Cases = {
        {"full forward", ZVK_STYLE_CPM, 0, 1, 1.0f, 0.0f, false, false, false, {127, 0, 0, 0}},
        {"half forward rounds half up", ZVK_STYLE_CPM, 0, 1, 0.5f, -0.5f, false, false, false, {64, -63, 0, 0}},
        {"past full", ZVK_STYLE_CPM, 0, 1, 1.5f, -2.0f, false, false, false, {127, -127, 0, 0}},
        {"walking", ZVK_STYLE_CPM, 0, 1, 1.0f, 1.0f, false, false, true, {64, 64, 0, 0}},
        {"walking FLUX Force Jump, revision 3", ZVK_STYLE_FLUX, ZVK_LOADOUT_FJ, 3, 1.0f, 0.0f, false, false, true, {46, 0, 0, 16}},
        {"walking FLUX Force Jump, revision 1", ZVK_STYLE_FLUX, ZVK_LOADOUT_FJ, 1, 1.0f, 0.0f, false, false, true, {64, 0, 0, 0}},
        {"jump", ZVK_STYLE_CPM, 0, 1, 0.0f, 0.0f, true, false, false, {0, 0, 127, 1}},
        {"crouch", ZVK_STYLE_CPM, 0, 1, 0.0f, 0.0f, false, true, false, {0, 0, -127, 0}},
        {"walking crouch", ZVK_STYLE_CPM, 0, 1, 0.0f, 0.0f, false, true, true, {0, 0, -64, 0}},
        {"jump and crouch", ZVK_STYLE_CPM, 0, 1, 0.0f, 0.0f, true, true, false, {0, 0, 127, 1}},
        {"jump and crouch, FLUX Force Jump", ZVK_STYLE_FLUX, ZVK_LOADOUT_FJ, 3, 0.0f, 0.0f, true, true, false, {0, 0, 0, 0}},
        {"jump and crouch, FLUX Force Jump, revision 1", ZVK_STYLE_FLUX, ZVK_LOADOUT_FJ, 1, 0.0f, 0.0f, true, true, false, {0, 0, 127, 1}},
        {"walking SLICK grips", ZVK_STYLE_SLICK, 0, 1, 0.0f, 0.0f, false, false, true, {0, 0, 0, 16}},
        {"walking CPM Force Jump, revision 3", ZVK_STYLE_CPM, ZVK_LOADOUT_FJ, 3, 0.0f, 0.0f, false, false, true, {0, 0, 0, 16}},
        // The same keys under other rules, then the first case again.
        {"walking CPM Force Jump, revision 1", ZVK_STYLE_CPM, ZVK_LOADOUT_FJ, 1, 0.0f, 0.0f, false, false, true, {0, 0, 0, 0}},
        {"full forward again", ZVK_STYLE_CPM, 0, 1, 1.0f, 0.0f, false, false, false, {127, 0, 0, 0}},
    };
    // One pawn serves all the cases on purpose: a command kept from the previous case must not
    // leak into the next. Both axes and all three keys are written each time, so nothing else
    // carries over.
    for (const FCase& Case : Cases)
    {
        SetRules(Case.Style, Case.Loadout, Case.Revision);
        Pawn->Input().SetForwardAxis(Case.Forward);
        Pawn->Input().SetRightAxis(Case.Right);
        Pawn->Input().SetHeld(EZvkHeldKey::Jump, Case.bJump);
        Pawn->Input().SetHeld(EZvkHeldKey::Crouch, Case.bCrouch);
        Pawn->Input().SetHeld(EZvkHeldKey::Walk, Case.bWalk);
        const zvk_usercmd Command = Pawn->Input().KeyCommand();
        const std::vector<int32_t> Got{Command.forwardmove, Command.rightmove, Command.upmove, static_cast<int32_t>(Command.buttons)};
        EXPECT_EQ(Got, Case.Want) << Case.Label;
    }
}

// The command is kept between asks: a change of the keys alone, and each
// way of writing the rules under the same keys, must still be seen.
TEST_F(FZvkPawnCommandTest, TheKeptCommandFollowsTheKeysAndEveryWriteOfTheRules)
{
    // Builds a complete set of rules apart from the pawn, to be put in by SetRules in one go. The
    // struct starts uninitialised, so the defaults must fill it before the loadout and revision
    // are set.
    const auto FluxForceJump = [] {
        zvk_rules Rules;
        zvk_rules_defaults(&Rules, ZVK_STYLE_FLUX);
        zvk_rules_set_loadout(&Rules, nullptr, ZVK_LOADOUT_FJ, 3);
        zvk_rules_set_revision(&Rules, 3);
        return Rules;
    };
    struct FStep
    {
        const char* Label;
        std::function<void(AZvkPawn&)> Change;
        std::vector<int32_t> Want; // forward, right, up, buttons
    };
    // The steps build on each other and cannot be reordered. Forward stays full and walk stays
    // held through both rule changes, so the move from 64 to 46 and back to 64 can come from the
    // rules alone. The second step changes nothing and must give the same answer again.
    const std::vector<FStep> Steps = {
        {"full forward", [](AZvkPawn& P) { P.Input().SetForwardAxis(1.0f); }, {127, 0, 0, 0}},
        {"the same keys again", [](AZvkPawn&) {}, {127, 0, 0, 0}},
        {"walking, the keys alone changed", [](AZvkPawn& P) { P.Input().SetHeld(EZvkHeldKey::Walk, true); }, {64, 0, 0, 0}},
        {"FLUX Force Jump rules put back whole", [&](AZvkPawn& P) { P.Run().SetRules(FluxForceJump(), P.Run().GetLoadoutMask()); }, {46, 0, 0, 16}},
        {"revision 1 through the editable rules", [](AZvkPawn& P) { zvk_rules_set_revision(&P.Run().EditRules(), 1); }, {64, 0, 0, 0}},
        {"the keys let go", [](AZvkPawn& P) {
             // The rules are left at revision 1 here, so this time the keys alone account for the
             // new command.
             P.Input().SetForwardAxis(0.0f);
             P.Input().SetHeld(EZvkHeldKey::Walk, false);
             P.Input().SetHeld(EZvkHeldKey::Jump, true);
         }, {0, 0, 127, 1}},
    };
    // The starting point: CPM rules with no loadout, under which walking gives 64 and no button.
    SetRules(ZVK_STYLE_CPM, 0, 1);
    for (const FStep& Step : Steps)
    {
        Step.Change(*Pawn);
        const zvk_usercmd Command = Pawn->Input().KeyCommand();
        const std::vector<int32_t> Got{Command.forwardmove, Command.rightmove, Command.upmove, static_cast<int32_t>(Command.buttons)};
        EXPECT_EQ(Got, Step.Want) << Step.Label;
    }
}

TEST_F(FZvkPawnCommandTest, LibraryPositionsBecomeEnginePositions)
{
    Pawn->WorldScale = 2.5f;
    const float Position[3] = {1.0f, 2.0f, -3.0f};
    // Scaled by 2.5 with y negated. The numbers are exact in binary, so the result can be compared
    // without a tolerance.
    const hv::Vector3 Engine = Pawn->CoreToWorld(Position);
    EXPECT_EQ(Engine, hv::Vector3(2.5, -5.0, -7.5));
}
}
