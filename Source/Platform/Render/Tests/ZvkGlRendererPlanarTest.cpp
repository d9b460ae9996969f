// Planar reflections drawn where the fragment is on the screen, what a
// capture leaves out, captures on request, blended draw order by priority
// and the post-process gamma multiplier.
#include "ZvkRenderTestScene.h"

#include "Platform/Public/World/ZvkPostProcessComponent.h"

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;
}

// A capture target of the left half red, the right half green, shown on a
// quad over the whole view: unflipped each half where it was, flipped the
// halves swap.
TEST_F(RenderTest, PlanarReflectionSamplesTheTargetAtTheScreenPlace)
{
    WriteMaterial("M_Red", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [1, 0, 0, 1]}}})");
    WriteMaterial("M_Green", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 1, 0, 1]}}})");
    WriteMaterial("M_Planar", R"({"Family": "PlanarReflection", "Inputs": {"MirrorFlip": {"Parameter": "Flip"},
                                  "ReflectionTexture": {"Parameter": "Reflection"}}})");
    const auto Target = hv::NewSharedObject<hv::TextureRenderTarget2D>(nullptr, "Reflection");
    Target->InitAutoFormat(Size, Size);
    auto& Capture = AddComponent<hv::SceneCaptureComponent2D>();
    Capture.TextureTarget = Target;
    Capture.SetRelativeLocation({-1000.0, 0.0, 0.0});
    Capture.bCaptureEveryFrame = false;
    Capture.bCaptureOnMovement = false;
    Scene.Captures = {&Capture};
    // Behind the main camera: what the capture at x = -1000 sees.
    hv::ProceduralMeshComponent& Left = AddQuad(-500, -250, 0, 250, Material("M_Red"));
    AddQuad(-500, 250, 0, 250, Material("M_Green"));
    const auto Planar = hv::MaterialInstanceDynamic::Create(Material("M_Planar"), nullptr);
    Planar->SetTextureParameterValue("Reflection", Target);
    hv::ProceduralMeshComponent& Screen = AddQuad(100, 0, 0, 100, Planar);
    Capture.HiddenComponents = {&Screen};
    for (const float Flip : {0.0f, 1.0f})
    {
        Planar->SetScalarParameterValue("Flip", Flip);
        DrawFrame();
        const std::string What = Flip > 0.5f ? "flipped" : "as captured";
        ExpectColor(PixelAt(8, Centre), Flip > 0.5f ? 0 : 255, Flip > 0.5f ? 255 : 0, 0, What + ": the left");
        ExpectColor(PixelAt(56, Centre), Flip > 0.5f ? 255 : 0, Flip > 0.5f ? 0 : 255, 0, What + ": the right");
    }

    // Left out of the capture, the red quad leaves the target's clear
    // colour; only once asked does the capture draw again.
    Capture.HiddenComponents = {&Screen, &Left};
    Planar->SetScalarParameterValue("Flip", 0.0f);
    DrawFrame();
    ExpectColor(PixelAt(8, Centre), 255, 0, 0, "not asked to draw: the last picture stays");
    Capture.CaptureScene();
    DrawFrame();
    ExpectColor(PixelAt(8, Centre), 0, 0, 0, "asked: the hidden red quad is gone");
}

// Two half-transparent quads whose components both stand at the origin:
// equal distances keep the order they were added, red then blue; a lower
// priority for the blue one draws it first, and the red goes over it.
TEST_F(RenderTest, BlendedDrawsFollowTheirSortPriorityFirst)
{
    WriteMaterial("M_HalfRed", R"({"Family": "Unlit", "Blend": "Translucent", "Inputs": {"Color": {"Default": [1, 0, 0, 0.5]}}})");
    WriteMaterial("M_HalfBlue", R"({"Family": "Unlit", "Blend": "Translucent", "Inputs": {"Color": {"Default": [0, 0, 1, 0.5]}}})");
    hv::ProceduralMeshComponent& Red = AddQuad(100, 0, 0, 100, Material("M_HalfRed"));
    hv::ProceduralMeshComponent& Blue = AddQuad(200, 0, 0, 200, Material("M_HalfBlue"));
    DrawFrame();
    // Red over black gives 0.5 red, blue over it 0.25 red and 0.5 blue.
    ExpectColor(PixelAt(Centre, Centre), 64, 0, 128, "in the order added");
    Red.SetTranslucentSortPriority(-1);
    Blue.SetTranslucentSortPriority(-2);
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 128, 0, 64, "by priority");
}

// Linear 0.25 through gamma 1 x 2: 0.25^(1/2) = 0.5.
TEST_F(RenderTest, GammaMultiplierRaisesTheDisplayGamma)
{
    WriteMaterial("M_Quarter", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0.25, 0.25, 0.25, 1]}}})");
    AddQuad(100, 0, 0, 100, Material("M_Quarter"));
    for (const auto& [Multiplier, Expected] : {std::pair{1.0f, 64}, std::pair{2.0f, 128}})
    {
        Family.PostProcess.GammaMultiplier = Multiplier;
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), Expected, Expected, Expected, "multiplier " + std::to_string(Multiplier));
    }
    hv::PostProcessSettings Blended;
    hv::PostProcessSettings Volume;
    Volume.GammaMultiplier = 2.0f;
    hv::BlendPostProcess(Blended, Volume, 0.5f);
    EXPECT_FLOAT_EQ(Blended.GammaMultiplier, 1.5f);
}

// A capture drawn every frame only while shown draws at its first frame,
// then while the last frame's views drew a surface sampling its target:
// turned away from that surface it stops (a request still draws it), and
// the target keeps its picture. A plain capture beside it draws every frame.
TEST_F(RenderTest, CaptureDrawnOnlyWhileShownFollowsTheSurfaceThatShowsIt)
{
    WriteMaterial("M_Red", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [1, 0, 0, 1]}}})");
    WriteMaterial("M_Planar", R"({"Family": "PlanarReflection", "Inputs": {"MirrorFlip": {"Default": 0},
                                  "ReflectionTexture": {"Parameter": "Reflection"}}})");
    const auto Target = hv::NewSharedObject<hv::TextureRenderTarget2D>(nullptr, "Reflection");
    Target->InitAutoFormat(Size, Size);
    const auto Unread = hv::NewSharedObject<hv::TextureRenderTarget2D>(nullptr, "Unread");
    Unread->InitAutoFormat(Size, Size);
    auto& Shown = AddComponent<hv::SceneCaptureComponent2D>();
    auto& Plain = AddComponent<hv::SceneCaptureComponent2D>();
    for (auto* Each : {&Shown, &Plain})
    {
        Each->SetRelativeLocation({-1000.0, 0.0, 0.0});
        Each->bCaptureOnMovement = false;
    }
    Shown.TextureTarget = Target;
    Shown.bCaptureOnlyWhileShown = true;
    Plain.TextureTarget = Unread;
    Scene.Captures = {&Shown, &Plain};
    // Behind the main camera, where the capture at x = -1000 looks.
    hv::ProceduralMeshComponent& Red = AddQuad(-500, 0, 0, 500, Material("M_Red"));
    const auto Planar = hv::MaterialInstanceDynamic::Create(Material("M_Planar"), nullptr);
    Planar->SetTextureParameterValue("Reflection", Target);
    hv::ProceduralMeshComponent& Screen = AddQuad(100, 0, 0, 100, Planar);
    Plain.HiddenComponents = {&Screen};
    struct FStep
    {
        // 180 looks at the red quad, the screen behind the eye.
        double Yaw;
        bool bRequest;
        bool bDrawn;
        const char* What;
    };
    for (const FStep& Step : {FStep{0, false, true, "its first frame"}, FStep{0, false, true, "the screen drawn"},
                              FStep{180, false, true, "the last frame drew the screen"}, FStep{180, false, false, "turned away"},
                              FStep{180, true, true, "asked to draw"}, FStep{180, false, false, "turned away still"},
                              FStep{0, false, false, "back: the last frame drew no screen"}, FStep{0, false, true, "shown again"}})
    {
        Family.Views[0].Rotation.Yaw = Step.Yaw;
        // Only the asked-for picture leaves the red quad out: a capture
        // drawn at any other frame would bring it back.
        Shown.HiddenComponents = {&Screen};
        if (Step.bRequest)
        {
            Shown.HiddenComponents.push_back(&Red);
            Shown.CaptureScene();
        }
        DrawFrame();
        EXPECT_EQ(Renderer->GetFrameStats().CapturesDrawn, Step.bDrawn ? 2 : 1) << Step.What;
        if (Step.Yaw == 0.0)
            ExpectColor(PixelAt(Centre, Centre), Step.bRequest || !Step.bDrawn ? 0 : 255, 0, 0, std::string(Step.What) + ": the screen");
    }
}
