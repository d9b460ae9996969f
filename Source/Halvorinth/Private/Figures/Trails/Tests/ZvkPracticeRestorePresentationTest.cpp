// What a restored moment shows: nothing drawn for the undone ticks stays.
#include "Game/Pawn/Public/Tests/ZvkPracticeRunScript.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkRunCompanions.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPractice.h"

#include <memory>
#include <string>

namespace
{
// The view as the practice tools reach it, counting the fresh starts.
class FCountingView final : public IZvkViewHelpers
{
public:
    void StartVisualChecks() override {}
    void UpdateSky(float) override {}
    void UpdateAfterPlacement(float) override {}
    bool IsThirdPersonActive() const override { return false; }
    void ChooseCameraMode(int32_t, bool) override {}
    void SetZoomHeld(bool) override {}
    float GetZoomSensitivityScale() const override { return 1.0f; }
    std::optional<double> GetOwnFigureBodyYawOffset() const override { return std::nullopt; }
    void RestartAtRestoredMoment() override { ++Restarts; }
    // Goes up by one for each RestartAtRestoredMoment call and nowhere else, so the test can
    // demand exactly one fresh start for one restore.
    int Restarts = 0;
};
}

// Adds nothing to FZvkGameTest; it only gives these tests a suite name of their own.
class FZvkPracticeRestorePresentationTest : public FZvkGameTest
{
};

TEST_F(FZvkPracticeRestorePresentationTest, ARestoredPositionEmptiesTheTrailsAndStartsTheViewAfresh)
{
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    const auto View = std::make_shared<FCountingView>();
    // The pawn is handed the view through a shared pointer and the test keeps its own, so Restarts
    // can still be read after the restore.
    Pawn->ViewHelpers.Set(View);
    LeaveMenu();
    Pawn->Input().SetTickInput(std::make_shared<FZvkRunTickInput>(ZvkBackAndForthScript(), Pawn->View().Yaw()));
    for (int Frame = 0; Frame < 50; ++Frame)
        Game->Step(1, 0.008f);
    std::string Message;
    ASSERT_TRUE(Pawn->Practice()->SavePosition(Message)) << Message;
    // Another 50 steps of 8 ms, about 0.4 s, carry the run past the saved position, so the restore
    // has ticks to undo.
    for (int Frame = 0; Frame < 50; ++Frame)
        Game->Step(1, 0.008f);

    FZvkRunCompanions* Companions = ZvkRunCompanionsOf(*Pawn);
    ASSERT_NE(Companions, nullptr);
    // Points left from the ticks the restore undoes.
    for (FZvkRibbonTrail* Trail : {&Companions->GhostTrail, &Companions->BoostTrail})
    {
        // Points and Times pair up by index, so both get two entries.
        Trail->Points = {hv::Vector3{1.0, 2.0, 3.0}, hv::Vector3{4.0, 5.0, 6.0}};
        Trail->Times = {1.0, 2.0};
    }
    // No frame is stepped between filling the trails and checking them, so ageing cannot have
    // emptied them: the restore itself must.
    ASSERT_TRUE(Pawn->Practice()->RestorePosition(Message)) << Message;
    EXPECT_TRUE(Companions->GhostTrail.Points.empty());
    EXPECT_TRUE(Companions->BoostTrail.Points.empty());
    EXPECT_EQ(View->Restarts, 1) << "the chase camera and own figure start afresh";
    ASSERT_NE(Pawn->RecordGhostActor.Get(), nullptr);
    EXPECT_TRUE(Pawn->RecordGhostActor.Get()->IsHidden()) << "offline there is no record ghost to place";
}
