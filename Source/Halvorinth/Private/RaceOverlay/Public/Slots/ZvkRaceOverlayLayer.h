#pragma once

#include "Game/FrontEnd/Public/Slots/ZvkFrontEnd.h"

#include <memory>

class AZvkPawn;
class FZvkWindowManager;
class IZvkOverlayChatWindow;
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
    // Once the desktop stands: the chat window and the console's task
    // button join it, kept in step with the race from then on.
    virtual void BuildDesktopChatWindows(const std::shared_ptr<FZvkWindowManager>& Manager) = 0;
};

// The overlay over the pawn's race; it reads the pawn until Detach. The
// chat's side places the quick field and the chat window (none: no chat).
std::shared_ptr<IZvkRaceOverlayLayer> ZvkMakeRaceOverlay(AZvkPawn& Pawn, std::shared_ptr<IZvkOverlayChatWindow> ChatWindow = nullptr);
