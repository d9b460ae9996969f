// In first person on a course in its original look the own figure is kept
// for mirrors and portals: scene captures draw it, the main view does not.
#include "Game/Quake3/Public/Tests/ZvkOriginalCourseFixture.h"
#include "ZvkPawnTestFixture.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Pawn/Public/ZvkChaseView.h"

namespace
{
// Starts a game on a small course in its original look and hangs a chase view on the pawn. The
// tests share the view pointer to switch cameras and to reach the own figure.
class FZvkOwnFigureMirrorOnlyTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        // The visual_style key asks for the original look; the brush look test below builds the
        // same floor box without it. The floor's top is at 0 and the start 24 above it.
        Course.MapText = "{\n\"classname\" \"worldspawn\"\n\"visual_style\" \"original_bsp\"\n" + ZvkTestBox(-512, -512, -16, 512, 512, 0) + "}\n" +
                         ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}});
        Course.SetVersion(9);
        Course.AddWall(Course.AddMaterial("textures/base/floor", {{90, 90, 90, 255}}), 2, 0, {-512, -512}, {512, 512});
        StartGame(ZvkStartupMapJson(Course.Write()));
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // without a loaded world.
        ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
        View = std::make_shared<FZvkChaseView>(*Pawn);
        Pawn->ViewHelpers.Set(View);
    }

    // How many of the figure's drawn parts the main view draws, and how many
    // there are.
    static std::pair<int32_t, int32_t> PartsInMainPass(const AZvkRacerFigure& Figure)
    {
        // Components that are not primitives are passed over. The total is returned as well,
        // because 0 parts in the main view proves nothing for a figure with no parts.
        int32_t InMain = 0;
        int32_t Parts = 0;
        for (const hv::ActorComponent* Part : Figure.GetComponents())
            if (const auto* Primitive = hv::Cast<hv::PrimitiveComponent>(Part))
            {
                ++Parts;
                InMain += Primitive->GetRenderInMainPass() ? 1 : 0;
            }
        return {InMain, Parts};
    }

    FZvkOriginalCourseFixture Course;
    FZvkTestFolder Plain;
    std::shared_ptr<FZvkChaseView> View;
};
}

TEST_F(FZvkOwnFigureMirrorOnlyTest, FirstPersonKeepsTheFigureForCapturesAndThirdPersonShowsItEverywhere)
{
    LeaveMenu();
    Game->Step(2, 0.008f);
    ASSERT_TRUE(ZvkIsOriginalLookRaceView(*Pawn));
    ASSERT_FALSE(View->IsThirdPersonActive());
    AZvkRacerFigure* Own = View->GetOwnFigure().GetFigure();
    ASSERT_NE(Own, nullptr) << "first person in the original look keeps the figure";
    EXPECT_TRUE(View->GetOwnFigure().IsShown()) << "the eye inside the player's box never hides a figure for mirrors";
    EXPECT_EQ(Own->LineWidth, 0.055f);
    const auto [MirrorOnlyInMain, MirrorOnlyParts] = PartsInMainPass(*Own);
    EXPECT_GT(MirrorOnlyParts, 0);
    EXPECT_EQ(MirrorOnlyInMain, 0) << "every part is for scene captures only";

    View->ChooseCameraMode(1, false);
    Game->Step(1, 0.008f);
    // Own is read again right after this, so the test must stop here if the view has put another
    // figure in its place.
    ASSERT_EQ(View->GetOwnFigure().GetFigure(), Own) << "the switch keeps the figure";
    const auto [ThirdInMain, ThirdParts] = PartsInMainPass(*Own);
    EXPECT_EQ(ThirdInMain, ThirdParts) << "third person draws every part in the main view";

    View->ChooseCameraMode(0, false);
    Game->Step(1, 0.008f);
    ASSERT_EQ(View->GetOwnFigure().GetFigure(), Own) << "back in first person the figure stays for mirrors";
    EXPECT_EQ(PartsInMainPass(*Own).first, 0);
}

TEST_F(FZvkOwnFigureMirrorOnlyTest, OnlyARaceSeenByThePlayerKeepsTheFigureInFirstPerson)
{
    LeaveMenu();
    Game->Step(1, 0.008f);
    ASSERT_TRUE(ZvkIsOriginalLookRaceView(*Pawn));
    for (const EZvkPawnMode Which : {EZvkPawnMode::Spectate, EZvkPawnMode::Noclip, EZvkPawnMode::Posed, EZvkPawnMode::Editor})
    {
        // Each mode is left before the next is entered, so every refusal comes from one mode
        // alone.
        Pawn->EnterMode(Which);
        EXPECT_FALSE(ZvkIsOriginalLookRaceView(*Pawn)) << "mode " << static_cast<int>(Which);
        Pawn->LeaveMode(Which);
    }
    Pawn->SetBegunPlayForTest(false);
    EXPECT_FALSE(ZvkIsOriginalLookRaceView(*Pawn)) << "before play began";
    Pawn->SetBegunPlayForTest(true);

    // The flag is kept to be put back at the end. From here one condition changes at a time: the
    // true result for an entered race shows that the refusal after it comes from the roguelite run
    // and not from the open menu.
    const bool bEntered = Pawn->FrontEndState().IsRaceEntered();
    Pawn->OpenOverlay(EZvkPawnOverlay::Menu);
    Pawn->FrontEndState().SetRaceEntered(false);
    EXPECT_FALSE(ZvkIsOriginalLookRaceView(*Pawn)) << "the front end over a race not entered";
    Pawn->FrontEndState().SetRaceEntered(true);
    EXPECT_TRUE(ZvkIsOriginalLookRaceView(*Pawn)) << "the front end over an entered race";
    Pawn->RogueRun->SetActiveForTest(true);
    EXPECT_FALSE(ZvkIsOriginalLookRaceView(*Pawn)) << "the front end over an offline roguelite run";
    Pawn->RogueRun->SetActiveForTest(false);
    Pawn->CloseOverlay(EZvkPawnOverlay::Menu);
    Pawn->FrontEndState().SetRaceEntered(bEntered);

    // Clearing the level comes last because the checks above need the loaded course.
    Level->ClearLevel();
    EXPECT_FALSE(ZvkIsOriginalLookRaceView(*Pawn)) << "no original look loaded";
}

TEST_F(FZvkOwnFigureMirrorOnlyTest, TheBrushLookKeepsNoFigureInFirstPerson)
{
    ZvkTestWriteFile(Plain / "plain.map", ZvkTestEntity({{"classname", "worldspawn"}}, ZvkTestBox(-512, -512, -16, 512, 512, 0)) +
                                              ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}}));
    StartGame(ZvkStartupMapJson(Plain / "plain.map"));
    ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
    // The view from SetUp was made before this second start, so a new one is made on the pawn as
    // it is now.
    View = std::make_shared<FZvkChaseView>(*Pawn);
    Pawn->ViewHelpers.Set(View);
    LeaveMenu();
    // The view gets two frames in which it could make a figure before the test looks for one.
    Game->Step(2, 0.008f);
    EXPECT_FALSE(ZvkIsOriginalLookRaceView(*Pawn));
    EXPECT_EQ(View->GetOwnFigure().GetFigure(), nullptr);
}
