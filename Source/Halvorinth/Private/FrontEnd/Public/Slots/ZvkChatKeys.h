#pragma once

#include <cstdint>

class AZvkPawn;

// The chat over the race, as its keys and console words open it: the
// one-line quick chat, or the chat window. Both refuse while the menus are
// up (unless the map vote or the demo transport stands over them), while a
// text field already takes the keys, and without a race overlay. Opening
// hides the board and lets go of held keys. True when the chat is open as
// asked.
bool ZvkOpenQuickChat(AZvkPawn& Pawn);
// An open quick chat becomes the chat window, its text carried over.
bool ZvkOpenChatWindow(AZvkPawn& Pawn);
// Quick chat for one line on another channel (2 nearby, 3 private), back to the
// player's own when the chat closes; a channel the server does not offer
// leaves the channel as it is, and private messages it does not carry open
// nothing and say so.
bool ZvkOpenQuickChatOn(AZvkPawn& Pawn, int32_t Channel);
// The open chat is the one-line field, not the chat window.
bool ZvkIsQuickChatOpen(const AZvkPawn& Pawn);
// The demo transport window is up.
bool ZvkHasDemoControls(const AZvkPawn& Pawn);
