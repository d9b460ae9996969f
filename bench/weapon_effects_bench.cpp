// The weapon effects' cost per frame with all 64 projectile slots live:
// the projectile records, the explosion flashes, the rocket flight loops
// and the catalogue gun's firing, tracers, marks and puffs together; then
// the same with their meshes built for drawing, and the rocket and plasma
// effects' meshes for 64 rockets and 64 bolts.
// Target: under 100 microseconds a frame for the data and under a
// millisecond with the meshes, a small share of a 120 Hz frame.
#include "bench_weapons.h"

#include "Platform/Public/World/ZvkWorld.h"

#include "zvk.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
// Gun traces in the air: the racer's rifle held down and sixteen shots of
// other racers into the wall every half second.
void RunWeaponFrames(benchmark::State& Bench, FZvkGameWeapons& Weapons)
{
    const zvk_player_state State = SixtyFourProjectiles();
    int64_t Frame = 0;
    for (auto _ : Bench)
    {
        ZvkStepWeaponFrame(Weapons, State, Frame);
        ++Frame;
        benchmark::DoNotOptimize(Weapons.GetProjectiles().data());
    }
    Bench.counters["projectiles"] = static_cast<double>(Weapons.GetProjectiles().size());
}

void BM_WeaponEffectsTick64Projectiles(benchmark::State& Bench)
{
    const auto Course = MakeBenchCourse();
    FBenchHost Host(Course.get());
    FZvkGameWeapons Weapons(Host, std::make_shared<FSilentVoices>(), true);
    RunWeaponFrames(Bench, Weapons);
}
BENCHMARK(BM_WeaponEffectsTick64Projectiles)->Unit(benchmark::kMicrosecond);

// The same frames with every mesh the weapon effects draw with rebuilt:
// the streaks and rings of the 64 projectiles and 16 flashes, the gun's
// tracers, marks, puffs and casings.
void BM_WeaponEffectsDraw64Projectiles(benchmark::State& Bench)
{
    const auto Course = MakeBenchCourse();
    FBenchStage Stage;
    FBenchHost Host(Course.get(), Stage.Owner);
    FZvkGameWeapons Weapons(Host, std::make_shared<FSilentVoices>(), true);
    RunWeaponFrames(Bench, Weapons);
    const hv::ProceduralMeshComponent* Mesh = Weapons.GetEffectMesh().GetMesh();
    Bench.counters["effect_triangles"] = Mesh ? static_cast<double>(Mesh->GetTriangleCount()) : 0.0;
}
BENCHMARK(BM_WeaponEffectsDraw64Projectiles)->Unit(benchmark::kMicrosecond);

// The rocket effects with 64 rockets (bodies, flames, up to 384 puffs) and
// the plasma effects with 64 bolts, one frame each.
void BM_EnergyEffects64Projectiles(benchmark::State& Bench)
{
    FBenchStage Stage;
    AddEnergyMaterialStandIns();
    auto* Rockets = Stage.Owner->NewComponent<UZvkRocketProjectileEffects>("Rockets");
    Rockets->RegisterComponent();
    auto* Plasma = Stage.Owner->NewComponent<UZvkPlasmaEffects>("Plasma");
    Plasma->RegisterComponent();
    std::vector<FZvkProjectileSample> Flying = SixtyFourSamples();
    const hv::Vector3 Eye{-500.0, 0.0, 100.0};
    for (auto _ : Bench)
    {
        for (FZvkProjectileSample& Each : Flying)
            Each.Position.X += 900.0 / 120.0;
        Rockets->Update(Flying, 1.0f / 120.0f, Eye, {0, 1, 0}, {0, 0, 1}, 1.0f);
        Plasma->Update(Flying, 1.0f / 120.0f, Eye, {0, 1, 0}, {0, 0, 1}, 1.0f);
        benchmark::DoNotOptimize(Rockets->GetSmoke().Vertices.data());
    }
    Bench.counters["puffs"] = static_cast<double>(Rockets->GetPuffs().size());
    Bench.counters["plasma_triangles"] = static_cast<double>(Plasma->GetBuffers().Triangles.size() / 3);
}
BENCHMARK(BM_EnergyEffects64Projectiles)->Unit(benchmark::kMicrosecond);
}
