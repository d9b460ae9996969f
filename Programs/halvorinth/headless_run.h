#pragma once

#include "game_run.h"

namespace halvorinth
{
// The game on the null renderer and null audio: a scripted run in frames of
// the switches' times, else real time until a signal or -ZvkMaxFrames=.
int RunHeadless(FGameSwitches Switches);
}
