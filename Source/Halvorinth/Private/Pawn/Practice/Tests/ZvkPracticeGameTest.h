#pragma once

#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Public/ZvkPractice.h"

// A test that starts the game afresh for each case: the bundled course off
// the menu, and the pawn's practice tools.
class FZvkPracticeGameTest : public FZvkGameTest
{
protected:
    FZvkPractice* RestartGame()
    {
        TearDown();
        SetUp();
        StartGame();
        LeaveMenu();
        return dynamic_cast<FZvkPractice*>(&Pawn->PracticeTools.Get());
    }
};
