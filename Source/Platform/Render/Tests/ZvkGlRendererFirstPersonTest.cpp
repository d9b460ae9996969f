#include "ZvkRenderTestScene.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;
const char* const Red = R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [1, 0, 0]}}})";
const char* const Green = R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 1, 0]}}})";

// How far from the centre, in pixels, a point Half to the side at Distance
// ahead is seen with a horizontal field of view.
double SeenOffset(double Half, double Distance, double FovDegrees)
{
    return Half / Distance * (RenderTest::Size / 2.0) / std::tan(FovDegrees * std::numbers::pi / 360.0);
}
}

// A wall 100 ahead, and a quad 200 ahead behind it (half size 50). The
// view sees at 90 degrees; its first-person field of view is 45 degrees,
// so a first-person quad spans SeenOffset(50, 200, 45) = 19.3 pixels each
// side where a plain one would span 8. Only the first-person scale brings
// it in front of the wall: 200 x 0.1 is nearer than 100.
TEST_F(RenderTest, FirstPersonPrimitivesDrawWithTheirOwnFieldOfViewAndNearerTheEye)
{
    ASSERT_GT(SeenOffset(50, 200, 45), 15.5);
    ASSERT_LT(SeenOffset(50, 200, 45), 24.5);
    ASSERT_LT(SeenOffset(50, 200, 90), 15.5);
    WriteMaterial("M_Red", Red);
    WriteMaterial("M_Green", Green);
    AddQuad(100, 0, 0, 200, Material("M_Red"));
    hv::ProceduralMeshComponent& Held = AddQuad(200, 0, 0, 50, Material("M_Green"));
    Family.Views[0].FirstPersonFieldOfView = 45.0f;

    struct Case
    {
        const char* What;
        hv::FirstPersonPrimitive Type;
        float Scale;
        bool bCentreGreen;
        bool bInnerGreen;
    } Cases[] = {
        {"a plain primitive stays behind the wall", hv::FirstPersonPrimitive::None, 0.1f, false, false},
        {"scale 1 leaves it behind the wall", hv::FirstPersonPrimitive::FirstPerson, 1.0f, false, false},
        {"scaled nearer, seen at 45 degrees", hv::FirstPersonPrimitive::FirstPerson, 0.1f, true, true},
    };
    for (const Case& Each : Cases)
    {
        Held.FirstPersonPrimitiveType = Each.Type;
        Family.Views[0].FirstPersonScale = Each.Scale;
        DrawFrame();
        const auto ColourAt = [&](int32_t X) { return PixelAt(X, Centre); };
        const auto Expect = [&](int32_t X, bool bGreen, const char* Where) {
            ExpectColor(ColourAt(X), bGreen ? 0 : 255, bGreen ? 255 : 0, 0, std::string(Each.What) + ": " + Where);
        };
        Expect(Centre, Each.bCentreGreen, "centre");
        Expect(Centre + 15, Each.bInnerGreen, "15 pixels right");
        Expect(Centre - 16, Each.bInnerGreen, "16 pixels left");
        Expect(Centre + 24, false, "24 pixels right");
    }
}

// Other primitives keep the view's own field of view.
TEST_F(RenderTest, AFirstPersonFieldOfViewOfTheViewLeavesOtherPrimitivesAlone)
{
    WriteMaterial("M_Green", Green);
    AddQuad(200, 0, 0, 50, Material("M_Green"));
    Family.Views[0].FirstPersonFieldOfView = 45.0f;
    Family.Views[0].FirstPersonScale = 0.1f;
    DrawFrame();
    ExpectColor(PixelAt(Centre + 6, Centre), 0, 255, 0, "within SeenOffset(50, 200, 90) = 8 pixels");
    ExpectColor(PixelAt(Centre + 12, Centre), 0, 0, 0, "beyond it");
}

// A capture behind the camera looks at red and green halves, shown on a
// screen quad; a first-person blue quad right before the capture stays
// out of its picture, so the red half still shows.
TEST_F(RenderTest, ScenesCapturesLeaveFirstPersonPrimitivesOut)
{
    WriteMaterial("M_Red", Red);
    WriteMaterial("M_Green", Green);
    WriteMaterial("M_Blue", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 0, 1]}}})");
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
    AddQuad(-500, -250, 0, 250, Material("M_Red"));
    AddQuad(-500, 250, 0, 250, Material("M_Green"));
    hv::ProceduralMeshComponent& Held = AddQuad(-900, 0, 0, 400, Material("M_Blue"));
    const auto Planar = hv::MaterialInstanceDynamic::Create(Material("M_Planar"), nullptr);
    Planar->SetTextureParameterValue("Reflection", Target);
    Planar->SetScalarParameterValue("Flip", 0.0f);
    hv::ProceduralMeshComponent& Screen = AddQuad(100, 0, 0, 100, Planar);
    Capture.HiddenComponents = {&Screen};

    DrawFrame();
    ExpectColor(PixelAt(8, Centre), 0, 0, 255, "a plain quad before the capture covers its view");
    Held.FirstPersonPrimitiveType = hv::FirstPersonPrimitive::FirstPerson;
    Capture.CaptureScene();
    DrawFrame();
    ExpectColor(PixelAt(8, Centre), 255, 0, 0, "the first-person quad is left out");
}

// A white wall 150 ahead under a grey sky light of 0.5, with ambient
// occlusion (radius 85), and a first-person white quad 100 ahead, half size
// 20, seen through a 120-degree first-person lens: on screen it spans
// SeenOffset(20, 100, 120) = 3.7 pixels each side, where the view's own
// 90-degree lens would put it at 6.4. The occlusion is the world's alone:
// the wall between 4.5 and 6 pixels out (where the quad would stand through
// the view's lens, 50 before the wall) is as open as the wall far away,
// and the quad shows its whole sky light, 0.5.
TEST_F(RenderTest, AmbientOcclusionLeavesFirstPersonPrimitivesOut)
{
    ASSERT_LT(SeenOffset(20, 100, 120), 4.0);
    ASSERT_GT(SeenOffset(20, 100, 90), 6.0);
    WriteMaterial("M_White", R"({"Family": "LitSurface", "Inputs": {"BaseColor": {"Default": [1, 1, 1, 1]}}})");
    AddQuad(150, 0, 0, 400, Material("M_White"));
    hv::ProceduralMeshComponent& Held = AddQuad(100, 0, 0, 20, Material("M_White"));
    Held.FirstPersonPrimitiveType = hv::FirstPersonPrimitive::FirstPerson;
    hv::SkyLightComponent& Sky = AddComponent<hv::SkyLightComponent>();
    Sky.LightColor = {0.5f, 0.5f, 0.5f, 1.0f};
    Scene.Lights = {LightOf(Sky)};
    Family.Views[0].FirstPersonFieldOfView = 120.0f;
    Family.PostProcess.AmbientOcclusionIntensity = 1.0f;
    Family.PostProcess.AmbientOcclusionRadius = 85.0f;
    Family.Quality = hv::RenderQuality::Epic;
    DrawFrame();
    SavePicture("render_first_person_occlusion");
    ASSERT_GT(Renderer->GetFrameStats().OcclusionWidth, 0) << "the occlusion is worked out";
    const int Open = PixelAt(4, Centre)[0];
    EXPECT_NEAR(Open, 128, 2) << "the open wall keeps its sky light";
    ExpectColor(PixelAt(Centre, Centre), 128, 128, 128, "the first-person quad, unoccluded");
    for (const int32_t Offset : {5, -6})
    {
        ExpectColor(PixelAt(Centre + Offset, Centre), Open, Open, Open, "the wall " + std::to_string(Offset) + " pixels across");
        ExpectColor(PixelAt(Centre, Centre + Offset), Open, Open, Open, "the wall " + std::to_string(Offset) + " pixels down");
    }
}
