#pragma once

#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Demos/Public/ZvkGameDemos.h"
#include "ZvkPawnTestFixture.h"

#include <array>
#include <functional>
#include <map>

inline bool HasConsoleLine(const std::vector<std::string>& Lines, const std::string& Line)
{
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}

// The bundled course raced by its script with the demos recording, every
// tick's own state kept: playback must show the same positions.
class FZvkDemoPlaybackTest : public FZvkGameTest
{
protected:
    // BeforeRace runs once the menu is left, before the first scripted tick.
    void RecordScriptedRun(const std::function<void()>& BeforeRace = {})
    {
        StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
        auto Demos = std::make_shared<FZvkGameDemos>(*Pawn, nullptr);
        Pawn->Demos.Set(Demos);
        std::vector<FZvkScriptRange> Script = ZvkFirstStepsScript;
        Script.push_back({561, 1100, 0, 0, false, NAN, NAN});
        Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(Script, Pawn->View().Yaw()));
        LeaveMenu();
        if (BeforeRace)
            BeforeRace();
        for (int Guard = 0; Pawn->Run().GetSim().tick_count < ZvkScriptLastTick(Script) && Guard < 100000; ++Guard)
        {
            Game->Step(1, 0.008f);
            const float* Origin = Pawn->Run().GetSim().current.origin;
            RunOrigins[Pawn->Run().GetSim().tick_count] = {Origin[0], Origin[1], Origin[2]};
        }
        Demos->StopUploads();
        Pawn->Input().SetTickInput(nullptr);
        const std::vector<FZvkDemoInfo> Filed = ZvkListDemoFiles(ProfileDir + "/Demos");
        ASSERT_EQ(Filed.size(), 1u);
        DemoId = Filed.front().Meta.Id;
        StartFrame = Filed.front().Meta.StartFrame;
    }

    // The run's own position at a demo time: frame f holds the state after
    // tick f + 1 (the run starts on tick 35, frame 34), blended linearly.
    std::array<float, 3> RunPositionAt(double Seconds) const
    {
        const double Frame = Seconds / 0.008;
        const uint64_t Whole = static_cast<uint64_t>(std::floor(Frame + 1e-9));
        const double Fraction = Frame - Whole;
        const std::array<float, 3>& From = RunOrigins.at(Whole + 1);
        const auto Next = RunOrigins.find(Whole + 2);
        std::array<float, 3> At = From;
        if (Next != RunOrigins.end())
            for (int Axis = 0; Axis < 3; ++Axis)
                At[Axis] = static_cast<float>(From[Axis] + (Next->second[Axis] - From[Axis]) * Fraction);
        return At;
    }

    void ExpectShownAt(double Seconds, const std::string& Why) const
    {
        const std::array<float, 3> Expected = RunPositionAt(Seconds);
        for (int Axis = 0; Axis < 3; ++Axis)
            EXPECT_NEAR(Pawn->Run().GetSim().current.origin[Axis], Expected[Axis], 0.02f) << Why << " axis " << Axis << " at " << Seconds;
    }

    FZvkDemoPlayback& Playback() const { return Pawn->GetDemoPlayback(); }

    std::map<uint64_t, std::array<float, 3>> RunOrigins;
    std::string DemoId;
    int32_t StartFrame = 0;
};
