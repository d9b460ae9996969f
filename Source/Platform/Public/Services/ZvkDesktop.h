#pragma once

#include <string>

namespace hv
{
// Shows a folder in the desktop's file browser through xdg-open, without
// waiting for the browser; false with a sentence when no opener could be
// started.
bool ZvkShowFolderOnDesktop(const std::string& Folder, std::string& OutError);
}
