/*
 * Drives the slider, spin box and key selector with simulated mouse, wheel, keyboard and gamepad
 * input, and checks the values, callbacks and text that result; number parsing and key naming are
 * tested as plain functions. Helpers put a control at the viewport's top left at a fixed pixel
 * size and run a frame, so mouse positions can be worked out by hand. Some tables give each row a
 * new driver, so rows are independent; others run all rows on one control, where each row starts
 * from the value the last one left.
 */
#include "Platform/Ui/Controls/ZvkKeySelector.h"
#include "Platform/Ui/Controls/ZvkSlider.h"
#include "Platform/Ui/Controls/ZvkSpinBox.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Text/ZvkNumericExpression.h"
#include "ZvkUiTestWidgets.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace hv;
using namespace hv::test;

namespace
{
// Fixes the content's size in pixels, which the mouse arithmetic in the tests rests on. Unlike
// Block it sets no tag, so a lookup by tag finds the control itself.
std::shared_ptr<SizeBox> Sized(std::shared_ptr<Widget> Content, float W, float H)
{
    auto Made = MakeWidget<SizeBox>(std::move(Content));
    Made->WidthOverride = W;
    Made->HeightOverride = H;
    return Made;
}

// 212 wide with the 12 wide handle indented: the bar runs from x 6 to 206,
// 2 px of bar for each unit of 0..100.
std::shared_ptr<Slider> PercentSlider(UiDriver& Driver, Orientation Axis = Orientation::Horizontal)
{
    auto Made = MakeWidget<Slider>();
    Made->Tag = "slider";
    Made->MinValue = 0.0f;
    Made->MaxValue = 100.0f;
    // Keys and pad move by this step. The mouse ignores it unless bMouseUsesStep is set.
    Made->StepSize = 5.0f;
    Made->SliderOrientation = Axis;
    const bool bHorizontal = Axis == Orientation::Horizontal;
    // The long side follows the axis, so both orientations have the same 200 px bar and the same 2
    // px for each unit.
    Driver.AddLayer(AtTopLeft(Sized(Made, bHorizontal ? 212.0f : 24.0f, bHorizontal ? 24.0f : 212.0f)));
    // The frame lays the slider out before a test sends it mouse positions.
    Driver.Frame();
    return Made;
}

// A spin box at 40 in 0..100, 200 px wide, so a drag of 2 px is one unit. Tests that type, drag
// and clamp all count from this 40.
std::shared_ptr<SpinBox> RangedSpinBox(UiDriver& Driver)
{
    auto Made = MakeWidget<SpinBox>();
    Made->Tag = "spin";
    Made->Value = 40.0;
    Made->MinValue = 0.0;
    Made->MaxValue = 100.0;
    Made->Delta = 5.0;
    Driver.AddLayer(AtTopLeft(Sized(Made, 200.0f, 24.0f)));
    Driver.Frame();
    return Made;
}
}

// A press puts the value under the mouse, the drag follows it (also with the
// mouse far below the bar, as capture holds) and stops at the ends.
TEST(UiValueControls, SliderFollowsThePressAndTheDragAndHoldsToItsRange)
{
    UiDriver Driver;
    auto Made = PercentSlider(Driver);
    std::vector<float> Heard;
    int32_t CaptureEnds = 0;
    Made->OnValueChanged = [&](float Value) { Heard.push_back(Value); };
    Made->OnMouseCaptureEnd = [&] { ++CaptureEnds; };

    // x 56 is 50 px along the bar, and 50 / 2 = 25. The value changes on the press, before any
    // movement.
    ASSERT_TRUE(Driver.MouseDown({56.0f, 12.0f}));
    EXPECT_FLOAT_EQ(Made->GetValue(), 25.0f);
    EXPECT_TRUE(Made->IsDragging());
    // (156 - 6) / 2 = 75. Only x counts here: y 500 is far outside the 24 px high slider.
    Driver.MoveTo({156.0f, 500.0f});
    EXPECT_FLOAT_EQ(Made->GetValue(), 75.0f);
    // Unclamped this would be (400 - 6) / 2 = 197.
    Driver.MoveTo({400.0f, 12.0f});
    EXPECT_FLOAT_EQ(Made->GetValue(), 100.0f);
    Driver.MoveTo({-50.0f, 12.0f});
    EXPECT_FLOAT_EQ(Made->GetValue(), 0.0f);
    Driver.MouseUp({-50.0f, 12.0f});
    EXPECT_FALSE(Made->IsDragging());
    EXPECT_EQ(CaptureEnds, 1);
    // One call for the press and one for each move that changed the value. The release is at the
    // same spot as the last move and adds none.
    EXPECT_EQ(Heard, (std::vector<float>{25.0f, 75.0f, 100.0f, 0.0f}));

    // After the release the mouse no longer moves it.
    Driver.MoveTo({156.0f, 12.0f});
    EXPECT_FLOAT_EQ(Made->GetValue(), 0.0f);
}

// Snapping to the step: 61 units lands on 60, 63 on 65.
TEST(UiValueControls, SliderSnapsTheMouseToItsStepWhenAsked)
{
    UiDriver Driver;
    auto Made = PercentSlider(Driver);
    Made->bMouseUsesStep = true;
    // 122 px is 61 units and 126 px is 63, so the press gives 60 and the single move 65. The
    // second drag starts and ends at 61 units and has to come back down to 60.
    Driver.Drag({6.0f + 122.0f, 12.0f}, {6.0f + 126.0f, 12.0f}, 1);
    EXPECT_FLOAT_EQ(Made->GetValue(), 65.0f);
    Driver.Drag({6.0f + 122.0f, 12.0f}, {6.0f + 122.0f, 12.0f}, 1);
    EXPECT_FLOAT_EQ(Made->GetValue(), 60.0f);
}

// Up is more on a vertical slider: 50 px above the bottom end is 25.
TEST(UiValueControls, VerticalSliderGrowsUpwards)
{
    UiDriver Driver;
    auto Made = PercentSlider(Driver, Orientation::Vertical);
    // The bar's lower end is at y 206, so y 156 is 50 px up, and 50 / 2 = 25.
    Driver.MouseDown({12.0f, 206.0f - 50.0f});
    EXPECT_FLOAT_EQ(Made->GetValue(), 25.0f);
    Driver.MouseUp({12.0f, 206.0f - 50.0f});
    // No focus is set by hand: the press has already given the slider the keyboard. One step of 5
    // takes 25 to 30.
    EXPECT_TRUE(Driver.PressKey("Up"));
    EXPECT_FLOAT_EQ(Made->GetValue(), 30.0f);
    // Keys across the slider's axis are left unhandled, so something else may use them.
    EXPECT_FALSE(Driver.PressKey("Right"));
    EXPECT_FLOAT_EQ(Made->GetValue(), 30.0f);
}

// Rows run in order on one slider that starts at 50. A key that can't move the value any further,
// such as Right at 100 or Left at 0, still counts as handled.
TEST(UiValueControls, SliderKeysStepAndJumpToTheEnds)
{
    struct Step
    {
        std::string Key;
        float Value;
    };
    UiDriver Driver;
    auto Made = PercentSlider(Driver);
    Made->Value = 50.0f;
    Driver.GetApp().SetKeyboardFocus(Made);
    for (const Step& Each : {Step{"Right", 55}, Step{"Right", 60}, Step{"Left", 55}, Step{"End", 100}, Step{"Right", 100}, Step{"Home", 0},
                             Step{"Left", 0}})
    {
        EXPECT_TRUE(Driver.PressKey(Each.Key));
        EXPECT_FLOAT_EQ(Made->GetValue(), Each.Value) << Each.Key;
    }
    // The value is 0 here, so a Right that got through would show as 5. A locked slider also
    // reports the key as not handled.
    Made->bLocked = true;
    EXPECT_FALSE(Driver.PressKey("Right"));
    EXPECT_FLOAT_EQ(Made->GetValue(), 0.0f);
}

// The pad moves nothing until the accept button holds the slider, then
// steps it by 5 like the arrows; accept again, or focus leaving, lets go.
// Without the lock the pad steps at once.
TEST(UiValueControls, SliderTakesTheControllerOnlyWhileHeld)
{
    // What one key press should do: whether the slider handled it, the value after it and whether
    // the slider is held after it. Rows build on each other, so changing or moving one shifts the
    // values below it.
    struct Press
    {
        std::string Key;
        bool bHandled;
        float Value;
        bool bHeld;
    };
    UiDriver Driver;
    auto Made = PercentSlider(Driver);
    Made->Value = 50.0f;
    Driver.GetApp().SetKeyboardFocus(Made);
    // Values go 50, 50, 55, 50, 45, 50, 50, 50, 45. The keyboard arrows work both while held (45
    // to 50) and after letting go (50 to 45), whereas the pad is refused before the first accept
    // and after the second.
    for (const Press& Each : {Press{"Gamepad_DPad_Right", false, 50, false}, Press{"Gamepad_FaceButton_Bottom", true, 50, true},
                              Press{"Gamepad_DPad_Right", true, 55, true}, Press{"Gamepad_LeftStick_Left", true, 50, true},
                              Press{"Gamepad_DPad_Left", true, 45, true}, Press{"Right", true, 50, true},
                              Press{"Gamepad_FaceButton_Bottom", true, 50, false}, Press{"Gamepad_DPad_Left", false, 50, false},
                              Press{"Left", true, 45, false}})
    {
        EXPECT_EQ(Driver.PressKey(Each.Key), Each.bHandled) << Each.Key;
        EXPECT_FLOAT_EQ(Made->GetValue(), Each.Value) << Each.Key;
        EXPECT_EQ(Made->IsControllerLocked(), Each.bHeld) << Each.Key;
    }
    // Takes hold again, so that the loss of focus below has something to let go.
    Driver.PressKey("Gamepad_FaceButton_Bottom");
    ASSERT_TRUE(Made->IsControllerLocked());
    Driver.GetApp().SetKeyboardFocus(nullptr);
    EXPECT_FALSE(Made->IsControllerLocked());

    // The table left the value at 45, so one pad step with no accept before it gives 50.
    Made->bRequiresControllerLock = false;
    Driver.GetApp().SetKeyboardFocus(Made);
    EXPECT_TRUE(Driver.PressKey("Gamepad_DPad_Right"));
    EXPECT_FLOAT_EQ(Made->GetValue(), 50.0f);
}

// At 25 the handle's centre is at 6 + 50: its 12x24 box spans 50..62; the
// 4 px bar sits at 10..14 of the 24 px height, from 6 to 206.
TEST(UiValueControls, SliderPaintsBarFillAndHandleWhereTheValueIs)
{
    UiDriver Driver;
    auto Made = PercentSlider(Driver);
    SliderStyle Looks;
    // A green fill tells it apart from the bar, which starts at the same corner. The bar and
    // handle colours checked below are the style's defaults, so changing those defaults changes
    // this test.
    Looks.Fill = UiBrush::Color({0.0f, 1.0f, 0.0f, 1.0f});
    Made->Style = Looks;
    Made->Value = 25.0f;
    // The dump shows what was drawn, so a frame has to run after the style and value are set.
    Driver.Frame();
    const std::string Dump = Driver.Dump();
    EXPECT_NE(Dump.find(" box [6,10 200x4] #1f1f24ff"), std::string::npos) << Dump;
    // The fill runs from the bar's start to the handle's centre: 25 units x 2 px = 50.
    EXPECT_NE(Dump.find(" box [6,10 50x4] #00ff00ff"), std::string::npos) << Dump;
    EXPECT_NE(Dump.find(" box [50,0 12x24] #bfbfccff"), std::string::npos) << Dump;
}

// A leading *, /, ^, += or -= works on the existing number, so "*2" on 7 is 14, while a leading
// minus is only a sign: "-3+5" is 2 whatever the existing 9. Powers group from the right, 2^(3^2)
// = 512. A comma reads as a decimal point and a backslash divides like a slash.
TEST(UiValueControls, NumericExpressionsReadTypedArithmetic)
{
    struct Case
    {
        std::string Text;
        double Existing;
        double Expected;
    };
    const Case Cases[] = {
        {"42", 0, 42},       {" 2+3*4 ", 0, 14}, {"(2+3)*4", 0, 20}, {"2^3^2", 0, 512}, {"-3+5", 9, 2},   {"10/4", 0, 2.5},
        {"7%3", 0, 1},       {"1,5", 0, 1.5},    {"=4", 9, 4},       {"*2", 7, 14},     {"+=5", 7, 12},  {"-=2.5", 7, 4.5},
        {"/4", 10, 2.5},     {"^2", 3, 9},       {"--2", 0, 2},      {"9\\2", 0, 4.5},
    };
    for (const Case& Each : Cases)
    {
        // No case expects -1, so a result that was never written can't pass.
        double Value = -1.0;
        std::string Problem;
        EXPECT_TRUE(EvaluateNumericExpression(Each.Text, Each.Existing, Value, Problem)) << Each.Text << ": " << Problem;
        EXPECT_DOUBLE_EQ(Value, Each.Expected) << Each.Text;
    }
    // 5000 minus signs would cancel out to 1 by the sign rule, yet the text is refused, as are 200
    // open brackets. "1e999999" is refused because it is too large for a double.
    for (const std::string& Bad : {std::string(""), std::string("abc"), std::string("1/0"), std::string("(1+2"), std::string("2**3"),
                                   std::string("4 5"), std::string(200, '(') + "1", std::string(5000, '-') + "1", std::string("1e999999")})
    {
        // A refused text must leave the caller's number alone, so this 7 has to survive.
        double Value = 7.0;
        std::string Problem;
        EXPECT_FALSE(EvaluateNumericExpression(Bad, 0.0, Value, Problem)) << Bad;
        EXPECT_DOUBLE_EQ(Value, 7.0) << Bad;
        EXPECT_FALSE(Problem.empty()) << Bad;
        EXPECT_EQ(Problem.back(), '.') << Bad;
    }
}

// The least count keeps zeros (3 as "3.00"), the most count rounds (1.23456789 to "1.235"). A tiny
// negative that rounds to nothing loses its minus sign, and -12.5 without decimals shows as -12,
// not -13.
TEST(UiValueControls, SpinBoxNumbersShowWithoutNeedlessZeros)
{
    struct Case
    {
        double Value;
        int32_t Least, Most;
        std::string Shown;
    };
    for (const Case& Each : {Case{2.5, 0, 6, "2.5"}, Case{3.0, 0, 6, "3"}, Case{3.0, 2, 6, "3.00"}, Case{1.23456789, 0, 3, "1.235"},
                             Case{-0.0000001, 0, 3, "0"}, Case{-12.5, 0, 0, "-12"}})
    {
        DefaultSpinBoxNumberFormat Format;
        Format.MinFractionalDigits = Each.Least;
        Format.MaxFractionalDigits = Each.Most;
        EXPECT_EQ(Format.ToText(Each.Value), Each.Shown) << Each.Value;
    }
}

// A click (no drag) opens the number for typing; Enter takes it, held to
// the range; text that is no number leaves the value; Escape leaves it too.
TEST(UiValueControls, SpinBoxTakesTypedNumbersAndHoldsThemToItsRange)
{
    // Each case starts from a new spin box at 40. "+=7" gives 47, but "-3" is the number -3, held
    // to 0, not 40 - 3. The results 8 and 47 show that typed numbers aren't snapped to the delta
    // of 5.
    struct Case
    {
        std::string Typed;
        std::string Commit;
        double Expected;
        bool bCommitted;
    };
    const Case Cases[] = {
        {"2*4", "Enter", 8.0, true}, {"500", "Enter", 100.0, true}, {"-3", "Enter", 0.0, true}, {"+=7", "Enter", 47.0, true},
        {"abc", "Enter", 40.0, false}, {"77", "Escape", 40.0, false},
    };
    for (const Case& Each : Cases)
    {
        UiDriver Driver;
        auto Made = RangedSpinBox(Driver);
        std::vector<std::pair<double, TextCommit>> Commits;
        Made->OnValueCommitted = [&](double Value, TextCommit How) { Commits.emplace_back(Value, How); };
        ASSERT_TRUE(Driver.Click("spin"));
        ASSERT_TRUE(Made->IsTyping()) << Each.Typed;
        // While typing, the focus is on the inner editor, not on the spin box.
        EXPECT_EQ(Driver.GetApp().GetFocusedWidget(), Made->GetEditor());
        EXPECT_EQ(Made->GetEditor()->GetText(), "40");
        // Everything is selected: typing replaces the number.
        Driver.Type(Each.Typed);
        // The readable text is the raw typing for as long as the editor is open, and the formatted
        // value once it closes.
        EXPECT_EQ(Made->GetReadableText(), Each.Typed);
        Driver.PressKey(Each.Commit);
        EXPECT_FALSE(Made->IsTyping()) << Each.Typed;
        EXPECT_DOUBLE_EQ(Made->GetValue(), Each.Expected) << Each.Typed;
        // Enter on "abc" closes the editor without a commit, just as Escape does.
        ASSERT_EQ(Commits.size(), Each.bCommitted ? 1u : 0u) << Each.Typed;
        if (Each.bCommitted)
        {
            EXPECT_EQ(Commits[0].second, TextCommit::OnEnter);
        }
        EXPECT_EQ(Made->GetReadableText(), DefaultSpinBoxNumberFormat().ToText(Each.Expected));
    }
}

// A click elsewhere takes what was typed, as the focus leaves.
TEST(UiValueControls, SpinBoxTakesTypedTextWhenFocusLeaves)
{
    UiDriver Driver;
    auto Column = MakeWidget<VerticalBox>();
    auto Made = MakeWidget<SpinBox>();
    Made->Tag = "spin";
    Column->AddSlot(Sized(Made, 200.0f, 24.0f));
    Column->AddSlot(Block("elsewhere", 200.0f, 40.0f));
    Driver.AddLayer(AtTopLeft(Column));
    Driver.Frame();
    // Starts as a cause the test doesn't expect, so the check at the end passes only if the
    // callback ran.
    TextCommit How = TextCommit::OnEnter;
    Made->OnValueCommitted = [&](double, TextCommit Cause) { How = Cause; };
    Driver.Click("spin");
    Driver.Type("12.5");
    Driver.Click("elsewhere");
    EXPECT_FALSE(Made->IsTyping());
    EXPECT_DOUBLE_EQ(Made->GetValue(), 12.5);
    EXPECT_EQ(How, TextCommit::OnUserMovedFocus);
}

// With a range of 0..100 over 200 px, 50 px of drag is 25 units: 40 + 25
// = 65, which is already a multiple of the delta 5; 43 px is 21.5 and
// snaps from 61.5 to 60. The release commits once.
TEST(UiValueControls, SpinBoxDragCoversItsRangeOverItsWidthAndSnapsToDelta)
{
    struct Case
    {
        float Moved;
        double Expected;
    };
    // 43 px gives 40 + 21.5 = 61.5, and the nearest multiple of 5 is 60. -400 px would be 200
    // units down and stops at 0.
    for (const Case& Each : {Case{50.0f, 65.0f}, Case{43.0f, 60.0f}, Case{-400.0f, 0.0f}, Case{2.0f, 40.0f}})
    {
        UiDriver Driver;
        auto Made = RangedSpinBox(Driver);
        int32_t Begins = 0;
        int32_t Commits = 0;
        Made->OnBeginSliderMovement = [&] { ++Begins; };
        Made->OnValueCommitted = [&](double, TextCommit) { ++Commits; };
        const UiVec Centre = Driver.CentreOf("spin");
        // The pointer also goes 30 px down, out of the 24 px high box. The drag must carry on
        // there, and the case of 2 px across must still be a click, so downward travel doesn't
        // start a drag.
        Driver.Drag(Centre, Centre + UiVec{Each.Moved, 30.0f}, 5);
        EXPECT_DOUBLE_EQ(Made->GetValue(), Each.Expected) << Each.Moved;
        // Splits the cases by their sideways travel: 2 px is a click, while 43, 50 and 400 px are
        // drags.
        const bool bDragged = std::fabs(Each.Moved) >= 3.0f;
        EXPECT_EQ(Begins, bDragged ? 1 : 0) << Each.Moved;
        EXPECT_EQ(Commits, bDragged ? 1 : 0) << Each.Moved;
        // A press that hardly moved is a click: it opens the number for typing.
        EXPECT_EQ(Made->IsTyping(), !bDragged) << Each.Moved;
    }
}

// Exponent 2 over 0..100 on 200 px: 25 lies at fraction sqrt(0.25) = 0.5
// (its fill 100 px wide, not 50); 50 px on is 0.75, 100 x 0.75^2 = 56.25,
// 50 px back 0.25, 6.25. About the neutral 0 of -100..100, 25 lies at
// 0.5 + 0.5 x sqrt(0.25) = 0.75; 100 px back is 0.25, -100 x (0.25/0.5)^2.
TEST(UiValueControls, SpinBoxDragFollowsItsExponent)
{
    // Low is the range's lower end, the upper being 100 throughout; FillWidth is the fill's width
    // in pixels before the drag. An empty Neutral bends the curve from the lower end, a set one
    // bends it both ways from that value.
    struct Case
    {
        std::optional<double> Neutral;
        double Low, Start, Moved, Expected, FillWidth;
    };
    // In the last two rows the start is the neutral 0, at fraction 0.5, so the fill is 100 px. 50
    // px on is 0.75, giving 100 x (0.25 / 0.5)^2 = 25; 150 px on would be 1.25 and is held to 100.
    for (const Case& Each : {Case{{}, 0.0, 25.0, 50.0, 56.25, 100.0}, Case{{}, 0.0, 25.0, -50.0, 6.25, 100.0},
                             Case{0.0, -100.0, 25.0, -100.0, -25.0, 150.0}, Case{0.0, -100.0, 0.0, 50.0, 25.0, 100.0},
                             Case{0.0, -100.0, 0.0, 150.0, 100.0, 100.0}})
    {
        UiDriver Driver;
        auto Made = MakeWidget<SpinBox>();
        Made->Tag = "spin";
        Made->Value = Each.Start;
        Made->MinValue = Each.Low;
        Made->MaxValue = 100.0;
        Made->SliderExponent = 2.0f;
        Made->SliderExponentNeutralValue = Each.Neutral;
        Driver.AddLayer(AtTopLeft(Sized(Made, 200.0f, 24.0f)));
        Driver.Frame();
        // The fill is found by its place in the draw list, second. Drawing anything more ahead of
        // it breaks this lookup.
        const DrawElement& Fill = Driver.GetApp().GetDrawList().GetElements()[1];
        EXPECT_FLOAT_EQ(Fill.Rect.W, static_cast<float>(Each.FillWidth)) << Each.Start;
        const UiVec Centre = Driver.CentreOf("spin");
        Driver.Drag(Centre, Centre + UiVec{static_cast<float>(Each.Moved), 0.0f}, 5);
        EXPECT_NEAR(Made->GetValue(), Each.Expected, 1e-4) << Each.Start << " " << Each.Moved;
    }
}

// Without a range each 2 px is one delta of 0.5: 20 px adds 5.
TEST(UiValueControls, SpinBoxWithoutRangeDragsOneDeltaPerStepOfPixels)
{
    UiDriver Driver;
    auto Made = MakeWidget<SpinBox>();
    Made->Tag = "spin";
    Made->Value = 1.0;
    Made->Delta = 0.5;
    Made->PixelsPerDelta = 2.0f;
    Driver.AddLayer(AtTopLeft(Sized(Made, 100.0f, 24.0f)));
    Driver.Frame();
    const UiVec Centre = Driver.CentreOf("spin");
    Driver.Drag(Centre, Centre + UiVec{20.0f, 0.0f}, 4);
    EXPECT_DOUBLE_EQ(Made->GetValue(), 6.0);
    // This drag starts from the 6 the first one left: 30 px is 15 deltas, 7.5 in all. With no
    // minimum set the value passes below zero.
    Driver.Drag(Centre, Centre - UiVec{30.0f, 0.0f}, 4);
    EXPECT_DOUBLE_EQ(Made->GetValue(), -1.5);
}

// Names are split at their capitals, digits spelled as words become figures, and NumPad shortens
// to "Num". "BackSpace" becomes one word, and "F10" stays whole.
TEST(UiValueControls, KeyNamesReadAsPeopleSayThem)
{
    struct Case
    {
        std::string Key, Shown;
    };
    for (const Case& Each : {Case{"One", "1"}, Case{"SpaceBar", "Space Bar"}, Case{"LeftMouseButton", "Left Mouse Button"}, Case{"F10", "F10"},
                             Case{"NumPadSeven", "Num 7"}, Case{"Gamepad_FaceButton_Bottom", "Gamepad Face Button Bottom"}, Case{"A", "A"},
                             Case{"BackSpace", "Backspace"}, Case{"PageUp", "Page Up"}})
        EXPECT_EQ(KeyDisplayName(Each.Key), Each.Shown);
    InputChord Chord;
    Chord.Key = "F";
    Chord.bShift = true;
    Chord.bControl = true;
    // The modifiers have a fixed order, Shift before Ctrl, with the key last. A chord with no key
    // gives empty text.
    EXPECT_EQ(ChordDisplayText(Chord), "Shift+Ctrl+F");
    EXPECT_EQ(ChordDisplayText(InputChord{}), "");
}

namespace
{
// Builds a selector that shows the space bar, above a block that can be clicked to take the focus
// away. The callback holds a reference to Selected, so the caller's vector must still exist
// whenever a key is chosen.
std::shared_ptr<KeySelector> Selector(UiDriver& Driver, std::vector<InputChord>& Selected)
{
    auto Made = MakeWidget<KeySelector>();
    Made->Tag = "keys";
    InputChord Jump;
    Jump.Key = "SpaceBar";
    Made->SelectedKey = Jump;
    Made->OnKeySelected = [&Selected](const InputChord& Chord) { Selected.push_back(Chord); };
    auto Column = MakeWidget<VerticalBox>();
    Column->AddSlot(Sized(Made, 200.0f, 30.0f));
    Column->AddSlot(Block("elsewhere", 200.0f, 40.0f));
    Driver.AddLayer(AtTopLeft(Column));
    Driver.Frame();
    return Made;
}
}

// Clicked, the selector waits ("...") and the next key is the one, with its
// modifiers; Tab and Enter are keys like any other while it waits.
TEST(UiValueControls, KeySelectorTakesTheNextKeyWithItsModifiers)
{
    struct Case
    {
        std::string Key;
        ModifierKeys Modifiers;
        std::string Shown;
    };
    // The modifier flags stand for shift, control and alt in that order, as the expected texts
    // show.
    for (const Case& Each : {Case{"F", {true, false, false}, "Shift+F"}, Case{"Tab", {}, "Tab"}, Case{"Enter", {false, true, true}, "Ctrl+Alt+Enter"},
                             Case{"Three", {}, "3"}})
    {
        UiDriver Driver;
        std::vector<InputChord> Selected;
        auto Made = Selector(Driver, Selected);
        EXPECT_EQ(Driver.TextOf("keys"), "Space Bar");
        ASSERT_TRUE(Driver.Click("keys"));
        EXPECT_TRUE(Made->IsSelectingKey());
        EXPECT_EQ(Driver.TextOf("keys"), "...");
        // The key has to be reported as handled, Tab and Enter included.
        EXPECT_TRUE(Driver.PressKey(Each.Key, Each.Modifiers));
        EXPECT_FALSE(Made->IsSelectingKey());
        ASSERT_EQ(Selected.size(), 1u) << Each.Key;
        EXPECT_EQ(Selected[0].Key, Each.Key);
        EXPECT_EQ(Driver.TextOf("keys"), Each.Shown);
    }
}

TEST(UiValueControls, KeySelectorEscapeCancelsAndTheOldKeyStays)
{
    UiDriver Driver;
    std::vector<InputChord> Selected;
    auto Made = Selector(Driver, Selected);
    Driver.Click("keys");
    // Escape is handled as the cancel, and no selection is reported.
    EXPECT_TRUE(Driver.PressKey("Escape"));
    EXPECT_FALSE(Made->IsSelectingKey());
    EXPECT_TRUE(Selected.empty());
    EXPECT_EQ(Driver.TextOf("keys"), "Space Bar");

    // Focus leaving cancels too.
    Driver.Click("keys");
    Driver.Click("elsewhere");
    EXPECT_FALSE(Made->IsSelectingKey());
    EXPECT_TRUE(Selected.empty());

    // Where escape is not a cancel it is selected like any key.
    Made->bEscapeCancelsSelection = false;
    // Selected is still empty after both cancels, so the one entry checked below comes from this
    // press.
    Driver.Click("keys");
    Driver.PressKey("Escape");
    ASSERT_EQ(Selected.size(), 1u);
    EXPECT_EQ(Selected[0].Key, "Escape");
}

// Each selection takes two inputs: a left click to start waiting, then the input to be recorded. A
// left click while waiting is therefore recorded as LeftMouseButton.
TEST(UiValueControls, KeySelectorTakesMouseButtonsWheelAndModifiersAlone)
{
    UiDriver Driver;
    std::vector<InputChord> Selected;
    auto Made = Selector(Driver, Selected);
    const UiVec Centre = Driver.CentreOf("keys");
    Driver.Click("keys");
    Driver.Click("keys", "RightMouseButton");
    Driver.Click("keys");
    Driver.Click("keys", "LeftMouseButton");
    Driver.Click("keys");
    Driver.Wheel(Centre, -1.0f);
    // Shift pressed and let go alone is Shift, not a modifier of a key.
    Driver.Click("keys");
    // The shift flag is set during this press, but the recorded chord must not carry it, or it
    // would read as Shift plus Shift.
    Driver.PressKey("LeftShift", {true, false, false});
    // Gamepad keys are passed over unless allowed.
    Driver.Click("keys");
    Driver.PressKey("Gamepad_FaceButton_Bottom");
    // The refused pad key neither selects nor cancels, so the press after allowing pad keys needs
    // no new click.
    EXPECT_TRUE(Made->IsSelectingKey());
    Made->bAllowGamepadKeys = true;
    Driver.PressKey("Gamepad_FaceButton_Bottom");
    std::vector<std::string> Keys;
    for (const InputChord& Each : Selected)
        Keys.push_back(Each.Key);
    // The order matches the inputs above, with one entry each. The refused pad press has left
    // none, and entry 3 is the lone shift.
    EXPECT_EQ(Keys, (std::vector<std::string>{"RightMouseButton", "LeftMouseButton", "MouseScrollDown", "LeftShift", "Gamepad_FaceButton_Bottom"}));
    ASSERT_EQ(Selected.size(), 5u);
    EXPECT_FALSE(Selected[3].bShift);
}

// With the key bound, the owner keeps it: the selector shows what the
// owner answers.
TEST(UiValueControls, KeySelectorWithABoundKeyShowsTheOwnersKey)
{
    UiDriver Driver;
    std::vector<InputChord> Selected;
    auto Made = Selector(Driver, Selected);
    InputChord Owned;
    Owned.Key = "E";
    // The binding reads Owned through a reference each time it is asked, so Owned must outlive its
    // use by the selector.
    Made->SelectedKey = Attribute<InputChord>::Bind([&Owned] { return Owned; });
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("keys"), "E");
    Driver.Click("keys");
    Driver.PressKey("Q");
    // Q has been reported through the callback, but the selector doesn't write it over the
    // binding, so E stays until the owner changes.
    EXPECT_EQ(Driver.TextOf("keys"), "E");
    // The owner accepts the choice by storing the reported chord, and the next frame shows it.
    Owned = Selected.at(0);
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("keys"), "Q");
}
