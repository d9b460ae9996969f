#pragma once

// What the weapon effects' benchmarks share: a small course, a host that
// holds the rifle down, silent rocket loops and a frame with all 64
// projectile slots live, an actor for the meshes to hang from, the frame
// the benchmarks step and 64 rockets and bolts for the energy effects.
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkPlasmaEffects.h"
#include "Game/Weapons/Public/ZvkRocketProjectileEffects.h"

#include "Platform/Public/World/ZvkWorld.h"

#include "zvk.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct FWorldDeleter
{
    void operator()(zvk_world* World) const { zvk_world_free(World); }
};

// A floor and a wall, enough for the casings to land and the shots to hit.
inline std::unique_ptr<zvk_world, FWorldDeleter> MakeBenchCourse()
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
    explicit FBenchHost(const zvk_world* InWorld, hv::Actor* InOwner = nullptr) : World(InWorld), Owner(InOwner) {}
    hv::Actor* GetEffectsOwner() const override { return Owner; }
    double GetWorldScale() const override { return 1.0; }
    std::optional<FZvkWeaponsView> GetView() const override { return FZvkWeaponsView{}; }
    const zvk_world* GetCollisionWorld() const override { return World; }
    const zvk_course* GetLoadedCourse() const override { return nullptr; }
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
    bool CanHearOwnRockets() const override { return true; }
    float GetSoundVolume() const override { return 1.0f; }
    void PlaySound(const std::string&, float, float, const hv::Vector3*) override {}

private:
    const zvk_world* World;
    hv::Actor* Owner;
};

class FSilentVoices final : public IZvkRocketLoopVoices
{
public:
    bool AddVoice() override { return true; }
    void Start(size_t, float, float) override {}
    void Place(size_t, const hv::Vector3&, float) override {}
    void FadeOut(size_t) override {}
};

inline zvk_player_state SixtyFourProjectiles()
{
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
    return State;
}

// An actor with a root in a world of its own, for the meshes to hang from.
struct FBenchStage
{
    FBenchStage()
    {
        Owner = Universe.AddActor(std::make_unique<hv::Actor>(), {}, {});
        auto* Root = Owner->NewComponent<hv::SceneComponent>("Root");
        Owner->SetRootComponent(Root);
        Root->RegisterComponent();
        Universe.BeginPlay();
    }
    ~FBenchStage() { Universe.EndPlay(hv::EndPlayReason::Quit); }
    hv::World Universe;
    hv::Actor* Owner = nullptr;
};

// One frame of gun traces in the air: the racer's rifle held down, and
// every 60th frame the 64 projectiles handed over again with sixteen shots
// of other racers into the wall.
inline void ZvkStepWeaponFrame(FZvkGameWeapons& Weapons, const zvk_player_state& State, int64_t Frame)
{
    if (Frame % 60 == 0)
    {
        Weapons.HandleWeaponEvents(State);
        for (int32_t i = 0; i < 16; ++i)
            Weapons.PlayGunShotEffects(i % 8, {0, 0, 0}, {1000, 10.0 * i, 0}, {-1, 0, 0}, true, false, true);
    }
    Weapons.ReloadGun(8);
    Weapons.TickEffects(1.0f / 120.0f);
}

// 64 rockets or bolts in a block, flying along +x.
inline std::vector<FZvkProjectileSample> SixtyFourSamples()
{
    std::vector<FZvkProjectileSample> Flying;
    for (int32_t Slot = 0; Slot < ZVK_MAX_PROJECTILES; ++Slot)
        Flying.push_back({Slot, 2000, {40.0 * (Slot % 8), 40.0 * (Slot / 8), 100.0}, {900.0, 0.0, 0.0}});
    return Flying;
}

// Stand-ins for the energy effects' materials, which lie in the content folder.
inline void AddEnergyMaterialStandIns()
{
    hv::AssetRegistry::Get().AddInMemory(ZvkPlasmaEnergyMaterialPath, hv::NewSharedObject<hv::Material>(nullptr, "Energy"));
    hv::AssetRegistry::Get().AddInMemory(UZvkRocketProjectileEffects::SmokeMaterialPath, hv::NewSharedObject<hv::Material>(nullptr, "Smoke"));
}
