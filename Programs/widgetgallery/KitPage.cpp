/*
 * Builds one widget tree that shows the kit's controls in rows, with live state behind those that
 * can be changed. BuildKitPage creates a single FKitPageState on the heap and passes the shared
 * pointer to the sections that need it. Their lambdas capture that pointer by value: a control's
 * callback writes a field, and bound attributes read the field back. Fonts and tooltips are
 * registered before the first section is built, and the finished column goes into a bevel box that
 * is the root the caller gets.
 */
#include "KitPage.h"

#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/Kit/Public/ZvkUiSlider.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Kit/Public/ZvkUiToolTip.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <string>

namespace
{
// What the page's controls change; their bound looks keep it alive.
struct FKitPageState
{
    int32_t Segment = 0;
    int32_t Tab = 0;
    // An index into the Options list of FormSamples, so the combo box starts on "Borderless".
    int32_t Combo = 1;
    bool bChecked = true;
    bool bToggled = false;
    float Volume = 0.6f;
};

// Fixes the size by wrapping Content in a box of its own, so the content's own settings are not
// touched. FormSamples passes a height of -1.0f where it means to set the width alone.
std::shared_ptr<hv::Widget> Spaced(std::shared_ptr<hv::Widget> Content, float Width, float Height)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->WidthOverride = Width;
    Box->HeightOverride = Height;
    return Box;
}

std::shared_ptr<hv::HorizontalBox> Row()
{
    return hv::MakeWidget<hv::HorizontalBox>();
}

// Centres each item vertically, so controls of different heights share a middle line, and leaves a
// gap of 12 after it, the last item included.
void Add(hv::HorizontalBox& Line, std::shared_ptr<hv::Widget> Content)
{
    Line.AddSlot(std::move(Content)).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({0.0f, 0.0f, 12.0f, 0.0f});
}

std::shared_ptr<hv::Widget> BevelSamples()
{
    auto Line = Row();
    // Look 0 is left out of the samples; BuildKitPage uses it for the page's own background.
    for (uint8_t Look = 1; Look < 32; ++Look)
    {
        SZvkBevelBox::FArguments Sample;
        Sample.Bevel = Look;
        // The fill follows the remainder by 3, so neighbours differ: look 3 gets the gradient, 4
        // "Field", 5 "Pane", and 6 the gradient again.
        Sample.Fill = Look % 3 == 0 ? FZvkFill::Gradient("Metal") : FZvkFill::Palette(Look % 3 == 1 ? "Field" : "Pane");
        auto Box = SZvkBevelBox::Make(std::move(Sample));
        // The number is shown nowhere else, so hovering a sample is the way to learn which bevel
        // value drew it.
        Box->ToolTipText = std::string("Look ") + std::to_string(Look);
        Line->AddSlot(Spaced(Box, 30.0f, 22.0f)).Pad({4.0f});
    }
    return Line;
}

std::shared_ptr<hv::Widget> ButtonSamples(const std::shared_ptr<FKitPageState>& State)
{
    auto Line = Row();
    // Indexed by Kind in the loop below. The list and the loop's bound of 10 must change together,
    // or the loop reads past the end.
    const char* Labels[] = {"Normal", "Default", "Small", "Large", "_", "x", "Taskbar window", "Bold task", "Large default", "Left aligned"};
    for (uint8_t Kind = 0; Kind < 10; ++Kind)
        Add(*Line, ZvkMakeTextButton("Kind" + std::to_string(Kind), std::string(Labels[Kind]), {}, Kind));
    // The click handler just flips bToggled. The label and the pressed look are both bound to that
    // field, so they follow without the handler touching the button.
    Add(*Line, ZvkMakeTextButton("Toggle", hv::Attribute<std::string>::Bind([State] { return State->bToggled ? "Down" : "Up"; }),
                                 [State] { State->bToggled = !State->bToggled; }, 0, hv::Attribute<bool>::Bind([State] { return State->bToggled; })));
    Add(*Line, ZvkMakeTextButton("Disabled", std::string("Disabled"), {}, 0, false, false));
    return Line;
}

std::shared_ptr<hv::Widget> TabsAndSegments(const std::shared_ptr<FKitPageState>& State)
{
    auto Line = Row();
    // Each tab captures its own index by copy, since the loop variable is gone when the lambdas
    // run. Picking tab 2 stores 2 in State->Tab; tab 0 then compares 0 == 2 and reads as
    // unselected, with no message between the tabs.
    for (int32_t Tab = 0; Tab < 3; ++Tab)
        Line->AddSlot(ZvkMakeIconTextButton("Tab" + std::to_string(Tab), std::string(Tab == 0 ? "General" : Tab == 1 ? "Video" : "Sound"),
                                            hv::Attribute<bool>::Bind([State, Tab] { return State->Tab == Tab; }), [State, Tab] { State->Tab = Tab; }))
            .Align(hv::HAlign::Left, hv::VAlign::Bottom);
    Line->AddSlot(Spaced(ZvkMakeSegmentedButtons("Style", {"VQ3", "CPM", "HALV", "A rather long option"},
                                                 hv::Attribute<int32_t>::Bind([State] { return State->Segment; }),
                                                 [State](int32_t Index) { State->Segment = Index; }),
                         420.0f, 30.0f))
        .Align(hv::HAlign::Left, hv::VAlign::Center)
        .Pad({40.0f, 0.0f, 0.0f, 0.0f});
    return Line;
}

std::shared_ptr<hv::Widget> FormSamples(const std::shared_ptr<FKitPageState>& State)
{
    auto Fields = hv::MakeWidget<hv::VerticalBox>();
    Fields->AddSlot(ZvkMakeCheckBox("Ghosts", hv::Attribute<bool>::Bind([State] { return State->bChecked; }),
                                    [State](bool bNew) { State->bChecked = bNew; }, std::string("Show ghosts"), 15.0f, 8.0f, 0.0f))
        .Pad({0.0f, 0.0f, 0.0f, 8.0f});
    FZvkTextFieldArguments Name;
    Name.Tag = "Name";
    Name.Text = "Player";
    Name.HintText = std::string("Your name");
    Fields->AddSlot(Spaced(ZvkMakeTextField(std::move(Name)), 240.0f, -1.0f)).Pad({0.0f, 0.0f, 0.0f, 8.0f});
    FZvkTextFieldArguments Readout;
    Readout.Tag = "Readout";
    Readout.Text = "Read only";
    Readout.bIsReadOnly = true;
    Fields->AddSlot(Spaced(ZvkMakeTextField(std::move(Readout)), 240.0f, -1.0f)).Pad({0.0f, 0.0f, 0.0f, 8.0f});
    // The callback's index refers to this order, so reordering the names changes what a stored
    // Combo value means.
    const auto Options = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"Windowed", "Borderless", "Fullscreen"});
    Fields->AddSlot(Spaced(ZvkMakeComboBox("Mode", Options, hv::Attribute<int32_t>::Bind([State] { return State->Combo; }),
                                           [State](int32_t Index) { State->Combo = Index; }),
                           240.0f, -1.0f))
        .Pad({0.0f, 0.0f, 0.0f, 8.0f});
    Fields->AddSlot(Spaced(ZvkMakeSlider("Volume", hv::Attribute<float>::Bind([State] { return State->Volume; }),
                                         [State](float Value) { State->Volume = Value; }),
                           240.0f, -1.0f));

    auto Header = Row();
    // The two header cells take 160 + 100 = 260 of the group box's 320, which leaves room for its
    // frame.
    Header->AddSlot(Spaced(ZvkMakeHeaderBar(std::string("Name"), hv::HAlign::Left), 160.0f, -1.0f));
    Header->AddSlot(Spaced(ZvkMakeHeaderBar(std::string("Time"), hv::HAlign::Right), 100.0f, -1.0f));
    auto Inside = hv::MakeWidget<hv::VerticalBox>();
    Inside->AddSlot(Header).Pad({0.0f, 0.0f, 0.0f, 8.0f});
    Inside->AddSlot(ZvkMakeEtchedLine(false)).Pad({0.0f, 0.0f, 0.0f, 8.0f});
    Inside->AddSlot(ZvkMakeModifierChips(std::vector<std::string>{"rl", "fj", "hook"}, 120.0f));
    auto Group = Spaced(ZvkMakeGroupBox(std::string("Group box"), Inside), 320.0f, -1.0f);

    // Sized up front because the entries are filled by index; a sixth entry needs a larger count
    // here. Entry 2 is a separator and so gets no label.
    std::vector<FZvkMenuItem> Items(5);
    Items[0].Label = "Open course";
    Items[0].Hint = "Ctrl+O";
    // A fixed value and not a binding, so this entry keeps its check mark whatever happens on the
    // page.
    Items[0].IsChecked = true;
    Items[1].Label = "Save replay";
    Items[2].bSeparator = true;
    Items[3].Label = "Disabled entry";
    Items[3].IsEnabled = false;
    Items[4].Label = ZvkReplaceStyleNamesForDisplay("Switch to LEGACY");

    auto Line = Row();
    Add(*Line, Fields);
    Add(*Line, Group);
    Add(*Line, ZvkMakeMenuContent(Items, 220.0f));
    Add(*Line, ZvkMakeEtchedLine(true));
    return Line;
}
}

std::shared_ptr<hv::Widget> BuildKitPage(hv::UiApp& App, hv::HarfBuzzShaper& Shaper)
{
    ZvkRegisterUiFonts(Shaper);
    ZvkUseSkinnedToolTips(App);
    const auto State = std::make_shared<FKitPageState>();
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    // The braced list is evaluated from left to right and its order is the order down the page.
    // The list holds the sections until the loop ends; the column takes its own copies of the
    // pointers.
    for (const std::shared_ptr<hv::Widget>& Section : {BevelSamples(), ButtonSamples(State), TabsAndSegments(State), FormSamples(State)})
        Column->AddSlot(Section).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({20.0f, 14.0f, 20.0f, 6.0f});
    SZvkBevelBox::FArguments Desk;
    Desk.Bevel = uint8_t{0};
    Desk.Fill = FZvkFill::Palette("Pane");
    Desk.Content = Column;
    return SZvkBevelBox::Make(std::move(Desk));
}
