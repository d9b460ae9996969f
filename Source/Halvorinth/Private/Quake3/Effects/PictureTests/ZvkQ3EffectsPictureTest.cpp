// A plasma ball and a bullet's tracer drawn for real through the Quake III
// effects, added over a grey wall.
#include "Game/Quake3/Public/Tests/ZvkQ3ScriptRuntime.h"
#include "Game/Quake3/Public/ZvkQ3Effects.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Render/Tests/ZvkRenderTestScene.h"
#include "Platform/Render/ZvkImageFiles.h"

#include <algorithm>
#include <filesystem>

namespace
{
const char* const Scripts = R"(
textures/fx/wall
{
	{
		map textures/fx/grey.tga
	}
}
sprites/plasma1
{
	{
		map sprites/orange.tga
		blendfunc add
	}
}
gfx/misc/tracer
{
	{
		map gfx/misc/green.tga
		blendfunc add
	}
}
)";

// The first draw of the effects' generator (seed 85146193), worked from
// its formula.
double FirstDraw()
{
    const uint32_t Seed = 85146193u * 196314165u + 907633515u;
    return static_cast<double>(Seed >> 9) / 8388608.0;
}

class FZvkQ3EffectsPictureTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        if (IsSkipped())
            return;
        Archive.Mount({{"scripts/fx.shader", Scripts, 8},
                       {"textures/fx/grey.tga", ZvkSolidTga(2, 2, {64, 64, 64, 255}), 0},
                       {"sprites/orange.tga", ZvkSolidTga(2, 2, {0, 128, 255, 255}), 0},
                       {"gfx/misc/green.tga", ZvkSolidTga(2, 2, {0, 100, 0, 255}), 0}});
        Owner = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
        Effects = Owner->NewComponent<UZvkQ3Effects>("Q3Effects");
        Effects->SetRuntimeSource([this] { return Archive.Runtime.get(); });
        Effects->RegisterComponent();
    }

    void TearDown() override
    {
        World.EndPlay(hv::EndPlayReason::Quit);
        RenderTest::TearDown();
    }

    void DrawWithEffects()
    {
        DescribeScene();
        for (const auto& Mesh : Effects->GetCreatedMeshes())
            if (const hv::ProceduralMeshComponent* Live = Mesh.Get(); Live && Live->IsVisible())
            {
                hv::ScenePrimitive Entry;
                Entry.ComponentName = Live->GetName();
                Entry.WorldTransform = Live->GetComponentTransform();
                Entry.Component = Live;
                Scene.Primitives.push_back(Entry);
            }
        Renderer->BeginFrame(++Frame);
        Renderer->RenderScene(Family, Scene);
        Renderer->EndFrame();
    }

    FZvkQ3ScriptArchive Archive;
    hv::World World;
    hv::Actor* Owner = nullptr;
    UZvkQ3Effects* Effects = nullptr;
};
}

// The camera at the origin looks along +x at a grey wall 200 ahead; at
// x = 150 a pixel spans 300 / 64 units. Scale 3: the plasma ball at
// (150, -80, -60) is 96 units square round pixel (15, 44); the tracer
// runs along y at z = 60 (row 19), 30 units high, from 50 + r x 140
// units past the muzzle (150, -300, 60) to its end (150, 300, 60). Both
// add their texture to the wall: grey 64 plus orange (255, 128, 0) clamps
// to (255, 192, 64), plus green (0, 100, 0) gives (64, 164, 64).
TEST_F(FZvkQ3EffectsPictureTest, PlasmaAndTracerAddTheirLightOverTheWall)
{
    const FZvkQ3Materials Wall = Archive.Runtime->MakeMaterials("textures/fx/wall");
    ASSERT_EQ(Wall.size(), 1u);
    AddQuad(200, 0, 0, 250, Wall[0]);
    const hv::Vector3 View{0, 0, 0};
    const FZvkQ3ProjectileInput Plasma{7, 2, {150, -80, -60}, {300, 0, 0}, 3000, false};
    Effects->UpdateFromState({}, 0.0f, View, {0, 1, 0}, {0, 0, 1}, 3.0f, 0.0f);
    Effects->SpawnBrass({150, -300, 60}, {150, 300, 60}, {}, false, 0.0f, true);
    Effects->UpdateFromState({Plasma}, 0.016f, View, {0, 1, 0}, {0, 0, 1}, 3.0f, 0.0f);
    DrawWithEffects();
    hv::Image Picture;
    ASSERT_TRUE(Renderer->ReadPixels(Picture.Rgba, Picture.Width, Picture.Height));
    std::string Error;
    EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / "q3_effects_plasma_tracer.png").string(), Picture, Error)) << Error;

    const double TracerStart = -300.0 + 3.0 * (50.0 + FirstDraw() * 140.0);
    const double Middle = (std::max(TracerStart, -150.0) + 150.0) / 2.0;
    const int32_t TracerColumn = static_cast<int32_t>(32.0 + Middle / 150.0 * 32.0);
    ExpectColor(PixelAt(15, 44), 255, 192, 64, "the plasma ball");
    ExpectColor(PixelAt(TracerColumn, 19), 64, 164, 64, "the tracer");
    ExpectColor(PixelAt(50, 44), 64, 64, 64, "the wall beside the ball");
    ExpectColor(PixelAt(TracerColumn, 30), 64, 64, 64, "the wall below the tracer");
    if (TracerStart > -150.0)
        ExpectColor(PixelAt(static_cast<int32_t>(32.0 + (TracerStart - 15.0) / 150.0 * 32.0) - 1, 19), 64, 64, 64, "the wall before the tracer starts");

    // Drawn once: the next frame shows the wall there again.
    Effects->UpdateFromState({Plasma}, 0.016f, View, {0, 1, 0}, {0, 0, 1}, 3.0f, 0.0f);
    DrawWithEffects();
    ExpectColor(PixelAt(TracerColumn, 19), 64, 64, 64, "the tracer's second frame");
    EXPECT_TRUE(Renderer->GetProblems().empty()) << Renderer->GetProblems().front();
}
