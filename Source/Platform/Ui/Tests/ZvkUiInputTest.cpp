#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Controls/ZvkCheckBox.h"
#include "Platform/Ui/Controls/ZvkComboBox.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "ZvkUiTestWidgets.h"

#include <gtest/gtest.h>

using namespace hv;
using namespace hv::test;

namespace
{
std::shared_ptr<Button> TaggedButton(const std::string& Tag, int32_t* Clicks = nullptr)
{
    auto Made = MakeWidget<Button>(Label(Tag + ".label", Tag));
    Made->Tag = Tag;
    if (Clicks)
        Made->OnClicked = [Clicks] { ++*Clicks; };
    return Made;
}

std::shared_ptr<EditableText> Field(const std::string& Tag)
{
    auto Made = MakeWidget<EditableText>();
    Made->Tag = Tag;
    auto Sized = MakeWidget<SizeBox>(Made);
    Sized->WidthOverride = 300.0f;
    return Made;
}

std::shared_ptr<SizeBox> Sized(std::shared_ptr<Widget> Content, float W, float H)
{
    auto Made = MakeWidget<SizeBox>(std::move(Content));
    Made->WidthOverride = W;
    Made->HeightOverride = H;
    return Made;
}

std::string FocusedTag(UiDriver& Driver)
{
    const std::shared_ptr<Widget> Focused = Driver.GetApp().GetFocusedWidget();
    return Focused ? Focused->Tag : "none";
}
}

// Tab walks the focusable, enabled widgets in paint order and wraps; the
// plain text and the disabled button are passed over.
TEST(UiInput, TabMovesFocusThroughFocusableWidgetsInPaintOrder)
{
    UiDriver Driver;
    auto Column = MakeWidget<VerticalBox>();
    Column->AddSlot(TaggedButton("first"));
    Column->AddSlot(Sized(Field("field"), 200, 20));
    Column->AddSlot(Label("plain", "not focusable"));
    auto Check = MakeWidget<CheckBox>(Label("check.label", "check"));
    Check->Tag = "check";
    Column->AddSlot(Check);
    auto Disabled = TaggedButton("disabled");
    Disabled->EnabledAttr = false;
    Column->AddSlot(Disabled);
    Driver.AddLayer(AtTopLeft(Column));
    Driver.Frame();

    struct Step
    {
        bool bShift;
        std::string Focused;
    };
    for (const Step& Each : {Step{false, "first"}, Step{false, "field"}, Step{false, "check"}, Step{false, "first"}, Step{true, "check"},
                             Step{true, "field"}})
    {
        EXPECT_TRUE(Driver.PressKey("Tab", {Each.bShift, false, false}));
        EXPECT_EQ(FocusedTag(Driver), Each.Focused);
    }
    // A click on something that takes no focus clears it.
    Driver.Click("plain");
    EXPECT_EQ(FocusedTag(Driver), "none");
}

// Two buttons on the same spot: the one painted later takes the click,
// unless it lets the mouse through; one that lets only itself be passed
// still has its label take the mouse, so neither button clicks.
TEST(UiInput, AClickOnOverlappedWidgetsReachesTheTopOne)
{
    struct Case
    {
        Visibility Top;
        int32_t BottomClicks, TopClicks;
    };
    for (const Case& Each : {Case{Visibility::Visible, 0, 1}, Case{Visibility::HitTestInvisible, 1, 0}, Case{Visibility::SelfHitTestInvisible, 0, 0},
                             Case{Visibility::Hidden, 1, 0}})
    {
        UiDriver Driver;
        int32_t BottomClicks = 0;
        int32_t TopClicks = 0;
        auto Stack = MakeWidget<Overlay>();
        Stack->AddSlot(TaggedButton("bottom", &BottomClicks));
        auto Top = TaggedButton("top", &TopClicks);
        Top->VisibilityAttr = Each.Top;
        Stack->AddSlot(Top);
        Driver.AddLayer(AtTopLeft(Sized(Stack, 100, 40)));
        Driver.Frame();
        Driver.ClickAt({50, 20});
        EXPECT_EQ(BottomClicks, Each.BottomClicks) << static_cast<int>(Each.Top);
        EXPECT_EQ(TopClicks, Each.TopClicks) << static_cast<int>(Each.Top);
    }
}

// A layer above another takes the mouse first, wherever its widgets lie.
TEST(UiInput, HigherLayersAreHitBeforeLowerOnes)
{
    UiDriver Driver;
    int32_t LowClicks = 0;
    int32_t HighClicks = 0;
    Driver.AddLayer(AtTopLeft(Sized(TaggedButton("high", &HighClicks), 100, 40)), 10);
    Driver.AddLayer(AtTopLeft(Sized(TaggedButton("low", &LowClicks), 100, 40)), 0);
    Driver.Frame();
    Driver.ClickAt({50, 20});
    EXPECT_EQ(HighClicks, 1);
    EXPECT_EQ(LowClicks, 0);
}

// Scaled twice about its centre, a 100x40 button at the top left covers
// -50..150 by -20..60: a click at (130, 50) reaches it, one at (160, 50) not.
TEST(UiInput, HitTestFollowsTheRenderTransform)
{
    UiDriver Driver;
    int32_t Clicks = 0;
    auto Grown = TaggedButton("grown", &Clicks);
    RenderTransform Twice;
    Twice.Scale = 2.0f;
    Grown->Transform = Twice;
    auto Root = MakeWidget<Overlay>();
    Root->AddSlot(Sized(Grown, 100, 40)).Align(HAlign::Left, VAlign::Top).Pad(UiMargin(100.0f, 100.0f, 0.0f, 0.0f));
    Driver.AddLayer(Root);
    Driver.Frame();
    Driver.ClickAt({230, 150});
    EXPECT_EQ(Clicks, 1);
    Driver.ClickAt({260, 150});
    EXPECT_EQ(Clicks, 1);
    const UiRect Painted = Driver.GeometryOf("grown");
    EXPECT_FLOAT_EQ(Painted.X, 50.0f);
    EXPECT_FLOAT_EQ(Painted.W, 200.0f);
}

// Pressed, a button holds the mouse: moving off and letting go there is no
// click; letting go on it is.
TEST(UiInput, AButtonHoldsTheMouseWhilePressedAndClicksOnlyWhenReleasedOverIt)
{
    UiDriver Driver;
    int32_t Clicks = 0;
    auto Pressed = TaggedButton("button", &Clicks);
    Driver.AddLayer(AtTopLeft(Sized(Pressed, 100, 40)));
    Driver.Frame();
    Driver.MouseDown({50, 20});
    EXPECT_EQ(Driver.GetApp().GetMouseCaptor(), Pressed);
    EXPECT_EQ(Pressed->GetState(), ButtonState::Pressed);
    Driver.MoveTo({500, 500});
    Driver.MouseUp({500, 500});
    EXPECT_EQ(Clicks, 0);
    EXPECT_FALSE(Driver.GetApp().GetMouseCaptor());
    EXPECT_EQ(Pressed->GetState(), ButtonState::Normal);

    Driver.MouseDown({50, 20});
    Driver.MoveTo({500, 500});
    Driver.MoveTo({60, 30});
    Driver.MouseUp({60, 30});
    EXPECT_EQ(Clicks, 1);
}

// Ten blocks of 50 seen 200 at a time: the thumb is 0.4 of a 200 bar, 80
// high. Dragged down by 60, with the pointer far to the side of the bar, the
// view moves 60/200 of 500 = 150; dragged past the end it stops at 300.
TEST(UiInput, MouseCaptureHoldsThroughAScrollBarDrag)
{
    UiDriver Driver;
    auto Scroller = MakeWidget<ScrollBox>();
    for (int32_t Index = 0; Index < 10; ++Index)
        Scroller->AddSlot(Block("b" + std::to_string(Index), 100, 50));
    auto Bar = MakeWidget<ScrollBar>();
    Bar->Tag = "bar";
    Scroller->SetExternalScrollBar(Bar);
    auto Row = MakeWidget<HorizontalBox>();
    Row->AddSlot(Sized(Scroller, 100, 200));
    Row->AddSlot(Sized(Bar, 12, 200));
    Driver.AddLayer(AtTopLeft(Row));
    Driver.Frame();
    Driver.Frame();
    EXPECT_FLOAT_EQ(Bar->GetViewFraction(), 0.4f);

    Driver.MoveTo({106, 40});
    Driver.MouseDown({106, 40});
    EXPECT_EQ(Driver.GetApp().GetMouseCaptor(), Bar);
    Driver.MoveTo({600, 70});
    Driver.MoveTo({600, 100});
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), 150.0f);
    Driver.MoveTo({900, 1000});
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), 300.0f);
    Driver.MouseUp({900, 1000});
    EXPECT_FALSE(Driver.GetApp().GetMouseCaptor());
    EXPECT_FLOAT_EQ(Driver.GeometryOf("b9").Y, 150.0f);
}

// The list opens below the combo box; a click outside closes it without
// reaching what lies there; a click on the combo box closes it; choosing an
// option sets the choice and closes it.
TEST(UiInput, AComboBoxPopupClosesOnAClickOutside)
{
    UiDriver Driver;
    auto Options = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Low", "Medium", "High"});
    auto Combo = MakeWidget<ComboBox>(Options);
    Combo->Tag = "quality";
    Combo->SelectedIndex = 1;
    int32_t Chosen = -1;
    Combo->OnSelectionChanged = [&](int32_t Index) { Chosen = Index; };
    int32_t OtherClicks = 0;
    auto Column = MakeWidget<VerticalBox>();
    Column->AddSlot(Sized(Combo, 200, 30));
    Column->AddSlot(Sized(TaggedButton("elsewhere", &OtherClicks), 200, 300));
    Driver.AddLayer(AtTopLeft(Column));
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("quality"), "Medium");

    Driver.Click("quality");
    ASSERT_TRUE(Combo->IsOpen());
    const UiRect List = Driver.GeometryOf("quality.List");
    EXPECT_FLOAT_EQ(List.Y, 30.0f);
    EXPECT_FLOAT_EQ(List.W, 200.0f);

    Driver.ClickAt({150, 300});
    EXPECT_FALSE(Combo->IsOpen());
    EXPECT_FALSE(Driver.IsShown("quality.List"));
    EXPECT_EQ(OtherClicks, 0);

    Driver.Click("quality");
    ASSERT_TRUE(Combo->IsOpen());
    Driver.Click("quality");
    EXPECT_FALSE(Combo->IsOpen());

    Driver.Click("quality");
    Driver.Click("quality.Option2");
    EXPECT_FALSE(Combo->IsOpen());
    EXPECT_EQ(Chosen, 2);
    EXPECT_EQ(Driver.TextOf("quality"), "High");

    // Keys reach the combo box through its focused button.
    Driver.PressKey("Up");
    EXPECT_EQ(Driver.TextOf("quality"), "Medium");
}

// A disabled box takes the presses of everything inside it: neither the
// button nor the combo box in it acts, and the press goes on to the
// enabled widget around them.
TEST(UiInput, NothingInsideADisabledWidgetTakesAPress)
{
    UiDriver Driver;
    int32_t Clicks = 0;
    auto Combo = MakeWidget<ComboBox>(std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Low", "High"}));
    Combo->Tag = "quality";
    auto Row = MakeWidget<VerticalBox>();
    Row->AddSlot(Sized(TaggedButton("inner", &Clicks), 200, 30));
    Row->AddSlot(Sized(Combo, 200, 30));
    bool bEnabled = false;
    auto Held = Sized(Row, 200, 60);
    Held->EnabledAttr = Attribute<bool>::Bind([&] { return bEnabled; });
    int32_t OuterClicks = 0;
    auto Outer = MakeWidget<Button>(Held);
    Outer->Tag = "outer";
    Outer->OnClicked = [&] { ++OuterClicks; };
    Driver.AddLayer(AtTopLeft(Outer));
    Driver.Frame();

    Driver.Click("inner");
    Driver.Click("quality");
    EXPECT_EQ(Clicks, 0);
    EXPECT_FALSE(Combo->IsOpen());
    EXPECT_EQ(OuterClicks, 2) << "the presses went to the enabled button around the box";

    bEnabled = true;
    Driver.Frame();
    Driver.Click("inner");
    EXPECT_EQ(Clicks, 1);
    Driver.Click("quality");
    EXPECT_TRUE(Combo->IsOpen());
    EXPECT_EQ(OuterClicks, 2);
}

// Typed "hello"; two Shift+Left select "lo"; copied, pasted at the end.
TEST(UiInput, EditableTextSelectsWithShiftAndCopiesAndPastesThroughTheClipboard)
{
    UiDriver Driver;
    auto Text = Field("name");
    Driver.AddLayer(AtTopLeft(Sized(Text, 300, 20)));
    Driver.Frame();
    Driver.Click("name");
    Driver.Type("hello");
    EXPECT_EQ(Text->GetText(), "hello");
    const ModifierKeys Shift{true, false, false};
    const ModifierKeys Control{false, true, false};
    Driver.PressKey("Left", Shift);
    Driver.PressKey("Left", Shift);
    EXPECT_EQ(Text->GetEditState().GetSelectedText(), "lo");
    Driver.PressKey("C", Control);
    EXPECT_EQ(Driver.GetApp().GetClipboard().GetText(), "lo");
    Driver.PressKey("End");
    Driver.PressKey("V", Control);
    EXPECT_EQ(Text->GetText(), "hellolo");

    // Pasted line breaks become spaces in a single line; typing replaces a
    // selection.
    std::string Problem;
    Driver.GetApp().GetClipboard().SetText("a\nb", Problem);
    Driver.PressKey("A", Control);
    Driver.PressKey("V", Control);
    EXPECT_EQ(Text->GetText(), "a b");
    Driver.PressKey("Home");
    Driver.PressKey("Right", Shift);
    Driver.Type("\xC3\xA9");
    EXPECT_EQ(Text->GetText(), "\xC3\xA9 b");
    Driver.PressKey("BackSpace");
    Driver.PressKey("Delete");
    EXPECT_EQ(Text->GetText(), "b");
}

// Font 16: each character is 8 wide, so a click at x 20 lands nearest the
// caret after the second character (16), and a drag to x 37 selects to 40.
TEST(UiInput, EditableTextPlacesTheCaretAndSelectsByMouse)
{
    UiDriver Driver;
    auto Text = Field("name");
    Text->SetText("abcdefgh");
    Driver.AddLayer(AtTopLeft(Sized(Text, 300, 16)));
    Driver.Frame();
    Driver.ClickAt({20, 8});
    EXPECT_EQ(Text->GetEditState().GetCaret(), 2u);
    // Past the double-click time, so that the drag starts afresh.
    Driver.Advance(1.0);
    Driver.Drag({20, 8}, {37, 8});
    EXPECT_EQ(Text->GetEditState().GetSelectedText(), "cde");
    // The selection is painted under the text: from 16 to 40.
    EXPECT_NE(Driver.Dump().find("box [16,0 24x16]"), std::string::npos) << Driver.Dump();
}

// Masked, the field shows and reads as dots and never gives its text away.
TEST(UiInput, EditableTextMasksAPasswordAndRefusesToCopyIt)
{
    UiDriver Driver;
    auto Secret = Field("password");
    Secret->bIsPassword = true;
    Driver.AddLayer(AtTopLeft(Sized(Secret, 300, 20)));
    Driver.Frame();
    Driver.Click("password");
    Driver.Type("abc");
    EXPECT_EQ(Secret->GetText(), "abc");
    EXPECT_EQ(Driver.TextOf("password"), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    EXPECT_EQ(Driver.Dump().find("abc"), std::string::npos);
    const ModifierKeys Control{false, true, false};
    Driver.PressKey("A", Control);
    Driver.PressKey("C", Control);
    Driver.PressKey("X", Control);
    EXPECT_EQ(Driver.GetApp().GetClipboard().GetText(), "");
    EXPECT_EQ(Secret->GetText(), "abc");
}

// Enter, moving focus and Escape commit with their own kind; Escape puts
// back the text the field had when it took focus.
TEST(UiInput, EditableTextCommitsByEnterFocusLossAndEscape)
{
    UiDriver Driver;
    auto Column = MakeWidget<VerticalBox>();
    auto Text = Field("name");
    Text->bRevertOnEscape = true;
    Column->AddSlot(Sized(Text, 300, 20));
    Column->AddSlot(TaggedButton("next"));
    Driver.AddLayer(AtTopLeft(Column));
    Driver.Frame();
    std::vector<std::pair<std::string, TextCommit>> Commits;
    Text->OnTextCommitted = [&](const std::string& Value, TextCommit How) { Commits.emplace_back(Value, How); };

    Driver.Click("name");
    Driver.Type("one");
    Driver.PressKey("Enter");
    Driver.Type("two");
    Driver.PressKey("Tab");
    Driver.Click("name");
    Driver.Type("three");
    Driver.PressKey("Escape");
    const std::vector<std::pair<std::string, TextCommit>> Expected = {
        {"one", TextCommit::OnEnter}, {"onetwo", TextCommit::OnUserMovedFocus}, {"onetwo", TextCommit::OnCleared}};
    EXPECT_EQ(Commits, Expected);
    EXPECT_EQ(Text->GetText(), "onetwo");
    EXPECT_FALSE(Driver.GetApp().GetFocusedWidget());
}

// A field of at most 4 keeps what fits of a paste; a hint shows while empty.
TEST(UiInput, EditableTextKeepsItsMaximumLengthAndShowsItsHint)
{
    UiDriver Driver;
    auto Text = Field("code");
    Text->MaxLength = 4;
    Text->HintText = std::string("code");
    Driver.AddLayer(AtTopLeft(Sized(Text, 300, 20)));
    Driver.Frame();
    EXPECT_NE(Driver.Dump().find("\"code\""), std::string::npos);
    Driver.Click("code");
    std::string Problem;
    Driver.GetApp().GetClipboard().SetText("123456", Problem);
    Driver.PressKey("V", {false, true, false});
    EXPECT_EQ(Text->GetText(), "1234");
    Driver.Type("5");
    EXPECT_EQ(Text->GetText(), "1234");
}

// Many lines: Enter breaks the line, Up keeps the caret's column.
TEST(UiInput, MultiLineTextBreaksLinesOnEnterAndMovesBetweenThem)
{
    UiDriver Driver;
    auto Text = Field("notes");
    Text->bMultiLine = true;
    Driver.AddLayer(AtTopLeft(Sized(Text, 300, 100)));
    Driver.Frame();
    Driver.Click("notes");
    Driver.Type("abcd");
    Driver.PressKey("Enter");
    Driver.Type("ef");
    Driver.PressKey("Up");
    Driver.Type("X");
    EXPECT_EQ(Text->GetText(), "abXcd\nef");
}

// The tooltip waits for the hover delay, then shows beside the pointer, and
// goes when the pointer leaves.
TEST(UiInput, TooltipShowsAfterTheHoverDelayAndGoesOnLeaving)
{
    UiDriver Driver;
    auto Hinted = TaggedButton("hinted");
    Hinted->ToolTipText = std::string("Saves the course");
    Driver.AddLayer(AtTopLeft(Sized(Hinted, 100, 40)));
    Driver.Frame();
    Driver.Hover("hinted");
    Driver.Advance(0.4);
    EXPECT_EQ(Driver.Dump().find("Saves the course"), std::string::npos);
    Driver.Advance(0.2);
    EXPECT_NE(Driver.Dump().find("\"Saves the course\""), std::string::npos);
    Driver.MoveTo({800, 800});
    Driver.Frame();
    EXPECT_EQ(Driver.Dump().find("Saves the course"), std::string::npos);
}

// A tip goes with its widget: a page that leaves the screen under a still
// pointer takes its tip along, and the next page shows none.
TEST(UiInput, TooltipGoesWhenItsWidgetLeavesUnderAStillPointer)
{
    UiDriver Driver;
    auto Hinted = TaggedButton("hinted");
    Hinted->ToolTipText = std::string("Drag to rotate");
    const std::shared_ptr<Widget> Page = AtTopLeft(Sized(Hinted, 100, 40));
    Driver.AddLayer(Page);
    Driver.Frame();
    Driver.Hover("hinted");
    Driver.Advance(0.7);
    ASSERT_NE(Driver.Dump().find("\"Drag to rotate\""), std::string::npos);

    Driver.GetApp().RemoveLayer(Page);
    Driver.AddLayer(AtTopLeft(Sized(TaggedButton("other"), 100, 40)));
    Driver.Frame();
    Driver.Advance(0.7);
    EXPECT_EQ(Driver.Dump().find("Drag to rotate"), std::string::npos);
}

namespace
{
// Takes every left click before its children see it.
class ClickGuard : public SingleChildWidget
{
public:
    using SingleChildWidget::SingleChildWidget;
    int32_t Seen = 0;
    Reply OnPreviewMouseButtonDown(const UiGeometry&, const PointerEvent&) override
    {
        ++Seen;
        return Reply::Handled();
    }
};
}

// Preview runs from the outside in, so a parent can keep a click from its
// child; without it the child's click bubbles no further.
TEST(UiInput, PreviewReachesTheParentBeforeTheChild)
{
    UiDriver Driver;
    int32_t Clicks = 0;
    auto Guard = MakeWidget<ClickGuard>(TaggedButton("guarded", &Clicks));
    Driver.AddLayer(AtTopLeft(Sized(Guard, 100, 40)));
    Driver.Frame();
    Driver.ClickAt({50, 20});
    EXPECT_EQ(Guard->Seen, 1);
    EXPECT_EQ(Clicks, 0);
}

// A check box turns over on a click and on space, and reports each change.
TEST(UiInput, CheckBoxTurnsOverOnClickAndSpace)
{
    UiDriver Driver;
    auto Check = MakeWidget<CheckBox>(Label("label", "Show ghosts"));
    Check->Tag = "ghosts";
    std::vector<CheckState> Seen;
    Check->OnCheckStateChanged = [&](CheckState State) { Seen.push_back(State); };
    Driver.AddLayer(AtTopLeft(Check));
    Driver.Frame();
    // 16 box + 4 + 11 characters of 10.
    EXPECT_FLOAT_EQ(Driver.GeometryOf("ghosts").W, 130.0f);
    Driver.Click("ghosts");
    Driver.PressKey("SpaceBar");
    Driver.Click("ghosts");
    EXPECT_EQ(Seen, (std::vector<CheckState>{CheckState::Checked, CheckState::Unchecked, CheckState::Checked}));
    // The tick is drawn over the 16 box, centred in the 20 high label row.
    EXPECT_NE(Driver.Dump().find("1 lines [0,2 16x16] #e6e6e6ff"), std::string::npos) << Driver.Dump();
}

namespace
{
// A window-like frame that notes when focus comes into it or leaves it.
class FocusFollower : public Border
{
public:
    FocusFollower(std::string InTag, std::shared_ptr<Widget> InContent, std::vector<std::string>& InHeard) : Border(std::move(InContent)), Heard(InHeard)
    {
        Tag = std::move(InTag);
    }
    void OnFocusPathChanged(bool bOnPath, FocusCause) override { Heard.push_back(Tag + (bOnPath ? " in" : " out")); }

private:
    std::vector<std::string>& Heard;
};

std::vector<std::string> TagsOf(const std::vector<std::shared_ptr<Widget>>& Path)
{
    std::vector<std::string> Tags;
    for (const std::shared_ptr<Widget>& Each : Path)
        if (!Each->Tag.empty())
            Tags.push_back(Each->Tag);
    return Tags;
}

// Two frames side by side, "left" holding a field and a button, "right" a
// field.
struct TwoWindows
{
    UiDriver Driver;
    std::vector<std::string> Heard;
    std::vector<std::string> Paths;
    std::shared_ptr<FocusFollower> Left;
    std::shared_ptr<FocusFollower> Right;

    TwoWindows()
    {
        auto LeftColumn = MakeWidget<VerticalBox>();
        LeftColumn->AddSlot(Sized(Field("left.field"), 200, 20));
        LeftColumn->AddSlot(TaggedButton("left.button"));
        Left = MakeWidget<FocusFollower>("left", LeftColumn, Heard);
        Right = MakeWidget<FocusFollower>("right", Sized(Field("right.field"), 200, 20), Heard);
        auto Row = MakeWidget<HorizontalBox>();
        Row->AddSlot(Left);
        Row->AddSlot(Right);
        Driver.AddLayer(AtTopLeft(Row));
        Driver.GetApp().OnFocusPathChanged.Add([this](const FocusPathChange& Change) {
            std::string Line;
            for (const std::string& Tag : TagsOf(Change.After))
                Line += (Line.empty() ? "" : " > ") + Tag;
            Paths.push_back(Line.empty() ? "(none)" : Line);
        });
    }
};
}

// The focus path runs from the outermost widget down to the focused one:
// a frame holding the focused field or button has the focus within, the
// other frame not; moving focus across tells the frame it left and the one
// it joined, then the listeners.
TEST(UiInput, TheFocusPathFollowsFocusIntoAndOutOfItsAncestors)
{
    TwoWindows Screen;
    Screen.Driver.Frame();
    UiApp& App = Screen.Driver.GetApp();
    ASSERT_TRUE(Screen.Driver.Click("left.field"));
    EXPECT_TRUE(Screen.Left->HasFocusWithin());
    EXPECT_FALSE(Screen.Right->HasFocusWithin());
    EXPECT_TRUE(Screen.Driver.Find("left.field")->HasFocusWithin());
    EXPECT_FALSE(Screen.Driver.Find("left.button")->HasFocusWithin());
    EXPECT_EQ(TagsOf(App.GetFocusPath()), (std::vector<std::string>{"left", "left.field"}));

    // Within one frame the frame hears nothing; into the other it hears both.
    Screen.Driver.PressKey("Tab");
    EXPECT_EQ(FocusedTag(Screen.Driver), "left.button");
    Screen.Driver.PressKey("Tab");
    EXPECT_EQ(FocusedTag(Screen.Driver), "right.field");
    EXPECT_FALSE(Screen.Left->HasFocusWithin());
    EXPECT_TRUE(Screen.Right->HasFocusWithin());
    EXPECT_EQ(Screen.Heard, (std::vector<std::string>{"left in", "left out", "right in"}));
    EXPECT_EQ(Screen.Paths, (std::vector<std::string>{"left > left.field", "left > left.button", "right > right.field"}));

    App.SetKeyboardFocus(nullptr, FocusCause::Cleared);
    EXPECT_FALSE(Screen.Right->HasFocusWithin());
    EXPECT_TRUE(App.GetFocusPath().empty());
    EXPECT_EQ(Screen.Heard.back(), "right out");
    EXPECT_EQ(Screen.Paths.back(), "(none)");
}

// A widget focused before its first frame has no painted ancestors yet:
// the frame that paints it completes the path and tells its ancestors;
// once it is gone, the next frame empties the path for its cause, cleared.
TEST(UiInput, TheFocusPathCompletesOnTheFirstFrameAndEmptiesWhenTheFocusedWidgetGoes)
{
    TwoWindows Screen;
    UiApp& App = Screen.Driver.GetApp();
    std::shared_ptr<Widget> Typing = Screen.Driver.Find("right.field");
    App.SetKeyboardFocus(Typing);
    EXPECT_FALSE(Screen.Right->HasFocusWithin()) << "not painted yet";
    EXPECT_TRUE(Typing->HasFocusWithin());
    Screen.Driver.Frame();
    EXPECT_TRUE(Screen.Right->HasFocusWithin());
    EXPECT_EQ(Screen.Heard, (std::vector<std::string>{"right in"}));
    EXPECT_EQ(Screen.Paths, (std::vector<std::string>{"right.field", "right > right.field"}));

    std::vector<FocusCause> Causes;
    App.OnFocusPathChanged.Add([&](const FocusPathChange& Change) { Causes.push_back(Change.Cause); });
    Screen.Right->SetContent(nullptr);
    Typing.reset();
    Screen.Driver.Frame();
    EXPECT_FALSE(Screen.Right->HasFocusWithin());
    EXPECT_EQ(Screen.Heard.back(), "right out");
    EXPECT_EQ(Causes, (std::vector<FocusCause>{FocusCause::Cleared}));
    Screen.Driver.Frame();
    EXPECT_EQ(Causes.size(), 1u) << "told once";
}

TEST(UiInput, EveryPressIsHeardBeforeAWidgetTakesIt)
{
    UiDriver Driver;
    int32_t Clicks = 0;
    Driver.AddLayer(AtTopLeft(Sized(TaggedButton("Ok", &Clicks), 100, 40)));
    Driver.Frame();
    std::vector<std::string> Heard;
    Driver.GetApp().OnAnyMouseButtonDown.Add([&](const PointerEvent& Event) { Heard.push_back(Event.Button + " clicks " + std::to_string(Clicks)); });
    Driver.Click("Ok");
    Driver.ClickAt({900, 900}, "RightMouseButton");
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Heard, (std::vector<std::string>{"LeftMouseButton clicks 0", "RightMouseButton clicks 1"})) << "also where nothing takes it";
}

// Hit slots are kept from frame to frame and pointed at a widget again only
// when another one paints in them: a button put where another was takes the
// next click, though the one it replaced lives on.
TEST(UiInput, AButtonPaintedWhereAnotherWasTakesTheNextClick)
{
    int32_t FirstClicks = 0;
    int32_t SecondClicks = 0;
    const auto First = TaggedButton("first", &FirstClicks);
    const auto Second = TaggedButton("second", &SecondClicks);
    const auto Holder = Sized(First, 200.0f, 50.0f);
    UiDriver Driver;
    Driver.AddLayer(AtTopLeft(Holder));
    Driver.Frame();
    const UiVec Centre = Driver.CentreOf("first");
    ASSERT_TRUE(Driver.ClickAt(Centre));
    ASSERT_EQ(FirstClicks, 1);

    Holder->SetContent(Second);
    Driver.Frame();
    ASSERT_TRUE(Driver.ClickAt(Centre));
    EXPECT_EQ(FirstClicks, 1);
    EXPECT_EQ(SecondClicks, 1);
}

// Paint parents are set again only when a widget's parent changed: a widget
// moved under another parent, or painted as a layer's root, tells its new
// parent after the next frame.
TEST(UiInput, AMovedWidgetTellsItsNewPaintParent)
{
    const auto Moving = Label("moving", "Moving");
    const auto Left = Sized(Moving, 200.0f, 50.0f);
    const auto Right = Sized(nullptr, 200.0f, 50.0f);
    const auto Row = MakeWidget<HorizontalBox>();
    Row->AddSlot(Left);
    Row->AddSlot(Right);
    UiDriver Driver;
    Driver.AddLayer(AtTopLeft(Row));
    Driver.Frame();
    ASSERT_EQ(Moving->GetPaintParent(), Left);

    Left->SetContent(nullptr);
    Right->SetContent(Moving);
    Driver.Frame();
    EXPECT_EQ(Moving->GetPaintParent(), Right);

    Right->SetContent(nullptr);
    Driver.AddLayer(Moving, 1);
    Driver.Frame();
    EXPECT_EQ(Moving->GetPaintParent(), nullptr);
    EXPECT_TRUE(Moving->WasPainted());
}
