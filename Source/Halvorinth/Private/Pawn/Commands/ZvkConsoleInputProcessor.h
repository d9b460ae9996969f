#pragma once
// The player console's input pre-processor: it sees every key before the
// game's bindings and the windows do, and keeps for itself the few keys the
// game reserves (the console key, the board's keys, Escape on some windows,
// F1 in the menus).
#include "Platform/Public/World/ZvkInput.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the pre-processor reads of the pawn and asks of it.
class IZvkConsoleInputHost
{
public:
    virtual ~IZvkConsoleInputHost() = default;
    // The pawn is gone, or takes part in a live demo presentation.
    virtual bool IsInputElsewhere() const = 0;
    // The game's window is the active one.
    virtual bool IsWindowActive() const = 0;
    virtual bool IsTypingText() const = 0;
    virtual bool IsFrontEndOpen() const = 0;
    virtual bool IsConsoleOpen() const = 0;
    virtual bool IsChatWindowOpen() const = 0;
    virtual bool IsChatInputActive() const = 0;
    virtual float GetSpeed() const = 0;
    // The key runs a command line of the player's binds.
    virtual bool HasCommandBind(std::string_view Key) const = 0;
    // The chat action ("QuickChat", "ChatWindow") the key is bound to; empty for none.
    virtual std::string FindChatActionForKey(std::string_view Key) const = 0;
    virtual void ToggleConsole() = 0;
    virtual void CloseConsole() = 0;
    virtual void OpenQuickChat() = 0;
    virtual void OpenChatWindow() = 0;
};

// The windows over the race that the reserved keys reach: the scoreboard and
// race overlay, the desktop shell and its window manager, the menus.
class IZvkConsoleKeyWindows
{
public:
    virtual ~IZvkConsoleKeyWindows() = default;
    virtual bool HasModalWindow() const = 0;
    // The quick menu is open and the main menu is not.
    virtual bool IsQuickMenuAlone() const = 0;
    virtual bool QuickMenuHasFocus() const = 0;
    // A vote runs, or the map vote shows other than at its end.
    virtual bool IsVoteShowing() const = 0;
    virtual bool FocusIsEditableText() const = 0;
    virtual bool IsScoreboardShown() const = 0;
    virtual bool IsScoreboardPointerMode() const = 0;
    virtual bool HasRaceOverlay() const = 0;
    virtual bool OverlayHasBoardSelection() const = 0;
    // The overlay handles B itself.
    virtual bool OverlayTakesBoardKey() const = 0;
    // The overlay's chat is hidden.
    virtual bool IsOverlayChatHidden() const = 0;
    virtual bool IsStartMenuOpen() const = 0;
    virtual bool HasWindowManager() const = 0;
    // The id of the focused window when it is open; empty for none.
    virtual std::string GetFocusedWindow() const = 0;

    virtual void OpenModifierLegend() = 0;
    virtual void SetScoreboardKey() = 0;
    virtual void ReleaseScoreboardKey() = 0;
    virtual void SetScoreboardCursor(bool bOn) = 0;
    virtual void JoinSelectedRacer() = 0;
    virtual void HideScoreboard() = 0;
    virtual void ToggleSegmentedBoard() = 0;
    virtual void HandleBoardKey(std::string_view Key) = 0;
    // Steps: 1 down the board, -1 up.
    virtual void ScrollBoard(int32_t Steps) = 0;
    // Lines: 3 back in the chat log, -3 forward.
    virtual void ScrollChatLog(int32_t Lines) = 0;
    virtual void CloseWindow(std::string_view Id) = 0;
    virtual void MinimizeWindow(std::string_view Id) = 0;
    virtual void HideRecordBook() = 0;
    virtual void QuickMenuKeyDown(std::string_view Key) = 0;
};

class FZvkConsoleInputProcessor final : public hv::InputPreprocessor
{
public:
    FZvkConsoleInputProcessor(IZvkConsoleInputHost& InHost, IZvkConsoleKeyWindows& InWindows) : Host(InHost), Windows(InWindows) {}

    // Keys, mouse buttons and the wheel's two directions, by the platform's key names.
    bool HandleKey(std::string_view Key, hv::InputEvent Event, bool bRepeat) override;
    bool HandleKeyDown(std::string_view Key, bool bRepeat);
    bool HandleKeyUp(std::string_view Key);
    bool HandleMouseButtonDown(std::string_view Button);
    bool HandleMouseButtonUp(std::string_view Button);
    bool HandleWheel(float Delta);
    // Once a frame: the board's pointer goes when the board does.
    void Tick();
    static const char* GetDebugName() { return "Halvorinth player console"; }

private:
    // The shared conditions of the board's keys.
    bool BoardTakesKeys() const;
    bool HandleWindowEscape();

    IZvkConsoleInputHost& Host;
    IZvkConsoleKeyWindows& Windows;
    bool bConsoleOpenAtPress = false;
    bool bScoreboardKeyHeld = false;
    bool bRightButtonHeld = false;
};
