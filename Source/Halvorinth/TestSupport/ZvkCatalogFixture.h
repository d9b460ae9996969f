#pragma once

// A project folder with two of the four own course files, and a profile
// whose maps folder is a fresh copy of the fixture's local courses.

#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "ZvkTestFolders.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

class FZvkCatalogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        MapsDir = Profile / "maps";
        std::filesystem::create_directories(MapsDir);
        std::filesystem::copy(ZvkGameTestDataDir() + "/catalog/maps", MapsDir);
        ProjectDir = ZvkGameTestDataDir() + "/catalog/project";
        hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + ProjectDir, "-ZvkProfileDir=" + Profile.Path});
        FZvkCourseCatalog::Get().MarkForRescan();
    }

    void TearDown() override
    {
        hv::FZvkCommandLine::SetArguments({});
        FZvkCourseCatalog::Get().MarkForRescan();
    }

    FZvkTestFolder Profile;
    std::string MapsDir;
    std::string ProjectDir;
};
