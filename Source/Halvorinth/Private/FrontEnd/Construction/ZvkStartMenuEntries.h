#pragma once

#include "Game/Desktop/Public/ZvkStartMenu.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the start menu's entries do in the game. The entries hold it weakly:
// once it is gone they do nothing and read as disabled or empty.
class IZvkStartMenuActions
{
public:
    virtual ~IZvkStartMenuActions() = default;

    // Shows a page of the main menu by its front-end page name; nothing
    // while no main menu exists.
    virtual void ShowFrontEndPage(std::string_view Page) = 0;
    // The connected server offers demo shows.
    virtual bool CanWatchPresentations() const = 0;
    // The shows running on the server: id and label, in the server's order.
    virtual std::vector<std::pair<std::string, std::string>> ListPresentations() const = 0;
    virtual void WatchPresentation(std::string_view ShowId) = 0;
    virtual void OpenFrontEndWindow(std::string_view Key) = 0;
    virtual void OpenRecordBook() = 0;
    virtual void OpenModifierLegend() = 0;
    virtual void OpenAboutBox() = 0;
    // The quit confirmation of the main menu; never quits at once.
    virtual void RequestQuit() = 0;
};

// The start menu's entries, in their order; built once, only the enabled
// getters and the Watch submenu follow what the game does later.
std::vector<FZvkStartMenuItem> ZvkBuildStartMenuEntries(const std::weak_ptr<IZvkStartMenuActions>& Actions);

// One entry per running show, asked anew each time the submenu opens.
std::vector<FZvkStartMenuItem> ZvkBuildWatchSubmenu(const std::weak_ptr<IZvkStartMenuActions>& Actions);
