// The weapon preview widget over a scene of the test's own: the picture's
// letterbox, what the scene is asked to draw, the layers painted, the
// caption of each state, and the scene resting once the widget is not painted.
#include "Game/Settings/WeaponPage/ZvkWeaponPositionPreview.h"
#include "Game/Weapons/Public/ZvkWeaponPreviewScene.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "Platform/Ui/Text/ZvkTextShaper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// What one Update call was given, kept so that a test can compare it after the frame.
struct FAskedDraw
{
    double Width = 0.0;
    double Height = 0.0;
    int32_t Slot = -1;
    float WorldScale = 0.0f;
    float Fov = 0.0f;
};

class FFakeScene final : public IZvkWeaponPreviewScene
{
public:
    // Notes the call before it decides, so refused calls count too. A call that can draw turns one
    // pending capture into a finished one: with Pending at 5, two calls leave 3 pending and add 2
    // to Captures.
    bool Update(double Width, double Height, const FZvkPreferences& Preferences, int32_t Slot, float WorldScale, double) override
    {
        Asked.push_back({Width, Height, Slot, WorldScale, Preferences.fov});
        if (!bCanDraw)
            return false;
        if (Pending > 0)
        {
            --Pending;
            ++Captures;
        }
        return true;
    }
    std::shared_ptr<hv::TextureRenderTarget2D> GetRenderTarget() const override { return Target; }
    int32_t GetCaptureCount() const override { return Captures; }
    int32_t GetPendingCaptures() const override { return Pending; }
    bool IsModelShown() const override { return bModel; }
    bool IsLoading() const override { return bLoading; }
    std::string GetStatusText() const override { return Status; }

    // Grows through the whole test and is never emptied, so the tests compare its size before and
    // after a frame.
    std::vector<FAskedDraw> Asked;
    std::shared_ptr<hv::TextureRenderTarget2D> Target = std::make_shared<hv::TextureRenderTarget2D>();
    bool bCanDraw = true;
    bool bModel = true;
    bool bLoading = false;
    int32_t Captures = 0;
    int32_t Pending = 0;
    std::string Status;
};

class FZvkWeaponPositionPreviewTest : public ::testing::Test
{
protected:
    // The preview alone in a box of Size at the top left of the screen.
    void Show(hv::UiVec Size)
    {
        Preview = hv::MakeWidget<SZvkWeaponPositionPreview>();
        // Stands in for the widget's own way of making a scene and counts the calls. A second Show
        // hands out the same fake, so Asked and ScenesMade run on across both previews.
        Preview->MakeScene = [this] {
            ++ScenesMade;
            return Scene;
        };
        auto Box = hv::MakeWidget<hv::SizeBox>(Preview);
        Box->WidthOverride = Size.X;
        Box->HeightOverride = Size.Y;
        auto Corner = hv::MakeWidget<hv::Overlay>();
        Corner->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top);
        App.AddLayer(Corner);
    }
    // One frame, the preview painted unless hidden.
    void Frame(float Seconds = 0.016f) { App.RunFrame(Seconds); }
    // Finds elements by their layer relative to the background: 0 is the background, 1 the
    // picture, 2 the crosshair, 3 the caption. The background is taken as the lowest Box wider
    // than 300, so a test that reads layers needs a preview wider than that; the tests use 354.
    // With no such box Base stays at the largest integer and OnLayer(0) comes back empty.
    std::vector<const hv::DrawElement*> OnLayer(int32_t Offset) const
    {
        std::vector<const hv::DrawElement*> Found;
        int32_t Base = std::numeric_limits<int32_t>::max();
        for (const hv::DrawElement& Each : App.GetDrawList().GetElements())
            if (Each.Kind == hv::DrawKind::Box && Each.Rect.W > 300.0f)
                Base = std::min(Base, Each.Layer);
        for (const hv::DrawElement& Each : App.GetDrawList().GetElements())
            if (Each.Layer == Base + Offset)
                Found.push_back(&Each);
        return Found;
    }
    // An element's Rect is in its own space, so it is put through the element's transform before
    // it is compared with screen positions.
    static hv::UiRect OnScreen(const hv::DrawElement& Each) { return hv::UiGeometry{{Each.Rect.W, Each.Rect.H}, Each.Transform}.Child(Each.Rect).ScreenRect(); }

    hv::UiApp App{std::make_shared<hv::FixedAdvanceShaper>()};
    std::shared_ptr<FFakeScene> Scene = std::make_shared<FFakeScene>();
    std::shared_ptr<SZvkWeaponPositionPreview> Preview;
    int32_t ScenesMade = 0;
};
}

// Besides plain letterboxing the table fixes what unusable input gives: an aspect that is not a
// number falls back to 16:9, while a box side that is zero, negative or not a number gives an
// empty picture.
TEST(FZvkWeaponPreviewPictureSize, LetterboxesAtTheHeldAspect)
{
    const float Nan = std::numeric_limits<float>::quiet_NaN();
    const float Wide = 16.0f / 9.0f;
    struct FCase
    {
        hv::UiVec Box;
        float Aspect;
        hv::UiVec Picture;
    };
    // Worked by hand: width = min(H x A, W), height = width / A.
    const FCase Cases[] = {
        {{354.0f, 199.125f}, Wide, {354.0f, 199.125f}},
        {{354.0f, 300.0f}, Wide, {354.0f, 199.125f}},
        {{200.0f, 300.0f}, Wide, {200.0f, 112.5f}},
        // 10 is held to 4: min(400, 400) = 400 wide, 100 high (10 would give 40 high).
        {{400.0f, 100.0f}, 10.0f, {400.0f, 100.0f}},
        // 0.1 is held to 0.5: min(50, 100) = 50 wide, 100 high (0.1 would give 10 wide).
        {{100.0f, 100.0f}, 0.1f, {50.0f, 100.0f}},
        {{354.0f, 300.0f}, Nan, {354.0f, 199.125f}},
        {{0.0f, 100.0f}, Wide, {0.0f, 0.0f}},
        {{100.0f, -1.0f}, Wide, {0.0f, 0.0f}},
        {{Nan, 100.0f}, Wide, {0.0f, 0.0f}},
    };
    for (const FCase& Case : Cases)
    {
        // For the 354 x 300 box at 16:9 the width is min(533.3, 354) = 354 and the height 354 /
        // 1.7778 = 199.125, so the width is the limit and the rest of the height stays empty.
        const hv::UiVec Got = ZvkWeaponPreviewPictureSize(Case.Box, Case.Aspect);
        EXPECT_FLOAT_EQ(Got.X, Case.Picture.X) << Case.Box.X << " x " << Case.Box.Y << " at " << Case.Aspect;
        EXPECT_FLOAT_EQ(Got.Y, Case.Picture.Y) << Case.Box.X << " x " << Case.Box.Y << " at " << Case.Aspect;
    }
}

TEST(FZvkWeaponPreviewWorldScale, AGivenScaleWinsAndWithoutALevelItIsThreePointTwo)
{
    EXPECT_FLOAT_EQ(ZvkWeaponPreviewWorldScale(2.5f), 2.5f);
    // Zero, negative, infinite and not-a-number scales all count as no scale given and take the
    // 3.2 fallback.
    for (const float Unusable : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        EXPECT_FLOAT_EQ(ZvkWeaponPreviewWorldScale(Unusable), 3.2f) << Unusable;
}

TEST_F(FZvkWeaponPositionPreviewTest, ATallBoxCentresThePictureAndTheSceneDrawsAtItsSize)
{
    Show({354.0f, 300.0f});
    Preview->WeaponSlot = 4;
    FZvkPreferences Asked;
    Asked.fov = 110.0f;
    Preview->Preferences = Asked;
    Scene->Pending = 3;
    Frame();

    ASSERT_EQ(ScenesMade, 1);
    ASSERT_FALSE(Scene->Asked.empty());
    // The first request already has the letterboxed size, 199.125 high and not the box's 300, so
    // the scene draws at the shape it is shown in.
    const FAskedDraw& First = Scene->Asked.front();
    EXPECT_DOUBLE_EQ(First.Width, 354.0);
    EXPECT_DOUBLE_EQ(First.Height, 199.125);
    EXPECT_EQ(First.Slot, 4);
    EXPECT_FLOAT_EQ(First.Fov, 110.0f);
    EXPECT_FLOAT_EQ(First.WorldScale, 3.2f) << "no level runs";

    // Background over the whole box, tinted near-black blue.
    const auto Background = OnLayer(0);
    ASSERT_EQ(Background.size(), 1u);
    EXPECT_FLOAT_EQ(OnScreen(*Background[0]).H, 300.0f);
    EXPECT_FLOAT_EQ(Background[0]->Color.B, 0.02f);
    // The picture at y0 = (300 - 199.125) / 2 = 50.4375, showing the scene's target.
    const auto Picture = OnLayer(1);
    ASSERT_EQ(Picture.size(), 1u);
    EXPECT_EQ(Picture[0]->Kind, hv::DrawKind::Image);
    EXPECT_EQ(Picture[0]->Brush.Image, Scene->Target);
    const hv::UiRect At = OnScreen(*Picture[0]);
    EXPECT_FLOAT_EQ(At.X, 0.0f);
    EXPECT_FLOAT_EQ(At.Y, 50.4375f);
    EXPECT_FLOAT_EQ(At.W, 354.0f);
    EXPECT_FLOAT_EQ(At.H, 199.125f);
    // The crosshair round the picture's centre (177, 150): 1 x 9 at (176.5, 145.5), 9 x 1 at (172.5, 149.5).
    const auto Cross = OnLayer(2);
    ASSERT_EQ(Cross.size(), 2u);
    EXPECT_EQ(OnScreen(*Cross[0]), (hv::UiRect{176.5f, 145.5f, 1.0f, 9.0f}));
    EXPECT_EQ(OnScreen(*Cross[1]), (hv::UiRect{172.5f, 149.5f, 9.0f, 1.0f}));
    EXPECT_FLOAT_EQ(Cross[0]->Color.A, 0.85f);

    // A second frame would raise the count if the widget made a scene per paint.
    Frame();
    EXPECT_EQ(ScenesMade, 1) << "the widget keeps its scene";
}

TEST_F(FZvkWeaponPositionPreviewTest, TheCaptionFollowsTheScenesState)
{
    Show({354.0f, 199.125f});
    struct FCase
    {
        bool bCanDraw;
        bool bModel;
        bool bLoading;
        int32_t Captures;
        const char* Status;
        const char* Caption;
        bool bPicture;
    };
    // The rows fix an order of precedence. A scene that cannot draw wins over everything, even a
    // status text. With a model shown, loading or having no capture yet comes next, and "no model"
    // in those rows proves that the status does not override it. Without a model the status wins,
    // even while loading.
    const FCase Cases[] = {
        {false, true, false, 5, "no model", "Preparing preview...", false},
        {true, true, true, 5, "no model", "Loading preview...", true},
        {true, true, false, 0, "no model", "Loading preview...", true},
        {true, false, true, 0, "No Quake III weapons installed", "No Quake III weapons installed", true},
        {true, true, false, 5, "", "", true},
    };
    for (const FCase& Case : Cases)
    {
        Scene->bCanDraw = Case.bCanDraw;
        Scene->bModel = Case.bModel;
        Scene->bLoading = Case.bLoading;
        // Pending stays 0 in this test, so Update leaves Captures at the number set here and the
        // rows with 0 really have no capture.
        Scene->Captures = Case.Captures;
        Scene->Status = Case.Status;
        Frame();
        EXPECT_EQ(Preview->GetCaption(), Case.Caption) << Case.Caption;
        // The picture is painted under the loading and status captions too; only a refused draw
        // leaves it out.
        EXPECT_EQ(OnLayer(1).size(), Case.bPicture ? 1u : 0u) << Case.Caption;
        const auto Text = OnLayer(3);
        // An empty caption must add no text element at all, not an empty one.
        ASSERT_EQ(Text.size(), Case.Caption[0] ? 1u : 0u) << Case.Caption;
        if (!Text.empty())
        {
            EXPECT_EQ(Text[0]->Text, Case.Caption);
            EXPECT_FLOAT_EQ(OnScreen(*Text[0]).X, 8.0f);
        }
    }
}

TEST_F(FZvkWeaponPositionPreviewTest, ABoxWithoutAreaMakesNoSceneAndAnUnpaintedPreviewRests)
{
    Show({354.0f, 0.0f});
    Frame();
    EXPECT_EQ(ScenesMade, 0);
    // With no height nothing as wide as the background is painted, so no base layer is found.
    EXPECT_TRUE(OnLayer(0).empty());

    // The count is still 0 from the flat box, so the one scene below belongs to this second
    // preview.
    Show({354.0f, 199.125f});
    Frame();
    ASSERT_EQ(ScenesMade, 1);
    // Painting: tick and paint both drive the scene, a tick while it still captures wants more frames.
    Scene->Pending = 5;
    const size_t Before = Scene->Asked.size();
    Frame();
    EXPECT_EQ(Scene->Asked.size(), Before + 2);
    EXPECT_TRUE(Preview->WantsRepaint());

    // Hidden for 0.3 s: no frame reaches the scene, and the first paint back
    // drives it from paint alone, the tick finding the last paint too old.
    Preview->VisibilityAttr = hv::Visibility::Collapsed;
    // Taken after the preview is collapsed and before the 3 x 0.1 s pass, so one stray update in
    // that time would show.
    const size_t Hidden = Scene->Asked.size();
    for (int32_t Step = 0; Step < 3; ++Step)
        Frame(0.1f);
    EXPECT_EQ(Scene->Asked.size(), Hidden);
    Preview->VisibilityAttr = hv::Visibility::Visible;
    Frame();
    EXPECT_EQ(Scene->Asked.size(), Hidden + 1);
    Frame();
    // The paint one frame earlier is recent enough for the tick to drive the scene again: 1 update
    // from that frame plus 2 from this one make 3.
    EXPECT_EQ(Scene->Asked.size(), Hidden + 3);
}
