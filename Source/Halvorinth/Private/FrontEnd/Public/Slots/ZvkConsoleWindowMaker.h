#pragma once

#include "Game/FrontEnd/Public/Slots/ZvkConsoleWindow.h"
#include "Game/Pawn/Public/ZvkSubsystemSlot.h"

#include <memory>

class AZvkPawn;

// Makes the pawn's console window whenever the pawn makes its console; the
// front end brings its own for the length of the pawn's play.
class IZvkConsoleWindowMaker
{
public:
    virtual ~IZvkConsoleWindowMaker() = default;
    // Null where nothing draws widgets: the pawn keeps the null window.
    virtual std::shared_ptr<IZvkConsoleWindow> Make(AZvkPawn& Pawn) = 0;
};

// No window until the front end lands: the console runs unseen.
class FZvkNoConsoleWindowMaker final : public IZvkConsoleWindowMaker
{
public:
    std::shared_ptr<IZvkConsoleWindow> Make(AZvkPawn&) override { return nullptr; }
};

TZvkSubsystemSlot<IZvkConsoleWindowMaker, FZvkNoConsoleWindowMaker>& ZvkConsoleWindowMaker();
