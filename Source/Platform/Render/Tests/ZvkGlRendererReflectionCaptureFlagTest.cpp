// Primitives kept out of sphere reflection captures: a racer passing a
// capture must not stay painted into every shiny surface round it.
#include "ZvkRenderTestScene.h"

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Scene/ZvkReflectionCapture.h"

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;
}

// Seen from the origin along -x: a green quad at x = -150 before a red wall
// at x = -300. The camera at (-100, 0, 0) looks along +x at a screen at
// x = 100. As a full mirror, the screen's centre bounces the view straight
// back onto the -x face of a sphere capture at the origin; as a picture, it
// shows a plain scene capture standing at the origin and looking along -x.
// Kept out of reflection captures, the green quad leaves the sphere
// capture, which then shows the red wall, and stays in the plain one.
TEST_F(RenderTest, SphereCapturesLeaveOutWhatIsKeptFromThemAndOtherCapturesDoNot)
{
    WriteMaterial("M_Red", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [1, 0, 0, 1]}}})");
    WriteMaterial("M_Green", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 1, 0, 1]}}})");
    WriteMaterial("M_Mirror", R"({"Family": "CaptureReflection", "Inputs": {"ReflectionAmount": {"Default": 1}}})");
    WriteMaterial("M_Picture", R"({"Family": "Unlit", "Inputs": {"Texture": {"Parameter": "Seen"}}})");
    AddQuad(-300, 0, 0, 300, Material("M_Red"));
    hv::ProceduralMeshComponent& Racer = AddQuad(-150, 0, 0, 40, Material("M_Green"));
    hv::ProceduralMeshComponent& Screen = AddQuad(100, 0, 0, 100, Material("M_Mirror"));
    Family.Views[0].Location = {-100, 0, 0};

    const auto Target = hv::NewSharedObject<hv::TextureRenderTarget2D>(nullptr, "Seen");
    Target->InitAutoFormat(Size, Size);
    auto& Plain = AddComponent<hv::SceneCaptureComponent2D>();
    Plain.TextureTarget = Target;
    Plain.SetRelativeRotation({0.0, 180.0, 0.0});
    Plain.bCaptureEveryFrame = true;
    const auto Picture = hv::MaterialInstanceDynamic::Create(Material("M_Picture"), nullptr);
    Picture->SetTextureParameterValue("Seen", Target);

    struct FCase
    {
        const char* What;
        bool bSphereCapture;
        bool bVisibleInReflections;
        int Red;
        int Green;
        const char* Picture;
    };
    const FCase Cases[] = {
        {"a sphere capture sees the racer", true, true, 0, 255, "reflection_capture_racer"},
        {"a sphere capture leaves out the racer kept from it", true, false, 255, 0, "reflection_capture_no_racer"},
        {"a plain capture sees the racer kept from reflections", false, false, 0, 255, "plain_capture_racer"},
    };
    for (const FCase& Case : Cases)
    {
        hv::World Where;
        Racer.SetVisibleInReflectionCaptures(Case.bVisibleInReflections);
        Screen.SetMaterial(0, Case.bSphereCapture ? Material("M_Mirror") : Picture);
        if (Case.bSphereCapture)
        {
            hv::Actor* Holder = Where.AddActor(std::make_unique<hv::Actor>(), {}, {});
            auto* Sphere = Holder->NewComponent<hv::SphereReflectionCaptureComponent>("Capture");
            Sphere->SetUsingAbsoluteLocation(true);
            Sphere->SetWorldLocation({0, 0, 0});
            Sphere->RegisterComponent();
            hv::UpdateReflectionCaptures(Where);
        }
        for (int Frame = 0; Frame < 2; ++Frame)
        {
            Scene.Captures.clear();
            if (Case.bSphereCapture)
                hv::AddReflectionCaptureViews(Where, Scene);
            else
                Scene.Captures.push_back(&Plain);
            DrawFrame();
            hv::FinishReflectionCaptures(Where, *Renderer);
        }
        SavePicture(Case.Picture);
        ExpectColor(PixelAt(Centre, Centre), Case.Red, Case.Green, 0, Case.What);
        Where.EndPlay(hv::EndPlayReason::Quit);
    }
    EXPECT_TRUE(Renderer->GetProblems().empty()) << Renderer->GetProblems().front();
}
