#pragma once

#include "game_run.h"

namespace halvorinth
{
// The game in a window with the GL renderer and the SDL sound device (the
// null device, with its notice, when none opens). It starts in the race at
// the player's start; with a script it ends when the script does, with
// -ZvkQuitAfterFrames= after that many frames, saving the last one to
// -ZvkScreenshot= when given. With -ZvkGraphicsVisualCheck or
// -ZvkMenuVisualCheck it runs that check at two game-time frames a
// second and ends when its last screenshot is saved. Without a display it
// prints the platform's sentence and fails.
int RunWindowed(FGameSwitches Switches);
}
