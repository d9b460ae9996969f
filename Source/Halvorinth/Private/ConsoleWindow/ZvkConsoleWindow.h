#pragma once

// The player console's window over the race. The pawn owns the console
// that runs the lines and keeps whether the window is open; the window
// shows the log and hands typed lines to AZvkPawn::SubmitConsoleInput.
class IZvkConsoleWindow
{
public:
    virtual ~IZvkConsoleWindow() = default;

    // Shown with the keyboard in its input line.
    virtual void Open() = 0;
    // Plays its closing; the input line is emptied first.
    virtual void BeginClose() = 0;
    virtual void ResetInput() = 0;
    virtual void FocusInput() = 0;
};

// No window until the widget kit lands: the console runs unseen.
class FZvkNullConsoleWindow final : public IZvkConsoleWindow
{
public:
    void Open() override {}
    void BeginClose() override {}
    void ResetInput() override {}
    void FocusInput() override {}
};
