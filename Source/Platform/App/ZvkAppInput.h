#pragma once

#include <SDL.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hv
{
class Engine;
class PlayerInput;

// Turns SDL's input events into player 0's keys and axes. Keys go down and
// up once each (the system's repeats stay out of the game), the wheel's
// steps are its two keys pressed and released, mouse motion counts only
// while the mouse is captured for looking, typed text and focus changes go
// to their handlers, and controllers are opened as they are plugged in.
class AppInput
{
public:
    explicit AppInput(Engine& Target);
    ~AppInput();
    AppInput(const AppInput&) = delete;
    AppInput& operator=(const AppInput&) = delete;

    // The one entry of every event, from the window's pump or from a test.
    void InjectEvent(const SDL_Event& Event);
    // A key no widget took while one holds the keyboard: the pre-processors
    // see it (the console key still closes the console), the game's binds
    // never do.
    void InjectKeyBesideWidgets(const SDL_Event& Event);
    // Once per frame after the events: sticks and triggers report where
    // they are held, not how far they moved.
    void DeliverHeldAxes();
    // Releases every key, button and stick this input holds down.
    void ReleaseAll();

    // Captured: the cursor hides and stays in the window, and its motion
    // turns the view.
    void SetMouseCaptured(bool bCaptured);
    bool IsMouseCaptured() const { return bMouseCaptured; }

    size_t GetControllerCount() const { return Controllers.size(); }
    // Stick and trigger travel, 0 to 1, below which an axis reads 0.
    float ControllerDeadZone = 0.2f;

    // UTF-8 text as typed, for consoles and text fields.
    std::function<void(std::string_view Utf8)> OnTextInput;
    std::function<void(bool bFocused)> OnFocusChanged;

private:
    struct Controller
    {
        SDL_JoystickID Id = -1;
        SDL_GameController* Device = nullptr;
        std::array<float, SDL_CONTROLLER_AXIS_MAX> Axes{};
    };

    PlayerInput* Player() const;
    void Press(const char* Key);
    void Release(const char* Key);
    void Tap(const char* Key);
    void HandleKey(const SDL_KeyboardEvent& Key);
    void HandleWheel(const SDL_MouseWheelEvent& Wheel);
    void HandleMotion(const SDL_MouseMotionEvent& Motion);
    void HandleText(const SDL_TextInputEvent& Text);
    void HandleWindow(const SDL_WindowEvent& Window);
    void HandleControllerAxis(const SDL_ControllerAxisEvent& Axis);
    void OpenController(int32_t DeviceIndex);
    void CloseController(SDL_JoystickID Id);
    Controller* FindController(SDL_JoystickID Id);

    Engine& Target;
    std::vector<std::string> HeldKeys;
    std::vector<Controller> Controllers;
    bool bMouseCaptured = false;
    bool bControllersStarted = false;
};
}
