// The save point: refused in every zone where a restart would be unfair or
// unsafe, set by a tap, removed by a hold, and the start of every restart
// until the board changes.
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Public/ZvkPractice.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The texture given to the trigger boxes, to tell them from the solid boxes of the world.
const std::string Trigger = "common/trigger";

// Makes the point a trigger_push aims at; Name has to equal the push's "target" for the two to be
// linked.
std::string Target(const std::string& Name, const std::string& Origin)
{
    return ZvkTestEntity({{"classname", "target_position"}, {"targetname", Name}, {"origin", Origin}});
}

// A floor from x -512 to 1536 with a zone every 200 units along x; a
// standing racer's origin is 24 above the floor.
std::string HalvorinthCourse()
{
    // Zones lie 100 wide in x and y and 100 high, centred on x 200 (pit), 400 (launch), 600
    // (teleporter) and 1000 (kill trigger), with lava about 800. The solid box about x -300 is the
    // pillar. The spot tables use these centres, so a moved box needs its row moved too.
    return "{\n\"classname\" \"worldspawn\"\n" + ZvkTestBox(-512, -512, -16, 1536, 512, 0) + ZvkTestBox(-340, -40, 0, -260, 40, 128) +
           ZvkTestBox(760, -60, 0, 840, 60, 40, "hv_liquid/lava") + "}\n" +
           ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}}) +
           ZvkTestEntity({{"classname", "trigger_reset"}}, ZvkTestBox(150, -50, 0, 250, 50, 100, Trigger)) +
           ZvkTestEntity({{"classname", "trigger_launch"}, {"preserve_xy", "1"}, {"velocity_z", "600"}}, ZvkTestBox(350, -50, 0, 450, 50, 100, Trigger)) +
           ZvkTestEntity({{"classname", "trigger_teleport"}, {"target", "far"}, {"preserve_speed", "1"}},
                         ZvkTestBox(550, -50, 0, 650, 50, 100, Trigger)) +
           ZvkTestEntity({{"classname", "info_teleport_destination"}, {"targetname", "far"}, {"origin", "1400 0 24"}}) +
           ZvkTestEntity({{"classname", "trigger_multiple"}, {"target", "doom"}}, ZvkTestBox(950, -50, 0, 1050, 50, 100, Trigger)) +
           ZvkTestEntity({{"classname", "target_kill"}, {"targetname", "doom"}});
}

// The same kinds of zone as a map with Quake III items has them.
std::string QuakeCourse()
{
    // The "quake_entities" key on the worldspawn marks this as a map with Quake III items. The
    // trigger_multiple and target_kill pair is also in the other course, where it does not refuse
    // a save point; here it does.
    return "{\n\"classname\" \"worldspawn\"\n\"quake_entities\" \"1\"\n" + ZvkTestBox(-512, -512, -16, 1536, 512, 0) + "}\n" +
           ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}}) +
           ZvkTestEntity({{"classname", "trigger_push"}, {"target", "up"}}, ZvkTestBox(150, -50, 0, 250, 50, 100, Trigger)) +
           Target("up", "200 0 400") +
           ZvkTestEntity({{"classname", "trigger_hurt"}, {"dmg", "5"}}, ZvkTestBox(350, -50, 0, 450, 50, 100, Trigger)) +
           ZvkTestEntity({{"classname", "trigger_teleport"}, {"target", "far"}}, ZvkTestBox(550, -50, 0, 650, 50, 100, Trigger)) +
           ZvkTestEntity({{"classname", "misc_teleporter_dest"}, {"targetname", "far"}, {"origin", "1400 0 24"}}) +
           ZvkTestEntity({{"classname", "trigger_multiple"}, {"target", "doom"}}, ZvkTestBox(750, -50, 0, 850, 50, 100, Trigger)) +
           ZvkTestEntity({{"classname", "target_kill"}, {"targetname", "doom"}}) +
           ZvkTestEntity({{"classname", "trigger_multiple"}, {"target", "away"}}, ZvkTestBox(950, -50, 0, 1050, 50, 100, Trigger)) +
           ZvkTestEntity({{"classname", "target_teleporter"}, {"targetname", "away"}, {"target", "far"}}) +
           // A hurt volume made of a curved patch alone, a dome over x 1150..1250;
           // inside a trigger its collision class does not matter.
           ZvkTestEntity({{"classname", "trigger_hurt"}, {"dmg", "5"}},
                         "{\npatchDef2\n{\nhv_patch/solid\n( 3 3 0 0 0 )\n(\n"
                         "( ( 1150 -50 10 0 0 ) ( 1150 0 25 0 0.5 ) ( 1150 50 10 0 1 ) )\n"
                         "( ( 1200 -50 25 0.5 0 ) ( 1200 0 40 0.5 0.5 ) ( 1200 50 25 0.5 1 ) )\n"
                         "( ( 1250 -50 10 1 0 ) ( 1250 0 25 1 0.5 ) ( 1250 50 10 1 1 ) )\n)\n}\n}\n");
}

// Message serves as the expected outcome as well: the text "Save point set" means the point must
// be set, any other text that it must be refused.
struct FSpotCase
{
    const char* Where;
    float Origin[3];
    const char* Message;
};

// Loads a course from text, puts the racer on chosen spots by writing the simulation's origin, and
// asks FZvkPractice for a save point there. Most checks run without a game step, so the racer
// neither falls nor sets off a trigger between being placed and being judged.
class FZvkPracticeSavePointTest : public FZvkGameTest
{
protected:
    // The map file has to be written before StartGame, which gets its path as the startup map.
    // Practice is made last because it is built on the pawn the game has started.
    void StartCourse(const std::string& Text)
    {
        ZvkTestWriteFile(Profile("practice.map"), Text);
        StartGame(ZvkStartupMapJson(Profile("practice.map")));
        ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
        LeaveMenu();
        Practice = std::make_shared<FZvkPractice>(*Pawn);
        Pawn->PracticeTools.Set(Practice);
    }

    // Writes the previous origin along with the current one, so no movement from the old spot to
    // the new one is left in the state. Nothing checks that the spot is free, which lets a test
    // stand inside a pillar or in mid-air.
    void StandAt(const float Origin[3])
    {
        std::copy(Origin, Origin + 3, Pawn->Run().EditSim().current.origin);
        std::copy(Origin, Origin + 3, Pawn->Run().EditSim().previous.origin);
    }

    // For spots where a point must be accepted. A failed ASSERT returns only from this helper, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void SetPointAt(const float Origin[3])
    {
        StandAt(Origin);
        std::string Message;
        ASSERT_TRUE(Practice->SetSavePoint(Message)) << Message;
    }

    void ExpectSpots(const std::vector<FSpotCase>& Cases)
    {
        for (const FSpotCase& Case : Cases)
        {
            // Clears the point of the row before, so that bSet below can only come from this row.
            Practice->ClearSavePoint();
            StandAt(Case.Origin);
            std::string Message;
            const bool bSet = Practice->SetSavePoint(Message);
            EXPECT_EQ(Message, Case.Message) << Case.Where;
            EXPECT_EQ(bSet, std::string(Case.Message) == "Save point set") << Case.Where;
            // The return value and the stored point are checked apart: a refusal must not leave a
            // point behind.
            EXPECT_EQ(Practice->GetSavePoint().bSet, bSet) << Case.Where;
        }
    }

    std::shared_ptr<FZvkPractice> Practice;
};
}

TEST_F(FZvkPracticeSavePointTest, EachRefusalZoneOfACourseRefusesWithItsSentence)
{
    StartCourse(HalvorinthCourse());
    // The spots above ground show what is looked at below the racer. At x 200, z 300 the racer is
    // clear of the pit box, which ends at 100, yet it lies underneath. At x 1700 the floor has
    // ended at 1536, and the void counts as a pit. At y 300 there is plain floor and no zone,
    // which leaves only the mid-air refusal.
    ExpectSpots({
        {"open floor", {0, 0, 24}, "Save point set"},
        {"inside a pillar", {-300, 0, 24}, "Can't set a save point here: no room to stand"},
        {"in a pit volume", {200, 0, 24}, "Can't set a save point in a pit"},
        {"on a launch pad", {400, 0, 24}, "Can't set a save point on a launch pad"},
        {"in a speed-keeping teleporter", {600, 0, 24}, "Can't set a save point in a teleporter"},
        {"standing in lava", {800, 0, 24}, "Can't set a save point in lava or slime"},
        {"over a pit volume", {200, 0, 300}, "Can't set a save point over a pit"},
        {"over the void past the floor", {1700, 0, 24}, "Can't set a save point over a pit"},
        {"in mid-air over the floor", {0, 300, 200}, "Can't set a save point in mid-air"},
        {"a kill trigger where the map has no Quake III items", {1000, 0, 24}, "Save point set"},
    });
}

TEST_F(FZvkPracticeSavePointTest, QuakeTriggersRefuseOnAMapWithQuakeItems)
{
    StartCourse(QuakeCourse());
    // The patch row stands the racer at x 1200 with feet at 0, under a dome whose control points
    // are 10 to 40 high, so the patch must count although the trigger has no brush. The next row
    // at x 1350 is 100 past the patch's edge at 1250, on open floor again.
    ExpectSpots({
        {"open floor", {0, 0, 24}, "Save point set"},
        {"on a jump pad", {200, 0, 24}, "Can't set a save point on a jump pad"},
        {"in a hurt volume", {400, 0, 24}, "Can't set a save point in a hurt volume"},
        {"in a teleporter", {600, 0, 24}, "Can't set a save point in a teleporter"},
        {"in a trigger that kills", {800, 0, 24}, "Can't set a save point in a kill volume"},
        {"in a trigger that teleports", {1000, 0, 24}, "Can't set a save point in a teleporter"},
        {"under a hurt volume's curved patch", {1200, 0, 24}, "Can't set a save point in a hurt volume"},
        {"beside that patch", {1350, 0, 24}, "Save point set"},
    });
}

TEST_F(FZvkPracticeSavePointTest, TheRunStateRefusesBeforeTheSpotIsLookedAt)
{
    StartCourse(HalvorinthCourse());
    const float Floor[3] = {0, 0, 24};
    struct FCase
    {
        // A plain function pointer is enough, as the lambdas capture nothing. It is called with
        // true to enter the state and false to leave it.
        void (*Set)(AZvkPawn&, bool);
        const char* Message;
    };
    for (const FCase& Case : {
             FCase{[](AZvkPawn& P, bool bOn) { bOn ? P.EnterMode(EZvkPawnMode::Spectate) : P.LeaveMode(EZvkPawnMode::Spectate); },
                   "Can't set a save point while spectating"},
             FCase{[](AZvkPawn& P, bool bOn) { P.RogueRun->SetActiveForTest(bOn); }, "Can't set a save point in a roguelite run"},
             FCase{[](AZvkPawn& P, bool bOn) { bOn ? P.EnterMode(EZvkPawnMode::Noclip) : P.LeaveMode(EZvkPawnMode::Noclip); },
                   "Can't set a save point in noclip"},
             FCase{[](AZvkPawn& P, bool bOn) { P.Run().SetPositionAltered(bOn); },
                   "Can't set a save point after setviewpos or noclip: restart (kill) first"},
             FCase{[](AZvkPawn& P, bool bOn) { bOn ? P.EnterMode(EZvkPawnMode::Posed) : P.LeaveMode(EZvkPawnMode::Posed); },
                   "Can't set a save point now"}})
    {
        // The open floor, where the zone test gets its point, so a refusal here can only come from
        // the state.
        StandAt(Floor);
        Case.Set(*Pawn, true);
        std::string Message;
        EXPECT_FALSE(Practice->SetSavePoint(Message));
        EXPECT_EQ(Message, Case.Message);
        // Left on, this state would still be in force for the next case, and the reply could name
        // the wrong reason.
        Case.Set(*Pawn, false);
    }
    // Set by hand, so no run has to be raced. It comes last and is not undone.
    Pawn->Run().EditTimer().state = ZVK_TIMER_RUNNING;
    std::string Message;
    EXPECT_FALSE(Practice->SetSavePoint(Message));
    EXPECT_EQ(Message, "Can't set a save point during a run");
    EXPECT_FALSE(Practice->GetSavePoint().bSet);
}

TEST_F(FZvkPracticeSavePointTest, ATapSetsAHoldRemovesAndFramesCountAtMostATenth)
{
    StartCourse(HalvorinthCourse());
    const float Spot[3] = {100, 100, 24};
    StandAt(Spot);
    // Presses, feeds the frame times given and releases, so the sum of the frames is the length of
    // the hold.
    auto Hold = [this](const std::vector<float>& Frames) {
        Practice->OnSavePointPressed();
        for (float Frame : Frames)
            Practice->TickSavePoint(Frame);
        Practice->OnSavePointReleased();
    };
    // The spans tried put the end of a tap between 0.2 s, which sets the point, and 0.4 s, which
    // does not. Removal comes at 0.6 s.
    Hold({0.1f, 0.1f});
    ASSERT_TRUE(Practice->GetSavePoint().bSet) << "a tap of 0.2 s sets it";
    EXPECT_EQ(Practice->GetSavePointHud().Message, "Save point set");
    Hold({0.1f, 0.1f, 0.1f, 0.1f});
    EXPECT_TRUE(Practice->GetSavePoint().bSet) << "a hold of 0.4 s does nothing";
    // The earlier "Save point set" is gone too, so a hold that does nothing does not leave an old
    // message standing.
    EXPECT_EQ(Practice->GetSavePointHud().Message, "");

    Practice->OnSavePointPressed();
    // With the whole second counted, the hold would pass 0.6 s at once and remove the point on one
    // slow frame. Counted as 0.1 s, it needs the five frames below to get there.
    Practice->TickSavePoint(1.0f);
    EXPECT_TRUE(Practice->GetSavePointHud().bHolding);
    EXPECT_NEAR(Practice->GetSavePointHud().Fill, 0.1f / 0.6f, 1e-6f) << "a frame of 1 s adds 0.1 s";
    for (int Frame = 0; Frame < 5; ++Frame)
        Practice->TickSavePoint(0.1f);
    // Checked before the release, since the removal happens while the key is still down.
    EXPECT_FALSE(Practice->GetSavePoint().bSet) << "removed at 0.6 s";
    Practice->OnSavePointReleased();
    const FZvkSavePointHud Hud = Practice->GetSavePointHud();
    EXPECT_EQ(Hud.Message, "Save point removed");
    EXPECT_EQ(Hud.Kind, 1);
    EXPECT_FLOAT_EQ(Hud.Fill, 1.0f);
    EXPECT_FALSE(Practice->GetSavePoint().bSet) << "the release after the removal sets nothing";

    // The message shows fully until its last half second, then fades.
    Practice->TickSavePoint(0.1f);
    // With the tick just before, 22 frames of 0.1 s make the message 2.2 s old. The alpha is the
    // time left times two: (2.5 - 2.2) * 2 = 0.6.
    for (int Frame = 0; Frame < 21; ++Frame)
        Practice->TickSavePoint(0.1f);
    EXPECT_NEAR(Practice->GetSavePointHud().Alpha, (2.5f - 2.2f) * 2.0f, 1e-4f);
    Practice->TickSavePoint(0.1f);
    EXPECT_TRUE(Practice->GetSavePointHud().bShown) << "2.3 s old";
    // Three frames take the age from 2.3 s to 2.6 s. Stopping at 2.5 s would rest on how the sums
    // of 0.1 round.
    Practice->TickSavePoint(0.1f);
    Practice->TickSavePoint(0.1f);
    Practice->TickSavePoint(0.1f);
    EXPECT_FALSE(Practice->GetSavePointHud().bShown) << "gone past 2.5 s";
}

TEST_F(FZvkPracticeSavePointTest, RestartsBeginAtTheSavePointUntilTheLoadoutChanges)
{
    StartCourse(HalvorinthCourse());
    const float Spot[3] = {-100, 200, 24};
    StandAt(Spot);
    Pawn->View().SetYaw(135.0f);
    std::string Message;
    ASSERT_TRUE(Practice->SetSavePoint(Message)) << Message;
    // Turned away from the saved 135, so the yaw checked after the restart must come from the save
    // point.
    Pawn->View().SetYaw(0.0f);
    Pawn->ResetToStart();
    EXPECT_FLOAT_EQ(Pawn->Run().GetSim().current.origin[0], -100.0f);
    EXPECT_FLOAT_EQ(Pawn->Run().GetSim().current.origin[1], 200.0f);
    EXPECT_FLOAT_EQ(Pawn->View().Yaw(), 135.0f);
    EXPECT_TRUE(Pawn->Run().IsRunMarkedTas()) << "a run from a save point is practice";
    EXPECT_FALSE(Practice->RunMayFilePersonalBest());

    // From here the point belongs to another loadout. The restart finds this out: it drops the
    // point, starts at the course start and says why, and the run may file a personal best again.
    Pawn->Run().EditRules().loadout |= ZVK_LOADOUT_HS;
    Pawn->ResetToStart();
    EXPECT_FLOAT_EQ(Pawn->Run().GetSim().current.origin[0], 0.0f) << "back at the course start";
    EXPECT_FALSE(Practice->GetSavePoint().bSet);
    EXPECT_EQ(Practice->GetSavePointHud().Message, "Save point cleared: you changed loadout");
    EXPECT_TRUE(Practice->RunMayFilePersonalBest());
}

// The race view names the key bound now: one saved by this game, or one
// another instance saved and this one loaded, replaces the name kept.
TEST_F(FZvkPracticeSavePointTest, TheKeyNameFollowsTheBindingSavedOrLoaded)
{
    StartCourse(HalvorinthCourse());
    // Refreshes the view before reading it, so each call shows the name the pawn would give the
    // race view at that moment.
    const auto Shown = [this] {
        Pawn->RefreshRaceView();
        return Pawn->RaceView().SavePointKey;
    };
    EXPECT_EQ(Shown(), "X") << "the default key";
    EXPECT_EQ(Shown(), "X") << "asked again";

    // A copy of the preferences is changed and handed to Save; the new key counts once that has
    // succeeded.
    FZvkPreferences Rebound = FZvkLocalProfile::Get().GetPreferences();
    Rebound.ActionKeys.Set("SavePoint", hv::FZvkKey("G"));
    ASSERT_TRUE(FZvkLocalProfile::Get().Save(Rebound)) << FZvkLocalProfile::Get().GetLastError();
    EXPECT_EQ(Shown(), "G") << "saved here";

    // A second profile object on the same directory stands in for the other instance. Its Save
    // does not reach this game's profile, which keeps "G" until its own Load.
    FZvkLocalProfile Other(ProfileDir);
    Other.Load();
    FZvkPreferences Elsewhere = Other.GetPreferences();
    Elsewhere.ActionKeys.Set("SavePoint", hv::FZvkKey("PageUp"));
    ASSERT_TRUE(Other.Save(Elsewhere)) << Other.GetLastError();
    EXPECT_EQ(Shown(), "G") << "not loaded yet";
    FZvkLocalProfile::Get().Load();
    // The view shows the key's display name, so "PageUp" reads "Page Up".
    EXPECT_EQ(Shown(), "Page Up") << "loaded";
    EXPECT_EQ(Practice->GetSavePointKeyName(), "Page Up");
}

// The key's hold and its message keep time on every frame, also on those
// where noclip flies the view instead of the run stepping.
TEST_F(FZvkPracticeSavePointTest, TheMessageFadesAndTheHoldCountsWhileNoclipFlies)
{
    StartCourse(HalvorinthCourse());
    const float Floor[3] = {0, 0, 24};
    // The point is set before noclip starts, because setting one in flight is refused.
    ASSERT_NO_FATAL_FAILURE(SetPointAt(Floor));
    Practice->ToggleNoclip(1);
    ASSERT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Noclip));

    // A press and release with no frame between is a tap of no length, which tries to set the
    // point and gets the refusal.
    Practice->OnSavePointPressed();
    Practice->OnSavePointReleased();
    ASSERT_EQ(Practice->GetSavePointHud().Message, "Can't set a save point in noclip");
    EXPECT_EQ(Practice->GetSavePointHud().Kind, 2);
    // The game's own frames must age the message here, not direct calls to TickSavePoint: 26
    // frames of 0.1 s are 2.6 s, just past the 2.5 s it lasts.
    Game->Step(26, 0.1f);
    EXPECT_FALSE(Practice->GetSavePointHud().bShown) << "the refusal is gone after 2.5 s of flight";

    Practice->OnSavePointPressed();
    // Seven frames make 0.7 s, over the 0.6 s needed. Noclip refuses to set a point but still lets
    // a hold remove one.
    Game->Step(7, 0.1f);
    EXPECT_FALSE(Practice->GetSavePoint().bSet) << "a hold of 0.6 s in flight removes the point";
    EXPECT_EQ(Practice->GetSavePointHud().Message, "Save point removed");
    Practice->OnSavePointReleased();
}

TEST_F(FZvkPracticeSavePointTest, ARestartClearsAPointOfAnotherBoardAndSkipsItAfterNoclipOrInARoguelite)
{
    StartCourse(HalvorinthCourse());
    const float Spot[3] = {-100, 200, 24};
    struct FCase
    {
        const char* Change;
        std::function<void(AZvkPawn&)> Apply;
        // Null: the restart shows nothing new.
        const char* Shown;
        // False where the board itself changed and the point is dropped; true where the restart
        // only passes over it.
        bool bPointKept;
    };
    // The first three change a part of the board: the map's hash, the style or the rules. The last
    // two leave the board alone, so the point stays and no new message appears.
    const std::vector<FCase> Cases = {
        {"another course", [](AZvkPawn& P) { P.Level.Get()->MapEntities.text_hash ^= 1u; }, "Save point cleared: new course", false},
        {"another style",
         [](AZvkPawn& P) { P.Run().EditRules().style = P.Run().GetRules().style == ZVK_STYLE_CPM ? ZVK_STYLE_SLICK : ZVK_STYLE_CPM; },
         "Save point cleared: you changed style", false},
        {"another rules set", [](AZvkPawn& P) { P.Run().EditRules().speed += 10.0f; }, "Save point cleared: the rules changed", false},
        {"noclip on at the restart", [](AZvkPawn& P) { P.EnterMode(EZvkPawnMode::Noclip); }, nullptr, true},
        {"a roguelite run", [](AZvkPawn& P) { P.RogueRun->SetActiveForTest(true); }, nullptr, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Change);
        StandAt(Spot);
        const uint32_t MapHash = Level->MapEntities.text_hash;
        // Copied by value, because Apply edits the live rules and they are put back from this
        // copy.
        const zvk_rules Rules = Pawn->Run().GetRules();
        std::string Message;
        ASSERT_TRUE(Practice->SetSavePoint(Message)) << Message;
        // Taken before Apply, as the changed board has another key and the stored point would not
        // be found under it.
        const std::string BoardKey = Practice->GetPracticeBoardKey();
        // Where the case expects nothing new, the message after the restart must still be this
        // one.
        const std::string Before = Practice->GetSavePointHud().Message;
        Pawn->View().SetRoll(5.0f);
        Case.Apply(*Pawn);
        Pawn->ResetToStart();

        EXPECT_FLOAT_EQ(Pawn->Run().GetSim().current.origin[0], 0.0f) << "the run starts at the course start";
        EXPECT_EQ(Practice->GetSavePoint().bSet, Case.bPointKept);
        EXPECT_EQ(Practice->GetSavePointHud().Message, Case.Shown ? Case.Shown : Before);
        // Holds in every case, kept point or not, because the run began at the course start.
        EXPECT_TRUE(Practice->RunMayFilePersonalBest());
        FZvkPracticePoint Stored;
        // Clearing the point on a restart affects only the point in use; the stored one remains
        // under the old board's key.
        EXPECT_TRUE(ZvkReadPracticePoint(Practice->GetPracticeStore().GetRoot()[BoardKey]["point"], Stored))
            << "the file keeps the point of the board it was set on";

        // The cases share one game, so board, mode and roguelite state are all put back. Otherwise
        // the next point would be set on a changed board or be refused.
        Level->MapEntities.text_hash = MapHash;
        Pawn->Run().EditRules() = Rules;
        Pawn->LeaveMode(EZvkPawnMode::Noclip);
        Pawn->RogueRun->SetActiveForTest(false);
        // Takes away the points that noclip and the roguelite case kept.
        Practice->ClearSavePoint();
    }

    // On the board it was set on, the restart is at the point, level.
    ASSERT_NO_FATAL_FAILURE(SetPointAt(Spot));
    // The tilt is there to be undone: without it, a roll of zero after the restart would prove
    // nothing.
    Pawn->View().SetRoll(5.0f);
    // Calls ResetRun directly, where the cases above use ResetToStart, so both ways of restarting
    // are seen to begin at the point.
    Pawn->Run().ResetRun();
    EXPECT_FLOAT_EQ(Pawn->Run().GetSim().current.origin[0], -100.0f);
    EXPECT_FLOAT_EQ(Pawn->Run().GetSim().current.origin[1], 200.0f);
    EXPECT_FLOAT_EQ(Pawn->View().Roll(), 0.0f);
}

// The board key is kept between frames, and follows every part it is made
// of, one change at a time and back again.
TEST_F(FZvkPracticeSavePointTest, TheKeptBoardKeyFollowsEveryPartOfTheBoard)
{
    StartCourse(HalvorinthCourse());
    // Builds the key anew from the pawn's present values, as a measure for the key Practice keeps.
    const auto Fresh = [this] {
        return ZvkPracticeBoardKey(Pawn->GetCourseId(), Pawn->Run().GetStyleName(), Pawn->GetMapHash(), Pawn->Run().GetRulesHash(),
                                   Pawn->Run().GetLoadoutName());
    };
    const std::string First = Practice->GetPracticeBoardKey();
    ASSERT_EQ(First, Fresh());
    const uint32_t MapHash = Level->MapEntities.text_hash;
    // The hash and the rules are kept by value so that every change can be undone exactly.
    const zvk_rules Rules = Pawn->Run().GetRules();
    struct FCase
    {
        const char* Change;
        std::function<void(AZvkPawn&)> Apply;
    };
    // Each case edits one part alone, so a part left out when the kept key is checked for changes
    // would show up by name.
    const std::vector<FCase> Cases = {
        {"the map", [](AZvkPawn& P) { P.Level.Get()->MapEntities.text_hash ^= 1u; }},
        {"the style",
         [](AZvkPawn& P) { P.Run().EditRules().style = P.Run().GetRules().style == ZVK_STYLE_CPM ? ZVK_STYLE_SLICK : ZVK_STYLE_CPM; }},
        {"the rules", [](AZvkPawn& P) { P.Run().EditRules().speed += 10.0f; }},
        {"the loadout", [](AZvkPawn& P) { P.Run().EditRules().loadout ^= 1u; }},
    };
    for (const FCase& Case : Cases)
    {
        Case.Apply(*Pawn);
        // Equality with Fresh shows the kept key was renewed; the next check shows the part really
        // enters the key, since a key that ignored it would pass this one.
        EXPECT_EQ(Practice->GetPracticeBoardKey(), Fresh()) << Case.Change;
        EXPECT_NE(Practice->GetPracticeBoardKey(), First) << Case.Change;
        Level->MapEntities.text_hash = MapHash;
        Pawn->Run().EditRules() = Rules;
        // Going back must renew the key too, or the one made for the changed board would still be
        // given out.
        EXPECT_EQ(Practice->GetPracticeBoardKey(), First) << Case.Change << " undone";
    }
}

TEST_F(FZvkPracticeSavePointTest, SpectatingRefusesTheKeyAndEndsAHoldUnderWay)
{
    StartCourse(HalvorinthCourse());
    const float Floor[3] = {0, 0, 24};
    ASSERT_NO_FATAL_FAILURE(SetPointAt(Floor));

    // Starts a hold of 0.1 s, well short of removal, so it is still under way when spectating
    // begins.
    Practice->OnSavePointPressed();
    Practice->TickSavePoint(0.1f);
    ASSERT_TRUE(Practice->GetSavePointHud().bHolding);
    Pawn->EnterMode(EZvkPawnMode::Spectate);
    // The hold ends on the first tick after the mode is entered; no release of the key is needed.
    Practice->TickSavePoint(0.1f);
    EXPECT_FALSE(Practice->GetSavePointHud().bHolding) << "spectating ends the hold";
    // With the 0.1 s before spectating, these six frames would be enough to reach 0.6 s and remove
    // the point if the hold still counted.
    for (int Frame = 0; Frame < 6; ++Frame)
        Practice->TickSavePoint(0.1f);
    EXPECT_TRUE(Practice->GetSavePoint().bSet) << "the ended hold removes nothing";

    // A new press while spectating starts no hold. The player is told by a notice tagged SYSTEM,
    // not by the save point's own message.
    Practice->OnSavePointPressed();
    EXPECT_FALSE(Practice->GetSavePointHud().bHolding);
    ASSERT_FALSE(Pawn->GetNotices().empty());
    EXPECT_EQ(Pawn->GetNotices().back().Text, "Can't use the save point while spectating.");
    EXPECT_EQ(Pawn->GetNotices().back().Tag, "SYSTEM");
    Pawn->LeaveMode(EZvkPawnMode::Spectate);
}
