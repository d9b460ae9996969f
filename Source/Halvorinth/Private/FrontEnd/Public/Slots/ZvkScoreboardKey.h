#pragma once

class AZvkPawn;

// The scoreboard key (Tab) over the race. With ui.json's scoreboardHold on
// the board shows while the key is held, unless the board holds the mouse;
// with it off a press shows or hides it. Nothing while the front end is
// open or text is being typed.
void ZvkPressScoreboardKey(AZvkPawn& Pawn);
void ZvkReleaseScoreboardKey(AZvkPawn& Pawn);
