// The weapon effects' draw cost with all 64 projectile slots live: every
// frame the effects tick (streaks and rings of the 64 projectiles, the
// gun's tracers, marks and casings, and the rocket and plasma effects of 64
// rockets and 64 bolts) and their meshes are drawn into a small hidden
// window (llvmpipe under Xvfb), so that the buffers' cost shows rather than
// the filling of pixels; a plain timed run. Timed with every effect section
// made anew each frame (new GL buffers each time) and as the effects write
// them now, in place where a section's size is the same as the frame
// before; each twice, alternately.
// Target: the in-place runs faster than the ones made anew.
#include "bench_gl.h"
#include "bench_weapons.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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
    const FZvkBenchWindow Window = ZvkOpenBenchWindow("weapon_effects_draw_bench", 320, 180, Error);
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
    AddEnergyMaterialStandIns();

    constexpr int Frames = 240;
    const auto TimeFrames = [&](const char* What, bool bRemake)
    {
        FBenchStage Stage;
        hv::Actor* Owner = Stage.Owner;
        FBenchHost Host(Course.get(), Owner);
        FZvkGameWeapons Weapons(Host, std::make_shared<FSilentVoices>(), true);
        auto* Rockets = Owner->NewComponent<UZvkRocketProjectileEffects>("Rockets");
        Rockets->RegisterComponent();
        auto* Plasma = Owner->NewComponent<UZvkPlasmaEffects>("Plasma");
        Plasma->RegisterComponent();
        std::vector<FZvkProjectileSample> Flying = SixtyFourSamples();
        hv::SceneContents Scene;
        const auto Tick = [&](int Frame)
        {
            ZvkStepWeaponFrame(Weapons, State, Frame);
            for (FZvkProjectileSample& Each : Flying)
                Each.Position.X += 900.0 / 120.0;
            const hv::Vector3 Eye = Family.Views[0].Location;
            Rockets->Update(Flying, 1.0f / 120.0f, Eye, {0, 1, 0}, {0, 0, 1}, 1.0f);
            Plasma->Update(Flying, 1.0f / 120.0f, Eye, {0, 1, 0}, {0, 0, 1}, 1.0f);
            if (bRemake)
                RemakeSections(*Owner);
            DescribeMeshes(*Owner, Scene);
        };
        Tick(0);
        const FZvkFrameRun Run = ZvkTimeSceneFrames(*Window.Renderer, Family, Scene, Frames, Tick);
        std::printf("weapon_effects_draw_bench: %s, %zu projectiles and 64 rockets and bolts, %zu meshes, %dx%d, %d frames in %.3f s: %.3f ms a frame\n", What,
                    Weapons.GetProjectiles().size(), Scene.Primitives.size(), Run.Width, Run.Height, Frames, Run.Seconds, 1000.0 * Run.Seconds / Frames);
        Scene = {};
    };
    for (int Round = 0; Round < 2; ++Round)
    {
        TimeFrames("sections made anew each frame", true);
        TimeFrames("sections updated in place", false);
    }
    return 0;
}
