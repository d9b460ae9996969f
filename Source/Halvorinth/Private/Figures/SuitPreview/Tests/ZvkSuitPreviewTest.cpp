// The suit preview: the target's size, the scene's captures (a run after
// each change, spaced by 1/30 s), its refusals, and the widget's turning.
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkSuitPreview.h"
#include "Game/Figures/SuitPreview/ZvkSuitPreviewScene.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "Platform/Ui/Text/ZvkTextShaper.h"
#include "ZvkPawnTestFixture.h"

#include <cmath>
#include <limits>

namespace
{
const hv::LinearColor Glow{0.2f, 0.6f, 1.0f, 1.0f};

class FZvkSuitPreviewSceneTest : public FZvkGameTest
{
protected:
    // The game's classes and content are there once it runs.
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
    }
    // Updates far enough apart that each may capture.
    void Drain(FZvkSuitPreviewScene& Scene)
    {
        for (int32_t Step = 0; Step < 200 && Scene.GetPendingCaptures() > 0; ++Step)
            ASSERT_TRUE(Scene.Update(200.0, 400.0, Yaw, Glow, Next(), Colors, false));
    }
    double Next() { return Clock += 0.05; }
    double Clock = 10.0;
    float Yaw = 25.0f;
    FZvkSurfaceColors Colors;
};
}

TEST(FZvkSuitPreviewTargetSize, TheLongSideGoesInStepsOf32AndTheShortOneFollowsTheAspect)
{
    struct FCase
    {
        double W, H;
        int32_t Width, Height;
    };
    // Worked by hand: S = 1.5 x long side held to 256..1024, L = 32 x floor(round(S / 16 + 0.5) / 2),
    // the short side floor(round(2 L / A + 0.5) / 2) (or 2 L A), at least 64.
    const FCase Cases[] = {
        // A = 0.5, S = 600, L = 32 x floor(38 / 2) = 608, width floor(round(608.5) / 2) = 304.
        {200.0, 400.0, 304, 608},
        // A held to 4, S held to 1024, L = 1024, height floor(round(512.5) / 2) = 256.
        {1000.0, 100.0, 1024, 256},
        // S held up to 256, L = 256.
        {10.0, 10.0, 256, 256},
        // The model viewer: A = 354 / 526, S = 789, L = 32 x floor(round(49.8125) / 2) = 800,
        // width floor(round(1076.806 + 0.5) / 2) = 538.
        {354.0, 526.0, 538, 800},
        // 16:9 at the top size: 2 x 1024 / (16 / 9) = 1152, round(1152.5) = 1152 (half to even), 576.
        {1920.0, 1080.0, 1024, 576},
        // A held to 0.25: width floor(round(2 x 1024 x 0.25 + 0.5) / 2) = 256.
        {100.0, 1000.0, 256, 1024},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkSuitTargetSize Got = ZvkSuitPreviewTargetSize(Case.W, Case.H);
        EXPECT_EQ(Got.Width, Case.Width) << Case.W << " x " << Case.H;
        EXPECT_EQ(Got.Height, Case.Height) << Case.W << " x " << Case.H;
    }
}

TEST_F(FZvkSuitPreviewSceneTest, TheFirstSizingQueuesNinetyCapturesAndLaterChangesEight)
{
    FZvkSuitPreviewScene Scene("relay");
    ASSERT_TRUE(Scene.GetFigure());
    ASSERT_TRUE(Scene.Update(200.0, 400.0, Yaw, Glow, Clock, Colors, false));
    EXPECT_EQ(Scene.GetRenderSize().Width, 304);
    EXPECT_EQ(Scene.GetRenderSize().Height, 608);
    EXPECT_EQ(Scene.GetRenderTarget()->SizeX, 304);
    EXPECT_EQ(Scene.GetCaptureCount(), 1);
    EXPECT_EQ(Scene.GetPendingCaptures(), 89);
    // Within 1/30 s of the last capture: none.
    ASSERT_TRUE(Scene.Update(200.0, 400.0, Yaw, Glow, Clock + 0.02, Colors, false));
    EXPECT_EQ(Scene.GetCaptureCount(), 1);
    ASSERT_TRUE(Scene.Update(200.0, 400.0, Yaw, Glow, Clock + 0.04, Colors, false));
    EXPECT_EQ(Scene.GetCaptureCount(), 2);
    Clock += 0.04;

    // A turn while more than eight are pending adds none.
    Yaw = 40.0f;
    ASSERT_TRUE(Scene.Update(200.0, 400.0, Yaw, Glow, Next(), Colors, false));
    EXPECT_EQ(Scene.GetPendingCaptures(), 87);
    EXPECT_DOUBLE_EQ(Scene.GetFigure()->GetActorRotation().Yaw, 40.0);
    Drain(Scene);
    const int32_t Settled = Scene.GetCaptureCount();
    EXPECT_EQ(Settled, 90);
    ASSERT_TRUE(Scene.Update(200.0, 400.0, Yaw, Glow, Next(), Colors, false));
    EXPECT_EQ(Scene.GetCaptureCount(), Settled) << "a still figure takes no capture";

    // A turn, a new glow, a new suit colour: eight each; a colour only cased differently: none.
    struct FChange
    {
        float Yaw;
        hv::LinearColor Glow;
        FZvkSurfaceColors Colors;
        int32_t Captures;
    };
    const FChange Changes[] = {
        {-30.0f, Glow, {}, 8},
        {-30.0f, {1.0f, 0.0f, 0.0f, 1.0f}, {}, 8},
        // Beyond 1 is held to 1: the same red.
        {-30.0f, {3.0f, 0.0f, 0.0f, 1.0f}, {}, 0},
        {-30.0f, {1.0f, 0.0f, 0.0f, 1.0f}, {"ff2200", "default", "default"}, 8},
        {-30.0f, {1.0f, 0.0f, 0.0f, 1.0f}, {"FF2200", "DEFAULT", "default"}, 0},
    };
    for (const FChange& Change : Changes)
    {
        Yaw = Change.Yaw;
        Colors = Change.Colors;
        const int32_t Before = Scene.GetCaptureCount();
        for (int32_t Step = 0; Step < 20; ++Step)
            ASSERT_TRUE(Scene.Update(200.0, 400.0, Yaw, Change.Glow, Next(), Colors, false));
        EXPECT_EQ(Scene.GetCaptureCount() - Before, Change.Captures) << Change.Colors.fabric << " " << Change.Glow.R;
    }
    EXPECT_EQ(Scene.GetFigure()->GetSurfaceColors().fabric, "ff2200");
}

TEST_F(FZvkSuitPreviewSceneTest, AnUnusableSizeOrNumberChangesNothing)
{
    FZvkSuitPreviewScene Scene("relay");
    ASSERT_TRUE(Scene.Update(200.0, 400.0, Yaw, Glow, Clock, Colors, false));
    const int32_t Pending = Scene.GetPendingCaptures();
    const float Nan = std::numeric_limits<float>::quiet_NaN();
    struct FCase
    {
        double W, H;
        float Yaw;
        hv::LinearColor Glow;
        double Now;
        const char* What;
    };
    const FCase Cases[] = {
        {0.5, 400.0, 25.0f, Glow, 20.0, "width under 1"},
        {200.0, std::numeric_limits<double>::infinity(), 25.0f, Glow, 20.0, "endless height"},
        {200.0, 400.0, Nan, Glow, 20.0, "yaw no number"},
        {200.0, 400.0, 25.0f, {Nan, 0.0f, 0.0f, 1.0f}, 20.0, "glow no number"},
        {200.0, 400.0, 25.0f, Glow, std::numeric_limits<double>::quiet_NaN(), "time no number"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_FALSE(Scene.Update(Case.W, Case.H, Case.Yaw, Case.Glow, Case.Now, Colors, false)) << Case.What;
        EXPECT_EQ(Scene.GetPendingCaptures(), Pending) << Case.What;
        EXPECT_EQ(Scene.GetCaptureCount(), 1) << Case.What;
    }
    Scene.Teardown();
    Scene.Teardown();
    EXPECT_FALSE(Scene.Update(200.0, 400.0, Yaw, Glow, 30.0, Colors, false)) << "a torn down scene draws no more";
}

TEST(FZvkSuitPreviewYaw, TurnsWrapIntoPlusMinus180)
{
    auto Preview = hv::MakeWidget<SZvkSuitPreview>();
    EXPECT_FLOAT_EQ(Preview->GetYaw(), 25.0f);
    struct FCase
    {
        float Set;
        float Kept;
    };
    const FCase Cases[] = {{190.0f, -170.0f}, {-190.0f, 170.0f}, {540.0f, 180.0f}, {-725.0f, -5.0f}, {180.0f, 180.0f}, {-180.0f, -180.0f}};
    for (const FCase& Case : Cases)
    {
        Preview->SetYaw(Case.Set);
        EXPECT_FLOAT_EQ(Preview->GetYaw(), Case.Kept) << Case.Set;
    }
    Preview->SetYaw(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(Preview->GetYaw(), -180.0f) << "no number is ignored";
    // Thirteen steps of 15 from 0: 195, which is -165.
    Preview->SetYaw(0.0f);
    for (int32_t Press = 0; Press < 13; ++Press)
        Preview->SetYaw(Preview->GetYaw() + 15.0f);
    EXPECT_FLOAT_EQ(Preview->GetYaw(), -165.0f);
}

TEST(FZvkSuitPreviewMouse, ADragTurnsByItsWidthAndRightOrDoubleClickResets)
{
    hv::UiApp App{std::make_shared<hv::FixedAdvanceShaper>()};
    auto Preview = hv::MakeWidget<SZvkSuitPreview>();
    auto Box = hv::MakeWidget<hv::SizeBox>(Preview);
    Box->WidthOverride = 360.0f;
    Box->HeightOverride = 400.0f;
    auto Corner = hv::MakeWidget<hv::Overlay>();
    Corner->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top);
    App.AddLayer(Corner);
    App.RunFrame(0.016f);
    EXPECT_FALSE(Preview->ShowedScene()) << "no character: the painted studio";
    EXPECT_FALSE(App.GetDrawList().GetElements().empty());

    ASSERT_TRUE(App.ProcessMouseButtonDown({100.0f, 200.0f}, "LeftMouseButton"));
    EXPECT_TRUE(Preview->IsDragging());
    App.ProcessMouseMove({120.0f, 210.0f});
    // 25 + 20 x 0.65.
    EXPECT_NEAR(Preview->GetYaw(), 38.0f, 1e-4f);
    App.ProcessMouseMove({90.0f, 210.0f});
    EXPECT_NEAR(Preview->GetYaw(), 18.5f, 1e-4f);
    App.ProcessMouseButtonUp({90.0f, 210.0f}, "LeftMouseButton");
    EXPECT_FALSE(Preview->IsDragging());
    App.ProcessMouseMove({200.0f, 210.0f});
    EXPECT_NEAR(Preview->GetYaw(), 18.5f, 1e-4f) << "no drag after the release";

    ASSERT_TRUE(App.ProcessMouseButtonDown({100.0f, 200.0f}, "RightMouseButton"));
    EXPECT_FLOAT_EQ(Preview->GetYaw(), 25.0f);
}
