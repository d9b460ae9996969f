#include "ZvkRenderTestScene.h"

#include "Platform/Render/ZvkGlMatrices.h"

#include <cmath>
#include <numbers>

namespace
{
const char* const Red = R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [1, 0, 0]}}})";
const char* const Green = R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 1, 0]}}})";

// A capture at the origin looking along +x into a target of its own.
class CaptureLensTest : public RenderTest
{
protected:
    hv::SceneCaptureComponent2D& AddCapture(int32_t Width, int32_t Height)
    {
        Target = hv::NewSharedObject<hv::TextureRenderTarget2D>(nullptr, "Lens");
        Target->InitAutoFormat(Width, Height);
        auto& Capture = AddComponent<hv::SceneCaptureComponent2D>();
        Capture.TextureTarget = Target;
        Scene.Captures = {&Capture};
        return Capture;
    }

    // The target's colour at a pixel from the top left.
    hv::LinearColor TargetAt(int32_t X, int32_t Y)
    {
        std::vector<hv::LinearColor> Colours;
        EXPECT_TRUE(Renderer->ReadRenderTarget(*Target, Colours));
        return Colours.at(static_cast<size_t>(Y) * static_cast<size_t>(Target->SizeX) + static_cast<size_t>(X));
    }

    void ExpectTarget(int32_t X, int32_t Y, bool bGreen, const std::string& What)
    {
        const hv::LinearColor Seen = TargetAt(X, Y);
        EXPECT_NEAR(Seen.R, bGreen ? 0.0f : 1.0f, 0.01f) << What;
        EXPECT_NEAR(Seen.G, bGreen ? 1.0f : 0.0f, 0.01f) << What;
    }

    std::shared_ptr<hv::TextureRenderTarget2D> Target;
};
}

// A red wall 100 ahead and a green quad of half size 50 at 200, behind it.
// The capture sees at 90 degrees; with a first-person field of view of 45
// a first-person quad spans 50 / 200 x 32 / tan(22.5) = 19.3 pixels each
// side of the centre, and its scale 0.1 draws it 20 ahead, before the wall.
// Without its own first-person field of view the capture leaves it out.
TEST_F(CaptureLensTest, ACaptureWithAFirstPersonLensDrawsFirstPersonPrimitivesThroughIt)
{
    WriteMaterial("M_Red", Red);
    WriteMaterial("M_Green", Green);
    AddQuad(100, 0, 0, 200, Material("M_Red"));
    AddQuad(200, 0, 0, 50, Material("M_Green")).FirstPersonPrimitiveType = hv::FirstPersonPrimitive::FirstPerson;
    hv::SceneCaptureComponent2D& Capture = AddCapture(Size, Size);
    Capture.FirstPersonFieldOfView = 45.0f;
    Capture.FirstPersonScale = 0.1f;
    struct Case
    {
        const char* What;
        bool bFieldOfView;
        bool bScale;
        bool bSeen;
    } Cases[] = {
        {"no first-person lens leaves it out", false, true, false},
        {"its field of view alone leaves it behind the wall", true, false, false},
        {"field of view and scale draw it before the wall", true, true, true},
    };
    constexpr int32_t Centre = Size / 2;
    for (const Case& Each : Cases)
    {
        Capture.bEnableFirstPersonFieldOfView = Each.bFieldOfView;
        Capture.bEnableFirstPersonScale = Each.bScale;
        DrawFrame();
        ExpectTarget(Centre, Centre, Each.bSeen, std::string(Each.What) + ": centre");
        ExpectTarget(Centre + 18, Centre, Each.bSeen, std::string(Each.What) + ": 18 pixels right");
        ExpectTarget(Centre - 19, Centre, Each.bSeen, std::string(Each.What) + ": 19 pixels left");
        ExpectTarget(Centre + 21, Centre, false, std::string(Each.What) + ": 21 pixels right");
    }
}

// A custom projection takes the place of the capture's field of view. The
// player's projection at 60 degrees for a 64 x 32 target keeps the
// horizontal view: a focal length of 32 / tan(30) = 55.43 pixels both ways,
// so the centre of a green quad at (200, 40, 10) lands at column
// 32 + 55.43 x 40 / 200 = 43.09 and row 16 - 55.43 x 10 / 200 = 13.23, and
// its half size 5 spans 1.39 pixels round it. At 120 degrees it would be
// seen at column 32 + 18.48 x 40 / 200 = 35.7.
TEST_F(CaptureLensTest, ACustomProjectionPlacesWhatTheCaptureSees)
{
    WriteMaterial("M_Red", Red);
    WriteMaterial("M_Green", Green);
    AddQuad(1000, 0, 0, 2000, Material("M_Red"));
    AddQuad(200, 40, 10, 5, Material("M_Green"));
    hv::SceneCaptureComponent2D& Capture = AddCapture(64, 32);
    Capture.FieldOfView = 120.0f;
    Capture.bUseCustomProjectionMatrix = true;
    Capture.CustomProjectionMatrix = hv::MakePlayerProjectionMatrix(60.0f, 64, 32);
    DrawFrame();
    ExpectTarget(43, 13, true, "the quad's centre");
    for (const auto& [X, Y] : {std::pair{41, 13}, std::pair{45, 13}, std::pair{43, 11}, std::pair{43, 15}})
        ExpectTarget(X, Y, false, "beside the quad at " + std::to_string(X) + ", " + std::to_string(Y));
}
