#include "ZvkRenderTestScene.h"

#include <cmath>

namespace
{
using Source = hv::SceneCaptureComponent2D::Source;

// A capture at the origin looking along +x into a target of the fixture's
// size; the frame's display gamma is 1 unless a case sets it.
class CaptureFinishTest : public RenderTest
{
protected:
    hv::SceneCaptureComponent2D& AddCapture()
    {
        Target = hv::NewSharedObject<hv::TextureRenderTarget2D>(nullptr, "Finish");
        Target->InitAutoFormat(Size, Size);
        auto& Capture = AddComponent<hv::SceneCaptureComponent2D>();
        Capture.TextureTarget = Target;
        Scene.Captures = {&Capture};
        return Capture;
    }

    // The target's colour at a pixel counted from the bottom left, as GL
    // lays out the buffers the bloom works in.
    hv::LinearColor TargetAtFromBottom(int32_t X, int32_t Y)
    {
        std::vector<hv::LinearColor> Colours;
        EXPECT_TRUE(Renderer->ReadRenderTarget(*Target, Colours));
        return Colours.at(static_cast<size_t>(Size - 1 - Y) * static_cast<size_t>(Size) + static_cast<size_t>(X));
    }

    void SaveTarget(const std::string& Name)
    {
        std::vector<hv::LinearColor> Colours;
        ASSERT_TRUE(Renderer->ReadRenderTarget(*Target, Colours));
        hv::Image Picture;
        Picture.Width = Size;
        Picture.Height = Size;
        for (const hv::LinearColor& Each : Colours)
            for (const float Channel : {Each.R, Each.G, Each.B, 1.0f})
                Picture.Rgba.push_back(static_cast<uint8_t>(std::lround(255.0f * std::clamp(Channel, 0.0f, 1.0f))));
        std::string Error;
        EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / (Name + ".png")).string(), Picture, Error)) << Error;
    }

    std::shared_ptr<hv::TextureRenderTarget2D> Target;
};

constexpr float Grey = 0.2f;
constexpr float TargetTolerance = 1.5f / 255.0f;
}

// A grey wall filling the view. Scene light is written as it is, whatever
// the overrides say; the finished picture is the light times 2^bias through
// the display gamma, and the post-processing flag of the capture alone
// takes the exposure away again.
TEST_F(CaptureFinishTest, TheFinishedPictureIsTheLightTimesItsExposureThroughTheGamma)
{
    WriteMaterial("M_Grey", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0.2, 0.2, 0.2]}}})");
    AddQuad(100, 0, 0, 400, Material("M_Grey"));
    hv::SceneCaptureComponent2D& Capture = AddCapture();
    struct Case
    {
        const char* What;
        Source From;
        float Bias;
        float Gamma;
        bool bPostProcessing;
        float Expected;
    } Cases[] = {
        {"scene light ignores the overrides", Source::SceneColorHdr, 1.0f, 2.2f, true, Grey},
        {"finished picture without overrides", Source::FinalColorLdr, 0.0f, 2.2f, true, std::pow(Grey, 1.0f / 2.2f)},
        {"one stop up doubles the light", Source::FinalColorLdr, 1.0f, 2.2f, true, std::pow(2.0f * Grey, 1.0f / 2.2f)},
        {"two stops down quarters it", Source::FinalColorLdr, -2.0f, 1.0f, true, Grey / 4.0f},
        {"post-processing off for the capture", Source::FinalColorLdr, 1.0f, 1.0f, false, Grey},
    };
    for (const Case& Each : Cases)
    {
        Capture.CaptureSource = Each.From;
        Capture.PostProcessSettings.ExposureBias = Each.Bias;
        Capture.ShowFlags.Set(hv::ShowFlag::PostProcessing, Each.bPostProcessing);
        Family.DisplayGamma = Each.Gamma;
        Capture.CaptureScene();
        DrawFrame();
        for (const auto& [X, Y] : {std::pair{Size / 2, Size / 2}, std::pair{0, 0}, std::pair{Size - 1, 5}})
        {
            const hv::LinearColor Seen = TargetAtFromBottom(X, Y);
            EXPECT_NEAR(Seen.R, Each.Expected, TargetTolerance) << Each.What << " at " << X << ", " << Y;
            EXPECT_NEAR(Seen.B, Each.Expected, TargetTolerance) << Each.What << " at " << X << ", " << Y;
        }
    }
}

// One hot pixel on the grey wall. The bloom works at a quarter of the size:
// its bright pass samples the scene between the four pixels 4i+1..4i+2 of
// a quarter texel and takes the threshold off, so only the texel whose
// corner holds the hot pixel is bright, at hot/4 + 3 grey/4 - threshold.
// Two passes of the nine-tap kernel spread it to w(|dx|) w(|dy|) of that,
// and each pixel of the picture reads the quarter image bilinearly at
// (p + 0.5) / 4 - 0.5 texels and adds intensity times it.
TEST_F(CaptureFinishTest, BloomSpreadsAHotPixelByTheBlurKernel)
{
    constexpr float Weights[5] = {0.227027f, 0.1945946f, 0.1216216f, 0.054054f, 0.016216f};
    constexpr int32_t HotTexel = 7;
    constexpr int32_t HotPixel = 4 * HotTexel + 1;
    constexpr float Threshold = 1.0f;
    constexpr float Intensity = 0.16f;
    constexpr float Bright = 20.0f;
    const float Hot = 4.0f * (Bright + Threshold - 0.75f * Grey);
    WriteMaterial("M_Grey", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0.2, 0.2, 0.2]}}})");
    WriteMaterial("M_Hot", "{\"Family\": \"Unlit\", \"Inputs\": {\"Color\": {\"Default\": [" + std::to_string(Hot) + ", " + std::to_string(Hot) + ", " +
                               std::to_string(Hot) + "]}}}");
    AddQuad(200, 0, 0, 800, Material("M_Grey"));
    // Centred on the hot pixel's centre, a third of a pixel to each side.
    const double PixelAt100 = 200.0 / Size;
    const double Across = (HotPixel + 0.5 - Size / 2.0) * PixelAt100;
    AddQuad(100, Across, Across, PixelAt100 / 3.0, Material("M_Hot"));
    hv::SceneCaptureComponent2D& Capture = AddCapture();
    Capture.CaptureSource = Source::FinalColorLdr;
    Capture.PostProcessSettings.BloomIntensity = Intensity;
    Capture.PostProcessSettings.BloomThreshold = Threshold;

    const auto Kernel = [&](int32_t Texel) {
        const int32_t Away = std::abs(Texel - HotTexel);
        return Away < 5 ? Weights[Away] : 0.0f;
    };
    // The quarter image along one axis, read at a picture pixel.
    const auto Spread = [&](int32_t Pixel) {
        const double At = (Pixel + 0.5) / 4.0 - 0.5;
        const int32_t Below = static_cast<int32_t>(std::floor(At));
        const float Fraction = static_cast<float>(At - Below);
        return (1.0f - Fraction) * Kernel(Below) + Fraction * Kernel(Below + 1);
    };
    DrawFrame();
    SaveTarget("capture_bloom_hot_pixel");
    const struct
    {
        int32_t X;
        int32_t Y;
    } Pixels[] = {{HotPixel + 2, HotPixel}, {HotPixel - 3, HotPixel}, {HotPixel, HotPixel + 5}, {HotPixel + 4, HotPixel - 4},
                  {HotPixel + 9, HotPixel + 1}, {HotPixel - 12, HotPixel}, {HotPixel + 20, HotPixel}, {2, 60}};
    for (const auto& Each : Pixels)
    {
        const float Expected = Grey + Intensity * Bright * Spread(Each.X) * Spread(Each.Y);
        EXPECT_NEAR(TargetAtFromBottom(Each.X, Each.Y).G, Expected, 2.0f / 255.0f) << "bloom at " << Each.X << ", " << Each.Y;
    }
    EXPECT_NEAR(TargetAtFromBottom(HotPixel, HotPixel).G, 1.0f, TargetTolerance) << "the hot pixel itself";

    Capture.ShowFlags.Set(hv::ShowFlag::Bloom, false);
    Capture.CaptureScene();
    DrawFrame();
    EXPECT_NEAR(TargetAtFromBottom(HotPixel + 2, HotPixel).G, Grey, TargetTolerance) << "the capture's bloom flag off";
}

// Half-transparent blue before a red wall. A capture draws translucent
// primitives only where its own flag and its frame's both allow it.
TEST_F(CaptureFinishTest, ACapturesShowFlagsNarrowWhatItsFrameDraws)
{
    WriteMaterial("M_Red", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [1, 0, 0]}}})");
    WriteMaterial("M_Glass", R"({"Family": "Unlit", "Blend": "Translucent", "Inputs": {"Color": {"Default": [0, 0, 1, 0.5]}}})");
    AddQuad(200, 0, 0, 400, Material("M_Red"));
    AddQuad(100, 0, 0, 20, Material("M_Glass"));
    hv::SceneCaptureComponent2D& Capture = AddCapture();
    struct Case
    {
        const char* What;
        bool bCapture;
        bool bFrame;
        bool bGlassSeen;
    } Cases[] = {
        {"both allow it", true, true, true},
        {"the capture's flag off", false, true, false},
        {"the frame's flag off", true, false, false},
    };
    for (const Case& Each : Cases)
    {
        Capture.ShowFlags.Set(hv::ShowFlag::Translucency, Each.bCapture);
        Family.EngineShowFlags.Set(hv::ShowFlag::Translucency, Each.bFrame);
        Capture.CaptureScene();
        DrawFrame();
        const hv::LinearColor Centre = TargetAtFromBottom(Size / 2, Size / 2);
        EXPECT_NEAR(Centre.R, Each.bGlassSeen ? 0.5f : 1.0f, TargetTolerance) << Each.What;
        EXPECT_NEAR(Centre.B, Each.bGlassSeen ? 0.5f : 0.0f, TargetTolerance) << Each.What;
        const hv::LinearColor Beside = TargetAtFromBottom(2, 2);
        EXPECT_NEAR(Beside.R, 1.0f, TargetTolerance) << Each.What << ": beside the glass";
    }
}
