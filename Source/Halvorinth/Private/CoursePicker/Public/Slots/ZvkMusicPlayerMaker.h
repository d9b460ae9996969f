#pragma once

#include <memory>

class AZvkPawn;
class FZvkWindowManager;

// The HalvAmp window over the pawn's soundtrack, registered closed as
// "Win.Music"; the front end keeps what is returned as long as the pawn
// lives, and the window falls back to its empty readouts once it is gone.
std::shared_ptr<void> ZvkOpenMusicPlayerWindow(FZvkWindowManager& Manager, AZvkPawn& Pawn);
