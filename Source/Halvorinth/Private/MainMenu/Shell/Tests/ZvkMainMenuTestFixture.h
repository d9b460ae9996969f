#pragma once

#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Game/Desktop/Public/ZvkShell.h"
#include "Game/Desktop/Public/ZvkWindowLayer.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/MainMenu/Public/Tests/ZvkMainMenuFakeHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"

// The main menu on the driver's 1920 x 1080 screen over a shell and a
// window manager of its own, windows moving at once, as the front end
// opens it.
class FZvkMainMenuTest : public FZvkDesktopWidgetTest
{
protected:
    void SetUp() override
    {
        FZvkDesktopWidgetTest::SetUp();
        Host = std::make_shared<FZvkFakeMenuHost>();
        Host->App = &Driver.GetApp();
        Host->Manager = FZvkWindowManager::Make();
        Host->Manager->MotionEnabled = [] { return false; };
        SZvkShell::FArguments Shell;
        Shell.WindowManager = Host->Manager;
        Shell.MakeStartMenu = [](std::function<void()>) -> std::shared_ptr<hv::Widget> { return hv::MakeWidget<hv::SizeBox>(); };
        Host->Shell = SZvkShell::Make(std::move(Shell));
        Driver.AddLayer(Host->Shell, 95);
    }
    void TearDown() override
    {
        Menu.reset();
        Host.reset();
        FZvkDesktopWidgetTest::TearDown();
    }

    void Open(bool bTitle)
    {
        Host->bTitleDismissed = !bTitle;
        Menu = SZvkMainMenu::Make(Host);
        Driver.AddLayer(Menu, 60);
        Menu->OnFrontEndOpened();
        Driver.Frame();
    }
    EZvkWindowState StateOf(const std::string& Id) const { return Host->Manager->GetWindowState(Id); }
    bool Escape()
    {
        const bool bTaken = Driver.PressKey("Escape");
        Driver.Frame();
        return bTaken;
    }
    // Unapplied changes: the pending copy differs from the stored one.
    void EditPending()
    {
        Menu->GetPending().PendingPreferences.player += "x";
        Menu->MarkSettingsDirty();
        ASSERT_TRUE(Menu->IsSettingsDirty());
    }

    std::shared_ptr<FZvkFakeMenuHost> Host;
    std::shared_ptr<SZvkMainMenu> Menu;
};
