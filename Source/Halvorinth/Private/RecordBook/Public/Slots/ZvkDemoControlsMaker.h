#pragma once

#include <memory>

class AZvkPawn;
class FZvkWindowManager;
namespace hv
{
class UiApp;
class Widget;
}

// The pawn's demo transport: one controls widget at a time, in the desktop
// window "Win.DemoTransport" for a local demo or straight on the viewport
// for a presentation (or without a desktop).
class IZvkDemoControls
{
public:
    virtual ~IZvkDemoControls() = default;

    // Once a frame: a demo that has just opened brings the controls, one
    // that stopped takes them away.
    virtual void Step() = 0;
    // Nothing unless a demo plays.
    virtual void ShowDemoControls() = 0;
    // The front end opened or closed, or playback stopped.
    virtual void CloseDemoControls() = 0;
    virtual bool HasDemoControls() const = 0;
    // The controls take the keyboard, shown again first while a demo plays
    // (not while it is written out as frames); false when there are none.
    virtual bool FocusDemoControls() = 0;
    virtual std::shared_ptr<hv::Widget> GetWidget() const = 0;
};

// Manager may be null (no desktop): the controls then stand on the viewport.
// Lives no longer than the pawn and the application it is made for.
std::shared_ptr<IZvkDemoControls> ZvkMakeDemoControls(AZvkPawn& Pawn, std::shared_ptr<FZvkWindowManager> Manager, hv::UiApp& App);
