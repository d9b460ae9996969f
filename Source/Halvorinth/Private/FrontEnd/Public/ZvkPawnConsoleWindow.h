#pragma once

#include "Game/FrontEnd/Public/Slots/ZvkConsoleWindow.h"

#include <memory>

class AZvkPawn;

// The pawn's console window on the window's widget host; null where no
// host draws widgets, and the pawn keeps the null window.
std::shared_ptr<IZvkConsoleWindow> ZvkMakePawnConsoleWindow(AZvkPawn& Pawn);
