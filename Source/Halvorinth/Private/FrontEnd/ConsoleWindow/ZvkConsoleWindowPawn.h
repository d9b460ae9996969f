#pragma once

#include "Game/Console/Public/ZvkChatLine.h"
#include "Game/Console/Public/ZvkConsoleCompletion.h"

#include <string>
#include <string_view>
#include <vector>

// What the console window reads of its pawn and asks of it. The window
// holds it weakly: once the pawn is gone it does nothing.
class IZvkConsoleWindowPawn
{
public:
    virtual ~IZvkConsoleWindowPawn() = default;

    virtual bool IsConsoleOpen() const = 0;
    // Oldest first.
    virtual const std::vector<FZvkChatLine>& GetChatLog() const = 0;
    // Runs a typed line.
    virtual void SubmitConsoleInput(const std::string& Line) = 0;
    virtual void CloseConsole() = 0;
    virtual bool IsOnline() const = 0;
    // Where ui.json lives.
    virtual std::string GetProfileDir() const = 0;
    virtual FZvkCompletionSources GetCompletionLists() const = 0;
    // The line under the entry for what is typed; empty for none.
    virtual std::string GetUsageHint(std::string_view Line) const = 0;
};
