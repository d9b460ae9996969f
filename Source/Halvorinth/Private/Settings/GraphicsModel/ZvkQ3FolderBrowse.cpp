/*
 * Lets the player choose the Quake III folder, one choice at a time. Begin tries the desktop's
 * chooser, which Tick must then poll; if it cannot start or fails, the game's own browser opens
 * instead. Every ending goes through Take, which frees the next choice.
 */
#include "Game/Settings/Public/ZvkQ3FolderBrowse.h"

#include "Game/MainMenu/Public/ZvkMenuPending.h"
#include "Game/Settings/Public/ZvkGraphicsModel.h"
#include "Platform/Public/Services/ZvkFolderPicker.h"

// The menu is held by reference and must outlive this object.
FZvkQ3FolderBrowse::FZvkQ3FolderBrowse(FZvkMenuPending& InMenu, FOpenBrowser InOpenBrowser)
    : Menu(InMenu), OpenBrowser(std::move(InOpenBrowser))
{
}

FZvkQ3FolderBrowse::~FZvkQ3FolderBrowse()
{
    *Alive = false;
}

void FZvkQ3FolderBrowse::Begin()
{
    if (bChoosing)
        return;
    bChoosing = true;
    // Kept so that a fallback after a failed chooser opens at the same place.
    StartFolder = Menu.PendingPreferences.q3Install;
    std::string Ignored;
    Request = hv::FolderPickRequest::Start(ZvkQ3FolderPickTitle, StartFolder, Ignored);
    if (!Request)
        OpenOwnBrowser(StartFolder);
}

void FZvkQ3FolderBrowse::Tick()
{
    if (!Request)
        return;
    switch (Request->Poll())
    {
    case hv::FolderPickRequest::State::Waiting:
        return;
    case hv::FolderPickRequest::State::Chosen:
    {
        const std::string Folder = Request->GetFolder();
        Request.reset();
        Take(Folder);
        return;
    }
    case hv::FolderPickRequest::State::Cancelled:
        Request.reset();
        Take(std::nullopt);
        return;
    case hv::FolderPickRequest::State::Failed:
        // A chooser that broke down is not the player's cancel.
        Request.reset();
        OpenOwnBrowser(StartFolder);
        return;
    }
}

void FZvkQ3FolderBrowse::OpenOwnBrowser(const std::string& Start)
{
    if (!OpenBrowser)
    {
        // With no browser to open, the choice ends as a cancel; otherwise bChoosing would stay set
        // and block later ones.
        Take(std::nullopt);
        return;
    }
    // The browser may answer after this object is gone, so the callback checks the flag before
    // using this.
    const std::weak_ptr<bool> Living = Alive;
    OpenBrowser(ZvkQ3FolderPickTitle, Start, [this, Living](std::optional<std::string> Folder) {
        if (const auto Still = Living.lock(); Still && *Still)
            Take(std::move(Folder));
    });
}

void FZvkQ3FolderBrowse::Take(std::optional<std::string> Folder)
{
    bChoosing = false;
    if (Folder && ZvkChooseQ3Folder(Menu.PendingPreferences, *Folder))
        Menu.MarkPendingEdited();
}
