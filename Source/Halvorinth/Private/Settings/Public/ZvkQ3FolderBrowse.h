#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class FZvkMenuPending;
namespace hv
{
class FolderPickRequest;
}

inline constexpr const char* ZvkQ3FolderPickTitle = "Your Quake III folder (the one holding baseq3)";

// The Browse... button of the Quake III folder row: the desktop's chooser
// where one answers, else the game's own folder browser. A chosen folder
// goes into the pending copy; a cancel changes nothing.
class FZvkQ3FolderBrowse
{
public:
    // Done gets the folder, or nothing on a cancel.
    using FDone = std::function<void(std::optional<std::string>)>;
    // Opens the game's folder browser window with the title and the start.
    using FOpenBrowser = std::function<void(const std::string& Title, const std::string& StartFolder, FDone Done)>;

    FZvkQ3FolderBrowse(FZvkMenuPending& InMenu, FOpenBrowser InOpenBrowser);
    ~FZvkQ3FolderBrowse();

    // Starts from the pending folder; ignored while a choice is open.
    void Begin();
    // Once a frame: reads the desktop chooser's answer.
    void Tick();
    bool IsChoosing() const { return bChoosing; }

private:
    void Take(std::optional<std::string> Folder);
    void OpenOwnBrowser(const std::string& StartFolder);

    FZvkMenuPending& Menu;
    FOpenBrowser OpenBrowser;
    std::unique_ptr<hv::FolderPickRequest> Request;
    std::string StartFolder;
    bool bChoosing = false;
    // Answers of a browser that outlives this part go nowhere.
    std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
};
