/*
 * Translates SDL's key, button and axis codes into the engine's key names through fixed tables.
 * Each table can be had whole, as a span for callers that walk its rows, or searched by a lookup
 * function that gives the name for one code or null. Keyboard events are matched in two passes, by
 * keycode and then by scancode; the other devices match a single number. The tables are
 * compile-time constants, so spans and names stay valid for the life of the program and nothing
 * has to be set up first.
 */
#include "Platform/App/ZvkSdlKeys.h"

#include <algorithm>

namespace hv
{
namespace
{
// Each row ties a physical place (the scancode) to the character it gives on a US layout (the
// keycode). No scancode or keycode appears twice, so row order does not affect a lookup. Names may
// repeat: Enter stands in two rows, so going from a name back to a key can give more than one. A
// new row needs both codes, as SdlKeyboardKeyName searches each column in turn.
constexpr SdlKeyboardKey KeyboardKeys[] = {
    {SDL_SCANCODE_A, SDLK_a, "A"}, {SDL_SCANCODE_B, SDLK_b, "B"}, {SDL_SCANCODE_C, SDLK_c, "C"}, {SDL_SCANCODE_D, SDLK_d, "D"},
    {SDL_SCANCODE_E, SDLK_e, "E"}, {SDL_SCANCODE_F, SDLK_f, "F"}, {SDL_SCANCODE_G, SDLK_g, "G"}, {SDL_SCANCODE_H, SDLK_h, "H"},
    {SDL_SCANCODE_I, SDLK_i, "I"}, {SDL_SCANCODE_J, SDLK_j, "J"}, {SDL_SCANCODE_K, SDLK_k, "K"}, {SDL_SCANCODE_L, SDLK_l, "L"},
    {SDL_SCANCODE_M, SDLK_m, "M"}, {SDL_SCANCODE_N, SDLK_n, "N"}, {SDL_SCANCODE_O, SDLK_o, "O"}, {SDL_SCANCODE_P, SDLK_p, "P"},
    {SDL_SCANCODE_Q, SDLK_q, "Q"}, {SDL_SCANCODE_R, SDLK_r, "R"}, {SDL_SCANCODE_S, SDLK_s, "S"}, {SDL_SCANCODE_T, SDLK_t, "T"},
    {SDL_SCANCODE_U, SDLK_u, "U"}, {SDL_SCANCODE_V, SDLK_v, "V"}, {SDL_SCANCODE_W, SDLK_w, "W"}, {SDL_SCANCODE_X, SDLK_x, "X"},
    {SDL_SCANCODE_Y, SDLK_y, "Y"}, {SDL_SCANCODE_Z, SDLK_z, "Z"},

    {SDL_SCANCODE_0, SDLK_0, "Zero"}, {SDL_SCANCODE_1, SDLK_1, "One"}, {SDL_SCANCODE_2, SDLK_2, "Two"},
    {SDL_SCANCODE_3, SDLK_3, "Three"}, {SDL_SCANCODE_4, SDLK_4, "Four"}, {SDL_SCANCODE_5, SDLK_5, "Five"},
    {SDL_SCANCODE_6, SDLK_6, "Six"}, {SDL_SCANCODE_7, SDLK_7, "Seven"}, {SDL_SCANCODE_8, SDLK_8, "Eight"},
    {SDL_SCANCODE_9, SDLK_9, "Nine"},

    {SDL_SCANCODE_F1, SDLK_F1, "F1"}, {SDL_SCANCODE_F2, SDLK_F2, "F2"}, {SDL_SCANCODE_F3, SDLK_F3, "F3"},
    {SDL_SCANCODE_F4, SDLK_F4, "F4"}, {SDL_SCANCODE_F5, SDLK_F5, "F5"}, {SDL_SCANCODE_F6, SDLK_F6, "F6"},
    {SDL_SCANCODE_F7, SDLK_F7, "F7"}, {SDL_SCANCODE_F8, SDLK_F8, "F8"}, {SDL_SCANCODE_F9, SDLK_F9, "F9"},
    {SDL_SCANCODE_F10, SDLK_F10, "F10"}, {SDL_SCANCODE_F11, SDLK_F11, "F11"}, {SDL_SCANCODE_F12, SDLK_F12, "F12"},

    {SDL_SCANCODE_LEFT, SDLK_LEFT, "Left"}, {SDL_SCANCODE_RIGHT, SDLK_RIGHT, "Right"},
    {SDL_SCANCODE_UP, SDLK_UP, "Up"}, {SDL_SCANCODE_DOWN, SDLK_DOWN, "Down"},
    {SDL_SCANCODE_HOME, SDLK_HOME, "Home"}, {SDL_SCANCODE_END, SDLK_END, "End"},
    {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, "PageUp"}, {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, "PageDown"},
    {SDL_SCANCODE_INSERT, SDLK_INSERT, "Insert"}, {SDL_SCANCODE_DELETE, SDLK_DELETE, "Delete"},

    {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, "LeftShift"}, {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, "RightShift"},
    {SDL_SCANCODE_LCTRL, SDLK_LCTRL, "LeftControl"}, {SDL_SCANCODE_RCTRL, SDLK_RCTRL, "RightControl"},
    {SDL_SCANCODE_LALT, SDLK_LALT, "LeftAlt"}, {SDL_SCANCODE_RALT, SDLK_RALT, "RightAlt"},
    {SDL_SCANCODE_LGUI, SDLK_LGUI, "LeftCommand"}, {SDL_SCANCODE_RGUI, SDLK_RGUI, "RightCommand"},

    {SDL_SCANCODE_SPACE, SDLK_SPACE, "SpaceBar"}, {SDL_SCANCODE_RETURN, SDLK_RETURN, "Enter"},
    {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, "Escape"}, {SDL_SCANCODE_TAB, SDLK_TAB, "Tab"},
    {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, "BackSpace"}, {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, "CapsLock"},
    {SDL_SCANCODE_PAUSE, SDLK_PAUSE, "Pause"}, {SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, "NumLock"},
    {SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, "ScrollLock"},

    {SDL_SCANCODE_KP_0, SDLK_KP_0, "NumPadZero"}, {SDL_SCANCODE_KP_1, SDLK_KP_1, "NumPadOne"},
    {SDL_SCANCODE_KP_2, SDLK_KP_2, "NumPadTwo"}, {SDL_SCANCODE_KP_3, SDLK_KP_3, "NumPadThree"},
    {SDL_SCANCODE_KP_4, SDLK_KP_4, "NumPadFour"}, {SDL_SCANCODE_KP_5, SDLK_KP_5, "NumPadFive"},
    {SDL_SCANCODE_KP_6, SDLK_KP_6, "NumPadSix"}, {SDL_SCANCODE_KP_7, SDLK_KP_7, "NumPadSeven"},
    {SDL_SCANCODE_KP_8, SDLK_KP_8, "NumPadEight"}, {SDL_SCANCODE_KP_9, SDLK_KP_9, "NumPadNine"},
    {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, "Multiply"}, {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, "Add"},
    {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, "Subtract"}, {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, "Decimal"},
    {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, "Divide"},
    // The engine has no key of its own for the keypad's Enter.
    {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, "Enter"},

    {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, "Semicolon"}, {SDL_SCANCODE_EQUALS, SDLK_EQUALS, "Equals"},
    {SDL_SCANCODE_COMMA, SDLK_COMMA, "Comma"}, {SDL_SCANCODE_MINUS, SDLK_MINUS, "Hyphen"},
    {SDL_SCANCODE_PERIOD, SDLK_PERIOD, "Period"}, {SDL_SCANCODE_SLASH, SDLK_SLASH, "Slash"},
    {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, "Tilde"}, {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, "LeftBracket"},
    {SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, "Backslash"}, {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, "RightBracket"},
    {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, "Apostrophe"},
};

// SDL numbers mouse buttons from 1, not 0: left 1, middle 2, right 3, then the two extra buttons
// as 4 and 5.
constexpr SdlCodeKey MouseButtonKeys[] = {
    {SDL_BUTTON_LEFT, "LeftMouseButton"}, {SDL_BUTTON_RIGHT, "RightMouseButton"}, {SDL_BUTTON_MIDDLE, "MiddleMouseButton"},
    {SDL_BUTTON_X1, "ThumbMouseButton"},  {SDL_BUTTON_X2, "ThumbMouseButton2"},
};

// Face buttons are named by position, not by letter: SDL's A is the bottom one. A button without a
// row, such as the guide button, is looked up as null.
constexpr SdlCodeKey ControllerButtonKeys[] = {
    {SDL_CONTROLLER_BUTTON_A, "Gamepad_FaceButton_Bottom"},
    {SDL_CONTROLLER_BUTTON_B, "Gamepad_FaceButton_Right"},
    {SDL_CONTROLLER_BUTTON_X, "Gamepad_FaceButton_Left"},
    {SDL_CONTROLLER_BUTTON_Y, "Gamepad_FaceButton_Top"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Gamepad_LeftShoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Gamepad_RightShoulder"},
    {SDL_CONTROLLER_BUTTON_BACK, "Gamepad_Special_Left"},
    {SDL_CONTROLLER_BUTTON_START, "Gamepad_Special_Right"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "Gamepad_DPad_Up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Gamepad_DPad_Down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Gamepad_DPad_Left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Gamepad_DPad_Right"},
};

// Triggers are axes to SDL, so they stand here under their analog names and again in
// ControllerTriggerButtonKeys under their button names; one axis code can thus yield two keys.
constexpr SdlCodeKey ControllerAxisKeys[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, "Gamepad_LeftX"},
    {SDL_CONTROLLER_AXIS_LEFTY, "Gamepad_LeftY"},
    {SDL_CONTROLLER_AXIS_RIGHTX, "Gamepad_RightX"},
    {SDL_CONTROLLER_AXIS_RIGHTY, "Gamepad_RightY"},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, "Gamepad_LeftTriggerAxis"},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "Gamepad_RightTriggerAxis"},
};

// Past half travel a trigger also presses its button.
constexpr SdlCodeKey ControllerTriggerButtonKeys[] = {
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, "Gamepad_LeftTrigger"},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "Gamepad_RightTrigger"},
};

// A code means something only within its own table: 0 is the A button among the controller buttons
// but the left stick's X among the axes. The caller therefore has to pass the table that fits the
// event. No match gives null.
const char* FindCode(std::span<const SdlCodeKey> Table, int32_t Code)
{
    const auto Found = std::find_if(Table.begin(), Table.end(), [&](const SdlCodeKey& Entry) { return Entry.Code == Code; });
    return Found == Table.end() ? nullptr : Found->Name;
}
}

std::span<const SdlKeyboardKey> SdlKeyboardKeys()
{
    return KeyboardKeys;
}

std::span<const SdlCodeKey> SdlMouseButtonKeys()
{
    return MouseButtonKeys;
}

std::span<const SdlCodeKey> SdlControllerButtonKeys()
{
    return ControllerButtonKeys;
}

std::span<const SdlCodeKey> SdlControllerAxisKeys()
{
    return ControllerAxisKeys;
}

std::span<const SdlCodeKey> SdlControllerTriggerButtonKeys()
{
    return ControllerTriggerButtonKeys;
}

// The keycode pass covers the whole table before any scancode is tried. On a French layout the key
// in the US A place gives q, and the first pass names it Q; testing both columns row by row would
// stop at the A row because its scancode matches.
const char* SdlKeyboardKeyName(const SDL_Keysym& Key)
{
    const std::span<const SdlKeyboardKey> Table = SdlKeyboardKeys();
    for (const SdlKeyboardKey& Entry : Table)
        if (Entry.Keycode == Key.sym)
            return Entry.Name;
    // Reached when the character has no row. On a Russian layout the key in the US W place gives a
    // Cyrillic letter, so its scancode names it W.
    for (const SdlKeyboardKey& Entry : Table)
        if (Entry.Scancode == Key.scancode)
            return Entry.Name;
    return nullptr;
}

const char* SdlMouseButtonKeyName(uint8_t Button)
{
    return FindCode(MouseButtonKeys, Button);
}

const char* SdlControllerButtonKeyName(uint8_t Button)
{
    return FindCode(ControllerButtonKeys, Button);
}

const char* SdlControllerAxisKeyName(uint8_t Axis)
{
    return FindCode(ControllerAxisKeys, Axis);
}

// Null for a stick axis, as only the two trigger axes have rows. How far the trigger has travelled
// is for the caller to test.
const char* SdlControllerTriggerButtonKeyName(uint8_t Axis)
{
    return FindCode(ControllerTriggerButtonKeys, Axis);
}
}
