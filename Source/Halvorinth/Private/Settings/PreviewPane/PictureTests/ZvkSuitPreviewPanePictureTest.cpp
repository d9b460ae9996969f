// The Character page of the running game drawn through OpenGL: the model
// viewer shows the studio capture of the pending character, its suit's
// light lines in the pending colour where the figure stands and the dark
// studio around it, the right way up (the pedestal below the figure).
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
    // The Green suit light, 0f0: where the figure stands green leads by far.
    Menu()->GetPending().PendingPreferences.suitColor = "0f0";
    TickFor(1.5);
    const auto Suit = std::dynamic_pointer_cast<SZvkSuitPreview>(Find("SuitPreview"));
    ASSERT_TRUE(Suit);
    ASSERT_TRUE(Suit->ShowedScene());
    EXPECT_GT(Suit->GetSceneCaptureCount(), 0);
    Shoot("settings_suit_preview.png");
    ASSERT_EQ(PictureW, Width);

    const hv::UiRect Box = Suit->GetLastGeometry().ScreenRect();
    ASSERT_GT(Box.W, 100.0f);
    const int32_t Cx = static_cast<int32_t>(Box.X + Box.W / 2.0f);
    // The figure down the middle: its green lines in the middle band.
    auto Green = [this](int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
        int32_t Found = 0;
        for (int32_t Y = Top; Y < Bottom; ++Y)
            for (int32_t X = Left; X < Right; ++X)
            {
                const uint8_t* P = At(X, Y);
                Found += P[1] > 90 && P[1] > 2 * std::max(P[0], P[2]) ? 1 : 0;
            }
        return Found;
    };
    const int32_t Third = static_cast<int32_t>(Box.W / 3.0f);
    const int32_t Middle = Green(Cx - Third / 2, static_cast<int32_t>(Box.Y + Box.H * 0.25f), Cx + Third / 2, static_cast<int32_t>(Box.Y + Box.H * 0.75f));
    EXPECT_GT(Middle, 40) << "the suit's light shows where the figure stands";
    // Nothing of it beside the figure, left and right of the middle third.
    const int32_t Left = static_cast<int32_t>(Box.X) + 4;
    const int32_t Right = static_cast<int32_t>(Box.X + Box.W) - 4;
    EXPECT_EQ(Green(Left, static_cast<int32_t>(Box.Y + Box.H * 0.25f), Left + Third / 3, static_cast<int32_t>(Box.Y + Box.H * 0.75f)), 0);
    EXPECT_EQ(Green(Right - Third / 3, static_cast<int32_t>(Box.Y + Box.H * 0.25f), Right, static_cast<int32_t>(Box.Y + Box.H * 0.75f)), 0);
    // The pedestal under the figure's feet, lit grey, is lighter than the wall above the figure's head.
    const uint8_t* Pedestal = At(Cx - Third, static_cast<int32_t>(Box.Y + Box.H * 0.93f));
    const uint8_t* Wall = At(Cx - Third, static_cast<int32_t>(Box.Y + Box.H * 0.07f));
    EXPECT_GT(Pedestal[0] + Pedestal[1] + Pedestal[2], Wall[0] + Wall[1] + Wall[2] + 30);
    // The studio in the upper corners: dark, blue over red, nothing of the suit.
    for (const float Side : {0.08f, 0.92f})
    {
        const uint8_t* P = At(static_cast<int32_t>(Box.X + Box.W * Side), static_cast<int32_t>(Box.Y + Box.H * 0.15f));
        EXPECT_LT(P[0], 60) << Side;
        EXPECT_GE(P[2], P[0]) << Side;
    }
}
