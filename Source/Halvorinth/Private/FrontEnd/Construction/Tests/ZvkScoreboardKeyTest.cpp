// The Tab key over the race: held, the board shows while it is down; with
// ui.json's scoreboardHold off a press toggles the board; over the menu it
// does nothing.
#include "Game/FrontEnd/Public/Slots/ZvkFrontEnd.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "ZvkWidgetGameFixture.h"

namespace
{
class FZvkScoreboardKeyTest : public FZvkWidgetGameTest
{
protected:
    void TearDown() override
    {
        SetHold(true);
        FZvkWidgetGameTest::TearDown();
    }
    static void SetHold(bool bHold)
    {
        FZvkUiSettingsData Data = FZvkUiSettings::Get().Current();
        Data.bScoreboardHold = bHold;
        std::string Error;
        ASSERT_TRUE(FZvkUiSettings::Get().Save(Data, Error)) << Error;
    }
    void Key(bool bDown)
    {
        ASSERT_TRUE(bDown ? Game->PressKey("Tab") : Game->ReleaseKey("Tab"));
        Game->Step(1, 0.016f);
    }
    // The desktop keeps its own keys; the race is reached as its Play does.
    void EnterRace()
    {
        Pawn->SetFrontEndOpen(false, false);
        ASSERT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    }
    bool BoardShown() const { return Pawn->FrontEnd->GetRaceOverlay().IsBoardShown(); }
};
}

TEST_F(FZvkScoreboardKeyTest, HeldTheBoardShowsWhileTheKeyIsDown)
{
    ASSERT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    ASSERT_TRUE(Pawn->FrontEnd->GetRaceOverlay().IsPresent()) << "the race overlay is built with the widgets";
    Key(true);
    EXPECT_FALSE(BoardShown()) << "over the menu the key does nothing";
    Key(false);

    EnterRace();
    Key(true);
    EXPECT_TRUE(BoardShown());
    Key(false);
    EXPECT_FALSE(BoardShown());
}

TEST_F(FZvkScoreboardKeyTest, WithoutHoldAPressShowsAndTheNextHides)
{
    SetHold(false);
    EnterRace();
    Key(true);
    Key(false);
    EXPECT_TRUE(BoardShown()) << "the release leaves it up";
    Key(true);
    EXPECT_FALSE(BoardShown());
    Key(false);
    EXPECT_FALSE(BoardShown());
}
