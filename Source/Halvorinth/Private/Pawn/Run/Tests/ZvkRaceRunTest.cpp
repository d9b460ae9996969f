/*
 * Drives the pawn through a small hall built in code and compares what the run tells with what the
 * movement library works out by itself. The first test writes the hall to a map file, starts the
 * game on it, plays a scripted walk and holds the events and splits against the library's own
 * race. The second starts the same hall but races nothing: it changes the rules in several ways
 * and checks that the kept hash follows each one. Both reach the run through the fixture's pawn,
 * so the game must be started before the run is touched.
 */
#include "ZvkPawnTestFixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A hall whose two checkpoints stand in one volume, so that a tick enters
// both; the finish lies beyond them.
std::string TwinCheckpointHall()
{
    const std::string Trigger = "common/trigger";
    // The player starts inside the start box (x from -64 to 64), so walking along x leaves it well
    // before the checkpoints at 256. Both checkpoint boxes have the same bounds, and only their
    // count tells them apart.
    return ZvkTestEntity({{"classname", "worldspawn"}}, ZvkTestBox(-512, -512, -16, 4096, 512, 0)) +
           ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 32"}}) +
           ZvkTestEntity({{"classname", "trigger_start"}}, ZvkTestBox(-64, -64, 0, 64, 64, 128, Trigger)) +
           ZvkTestEntity({{"classname", "trigger_checkpoint"}, {"count", "0"}}, ZvkTestBox(256, -512, 0, 320, 512, 128, Trigger)) +
           ZvkTestEntity({{"classname", "trigger_checkpoint"}, {"count", "1"}}, ZvkTestBox(256, -512, 0, 320, 512, 128, Trigger)) +
           ZvkTestEntity({{"classname", "trigger_finish"}}, ZvkTestBox(1024, -512, 0, 1088, 512, 128, Trigger));
}

// One script drives the pawn and the library's race alike; with different input their event lists
// could not be compared.
const std::vector<FZvkScriptRange> WalkAhead = {{1, 500, 127, 0, false, NAN, NAN}};

class FZvkRaceRunTest : public FZvkGameTest
{
protected:
    FZvkTestFolder Courses;
};

TEST_F(FZvkRaceRunTest, CheckpointsEnteredInOneTickAreToldInTheirOrderWithTheLibrarysSplits)
{
    const std::string Course = Courses / "twin.map";
    ZvkTestWriteFile(Course, TwinCheckpointHall());
    StartGame(ZvkStartupMapJson(Course));
    ASSERT_NE(Pawn->GetCollisionWorld(), nullptr) << "the hall loads";
    RaceScript(WalkAhead);

    // The library's race with its own timer reading is the reference.
    const std::vector<std::string> Library = ZvkLibraryRace(Course, WalkAhead);
    ASSERT_EQ(Library.size(), 4u) << "start, two checkpoints and the finish";
    EXPECT_EQ(Events, Library);
    // The comparison above does not end the test when it fails, so the size is asserted again
    // before Events is indexed.
    ASSERT_EQ(Events.size(), 4u);
    // Cuts out the text between "tick " and the next comma, so that "tick 57, ..." gives "57".
    const auto TickOf = [](const std::string& Line)
    {
        const size_t At = Line.find("tick ") + 5;
        return Line.substr(At, Line.find(',', At) - At);
    };
    EXPECT_EQ(TickOf(Events[1]), TickOf(Events[2])) << Events[1] << " / " << Events[2];
    EXPECT_NE(Events[1].find("checkpoint 0"), std::string::npos) << Events[1];
    EXPECT_NE(Events[2].find("checkpoint 1"), std::string::npos) << Events[2];

    // Of two splits of one tick the later checkpoint is the latest one.
    const FZvkRaceRun& Run = Pawn->Run();
    EXPECT_EQ(Run.GetLastSplitIndex(), 1);
    EXPECT_EQ(Run.GetTimer().state, ZVK_TIMER_FINISHED);
    // The tick length is divided by 1000 to give milliseconds: 8000 becomes 8.0.
    const double TickMs = static_cast<double>(Run.GetSim().tick_length) / 1000.0;
    EXPECT_FLOAT_EQ(Run.GetLastSplitSeconds(), zvk_timer_split(&Run.GetTimer(), 1, TickMs) * 0.001f);
    EXPECT_FLOAT_EQ(zvk_timer_split(&Run.GetTimer(), 0, TickMs), zvk_timer_split(&Run.GetTimer(), 1, TickMs));
}
// The rules' hash is kept between asks; each way the rules are written must
// still be seen, judged by the library's own hash of the rules as they are.
TEST_F(FZvkRaceRunTest, TheRulesHashFollowsEveryWayTheRulesAreWritten)
{
    const std::string Course = Courses / "twin.map";
    ZvkTestWriteFile(Course, TwinCheckpointHall());
    StartGame(ZvkStartupMapJson(Course));
    FZvkRaceRun& Run = Pawn->Run();
    struct FWrite
    {
        const char* What;
        std::function<void(AZvkPawn&, FZvkRaceRun&)> Write;
    };
    // The steps run in turn on one pawn, so each starts from the rules the one before it left.
    const std::vector<FWrite> Writes = {
        {"a field through the editable rules", [](AZvkPawn&, FZvkRaceRun& R) { R.EditRules().speed += 10.0f; }},
        {"two fields through one reference", [](AZvkPawn&, FZvkRaceRun& R) {
             zvk_rules& Rules = R.EditRules();
             Rules.gravity += 100.0f;
             Rules.friction += 1.0f;
         }},
        {"rules put back whole", [](AZvkPawn&, FZvkRaceRun& R) {
             zvk_rules Other = R.GetRules();
             Other.air_accelerate += 2.0f;
             R.SetRules(Other, R.GetLoadoutMask());
         }},
        {"another style's defaults", [](AZvkPawn&, FZvkRaceRun& R) {
             // Picks a style other than the present one, so that the defaults written are another
             // style's.
             R.SetStyleDefaults(R.GetRules().style == ZVK_STYLE_CPM ? ZVK_STYLE_LEGACY : ZVK_STYLE_CPM);
         }},
        {"the pawn's tuning rebuilt", [](AZvkPawn& P, FZvkRaceRun& R) {
             // The pawn's field alone leaves the rules as they were; RebuildRules carries it into
             // them.
             P.BaseSpeed += 5.0f;
             R.RebuildRules();
         }},
    };
    for (const FWrite& Step : Writes)
    {
        SCOPED_TRACE(Step.What);
        // Asking here fills the kept hash, so a write that went uncounted would show up below as
        // the old value.
        const uint32_t Before = Run.GetRulesHash();
        const uint64_t WritesBefore = Run.GetRulesWriteCount();
        Step.Write(*Pawn, Run);
        EXPECT_GT(Run.GetRulesWriteCount(), WritesBefore);
        EXPECT_EQ(Run.GetRulesHash(), zvk_rules_hash(&Run.GetRules()));
        EXPECT_NE(Run.GetRulesHash(), Before) << "the rules written differ from the ones hashed";
    }
}
}
