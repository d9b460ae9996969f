/*
 * Builds SDL events by hand so that tests can feed input without a device or a real event queue.
 * Each helper zeroes the event and then fills in the fields it is given or can derive, so
 * timestamps, device ids and the like read 0.
 */
#pragma once

#include <SDL.h>

#include <algorithm>
#include <string_view>

// SDL events as the window's pump would hand them over.
namespace ZvkSdlTestEvents
{
// State follows Type, as in SDL's own events; a type other than SDL_KEYDOWN counts as released.
// Repeat is nonzero for the system's auto-repeat, which AppInput drops.
inline SDL_Event Key(Uint32 Type, SDL_Scancode Scancode, SDL_Keycode Keycode, Uint8 Repeat = 0)
{
    SDL_Event Event{};
    Event.type = Type;
    Event.key.type = Type;
    Event.key.state = Type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    Event.key.repeat = Repeat;
    Event.key.keysym.scancode = Scancode;
    Event.key.keysym.sym = Keycode;
    return Event;
}

inline SDL_Event MouseButton(Uint32 Type, Uint8 Button)
{
    SDL_Event Event{};
    Event.type = Type;
    Event.button.type = Type;
    Event.button.button = Button;
    Event.button.state = Type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return Event;
}

// Y is stored as given even with SDL_MOUSEWHEEL_FLIPPED; turning the sign is the receiver's work.
inline SDL_Event Wheel(Sint32 Y, Uint32 Direction)
{
    SDL_Event Event{};
    Event.type = SDL_MOUSEWHEEL;
    Event.wheel.y = Y;
    Event.wheel.preciseY = static_cast<float>(Y);
    Event.wheel.direction = Direction;
    return Event;
}

inline SDL_Event Motion(Sint32 XRel, Sint32 YRel)
{
    SDL_Event Event{};
    Event.type = SDL_MOUSEMOTION;
    Event.motion.xrel = XRel;
    Event.motion.yrel = YRel;
    return Event;
}

// Fills the whole buffer when the text is as long as it, without a final zero.
inline SDL_Event Text(std::string_view Utf8)
{
    SDL_Event Event{};
    Event.type = SDL_TEXTINPUT;
    std::copy_n(Utf8.data(), std::min(Utf8.size(), sizeof(Event.text.text)), Event.text.text);
    return Event;
}

// AppInput does not look at the id, but AppLoop heeds window events only when it matches its own
// window's.
inline SDL_Event Window(Uint8 What, Uint32 WindowId = 0)
{
    SDL_Event Event{};
    Event.type = SDL_WINDOWEVENT;
    Event.window.event = What;
    Event.window.windowID = WindowId;
    return Event;
}

inline SDL_Event ControllerButton(Uint32 Type, Uint8 Button)
{
    SDL_Event Event{};
    Event.type = Type;
    Event.cbutton.button = Button;
    Event.cbutton.state = Type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return Event;
}
}
