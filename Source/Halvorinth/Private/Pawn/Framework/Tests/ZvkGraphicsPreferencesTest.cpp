// The graphics and camera settings typed in the console reach the very
// next frame: what the renderer is asked to draw, the road reflections'
// capture, the camera and the HUD's frame counter.
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "Platform/Public/World/ZvkRenderVariables.h"

#include <algorithm>

namespace
{
class FZvkGraphicsPreferencesTest : public FZvkGameTest
{
protected:
    void Start()
    {
        StartGame();
        LeaveMenu();
    }

    // A typed console line, then one frame of 8 ms.
    void Type(const std::string& Line)
    {
        Pawn->ExecuteConsoleLine(Line, EZvkCommandSource::Typed);
        Game->Step(1, 0.008f);
    }

    bool CaptureInFrame() const
    {
        const std::vector<const hv::SceneCaptureComponent2D*>& Captures = Game->GetRenderer().GetLastScene().Captures;
        return std::find(Captures.begin(), Captures.end(), Pawn->MirrorCapture) != Captures.end();
    }

    std::vector<std::string> TextsContaining(const std::string& Fragment) const
    {
        std::vector<std::string> Found;
        for (const hv::CanvasItem& Item : Game->GetRenderer().GetLastCanvasItems())
            if (Item.Type == hv::CanvasItem::Kind::Text && Item.Text.find(Fragment) != std::string::npos)
                Found.push_back(Item.Text);
        return Found;
    }
};
}

TEST_F(FZvkGraphicsPreferencesTest, QualityAndRenderScaleReachTheNextFramesRenderer)
{
    Start();
    const hv::SceneViewFamily& Family = Game->GetRenderer().GetLastFamily();
    Game->Step(1, 0.008f);
    EXPECT_EQ(Family.Quality, hv::RenderQuality::High) << "the built-in preset";
    EXPECT_EQ(Family.ScreenPercentage, 100.0f);
    EXPECT_EQ(hv::GetAntiAliasingMethod(), hv::AntiAliasingMethod::PostProcess) << "the built-in preset smooths edges";
    using enum hv::AntiAliasingMethod;
    struct FCase
    {
        const char* Line;
        hv::RenderQuality Quality;
        float Percent;
        hv::AntiAliasingMethod Edges;
    };
    for (const FCase& Case : {FCase{"quality low", hv::RenderQuality::Low, 100.0f, None}, FCase{"quality medium", hv::RenderQuality::Medium, 100.0f, PostProcess},
                              FCase{"renderscale 50", hv::RenderQuality::Medium, 50.0f, PostProcess}, FCase{"quality epic", hv::RenderQuality::Epic, 50.0f, PostProcess},
                              FCase{"resscale 85", hv::RenderQuality::Epic, 85.0f, PostProcess}, FCase{"renderscale 40", hv::RenderQuality::Epic, 85.0f, PostProcess},
                              FCase{"quality low", hv::RenderQuality::Low, 85.0f, None}, FCase{"quality high", hv::RenderQuality::High, 85.0f, PostProcess}})
    {
        Type(Case.Line);
        EXPECT_EQ(Family.Quality, Case.Quality) << Case.Line;
        EXPECT_EQ(Family.ScreenPercentage, Case.Percent) << Case.Line << (Case.Percent == 85.0f ? " (40 is refused)" : "");
        EXPECT_EQ(hv::GetAntiAliasingMethod(), Case.Edges) << Case.Line << ": the edges from the next frame";
    }
}

// Off, the capture leaves the frame and its target is cleared to black;
// half and full capture every frame at 800 x 450 and 1600 x 900.
TEST_F(FZvkGraphicsPreferencesTest, RoadReflectionsCaptureAtTheirSizeOrNotAtAll)
{
    Start();
    ASSERT_NE(Pawn->MirrorCapture, nullptr);
    ASSERT_NE(Pawn->MirrorRT, nullptr);
    Game->Step(1, 0.008f);
    EXPECT_TRUE(CaptureInFrame()) << "half, the built-in choice";
    EXPECT_EQ(Pawn->MirrorRT->SizeX, 800);
    EXPECT_EQ(Pawn->MirrorRT->SizeY, 450);
    struct FCase
    {
        const char* Line;
        bool bCaptured;
        int32_t Width;
        int32_t Height;
    };
    for (const FCase& Case : {FCase{"reflections full", true, 1600, 900}, FCase{"reflections off", false, 800, 450},
                              FCase{"reflections half", true, 800, 450}, FCase{"reflections off", false, 800, 450}})
    {
        const int32_t ClearsBefore = Pawn->MirrorRT->ClearCount;
        Type(Case.Line);
        EXPECT_EQ(CaptureInFrame(), Case.bCaptured) << Case.Line;
        EXPECT_EQ(Pawn->MirrorCapture->bCaptureEveryFrame, Case.bCaptured) << Case.Line;
        EXPECT_EQ(Pawn->MirrorRT->SizeX, Case.Width) << Case.Line;
        EXPECT_EQ(Pawn->MirrorRT->SizeY, Case.Height) << Case.Line;
        if (!Case.bCaptured)
        {
            EXPECT_GT(Pawn->MirrorRT->ClearCount, ClearsBefore) << Case.Line << ": the target is blacked";
            EXPECT_EQ(Pawn->MirrorRT->ClearColor, (hv::LinearColor{0.0f, 0.0f, 0.0f, 1.0f})) << Case.Line;
        }
    }
}

// A profile that keeps reflections off starts without the capture.
TEST_F(FZvkGraphicsPreferencesTest, StoredReflectionsOffStartWithoutTheCapture)
{
    FZvkPreferences Changed = FZvkLocalProfile::Get().GetPreferences();
    Changed.reflections = 0;
    ASSERT_TRUE(FZvkLocalProfile::Get().Save(Changed)) << FZvkLocalProfile::Get().GetLastError();
    Start();
    Game->Step(1, 0.008f);
    EXPECT_FALSE(CaptureInFrame());
    EXPECT_FALSE(Pawn->MirrorCapture->bCaptureEveryFrame);
}

// The field of view and the camera apply without a restart; the Quake III
// name for the camera leaves third person as it enters it.
TEST_F(FZvkGraphicsPreferencesTest, FieldOfViewAndCameraApplyAtOnce)
{
    Start();
    auto* View = dynamic_cast<FZvkChaseView*>(&Pawn->ViewHelpers.Get());
    ASSERT_NE(View, nullptr);
    Type("fov 120");
    Game->Step(1, 0.008f);
    EXPECT_FLOAT_EQ(Pawn->Camera->FieldOfView, 120.0f);
    Type("cg_thirdperson 1");
    EXPECT_TRUE(View->IsThirdPersonActive());
    Type("cg_thirdperson 0");
    EXPECT_FALSE(View->IsThirdPersonActive());
    // Quake III's 110 degrees across a 4:3 view are 2 atan(tan 55 x 4/3)
    // = 124.6 across the game's 16:9 one.
    Type("cg_fov 110");
    Game->Step(1, 0.008f);
    EXPECT_NEAR(Pawn->Camera->FieldOfView, 124.6f, 0.05f);
}

// Frames of 8 ms are 125 a second: the counter shows it from the first
// frame on while the setting is on, and nothing while it is off.
TEST_F(FZvkGraphicsPreferencesTest, ShowFpsPutsTheCounterOnTheHud)
{
    Start();
    Game->Step(1, 0.008f);
    EXPECT_TRUE(TextsContaining("FPS").empty()) << "off by default";
    Type("showfps on");
    EXPECT_EQ(TextsContaining("FPS"), std::vector<std::string>{"125 FPS"});
    for (int Frame = 0; Frame < 40; ++Frame)
        Game->Step(1, 0.008f);
    EXPECT_EQ(TextsContaining("FPS"), std::vector<std::string>{"125 FPS"}) << "after its quarter-second updates";
    Type("cg_drawFPS 0");
    EXPECT_TRUE(TextsContaining("FPS").empty());
}
