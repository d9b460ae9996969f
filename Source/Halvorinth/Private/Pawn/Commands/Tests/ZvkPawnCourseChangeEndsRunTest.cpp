// Choosing another course during a roguelite run gives the run up first,
// with its reason; a choice that is refused leaves the run going.
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Practice/ZvkPawnRogueRun.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"

#include <fstream>
#include <functional>

namespace
{
class FZvkPawnCourseChangeEndsRunTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        LeaveMenu();
        std::ofstream(Profile("maps/hv_second_go.map"))
            << ZvkTestReadFile(ZvkFirstStepsMap) + ZvkTestEntity({{"classname", "func_group"}}, ZvkTestBox(9000, 9000, 0, 9064, 9064, 64));
        FZvkCourseCatalog::Get().MarkForRescan();
    }

    // Starts a run whose rooms are written into a folder of the test's, then
    // gives the project folder back so that the courses are found again.
    void StartRun()
    {
        std::vector<std::string> RoomsHere = Arguments;
        RoomsHere[0] = "-ZvkProjectDir=" + Rooms.Path;
        hv::FZvkCommandLine::SetArguments(RoomsHere);
        ASSERT_TRUE(Pawn->RogueRun->Start(4242));
        hv::FZvkCommandLine::SetArguments(Arguments);
    }

    FZvkTestFolder Rooms;
};

TEST_F(FZvkPawnCourseChangeEndsRunTest, ACourseChoiceEndsTheRunOnlyWhenTheCourseIsThere)
{
    struct FCase
    {
        const char* What;
        std::function<void(AZvkPawn&)> Choose;
        bool bEnds;
    };
    const std::vector<FCase> Cases = {
        {"the map function for a course not on this PC", [](AZvkPawn& P) { P.map("hv_vector"); }, false},
        {"the map function for no course at all", [](AZvkPawn& P) { P.map(""); }, false},
        {"a typed map not confirmed", [](AZvkPawn& P) { P.SubmitConsoleInput("map second go"); }, false},
        {"the map function for a course on this PC", [](AZvkPawn& P) { P.map("second_go"); }, true},
        {"a typed map confirmed", [](AZvkPawn& P) { P.SubmitConsoleInput("map second go confirm"); }, true},
        {"a course picked from the menu", [](AZvkPawn& P) { P.SelectCourse("hv_second_go", "vq3"); }, true},
    };
    const uint32_t StyleBefore = Pawn->Run().GetRules().style;
    for (const FCase& Case : Cases)
    {
        StartRun();
        ASSERT_TRUE(Pawn->RogueRun->IsActive()) << Case.What;
        Case.Choose(*Pawn);
        EXPECT_EQ(Pawn->RogueRun->IsActive(), !Case.bEnds) << Case.What;
        EXPECT_EQ(Pawn->RogueRun->IsActive(), !Case.bEnds) << Case.What;
        if (!Case.bEnds)
        {
            EXPECT_NE(Pawn->GetCourseId(), "hv_second_go") << Case.What;
            Pawn->RogueRun->End("ended by the test");
            continue;
        }
        EXPECT_EQ(Pawn->RogueRun->GetEndReason(), "abandoned for a course") << Case.What;
        EXPECT_EQ(Pawn->GetCourseId(), "hv_second_go") << Case.What << ": the course loads once the run is given up";
    }
    // The menu's pick names its movement style, which a run would have refused.
    EXPECT_EQ(StyleBefore, static_cast<uint32_t>(ZVK_STYLE_CPM));
    EXPECT_EQ(Pawn->Run().GetRules().style, static_cast<uint32_t>(ZVK_STYLE_LEGACY));
}
}
