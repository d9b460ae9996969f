#pragma once

#include <cstdint>

// The windows that take the keyboard from the game and give it back: the
// race overlay's chat, the demo transport, the end-of-race map vote, the
// Record Book window, the two menus and the game viewport itself.
class IZvkInputWindows
{
public:
    virtual ~IZvkInputWindows() = default;

    virtual void CloseOverlayChat() = 0;
    // Selects the overlay chat's channel quietly: no popup, no sound, no
    // focus change.
    virtual void ApplyOverlayChatChannel(int32_t Channel) = 0;
    // Each true when its window is up and took the keyboard.
    virtual bool FocusDemoControls() = 0;
    virtual bool FocusMapVote() = 0;
    virtual bool FocusQuickMenu() = 0;
    virtual bool FocusMainMenu() = 0;
    virtual void FocusGameViewport() = 0;
    // Minimises the Record Book window when it is open or restoring.
    virtual void MinimizeRecordBook() = 0;
    virtual void ReleaseScoreboardCursor() = 0;
    virtual void ResyncOverlayChat() = 0;
    // A text field of some window is being typed in.
    virtual bool IsTextInputBusy() const = 0;
};

// None of these windows is in this build: nothing takes the keyboard, so it
// always stays with the game.
class FZvkNullInputWindows final : public IZvkInputWindows
{
public:
    void CloseOverlayChat() override {}
    void ApplyOverlayChatChannel(int32_t) override {}
    bool FocusDemoControls() override { return false; }
    bool FocusMapVote() override { return false; }
    bool FocusQuickMenu() override { return false; }
    bool FocusMainMenu() override { return false; }
    void FocusGameViewport() override {}
    void MinimizeRecordBook() override {}
    void ReleaseScoreboardCursor() override {}
    void ResyncOverlayChat() override {}
    bool IsTextInputBusy() const override { return false; }
};
