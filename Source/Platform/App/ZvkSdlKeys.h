#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

// SDL's keys, buttons and axes under the engine key names of ZvkKeyNames.h.
namespace hv
{
struct SdlKeyboardKey
{
    SDL_Scancode Scancode;
    SDL_Keycode Keycode;
    const char* Name;
};

struct SdlCodeKey
{
    int32_t Code;
    const char* Name;
};

std::span<const SdlKeyboardKey> SdlKeyboardKeys();
// Mouse buttons by SDL_BUTTON_* number.
std::span<const SdlCodeKey> SdlMouseButtonKeys();
// Game-controller buttons and axes by SDL_CONTROLLER_BUTTON_* and
// SDL_CONTROLLER_AXIS_*.
std::span<const SdlCodeKey> SdlControllerButtonKeys();
std::span<const SdlCodeKey> SdlControllerAxisKeys();
// The buttons the analog triggers press past half travel, by axis.
std::span<const SdlCodeKey> SdlControllerTriggerButtonKeys();

// The key a keyboard event names: by the character its key gives in the
// current layout, else by its place on the keyboard, so that a layout
// without Latin letters still has its WASD and console keys. Null for a
// key the engine has no name for.
const char* SdlKeyboardKeyName(const SDL_Keysym& Key);
const char* SdlMouseButtonKeyName(uint8_t Button);
const char* SdlControllerButtonKeyName(uint8_t Button);
const char* SdlControllerAxisKeyName(uint8_t Axis);
const char* SdlControllerTriggerButtonKeyName(uint8_t Axis);
}
