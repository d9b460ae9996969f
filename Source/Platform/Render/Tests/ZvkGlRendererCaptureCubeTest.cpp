// Surfaces that reflect what the nearest sphere capture saw round it.
#include "ZvkRenderTestScene.h"

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Scene/ZvkReflectionCapture.h"

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;

class CaptureCubeTest : public RenderTest
{
protected:
    hv::SphereReflectionCaptureComponent* AddCapture(const hv::Vector3& At)
    {
        hv::Actor* Holder = Where.AddActor(std::make_unique<hv::Actor>(), {}, {});
        auto* Capture = Holder->NewComponent<hv::SphereReflectionCaptureComponent>("Capture");
        Capture->SetUsingAbsoluteLocation(true);
        Capture->SetWorldLocation(At);
        Capture->RegisterComponent();
        return Capture;
    }

    // A frame with the world's captures that are asked for drawn first.
    void DrawWithCaptures()
    {
        Scene.Captures.clear();
        hv::AddReflectionCaptureViews(Where, Scene);
        DrawFrame();
        hv::FinishReflectionCaptures(Where, *Renderer);
    }

    void TearDown() override
    {
        Where.EndPlay(hv::EndPlayReason::Quit);
        RenderTest::TearDown();
    }

    hv::World Where;
};
}

// A capture at the origin; 300 behind it a wall of red (y below 0) and
// blue (y above 0) halves. The camera at (-100, 0, 0) looks along +x at a
// reflecting quad at x = 100: the view bounces straight back (-1, 0, 0),
// onto the -x face. A pixel right of the centre bounces towards +y, so the
// blue half, as a mirror shows what is behind on the same side; one to the
// left the red half. Half reflecting over a base of (0, 1, 0) gives
// 0.5 green + 0.5 the wall.
TEST_F(CaptureCubeTest, SurfacesReflectTheNearestCaptureAlongTheBouncedView)
{
    WriteMaterial("M_Red", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [1, 0, 0, 1]}}})");
    WriteMaterial("M_Blue", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 0, 1, 1]}}})");
    WriteMaterial("M_Shiny", R"({"Family": "CaptureReflection", "Inputs": {"BaseColor": {"Parameter": "Base"},
                                 "ReflectionAmount": {"Parameter": "Amount"}}})");
    AddQuad(-300, -150, 0, 150, Material("M_Red"));
    AddQuad(-300, 150, 0, 150, Material("M_Blue"));
    const auto Shiny = hv::MaterialInstanceDynamic::Create(Material("M_Shiny"), nullptr);
    AddQuad(100, 0, 0, 100, Shiny);
    Family.Views[0].Location = {-100, 0, 0};

    DrawWithCaptures();
    ExpectColor(PixelAt(Centre, Centre), 0, 0, 0, "no capture yet: black");

    AddCapture({0, 0, 0});
    hv::UpdateReflectionCaptures(Where);
    DrawWithCaptures();
    // A capture far off, drawn after the near one, sees nothing there.
    AddCapture({0, 5000, 0});
    hv::UpdateReflectionCaptures(Where);
    DrawWithCaptures();
    DrawWithCaptures();
    ExpectColor(PixelAt(Centre + 12, Centre), 0, 0, 255, "right of the centre: the blue half");
    ExpectColor(PixelAt(Centre - 12, Centre), 255, 0, 0, "left of the centre: the red half");

    Shiny->SetVectorParameterValue("Base", {0, 1, 0, 1});
    Shiny->SetScalarParameterValue("Amount", 0.5f);
    DrawWithCaptures();
    ExpectColor(PixelAt(Centre + 12, Centre), 0, 128, 128, "half the blue over green");
    EXPECT_TRUE(Renderer->GetProblems().empty()) << Renderer->GetProblems().front();
}

// The same reflecting quad, but in a mesh whose origin stands by a second
// capture 5000 off, where nothing is seen: the surface still reflects the
// capture nearest to itself, not the one nearest to its mesh's origin.
TEST_F(CaptureCubeTest, EachSurfaceReflectsTheCaptureNearestToItself)
{
    WriteMaterial("M_Red", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [1, 0, 0, 1]}}})");
    WriteMaterial("M_Mirror", R"({"Family": "CaptureReflection", "Inputs": {"ReflectionAmount": {"Default": 1}}})");
    AddQuad(-300, 0, 0, 300, Material("M_Red"));
    hv::ProceduralMeshComponent& Far = AddQuad(100, -5000, 0, 100, Material("M_Mirror"));
    Far.SetRelativeLocation({0.0, 5000.0, 0.0});
    Family.Views[0].Location = {-100, 0, 0};
    AddCapture({0, 0, 0});
    AddCapture({0, 5000, 0});
    hv::UpdateReflectionCaptures(Where);
    DrawWithCaptures();
    DrawWithCaptures();
    ExpectColor(PixelAt(Centre, Centre), 255, 0, 0, "the red wall behind, seen by the near capture");
}
