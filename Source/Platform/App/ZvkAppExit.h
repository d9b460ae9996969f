#pragma once

namespace hv
{
// The game asks the program to end, as a player's quit does: the frame
// loop, windowed or headless, stops after the frame under way and the
// program ends normally. One request for the process, which runs one loop.
void RequestAppExit();
bool IsAppExitRequested();
// A loop that opens starts unasked.
void ClearAppExitRequest();
}
