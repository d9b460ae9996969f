#pragma once

#include "Game/Pawn/Public/RacerRecords/ZvkLobbyPlayer.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "ZvkTestFolders.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

// Figures load their materials from the project's content folder, as
// assets of the registered classes.
class FZvkFigureContentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZvkSourceRootDir()});
        std::string Error;
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
    }
    void TearDown() override { hv::FZvkCommandLine::SetArguments({}); }

    // The roster rows of a test, looked up by id as the lobby would.
    std::function<const FZvkLobbyPlayer*(std::string_view)> LookUp() const
    {
        return [this](std::string_view Id) -> const FZvkLobbyPlayer* {
            const auto Found = Roster.find(std::string(Id));
            return Found == Roster.end() ? nullptr : &Found->second;
        };
    }

    std::map<std::string, FZvkLobbyPlayer> Roster;
};
