// The weapon effects' cost per frame with all 64 projectile slots live:
// the projectile records, the explosion flashes, the rocket flight loops
// and the catalogue gun's firing, tracers, marks and puffs together.
// Target: under 100 microseconds a frame, a small share of a 120 Hz frame.
#include "Weapons/ZvkGameWeapons.h"

#include "zvk.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
struct FWorldDeleter
{
    void operator()(zvk_world* World) const { zvk_world_free(World); }
};

// A floor and a wall, enough for the casings to land and the shots to hit.
std::unique_ptr<zvk_world, FWorldDeleter> MakeBenchCourse()
{
    std::unique_ptr<zvk_world, FWorldDeleter> World(zvk_world_create());
    const zvk_plane Floor[6] = {{{1, 0, 0}, 4096}, {{-1, 0, 0}, 4096}, {{0, 1, 0}, 4096},
                                {{0, -1, 0}, 4096}, {{0, 0, 1}, -64}, {{0, 0, -1}, 128}};
    const zvk_plane Wall[6] = {{{1, 0, 0}, 1016}, {{-1, 0, 0}, -1000}, {{0, 1, 0}, 4096},
                               {{0, -1, 0}, 4096}, {{0, 0, 1}, 4096}, {{0, 0, -1}, 128}};
    zvk_world_add_brush(World.get(), Floor, 6, ZVK_CONTENTS_SOLID, 0);
    zvk_world_add_brush(World.get(), Wall, 6, ZVK_CONTENTS_SOLID, 0);
    zvk_world_build_index(World.get());
    return World;
}

class FBenchHost final : public IZvkWeaponsHost
{
public:
    explicit FBenchHost(const zvk_world* InWorld) : World(InWorld) {}
    double GetWorldScale() const override { return 1.0; }
    std::optional<FZvkWeaponsView> GetView() const override { return FZvkWeaponsView{}; }
    const zvk_world* GetCollisionWorld() const override { return World; }
    std::string GetProfileGunId() const override { return "rifle_auto"; }
    FZvkGunInputs GetGunInputs() const override
    {
        FZvkGunInputs Inputs;
        Inputs.bFireHeld = true;
        return Inputs;
    }
    bool IsGunSelected() const override { return true; }
    void SetGunSelected(bool) override {}
    bool MayPlayEventSounds() const override { return true; }
    void PlaySound(const std::string&, float, float, const hv::Vector3*) override {}

private:
    const zvk_world* World;
};

class FSilentVoices final : public IZvkRocketLoopVoices
{
public:
    bool AddVoice() override { return true; }
    void Start(size_t, float, float) override {}
    void Place(size_t, const hv::Vector3&, float) override {}
    void FadeOut(size_t) override {}
};

void BM_WeaponEffectsTick64Projectiles(benchmark::State& Bench)
{
    const auto Course = MakeBenchCourse();
    FBenchHost Host(Course.get());
    FZvkGameWeapons Weapons(Host, std::make_shared<FSilentVoices>(), true);
    zvk_player_state State{};
    State.weapon_section.state.armed = 1;
    for (int32_t Slot = 0; Slot < ZVK_MAX_PROJECTILES; ++Slot)
    {
        zvk_projectile& P = State.weapon_section.state.projectiles[Slot];
        P.kind = 1 + Slot % 3;
        P.life_ms = 2000 - Slot;
        P.position[0] = 40.0f * static_cast<float>(Slot % 8);
        P.position[1] = 40.0f * static_cast<float>(Slot / 8);
        P.velocity[0] = 900.0f;
    }
    // Sixteen explosions this tick.
    for (int32_t i = 0; i < ZVK_MAX_SHOT_EVENTS; ++i)
        State.weapon_section.shots[i] = {2, 1 + i % 3, {100.0f * static_cast<float>(i), 0.0f, 0.0f}, 0.0f};
    State.weapon_section.shot_count = ZVK_MAX_SHOT_EVENTS;

    // Gun traces in the air: the racer's rifle held down and sixteen shots
    // of other racers into the wall every half second.
    int64_t Frame = 0;
    for (auto _ : Bench)
    {
        if (Frame % 60 == 0)
        {
            Weapons.HandleWeaponEvents(State);
            for (int32_t i = 0; i < 16; ++i)
                Weapons.PlayGunShotEffects(i % 8, {0, 0, 0}, {1000, 10.0 * i, 0}, {-1, 0, 0}, true, false, true);
        }
        Weapons.ReloadGun(8);
        Weapons.TickEffects(1.0f / 120.0f);
        ++Frame;
        benchmark::DoNotOptimize(Weapons.GetProjectiles().data());
    }
    Bench.counters["projectiles"] = static_cast<double>(Weapons.GetProjectiles().size());
}
BENCHMARK(BM_WeaponEffectsTick64Projectiles)->Unit(benchmark::kMicrosecond);
}
