/*
 * Builds the controls of the settings pages and the titled rows around them. BuildSettingRow
 * frames a control with its title and hint, ties its visibility to the row's conditions and
 * registers it for the search. Controls for a preference field read the pending preferences
 * through bindings; their callbacks change that field and then call MarkDirty. The callbacks hold
 * the window weakly, so widgets don't keep it alive. The window must therefore already be owned by
 * a shared pointer when a builder runs, or its controls find no window.
 */
#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiSlider.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"
#include "Game/Settings/Public/ZvkSettingsPageLayout.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Platform/Ui/Controls/ZvkSpinBox.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <cmath>

namespace
{
// The row's border, filled in after the layout; shared by its colour binding.
struct FRowBorderCell
{
    // Weak because the border owns its tint binding and the binding owns this cell. A shared
    // pointer would close the circle and the border would never be freed.
    std::weak_ptr<hv::Widget> Border;
};

// Only the three colour channels are used; the row's tint binding works out its own alpha.
const hv::LinearColor FlashColor = ZvkSettingsSrgb(0x5A, 0x7A, 0xA2);

// Lets the spin box use FZvkScaledNumber for both directions. It keeps its own copy of the number,
// so it doesn't depend on the builder that made it.
class FScaledSpinFormat final : public hv::SpinBoxNumberFormat
{
public:
    explicit FScaledSpinFormat(FZvkScaledNumber InNumber) : Number(std::move(InNumber)) {}
    std::string ToText(double Value) const override { return Number.ToText(Value); }
    std::optional<double> FromText(const std::string& Text, double Existing) const override { return Number.FromText(Text, Existing); }

private:
    FZvkScaledNumber Number;
};

std::shared_ptr<hv::Widget> EdgeLine(hv::LinearColor Dark, hv::LinearColor Light)
{
    SZvkEdgeLine::FArguments Line;
    Line.DarkColor = Dark;
    Line.LightColor = Light;
    Line.Thickness = 1.3333334f;
    return SZvkEdgeLine::Make(std::move(Line));
}
}

// Returns the bordered row with its edge line beneath. The search entry is filed under the page
// that GetBuildingPage reports, so call this while that page is being built. Args is taken by
// value because its conditions are moved into the registry at the end.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildSettingRow(const std::string& Title, const std::string& Hint,
                                                               std::shared_ptr<hv::Widget> Control, FZvkSettingRowArgs Args)
{
    // A command unknown to the console gets no tooltip and no row name in the search. Its
    // argument, if there is one, still becomes a search keyword.
    const bool bLiveCommand = !Args.Command.empty() && ZvkIsConsoleCommand(Args.Command);
    const std::string CommandText = Args.CommandArgument.empty() ? Args.Command : Args.Command + " \xC2\xB7 " + Args.CommandArgument;

    auto TitleText = ZvkSettingsText(Title, Menu.GetFont(15.0f, false, false), ZvkSettingsPalette("SettingTitle"));
    if (!Args.TitleTag.empty())
        TitleText->Tag = Args.TitleTag;
    auto TitleLine = hv::MakeWidget<hv::HorizontalBox>();
    TitleLine->AddSlot(TitleText).Align(hv::HAlign::Left, hv::VAlign::Center);
    if (bLiveCommand)
        TitleLine->ToolTipText = "Console command: " + CommandText;
    auto TitleBox = ZvkSettingsBox(TitleLine, -1.0f, 24.0f);
    TitleBox->VerticalAlignment = hv::VAlign::Center;

    auto Texts = hv::MakeWidget<hv::VerticalBox>();
    Texts->AddSlot(TitleBox);
    // An empty hint adds no slot at all, so its padding doesn't leave a gap under the title.
    if (!Hint.empty())
    {
        auto HintText = ZvkSettingsText(Hint, Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("SettingHint"));
        HintText->bAutoWrapText = true;
        Texts->AddSlot(HintText).Pad({0.0f, 2.6666667f, 0.0f, 0.0f});
    }
    if (Args.ExtraLine)
        Texts->AddSlot(Args.ExtraLine).Pad({0.0f, 2.6666667f, 0.0f, 0.0f});

    std::shared_ptr<hv::Widget> Body;
    // A stacked row puts the control under the texts, and it may have no control. Otherwise the
    // control sits in a box 480 wide, so the controls of neighbouring rows line up, and the texts
    // fill the rest.
    if (Args.bStacked)
    {
        auto Column = hv::MakeWidget<hv::VerticalBox>();
        Column->AddSlot(Texts);
        if (Control)
            Column->AddSlot(Control).Pad({0.0f, 10.666667f, 0.0f, 0.0f});
        Body = Column;
    }
    else
    {
        auto Line = hv::MakeWidget<hv::HorizontalBox>();
        Line->AddSlot(Texts).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({0.0f, 0.0f, 21.333334f, 0.0f});
        auto ControlBox = ZvkSettingsBox(Control, 480.0f);
        ControlBox->VerticalAlignment = hv::VAlign::Center;
        Line->AddSlot(ControlBox).Align(hv::HAlign::Fill, hv::VAlign::Center);
        Body = Line;
    }

    auto Cell = std::make_shared<FRowBorderCell>();
    auto Border = hv::MakeWidget<hv::Border>(Body);
    Border->Background = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
    Border->Padding = hv::UiMargin{8.0f, 10.666667f, 8.0f, 10.666667f};
    {
        std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
        // Worked out anew whenever the tint is read, so starting a flash needs no call to the row.
        // A bright phase gives an alpha of 0.8 and a dim one 0.35 x 0.8 = 0.28. Without a flash, a
        // window or a border the tint is fully transparent.
        Border->BackgroundTint = ZvkBound([Weak, Cell]() -> hv::LinearColor {
            const std::shared_ptr<FZvkSettingsWindow> Window = Weak.lock();
            const std::shared_ptr<hv::Widget> Self = Cell->Border.lock();
            const float Flash = Window && Self ? Window->RowFlashOpacity(Self.get()) : 0.0f;
            return Flash > 0.0f ? hv::LinearColor{FlashColor.R, FlashColor.G, FlashColor.B, 0.8f * Flash} : hv::LinearColor{0.0f, 0.0f, 0.0f, 0.0f};
        });
    }
    // Until this is set the binding finds no border and stays transparent.
    Cell->Border = Border;

    auto Outer = hv::MakeWidget<hv::VerticalBox>();
    Outer->Tag = "Row." + Title;
    if (!Args.Conditions.empty())
    {
        // Copied rather than moved, because the search entry below still needs the list.
        std::vector<FZvkShownCondition> Conditions = Args.Conditions;
        // The predicates run on each read, so the row follows its controlling setting without
        // being rebuilt. Collapsing the outer box also takes the edge line away, so a hidden row
        // leaves no stray line.
        Outer->VisibilityAttr = ZvkBound([Conditions] { return ZvkFirstFailingCondition(Conditions) ? hv::Visibility::Collapsed : hv::Visibility::Visible; });
    }
    Outer->AddSlot(Border);
    Outer->AddSlot(EdgeLine(FZvkUiStyle::GetColor("SettingLine"), FZvkUiStyle::GetColor("SettingLight")));

    // A row without an entry can't be found at all. One that is only hidden from the search keeps
    // its record, so Find still returns it and BuildFlatButton can jump to it.
    if (!Args.bNoSearchEntry)
    {
        FZvkSettingRowInfo Info;
        Info.Label = Title;
        Info.Hint = Hint;
        Info.PageId = ZvkMenuPageId(GetBuildingPage());
        Info.RowName = bLiveCommand ? Args.Command : std::string();
        Info.Keywords = Args.CommandArgument.empty() ? Args.Keywords : Args.Keywords + " " + Args.CommandArgument;
        // The tint binding asks for the flash by the border's pointer, so the record names the
        // border and not the outer box.
        Info.RowWidget = Border;
        Info.bHiddenFromSearch = Args.bHiddenFromSearch;
        // Moves the conditions out of Args, so nothing after this may read them there.
        Info.Conditions = std::move(Args.Conditions);
        Registry->AddOrUpdate(std::move(Info));
    }
    return Outer;
}

// Makes only the heading and its line; the rows of the group are not added here. The title "Field
// of view" gets the tag "SettingsGroup_FieldOfView". Trailing may be null and otherwise stands at
// the right end.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildSettingsGroup(const std::string& Title, std::shared_ptr<hv::Widget> Trailing)
{
    auto Line = hv::MakeWidget<hv::HorizontalBox>();
    Line->AddSlot(ZvkSettingsText(Title, Menu.GetFont(13.0f, true, false), ZvkSettingsSrgb(0xCF, 0xD8, 0xE4)))
        .Fill()
        .Align(hv::HAlign::Fill, hv::VAlign::Center);
    if (Trailing)
        Line->AddSlot(std::move(Trailing)).Align(hv::HAlign::Right, hv::VAlign::Center);
    auto Box = hv::MakeWidget<hv::SizeBox>(Line);
    Box->MinDesiredHeight = 20.0f;
    Box->VerticalAlignment = hv::VAlign::Center;
    auto Group = hv::MakeWidget<hv::VerticalBox>();
    Group->Tag = "SettingsGroup_" + ZvkSettingsGroupName(Title);
    Group->AddSlot(Box).Pad({8.0f, 18.666666f, 8.0f, 6.6666665f});
    Group->AddSlot(EdgeLine({0.0f, 0.0f, 0.0f, 0.55f}, {1.0f, 1.0f, 1.0f, 0.08f}));
    return Group;
}

// The button keeps no state of its own. Its font, colour, bevel and fill all ask IsOn whenever
// they are read, so OnClick only has to change what IsOn reports. Both functions must be set,
// because calling an empty one throws.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildToggleButton(std::string Tag, std::string Label, std::function<bool()> IsOn,
                                                                 std::function<void()> OnClick)
{
    auto Button = hv::MakeWidget<hv::Button>();
    // The face is part of the button's own content. A shared pointer in its binding would make the
    // button own itself, so the binding holds a plain one.
    auto* Raw = Button.get();
    auto Text = hv::MakeWidget<hv::TextBlock>(std::move(Label));
    Text->Font = ZvkBound([IsOn] { return ZvkUiWidgetFont(14.0f, IsOn()); });
    Text->ColorAndOpacity = ZvkBound([IsOn] { return IsOn() ? hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f} : ZvkSettingsSrgb(0xE3, 0xE7, 0xEE); });
    auto Centre = hv::MakeWidget<hv::SizeBox>(Text);
    Centre->HorizontalAlignment = hv::HAlign::Center;
    Centre->VerticalAlignment = hv::VAlign::Center;
    SZvkBevelBox::FArguments Face;
    Face.Bevel = ZvkBound([IsOn] { return static_cast<uint8_t>(IsOn() ? 26 : 1); });
    Face.Fill = ZvkBound([IsOn] { return FZvkFill::Gradient(IsOn() ? "SegmentOn" : "MetalButton"); });
    Face.Brightness = ZvkBound([Raw] { return Raw->IsHovered() ? 1.1f : 1.0f; });
    Face.Padding = hv::UiMargin{12.0f, 0.0f, 12.0f, 0.0f};
    Face.Content = Centre;
    Button->SetContent(ZvkSettingsBox(SZvkBevelBox::Make(std::move(Face)), -1.0f, 28.0f));
    Button->Style = ZvkInvisibleButtonStyle();
    Button->Tag = std::move(Tag);
    Button->OnClicked = [OnClick] { OnClick(); };
    return Button;
}

// Works for any bool preference through its member pointer. If the window is gone, the toggle
// reads as off and a click does nothing.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildPendingToggle(std::string Tag, std::string Label, FZvkBoolField Field)
{
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    auto Toggle = BuildToggleButton(
        std::move(Tag), std::move(Label),
        [Weak, Field] {
            const auto Window = Weak.lock();
            return Window && Window->Pending().*Field;
        },
        [Weak, Field] {
            if (const auto Window = Weak.lock())
            {
                // Flips the value that is pending now, not one remembered from when the button was
                // built, so a change made elsewhere is respected.
                Window->Pending().*Field = !(Window->Pending().*Field);
                Window->MarkDirty();
            }
        });
    return ZvkWrapDpiScaled(Toggle);
}

// The two toggles are independent: both can be on or off at once, and each writes its own field.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildTogglePair(std::string TagA, std::string LabelA, FZvkBoolField A, std::string TagB,
                                                               std::string LabelB, FZvkBoolField B)
{
    auto Pair = hv::MakeWidget<hv::HorizontalBox>();
    Pair->AddSlot(BuildPendingToggle(std::move(TagA), std::move(LabelA), A));
    Pair->AddSlot(BuildPendingToggle(std::move(TagB), std::move(LabelB), B)).Pad({13.333333f, 0.0f, 0.0f, 0.0f});
    return ZvkRightAligned(Pair);
}

// For choices that need more than one int field. Set makes the change and this code marks the
// window dirty afterwards. Get is called without checking for the window, so it must not rely on
// the window still being there.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildSegmentChoiceRow(const std::string& Tag, std::vector<std::string> Labels,
                                                                     std::function<int32_t()> Get, std::function<void(int32_t)> Set)
{
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    auto Segments = ZvkMakeSegmentedButtons(Tag, Labels, ZvkBound([Get] { return Get(); }), [Weak, Get, Set](int32_t Index) {
        const auto Window = Weak.lock();
        // Choosing the current segment again changes nothing and leaves the window unmarked.
        if (!Window || Get() == Index)
            return;
        Set(Index);
        Window->MarkDirty();
    });
    auto Box = ZvkSettingsBox(ZvkWrapDpiScaled(Segments), 330.0f * 4.0f / 3.0f);
    Box->Tag = "RowSeg";
    return ZvkRightAligned(Box);
}

// Ties the segments directly to an int field that holds the index of the chosen label.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildSegmentRow(FZvkIntField Field, std::vector<std::string> Labels, const std::string& Tag,
                                                               float Width)
{
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    // The outer max keeps Last at 0 for an empty label list, where the count minus one would be
    // -1.
    const int32_t Last = std::max<int32_t>(0, static_cast<int32_t>(Labels.size()) - 1);
    auto Segments = ZvkMakeSegmentedButtons(
        Tag, Labels, ZvkBound([Weak, Field, Last] {
            const auto Window = Weak.lock();
            // A stored value outside the labels is shown as the nearest segment but not rewritten.
            // With three labels Last is 2, so a stored 7 shows the third.
            return Window ? std::max(0, std::min(Window->Pending().*Field, Last)) : 0;
        }),
        [Weak, Field](int32_t Index) {
            const auto Window = Weak.lock();
            // Compares with the raw field and not with the clamped one, so an index of 2 still
            // replaces a stored 7.
            if (!Window || Window->Pending().*Field == Index)
                return;
            Window->Pending().*Field = Index;
            Window->MarkDirty();
        });
    auto Box = ZvkSettingsBox(ZvkWrapDpiScaled(Segments), Width * 4.0f / 3.0f);
    Box->Tag = "RowSeg";
    return ZvkRightAligned(Box);
}

// The slider and the value box share Get and Set, so a change in one shows in the other. Both pass
// stored units, while Scale and Unit affect only the text in the box. Set can be called with an
// unchanged value and has to deal with that itself.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::MakeSliderRow(double Min, double Max, double Step, std::function<double()> Get,
                                                             std::function<void(double)> Set, float Scale, std::string Unit, bool bInteger)
{
    // The slider works in float, but the dragged value is snapped in double before Set sees it, so
    // what is stored comes from the step grid or an end of the range.
    auto Slider = ZvkMakeSlider(
        "RowSlider", ZvkBound([Get] { return static_cast<float>(Get()); }),
        [Set, Min, Max, Step](float Value) { Set(ZvkSnapSliderValue(Value, Min, Max, Step)); }, static_cast<float>(Min), static_cast<float>(Max),
        static_cast<float>(Step));

    FZvkScaledNumber Number;
    Number.Scale = Scale;
    // Taken from the step as shown, so a step of 0.01 at scale 100 needs no decimals. This must be
    // set before Number is moved into the format below.
    Number.Decimals = FZvkScaledNumber::DecimalsFor(Step, Scale);
    Number.Unit = std::move(Unit);
    Number.bInteger = bInteger;
    auto Value = hv::MakeWidget<hv::SpinBox>();
    Value->Tag = "RowValue";
    Value->Value = ZvkBound([Get] { return Get(); });
    Value->MinValue = Min;
    Value->MaxValue = Max;
    Value->Delta = Step;
    Value->Format = std::make_shared<FScaledSpinFormat>(std::move(Number));
    Value->Font = Menu.GetFont(15.0f, false, false);
    hv::SpinBoxStyle Look;
    Look.Background = hv::UiBrush::Color(ZvkSettingsPalette("Field"));
    Look.HoveredBackground = Look.Background;
    Look.TextColor = ZvkSettingsPalette("MenuText");
    Value->Style = Look;
    // Typed values are not snapped, so 0.33 can be stored even where the slider moves by 0.05.
    // Whole-number rows round here as well, so Set gets a whole number whether or not the change
    // came through the text format.
    Value->OnValueChanged = [Set, bInteger](double Typed) { Set(bInteger ? std::floor(Typed + 0.5) : Typed); };

    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(ZvkSettingsBox(ZvkWrapDpiScaled(Slider), -1.0f, 27.0f)).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center);
    Row->AddSlot(ZvkSettingsBox(Value, 74.666664f, 27.0f)).Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({13.333333f, 0.0f, 0.0f, 0.0f});
    return Row;
}

// A slider row for an int field, shown unscaled and kept to whole numbers.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildIntSpinRow(FZvkIntField Field, int32_t Min, int32_t Max, int32_t Step, std::string Suffix)
{
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    return MakeSliderRow(
        Min, Max, Step,
        [Weak, Field] {
            const auto Window = Weak.lock();
            return Window ? static_cast<double>(Window->Pending().*Field) : 0.0;
        },
        [Weak, Field](double Value) {
            const auto Window = Weak.lock();
            if (!Window)
                return;
            // The value box rounds before calling, and the slider lands on whole numbers when Step
            // is positive, so the cast drops no fraction.
            int32_t Stored = static_cast<int32_t>(Value);
            // A frame limit under 30 would read as a stutter; 0 means none.
            if (Field == &FZvkPreferences::frameLimit && Stored >= 1 && Stored <= 29)
                Stored = 30;
            // Compared after the frame limit was adjusted. Typing 12 while 30 is stored becomes 30
            // again, and the window is not marked dirty.
            if (Window->Pending().*Field == Stored)
                return;
            Window->Pending().*Field = Stored;
            Window->MarkDirty();
        },
        1.0f, std::move(Suffix), true);
}

// Scale changes only what the value box shows and reads; the field and the range stay in stored
// units. With a Scale of 100 a stored 0.5 reads as 50.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildFloatSpinRow(FZvkFloatField Field, float Min, float Max, float Step, std::string Suffix,
                                                                 float Scale)
{
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    return MakeSliderRow(
        Min, Max, Step,
        [Weak, Field] {
            const auto Window = Weak.lock();
            return Window ? static_cast<double>(Window->Pending().*Field) : 0.0;
        },
        [Weak, Field](double Value) {
            const auto Window = Weak.lock();
            // Narrowed before the comparison, because the field is a float. A typed 0.1 as a
            // double differs from the stored 0.1f and would count as a change every time.
            const float Stored = static_cast<float>(Value);
            // NaN never equals itself, so without these checks it would pass as a new value on
            // every call. A NaN on either side leaves the field as it is.
            if (!Window || std::isnan(Stored) || std::isnan(Window->Pending().*Field) || Window->Pending().*Field == Stored)
                return;
            Window->Pending().*Field = Stored;
            Window->MarkDirty();
        },
        Scale, std::move(Suffix), false);
}

// Stores the state the check box reports instead of flipping the field, so a repeated report of
// the same state does no harm.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildCheckRow(FZvkBoolField Field)
{
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    // The box and its On/Off text use this one function, so they can't disagree.
    auto IsOn = [Weak, Field] {
        const auto Window = Weak.lock();
        return Window && Window->Pending().*Field;
    };
    auto Check = ZvkMakeCheckBox(
        "RowCheck", ZvkBound(IsOn),
        [Weak, Field](bool bOn) {
            if (const auto Window = Weak.lock())
            {
                Window->Pending().*Field = bOn;
                Window->MarkDirty();
            }
        },
        ZvkBound([IsOn] { return std::string(IsOn() ? "On" : "Off"); }), 14.0f, 10.0f, 34.0f);
    return ZvkRightAligned(ZvkWrapDpiScaled(Check));
}

// The callback copies each edit into the pending field and skips text that is already there.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildTextRow(FZvkTextField Field, const std::string& Tag, std::string HintText)
{
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    FZvkTextFieldArguments Arguments;
    Arguments.Tag = Tag;
    // Read once while the row is built. If the field is changed elsewhere later, the box keeps its
    // old text until the row is built again.
    Arguments.Text = Pending().*Field;
    Arguments.HintText = std::move(HintText);
    Arguments.OnTextChanged = [Weak, Field](const std::string& Text) {
        const auto Window = Weak.lock();
        if (!Window || Window->Pending().*Field == Text)
            return;
        Window->Pending().*Field = Text;
        Window->MarkDirty();
    };
    return ZvkWrapDpiScaled(ZvkMakeTextField(std::move(Arguments)));
}

// Draws a key's name on a bevelled cap. The text is an attribute, so a bound name can change
// without building the cap again.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildKeyCap(hv::Attribute<std::string> Text, int32_t SizeClass)
{
    struct FCapSize
    {
        float Height;
        float MinWidth;
        float TextPx;
    };
    static constexpr FCapSize Sizes[] = {{26.0f, 32.0f, 13.0f}, {22.0f, 26.0f, 12.0f}, {20.0f, 24.0f, 11.0f}};
    // Size class 0 is the largest. Values outside the table are clamped, so -1 gives the largest
    // cap and 5 the smallest.
    const FCapSize& Size = Sizes[std::clamp(SizeClass, 0, 2)];
    auto Label = ZvkSettingsText(std::move(Text), ZvkUiWidgetFont(Size.TextPx, true), ZvkSettingsSrgb(0x1b, 0x1e, 0x24));
    auto Centre = hv::MakeWidget<hv::SizeBox>(Label);
    Centre->HorizontalAlignment = hv::HAlign::Center;
    Centre->VerticalAlignment = hv::VAlign::Center;
    SZvkBevelBox::FArguments Cap;
    Cap.Bevel = uint8_t{19};
    Cap.Fill = FZvkFill::Gradient("KeyCap");
    Cap.Padding = hv::UiMargin{8.0f, 0.0f, 8.0f, 0.0f};
    Cap.Content = Centre;
    auto Outer = ZvkSettingsBox(SZvkBevelBox::Make(std::move(Cap)), -1.0f, Size.Height);
    // A minimum and not a fixed width: short names get equally wide caps, and longer ones can
    // widen theirs.
    Outer->MinDesiredWidth = Size.MinWidth;
    return Outer;
}

// Trailing may be null. Here it follows directly after the text, unlike in a group heading, where
// it is pushed to the right edge.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildHintLine(const std::string& Text, std::shared_ptr<hv::Widget> Trailing)
{
    auto Line = hv::MakeWidget<hv::HorizontalBox>();
    Line->AddSlot(ZvkSettingsText(Text, Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("SettingHint")))
        .Align(hv::HAlign::Left, hv::VAlign::Center)
        .Pad({0.0f, 0.0f, 5.33f, 0.0f});
    if (Trailing)
        Line->AddSlot(std::move(Trailing)).Align(hv::HAlign::Left, hv::VAlign::Center);
    return Line;
}

// A link that opens a page and, if RowLabel is given, goes on to that row. RowLabel must be the
// row's title on that page, though its case doesn't matter.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildFlatButton(std::string Tag, std::string Label, EZvkMenuPage Page, std::string RowLabel)
{
    auto Button = hv::MakeWidget<hv::Button>();
    auto* Raw = Button.get();
    // Used for both the text and its underline, so they change together under the pointer. The
    // plain pointer is kept for the same reason as in BuildToggleButton.
    auto Colour = [Raw] { return Raw->IsHovered() ? hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f} : ZvkSettingsSrgb(207, 224, 255); };
    auto Text = ZvkSettingsText(Label + " \xE2\x86\x92", ZvkUiWidgetFont(13.0f, false), {});
    Text->ColorAndOpacity = ZvkBound(Colour);
    auto Underline = hv::MakeWidget<hv::Border>();
    Underline->Background = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
    Underline->BackgroundTint = ZvkBound(Colour);
    auto Layers = hv::MakeWidget<hv::Overlay>();
    Layers->AddSlot(Text);
    Layers->AddSlot(ZvkSettingsBox(Underline, -1.0f, 1.333f)).Align(hv::HAlign::Fill, hv::VAlign::Bottom).Pad({0.0f, 0.0f, 0.0f, 2.667f});
    Button->SetContent(Layers);
    Button->Style = ZvkInvisibleButtonStyle();
    Button->Tag = std::move(Tag);
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    Button->OnClicked = [Weak, Page, RowLabel] {
        const auto Window = Weak.lock();
        if (!Window)
            return;
        // The page changes before the row is looked up. If RowLabel is empty or no such row is
        // registered, the click still opens the page and simply doesn't scroll.
        Window->Menu.SetPage(Page);
        if (!RowLabel.empty())
            if (const FZvkSettingRowInfo* Row = Window->Registry->Find(ZvkMenuPageId(Page), RowLabel))
                Window->ScrollToRow(*Row, true);
    };
    return Button;
}

// Restore does the actual resetting and must be set. It runs only while the window exists, and
// MarkDirty follows it, so the window is marked once the defaults are in place.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildRestoreDefaultsRow(const std::string& Title, const std::string& Hint, std::string Tag,
                                                                       std::function<void()> Restore)
{
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    auto Button = ZvkMakeTextButton(std::move(Tag), std::string("Restore defaults"), [Weak, Restore] {
        if (const auto Window = Weak.lock())
        {
            Restore();
            Window->MarkDirty();
        }
    });
    return BuildSettingRow(Title, Hint, ZvkRightAligned(ZvkWrapDpiScaled(Button)));
}

// Returns the box empty, for the caller to fill. The tag is fixed, so it is the same on whichever
// page the box is used.
std::shared_ptr<hv::ScrollBox> FZvkSettingsWindow::MakePageScrollBox()
{
    auto Scroll = hv::MakeWidget<hv::ScrollBox>();
    Scroll->Tag = "SettingsPageScroll";
    return Scroll;
}
