#pragma once

namespace hv
{
enum class Visibility : unsigned char;
}

// The player console's window over the race. The pawn owns the console
// that runs the lines and keeps whether the window is open; the window
// shows the log and hands typed lines to AZvkPawn::SubmitConsoleInput.
class IZvkConsoleWindow
{
public:
    virtual ~IZvkConsoleWindow() = default;

    // Shown with the keyboard in its input line, its rows rebuilt.
    virtual void Open() = 0;
    // Plays its closing; the input line is emptied first.
    virtual void BeginClose() = 0;
    virtual void ResetInput() = 0;
    virtual void FocusInput() = 0;
    // Hides the lines logged so far; false when there is no window to clear.
    virtual bool ClearLines() = 0;
    // Still sliding out after it closed.
    virtual bool IsClosing() const = 0;
};

// No window where nothing draws widgets (headless runs, most tests): the
// console runs unseen.
class FZvkNullConsoleWindow final : public IZvkConsoleWindow
{
public:
    void Open() override {}
    void BeginClose() override {}
    void ResetInput() override {}
    void FocusInput() override {}
    bool ClearLines() override { return false; }
    bool IsClosing() const override { return false; }
};
