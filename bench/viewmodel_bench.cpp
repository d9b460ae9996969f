// The first-person weapon's cost per frame: holding the rocket launcher
// (pose, timers, flash and the trial checks, no mesh work), and switching
// between the rocket launcher and the plasma gun every frame (the model
// and flash rebuilt each time).
// Target: under 20 microseconds a frame held, under a millisecond a switch.
#include "Game/Weapons/Public/ZvkWeaponView.h"

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
struct FViewBench
{
    FViewBench()
    {
        Owner = Universe.AddActor(std::make_unique<hv::Actor>(), {}, {});
        auto* Root = Owner->NewComponent<hv::SceneComponent>("Root");
        Owner->SetRootComponent(Root);
        Root->RegisterComponent();
        Camera = Owner->NewComponent<hv::SceneComponent>("Camera");
        Camera->AttachToComponent(Root);
        Camera->RegisterComponent();
        Universe.BeginPlay();
        Frame.bReady = true;
        Frame.MovementWeapon = 1;
        Frame.HorizontalSpeed = 320.0;
        Frame.bOnGround = true;
    }
    ~FViewBench() { Universe.EndPlay(hv::EndPlayReason::Quit); }

    hv::World Universe;
    hv::Actor* Owner = nullptr;
    hv::SceneComponent* Camera = nullptr;
    FZvkWeaponViewFrame Frame;
    FZvkWeaponView View;
};

void BM_ViewmodelHeld(benchmark::State& State)
{
    FViewBench Bench;
    double Yaw = 0.0;
    for (auto _ : State)
    {
        Yaw += 0.5;
        Bench.Camera->SetRelativeRotation({0.0, Yaw, 0.0});
        Bench.View.Update(*Bench.Owner, *Bench.Camera, Bench.Frame, 1.0f / 120.0f, nullptr);
        benchmark::DoNotOptimize(Bench.View.GetState().ViewMotion);
    }
}
BENCHMARK(BM_ViewmodelHeld);

void BM_ViewmodelSwitchEveryFrame(benchmark::State& State)
{
    FViewBench Bench;
    for (auto _ : State)
    {
        Bench.Frame.MovementWeapon = Bench.Frame.MovementWeapon == 1 ? 2 : 1;
        Bench.View.Update(*Bench.Owner, *Bench.Camera, Bench.Frame, 1.0f / 120.0f, nullptr);
        benchmark::DoNotOptimize(Bench.View.GetState().ShownModelKind);
    }
}
BENCHMARK(BM_ViewmodelSwitchEveryFrame);
}
