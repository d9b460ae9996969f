#pragma once

#include "Game/Desktop/Public/Tests/ZvkDesktopPicture.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/MainMenu/Public/Tests/ZvkMainMenuFakeHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"

#include <memory>
#include <optional>

// The main menu on a 1920 x 1080 screen over a fake front end, read back
// through OpenGL: the stage the settings pages' pictures are drawn on.
class FZvkSettingsMenuPicture : public FZvkDesktopStagePicture
{
protected:
    void SetUp() override
    {
        Content.emplace();
        ASSERT_EQ(Content->Error, "");
        ClearColour = {0.0f, 0.0f, 0.0f, 1.0f};
        Open(1920, 1080);
        if (IsSkipped() || HasFatalFailure())
            return;
        Host = std::make_shared<FZvkFakeMenuHost>();
        Host->App = App.get();
        Host->Manager = FZvkWindowManager::Make();
        Host->Manager->MotionEnabled = [] { return false; };
        Host->bTitleDismissed = true;
        Menu = SZvkMainMenu::Make(Host);
        App->AddLayer(Menu, 60);
        Menu->OnFrontEndOpened();
    }
    void TearDown() override
    {
        if (Menu)
            Menu->DetachFromWindowManager();
        Menu.reset();
        Host.reset();
    }

    std::optional<FZvkDesktopContent> Content;
    std::shared_ptr<FZvkFakeMenuHost> Host;
    std::shared_ptr<SZvkMainMenu> Menu;
};
