/*
 * Decides for every key event whether the console, scoreboard, chat or a window takes it, and
 * returns true when it is kept from the game. HandleKey sorts events into mouse buttons, wheel
 * steps and keyboard keys, and each handler tests the host and window state before it acts. Flags
 * set on a press (Tab, the right button, the console's state at Tilde) decide what the matching
 * release does. Tick runs beside this and drops the board's pointer once its conditions end.
 */
#include "Game/Pawn/Commands/ZvkConsoleInputProcessor.h"

#include <cmath>
#include <initializer_list>

namespace
{
constexpr float SmallestWheelDelta = 1e-8f;
// Above this speed a bound right button fires rather than points at the board.
constexpr float PointerSpeedLimit = 5.0f;

bool IsOneOf(std::string_view Key, std::initializer_list<std::string_view> Keys)
{
    for (std::string_view Each : Keys)
        if (Key == Each)
            return true;
    return false;
}
}

// An event other than Pressed takes the release path.
bool FZvkConsoleInputProcessor::HandleKey(std::string_view Key, hv::InputEvent Event, bool bRepeat)
{
    const bool bDown = Event == hv::InputEvent::Pressed;
    if (IsOneOf(Key, {"LeftMouseButton", "RightMouseButton", "MiddleMouseButton", "ThumbMouseButton"}))
        return bDown ? HandleMouseButtonDown(Key) : HandleMouseButtonUp(Key);
    // The wheel arrives as two keys. Only the press makes a step, so a release event cannot scroll
    // a second time.
    if (IsOneOf(Key, {"MouseScrollUp", "MouseScrollDown"}))
        return bDown && HandleWheel(Key == "MouseScrollUp" ? 1.0f : -1.0f);
    return bDown ? HandleKeyDown(Key, bRepeat) : HandleKeyUp(Key);
}

// Does not ask IsInputElsewhere itself: HandleKeyDown has already returned in that case.
bool FZvkConsoleInputProcessor::BoardTakesKeys() const
{
    return Host.IsWindowActive() && Windows.IsScoreboardShown() && !Host.IsFrontEndOpen() && !Host.IsTypingText() && Windows.HasRaceOverlay() &&
           !Windows.HasModalWindow();
}

// False for an unlisted window, or for none in focus, so that Escape goes on to the quick menu
// check in HandleKeyDown.
bool FZvkConsoleInputProcessor::HandleWindowEscape()
{
    const std::string Focused = Windows.GetFocusedWindow();
    if (IsOneOf(Focused, {"Win.About", "Win.ModifierLegend", "Win.SignIn"}))
        Windows.CloseWindow(Focused);
    else if (Focused == "Win.Database")
        Windows.HideRecordBook();
    else if (Focused.starts_with("Win.IM."))
        Windows.MinimizeWindow(Focused);
    else
        return false;
    return true;
}

// The order of the checks is the order of precedence. Most reserved keys also swallow their
// repeats without acting on them, so a held key acts once and the game does not see the rest.
bool FZvkConsoleInputProcessor::HandleKeyDown(std::string_view Key, bool bRepeat)
{
    if (Host.IsInputElsewhere())
        return false;
    const bool bActive = Host.IsWindowActive();
    const bool bModal = Windows.HasModalWindow();
    const bool bTyping = Host.IsTypingText();
    if (Key == "F1" && bActive && !bRepeat && !bModal && Host.IsFrontEndOpen() && !Windows.IsVoteShowing() && !bTyping &&
        !Windows.FocusIsEditableText() && !Host.HasCommandBind(Key))
    {
        Windows.OpenModifierLegend();
        return true;
    }
    if (Key == "Tab" && bActive && !Host.IsFrontEndOpen() && !bTyping && !bModal)
    {
        // Set on repeats too. The release is then taken even if the board has gone in the
        // meantime.
        bScoreboardKeyHeld = true;
        if (!bRepeat)
            Windows.SetScoreboardKey();
        return true;
    }
    if (BoardTakesKeys())
    {
        // In pointer mode the board's keys beat the player's binds; otherwise a bound key keeps
        // its command. With B bound and the pointer off, B is not taken here.
        const bool bBoardOwnsKey = Windows.IsScoreboardPointerMode() || !Host.HasCommandBind(Key);
        const std::string ChatAction = Host.FindChatActionForKey(Key);
        // Tested before the chat action: if Enter is bound to chat, it joins the selected racer
        // while there is a selection and opens the chat otherwise.
        if (Key == "Enter" && Windows.OverlayHasBoardSelection())
        {
            if (!bRepeat)
                Windows.JoinSelectedRacer();
            return true;
        }
        if (Key == "Escape" && !Windows.IsStartMenuOpen())
        {
            if (!bRepeat)
                Windows.HideScoreboard();
            return true;
        }
        if (!ChatAction.empty())
        {
            if (!bRepeat)
                ChatAction == "QuickChat" ? Host.OpenQuickChat() : Host.OpenChatWindow();
            return true;
        }
        if (Key == "B" && bBoardOwnsKey)
        {
            // The overlay's board decides between its browsed category and
            // the segmented switch; without one the switch is the pawn's.
            if (!bRepeat)
                Windows.OverlayTakesBoardKey() ? Windows.HandleBoardKey(Key) : Windows.ToggleSegmentedBoard();
            return true;
        }
        if (IsOneOf(Key, {"PageUp", "PageDown", "Left", "Right", "Home", "Up", "Down"}) && bBoardOwnsKey)
        {
            // Repeats go through as well, so holding a key keeps moving on the board.
            Windows.HandleBoardKey(Key);
            return true;
        }
    }
    // HandleWindowEscape stands last in the condition because it acts on the window as well as
    // answering.
    if (Key == "Escape" && bActive && !bRepeat && Windows.HasWindowManager() && !bModal && !bTyping && HandleWindowEscape())
        return true;
    // A quick menu that has focus is not handed the key here.
    if (Key == "Escape" && !bRepeat && Windows.IsQuickMenuAlone() && !bTyping && !bModal && !Windows.QuickMenuHasFocus())
    {
        Windows.QuickMenuKeyDown(Key);
        return true;
    }
    if (Key == "Tilde" && bActive)
    {
        if (bRepeat)
            return true;
        // Opening happens on the press, closing on the release. From closed, the flag is false and
        // the release does nothing; from open, it is true and the release closes. Repeats return
        // before this line, otherwise the first one would see the console just opened and the
        // release would shut it again.
        bConsoleOpenAtPress = Host.IsConsoleOpen();
        if (!bConsoleOpenAtPress)
            Host.ToggleConsole();
        return true;
    }
    return false;
}

bool FZvkConsoleInputProcessor::HandleKeyUp(std::string_view Key)
{
    // A press is forgotten when the window loses the input, so a later stray release cannot close
    // the console.
    if (Host.IsInputElsewhere() || !Host.IsWindowActive())
    {
        bScoreboardKeyHeld = false;
        bConsoleOpenAtPress = false;
        return false;
    }
    if (Key == "Tab" && (bScoreboardKeyHeld || (Windows.IsScoreboardShown() && !Host.IsFrontEndOpen())))
    {
        bScoreboardKeyHeld = false;
        Windows.ReleaseScoreboardKey();
        return true;
    }
    if (Key == "Tilde")
    {
        if (bConsoleOpenAtPress)
            Host.CloseConsole();
        bConsoleOpenAtPress = false;
        return true;
    }
    return false;
}

// Only turns the pointer on. With the pointer already on, the press is not taken.
bool FZvkConsoleInputProcessor::HandleMouseButtonDown(std::string_view Button)
{
    if (Host.IsInputElsewhere() || Button != "RightMouseButton")
        return false;
    if (!Windows.IsScoreboardShown() || Host.IsFrontEndOpen() || Host.IsTypingText() || !Host.IsWindowActive() || Windows.IsScoreboardPointerMode())
        return false;
    // Speed matters only for a bound button; an unbound one turns the pointer on at any speed.
    if (Host.HasCommandBind(Button) && Host.GetSpeed() > PointerSpeedLimit)
        return false;
    Windows.SetScoreboardCursor(true);
    bRightButtonHeld = true;
    return true;
}

// Takes the release only if its press was taken, so the two stay paired. The pointer stays on
// afterwards.
bool FZvkConsoleInputProcessor::HandleMouseButtonUp(std::string_view Button)
{
    if (Host.IsInputElsewhere() || Button != "RightMouseButton" || !bRightButtonHeld)
        return false;
    bRightButtonHeld = false;
    return true;
}

// The board in pointer mode comes first, then an open chat window.
bool FZvkConsoleInputProcessor::HandleWheel(float Delta)
{
    if (Host.IsInputElsewhere() || std::fabs(Delta) <= SmallestWheelDelta || !Windows.HasRaceOverlay() || !Host.IsWindowActive() ||
        Windows.HasModalWindow())
        return false;
    if (Windows.IsScoreboardShown() && !Host.IsFrontEndOpen() && Windows.IsScoreboardPointerMode() && !Host.IsTypingText())
    {
        // The signs are opposite: wheel up (1) gives -1, up the board, while in the chat log it
        // gives 3, back to older lines.
        Windows.ScrollBoard(Delta <= 0.0f ? 1 : -1);
        return true;
    }
    if (Host.IsChatWindowOpen() && !Windows.IsOverlayChatHidden())
    {
        // While the player types in the chat the step is swallowed but scrolls nothing.
        if (!Host.IsChatInputActive())
            Windows.ScrollChatLog(Delta <= 0.0f ? -3 : 3);
        return true;
    }
    return false;
}

void FZvkConsoleInputProcessor::Tick()
{
    if (Host.IsInputElsewhere())
        return;
    // The pointer also goes when the front end opens or the window is no longer active, even if
    // the board still shows.
    if (Windows.IsScoreboardPointerMode() && !(Windows.IsScoreboardShown() && !Host.IsFrontEndOpen() && Host.IsWindowActive()))
        Windows.SetScoreboardCursor(false);
}
