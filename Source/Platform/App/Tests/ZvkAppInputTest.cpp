/*
 * Feeds SDL events to the app's input and checks what the game sees of them. Events go in through
 * InjectEvent, or for a controller through SDL's queue and Pump; Frame then runs one engine step,
 * whose bindings write axis values into Axes and action presses and releases into Log. Key state
 * is asked of the player directly, which also covers keys without an action. An event has to be
 * injected before the Frame call that should see it.
 */
#include "Platform/App/ZvkAppInput.h"
#include "ZvkSdlTestEvents.h"

#include "Platform/Public/Objects/ZvkHarness.h"
#include "Platform/Public/World/ZvkGameFramework.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using namespace ZvkSdlTestEvents;

// The engine headless with the player controller binding what a pawn
// would: axes hold the last value of the frame's input step, actions log
// their presses and releases.
class AppInputTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        ASSERT_TRUE(Game.Start({}, Error)) << Error;
        Input = std::make_unique<hv::AppInput>(Game.GetEngine());
        hv::PlayerInput& Keys = Player();
        Keys.AddAxisMapping({"MoveForward", "W", 1.0f});
        Keys.AddAxisMapping({"MoveForward", "S", -1.0f});
        Keys.AddAxisMapping({"Turn", "MouseX", 1.0f});
        Keys.AddAxisMapping({"LookUp", "MouseY", 1.0f});
        Keys.AddAxisMapping({"Zoom", "MouseWheelAxis", 1.0f});
        Keys.AddAxisMapping({"Strafe", "Gamepad_LeftX", 1.0f});
        Keys.AddAxisMapping({"Forward", "Gamepad_LeftY", 1.0f});
        Keys.AddAxisMapping({"Throttle", "Gamepad_RightTriggerAxis", 1.0f});
        Keys.AddActionMapping({"Jump", "SpaceBar"});
        Keys.AddActionMapping({"Fire", "LeftMouseButton"});
        Keys.AddActionMapping({"Next", "MouseScrollUp"});
        Keys.AddActionMapping({"Previous", "MouseScrollDown"});
        Keys.AddActionMapping({"Boost", "Gamepad_RightTrigger"});
        hv::InputComponent* Bindings = Game.GetPlayer()->GetControllerInput();
        for (const char* Axis : {"MoveForward", "Turn", "LookUp", "Zoom", "Strafe", "Forward", "Throttle"})
            Bindings->BindAxis(Axis, [this, Name = std::string(Axis)](float Value) { Axes[Name] = Value; });
        for (const char* Action : {"Jump", "Fire", "Next", "Previous", "Boost"})
        {
            Bindings->BindAction(Action, hv::InputEvent::Pressed, [this, Name = std::string(Action)] { Log.push_back(Name + " down"); });
            Bindings->BindAction(Action, hv::InputEvent::Released, [this, Name = std::string(Action)] { Log.push_back(Name + " up"); });
        }
    }

    hv::PlayerInput& Player() { return Game.GetPlayer()->GetPlayerInput(); }
    // One frame; gives what the actions logged in its input step.
    std::vector<std::string> Frame()
    {
        // Log is emptied so that the result holds this frame's lines alone. The held axes go in
        // before Step, because the step is what reads the input and runs the bindings.
        Log.clear();
        Input->DeliverHeldAxes();
        Game.Step(1, 0.01f);
        return Log;
    }

    // Declared before Input and so destroyed after it: Input is built on this harness's engine.
    hv::Harness Game;
    std::unique_ptr<hv::AppInput> Input;
    std::map<std::string, float> Axes;
    std::vector<std::string> Log;
};

using Lines = std::vector<std::string>;

TEST_F(AppInputTest, AKeyGoesDownOnceAndUpOnceWhateverTheSystemRepeats)
{
    // The last argument of the second event marks a repeat, so the first two events are one press
    // of space. W has only an axis bound and leaves no line in Log.
    Input->InjectEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE));
    Input->InjectEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE, 1));
    Input->InjectEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w));
    EXPECT_EQ(Frame(), Lines{"Jump down"});
    EXPECT_TRUE(Player().IsKeyDown("SpaceBar"));
    EXPECT_FLOAT_EQ(Axes["MoveForward"], 1.0f);

    Input->InjectEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE, 1));
    EXPECT_EQ(Frame(), Lines{}) << "a held key's repeats stay out of the game";
    EXPECT_FLOAT_EQ(Axes["MoveForward"], 1.0f);

    Input->InjectEvent(Key(SDL_KEYUP, SDL_SCANCODE_SPACE, SDLK_SPACE));
    Input->InjectEvent(Key(SDL_KEYUP, SDL_SCANCODE_W, SDLK_w));
    Input->InjectEvent(Key(SDL_KEYUP, SDL_SCANCODE_W, SDLK_w));
    EXPECT_EQ(Frame(), Lines{"Jump up"});
    EXPECT_FALSE(Player().IsKeyDown("SpaceBar"));
    EXPECT_FALSE(Player().IsKeyDown("W"));
    EXPECT_FLOAT_EQ(Axes["MoveForward"], 0.0f);
}

TEST_F(AppInputTest, MouseButtonsAreKeys)
{
    Input->InjectEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    EXPECT_EQ(Frame(), Lines{"Fire down"});
    EXPECT_TRUE(Player().IsKeyDown("LeftMouseButton"));
    Input->InjectEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    EXPECT_EQ(Frame(), Lines{"Fire up"});
    EXPECT_FALSE(Player().IsKeyDown("LeftMouseButton"));
}

TEST_F(AppInputTest, AWheelStepIsItsKeyPressedAndReleasedInOneFrame)
{
    // One wheel event with the lines and the axis value its frame should give. The number of steps
    // sets the number of press and release pairs, so -2 gives two Previous pairs and a Zoom of -2;
    // a flipped direction turns the sign, so 1 counts as -1.
    struct Case
    {
        Sint32 Y;
        Uint32 Direction;
        Lines Expected;
        float Zoom;
    };
    const Case Cases[] = {
        {1, SDL_MOUSEWHEEL_NORMAL, {"Next down", "Next up"}, 1.0f},
        {-2, SDL_MOUSEWHEEL_NORMAL, {"Previous down", "Previous up", "Previous down", "Previous up"}, -2.0f},
        {1, SDL_MOUSEWHEEL_FLIPPED, {"Previous down", "Previous up"}, -1.0f},
    };
    for (const Case& Each : Cases)
    {
        Input->InjectEvent(Wheel(Each.Y, Each.Direction));
        EXPECT_EQ(Frame(), Each.Expected) << "wheel " << Each.Y;
        EXPECT_FLOAT_EQ(Axes["Zoom"], Each.Zoom) << "wheel " << Each.Y;
        EXPECT_FALSE(Player().IsKeyDown("MouseScrollUp"));
        EXPECT_FALSE(Player().IsKeyDown("MouseScrollDown"));
    }
    Frame();
    EXPECT_FLOAT_EQ(Axes["Zoom"], 0.0f);
}

TEST_F(AppInputTest, CapturedMouseMotionSumsIntoTheAxesPerFrame)
{
    Input->InjectEvent(Motion(5, 5));
    Frame();
    EXPECT_FLOAT_EQ(Axes["Turn"], 0.0f) << "a free cursor is for widgets, not for looking";

    Input->SetMouseCaptured(true);
    // Both events fall into one frame: 3 + 4 gives 7 for Turn, and -1 + 3 gives 2, which LookUp
    // reports as -2 because SDL counts y downwards.
    Input->InjectEvent(Motion(3, -1));
    Input->InjectEvent(Motion(4, 3));
    Frame();
    EXPECT_FLOAT_EQ(Axes["Turn"], 7.0f);
    EXPECT_FLOAT_EQ(Axes["LookUp"], -2.0f) << "moving the mouse towards the player looks down";
    Frame();
    EXPECT_FLOAT_EQ(Axes["Turn"], 0.0f) << "motion counts in its own frame only";
    EXPECT_FLOAT_EQ(Axes["LookUp"], 0.0f);
}

TEST_F(AppInputTest, TypedTextArrivesAsUtf8)
{
    std::vector<std::string> Typed;
    Input->OnTextInput = [&](std::string_view Utf8) { Typed.emplace_back(Utf8); };
    const std::string Euro = "\xE2\x82\xAC";
    // An SDL text event holds 32 bytes, so this text fills it and leaves no room for a terminating
    // zero.
    const std::string Full(32, 'a');
    Input->InjectEvent(Text("h"));
    Input->InjectEvent(Text("\xC3\xA9" + Euro));
    Input->InjectEvent(Text(Full));
    EXPECT_EQ(Typed, (std::vector<std::string>{"h", "\xC3\xA9" + Euro, Full})) << "a full buffer without a final zero is read to its end only";
    EXPECT_EQ(Frame(), Lines{}) << "text is no key";
}

TEST_F(AppInputTest, LosingFocusReleasesEveryHeldKey)
{
    std::vector<bool> Focus;
    Input->OnFocusChanged = [&](bool bFocused) { Focus.push_back(bFocused); };
    Input->InjectEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE));
    Input->InjectEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w));
    Input->InjectEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    Input->InjectEvent(ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    // Four keys are down but only two lines appear: W drives an axis and the controller button has
    // no mapping here, so those two are checked through IsKeyDown.
    EXPECT_EQ(Frame(), (Lines{"Jump down", "Fire down"}));
    EXPECT_TRUE(Player().IsKeyDown("Gamepad_FaceButton_Bottom"));

    // The keys are up as soon as this event is handled, before another frame runs; the release
    // actions follow in the next input step.
    Input->InjectEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    for (const char* Held : {"SpaceBar", "W", "LeftMouseButton", "Gamepad_FaceButton_Bottom"})
        EXPECT_FALSE(Player().IsKeyDown(Held)) << Held;
    EXPECT_EQ(Frame(), (Lines{"Jump up", "Fire up"}));
    EXPECT_FLOAT_EQ(Axes["MoveForward"], 0.0f);

    // The real release arrives late, when the focus loss has already let go of space. It must add
    // no line, so the next frame logs only the new press.
    Input->InjectEvent(Key(SDL_KEYUP, SDL_SCANCODE_SPACE, SDLK_SPACE));
    Input->InjectEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Input->InjectEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE));
    EXPECT_EQ(Frame(), Lines{"Jump down"}) << "a release after the focus went is no second release";
    EXPECT_EQ(Focus, (std::vector<bool>{false, true}));
}

// A controller SDL makes up itself, plugged in and pulled out while the
// game runs; its events come through SDL's own queue.
class VirtualController
{
public:
    // Attaches and opens the device, leaving Stick null if a step fails, so that IsPlugged tells a
    // test whether to skip. bStarted is set only once the subsystem is up, so the destructor
    // balances a successful start and nothing else.
    VirtualController()
    {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            return;
        bStarted = true;
        SDL_VirtualJoystickDesc Desc{};
        Desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        Desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // The counts cover SDL's whole controller enums, so SetAxis and SetButton can pass an enum
        // value straight on as the joystick's axis or button index.
        Desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        Desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        Desc.name = "test pad";
        DeviceIndex = SDL_JoystickAttachVirtualEx(&Desc);
        if (DeviceIndex >= 0)
            Stick = SDL_JoystickOpen(DeviceIndex);
    }
    ~VirtualController()
    {
        Unplug();
        if (bStarted)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    bool IsPlugged() const { return Stick != nullptr; }
    void SetAxis(SDL_GameControllerAxis Axis, Sint16 Value) { SDL_JoystickSetVirtualAxis(Stick, Axis, Value); }
    void SetButton(SDL_GameControllerButton Button, bool bDown) { SDL_JoystickSetVirtualButton(Stick, Button, bDown ? SDL_PRESSED : SDL_RELEASED); }
    void Unplug()
    {
        // A second call does nothing, which the destructor relies on after a test has unplugged
        // the pad itself.
        if (!Stick)
            return;
        SDL_JoystickClose(Stick);
        Stick = nullptr;
        SDL_JoystickDetachVirtual(DeviceIndex);
    }
    // What SDL has queued, into the input.
    static void Pump(hv::AppInput& Input)
    {
        SDL_Event Event;
        while (SDL_PollEvent(&Event))
            Input.InjectEvent(Event);
    }

private:
    bool bStarted = false;
    int DeviceIndex = -1;
    SDL_Joystick* Stick = nullptr;
};

TEST_F(AppInputTest, APluggedControllerHoldsItsSticksTriggersAndButtons)
{
    VirtualController Pad;
    if (!Pad.IsPlugged())
        GTEST_SKIP() << "SDL offers no virtual controller: " << SDL_GetError();
    VirtualController::Pump(*Input);
    ASSERT_EQ(Input->GetControllerCount(), 1u);

    // Travel beyond the dead zone of 0.2 is scaled back to 0..1.
    Pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 16384);
    Pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767);
    Pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
    // The values set above sit in the virtual device until an update, which queues events for
    // those that changed.
    SDL_JoystickUpdate();
    VirtualController::Pump(*Input);
    // The second pass gets no new events, so the axes have to keep their values, while Boost,
    // pressed in the first pass, logs nothing more.
    for (int Held = 0; Held < 2; ++Held)
    {
        const Lines Logged = Frame();
        // 16384 / 32767 is about 0.5, which leaves 0.3 beyond the dead zone, and 0.3 / 0.8 is
        // about 0.375.
        EXPECT_NEAR(Axes["Strafe"], (16384.0f / 32767.0f - 0.2f) / 0.8f, 1e-5f) << "frame " << Held;
        EXPECT_FLOAT_EQ(Axes["Forward"], 1.0f) << "the stick pushed away from the player is forward";
        EXPECT_FLOAT_EQ(Axes["Throttle"], 1.0f);
        EXPECT_EQ(Logged, Held == 0 ? Lines{"Boost down"} : Lines{}) << "the trigger past half travel is a button too";
    }
    EXPECT_TRUE(Player().IsKeyDown("Gamepad_FaceButton_Bottom"));

    // 3000 / 32767 is about 0.09, below the dead zone's 0.2.
    Pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000);
    SDL_JoystickUpdate();
    VirtualController::Pump(*Input);
    Frame();
    EXPECT_FLOAT_EQ(Axes["Strafe"], 0.0f) << "inside the dead zone";

    // The trigger, the stick's y and the A button are still held here, so their release can come
    // only from the removal.
    Pad.Unplug();
    VirtualController::Pump(*Input);
    EXPECT_EQ(Input->GetControllerCount(), 0u);
    EXPECT_EQ(Frame(), Lines{"Boost up"}) << "a pulled controller lets go of what it held";
    EXPECT_FALSE(Player().IsKeyDown("Gamepad_FaceButton_Bottom"));
    EXPECT_FLOAT_EQ(Axes["Forward"], 0.0f);
}
}
