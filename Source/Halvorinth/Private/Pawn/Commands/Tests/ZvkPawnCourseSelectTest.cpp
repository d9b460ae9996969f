// Choosing a course offline: stored with its style and loaded at once.
#include "ZvkPawnTestFixture.h"

#include "Game/Profile/Public/ZvkCourseCatalog.h"

#include <fstream>

namespace
{
class FZvkPawnCourseSelectTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        // The copy carries one more box, far out at 9000, so its text differs from the first
        // map's. It is written before StartGame, and the catalogue is told to scan again, so that
        // hv_second_go can be found by the first choice.
        std::ofstream(Profile("maps/hv_second_go.map"))
            << ZvkTestReadFile(ZvkFirstStepsMap) + ZvkTestEntity({{"classname", "func_group"}}, ZvkTestBox(9000, 9000, 0, 9064, 9064, 64));
        FZvkCourseCatalog::Get().MarkForRescan();
        StartGame();
        // Subscribed after StartGame, so notices posted during the start itself are not in the
        // list.
        Pawn->OnNoticePosted.Add([this](const FZvkNotice& Notice) { Notices.push_back(Notice.Tag + ": " + Notice.Text); });
    }

    std::vector<std::string> Notices;
};
}

TEST_F(FZvkPawnCourseSelectTest, OfflineTheChoiceIsStoredAndLoaded)
{
    struct FCase
    {
        const char* Course;
        const char* Mode;
        const char* Loaded;
        const char* Style;
    };
    // The rows share one pawn and build on each other. The second finds its course without the hv_
    // prefix and sets CPM; the third finds its course in mixed case, and its unknown style leaves
    // that CPM in place.
    const FCase Cases[] = {
        {"hv_second_go", "vq3", "hv_second_go", "LEGACY"},
        {"first_steps", "cpm", "hv_first_steps", "CPM"},
        {"HV_Second_Go", "no such style", "hv_second_go", "CPM"},
    };
    for (const FCase& Case : Cases)
    {
        Pawn->SelectCourse(Case.Course, Case.Mode);
        EXPECT_EQ(Pawn->GetCourseId(), Case.Loaded) << Case.Course;
        EXPECT_EQ(Pawn->Run().GetStyleName(), Case.Style) << Case.Course;
        EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().lastCourse, Case.Loaded) << Case.Course;
        EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().movement, Case.Style) << Case.Course << ": the style kept with it";
        EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << Case.Course << ": a choice of the player's closes the menus";
        // Opens the menus again for the next row; without this, the check that a choice closes
        // them would have nothing to prove after the first row.
        Pawn->SetFrontEndOpen(true, false);
    }
    // Only the new profile's start-up note, which the first close tells.
    EXPECT_EQ(Notices, std::vector<std::string>{"STRAFEHELPER: CGaz strafe helper is on. Turn it off in Settings > HUD & camera > Strafehelper"}) << testing::PrintToString(Notices);
}

TEST_F(FZvkPawnCourseSelectTest, NoCourseMeansNothingHappens)
{
    // Both values are read first, so the test does not depend on which course the game starts
    // with.
    const std::string Before = Pawn->GetCourseId();
    const std::string Stored = FZvkLocalProfile::Get().GetPreferences().lastCourse;
    Pawn->SelectCourse("no such course", "vq3");
    Pawn->SelectCourse("", "");
    EXPECT_EQ(Pawn->GetCourseId(), Before);
    EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().lastCourse, Stored);
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "the menus stay";
    EXPECT_TRUE(Notices.empty()) << testing::PrintToString(Notices);
}
