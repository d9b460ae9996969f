/*
 * Runs the player's commands through the pawn and checks the answers, the rules they leave and the
 * boards that runs are stored on. Commands arrive as typed lines, key binds, a cfg file, the
 * engine's console command and direct calls on the pawn or its command object. Console prints and
 * notices are gathered in one list of answers. A change of movement, loadout or tuning shows as a
 * new rules hash, and the board tests reopen the profile from disk to see where a finish was kept.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Commands/ZvkPawnCommands.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"

#include <fstream>
#include <functional>
#include <tuple>

namespace
{
// Leaves the start-up menu open, so a test that taps keys calls LeaveMenu first.
class FZvkPawnConsoleTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        // The listeners join after StartGame, so nothing said during the start is in Answers.
        Pawn->OnConsolePrinted.Add([this](const std::string&, const std::string& Text) { Answers.push_back(Text); });
        // Notices carry their tag in front and console prints do not, so the expected texts also
        // tell which way an answer came, and the shared list keeps their order.
        Pawn->OnNoticePosted.Add([this](const FZvkNotice& Notice) { Answers.push_back(Notice.Tag + ": " + Notice.Text); });
    }

    // What one typed line answers, in order.
    std::vector<std::string> Type(const std::string& Line)
    {
        // Clears first and steps no frame, so the result is what this one line said before
        // SubmitConsoleInput returned.
        Answers.clear();
        Pawn->SubmitConsoleInput(Line);
        return Answers;
    }

    size_t FinishCount() const
    {
        return static_cast<size_t>(std::count_if(Events.begin(), Events.end(), [](const std::string& Line) { return Line.starts_with("finish"); }));
    }

    uint32_t FirstStepsHash() const { return ZvkTestFnv1a(ZvkTestReadFile(ZvkFirstStepsMap)); }

    std::vector<std::string> Answers;
};

TEST_F(FZvkPawnConsoleTest, AKeyBindAndACfgFileRunTheirLinesInTheGame)
{
    LeaveMenu();
    Type("bind F7 \"echo pressed\"");
    // TapKey does not go through Type, so whatever the bind line answered has to be cleared by
    // hand.
    Answers.clear();
    ASSERT_TRUE(Game->TapKey("F7"));
    Game->Step(1, 0.008f);
    EXPECT_EQ(Answers, (std::vector<std::string>{"pressed"}));

    // A cfg file never restarts the run itself, but the key it binds does.
    std::filesystem::create_directories(Profile("cfg"));
    // The temporary stream closes the file at the end of this statement, so exec reads it
    // complete.
    std::ofstream(Profile("cfg/race.cfg")) << "move slick\nbind F8 \"move vq3\"\necho from the file\n";
    Type("exec race");
    EXPECT_EQ(Pawn->Run().GetStyleName(), "CPM") << "the file's own move is refused";
    EXPECT_NE(std::find(Answers.begin(), Answers.end(), "from the file"), Answers.end());
    Answers.clear();
    ASSERT_TRUE(Game->TapKey("F8"));
    Game->Step(1, 0.008f);
    // LEGACY is the style name of what the answers call VQ3.
    EXPECT_EQ(Pawn->Run().GetStyleName(), "LEGACY");
    EXPECT_EQ(Answers, (std::vector<std::string>{"MOVEMENT: VQ3 · restarted at spawn"}));
}

TEST_F(FZvkPawnConsoleTest, RefusalsSayWhy)
{
    const std::string LoadoutUsage = "Movement modifiers: none. Use /loadout fj, rl, pg, rlpg, rlfj, pgfj, rlpgfj, hs (haste, also after any "
                                     "set: rlhs, fjhs) or off; each set has separate times.";
    // Two of the map refusals differ in kind: "nowhere at all" matches no course, while "vector"
    // is found as a known course whose file is absent.
    const std::vector<std::pair<std::string, std::vector<std::string>>> Cases = {
        {"map", {"Type map <course>; maplist lists them."}},
        {"map nowhere at all", {"No course by that name: maplist lists them."}},
        {"map vector", {"That course is not on this PC: the map browser downloads it."}},
        {"move foo", {"Use /move cpm, /move vq3, /move halv or /move slick."}},
        {"loadout", {LoadoutUsage}},
        {"loadout rlrl", {LoadoutUsage}},
        {"basespeed 400", {"That changes the race rules. Only move and loadout change them, each on its own boards."}},
    };
    const uint32_t Hash = Pawn->Run().GetRulesHash();
    for (const auto& [Line, Expected] : Cases)
        EXPECT_EQ(Type(Line), Expected) << Line;
    EXPECT_EQ(Level->MapFile, "Content/Courses/hv_first_steps.map") << "no refusal loads a course";
    EXPECT_EQ(Pawn->Run().GetRulesHash(), Hash) << "nor changes the rules";

    // The pawn's own commands, as the menu and other parts call them.
    Answers.clear();
    // Called on the pawn directly, the refusals come as SYSTEM notices with other words than the
    // typed ones above.
    Pawn->map("");
    Pawn->map("hv_vector");
    EXPECT_EQ(Answers, (std::vector<std::string>{"SYSTEM: That course is not available in this build.",
                                                 "SYSTEM: " + ZvkCourseDisplayName("hv_vector") +
                                                     " is not on this PC yet; a server that offers it downloads it."}));
    // Marks a roguelite run as active without playing one, which is enough for move and loadout to
    // refuse.
    Pawn->RogueRun->SetActiveForTest(true);
    Answers.clear();
    Pawn->move("vq3");
    Pawn->loadout("rocket");
    EXPECT_EQ(Answers, (std::vector<std::string>{"SYSTEM: A roguelite run keeps the movement mode it started in.",
                                                 "SYSTEM: A roguelite run keeps its own rules; movement weapons apply to the courses."}));
    Pawn->RogueRun->SetActiveForTest(false);
    EXPECT_EQ(Pawn->Run().GetStyleName(), "CPM");
    EXPECT_EQ(Pawn->Run().GetLoadoutMask(), 0);
}

TEST_F(FZvkPawnConsoleTest, MapLoadsAnotherCourseOnItsOwnBoard)
{
    // The same course with one more brush far away: another file, another map hash.
    const std::string Text = ZvkTestReadFile(ZvkFirstStepsMap) + ZvkTestEntity({{"classname", "func_group"}}, ZvkTestBox(9000, 9000, 0, 9064, 9064, 64));
    std::ofstream(Profile("maps/hv_second_go.map")) << Text;
    // The file was written after the game started, so the catalog has to look again before "second
    // go" can be found.
    FZvkCourseCatalog::Get().MarkForRescan();
    // The menu's first close also tells the new profile's start-up note.
    EXPECT_EQ(Type("map second go"), (std::vector<std::string>{"Loading " + ZvkCourseDisplayName("hv_second_go") + ".", "STRAFEHELPER: CGaz strafe helper is on. Turn it off in Settings > HUD & camera > Strafehelper"}));
    EXPECT_EQ(Pawn->GetCourseId(), "hv_second_go");
    EXPECT_EQ(Pawn->GetMapHash(), ZvkTestFnv1a(Text));
    EXPECT_NE(Pawn->GetMapHash(), FirstStepsHash());
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "a typed map closes the menu";
    EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().lastCourse, "hv_second_go");
}

TEST_F(FZvkPawnConsoleTest, ACpmBestNeverLandsOnTheVq3Board)
{
    RaceScript(ZvkFirstStepsScript);
    const float CpmBest = Pawn->Run().GetBoardBestSeconds();
    ASSERT_GT(CpmBest, 0.0f);
    const uint32_t CpmRules = Pawn->Run().GetRulesHash();

    EXPECT_EQ(Type("move vq3"), (std::vector<std::string>{"MOVEMENT: VQ3 · restarted at spawn"}));
    EXPECT_EQ(Pawn->Run().GetStyleName(), "LEGACY");
    EXPECT_NE(Pawn->Run().GetRulesHash(), CpmRules);
    // A best of zero or less means that the board has no run.
    EXPECT_LE(Pawn->Run().GetBoardBestSeconds(), 0.0f) << "the VQ3 board holds nothing yet";
    EXPECT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_IDLE) << "restarted at spawn";
    EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().movement, "LEGACY") << "kept for the next start";

    // A run started under CPM and switched to VQ3 halfway is no run on either board.
    Type("move cpm");
    EXPECT_NEAR(Pawn->Run().GetBoardBestSeconds(), CpmBest, 1e-6f) << "back on the CPM board";
    Events.clear();
    Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(ZvkFirstStepsScript, Pawn->View().Yaw()));
    // Stops partway instead of using RaceScript, so the switch happens while the timer runs; the
    // assertion below proves that it does.
    while (Pawn->Run().GetSim().tick_count < 300)
        Game->Step(1, 0.008f);
    ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_RUNNING);
    Type("move vq3");
    // 400 frames of 8 ms give the script another 3.2 s; a finish in that time would be counted,
    // because Events was cleared before the run.
    for (int Frame = 0; Frame < 400; ++Frame)
        Game->Step(1, 0.008f);
    EXPECT_EQ(FinishCount(), 0u);

    ASSERT_TRUE(FZvkLocalProfile::Get().WaitForBestSplitWrites());
    // A second profile object loaded from the same folder shows what reached the disk, which is
    // why the pending writes are waited for first.
    FZvkLocalProfile Stored(ProfileDir);
    Stored.Load();
    // The pawn is still under VQ3 here, so its current rules hash is the VQ3 board's.
    EXPECT_TRUE(Stored.GetBoardRuns("hv_first_steps", "LEGACY", FirstStepsHash(), Pawn->Run().GetRulesHash(), "", false).empty());
    // The one run is the scripted race at the top; the abandoned one added none.
    EXPECT_EQ(Stored.GetBoardRuns("hv_first_steps", "CPM", FirstStepsHash(), CpmRules, "", false).size(), 1u);
}

TEST_F(FZvkPawnConsoleTest, ALoadoutThatChangesTheRulesChangesTheBoardKey)
{
    const uint32_t PlainRules = Pawn->Run().GetRulesHash();
    const std::vector<std::string> Rocket = Type("loadout rocket");
    ASSERT_FALSE(Rocket.empty());
    // \xC2\xA0 is the non-breaking space in UTF-8, so a plain space in its place would not match.
    EXPECT_TRUE(Rocket[0].starts_with("LOADOUT: Rocket\xC2\xA0on\xC2\xA0")) << Rocket[0];
    EXPECT_EQ(Pawn->Run().GetLoadoutName(), "RL");
    EXPECT_EQ(Pawn->Run().GetLoadoutMask(), 1);
    EXPECT_NE(Pawn->Run().GetRulesHash(), PlainRules) << "a rocket set races other boards";
    // "LOADOUT: " is nine characters, so substr(9) leaves the bare text: the repeat is printed to
    // the console without a tag.
    EXPECT_EQ(Type("loadout rocket"), (std::vector<std::string>{Rocket[0].substr(9)})) << "the hint is a notice only the first time";

    Events.clear();
    RaceScript(ZvkFirstStepsScript);
    // The number is measured, not assumed to be one; the stored rocket board must hold the same
    // number.
    const size_t RocketFinishes = FinishCount();
    // Read before the loadout goes off, because afterwards the pawn gives the plain hash and the
    // rocket board could no longer be looked up.
    const uint32_t RocketRules = Pawn->Run().GetRulesHash();
    Type("loadout off");
    EXPECT_EQ(Pawn->Run().GetLoadoutName(), "");
    EXPECT_EQ(Pawn->Run().GetRulesHash(), PlainRules) << "the plain board's key comes back";
    EXPECT_LE(Pawn->Run().GetBoardBestSeconds(), 0.0f) << "the rocket run is not the plain board's";

    ASSERT_TRUE(FZvkLocalProfile::Get().WaitForBestSplitWrites());
    FZvkLocalProfile Stored(ProfileDir);
    Stored.Load();
    EXPECT_TRUE(Stored.GetBoardRuns("hv_first_steps", "CPM", FirstStepsHash(), PlainRules, "", false).empty());
    EXPECT_EQ(Stored.GetBoardRuns("hv_first_steps", "CPM", FirstStepsHash(), RocketRules, "RL", false).size(), RocketFinishes)
        << "each finish of the rocket run is on the rocket board";
}
}

namespace
{
// The engine console calls the pawn's reflected functions by name; each
// makes the change its word makes in the player console, in the same ranges.
TEST_F(FZvkPawnConsoleTest, TheEngineConsoleReachesTheWordsByTheirReflectedNames)
{
    // Read turns booleans, integers and sums of two fields into a float, so one table and one
    // comparison serve them.
    struct FCase
    {
        const char* Line;
        std::function<float(const AZvkPawn&)> Read;
        float Expected;
    };
    // Order matters, as the cases share one pawn: "sens -1" must leave the 3 that "sens 3" set,
    // and "thirdperson -1" must turn off what the line before turned on. The sums check two
    // arguments at once: "surf 5000 5" is limited to 2000 and keeps the 5, giving 2005, and
    // "boostmeter 40000 7" gives 30000 + 7.
    const FCase Cases[] = {
        {"aircontrol 5000", [](const AZvkPawn& P) { return P.AirControl; }, 2000.0f},
        {"basespeed 10", [](const AZvkPawn& P) { return P.BaseSpeed; }, 50.0f},
        {"surf 5000 5", [](const AZvkPawn& P) { return P.SurfAccelerate + P.SurfWishspeedCap; }, 2005.0f},
        {"boostmeter 40000 7", [](const AZvkPawn& P) { return static_cast<float>(P.BoostCooldownMs) + P.BoostExcessCap; }, 30007.0f},
        {"autohop 0", [](const AZvkPawn& P) { return P.bAutoHop ? 1.0f : 0.0f; }, 0.0f},
        {"snap 1", [](const AZvkPawn& P) { return P.bSnapVelocity ? 1.0f : 0.0f; }, 1.0f},
        {"invertY 1", [](const AZvkPawn& P) { return P.bInvertMouseY ? 1.0f : 0.0f; }, 1.0f},
        {"overclock 1", [](const AZvkPawn& P) { return P.bBoostEnabled ? 1.0f : 0.0f; }, 1.0f},
        {"boostfull", [](const AZvkPawn& P) { return P.Run().GetSim().current.boost_meter; }, 1.0f},
        {"clipplane 0", [](const AZvkPawn& P) { return P.MirrorCapture->bEnableClipPlane ? 1.0f : 0.0f; }, 0.0f},
        {"mirror 0", [](const AZvkPawn& P) { return P.MirrorCapture->bCaptureEveryFrame ? 1.0f : 0.0f; }, 0.0f},
        {"thirdperson 1", [](const AZvkPawn& P) { return P.ViewHelpers->IsThirdPersonActive() ? 1.0f : 0.0f; }, 1.0f},
        {"thirdperson -1", [](const AZvkPawn& P) { return P.ViewHelpers->IsThirdPersonActive() ? 1.0f : 0.0f; }, 0.0f},
        {"sens 3", [](const AZvkPawn& P) { return P.MouseSensitivity; }, 3.0f},
        {"sens -1", [](const AZvkPawn& P) { return P.MouseSensitivity; }, 3.0f},
        {"ghost 0", [](const AZvkPawn& P) { return P.bShowGhost ? 1.0f : 0.0f; }, 0.0f},
        {"grid 1000", [](const AZvkPawn& P) { return P.EditorPlacement().EditGrid; }, 512.0f},
        {"lift -5000", [](const AZvkPawn& P) { return P.EditorPlacement().EditLift; }, -4096.0f},
        {"pheight 5", [](const AZvkPawn& P) { return P.EditorPlacement().EditFreeParam; }, 5.0f},
    };
    LeaveMenu();
    hv::PlayerController* Player = Game->GetPlayer();
    // The clipplane and mirror readers dereference it.
    ASSERT_NE(Pawn->MirrorCapture, nullptr);
    for (const FCase& Each : Cases)
    {
        EXPECT_TRUE(Player->ConsoleCommand(Each.Line).bHandled) << Each.Line;
        EXPECT_FLOAT_EQ(Each.Read(*Pawn), Each.Expected) << Each.Line;
    }
}

TEST_F(FZvkPawnConsoleTest, TuningCommandsKeepTheirRangesAndRestartOnlyForNewRules)
{
    // The pointer to member names the field a case reads; for surf and boostmeter it is the one
    // set by the second number.
    const std::vector<std::tuple<std::string, std::string, float AZvkPawn::*, float>> Cases = {
        {"basespeed", "10", &AZvkPawn::BaseSpeed, 50.0f},
        {"basespeed", "9999", &AZvkPawn::BaseSpeed, 2000.0f},
        {"aircontrol", "-5", &AZvkPawn::AirControl, 0.0f},
        {"surf", "5000 5000", &AZvkPawn::SurfWishspeedCap, 1000.0f},
        {"boostmeter", "100 -1", &AZvkPawn::BoostExcessCap, 0.0f},
    };
    for (const auto& [Word, Rest, Property, Expected] : Cases)
    {
        ASSERT_TRUE(Pawn->Commands().RunExec(Word, Rest)) << Word;
        EXPECT_FLOAT_EQ(Pawn->*Property, Expected) << Word << " " << Rest;
    }
    EXPECT_EQ(Pawn->BoostCooldownMs, 100);

    const int32_t Resets = Pawn->View().ResetCount();
    const uint32_t Hash = Pawn->Run().GetRulesHash();
    // The loop left the speed at 2000, and 9999 is limited to 2000 again, so the rules hash has no
    // reason to change.
    Pawn->Commands().RunExec("basespeed", "9999");
    EXPECT_EQ(Pawn->View().ResetCount(), Resets) << "the same rules again restart nothing";
    Pawn->Commands().RunExec("basespeed", "400");
    EXPECT_NE(Pawn->Run().GetRulesHash(), Hash);
    EXPECT_EQ(Pawn->View().ResetCount(), Resets + 1) << "new rules restart the run on their board";

    Pawn->Commands().RunExec("overclock", "1");
    // Counted after the first call, which may restart the run itself.
    const int32_t AfterOverclock = Pawn->View().ResetCount();
    Pawn->Commands().RunExec("overclock", "1");
    EXPECT_EQ(Pawn->View().ResetCount(), AfterOverclock) << "a boost already on does nothing";

    Answers.clear();
    // True means that the word was known, not that it was carried out: unusable arguments are
    // answered with the usage line.
    EXPECT_TRUE(Pawn->Commands().RunExec("basespeed", "fast"));
    EXPECT_TRUE(Pawn->Commands().RunExec("surf", "1"));
    EXPECT_EQ(Answers, (std::vector<std::string>{"Use basespeed <50-2000>.", "Use surf <accelerate 0-2000> <wish speed cap 0-1000>."}));
    EXPECT_FALSE(Pawn->Commands().RunExec("nosuchword", ""));
    // False means that the pawn does not take the name by this route, even for basespeed, which
    // RunExec accepted above.
    EXPECT_FALSE(Pawn->RunPawnCommand("sensitivity", "3")) << "a setting stays the console's";
    EXPECT_FALSE(Pawn->RunPawnCommand("basespeed", "3")) << "in the console another game's name answers it";
}
}
