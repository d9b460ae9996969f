#pragma once

// The project's own content (the original-look masters, the ground mark)
// for a test's lifetime: the registry processed, the project folder the
// source tree, and both put back when it goes.

#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "ZvkTestFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class FZvkOriginalTestProject
{
public:
    explicit FZvkOriginalTestProject(std::vector<std::string> Extra = {})
    {
        std::string Error;
        EXPECT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        Extra.insert(Extra.begin(), std::string("-ZvkProjectDir=") + ZvkSourceRootDir());
        hv::FZvkCommandLine::SetArguments(Extra);
        hv::AssetRegistry::Get().Reset();
    }
    ~FZvkOriginalTestProject()
    {
        hv::AssetRegistry::Get().Reset();
        hv::FZvkCommandLine::SetArguments({});
    }
    FZvkOriginalTestProject(const FZvkOriginalTestProject&) = delete;
    FZvkOriginalTestProject& operator=(const FZvkOriginalTestProject&) = delete;
};
