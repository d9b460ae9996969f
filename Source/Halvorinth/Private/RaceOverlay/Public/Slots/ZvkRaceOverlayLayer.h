#pragma once

#include "Game/FrontEnd/Public/Slots/ZvkFrontEnd.h"

#include <memory>

class AZvkPawn;
namespace hv
{
class Widget;
}

// The race overlay as the front end holds it: the face the pawn's keys
// ask, the widget laid over the game view, and its once-a-frame step.
class IZvkRaceOverlayLayer : public IZvkRaceOverlay
{
public:
    virtual std::shared_ptr<hv::Widget> GetWidget() = 0;
    // Monotonic seconds and the frame's length.
    virtual void Step(double Now, float DeltaSeconds) = 0;
    // Before the front end goes: the overlay lets go of the pawn.
    virtual void Detach() = 0;
};

// The overlay over the pawn's race; it reads the pawn until Detach.
std::shared_ptr<IZvkRaceOverlayLayer> ZvkMakeRaceOverlay(AZvkPawn& Pawn);
