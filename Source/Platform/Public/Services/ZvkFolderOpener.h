#pragma once

#include <string>

namespace hv
{
// Shows a folder in the desktop's file manager: the XDG desktop portal's
// OpenURI on the session bus, else xdg-open started with an argument
// vector (never a shell). False with a sentence when neither is there.
bool ZvkOpenFolderInFileManager(const std::string& Folder, std::string& OutError);

// The portal alone; false with the reason when no portal answers.
bool ZvkOpenFolderThroughPortal(const std::string& Folder, std::string& OutError);
// xdg-open alone, found on PATH; false with the reason when it cannot start.
// The program is left to run and reaped beside the caller.
bool ZvkOpenFolderWithXdgOpen(const std::string& Folder, std::string& OutError);

// "file://" and the path with every byte outside the unreserved set and
// "/" escaped as %XX.
std::string ZvkFileUriOfPath(const std::string& Path);
}
