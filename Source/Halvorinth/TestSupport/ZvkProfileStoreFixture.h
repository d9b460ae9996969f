/*
 * Gives a test a profile store together with direct access to the files behind it, both over the
 * same folder, so a test can read raw what the store wrote and load what it wrote itself. Started
 * runs the store through loading and then file creation. Reloaded reads the folder again through a
 * second store, which shows what reached the disk rather than what Store still holds in memory.
 */
#pragma once

// A profile store over the catalogue fixture's profile folder.

#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "ZvkCatalogFixture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

class FZvkProfileStoreTest : public FZvkCatalogTest
{
protected:
    std::string PathOf(const std::string& Name) const { return Profile / Name; }

    bool Exists(const std::string& Name) const { return std::filesystem::exists(PathOf(Name)); }

    std::string Read(const std::string& Name) const { return ZvkTestReadFile(PathOf(Name)); }

    void Write(const std::string& Name, const std::string& Text) const { ZvkTestWriteFile(PathOf(Name), Text); }

    hv::FZvkJson ReadJson(const std::string& Name) const
    {
        hv::FZvkJson Object;
        EXPECT_TRUE(hv::ZvkParseJson(Read(Name), Object)) << Name;
        return Object;
    }

    // Names in the profile folder that contain the text.
    std::vector<std::string> NamesWith(const std::string& Part) const
    {
        std::vector<std::string> Names;
        for (const auto& Entry : std::filesystem::directory_iterator(Profile.Path))
            if (Entry.path().filename().string().find(Part) != std::string::npos)
                Names.push_back(Entry.path().filename().string());
        // Directory iteration has no specified order, so a test can compare the whole list only
        // once it is sorted.
        std::sort(Names.begin(), Names.end());
        return Names;
    }

    // A store whose files exist, as after the first start.
    FZvkLocalProfile& Started()
    {
        Store.Load();
        Store.WriteMissingFiles();
        return Store;
    }

    FZvkLocalProfile Reloaded() const
    {
        FZvkLocalProfile Other(Profile.Path);
        Other.Load();
        return Other;
    }

    FZvkLocalProfile Store{Profile.Path};
};
