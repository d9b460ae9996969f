// The console key as the pawn's pre-processor answers it: only while the
// game's window has the focus.
#include "ZvkPawnTestFixture.h"

#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkViewport.h"

#include <gtest/gtest.h>

namespace
{
class PawnReservedKeys : public FZvkGameTest
{
};
}

TEST_F(PawnReservedKeys, TheConsoleKeyOpensTheConsoleOnlyInTheFocusedWindow)
{
    const struct
    {
        const char* What;
        bool bFocused;
        bool bOpens;
    } Cases[] = {{"the game's window is active", true, true}, {"another window is active", false, false}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        // Each row starts a game of its own, and the viewport is fetched afterwards so that the
        // focus flag is set on that game's window.
        StartGame();
        LeaveMenu();
        hv::GameViewportClient* Viewport = Game->GetEngine().GetGameViewport();
        ASSERT_NE(Viewport, nullptr);
        Viewport->bWindowFocused = Case.bFocused;
        // The first row leaves the console open; were it still open here, the second row would
        // prove nothing.
        ASSERT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console));
        // The tap is expected to report success in both rows, so only the overlay tells whether
        // the key did anything.
        ASSERT_TRUE(Game->TapKey("Tilde"));
        Game->Step(1, 0.008f);
        EXPECT_EQ(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console), Case.bOpens);
    }
}
