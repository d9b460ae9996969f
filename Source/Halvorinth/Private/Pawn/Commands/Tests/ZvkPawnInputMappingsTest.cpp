// The player input's mappings as the pawn keeps them in step with the binds:
// command binds fire through their key command mapping, a rebind waits for
// a held key, and taking the keyboard lets go of what was held.
#include "ZvkPawnTestFixture.h"

#include <algorithm>

namespace
{
class ZvkPawnInputMappings : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        LeaveMenu();
        Pawn->OnConsolePrinted.Add([this](const std::string&, const std::string& Text) { Answers.push_back(Text); });
    }

    void Type(const std::string& Line) { Pawn->SubmitConsoleInput(Line); }

    hv::PlayerInput& Input() { return Game->GetPlayer()->GetPlayerInput(); }

    // Asks the player input itself and not the pawn's binds, so a bind that never became a mapping
    // shows up here.
    bool Maps(const std::string& Action, const std::string& Key)
    {
        const std::vector<std::string> Keys = Input().GetKeysForAction(Action);
        return std::find(Keys.begin(), Keys.end(), Key) != Keys.end();
    }

    // Empties the answers before the key and steps one frame after it, so the returned lines are
    // those this one tap caused.
    std::vector<std::string> Tap(const std::string& Key)
    {
        Answers.clear();
        EXPECT_TRUE(Game->TapKey(Key)) << Key;
        Game->Step(1, 0.008f);
        return Answers;
    }

    std::vector<std::string> Answers;
};
}

TEST_F(ZvkPawnInputMappings, ACommandBindFiresThroughItsKeyCommandMapping)
{
    Type("bind K \"echo from K\"");
    EXPECT_TRUE(Maps("KeyCommand", "K"));
    EXPECT_EQ(Tap("K"), (std::vector<std::string>{"from K"}));
    Type("bind K +moveup");
    EXPECT_FALSE(Maps("KeyCommand", "K")) << "a bindable action is its own mapping";
    EXPECT_TRUE(Maps("Jump", "K"));
    // Nothing printed means that the echo command is gone and not merely joined by the jump.
    EXPECT_TRUE(Tap("K").empty());
    Type("unbind K");
    EXPECT_FALSE(Maps("Jump", "K"));

    // The wheel makes no mapping, yet its command bind still runs.
    Type("bind MWHEELDOWN \"echo from the wheel\"");
    EXPECT_FALSE(Maps("KeyCommand", "MouseScrollDown"));
    EXPECT_EQ(Tap("MouseScrollDown"), (std::vector<std::string>{"from the wheel"}));
}

TEST_F(ZvkPawnInputMappings, ARebindWaitsForTheHeldKeyAndTheNextTickCatchesUp)
{
    ASSERT_TRUE(Game->PressKey("W"));
    Game->Step(1, 0.008f);
    ASSERT_EQ(Pawn->Input().GetForwardAxis(), 1.0f);
    Type("unbind W");
    // Gives the pawn a whole tick in which it could apply the unbind; the key still being down is
    // what must hold it back.
    Game->Step(1, 0.008f);
    EXPECT_EQ(Pawn->Input().GetForwardAxis(), 1.0f) << "the held W keeps moving the player";
    EXPECT_EQ(Pawn->Input().GetDeferredKeys(), (std::vector<std::string>{"W"}));

    ASSERT_TRUE(Game->ReleaseKey("W"));
    // The waiting change is looked for only after the pawn has ticked with W up. Until then the
    // old mapping may still be in place.
    Game->Step(2, 0.008f);
    EXPECT_TRUE(Pawn->Input().GetDeferredKeys().empty());
    ASSERT_TRUE(Game->PressKey("W"));
    Game->Step(1, 0.008f);
    EXPECT_EQ(Pawn->Input().GetForwardAxis(), 0.0f) << "once up, W lost its mapping";
    ASSERT_TRUE(Game->ReleaseKey("W"));
}

TEST_F(ZvkPawnInputMappings, TakingTheKeyboardLetsGoOfHeldKeys)
{
    // Two kinds of input are held at once: W feeds an axis and the space bar a held key, and both
    // must be let go.
    ASSERT_TRUE(Game->PressKey("W"));
    ASSERT_TRUE(Game->PressKey("SpaceBar"));
    Game->Step(1, 0.008f);
    ASSERT_TRUE(Pawn->Input().IsHeld(EZvkHeldKey::Jump));
    Pawn->Input().ReleaseHeldInput();
    Game->Step(1, 0.008f);
    EXPECT_EQ(Pawn->Input().GetForwardAxis(), 0.0f);
    EXPECT_FALSE(Pawn->Input().IsHeld(EZvkHeldKey::Jump));
    // The engine's own key state has to be dropped as well as the pawn's axis and flags, although
    // neither key was released by the player.
    EXPECT_FALSE(Input().IsKeyDown("W"));
    // The results of these two releases are not checked, since the keys already count as up.
    Game->ReleaseKey("W");
    Game->ReleaseKey("SpaceBar");
}
