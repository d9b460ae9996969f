// By the time the game has started, before its first frame, the style's
// skin textures are loaded and its fonts measured by the renderer's own
// text measurer.
#include "Game/Hud/Public/Tests/ZvkRecordingTextMeasurer.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Style/ZvkUiStyleTables.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "ZvkPawnTestFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Draws nothing, but measures text as a renderer with fonts would.
class FMeasuringRenderer final : public hv::NullRenderer
{
public:
    std::shared_ptr<const hv::CanvasTextMeasurer> GetTextMeasurer() const override { return Measurer; }
    std::shared_ptr<FZvkRecordingTextMeasurer> Measurer = std::make_shared<FZvkRecordingTextMeasurer>();
};

class FZvkStyleWarmedAtStartTest : public FZvkGameTest
{
protected:
    void TearDown() override
    {
        Engine.Stop();
        FZvkGameTest::TearDown();
    }

    void StartEngine()
    {
        hv::EngineOptions Options;
        Options.StartupMapJson = ZvkStartupMapJson(ZvkFirstStepsMap);
        Options.GameModeClass = "/Script/Halvorinth.ZvkGameMode";
        Options.ViewportClientClass = "/Script/Halvorinth.ZvkGameViewportClient";
        Options.RendererOverride = Renderer;
        std::string Error;
        ASSERT_TRUE(Engine.Start(Options, Error)) << Error;
    }

    // The face a font draws a letter with; empty for the default font.
    static std::string LetterFace(const FZvkFontInfo& Font)
    {
        const FZvkFontFace* Face = Font.Family ? Font.Family->FaceFor(U'A', Font.Typeface) : nullptr;
        return Face ? Face->AssetPath : std::string();
    }

    bool WasMeasured(const std::string& FontPath, double PixelSize, const std::string& Characters) const
    {
        const std::vector<FZvkMeasuredText>& Calls = Renderer->Measurer->Calls;
        return std::any_of(Calls.begin(), Calls.end(), [&](const FZvkMeasuredText& Call) {
            return Call.FontPath == FontPath && Call.PixelSize == PixelSize && Call.Text.find(Characters) != std::string::npos;
        });
    }

    std::shared_ptr<FMeasuringRenderer> Renderer = std::make_shared<FMeasuringRenderer>();
    hv::Engine Engine;
};
}

TEST_F(FZvkStyleWarmedAtStartTest, TheSkinsAreLoadedBeforeTheFirstFrame)
{
    StartEngine();
    FZvkUiStyle* Style = FZvkUiStyle::Get();
    ASSERT_NE(Style, nullptr);
    const int32_t Before = Style->SkinContentLookups();
    for (const char* Name : ZvkUiSkinPreloadList())
        Style->SkinTexture(Name);
    EXPECT_EQ(Style->SkinContentLookups(), Before) << "every skin of the list was looked up already";
}

// The interface's text sizes of 12 to 19 pixels and the digit font's 17 to
// 20, each with the printable ASCII letters or the digits.
TEST_F(FZvkStyleWarmedAtStartTest, TheFontsAreMeasuredBeforeTheFirstFrame)
{
    StartEngine();
    const FZvkUiStyle* Style = FZvkUiStyle::Get();
    ASSERT_NE(Style, nullptr);
    ASSERT_FALSE(Renderer->Measurer->Calls.empty()) << "measured before any frame drew text";
    const std::string Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz";
    for (const float Pixels : {12.0f, 13.0f, 14.0f, 15.0f, 19.0f})
        for (const bool bBold : {false, true})
            EXPECT_TRUE(WasMeasured(LetterFace(Style->InterfaceFontPt(Pixels * 0.75f, bBold)), Pixels, Letters))
                << Pixels << " px" << (bBold ? " bold" : "");
    for (const float Pixels : {17.0f, 18.0f, 20.0f})
    {
        const FZvkFontInfo Digits = Style->DigitFontAt(Pixels);
        const FZvkFontFace* Face = Digits.Family ? Digits.Family->FaceFor(U'0', Digits.Typeface) : nullptr;
        EXPECT_TRUE(WasMeasured(Face ? Face->AssetPath : std::string(), Pixels, "0123456789")) << "digits at " << Pixels << " px";
    }
}
