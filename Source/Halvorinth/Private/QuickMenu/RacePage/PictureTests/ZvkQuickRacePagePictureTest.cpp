#include "Game/Desktop/Public/Tests/ZvkDesktopPictureStage.h"
#include "Game/QuickMenu/Public/Tests/ZvkQuickMenuTestHost.h"

// Expected colours: the board line in #ffcf9a (255, 207, 154), the caption
// note in #9ba5b6 (155, 165, 182). Nothing else on the page uses them.
namespace
{
class QuickRacePicture : public FZvkDesktopStagePicture
{
protected:
    int32_t CountNear(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, FZvkStageRgb Color, double Slack) const
    {
        int32_t Count = 0;
        for (int32_t Y = Top; Y < Bottom; ++Y)
            for (int32_t X = Left; X < Right; ++X)
                Count += Near(X, Y, Color, Slack);
        return Count;
    }
};
}

TEST_F(QuickRacePicture, TheRacePageShowsTheStylesTheModifiersAndTheBoard)
{
    ClearColour = {0.1f, 0.1f, 0.12f, 1.0f};
    Open(1000, 760);
    if (IsSkipped() || HasFatalFailure())
        return;
    auto Host = std::make_shared<FZvkQuickTestHost>();
    Host->Style = "LEGACY";
    Host->Loadout = "RLHS";
    Host->Modifiers = 9;
    auto Menu = SZvkQuickMenu::Make(Host);
    App->AddLayer(Menu, 60);
    Draw("quick_menu_race", 2);

    // The navigation column is 264 wide; the race page lies right of it.
    EXPECT_GT(CountNear(278, 60, 1000, 760, {255, 207, 154}, 12.0), 40) << "the board line";
    EXPECT_GT(CountNear(278, 60, 1000, 760, {155, 165, 182}, 10.0), 20) << "the caption note";
    EXPECT_EQ(CountOf(0, 60, 264, 760, {255, 207, 154}), 0) << "no board colour in the navigation";
}
