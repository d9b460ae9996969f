#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Controls/ZvkListView.h"
#include "Platform/Ui/Controls/ZvkSlider.h"
#include "Platform/Ui/Core/ZvkUiNavigation.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "ZvkUiTestWidgets.h"

#include <gtest/gtest.h>

#include <vector>

using namespace hv;
using namespace hv::test;

namespace
{
std::string FocusedTag(UiDriver& Driver)
{
    const std::shared_ptr<Widget> Focused = Driver.GetApp().GetFocusedWidget();
    return Focused ? Focused->Tag : "none";
}

// A focusable button of W x H, tagged.
std::shared_ptr<Button> Box(const std::string& Tag, float W = 100.0f, float H = 40.0f)
{
    auto Made = MakeWidget<Button>(Block(Tag + ".fill", W, H));
    Made->Tag = Tag;
    return Made;
}

// Each child at its own (X, Y) of the panel's top left.
std::shared_ptr<Overlay> Placed(const std::vector<std::pair<std::shared_ptr<Widget>, UiVec>>& Children)
{
    auto Panel = MakeWidget<Overlay>();
    for (const auto& [Child, At] : Children)
        Panel->AddSlot(Child).Align(HAlign::Left, VAlign::Top).Pad({At.X, At.Y, 0.0f, 0.0f});
    return Panel;
}

// Three rows of three boxes of 100 x 40, 20 apart each way: "r0c0" at
// (0, 0), "r1c2" at (240, 60).
std::shared_ptr<Overlay> Grid()
{
    std::vector<std::pair<std::shared_ptr<Widget>, UiVec>> Cells;
    for (int32_t Row = 0; Row < 3; ++Row)
        for (int32_t Column = 0; Column < 3; ++Column)
            Cells.push_back({Box("r" + std::to_string(Row) + "c" + std::to_string(Column)), {120.0f * Column, 60.0f * Row}});
    return Placed(Cells);
}

std::shared_ptr<SizeBox> Sized(std::shared_ptr<Widget> Content, float W, float H)
{
    auto Made = MakeWidget<SizeBox>(std::move(Content));
    Made->WidthOverride = W;
    Made->HeightOverride = H;
    return Made;
}

void FocusTag(UiDriver& Driver, const std::string& Tag)
{
    Driver.GetApp().SetKeyboardFocus(Driver.Find(Tag));
    Driver.Frame();
}

UiRect R(float X, float Y, float W = 100.0f, float H = 50.0f) { return {X, Y, W, H}; }
}

// Every case worked by hand on the rectangles: the gap is the candidate's
// near edge less the source's far edge; outside the beam the distance is
// hypot(gap, 2 x the gap across).
TEST(UiNavigation, TheTargetIsChosenByTheBeamThenTheDistanceAlongThenTheCentre)
{
    struct Case
    {
        const char* What;
        UiRect From;
        UiNavigation Direction;
        std::vector<UiRect> Candidates;
        int32_t Expected;
    };
    const Case Cases[] = {
        {"in the beam beats nearer outside it (gap 200 against hypot(20, 20))", R(0, 0), UiNavigation::Right, {R(300, 0), R(120, 60)}, 0},
        {"the nearer of two in the beam (gap 200 against 50)", R(0, 0), UiNavigation::Right, {R(300, 0), R(150, 25)}, 1},
        {"equal gaps: the better centred (10 off against 30)", R(0, 0), UiNavigation::Right, {R(200, 30), R(200, -10)}, 1},
        {"outside the beam the distance across counts twice (hypot(10, 100) against hypot(80, 10))",
         R(0, 0),
         UiNavigation::Right,
         {R(110, 100), R(180, 55)},
         1},
        {"overlapping or behind is not that way", R(0, 0), UiNavigation::Right, {R(50, 0), R(-200, 0)}, -1},
        {"a border's pixel over the edge still counts as beside", R(0, 0), UiNavigation::Right, {R(99.5f, 0)}, 0},
        {"an empty rectangle is passed over", R(0, 0), UiNavigation::Right, {R(150, 0, 0, 50), R(400, 0)}, 1},
        {"left: the nearer on the left", R(300, 0), UiNavigation::Left, {R(0, 0), R(150, 0), R(420, 0)}, 1},
        {"up: the nearer above", R(0, 300), UiNavigation::Up, {R(0, 0), R(0, 150), R(0, 400)}, 1},
        {"down: the one below, not the one beside", R(0, 0), UiNavigation::Down, {R(120, 0), R(30, 70)}, 1},
        {"equal in every way: the earlier", R(0, 0), UiNavigation::Down, {R(0, 100), R(0, 100)}, 0},
        {"no direction finds nothing", R(0, 0), UiNavigation::None, {R(200, 0)}, -1},
    };
    for (const Case& Each : Cases)
        EXPECT_EQ(FindNavigationTarget(Each.From, Each.Direction, Each.Candidates), Each.Expected) << Each.What;
}

TEST(UiNavigation, ArrowsAndTheDPadNameTheirDirectionsAndNothingElseDoes)
{
    EXPECT_EQ(NavigationOfKey("Up"), UiNavigation::Up);
    EXPECT_EQ(NavigationOfKey("Gamepad_DPad_Up"), UiNavigation::Up);
    EXPECT_EQ(NavigationOfKey("Gamepad_DPad_Left"), UiNavigation::Left);
    EXPECT_EQ(NavigationOfKey("Right"), UiNavigation::Right);
    EXPECT_EQ(NavigationOfKey("Gamepad_DPad_Down"), UiNavigation::Down);
    for (const char* Other : {"W", "Gamepad_LeftX", "Gamepad_DPad_", "Gamepad_FaceButton_Bottom", "PageUp", "up", ""})
        EXPECT_EQ(NavigationOfKey(Other), UiNavigation::None) << Other;
}

// On the grid the arrows and the D-pad step to the neighbouring box; at an
// edge the key is not taken and focus stays.
TEST(UiNavigation, ArrowsAndTheDPadMoveFocusOnAGridAsItsGeometrySays)
{
    UiDriver Driver;
    Driver.AddLayer(Placed({{Grid(), {100.0f, 100.0f}}}));
    Driver.Frame();
    struct Step
    {
        const char* From;
        const char* Key;
        const char* Expected;
    };
    const Step Steps[] = {
        {"r1c1", "Right", "r1c2"},
        {"r1c1", "Left", "r1c0"},
        {"r1c1", "Up", "r0c1"},
        {"r1c1", "Down", "r2c1"},
        {"r0c2", "Down", "r1c2"},
        {"r2c0", "Up", "r1c0"},
        {"r0c0", "Left", "r0c0"},
        {"r0c0", "Up", "r0c0"},
        {"r2c2", "Right", "r2c2"},
        {"r2c2", "Down", "r2c2"},
        {"r1c1", "Gamepad_DPad_Right", "r1c2"},
        {"r1c1", "Gamepad_DPad_Left", "r1c0"},
        {"r1c1", "Gamepad_DPad_Up", "r0c1"},
        {"r1c1", "Gamepad_DPad_Down", "r2c1"},
        {"r0c0", "Gamepad_DPad_Left", "r0c0"},
    };
    for (const Step& Each : Steps)
    {
        FocusTag(Driver, Each.From);
        const bool bTaken = Driver.PressKey(Each.Key);
        EXPECT_EQ(FocusedTag(Driver), Each.Expected) << Each.From << " " << Each.Key;
        EXPECT_EQ(bTaken, std::string(Each.From) != Each.Expected) << "only a move takes the key: " << Each.From << " " << Each.Key;
    }
}

// A step goes by the widgets' rectangles, not their order: from the wide
// box under the first two, Up goes to the one better centred over it (both
// 20 above; the left one 50 off its centre, the right one 70); Right finds
// the tall box beside both rows, and Left from there the nearer of the
// three in its beam.
TEST(UiNavigation, UnevenLayoutsFollowTheRectangles)
{
    UiDriver Driver;
    Driver.AddLayer(Placed({{Box("left"), {0, 0}},
                            {Box("right"), {120, 0}},
                            {Box("tall", 60, 100), {260, 0}},
                            {Box("wide", 200, 40), {0, 60}}}));
    Driver.Frame();
    FocusTag(Driver, "wide");
    EXPECT_TRUE(Driver.PressKey("Up"));
    EXPECT_EQ(FocusedTag(Driver), "left");
    FocusTag(Driver, "wide");
    EXPECT_TRUE(Driver.PressKey("Right"));
    EXPECT_EQ(FocusedTag(Driver), "tall");
    EXPECT_TRUE(Driver.PressKey("Left"));
    EXPECT_EQ(FocusedTag(Driver), "right");
}

// Tab keeps its paint order wherever the arrows left the focus.
TEST(UiNavigation, TabKeepsItsOrderAfterArrowMoves)
{
    UiDriver Driver;
    Driver.AddLayer(Placed({{Grid(), {0.0f, 0.0f}}}));
    Driver.Frame();
    FocusTag(Driver, "r0c0");
    EXPECT_TRUE(Driver.PressKey("Down"));
    EXPECT_EQ(FocusedTag(Driver), "r1c0");
    EXPECT_TRUE(Driver.PressKey("Tab"));
    EXPECT_EQ(FocusedTag(Driver), "r1c1");
    EXPECT_TRUE(Driver.PressKey("Tab"));
    EXPECT_EQ(FocusedTag(Driver), "r1c2");
    EXPECT_TRUE(Driver.PressKey("Tab", {true, false, false}));
    EXPECT_EQ(FocusedTag(Driver), "r1c1");
    EXPECT_TRUE(Driver.PressKey("Up"));
    EXPECT_EQ(FocusedTag(Driver), "r0c1");
    EXPECT_TRUE(Driver.PressKey("Tab"));
    EXPECT_EQ(FocusedTag(Driver), "r0c2");
}

// Control or Alt with an arrow is a shortcut for someone else; without
// focus there is nothing to move from.
TEST(UiNavigation, ArrowsWithControlOrAltOrWithoutFocusMoveNothing)
{
    UiDriver Driver;
    Driver.AddLayer(Placed({{Grid(), {0.0f, 0.0f}}}));
    Driver.Frame();
    EXPECT_FALSE(Driver.PressKey("Right"));
    EXPECT_EQ(FocusedTag(Driver), "none");
    FocusTag(Driver, "r0c0");
    EXPECT_FALSE(Driver.PressKey("Right", {false, true, false}));
    EXPECT_FALSE(Driver.PressKey("Down", {false, false, true}));
    EXPECT_EQ(FocusedTag(Driver), "r0c0");
    EXPECT_TRUE(Driver.PressKey("Right", {true, false, false}));
    EXPECT_EQ(FocusedTag(Driver), "r0c1");
}

// A text field keeps Left and Right for its caret, a slider for its value
// and a list Up and Down (the D-pad too) for its selection; a one-line
// field has no use for Up and Down, which move on.
TEST(UiNavigation, WidgetsThatUseAnArrowKeepIt)
{
    UiDriver Driver;
    auto Field = MakeWidget<EditableText>();
    Field->Tag = "field";
    auto Level = MakeWidget<Slider>();
    Level->Tag = "slider";
    Level->StepSize = 0.25f;
    Level->bRequiresControllerLock = false;
    float Heard = -1.0f;
    Level->OnValueChanged = [&](float Value) {
        Heard = Value;
        Level->Value = Value;
    };
    auto List = MakeWidget<ListView>();
    List->Tag = "list";
    List->ItemCount = 5;
    List->OnGenerateRow = [](int32_t Index) { return Label("item" + std::to_string(Index), "item " + std::to_string(Index)); };
    Driver.AddLayer(Placed({{Sized(Field, 200, 30), {0, 0}},
                            {Box("beside"), {220, 0}},
                            {Sized(Level, 200, 30), {0, 50}},
                            {Box("right of slider"), {220, 50}},
                            {Sized(List, 200, 120), {0, 100}},
                            {Box("under"), {0, 240}}}));
    Driver.Frame();

    FocusTag(Driver, "field");
    Driver.Type("abc");
    EXPECT_TRUE(Driver.PressKey("Left"));
    EXPECT_TRUE(Driver.PressKey("Left"));
    Driver.Type("X");
    EXPECT_EQ(Field->GetText(), "aXbc");
    EXPECT_TRUE(Driver.PressKey("Right"));
    EXPECT_TRUE(Driver.PressKey("Right"));
    EXPECT_TRUE(Driver.PressKey("Right"));
    EXPECT_EQ(FocusedTag(Driver), "field") << "Right at the end of the text still belongs to the field";
    EXPECT_TRUE(Driver.PressKey("Down"));
    EXPECT_EQ(FocusedTag(Driver), "slider");

    EXPECT_TRUE(Driver.PressKey("Right"));
    EXPECT_FLOAT_EQ(Heard, 0.25f);
    EXPECT_TRUE(Driver.PressKey("Gamepad_DPad_Right"));
    EXPECT_FLOAT_EQ(Heard, 0.5f);
    EXPECT_EQ(FocusedTag(Driver), "slider");
    EXPECT_TRUE(Driver.PressKey("Down"));
    EXPECT_EQ(FocusedTag(Driver), "list");

    EXPECT_TRUE(Driver.PressKey("Down"));
    EXPECT_TRUE(List->IsSelected(0));
    EXPECT_TRUE(Driver.PressKey("Gamepad_DPad_Down"));
    EXPECT_TRUE(List->IsSelected(1));
    EXPECT_TRUE(Driver.PressKey("Gamepad_DPad_Up"));
    EXPECT_TRUE(List->IsSelected(0));
    EXPECT_EQ(FocusedTag(Driver), "list");
    // A list of rows has no use for Right. Nothing lies in its beam; the box
    // right of the slider is hypot(20, 2 x 10) away, the one beside the
    // field hypot(20, 2 x 60).
    EXPECT_TRUE(Driver.PressKey("Right"));
    EXPECT_EQ(FocusedTag(Driver), "right of slider");
}

// A slider that waits for the controller's press before it moves passes
// the D-pad on, so a controller can leave it; the keyboard's arrows it
// keeps.
TEST(UiNavigation, AnUnheldControllerSliderLetsTheDPadMoveOn)
{
    UiDriver Driver;
    auto Level = MakeWidget<Slider>();
    Level->Tag = "slider";
    Level->StepSize = 0.25f;
    Level->OnValueChanged = [&](float Value) { Level->Value = Value; };
    Driver.AddLayer(Placed({{Sized(Level, 200, 30), {0, 0}}, {Box("beside"), {220, 0}}}));
    Driver.Frame();
    FocusTag(Driver, "slider");
    EXPECT_TRUE(Driver.PressKey("Right"));
    EXPECT_FLOAT_EQ(Level->Value.Get(), 0.25f);
    EXPECT_EQ(FocusedTag(Driver), "slider");
    EXPECT_TRUE(Driver.PressKey("Gamepad_DPad_Right"));
    EXPECT_FLOAT_EQ(Level->Value.Get(), 0.25f);
    EXPECT_EQ(FocusedTag(Driver), "beside");
}

// A controller's bottom face button presses the focused button.
TEST(UiNavigation, TheControllersFaceButtonPressesTheFocusedButton)
{
    UiDriver Driver;
    auto Press = Box("press");
    int32_t Clicks = 0;
    Press->OnClicked = [&] { ++Clicks; };
    Driver.AddLayer(Placed({{Press, {0, 0}}}));
    Driver.Frame();
    FocusTag(Driver, "press");
    EXPECT_TRUE(Driver.PressKey("Gamepad_FaceButton_Bottom"));
    EXPECT_EQ(Clicks, 1);
    EXPECT_FALSE(Driver.PressKey("Gamepad_FaceButton_Top"));
    EXPECT_EQ(Clicks, 1);
}

// A pop-up over the grid: its two buttons reach each other, and no arrow
// leads out of it to the grid around and beneath it.
TEST(UiNavigation, FocusStaysInsideAPopup)
{
    UiDriver Driver;
    Driver.AddLayer(Placed({{Grid(), {0.0f, 0.0f}}}));
    Driver.Frame();
    Driver.GetApp().OpenPopup(Placed({{Box("yes"), {0, 0}}, {Box("no"), {120, 0}}}), {100.0f, 40.0f}, {});
    Driver.Frame();
    FocusTag(Driver, "yes");
    EXPECT_TRUE(Driver.PressKey("Right"));
    EXPECT_EQ(FocusedTag(Driver), "no");
    for (const char* Key : {"Right", "Up", "Down", "Gamepad_DPad_Down"})
    {
        EXPECT_FALSE(Driver.PressKey(Key)) << Key;
        EXPECT_EQ(FocusedTag(Driver), "no") << Key;
    }
    EXPECT_TRUE(Driver.PressKey("Left"));
    EXPECT_EQ(FocusedTag(Driver), "yes");
    EXPECT_FALSE(Driver.PressKey("Left"));
    EXPECT_EQ(FocusedTag(Driver), "yes");
}

// Two windows side by side in one layer, each a navigation boundary:
// arrows move inside a window and stop at its edge.
TEST(UiNavigation, FocusStaysInsideANavigationBoundary)
{
    UiDriver Driver;
    auto First = Placed({{Box("a1"), {0, 0}}, {Box("a2"), {0, 60}}});
    First->bNavigationBoundary = true;
    auto Second = Placed({{Box("b1"), {0, 0}}, {Box("b2"), {0, 60}}});
    Second->bNavigationBoundary = true;
    Driver.AddLayer(Placed({{First, {0, 0}}, {Second, {200, 0}}}));
    Driver.Frame();
    FocusTag(Driver, "a1");
    EXPECT_TRUE(Driver.PressKey("Down"));
    EXPECT_EQ(FocusedTag(Driver), "a2");
    EXPECT_FALSE(Driver.PressKey("Right"));
    EXPECT_EQ(FocusedTag(Driver), "a2");
    FocusTag(Driver, "b1");
    EXPECT_FALSE(Driver.PressKey("Left"));
    EXPECT_TRUE(Driver.PressKey("Down"));
    EXPECT_EQ(FocusedTag(Driver), "b2");
    EXPECT_TRUE(Driver.PressKey("Tab")) << "Tab is not held by a boundary";
    EXPECT_EQ(FocusedTag(Driver), "a1") << "Tab wraps round the whole layer";
}

// A modal dialog in the same layer over a backdrop that takes the mouse:
// the grid under the backdrop is out of reach for the arrows, the dialog's
// own buttons are not, also from a grid box that held focus before.
TEST(UiNavigation, WidgetsUnderAModalBackdropAreOutOfReach)
{
    UiDriver Driver;
    auto Backdrop = MakeWidget<Border>();
    Backdrop->Background = UiBrush::Color({0.0f, 0.0f, 0.0f, 0.5f});
    auto Stage = MakeWidget<Overlay>();
    Stage->AddSlot(Grid()).Align(HAlign::Left, VAlign::Top);
    Stage->AddSlot(Backdrop);
    Stage->AddSlot(Placed({{Box("ok"), {0, 0}}, {Box("cancel"), {0, 60}}})).Align(HAlign::Left, VAlign::Top).Pad({500.0f, 0.0f, 0.0f, 0.0f});
    Driver.AddLayer(Stage);
    Driver.Frame();
    FocusTag(Driver, "ok");
    EXPECT_FALSE(Driver.PressKey("Left")) << "the grid lies left, under the backdrop";
    EXPECT_TRUE(Driver.PressKey("Down"));
    EXPECT_EQ(FocusedTag(Driver), "cancel");
    FocusTag(Driver, "r0c0");
    EXPECT_TRUE(Driver.PressKey("Right"));
    EXPECT_EQ(FocusedTag(Driver), "ok") << "its neighbour r0c1 is nearer but covered";
}

// A widget scrolled out of its clip shows nowhere and is passed over; the
// one beyond it, in view, is reached.
TEST(UiNavigation, AWidgetClippedOutOfViewIsPassedOver)
{
    UiDriver Driver;
    auto Hidden = Box("hidden");
    Hidden->Transform = RenderTransform{{0.0f, 200.0f}};
    auto Clipped = Placed({{Hidden, {0, 0}}});
    auto Window = MakeWidget<SizeBox>(Clipped);
    Window->WidthOverride = 100.0f;
    Window->HeightOverride = 100.0f;
    Window->bClipToBounds = true;
    Driver.AddLayer(Placed({{Box("top"), {200, 0}}, {Window, {200, 60}}, {Box("far"), {200, 400}}}));
    Driver.Frame();
    FocusTag(Driver, "top");
    EXPECT_TRUE(Driver.PressKey("Down"));
    EXPECT_EQ(FocusedTag(Driver), "far");
}

// In a scroll box 100 high over five 40-high buttons, Down reaches the one
// scrolled out below and scrolls each into view: button 2 (80 to 120) to
// offset 20, 3 (120 to 160) to 60, 4 (160 to 200) to 100, the end; Up goes
// back to 0 at offset 0. The button below the box is reached after the last.
TEST(UiNavigation, ScrolledOutWidgetsAreReachedAndScrolledIntoView)
{
    UiDriver Driver;
    auto Scroller = MakeWidget<ScrollBox>();
    for (int32_t Index = 0; Index < 5; ++Index)
        Scroller->AddSlot(Sized(Box("item" + std::to_string(Index)), 100, 40));
    Driver.AddLayer(Placed({{Sized(Scroller, 100, 100), {0, 0}}, {Box("after"), {0, 120}}}));
    Driver.Frame();
    FocusTag(Driver, "item0");
    struct Step
    {
        const char* Key;
        const char* Focused;
        float Offset;
    };
    const Step Steps[] = {{"Down", "item1", 0.0f}, {"Down", "item2", 20.0f}, {"Down", "item3", 60.0f}, {"Down", "item4", 100.0f},
                          {"Down", "after", 100.0f}, {"Up", "item4", 100.0f}, {"Up", "item3", 100.0f}, {"Up", "item2", 80.0f},
                          {"Up", "item1", 40.0f},   {"Up", "item0", 0.0f}};
    for (const Step& Each : Steps)
    {
        EXPECT_TRUE(Driver.PressKey(Each.Key)) << Each.Focused;
        EXPECT_EQ(FocusedTag(Driver), Each.Focused);
        EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), Each.Offset) << Each.Focused;
    }
}
