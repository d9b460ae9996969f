#pragma once

#include <cstdint>
#include <string>

// The player console: its window, the command table it runs lines through
// and the runner of its scripts' waits. The pawn keeps whether it is open.
class IZvkConsoleWindow
{
public:
    virtual ~IZvkConsoleWindow() = default;

    // A line from a bound key (Source 1) or another source of commands.
    virtual void ExecuteLine(const std::string& Line, int32_t Source) = 0;
    // Once a frame: scripts waiting on frames go on.
    virtual void TickScripts() = 0;
};

// Does nothing: no line runs until the player console lands.
class FZvkNullConsoleWindow final : public IZvkConsoleWindow
{
public:
    void ExecuteLine(const std::string&, int32_t) override {}
    void TickScripts() override {}
};
