#include "Game/Desktop/Public/Tests/ZvkDesktopPictureStage.h"
#include "Game/QuickMenu/Public/Tests/ZvkQuickMenuTestHost.h"

#include <cstdio>

// The page's title is drawn in the palette's "Ink" #e8ecf2 (232, 236, 242);
// the chooser has no navigation column, so the left edge holds rows.
TEST_F(FZvkDesktopStagePicture, TheServersMapChooserFillsTheWidthWithItsRows)
{
    ClearColour = {0.1f, 0.1f, 0.12f, 1.0f};
    Open(1000, 760);
    if (IsSkipped() || HasFatalFailure())
        return;
    FZvkLobbyClient Client;
    Client.bWelcomed = true;
    Client.Features.bCallVote = true;
    for (int32_t Number = 1; Number <= 40; ++Number)
    {
        char Id[32];
        std::snprintf(Id, sizeof Id, "hv_lap_%02d", Number);
        Client.RoomCourseIds.push_back(Id);
    }
    auto Host = std::make_shared<FZvkQuickTestHost>();
    Host->Client = &Client;
    Host->bOnline = true;
    Host->Room = "hv_lap_03";
    auto Menu = SZvkQuickMenu::Make(Host);
    Menu->ShowPage(EZvkQuickPage::Maps);
    App->AddLayer(Menu, 60);
    Draw("quick_menu_maps", 2);

    EXPECT_GT(CountOf(0, 60, 400, 110, {232, 236, 242}), 40) << "the title, where the navigation would stand";
}
