/*
 * Runs the start-up visual checks against a real test game and compares the folders, text dumps
 * and screenshot requests they leave behind. A test puts the switches into Arguments first, then
 * starts the game, then calls FZvkVisualChecks::Start. Start writes no dump itself but sets timers
 * on the pawn's world, so a test has to step the game past the due times before it looks for
 * files. The refusal tests need no stepping, since Start answers them with null at once.
 */
#include "Game/FrontEnd/Public/ZvkVisualChecks.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Online/Public/ZvkOnlineAllowed.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkWeaponView.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "ZvkPawnTestFixture.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace
{
class FZvkVisualChecksTest : public FZvkGameTest
{
protected:
    // Appends to Arguments rather than replacing it, so a second call in the same test also
    // carries the switches of the first unless the test puts Arguments back in between. Null means
    // that Start refused the check.
    std::shared_ptr<FZvkVisualChecks> StartWith(const std::vector<std::string>& Switches)
    {
        Arguments.insert(Arguments.end(), Switches.begin(), Switches.end());
        StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
        return FZvkVisualChecks::Start(*Pawn);
    }

    // A set folds repeated requests for one file together, so a count of 1 in the tests says that
    // the picture was asked for, not that it was asked for exactly once.
    std::set<std::string> ShotNames() const
    {
        std::set<std::string> Names;
        for (const hv::ScreenshotRequest& Shot : Game->GetRenderer().GetScreenshots())
            Names.insert(Shot.FileName);
        return Names;
    }
};
}

TEST_F(FZvkVisualChecksTest, TheGraphicsCheckWritesEachDumpWithItsScreenshot)
{
    std::shared_ptr<FZvkVisualChecks> Checks = StartWith({"-ZvkGraphicsVisualCheck"});
    ASSERT_NE(Checks, nullptr);
    EXPECT_EQ(Checks->GetFolder(), ProfileDir + "/graphics-check");
    // At most 400 frames of 0.25 s, or 100 s of game time, so a check that never finishes fails
    // the assertion below instead of hanging. The finish timer is set for 52 + 0.1 + 0.5 = 52.6 s,
    // which the loop passes just before the 53 s allowed.
    for (int Frame = 0; Frame < 400 && !Checks->IsFinished(); ++Frame)
        Game->Step(1, 0.25f);
    ASSERT_TRUE(Checks->IsFinished());
    EXPECT_LE(Game->GetWorld()->GetTimeSeconds(), 53.0) << "the last step is at 52 s";
    const std::set<std::string> Shots = ShotNames();
    for (const char* Name : {"lit", "fullbright", "restored", "gamma", "preview-lit", "preview-fullbright", "options"})
    {
        EXPECT_TRUE(hv::ZvkFileExists(Checks->GetFolder() + "/" + Name + ".txt")) << Name;
        EXPECT_EQ(Shots.count(Checks->GetFolder() + "/" + Name + ".png"), 1u) << Name;
    }
    // The profile's defaults: gamma 1, the display's 2.2, every light on.
    EXPECT_EQ(ZvkTestReadFile(Checks->GetFolder() + "/lit.txt"),
              "gamma=1.000 displayGamma=2.200 fullbright=0 lighting=1 skylighting=1 gi=1 original=0 originalFullbright=0\n");
}

TEST_F(FZvkVisualChecksTest, TheMenuCheckTakesItsScreenshotsOfEveryPage)
{
    std::shared_ptr<FZvkVisualChecks> Checks = StartWith({"-ZvkMenuVisualCheck"});
    ASSERT_NE(Checks, nullptr);
    // The last menu picture is due at 46 s and the finish timer at 46.5 s, so 400 frames of 0.25 s
    // leave ample room.
    for (int Frame = 0; Frame < 400 && !Checks->IsFinished(); ++Frame)
        Game->Step(1, 0.25f);
    const std::set<std::string> Shots = ShotNames();
    for (const char* Name : {"player", "local", "title", "play", "character"})
        EXPECT_EQ(Shots.count(ProfileDir + "/visual-check/" + Name + ".png"), 1u) << Name;
    // The two sample finishes of 6 s fill the menu's list of recent finishes.
    std::vector<std::string> Finishers;
    // The feed keeps the names as they were posted, colour codes included, so the comparison below
    // needs the ^5 and ^6.
    for (const FZvkFinishFeedEntry& Row : Pawn->GetFinishFeed())
        Finishers.push_back(Row.Name);
    EXPECT_NE(std::find(Finishers.begin(), Finishers.end(), "^5Nova"), Finishers.end());
    EXPECT_NE(std::find(Finishers.begin(), Finishers.end(), "^6Echo"), Finishers.end());
}

TEST_F(FZvkVisualChecksTest, NoCheckRunsWithoutItsConditions)
{
    struct FCase
    {
        std::vector<std::string> Switches;
        const char* Why;
    };
    // The third case has a valid graphics switch beside the arsenal one. It still expects null,
    // because the arsenal switch shuts out the others even when its own conditions fail.
    const FCase Cases[] = {
        {{}, "no check switch"},
        {{"-ZvkGraphicsVisualCheck", "-ZvkProfileDir=Profile"}, "a relative profile folder"},
        {{"-ZvkArsenalVisualCheck", "-ZvkGraphicsVisualCheck"}, "the arsenal switch without its opt-in"},
    };
    // StartWith adds to Arguments, so each case begins again from this copy. Otherwise the
    // switches of one case would still be there for the next.
    const std::vector<std::string> Base = Arguments;
    for (const FCase& Case : Cases)
    {
        Arguments = Base;
        // A profile folder of the case's own replaces the test's.
        if (std::any_of(Case.Switches.begin(), Case.Switches.end(), [](const std::string& Each) { return Each.starts_with("-ZvkProfileDir="); }))
            std::erase_if(Arguments, [](const std::string& Each) { return Each.starts_with("-ZvkProfileDir="); });
        EXPECT_EQ(StartWith(Case.Switches), nullptr) << Case.Why;
    }
}

TEST_F(FZvkVisualChecksTest, TheArsenalCheckNeedsOfflineOnlyAndItsOptIn)
{
    const std::vector<std::string> Base = Arguments;
    EXPECT_EQ(StartWith({"-ZvkArsenalVisualCheck", "-ZvkOfflineOnly"}), nullptr) << "no opt-in file";
    // An empty file is enough: the check asks whether it exists and does not read it.
    ZvkTestWriteFile(ProfileDir + "/arsenal-smoke.opt-in", "");
    Arguments = Base;
    EXPECT_EQ(StartWith({"-ZvkArsenalVisualCheck", "-ZvkMenuVisualCheck"}), nullptr) << "not offline-only, and the menu check is not run instead";
    Arguments = Base;
    // This flag is global and outlives the test's game, so it is cleared again straight after the
    // case. Left set, it would make the last case below fail too.
    GZvkOnlineAllowed = true;
    EXPECT_EQ(StartWith({"-ZvkArsenalVisualCheck", "-ZvkOfflineOnly"}), nullptr) << "offline-only lifted by the update check";
    GZvkOnlineAllowed = false;
    Arguments = Base;
    // With its conditions met the arsenal check also wins over the graphics switch, which the
    // folder name shows.
    std::shared_ptr<FZvkVisualChecks> Checks = StartWith({"-ZvkArsenalVisualCheck", "-ZvkOfflineOnly", "-ZvkGraphicsVisualCheck"});
    ASSERT_NE(Checks, nullptr);
    EXPECT_EQ(Checks->GetFolder(), ProfileDir + "/arsenal-check");
}

TEST_F(FZvkVisualChecksTest, TheArsenalCheckDumpsEachWeaponInBothViews)
{
    ZvkTestWriteFile(ProfileDir + "/arsenal-smoke.opt-in", "");
    // The check's course, where a player keeps a course: the profile's maps folder.
    std::filesystem::copy_file(ZvkSourceRoot + "/Content/Courses/hv_arsenal_smoke.map", ProfileDir + "/maps/hv_arsenal_smoke.map");
    // The map was copied in behind the catalogue's back. Its list is marked stale so that the
    // check's map command at 1 s can find the course.
    FZvkCourseCatalog::Get().MarkForRescan();
    // With -nullrhi present, Start builds the arsenal steps without screenshots. The test relies
    // on that at its end, where it expects text dumps but no picture requests.
    Arguments.insert(Arguments.end(), {"-ZvkArsenalVisualCheck", "-ZvkOfflineOnly", "-nullrhi"});
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    std::shared_ptr<FZvkVisualChecks> Checks = FZvkVisualChecks::Start(*Pawn);
    ASSERT_NE(Checks, nullptr);
    // Steps to an absolute world time, not by a duration. Frames are 10 ms because the check's
    // steps lie as little as 0.15 s apart, and a 0.25 s frame could run past the moment to be
    // looked at. One call covers at most 2500 frames, or 25 s.
    const auto StepTo = [this](double Seconds) {
        for (int Frame = 0; Frame < 2500 && Game->GetWorld()->GetTimeSeconds() < Seconds; ++Frame)
            Game->Step(1, 0.01f);
    };
    // The first row fires at 3.7 s and dumps at 3.85 s, so 3.8 s falls between the two.
    StepTo(3.8);
    EXPECT_FALSE(hv::ZvkFileExists(Checks->GetFolder() + "/0-slipring.txt")) << "the first dump is due at 3.85 s";
    StepTo(3.9);
    EXPECT_TRUE(hv::ZvkFileExists(Checks->GetFolder() + "/0-slipring.txt"));
    ASSERT_EQ(Pawn->GetCourseId(), "hv_arsenal_smoke");
    // The spot the weapons are fired from stands on the course's floor.
    EXPECT_NEAR(Pawn->Run().GetSim().current.origin[0], -1600.0f, 1.0f);
    EXPECT_NEAR(Pawn->Run().GetSim().current.origin[2], 408.0f, 0.5f);
    EXPECT_NE(Pawn->Run().GetSim().current.ground_plane, 0) << "on the ground";
    // Third person, the rocket launcher picked up on the spot and fired: the
    // own figure holds its trial model, the one the check is there to show.
    StepTo(19.8);
    // View 1, row 3 gives X = 2 * (5 + 3) = 16: the launcher is selected at 19.3 s, fired at 19.7
    // s and dumped at 19.85 s. At 19.8 s it is therefore still held and firing.
    const auto* Chase = dynamic_cast<const FZvkChaseView*>(&Pawn->ViewHelpers.Get());
    ASSERT_NE(Chase, nullptr);
    const AZvkRacerFigure* Own = Chase->GetOwnFigure().GetFigure();
    ASSERT_NE(Own, nullptr);
    // Row 3 of the check selects movement slot 1, and the figure's hold pose has to follow the
    // same number.
    EXPECT_EQ(Pawn->Run().GetSim().current.weapon_section.state.weapon, 1);
    EXPECT_EQ(Own->GetHoldPoseKind(), 1);
    const hv::StaticMeshComponent* Trial = Own->GetVisibleOriginalBody();
    ASSERT_NE(Trial, nullptr);
    EXPECT_TRUE(Trial->IsVisible());
    EXPECT_EQ(Pawn->GameWeapons()->GetView().GetOwnWeapon().GetBuiltKind(), -1) << "the built-in model stays unbuilt beside it";
    for (int Frame = 0; Frame < 200 && !Checks->IsFinished(); ++Frame)
        Game->Step(1, 0.25f);
    ASSERT_TRUE(Checks->IsFinished());
    // The last row has X = 18, so its release comes at 22.15 s and the finish timer at 22.15 + 0.1
    // + 0.5 = 22.75 s.
    EXPECT_LE(Game->GetWorld()->GetTimeSeconds(), 23.0) << "the last step is at 22.15 s";
    std::vector<std::string> Dumps;
    ASSERT_TRUE(hv::ZvkListFiles(Checks->GetFolder(), ".txt", Dumps));
    // Sorted here so that the comparison does not depend on the order in which the folder is
    // listed. Two views of five rows make the ten names.
    std::sort(Dumps.begin(), Dumps.end());
    EXPECT_EQ(Dumps, (std::vector<std::string>{"0-grenade.txt", "0-plasma.txt", "0-rocket.txt", "0-slipring.txt", "0-spindle.txt", "1-grenade.txt",
                                               "1-plasma.txt", "1-rocket.txt", "1-slipring.txt", "1-spindle.txt"}));
    EXPECT_TRUE(ShotNames().empty()) << "without rendering no screenshots";
    // In first person the guns show as their trial models: the pistol's row
    // as the stun baton, the machine gun's as the Spindle.
    EXPECT_EQ(ZvkTestReadFile(Checks->GetFolder() + "/0-slipring.txt"), "weapon=SM_StunBatonView\nvisible=1\ncourse=hv_arsenal_smoke\nq3=0\nthird=0\n");
    EXPECT_EQ(ZvkTestReadFile(Checks->GetFolder() + "/0-spindle.txt"), "weapon=SM_SpindleBody\nvisible=1\ncourse=hv_arsenal_smoke\nq3=0\nthird=0\n");
    EXPECT_NE(ZvkTestReadFile(Checks->GetFolder() + "/1-spindle.txt").find("\nthird=1\n"), std::string::npos);
}
