// The Character page of the running game drawn through OpenGL: the model
// viewer shows the studio capture of the pending character, its suit in
// the pending colour where the figure stands and the dark studio around it.
#include "Game/Figures/Public/ZvkSuitPreview.h"
#include "Game/Settings/Public/Tests/ZvkSettingsPreviewPicture.h"

#include <algorithm>
#include <cmath>

using FZvkSuitPreviewPanePictureTest = FZvkSettingsPreviewPicture;

TEST_F(FZvkSuitPreviewPanePictureTest, TheFigureStandsInItsSuitColourOverTheStudio)
{
    Player->ExecuteConsoleLine("frontendpage character", EZvkCommandSource::Typed);
    TickFor(0.2);
    ASSERT_TRUE(Menu());
    // A pure red suit: where the figure stands red leads by far.
    Menu()->GetPending().PendingPreferences.CurrentPalette().Current.fabric = "ff0000";
    TickFor(1.5);
    const auto Suit = std::dynamic_pointer_cast<SZvkSuitPreview>(Find("SuitPreview"));
    ASSERT_TRUE(Suit);
    ASSERT_TRUE(Suit->ShowedScene());
    EXPECT_GT(Suit->GetScene()->GetCaptureCount(), 0);
    Shoot("settings_suit_preview.png");
    ASSERT_EQ(PictureW, Width);

    const hv::UiRect Box = Suit->GetLastGeometry().ScreenRect();
    ASSERT_GT(Box.W, 100.0f);
    const int32_t Cx = static_cast<int32_t>(Box.X + Box.W / 2.0f);
    // The figure down the middle: red pixels in the middle column.
    int32_t Red = 0;
    for (int32_t Y = static_cast<int32_t>(Box.Y + Box.H * 0.3f); Y < static_cast<int32_t>(Box.Y + Box.H * 0.7f); ++Y)
        for (int32_t X = Cx - 6; X <= Cx + 6; ++X)
        {
            const uint8_t* P = At(X, Y);
            Red += P[0] > 60 && P[0] > 2 * std::max(P[1], P[2]) ? 1 : 0;
        }
    EXPECT_GT(Red, 40) << "the red suit shows where the figure stands";
    // The studio in the upper corners: dark, blue over red, nothing of the suit.
    for (const float Side : {0.08f, 0.92f})
    {
        const uint8_t* P = At(static_cast<int32_t>(Box.X + Box.W * Side), static_cast<int32_t>(Box.Y + Box.H * 0.15f));
        EXPECT_LT(P[0], 60) << Side;
        EXPECT_GE(P[2], P[0]) << Side;
    }
}
