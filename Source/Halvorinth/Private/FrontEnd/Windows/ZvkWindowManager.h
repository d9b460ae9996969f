#pragma once

#include <string>
#include <string_view>

// The desktop's window manager and its shell: the windows over the race
// that Escape closes or minimises, modal pop-ups and the start menu.
class IZvkWindowManager
{
public:
    virtual ~IZvkWindowManager() = default;

    virtual bool IsPresent() const = 0;
    virtual bool HasModalWindow() const = 0;
    // The id of the window holding the focus when it is open; empty for none.
    virtual std::string GetFocusedOpenWindow() const = 0;
    virtual void CloseWindow(std::string_view Id) = 0;
    virtual void MinimizeWindow(std::string_view Id) = 0;
    virtual bool IsStartMenuOpen() const = 0;
    virtual void OpenModifierLegend() = 0;
};

// No desktop is built yet: no window is open, so Escape and F1 stay the game's.
class FZvkNullWindowManager final : public IZvkWindowManager
{
public:
    bool IsPresent() const override { return false; }
    bool HasModalWindow() const override { return false; }
    std::string GetFocusedOpenWindow() const override { return {}; }
    void CloseWindow(std::string_view) override {}
    void MinimizeWindow(std::string_view) override {}
    bool IsStartMenuOpen() const override { return false; }
    void OpenModifierLegend() override {}
};
