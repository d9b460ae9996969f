#pragma once

#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkPawnTestFixture.h"

#include <memory>
#include <string>

// A game with the front end's widgets: the viewport host stands before the
// game starts, so the front end builds on it, and goes after the game.
class FZvkWidgetGameTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        std::string Error;
        Widgets = hv::UiViewportHost::Create(Error);
        ASSERT_TRUE(Widgets) << Error;
        StartGame();
        Game->Step(1, 0.016f);
    }
    void TearDown() override
    {
        Game.reset();
        Widgets.reset();
        FZvkGameTest::TearDown();
    }

    std::unique_ptr<hv::UiViewportHost> Widgets;
};
