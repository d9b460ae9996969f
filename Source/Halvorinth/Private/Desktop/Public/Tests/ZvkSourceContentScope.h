#pragma once

#include "Platform/Public/Services/ZvkCommandLine.h"
#include "ZvkGameTestPaths.h"

#include <string>

// The source tree's content folder stands as the game's for one scope.
struct FZvkSourceContentScope
{
    FZvkSourceContentScope() { hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_SOURCE_ROOT}); }
    ~FZvkSourceContentScope() { hv::FZvkCommandLine::SetArguments({}); }
    FZvkSourceContentScope(const FZvkSourceContentScope&) = delete;
    FZvkSourceContentScope& operator=(const FZvkSourceContentScope&) = delete;
};
