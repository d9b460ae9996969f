#pragma once

#include "game_run.h"

namespace halvorinth
{
// The game on the null renderer and null audio, its widgets built and
// painted into a draw list each frame (written to -ZvkWidgetDump= at the
// end): a scripted run in frames of the switches' times, a visual check on
// frames of fixed game time until it is done, else real time until a signal
// or -ZvkMaxFrames=.
int RunHeadless(FGameSwitches Switches);
}
