#pragma once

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

    // The quick menu keeps the keyboard for its own pages.
    bool IsQuickMenuAlone() const { return HasQuickMenu() && !HasMainMenu(); }
};

// No menu is built yet: the front end opens and closes without one.
class FZvkNullMenus final : public IZvkMenus
{
public:
    bool HasMainMenu() const override { return false; }
    bool HasQuickMenu() const override { return false; }
    bool QuickMenuHasFocus() const override { return false; }
    void QuickMenuKeyDown(std::string_view) override {}
};
