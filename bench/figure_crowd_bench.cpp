// The figure crowd's pose work per frame with 64 scripted racers near the
// viewer: their motion applied, then the scheduler posing them. Target: the
// scheduler's frame stays within its 180 us budget (counter
// "longest_frame_us" shows the worst frame); when it cannot pose everyone
// it poses the stalest first, so
// every figure is re-posed within a few frames (counter "oldest_pose_ms").
// The skeletal forms do the same under RelayGpu with figures whose
// character is set, so that they show the GPU-skinned relay body: posing them on the game
// thread sets bones only, the vertices are the shader's.
#include "Game/Figures/Public/ZvkCrowdMotion.h"
#include "Game/Figures/Public/ZvkFigureCrowd.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Platform/Public/Services/ZvkCommandLine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace
{
constexpr int Figures = 64;
constexpr double Frame = 1.0 / 120.0;

struct FCrowd
{
    std::vector<std::unique_ptr<AZvkRacerFigure>> Owned;
    std::vector<AZvkRacerFigure*> Figures;
    std::vector<FZvkCrowdFigure> Scripts;
};

// The command's default layout: rows of four ahead of the viewer.
FCrowd MakeCrowd(bool bSkeletal)
{
    // The skeletal relay body is the one built in code, as the switch gives it.
    hv::FZvkCommandLine::SetArguments(bSkeletal ? std::vector<std::string>{"-RelayGpu"} : std::vector<std::string>{});
    FCrowd Crowd;
    for (int Index = 0; Index < Figures; ++Index)
    {
        FZvkCrowdFigure Script;
        Script.Kind = static_cast<uint8_t>(Index % 8);
        Script.Center = {(Index / 4) * 260.0 + 220.0, ((Index % 4) - 1.5) * 190.0, 0.0};
        Script.Radius = Script.Kind == 0 ? 0.0f : 90.0f;
        Script.Angle = Script.Kind == 0 ? 180.0f : 47.0f * Index;
        Script.Direction = Index % 2 == 0 ? 1.0f : -1.0f;
        Script.TimeOffset = 0.29 * Index;
        auto Figure = hv::NewObject<AZvkRacerFigure>(nullptr, "Crowd");
        if (bSkeletal)
            Figure->SetCharacter("relay");
        Figure->RefreshBody(1.0f, ZvkRelayFigureKind);
        Figure->ApplyMotionState(ZvkCrowdFigureMotion(Script, 0.0, 1.0f), 0.0);
        Figure->SetActorHiddenInGame(false);
        Crowd.Figures.push_back(Figure.get());
        Crowd.Owned.push_back(std::move(Figure));
        Crowd.Scripts.push_back(Script);
    }
    return Crowd;
}

void SchedulerFrames(benchmark::State& State, bool bSkeletal)
{
    FCrowd Crowd = MakeCrowd(bSkeletal);
    double Now = 1.0;
    double Posed = 0.0;
    double Oldest = 0.0;
    double Longest = 0.0;
    int64_t Frames = 0;
    for (auto _ : State)
    {
        State.PauseTiming();
        Now += Frame;
        for (size_t Index = 0; Index < Crowd.Figures.size(); ++Index)
            ZvkApplyFigureMotionTimed(*Crowd.Figures[Index], ZvkCrowdFigureMotion(Crowd.Scripts[Index], Now, 1.0f), Now);
        State.ResumeTiming();
        const auto Start = std::chrono::steady_clock::now();
        Posed += static_cast<double>(FZvkFigureCrowd::Update(Crowd.Figures, {}, 1.0f, Now, Frame));
        Longest = std::max(Longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
        State.PauseTiming();
        // Once the first half second has posed every figure.
        if (Frames >= 60)
            for (const AZvkRacerFigure* Figure : Crowd.Figures)
                Oldest = std::max(Oldest, Now - Figure->GetLastPoseTime());
        ++Frames;
        State.ResumeTiming();
    }
    State.counters["posed_per_frame"] = Posed / static_cast<double>(std::max<int64_t>(Frames, 1));
    State.counters["oldest_pose_ms"] = Oldest * 1000.0;
    State.counters["longest_frame_us"] = Longest * 1e6;
}

void BM_SchedulerFrame(benchmark::State& State)
{
    SchedulerFrames(State, false);
}
BENCHMARK(BM_SchedulerFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_SkeletalSchedulerFrame(benchmark::State& State)
{
    SchedulerFrames(State, true);
}
BENCHMARK(BM_SkeletalSchedulerFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// One figure's pose computed and skinned (or, skeletal, its bones set),
// the unit the budget is spent in.
void OneFigurePoses(benchmark::State& State, bool bSkeletal)
{
    FCrowd Crowd = MakeCrowd(bSkeletal);
    AZvkRacerFigure& Figure = *Crowd.Figures[1];
    double Now = 1.0;
    for (auto _ : State)
    {
        Now += Frame;
        ZvkApplyFigureMotionTimed(Figure, ZvkCrowdFigureMotion(Crowd.Scripts[1], Now, 1.0f), Now);
        Figure.ApplyPoseFrame(Now, nullptr);
    }
}

void BM_OneFigurePose(benchmark::State& State)
{
    OneFigurePoses(State, false);
}
BENCHMARK(BM_OneFigurePose)->Unit(benchmark::kMicrosecond);

void BM_OneSkeletalFigurePose(benchmark::State& State)
{
    OneFigurePoses(State, true);
}
BENCHMARK(BM_OneSkeletalFigurePose)->Unit(benchmark::kMicrosecond);
}
