// The demo folder in the desktop's file browser, made first when missing.
#include "Game/Demos/Public/ZvkDemoStore.h"
#include "Game/Demos/Public/ZvkGameDemos.h"
#include "Platform/Public/Services/ZvkDesktop.h"
#include "Platform/Public/Services/ZvkFileSystem.h"

// OutMessage is set on every path, success included, and names the folder each time.
bool FZvkGameDemos::OpenFolder(std::string& OutMessage)
{
    const std::string Folder = ZvkGetDemoFolder();
    if (!hv::ZvkMakeDirectories(Folder))
    {
        OutMessage = "Your demo folder " + Folder + " could not be made.";
        return false;
    }
    std::string Error;
    if (!hv::ZvkShowFolderOnDesktop(Folder, Error))
    {
        // The folder exists by now and only showing it failed, so the message still tells the
        // player where the demos are.
        OutMessage = "Your demos are in " + Folder + ": " + Error + ".";
        return false;
    }
    OutMessage = "Your demo folder is open: " + Folder + ".";
    return true;
}
