// The quick access card's slide in and out, and where the keyboard goes with it.
#include "Game/QuickMenu/Public/Tests/ZvkQuickMenuTestHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct FSlideStage
{
    std::shared_ptr<FZvkQuickTestHost> Host = std::make_shared<FZvkQuickTestHost>();
    hv::UiDriver Driver;
    std::shared_ptr<SZvkQuickMenu> Menu;

    FSlideStage()
    {
        Menu = SZvkQuickMenu::Make(Host);
        Driver.AddLayer(Menu, 60);
        Driver.Frame();
        Driver.GetApp().SetKeyboardFocus(Menu);
    }
    std::shared_ptr<hv::Widget> Focused() { return Driver.GetApp().GetFocusedWidget(); }
    std::string FocusedTag() { return Focused() ? Focused()->Tag : std::string("(none)"); }
    // Focused from the keyboard, then pressed with Enter.
    void PressFromKeyboard(const std::string& Tag)
    {
        const std::shared_ptr<hv::Widget> Button = Driver.Find(Tag);
        ASSERT_TRUE(Button) << Tag;
        Driver.GetApp().SetKeyboardFocus(Button, hv::FocusCause::Navigation);
        ASSERT_TRUE(Driver.PressKey("Enter")) << Tag;
    }
};
}

TEST(QuickCardSlide, TheTimingCurvesMatchTheirCssForms)
{
    // Worked by Newton's method on the same control points, apart from the game's bisection.
    const struct
    {
        float T;
        float In;
        float Out;
    } Cases[] = {
        {0.0f, 0.0f, 0.0f}, {0.25f, 0.577573f, 0.098627f}, {0.5f, 0.839245f, 0.324815f}, {0.75f, 0.964216f, 0.630085f}, {1.0f, 1.0f, 1.0f},
        // Out of range times are held to the ends.
        {-0.5f, 0.0f, 0.0f}, {1.5f, 1.0f, 1.0f},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_NEAR(ZvkCubicBezierEase(0.0f, 0.0f, 0.2f, 1.0f, Case.T), Case.In, 2e-4f) << Case.T;
        EXPECT_NEAR(ZvkCubicBezierEase(0.4f, 0.0f, 1.0f, 1.0f, Case.T), Case.Out, 2e-4f) << Case.T;
    }
}

TEST(QuickCardSlide, TheCardComesUpDeceleratingAndGoesDownAccelerating)
{
    FSlideStage Stage;
    EXPECT_FALSE(Stage.Driver.IsShown("QuickAdjustGroup"));
    Stage.Menu->SetQuickCardShown(true, true, false);
    EXPECT_FLOAT_EQ(Stage.Menu->GetQuickCardOffset(), 1.0f) << "it starts out of sight";

    // Half of the 0.18 s way in.
    Stage.Driver.Frame(0.09f);
    EXPECT_NEAR(Stage.Menu->GetQuickCardOffset(), 1.0f - 0.839245f, 1e-3f);
    EXPECT_TRUE(Stage.Driver.IsShown("QuickAdjustGroup"));
    EXPECT_TRUE(Stage.Driver.IsShown("QuickModRow")) << "the column shows under the card until it is in";
    const float MidY = Stage.Driver.GeometryOf("QuickAdjustRowSensitivity").Y;

    Stage.Driver.Advance(0.1);
    EXPECT_FLOAT_EQ(Stage.Menu->GetQuickCardOffset(), 0.0f);
    EXPECT_FALSE(Stage.Driver.IsShown("QuickModRow")) << "in place, the card stands in the column's place";
    const float RestY = Stage.Driver.GeometryOf("QuickAdjustRowSensitivity").Y;
    // Never laid out before its first frame, the card slides by a height of 472.
    EXPECT_FLOAT_EQ(MidY - RestY, std::round((1.0f - 0.839245f) * 472.0f)) << "the slide moves the card by whole units";

    // Half of the 0.15 s way out: still painted, lower by the out curve of its own height.
    const float Height = Stage.Driver.Find("QuickAdjustGroup")->GetLastGeometry().Size.Y;
    ASSERT_GT(Height, 0.0f);
    Stage.Menu->SetQuickCardShown(false, true, false);
    Stage.Driver.Frame(0.075f);
    EXPECT_NEAR(Stage.Menu->GetQuickCardOffset(), 0.324815f, 1e-3f);
    EXPECT_TRUE(Stage.Driver.IsShown("QuickAdjustGroup"));
    EXPECT_TRUE(Stage.Driver.IsShown("QuickModRow"));
    EXPECT_FLOAT_EQ(Stage.Driver.GeometryOf("QuickAdjustRowSensitivity").Y - RestY, std::round(0.324815f * Height));
    Stage.Driver.Advance(0.1);
    EXPECT_FALSE(Stage.Driver.IsShown("QuickAdjustGroup")) << "gone once fully away";
}

TEST(QuickCardSlide, AReversedSlideStartsFromWhereTheCardIsAndOtherPagesDropItAtOnce)
{
    FSlideStage Stage;
    Stage.Menu->SetQuickCardShown(true, true, false);
    Stage.Driver.Frame(0.09f);
    const float Midway = Stage.Menu->GetQuickCardOffset();
    Stage.Menu->SetQuickCardShown(false, true, false);
    EXPECT_FLOAT_EQ(Stage.Menu->GetQuickCardOffset(), Midway) << "no jump when the slide turns";
    Stage.Driver.Frame(0.075f);
    EXPECT_NEAR(Stage.Menu->GetQuickCardOffset(), Midway + 0.324815f * (1.0f - Midway), 1e-3f);

    // Another page hides the card without a slide.
    Stage.Menu->SetQuickCardShown(true, true, false);
    Stage.Driver.Advance(0.2);
    Stage.Menu->ShowPage(EZvkQuickPage::CallVote);
    EXPECT_FALSE(Stage.Menu->IsQuickCardShown());
    EXPECT_FLOAT_EQ(Stage.Menu->GetQuickCardOffset(), 1.0f);
    // Away from the race page a slide is never animated.
    Stage.Menu->SetQuickCardShown(true, true, false);
    EXPECT_FLOAT_EQ(Stage.Menu->GetQuickCardOffset(), 0.0f);
}

TEST(QuickCardSlide, FromTheKeyboardTheFocusGoesInWithTheCardAndBackToTheOpener)
{
    FSlideStage Stage;
    Stage.PressFromKeyboard("QuickToggleAccess");
    Stage.Driver.Advance(0.25);
    ASSERT_TRUE(Stage.Menu->IsQuickCardShown());
    EXPECT_EQ(Stage.FocusedTag(), "QuickAdjustSensitivity") << "the card's first slider takes the keyboard";

    Stage.PressFromKeyboard("QuickHideAccess");
    Stage.Driver.Advance(0.25);
    EXPECT_FALSE(Stage.Menu->IsQuickCardShown());
    EXPECT_EQ(Stage.FocusedTag(), "QuickToggleAccess") << "the keyboard returns to \"+ Show\"";

    // Escape on the race page takes the card away first, the menu stays.
    Stage.PressFromKeyboard("QuickToggleAccess");
    Stage.Driver.Advance(0.25);
    ASSERT_TRUE(Stage.Driver.PressKey("Escape"));
    Stage.Driver.Advance(0.25);
    EXPECT_FALSE(Stage.Menu->IsQuickCardShown());
    EXPECT_TRUE(Stage.Host->Calls.empty()) << "the menu was not closed";
    EXPECT_EQ(Stage.FocusedTag(), "QuickToggleAccess");
    ASSERT_TRUE(Stage.Driver.PressKey("Escape"));
    EXPECT_EQ(Stage.Host->Calls, std::vector<std::string>{"close"});
}

TEST(QuickCardSlide, WithTheMouseTheMenuKeepsTheKeyboard)
{
    FSlideStage Stage;
    ASSERT_TRUE(Stage.Driver.Click("QuickToggleAccess"));
    Stage.Driver.Advance(0.25);
    ASSERT_TRUE(Stage.Menu->IsQuickCardShown());
    EXPECT_EQ(Stage.Focused(), Stage.Menu) << Stage.FocusedTag();
    ASSERT_TRUE(Stage.Driver.Click("QuickHideAccess"));
    Stage.Driver.Advance(0.25);
    EXPECT_FALSE(Stage.Menu->IsQuickCardShown());
    EXPECT_EQ(Stage.Focused(), Stage.Menu) << Stage.FocusedTag();
}
