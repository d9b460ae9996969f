/*
 * Translates SDL events into calls on the UI app, and cursor kinds into SDL system cursors.
 * Buttons and keys are first mapped to key names, and one without a name is not passed on. The
 * app's answer is returned unchanged; event types without a case give false.
 */
#include "Platform/Ui/Window/ZvkUiSdlInput.h"

#include "Platform/App/ZvkSdlKeys.h"

#include <array>

namespace hv
{
namespace
{
// Reads the modifiers held at the time of the call, left and right keys alike.
ModifierKeys HeldModifiers()
{
    const SDL_Keymod Held = SDL_GetModState();
    return {(Held & KMOD_SHIFT) != 0, (Held & KMOD_CTRL) != 0, (Held & KMOD_ALT) != 0};
}

UiVec MouseAt(int32_t X, int32_t Y) { return {static_cast<float>(X), static_cast<float>(Y)}; }
}

bool RouteSdlEventToUi(UiApp& App, const SDL_Event& Event)
{
    switch (Event.type)
    {
    case SDL_MOUSEMOTION:
        return App.ProcessMouseMove(MouseAt(Event.motion.x, Event.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const char* Button = SdlMouseButtonKeyName(Event.button.button);
        if (!Button)
            return false;
        const UiVec At = MouseAt(Event.button.x, Event.button.y);
        return Event.type == SDL_MOUSEBUTTONDOWN ? App.ProcessMouseButtonDown(At, Button, HeldModifiers())
                                                 : App.ProcessMouseButtonUp(At, Button, HeldModifiers());
    }
    case SDL_MOUSEWHEEL:
    {
        // The wheel event's x and y are scroll amounts, so the pointer's position is asked for
        // separately.
        int32_t X = 0;
        int32_t Y = 0;
        SDL_GetMouseState(&X, &Y);
        return App.ProcessMouseWheel(MouseAt(X, Y), static_cast<float>(Event.wheel.y));
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        const char* Key = SdlKeyboardKeyName(Event.key.keysym);
        if (!Key)
            return false;
        const KeyEvent Pressed{Key, HeldModifiers(), Event.key.repeat != 0};
        return Event.type == SDL_KEYDOWN ? App.ProcessKeyDown(Pressed) : App.ProcessKeyUp(Pressed);
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    {
        const char* Key = SdlControllerButtonKeyName(Event.cbutton.button);
        if (!Key)
            return false;
        // Controller buttons share the keyboard's path, with no modifiers and never as a repeat.
        const KeyEvent Pressed{Key, {}, false};
        return Event.type == SDL_CONTROLLERBUTTONDOWN ? App.ProcessKeyDown(Pressed) : App.ProcessKeyUp(Pressed);
    }
    case SDL_TEXTINPUT:
        return App.ProcessKeyChar({Event.text.text, HeldModifiers()});
    default:
        return false;
    }
}

void ApplyUiCursor(CursorKind Kind)
{
    // SDL's cursors live until the process ends: one of each kind is made once.
    static std::array<SDL_Cursor*, 7> Made{};
    const size_t Index = static_cast<size_t>(Kind);
    if (Kind == CursorKind::Hidden)
    {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    // Brings the pointer back after an earlier Hidden.
    SDL_ShowCursor(SDL_ENABLE);
    static constexpr SDL_SystemCursor System[] = {SDL_SYSTEM_CURSOR_ARROW,  SDL_SYSTEM_CURSOR_IBEAM,  SDL_SYSTEM_CURSOR_HAND,
                                                  SDL_SYSTEM_CURSOR_SIZEWE, SDL_SYSTEM_CURSOR_SIZENS, SDL_SYSTEM_CURSOR_SIZEALL};
    // The kind's numeric value indexes System, so both orders must match. A kind past its end
    // keeps the cursor's current shape.
    if (Index >= std::size(System))
        return;
    // Creation can fail with null; the current cursor then stays, and the next call for this kind
    // tries again.
    if (!Made[Index])
        Made[Index] = SDL_CreateSystemCursor(System[Index]);
    if (Made[Index])
        SDL_SetCursor(Made[Index]);
}
}
