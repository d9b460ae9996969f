#pragma once

#include "Game/Demos/Public/ZvkDemoArchive.h"
#include "Game/Demos/Public/ZvkDemoStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

// A frame with its origin at (Tick, 2 Tick, 3) and moving 100 units a
// second forward along x.
inline FZvkDemoFrame ZvkTestDemoFrame(int32_t Tick, int32_t RunState = 1, double RunSeconds = 0.0, int32_t TickMs = 8)
{
    FZvkDemoFrame Frame;
    Frame.PlayerState.origin[0] = static_cast<float>(Tick);
    Frame.PlayerState.origin[1] = static_cast<float>(2 * Tick);
    Frame.PlayerState.origin[2] = 3.0f;
    Frame.PlayerState.velocity[0] = 100.0f;
    Frame.PlayerState.view_height = 26.0f;
    Frame.PlayerState.ground_normal[2] = 1.0f;
    Frame.Command.msec = TickMs;
    Frame.Command.forwardmove = 127;
    Frame.RunState = RunState;
    Frame.RunSeconds = RunSeconds;
    return Frame;
}

// A 32-digit id made from a number, so that tests can tell demos apart.
inline std::string ZvkTestDemoId(int Number)
{
    char Id[40];
    std::snprintf(Id, sizeof Id, "%032x", Number);
    return Id;
}

// A whole attempt: PreRoll frames before the start, Timed frames from the
// start to the finish frame, Tail frames after it.
inline FZvkDemoArchive ZvkTestDemoArchive(int Number, int32_t PreRoll = 3, int32_t Timed = 10, int32_t Tail = 2, int32_t TickMs = 8)
{
    FZvkDemoArchive Archive;
    FZvkDemoMeta& Meta = Archive.Meta;
    Meta.Id = ZvkTestDemoId(Number);
    Meta.Course = "hv_test";
    Meta.Mode = "CPM";
    Meta.MapHash = 0x1234abcd;
    Meta.RulesHash = 0x00c0ffee;
    Meta.Player = "Racer";
    Meta.CreatedAt = "2026-12-19T10:00:00.000Z";
    Meta.TickMs = TickMs;
    Meta.StartFrame = PreRoll;
    Meta.FinishFrame = PreRoll + Timed;
    Meta.Seconds = Timed * TickMs * 0.001;
    std::vector<uint8_t> Payload;
    for (int32_t Index = 0; Index <= PreRoll + Timed + Tail; ++Index)
    {
        const int32_t State = Index < PreRoll ? 0 : Index < Meta.FinishFrame ? 1 : 2;
        const double Clock = State == 0 ? -1.0 : std::min(Index - PreRoll, Timed) * TickMs * 0.001;
        EXPECT_TRUE(ZvkEncodeDemoFrame(ZvkTestDemoFrame(Index, State, Clock, TickMs), Payload));
        Archive.AppendPayload(Payload);
    }
    return Archive;
}

// A fresh folder under the temporary folder, removed with the test.
class FZvkDemoFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
        Folder = (std::filesystem::temp_directory_path() / ("zvk_demos_" + std::to_string(getpid()) + "_" + Info->name())).string();
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::string Save(const FZvkDemoArchive& Archive)
    {
        std::string Path;
        std::string Error;
        EXPECT_TRUE(ZvkSaveDemoToArchive(Archive, Path, Error, Folder)) << Error;
        return Path;
    }

    std::string Folder;
};
