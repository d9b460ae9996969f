/*
 * Translates SDL events into key presses, key releases and axis values for the first player
 * controller. InjectEvent sorts each event to a handler, and keys and buttons pass through Press
 * and Release, which keep HeldKeys so that a key goes down and up once. Stick and trigger
 * positions are only stored when they change; DeliverHeldAxes reports them once per frame. Losing
 * focus or a controller releases what was held, since the real releases may never arrive.
 */
#include "Platform/App/ZvkAppInput.h"

#include "Platform/App/ZvkSdlKeys.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Public/World/ZvkKeyNames.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hv
{
namespace
{
// A bad wheel event must not flood the queue.
constexpr int32_t MaxWheelStepsPerEvent = 16;
constexpr float TriggerPressTravel = 0.5f;

// A Sint16 reaches -32768, which divided by 32767 falls just below -1; the clamp brings it back.
float AxisTravel(Sint16 Value)
{
    return std::clamp(static_cast<float>(Value) / 32767.0f, -1.0f, 1.0f);
}

// SDL's sticks grow downwards; the engine's Y axes grow upwards.
bool PointsDown(uint8_t Axis)
{
    return Axis == SDL_CONTROLLER_AXIS_LEFTY || Axis == SDL_CONTROLLER_AXIS_RIGHTY;
}

// Stretches the travel left outside the dead zone over the full range, so an axis starts from 0 at
// the edge instead of jumping. With a zone of 0.2, travel 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and 1
// stays 1. A zone of 1 or more returns 0 before the division could meet a zero divisor.
float OutsideDeadZone(float Travel, float DeadZone)
{
    const float Size = std::abs(Travel);
    if (Size <= DeadZone || DeadZone >= 1.0f)
        return 0.0f;
    return std::copysign((Size - DeadZone) / (1.0f - DeadZone), Travel);
}
}

AppInput::AppInput(Engine& InTarget) : Target(InTarget)
{
    // Without the subsystem there are simply no controllers.
    bControllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

AppInput::~AppInput()
{
    // The devices are closed before the subsystem they belong to is given back.
    for (Controller& Each : Controllers)
        SDL_GameControllerClose(Each.Device);
    if (bMouseCaptured)
        SDL_SetRelativeMouseMode(SDL_FALSE);
    if (bControllersStarted)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Looked up for each use and not stored, because the world and its controller can change between
// events. Null when there is no world or no player controller yet.
PlayerInput* AppInput::Player() const
{
    World* Where = Target.GetWorld();
    PlayerController* First = Where ? Where->GetFirstPlayerController() : nullptr;
    return First ? &First->GetPlayerInput() : nullptr;
}

void AppInput::Press(const char* Key)
{
    // Null means a code without a name. A key already in HeldKeys is not pressed again, and a key
    // is noted as held even when there is no player to tell.
    if (!Key || std::find(HeldKeys.begin(), HeldKeys.end(), Key) != HeldKeys.end())
        return;
    HeldKeys.emplace_back(Key);
    if (PlayerInput* Input = Player())
        Input->InputKey(Key, InputEvent::Pressed);
}

void AppInput::Release(const char* Key)
{
    // A release without a press before it is dropped: erase returns 0 when the key was not held.
    if (!Key || std::erase(HeldKeys, Key) == 0)
        return;
    if (PlayerInput* Input = Player())
        Input->InputKey(Key, InputEvent::Released);
}

void AppInput::Tap(const char* Key)
{
    Press(Key);
    Release(Key);
}

void AppInput::ReleaseAll()
{
    // Works on a copy, because Release takes entries out of HeldKeys while the loop runs.
    const std::vector<std::string> Held = HeldKeys;
    for (const std::string& Key : Held)
        Release(Key.c_str());
    for (Controller& Each : Controllers)
        Each.Axes.fill(0.0f);
}

void AppInput::SetMouseCaptured(bool bCaptured)
{
    // The flag is set even without SDL's video, so motion events count in a run that has no
    // window.
    bMouseCaptured = bCaptured;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetRelativeMouseMode(bCaptured ? SDL_TRUE : SDL_FALSE);
}

void AppInput::InjectEvent(const SDL_Event& Event)
{
    switch (Event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(Event.key);
        break;
    case SDL_MOUSEBUTTONDOWN:
        Press(SdlMouseButtonKeyName(Event.button.button));
        break;
    case SDL_MOUSEBUTTONUP:
        Release(SdlMouseButtonKeyName(Event.button.button));
        break;
    case SDL_MOUSEWHEEL:
        HandleWheel(Event.wheel);
        break;
    case SDL_MOUSEMOTION:
        HandleMotion(Event.motion);
        break;
    case SDL_TEXTINPUT:
        HandleText(Event.text);
        break;
    case SDL_WINDOWEVENT:
        HandleWindow(Event.window);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        OpenController(Event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(Event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        Press(SdlControllerButtonKeyName(Event.cbutton.button));
        break;
    case SDL_CONTROLLERBUTTONUP:
        Release(SdlControllerButtonKeyName(Event.cbutton.button));
        break;
    case SDL_CONTROLLERAXISMOTION:
        HandleControllerAxis(Event.caxis);
        break;
    default:
        break;
    }
}

void AppInput::InjectKeyBesideWidgets(const SDL_Event& Event)
{
    if (Event.type != SDL_KEYDOWN && Event.type != SDL_KEYUP)
        return;
    HandleKey(Event.key);
    // The flush follows the key's delivery at once. It does not touch HeldKeys, so the key's later
    // release still finds its entry and is passed on.
    if (PlayerInput* Target = Player())
        Target->FlushPressedKeys();
}

void AppInput::HandleKey(const SDL_KeyboardEvent& Key)
{
    if (Key.repeat)
        return;
    const char* Name = SdlKeyboardKeyName(Key.keysym);
    if (Key.type == SDL_KEYDOWN)
        Press(Name);
    else
        Release(Name);
}

void AppInput::HandleWheel(const SDL_MouseWheelEvent& Wheel)
{
    // A flipped wheel reports the opposite sign: y = 3 flipped becomes -3, which gives three
    // MouseScrollDown taps and an axis value of -3.
    const int32_t Steps = Wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -Wheel.y : Wheel.y;
    // The limit holds for the taps alone: 40 steps make 16 taps, while the axis below still gets
    // 40.
    const int32_t Count = std::min(std::abs(Steps), MaxWheelStepsPerEvent);
    for (int32_t Step = 0; Step < Count; ++Step)
        Tap(Steps > 0 ? "MouseScrollUp" : "MouseScrollDown");
    if (PlayerInput* Input = Player(); Input && Steps != 0)
        Input->InputAxis("MouseWheelAxis", static_cast<float>(Steps));
}

void AppInput::HandleMotion(const SDL_MouseMotionEvent& Motion)
{
    PlayerInput* Input = Player();
    if (!bMouseCaptured || !Input)
        return;
    // The engine's mouse Y grows upwards, the screen's downwards.
    if (Motion.xrel != 0)
        Input->InputAxis("MouseX", static_cast<float>(Motion.xrel));
    if (Motion.yrel != 0)
        Input->InputAxis("MouseY", -static_cast<float>(Motion.yrel));
}

void AppInput::HandleText(const SDL_TextInputEvent& Text)
{
    // SDL's text buffer may be full without a final zero, so the search for the end stops at the
    // buffer's size.
    const size_t Length = strnlen(Text.text, sizeof(Text.text));
    if (OnTextInput && Length > 0)
        OnTextInput(std::string_view(Text.text, Length));
}

void AppInput::HandleWindow(const SDL_WindowEvent& Window)
{
    if (Window.event == SDL_WINDOWEVENT_FOCUS_LOST)
    {
        // Keys let go while another window had the keyboard never come up.
        ReleaseAll();
        if (OnFocusChanged)
            OnFocusChanged(false);
    }
    else if (Window.event == SDL_WINDOWEVENT_FOCUS_GAINED && OnFocusChanged)
        OnFocusChanged(true);
}

void AppInput::HandleControllerAxis(const SDL_ControllerAxisEvent& Axis)
{
    Controller* Pad = FindController(Axis.which);
    // The axis number indexes Axes and must be checked first; events from a controller that is not
    // open are dropped too.
    if (!Pad || Axis.axis >= SDL_CONTROLLER_AXIS_MAX)
        return;
    const float Travel = PointsDown(Axis.axis) ? -AxisTravel(Axis.value) : AxisTravel(Axis.value);
    Pad->Axes[Axis.axis] = Travel;
    if (const char* Button = SdlControllerTriggerButtonKeyName(Axis.axis))
    {
        // A moving trigger sends many events, but Press and Release ignore repeats, so each
        // crossing counts once. 16384 / 32767 is just over 0.5 and presses; 16383 is just under
        // and releases.
        if (Travel >= TriggerPressTravel)
            Press(Button);
        else
            Release(Button);
    }
}

void AppInput::DeliverHeldAxes()
{
    PlayerInput* Input = Player();
    if (!Input)
        return;
    // The dead zone is taken off each controller before adding, so the small drift of several
    // resting sticks does not add up. Two controllers can pass 1 together: 0.6 and 0.8 with a zone
    // of 0.2 give 0.5 + 0.75 = 1.25.
    for (uint8_t Axis = 0; Axis < SDL_CONTROLLER_AXIS_MAX; ++Axis)
    {
        float Sum = 0.0f;
        for (const Controller& Pad : Controllers)
            Sum += OutsideDeadZone(Pad.Axes[Axis], ControllerDeadZone);
        if (Sum != 0.0f)
            Input->InputAxis(SdlControllerAxisKeyName(Axis), Sum);
    }
}

// The pointer leads into the Controllers vector and holds only until a controller is added or
// removed.
AppInput::Controller* AppInput::FindController(SDL_JoystickID Id)
{
    const auto Found = std::find_if(Controllers.begin(), Controllers.end(), [&](const Controller& Each) { return Each.Id == Id; });
    return Found == Controllers.end() ? nullptr : &*Found;
}

// SDL's added event carries a device index, the removed event an instance id. The index can shift
// as devices come and go, so the id is what gets stored.
void AppInput::OpenController(int32_t DeviceIndex)
{
    if (!bControllersStarted)
        return;
    SDL_GameController* Device = SDL_GameControllerOpen(DeviceIndex);
    if (!Device)
        return;
    const SDL_JoystickID Id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Device));
    // SDL announces the controllers present at start-up as well.
    if (FindController(Id))
    {
        // SDL counts the opens of a device, so this gives back the second open and leaves the
        // first working.
        SDL_GameControllerClose(Device);
        return;
    }
    Controllers.push_back({Id, Device, {}});
}

void AppInput::CloseController(SDL_JoystickID Id)
{
    Controller* Pad = FindController(Id);
    if (!Pad)
        return;
    // Closed while Pad is still valid; the erase below leaves Pad pointing at nothing usable.
    SDL_GameControllerClose(Pad->Device);
    std::erase_if(Controllers, [&](const Controller& Each) { return Each.Id == Id; });
    // A pulled controller never sends its button releases.
    const std::vector<std::string> Held = HeldKeys;
    for (const std::string& Key : Held)
        if (hv::FZvkKey(Key).IsGamepadKey())
            Release(Key.c_str());
}
}
