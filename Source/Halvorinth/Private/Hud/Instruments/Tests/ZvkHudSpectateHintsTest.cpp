#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"

namespace
{
const std::string FollowHint = "Left Mouse Button  follow racer     Space Bar / Left Ctrl  up / down     Esc  menu";
const std::string FreeCameraHint = "Left Mouse Button  next racer     P  change view     Space Bar  free camera     Esc  menu";

// The hint's text item, if one was drawn.
const hv::CanvasItem* HintOf(const FZvkHudTestScene& Scene)
{
    for (const hv::CanvasItem& Item : Scene.Canvas.GetItems())
        if (Item.Type == hv::CanvasItem::Kind::Text && (Item.Text.find("  menu") != std::string::npos))
            return &Item;
    return nullptr;
}
}

// Default keys: Fire the left mouse button, Jump the space bar, Crouch the
// left Ctrl key, Camera P. Kind 1 is the following hint, 2 none, the rest
// the free-camera hint. Left-aligned at (X, Y - 32 s) at 0.8 s, outlined.
TEST(ZvkHudSpectateHints, KindsAndPlace)
{
    struct FCase
    {
        uint8_t Kind;
        const std::string* Text;
    };
    for (const FCase& Case : std::vector<FCase>{{1, &FollowHint}, {2, nullptr}, {3, &FreeCameraHint}, {4, &FreeCameraHint}, {7, &FreeCameraHint}})
    {
        FZvkHudTestScene Scene(1920, 540);
        FZvkSpectateHint Hint;
        Scene.Hud.DrawSpectateHints(Case.Kind, 24.0, 540.0, 0.5, Hint, 100.0);
        EXPECT_EQ(Hint.Kind, Case.Kind);
        EXPECT_DOUBLE_EQ(Hint.Since, 100.0);
        const hv::CanvasItem* Shown = HintOf(Scene);
        if (!Case.Text)
        {
            EXPECT_EQ(Shown, nullptr) << "kind 2 shows nothing";
            continue;
        }
        ASSERT_NE(Shown, nullptr) << int(Case.Kind);
        EXPECT_EQ(Shown->Text, *Case.Text);
        EXPECT_DOUBLE_EQ(Shown->X, 24.0);
        EXPECT_DOUBLE_EQ(Shown->Y, 540.0 - 16.0);
        EXPECT_DOUBLE_EQ(Shown->Scale, 0.4);
        EXPECT_GT(Shown->OutlineSize, 0.0);
        ZvkExpectColour(Shown->Color, ZvkHudToDisplay(HudDim), "hint colour");
    }
}

// Whole for 4 s, fading through the fifth, then gone while the kind stays;
// a new kind starts the five seconds again.
TEST(ZvkHudSpectateHints, FadeAndRestartOnAChange)
{
    struct FStep
    {
        uint8_t Kind;
        double Now;
        float Alpha;
    };
    const std::vector<FStep> Steps = {
        {1, 10.0, 1.0f}, {1, 14.0, 1.0f}, {1, 14.25, 0.75f}, {1, 15.0, 0.0f}, {1, 40.0, 0.0f}, {3, 41.0, 1.0f}, {3, 45.5, 0.5f}, {1, 46.0, 1.0f},
    };
    FZvkSpectateHint Hint;
    for (const FStep& Step : Steps)
    {
        FZvkHudTestScene Scene;
        Scene.Hud.DrawSpectateHints(Step.Kind, 48.0, 1080.0, 1.0, Hint, Step.Now);
        const hv::CanvasItem* Shown = HintOf(Scene);
        if (Step.Alpha == 0.0f)
        {
            EXPECT_EQ(Shown, nullptr) << Step.Now;
            continue;
        }
        ASSERT_NE(Shown, nullptr) << Step.Now;
        EXPECT_NEAR(Shown->Color.A, Step.Alpha, 1e-6) << Step.Now;
        EXPECT_NEAR(Shown->OutlineColor.A, 0.8f * Step.Alpha, 1e-6) << Step.Now;
    }
}

TEST(ZvkHudSpectateHints, AnUnboundActionLeavesItsKeyNameEmpty)
{
    FZvkHudTestScene Scene;
    Scene.Prefs.RemoveBindsOfKey(hv::FZvkKey("LeftControl"));
    ASSERT_FALSE(Scene.Prefs.GetActionKey("Crouch").IsValid());
    FZvkSpectateHint Hint;
    Scene.Hud.DrawSpectateHints(1, 48.0, 1080.0, 1.0, Hint, 0.0);
    const hv::CanvasItem* Shown = HintOf(Scene);
    ASSERT_NE(Shown, nullptr);
    EXPECT_EQ(Shown->Text, "Left Mouse Button  follow racer     Space Bar /   up / down     Esc  menu");
}
