// The weapon effects' draw cost with all 64 projectile slots live: every
// frame the effects tick (streaks and rings of the 64 projectiles, the
// gun's tracers, marks and casings) and their meshes are drawn at 1280x720
// into a hidden window (llvmpipe under Xvfb), a plain timed run. Timed
// twice: with every effect section made anew each frame (new GL buffers
// each time) and as the effects now write them, in place where a
// section's size is the same as the frame before.
// Target: the in-place run no slower than the one made anew.
#include "bench_gl.h"
#include "bench_weapons.h"

#include "ZvkClassRegistry.h"

#include <cstdio>
#include <memory>
#include <string>

namespace
{
// The old way: every section handed over anew, which takes new buffers.
void RemakeSections(const hv::Actor& Owner)
{
    for (hv::ActorComponent* Component : Owner.GetComponents())
        if (auto* Mesh = dynamic_cast<hv::ProceduralMeshComponent*>(Component))
            for (int32_t Index = 0; Index < Mesh->GetNumSections(); ++Index)
                Mesh->CreateMeshSection(Index, *Mesh->GetSection(Index));
}

void DescribeMeshes(const hv::Actor& Owner, hv::SceneContents& Scene)
{
    Scene.Primitives.clear();
    for (hv::ActorComponent* Component : Owner.GetComponents())
        if (auto* Mesh = dynamic_cast<hv::ProceduralMeshComponent*>(Component))
        {
            hv::ScenePrimitive Entry;
            Entry.Component = Mesh;
            Entry.WorldTransform = Mesh->GetComponentTransform();
            Entry.Triangles = Mesh->GetTriangleCount();
            Scene.Primitives.push_back(Entry);
        }
}
}

int main()
{
    std::string Error;
    if (!hv::ClassRegistry::Get().ProcessRecords(Error))
    {
        std::fprintf(stderr, "weapon_effects_draw_bench: %s\n", Error.c_str());
        return 1;
    }
    const FZvkBenchWindow Window = ZvkOpenBenchWindow("weapon_effects_draw_bench", 1280, 720, Error);
    if (!Window.Renderer)
    {
        std::fprintf(stderr, "weapon_effects_draw_bench: %s\n", Error.c_str());
        return 1;
    }
    const auto Course = MakeBenchCourse();
    hv::SceneViewFamily Family;
    // Behind the block of projectiles, looking along their flight.
    Family.Views.push_back({{-400.0, 140.0, 0.0}, {0.0, 0.0, 0.0}, 90.0f, -1.0f});
    const zvk_player_state State = SixtyFourProjectiles();

    constexpr int Frames = 240;
    const auto TimeFrames = [&](const char* What, bool bRemake)
    {
        FBenchStage Stage;
        hv::Actor* Owner = Stage.Owner;
        FBenchHost Host(Course.get(), Owner);
        FZvkGameWeapons Weapons(Host, std::make_shared<FSilentVoices>(), true);
        hv::SceneContents Scene;
        const auto Tick = [&](int Frame)
        {
            if (Frame % 60 == 0)
            {
                Weapons.HandleWeaponEvents(State);
                for (int32_t i = 0; i < 16; ++i)
                    Weapons.PlayGunShotEffects(i % 8, {0, 0, 0}, {1000, 10.0 * i, 0}, {-1, 0, 0}, true, false, true);
            }
            Weapons.ReloadGun(8);
            Weapons.TickEffects(1.0f / 120.0f);
            if (bRemake)
                RemakeSections(*Owner);
            DescribeMeshes(*Owner, Scene);
        };
        Tick(0);
        const FZvkFrameRun Run = ZvkTimeSceneFrames(*Window.Renderer, Family, Scene, Frames, Tick);
        std::printf("weapon_effects_draw_bench: %s, %zu projectiles, %zu meshes, %dx%d, %d frames in %.3f s: %.3f ms a frame\n", What,
                    Weapons.GetProjectiles().size(), Scene.Primitives.size(), Run.Width, Run.Height, Frames, Run.Seconds, 1000.0 * Run.Seconds / Frames);
        Scene = {};
    };
    TimeFrames("sections made anew each frame", true);
    TimeFrames("sections updated in place", false);
    TimeFrames("sections made anew each frame", true);
    TimeFrames("sections updated in place", false);
    return 0;
}
