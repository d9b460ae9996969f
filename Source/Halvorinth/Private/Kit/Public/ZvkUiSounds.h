#pragma once

// The interface-sound hook as later subsystems reach it: they ask for
// sounds by event number, and their tests bind the hook to listen.
#include "Game/Kit/Style/ZvkUiSoundHook.h"
