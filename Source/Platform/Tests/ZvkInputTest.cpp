/*
 * Checks how key and axis events turn into handler calls. InputKey and InputAxis take events in as
 * they arrive, and ProcessInput then calls the bindings of the components it is given, in the
 * order of that list. Mappings tie action and axis names to keys, and pre-processors may take a
 * key before a handler hears it. Held keys last from pass to pass, while queued events and mouse
 * movement are used up by one. Many tests log the calls and compare the whole list, so order,
 * repeats and missing calls all count.
 */
#include "Platform/Public/World/ZvkInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct FInputRig
{
    hv::PlayerInput Input;
    std::unique_ptr<hv::InputComponent> Pawn = hv::NewObject<hv::InputComponent>(nullptr, "Pawn");
    std::unique_ptr<hv::InputComponent> Controller = hv::NewObject<hv::InputComponent>(nullptr, "Controller");
    std::vector<std::string> Log;

    // The list's order is the priority: the pawn is offered each key before the controller.
    void Process() { Input.ProcessInput({Pawn.get(), Controller.get()}); }
};

TEST(Input, KeysAreKnownByNameAndOfTheRightKind)
{
    EXPECT_TRUE(hv::IsAnalogKey("MouseX"));
    EXPECT_FALSE(hv::IsAnalogKey("MouseScrollUp")) << "the wheel's directions are buttons";
    EXPECT_FALSE(hv::IsAnalogKey("W"));

    hv::PlayerInput Input;
    // The table's name for this key is SpaceBar, and a name that only comes close is refused.
    EXPECT_FALSE(Input.InputKey("Space", hv::InputEvent::Pressed));
    EXPECT_FALSE(Input.InputKey("MouseX", hv::InputEvent::Pressed)) << "an axis is no button";
    EXPECT_FALSE(Input.InputAxis("W", 1.0f)) << "a button is no axis";
    EXPECT_FALSE(Input.InputKey("AnyKey", hv::InputEvent::Pressed)) << "no key press is any key";
    EXPECT_TRUE(Input.InputKey("w", hv::InputEvent::Pressed));
    EXPECT_TRUE(Input.IsKeyDown("W"));
    Input.InputKey("spacebar", hv::InputEvent::Pressed);
    // This component gets its binding after both presses arrived. Events are matched to bindings
    // during the pass, not on arrival, so it still hears them.
    hv::InputComponent Seen;
    std::string Heard;
    Seen.BindAnyKey(hv::InputEvent::Pressed, [&](const std::string& Key) { Heard += Key + " "; });
    Input.ProcessInput({&Seen});
    EXPECT_EQ(Heard, "W SpaceBar ") << "handlers hear the table's spelling";
}

TEST(Input, ActionsFollowTheirMappedKeysAndTwoKeysShareAnAction)
{
    FInputRig Rig;
    Rig.Input.AddActionMapping({"Jump", "SpaceBar"});
    Rig.Input.AddActionMapping({"Jump", "MouseScrollUp"});
    // The same pair a second time must not add a mapping, or SpaceBar would be listed twice below.
    Rig.Input.AddActionMapping({"Jump", "SpaceBar"});
    EXPECT_EQ(Rig.Input.GetKeysForAction("jump"), (std::vector<std::string>{"SpaceBar", "MouseScrollUp"}));
    bool bHeld = false;
    Rig.Pawn->BindAction("Jump", hv::InputEvent::Pressed, [&] {
        bHeld = true;
        Rig.Log.push_back("jump");
    });
    Rig.Pawn->BindAction("Jump", hv::InputEvent::Released, [&] {
        // The release of either key ends up here, so the handler asks whether another key of the
        // action is still down. With the space bar held, the release of the wheel leaves bHeld
        // true.
        if (!Rig.Input.IsActionKeyDown("Jump"))
            bHeld = false;
        Rig.Log.push_back("release");
    });

    Rig.Input.InputKey("SpaceBar", hv::InputEvent::Pressed);
    EXPECT_TRUE(Rig.Log.empty()) << "events wait for the frame's input pass";
    Rig.Process();
    EXPECT_EQ(Rig.Log, (std::vector<std::string>{"jump"}));

    // A wheel step goes down and up between two passes. Both events must reach the handlers,
    // although the key is no longer down when the pass looks.
    Rig.Input.InputKey("MouseScrollUp", hv::InputEvent::Pressed);
    Rig.Input.InputKey("MouseScrollUp", hv::InputEvent::Released);
    Rig.Process();
    EXPECT_TRUE(bHeld) << "the space bar still holds the jump";
    Rig.Input.InputKey("SpaceBar", hv::InputEvent::Released);
    Rig.Process();
    EXPECT_FALSE(bHeld);
    // Each key fires its own events: jump for the space bar, jump and release for the wheel step,
    // then release for the space bar.
    EXPECT_EQ(Rig.Log, (std::vector<std::string>{"jump", "jump", "release", "release"}));
}

TEST(Input, TheFirstComponentWithABindingTakesTheKey)
{
    FInputRig Rig;
    Rig.Input.AddActionMapping({"Menu", "Escape"});
    Rig.Pawn->BindAction("Menu", hv::InputEvent::Pressed, [&] { Rig.Log.push_back("pawn menu"); });
    Rig.Pawn->BindAnyKey(hv::InputEvent::Pressed, [&](const std::string& Key) { Rig.Log.push_back("pawn any " + Key); });
    Rig.Pawn->BindKey("Tab", hv::InputEvent::Pressed, [&] { Rig.Log.push_back("pawn tab"); });
    Rig.Controller->BindKey("Escape", hv::InputEvent::Pressed, [&] { Rig.Log.push_back("controller escape"); });
    Rig.Controller->BindKey("F1", hv::InputEvent::Released, [&] { Rig.Log.push_back("controller f1 up"); });

    // Escape fires the pawn's action and its any-key binding, as both belong to one component, and
    // the controller's Escape binding stays silent. The pawn's any-key binding asks for presses
    // only, so it does not take the release of F1, which goes on to the controller.
    Rig.Input.InputKey("Escape", hv::InputEvent::Pressed);
    Rig.Input.InputKey("Tab", hv::InputEvent::Pressed);
    Rig.Input.InputKey("F1", hv::InputEvent::Released);
    Rig.Process();
    EXPECT_EQ(Rig.Log, (std::vector<std::string>{"pawn menu", "pawn any Escape", "pawn tab", "pawn any Tab", "controller f1 up"}))
        << "key bindings, then action bindings, then any-key bindings of one component; the controller sees only what the pawn leaves";
}

TEST(Input, AxesSumHeldKeysAndAnalogMovementEveryPass)
{
    FInputRig Rig;
    Rig.Input.AddAxisMapping({"MoveForward", "W", 1.0f});
    Rig.Input.AddAxisMapping({"MoveForward", "S", -1.0f});
    Rig.Input.AddAxisMapping({"Turn", "MouseX", 0.5f});
    std::vector<float> Forward;
    std::vector<float> Turn;
    Rig.Pawn->BindAxis("MoveForward", [&](float Value) { Forward.push_back(Value); });
    Rig.Pawn->BindAxis("Turn", [&](float Value) { Turn.push_back(Value); });

    // Axis handlers are called in every pass, even with no key held and no movement, hence the 0
    // that opens both lists.
    Rig.Process();
    Rig.Input.InputKey("W", hv::InputEvent::Pressed);
    // Movement between two passes is summed and then scaled: (4 + 2) * 0.5 = 3.
    Rig.Input.InputAxis("MouseX", 4.0f);
    Rig.Input.InputAxis("MouseX", 2.0f);
    Rig.Process();
    // W is still held, so the axis gives 1 - 1 = 0 in this pass. Once W is released, S alone gives
    // -1.
    Rig.Input.InputKey("S", hv::InputEvent::Pressed);
    Rig.Process();
    Rig.Input.InputKey("W", hv::InputEvent::Released);
    Rig.Process();
    EXPECT_EQ(Forward, (std::vector<float>{0.0f, 1.0f, 0.0f, -1.0f}));
    EXPECT_EQ(Turn, (std::vector<float>{0.0f, 3.0f, 0.0f, 0.0f})) << "mouse movement counts once";
}
}

namespace
{
// A handler that binds or clears axes changes what the next frame calls:
// the frame under way calls every handler that was bound when it began.
TEST(Input, AxisHandlersThatBindOrClearLeaveTheFrameUnderWayWhole)
{
    // None of the axis names in this test has a mapping. Their handlers are called in each pass
    // all the same.
    FInputRig Rig;
    std::vector<std::string> Called;
    bool bLateBound = false;
    // BindAxis changes the component's list while the pass is calling handlers from it. The
    // exchange lets this happen on the first call only, or each pass would bind one more Late.
    Rig.Pawn->BindAxis("A", [&](float) {
        Called.push_back("A");
        if (!std::exchange(bLateBound, true))
            Rig.Pawn->BindAxis("Late", [&](float) { Called.push_back("Late"); });
    });
    Rig.Pawn->BindAxis("B", [&](float) { Called.push_back("B"); });
    Rig.Process();
    EXPECT_EQ(Called, (std::vector<std::string>{"A", "B"})) << "bound during the frame: called from the next";
    // The new binding is in the list at once, although the pass that was under way did not call
    // it.
    ASSERT_EQ(Rig.Pawn->GetAxisBindings().size(), 3u);
    Called.clear();
    Rig.Process();
    EXPECT_EQ(Called, (std::vector<std::string>{"A", "B", "Late"}));

    Called.clear();
    // ClearBindings removes the very handler that is running, so the pass must keep both this
    // lambda and After callable until it ends.
    Rig.Controller->BindAxis("Clear", [&](float) {
        Called.push_back("Clear");
        Rig.Controller->ClearBindings();
    });
    Rig.Controller->BindAxis("After", [&](float) { Called.push_back("After"); });
    Rig.Process();
    EXPECT_EQ(Called, (std::vector<std::string>{"A", "B", "Late", "Clear", "After"})) << "cleared during the frame: gone from the next";
    EXPECT_TRUE(Rig.Controller->GetAxisBindings().empty());
    Called.clear();
    Rig.Process();
    EXPECT_EQ(Called, (std::vector<std::string>{"A", "B", "Late"}));
    Rig.Controller->BindAxis("Again", [&](float) { Called.push_back("Again"); });
    Called.clear();
    Rig.Process();
    EXPECT_EQ(Called, (std::vector<std::string>{"A", "B", "Late", "Again"})) << "binding after a clear starts a new list";
}

// The pass keeps the axis list it called from frame to frame: a list bound
// or cleared between frames, or by a key handler of the frame, is the one
// called next.
TEST(Input, AxisBindingsChangedOutsideTheAxisHandlersShowInTheNextCalls)
{
    FInputRig Rig;
    std::vector<std::string> Called;
    // Name is captured by value because the handler outlives this call, and a reference to the
    // parameter would dangle. Called may be captured by reference, as it lives through every pass
    // of the test.
    const auto Bind = [&](hv::InputComponent& Component, const char* Name) {
        Component.BindAxis(Name, [&Called, Name](float) { Called.push_back(Name); });
    };
    // Starts from an empty list, so each expectation sees the calls of a single pass.
    const auto Frame = [&] {
        Called.clear();
        Rig.Process();
        return Called;
    };
    Bind(*Rig.Pawn, "first");
    EXPECT_EQ(Frame(), std::vector<std::string>{"first"});
    Bind(*Rig.Pawn, "second");
    EXPECT_EQ(Frame(), (std::vector<std::string>{"first", "second"})) << "bound between frames";
    Rig.Pawn->ClearBindings();
    EXPECT_EQ(Frame(), std::vector<std::string>{}) << "cleared between frames";
    Bind(*Rig.Pawn, "third");
    EXPECT_EQ(Frame(), std::vector<std::string>{"third"}) << "bound again after the clear";

    // Key handlers run before axis handlers within a pass. An axis bound by a key is therefore
    // called in the same pass, unlike one bound by an axis handler.
    Rig.Controller->BindKey("Tab", hv::InputEvent::Pressed, [&] { Bind(*Rig.Controller, "by a key"); });
    Rig.Input.InputKey("Tab", hv::InputEvent::Pressed);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"third", "by a key"})) << "bound by a key handler before the axes are called";
    // The pawn clears itself from inside its own key handler: "third" goes, and this Tab binding
    // with it. The controller binds on a press only, so the release does not add "by a key" a
    // second time.
    Rig.Pawn->BindKey("Tab", hv::InputEvent::Released, [&] { Rig.Pawn->ClearBindings(); });
    Rig.Input.InputKey("Tab", hv::InputEvent::Released);
    EXPECT_EQ(Frame(), std::vector<std::string>{"by a key"}) << "cleared by a key handler before the axes are called";
}
}

namespace
{
// The handles of the stack are kept from frame to frame: every change of
// the stack, a component gone and another made in its place among them,
// shows in the next frame.
TEST(Input, EveryFrameCallsTheStackItIsGiven)
{
    hv::PlayerInput Input;
    std::vector<std::string> Called;
    // The components all bind the same axis name, so only the name each handler writes down tells
    // which of them was called.
    const auto Make = [&](const char* Name) {
        std::unique_ptr<hv::InputComponent> Made = hv::NewObject<hv::InputComponent>(nullptr, Name);
        Made->BindAxis("Axis", [&Called, Name](float) { Called.push_back(Name); });
        return Made;
    };
    std::unique_ptr<hv::InputComponent> First = Make("first");
    std::unique_ptr<hv::InputComponent> Second = Make("second");
    const auto Frame = [&](const std::vector<hv::InputComponent*>& Stack) {
        Called.clear();
        Input.ProcessInput(Stack);
        return Called;
    };
    EXPECT_EQ(Frame({First.get(), Second.get()}), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Frame({First.get(), Second.get()}), (std::vector<std::string>{"first", "second"})) << "the same stack again";
    EXPECT_EQ(Frame({Second.get(), First.get()}), (std::vector<std::string>{"second", "first"})) << "in another order";
    EXPECT_EQ(Frame({Second.get()}), std::vector<std::string>{"second"}) << "one fewer";
    // The old component is destroyed before the new one is made, so the new one may get the same
    // address. Comparing bare pointers would not be enough to notice the change.
    First.reset();
    First = Make("made anew");
    EXPECT_EQ(Frame({First.get(), Second.get()}), (std::vector<std::string>{"made anew", "second"})) << "one gone and another made";
    // The last frame had this same stack, and only the first component is replaced. If the address
    // is used again, the list of pointers looks just as it did before, yet the new component's
    // handler must be called.
    First.reset();
    First = Make("made again");
    EXPECT_EQ(Frame({First.get(), Second.get()}), (std::vector<std::string>{"made again", "second"})) << "in the same stack";
    EXPECT_EQ(Frame({}), std::vector<std::string>{}) << "none";
}
}

namespace
{
// Consumes the keys it is given and writes down every event it sees.
struct FKeyTaker : hv::InputPreprocessor
{
    // Compared letter by letter, so entries need the table's spelling. "Tilde" matches a press
    // sent as "tilde" because the key arrives here in that spelling.
    std::vector<std::string> Taken;
    std::vector<std::string>* Seen = nullptr;
    // When set, the pre-processor takes itself off this input while it is being asked about a key.
    hv::PlayerInput* RemoveFrom = nullptr;

    bool HandleKey(std::string_view Key, hv::InputEvent Event, bool bRepeat) override
    {
        if (Seen)
            Seen->push_back(std::string(Key) + (Event == hv::InputEvent::Pressed ? " down" : " up") + (bRepeat ? " again" : ""));
        if (RemoveFrom)
            RemoveFrom->RemovePreprocessor(this);
        // True takes the key. With Taken left empty, the pre-processor only looks on and lets
        // every key pass.
        return std::find(Taken.begin(), Taken.end(), Key) != Taken.end();
    }
};
}

TEST(Input, APreprocessorSeesEveryKeyFirstAndKeepsWhatItTakes)
{
    FInputRig Rig;
    std::vector<std::string> Seen;
    FKeyTaker First;
    First.Taken = {"Tilde"};
    First.Seen = &Seen;
    FKeyTaker Second;
    Second.Taken = {"Tab", "Tilde"};
    // The input gets addresses of local objects and does not own them, so they must stay alive as
    // long as it may ask them.
    Rig.Input.AddPreprocessor(&First);
    Rig.Input.AddPreprocessor(&First);
    Rig.Input.AddPreprocessor(&Second);
    std::string Heard;
    Rig.Pawn->BindAnyKey(hv::InputEvent::Pressed, [&](const std::string& Key) { Heard += Key + " "; });

    // InputKey answers true for a taken key as well: the result says that the key is known, not
    // that a handler will hear it.
    for (const char* Key : {"tilde", "Tab", "W", "W"})
        EXPECT_TRUE(Rig.Input.InputKey(Key, hv::InputEvent::Pressed)) << Key;
    Rig.Input.InputKey("W", hv::InputEvent::Released);
    Rig.Process();
    // Both presses of W are heard although there was no release in between, so a repeat reaches
    // the handlers just as a first press does.
    EXPECT_EQ(Heard, "W W ") << "what a pre-processor takes never reaches a handler";
    EXPECT_EQ(Seen, (std::vector<std::string>{"Tilde down", "Tab down", "W down", "W down again", "W up"}))
        << "added twice, asked once; the second press of a held key is a repeat";
    EXPECT_TRUE(Rig.Input.IsKeyDown("Tilde")) << "a taken key still counts as held";

    Rig.Input.RemovePreprocessor(&Second);
    Heard.clear();
    Rig.Input.InputKey("Tab", hv::InputEvent::Pressed);
    Rig.Process();
    EXPECT_EQ(Heard, "Tab ") << "a removed pre-processor takes nothing";

    // One that leaves while it handles a key still lets the others be asked.
    FKeyTaker Leaving;
    Leaving.RemoveFrom = &Rig.Input;
    hv::PlayerInput& Input = Rig.Input;
    // Second is off already and First goes now, so the two calls below set the order: Leaving is
    // asked first, then Second.
    Input.RemovePreprocessor(&First);
    Input.AddPreprocessor(&Leaving);
    Input.AddPreprocessor(&Second);
    Heard.clear();
    // Tab is still held from the press above, so it goes up first to make the next press a fresh
    // one. Leaving removes itself during this release, while Second is still to be asked, and the
    // press then meets Second alone.
    Input.InputKey("Tab", hv::InputEvent::Released);
    Input.InputKey("Tab", hv::InputEvent::Pressed);
    Rig.Process();
    EXPECT_EQ(Heard, "") << "the second pre-processor took Tab after the first left";
}

TEST(Input, AnActionKeyHandlerHearsWhichKeyFired)
{
    FInputRig Rig;
    Rig.Input.AddActionMapping({"KeyCommand", "K"});
    Rig.Input.AddActionMapping({"KeyCommand", "LeftShift"});
    Rig.Pawn->BindActionKey("KeyCommand", hv::InputEvent::Pressed, [&](const std::string& Key) { Rig.Log.push_back(Key); });
    // A key sent as leftshift must be heard as LeftShift, in the table's spelling.
    for (const char* Key : {"K", "J", "leftshift"})
        Rig.Input.InputKey(Key, hv::InputEvent::Pressed);
    Rig.Process();
    EXPECT_EQ(Rig.Log, (std::vector<std::string>{"K", "LeftShift"})) << "an unmapped key fires nothing";
}

TEST(Input, AnAxisMappingIsRemovedByAxisKeyAndScale)
{
    hv::PlayerInput Input;
    Input.AddAxisMapping({"MoveForward", "W", 1.0f});
    Input.AddAxisMapping({"MoveForward", "S", -1.0f});
    // Shares axis and key with the first mapping and differs only in scale. A removal that left
    // the scale out would drop both and leave just the one for S.
    Input.AddAxisMapping({"MoveForward", "W", -1.0f});
    Input.RemoveAxisMapping({"moveforward", "w", 1.0f});
    ASSERT_EQ(Input.GetAxisMappings().size(), 2u);
    EXPECT_EQ(Input.GetAxisMappings()[0].Key, "S");
    EXPECT_EQ(Input.GetAxisMappings()[1].Scale, -1.0f);
}

TEST(Input, FlushingForgetsHeldAndQueuedKeys)
{
    FInputRig Rig;
    Rig.Input.AddAxisMapping({"MoveForward", "W", 1.0f});
    Rig.Input.AddActionMapping({"Jump", "SpaceBar"});
    float Forward = 0.0f;
    Rig.Pawn->BindAxis("MoveForward", [&](float Value) { Forward = Value; });
    Rig.Pawn->BindAction("Jump", hv::InputEvent::Pressed, [&] { Rig.Log.push_back("jump"); });
    Rig.Input.InputKey("W", hv::InputEvent::Pressed);
    Rig.Input.InputKey("SpaceBar", hv::InputEvent::Pressed);
    // Two things must go: W as a held key, which would give the axis 1 in the pass, and the queued
    // press of SpaceBar, which would fire the jump.
    Rig.Input.FlushPressedKeys();
    Rig.Process();
    EXPECT_FALSE(Rig.Input.IsKeyDown("W"));
    EXPECT_EQ(Forward, 0.0f);
    EXPECT_TRUE(Rig.Log.empty());
    // The key's later release is harmless, and a new press counts again.
    Rig.Input.InputKey("W", hv::InputEvent::Released);
    Rig.Input.InputKey("W", hv::InputEvent::Pressed);
    Rig.Process();
    EXPECT_EQ(Forward, 1.0f);
}

// Whoever keeps an answer about the held keys keeps it while the revision
// stands: it moves with every change of what is down, and two inputs never
// share one.
TEST(Input, TheDownKeysRevisionMovesWithEveryChangeOfTheHeldKeys)
{
    hv::PlayerInput Input;
    hv::PlayerInput Other;
    // No key has been sent to either input, yet the revisions already differ, so an answer kept
    // for one is never taken as valid for the other.
    EXPECT_NE(Input.GetDownKeysRevision(), Other.GetDownKeysRevision());
    struct Step
    {
        const char* What;
        std::function<void()> Do;
        bool bMoves;
    };
    // The steps run on one input and rest on each other. W is up again before everything is let
    // go, so the first flush has only A to release, and the second finds nothing held and must not
    // move the revision.
    const Step Steps[] = {
        {"W down", [&] { Input.InputKey("W", hv::InputEvent::Pressed); }, true},
        {"W down again", [&] { Input.InputKey("W", hv::InputEvent::Pressed); }, false},
        {"A down", [&] { Input.InputKey("A", hv::InputEvent::Pressed); }, true},
        {"S up while up", [&] { Input.InputKey("S", hv::InputEvent::Released); }, false},
        {"W up", [&] { Input.InputKey("w", hv::InputEvent::Released); }, true},
        {"an unknown key", [&] { Input.InputKey("NoSuchKey", hv::InputEvent::Pressed); }, false},
        {"all let go", [&] { Input.FlushPressedKeys(); }, true},
        {"let go again", [&] { Input.FlushPressedKeys(); }, false},
    };
    for (const Step& Each : Steps)
    {
        SCOPED_TRACE(Each.What);
        const uint64_t Before = Input.GetDownKeysRevision();
        Each.Do();
        // Only a difference is asked for. Callers may compare revisions for equality but should
        // not rely on their size or direction.
        EXPECT_EQ(Input.GetDownKeysRevision() != Before, Each.bMoves);
        // Other stays untouched throughout, so this would catch a revision that moves onto the
        // value of another input.
        EXPECT_NE(Input.GetDownKeysRevision(), Other.GetDownKeysRevision());
    }
}
