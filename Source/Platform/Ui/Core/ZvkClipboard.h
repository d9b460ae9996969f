#pragma once

#include <string>

namespace hv
{
// The system clipboard as text: the window's (SDL) in the game, one in
// memory for tests and headless runs.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    // False with a sentence when the text could not be placed.
    virtual bool SetText(const std::string& Utf8, std::string& OutError) = 0;
    // Empty when the clipboard holds no text.
    virtual std::string GetText() const = 0;
};

class MemoryClipboard : public Clipboard
{
public:
    bool SetText(const std::string& Utf8, std::string&) override
    {
        Held = Utf8;
        return true;
    }
    std::string GetText() const override { return Held; }

private:
    std::string Held;
};

// SDL's clipboard; SDL's video must be up (a window open).
class SdlClipboard : public Clipboard
{
public:
    bool SetText(const std::string& Utf8, std::string& OutError) override;
    std::string GetText() const override;
};
}
