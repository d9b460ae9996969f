#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The main menu and the in-race quick menu; never both at once.
class IZvkMenus
{
public:
    virtual ~IZvkMenus() = default;

    virtual bool HasMainMenu() const = 0;
    virtual bool HasQuickMenu() const = 0;
    virtual bool QuickMenuHasFocus() const = 0;
    virtual void QuickMenuKeyDown(std::string_view Key) = 0;

    // The main menu at a page named by text ("servers", "graphics-end",
    // "title" ...); false with the sentence to show when no menu can.
    virtual bool ShowFrontEndPage(std::string_view /*Page*/, std::string& OutError)
    {
        OutError = "The main menu is not available yet.";
        return false;
    }
    // The quick menu's page by number (0 the first, 1 to 8 its pages).
    virtual bool ShowQuickPage(int32_t /*Page*/, std::string& OutError)
    {
        OutError = "The quick menu is not available yet.";
        return false;
    }
    // The main menu was opened over the race, so leaving it returns there.
    virtual void MarkOpenedOverRace() {}

    // The quick menu keeps the keyboard for its own pages.
    bool IsQuickMenuAlone() const { return HasQuickMenu() && !HasMainMenu(); }
};

// No menu is built yet: the front end opens and closes without one, and
// its pages say they are not there.
class FZvkNullMenus final : public IZvkMenus
{
public:
    bool HasMainMenu() const override { return false; }
    bool HasQuickMenu() const override { return false; }
    bool QuickMenuHasFocus() const override { return false; }
    void QuickMenuKeyDown(std::string_view) override {}
};
