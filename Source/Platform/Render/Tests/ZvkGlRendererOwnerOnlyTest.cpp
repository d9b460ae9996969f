#include "ZvkRenderTestScene.h"

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;
}

// The mirror scene of the capture-only test: a blue figure 50 ahead covers
// the centre of the main view, and seen in the mirror (a screen 100 ahead,
// 60 to the right) it fills the mirror's capture, which shows 19 pixels
// right of the centre. The figure belongs to a racer's held-weapon actor,
// which belongs to the racer. Marked for its owner only, it shows in the
// views of that actor or the racer, and in captures they own; never to a
// stranger, nor to a view that names no one.
TEST_F(RenderTest, AnOwnerOnlyPrimitiveShowsInItsOwnersViewsAlone)
{
    WriteMaterial("M_Blue", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 0, 1]}}})");
    WriteMaterial("M_Planar", R"({"Family": "PlanarReflection", "Inputs": {"MirrorFlip": {"Parameter": "Flip"},
                                  "ReflectionTexture": {"Parameter": "Reflection"}}})");
    const std::unique_ptr<hv::Actor> Racer = hv::NewObject<hv::Actor>(nullptr, "Racer");
    const std::unique_ptr<hv::Actor> Held = hv::NewObject<hv::Actor>(nullptr, "Held");
    const std::unique_ptr<hv::Actor> Stranger = hv::NewObject<hv::Actor>(nullptr, "Stranger");
    Held->SetOwner(Racer.get());

    const auto Target = hv::NewSharedObject<hv::TextureRenderTarget2D>(nullptr, "Reflection");
    Target->InitAutoFormat(Size, Size);
    const auto Planar = hv::MaterialInstanceDynamic::Create(Material("M_Planar"), nullptr);
    Planar->SetTextureParameterValue("Reflection", Target);
    Planar->SetScalarParameterValue("Flip", 0.0f);
    hv::ProceduralMeshComponent& Mirror = AddQuad(100, 60, 0, 30, Planar);

    hv::ProceduralMeshComponent* Figure = Held->NewComponent<hv::ProceduralMeshComponent>("Figure");
    hv::ProceduralMeshSection Quad;
    Quad.Vertices = {{50, -10, -10}, {50, 10, -10}, {50, 10, 10}, {50, -10, 10}};
    Quad.Triangles = {0, 1, 2, 0, 2, 3};
    Quad.Normals.assign(4, {-1.0, 0.0, 0.0});
    Figure->CreateMeshSection(0, std::move(Quad));
    Figure->SetMaterial(0, Material("M_Blue"));

    // One mirror capture for each holder, and one of no one's.
    const auto SetUpCapture = [&](hv::SceneCaptureComponent2D& Capture)
    {
        Capture.TextureTarget = Target;
        Capture.SetRelativeLocation({40.0, 0.0, 0.0});
        Capture.HiddenComponents = {&Mirror};
        return &Capture;
    };
    const hv::SceneCaptureComponent2D* RacerCapture = SetUpCapture(*Racer->NewComponent<hv::SceneCaptureComponent2D>("Mirror"));
    const hv::SceneCaptureComponent2D* HeldCapture = SetUpCapture(*Held->NewComponent<hv::SceneCaptureComponent2D>("Mirror"));
    const hv::SceneCaptureComponent2D* StrangerCapture = SetUpCapture(*Stranger->NewComponent<hv::SceneCaptureComponent2D>("Mirror"));
    const hv::SceneCaptureComponent2D* UnownedCapture = SetUpCapture(AddComponent<hv::SceneCaptureComponent2D>());

    struct FCase
    {
        const char* What;
        bool bOnlyOwnerSee;
        const hv::Actor* Viewer;
        const hv::SceneCaptureComponent2D* Capture;
        bool bSeenDirectly;
        bool bSeenInMirror;
    };
    const FCase Cases[] = {
        {"an ordinary figure before a stranger", false, Stranger.get(), StrangerCapture, true, true},
        {"an ordinary figure before no one", false, nullptr, UnownedCapture, true, true},
        {"its own actor's view", true, Held.get(), HeldCapture, true, true},
        {"the racer's view and mirror", true, Racer.get(), RacerCapture, true, true},
        {"the racer's view, a stranger's mirror", true, Racer.get(), StrangerCapture, true, false},
        {"a stranger's view, the racer's mirror", true, Stranger.get(), RacerCapture, false, true},
        {"a view of no one", true, nullptr, UnownedCapture, false, false},
    };
    for (const FCase& Case : Cases)
    {
        Scene.Captures = {Case.Capture};
        Figure->SetOnlyOwnerSee(Case.bOnlyOwnerSee);
        Family.Views[0].Viewer = Case.Viewer;

        DescribeScene();
        hv::ScenePrimitive Entry;
        Entry.ComponentName = Figure->GetName();
        Entry.WorldTransform = Figure->GetComponentTransform();
        Entry.Component = Figure;
        Scene.Primitives.push_back(Entry);
        Renderer->BeginFrame(++Frame);
        Renderer->RenderScene(Family, Scene);
        Renderer->EndFrame();
        EXPECT_EQ(glGetError(), 0u);
        SavePicture(std::string("owner_only_") + std::to_string(&Case - Cases));

        const auto Expect = [&](int32_t X, bool bBlue, const char* Where)
        { ExpectColor(PixelAt(X, Centre), 0, 0, bBlue ? 255 : 0, std::string(Case.What) + ": " + Where); };
        Expect(Centre, Case.bSeenDirectly, "centre");
        Expect(Centre + 19, Case.bSeenInMirror, "in the mirror, 19 pixels right");
        Expect(Centre - 19, false, "19 pixels left, beside everything");
    }
    Scene = {};
}
