#pragma once

#include "Platform/Public/Services/ZvkCommandLine.h"
#include "ZvkGameTestPaths.h"
#include "ZvkTestFolders.h"
#include "ZvkTestSupport.h"

#include <string>

// The source tree's content folder stands as the game's for one scope, with
// the test process's own profile.
struct FZvkSourceContentScope
{
    FZvkSourceContentScope()
    {
        hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_SOURCE_ROOT, "-ZvkProfileDir=" + ZvkGameTestProfile().Path});
    }
    ~FZvkSourceContentScope() { hv::FZvkCommandLine::SetArguments({}); }
    FZvkSourceContentScope(const FZvkSourceContentScope&) = delete;
    FZvkSourceContentScope& operator=(const FZvkSourceContentScope&) = delete;
};
