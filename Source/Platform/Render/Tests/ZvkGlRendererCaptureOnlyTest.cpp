#include "ZvkRenderTestScene.h"

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;
}

// A figure in front of a mirror. The camera looks along X; the figure, a
// blue quad 50 ahead with half size 10, covers 10 / 50 x 32 = 6.4 pixels
// each side of the centre. The mirror is a screen 100 ahead, centred 60 to
// the right with half size 30, so it spans 9.6 to 28.8 pixels right of the
// centre. Its capture stands 10 before the figure, which then fills the
// capture's whole picture. A figure left out of the main pass is seen in
// the mirror only; one the capture leaves out, in the main view only.
TEST_F(RenderTest, APrimitiveLeftOutOfTheMainPassIsSeenOnlyInSceneCaptures)
{
    WriteMaterial("M_Blue", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 0, 1]}}})");
    WriteMaterial("M_Planar", R"({"Family": "PlanarReflection", "Inputs": {"MirrorFlip": {"Parameter": "Flip"},
                                  "ReflectionTexture": {"Parameter": "Reflection"}}})");
    const auto Target = hv::NewSharedObject<hv::TextureRenderTarget2D>(nullptr, "Reflection");
    Target->InitAutoFormat(Size, Size);
    auto& Capture = AddComponent<hv::SceneCaptureComponent2D>();
    Capture.TextureTarget = Target;
    Capture.SetRelativeLocation({40.0, 0.0, 0.0});
    Scene.Captures = {&Capture};
    hv::ProceduralMeshComponent& Figure = AddQuad(50, 0, 0, 10, Material("M_Blue"));
    const auto Planar = hv::MaterialInstanceDynamic::Create(Material("M_Planar"), nullptr);
    Planar->SetTextureParameterValue("Reflection", Target);
    Planar->SetScalarParameterValue("Flip", 0.0f);
    hv::ProceduralMeshComponent& Mirror = AddQuad(100, 60, 0, 30, Planar);

    struct Case
    {
        const char* What;
        bool bHiddenFromCapture;
        bool bMainPass;
        bool bSeenDirectly;
        bool bSeenInMirror;
    } Cases[] = {
        {"an ordinary figure", false, true, true, true},
        {"a figure for captures only", false, false, false, true},
        {"a figure the capture leaves out", true, true, true, false},
    };
    for (const Case& Each : Cases)
    {
        Capture.HiddenComponents = {&Mirror};
        if (Each.bHiddenFromCapture)
            Capture.HiddenComponents.push_back(&Figure);
        Figure.SetRenderInMainPass(Each.bMainPass);
        DrawFrame();
        SavePicture(std::string("capture_only_") + (Each.bMainPass ? "main" : "captures") + (Each.bHiddenFromCapture ? "_uncaptured" : ""));
        const auto Expect = [&](int32_t X, bool bBlue, const char* Where) {
            ExpectColor(PixelAt(X, Centre), 0, 0, bBlue ? 255 : 0, std::string(Each.What) + ": " + Where);
        };
        Expect(Centre, Each.bSeenDirectly, "centre");
        Expect(Centre - 5, Each.bSeenDirectly, "5 pixels left");
        Expect(Centre + 19, Each.bSeenInMirror, "in the mirror, 19 pixels right");
        Expect(Centre - 19, false, "19 pixels left, beside everything");
    }
}
