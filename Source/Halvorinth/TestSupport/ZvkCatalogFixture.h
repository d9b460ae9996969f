#pragma once

// A project folder with two of the four own course files, and a profile
// whose maps folder is a fresh copy of the fixture's local courses.

#include "ZvkCommandLine.h"
#include "Courses/ZvkCourseCatalog.h"
#include "ZvkTestSupport.h"
#include "ZvkTestFolders.h"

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
        FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + ProjectDir, "-ZvkProfileDir=" + Profile.Path});
        FZvkCourseCatalog::Get().MarkForRescan();
    }

    void TearDown() override
    {
        FZvkCommandLine::SetArguments({});
        FZvkCourseCatalog::Get().MarkForRescan();
    }

    FZvkTestFolder Profile;
    std::string MapsDir;
    std::string ProjectDir;
};
