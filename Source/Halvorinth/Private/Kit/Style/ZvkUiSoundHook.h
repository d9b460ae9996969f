#pragma once

#include <cstdint>
#include <functional>

// The interface-sound hook: kit controls ask for sounds by event number and
// the front end binds the hook once something can play them. Empty until then.
using FZvkUiSoundHook = std::function<void(uint8_t Event)>;

inline constexpr uint8_t ZvkUiClickSound = 10;

FZvkUiSoundHook& ZvkGetUiSoundHook();
// Dropped off the game thread and while the hook is empty.
void ZvkRequestUiSound(uint8_t Event);
// The thread the process started on, which runs the interface.
bool ZvkIsOnGameThread();
