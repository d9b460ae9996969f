/*
 * Puts a shell and a main menu as two layers on the test driver, joined by one fake host, and runs
 * a frame before the test body. The host comes first: the shell takes its window manager and the
 * menu takes the host itself.
 */
#pragma once

#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Game/Desktop/Public/ZvkShell.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/MainMenu/Public/Tests/ZvkMainMenuFakeHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <memory>
#include <string>

// The main menu on the headless desktop over a fake front end, its title
// screen passed: the stage the settings window's tests drive.
class FZvkSettingsMenuStage : public FZvkDesktopWidgetTest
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
        Host->bTitleDismissed = true;
        Menu = SZvkMainMenu::Make(Host);
        Driver.AddLayer(Menu, 60);
        Menu->OnFrontEndOpened();
        Driver.Frame();
    }
    void TearDown() override
    {
        Menu.reset();
        Host.reset();
        FZvkDesktopWidgetTest::TearDown();
    }

    std::string TextOf(const std::string& Tag) const
    {
        // An unknown tag and a widget that is no text block both end in a null cast, so
        // TextOf("Status") gives "<no text Status>" and a failed comparison names the tag.
        const auto Block = std::dynamic_pointer_cast<hv::TextBlock>(Driver.Find(Tag));
        return Block ? Block->Text.Get() : "<no text " + Tag + ">";
    }
    // A reference into the menu's own pending copy, so a write here skips the window's MarkDirty
    // step.
    FZvkPreferences& Pending() { return Menu->GetPending().PendingPreferences; }

    std::shared_ptr<FZvkFakeMenuHost> Host;
    std::shared_ptr<SZvkMainMenu> Menu;
};
