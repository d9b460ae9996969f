/*
 * Builds the Strafehelper settings page and holds the edits behind its controls. Control callbacks
 * change the window's pending preferences, and the bound colours, texts and row visibility read
 * that same copy, so one edit shows wherever the value is used. The edit functions report whether
 * anything changed, which lets EditPending mark the window dirty only for a real change. Closures
 * keep a weak pointer to the window, so they neither extend its life nor touch it once it is gone.
 * The window must already be owned by a shared pointer when the builders run, or those weak
 * pointers are empty.
 */
#include "Game/Settings/HelperPage/ZvkHelperPage.h"

#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Game/Profile/Public/ZvkStrafeHelperStyles.h"
#include "Game/Settings/Public/ZvkSettingsPageLayout.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkGridPanels.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>

namespace
{
constexpr int32_t ClassicDesign = 1;
// Maps a segment of the design row to the design number stored for it: segment 2 stores 6. The
// order must match the row's labels, and the row's click handler clamps to these three indexes.
constexpr std::array<int32_t, 3> Designs = {0, ClassicDesign, 6};

// Reads the pending copy while the window lives; Fallback otherwise.
template <class FValue, class FGet>
auto ReadPending(std::weak_ptr<FZvkSettingsWindow> Weak, FValue Fallback, FGet Get)
{
    // Everything is captured by value because the closure outlives the builder that made it. The
    // type of Fallback sets the return type, so -1 gives an int, 0.0 a double and std::string() a
    // string copy that does not refer back to the preferences.
    return [Weak, Fallback, Get]() -> FValue {
        const auto Live = Weak.lock();
        return Live ? static_cast<FValue>(Get(Live->Pending())) : Fallback;
    };
}

// Runs an edit of the pending copy and marks the window dirty when it changed something.
template <class FEdit>
void EditPending(const std::weak_ptr<FZvkSettingsWindow>& Weak, FEdit Edit)
{
    // The locked pointer keeps the window alive until both the edit and MarkDirty are done. Edit
    // must return true only when it changed a value.
    if (const auto Live = Weak.lock())
        if (Edit(Live->Pending()))
            Live->MarkDirty();
}
}

bool ZvkSetHelperLine(FZvkPreferences& P, int32_t Bit, bool bOn)
{
    // The range check comes before the shift, since shifting by a negative or too large count is
    // undefined. Valid bits are 0 to 9, one for each label.
    if (Bit < 0 || Bit >= static_cast<int32_t>(ZvkHelperLineLabels.size()))
        return false;
    // Only the one bit moves. Turning on bit 7 in 542 gives 542 + 128 = 670, and turning it off
    // again gives 542.
    const int32_t Mask = bOn ? (P.classicLines | (1 << Bit)) : (P.classicLines & ~(1 << Bit));
    if (Mask == P.classicLines)
        return false;
    P.classicLines = Mask;
    return true;
}

bool ZvkSetHelperActiveAlpha(FZvkPreferences& P, int32_t Alpha)
{
    // The clamp has to come before the cast: 300 becomes 255, whereas a bare cast to eight bits
    // would wrap it to 44. The comparison uses the held value, so asking for 10 when the alpha is
    // already 25 reports no change.
    const uint8_t Held = static_cast<uint8_t>(std::clamp(Alpha, 25, 255));
    if (Held == P.classicActiveColor.A)
        return false;
    P.classicActiveColor.A = Held;
    return true;
}

bool ZvkIsHelperColourChosen(const FZvkPreferences& P, const FZvkHelperColorPreset& Preset)
{
    // The alpha is left out on purpose of the match, so moving the alpha slider does not unchoose
    // a swatch.
    return P.classicActiveColor.R == Preset.Color.R && P.classicActiveColor.G == Preset.Color.G && P.classicActiveColor.B == Preset.Color.B;
}

bool ZvkSetHelperActiveColour(FZvkPreferences& P, const FZvkHelperColorPreset& Preset)
{
    if (ZvkIsHelperColourChosen(P, Preset))
        return false;
    // The channels are copied one by one because assigning the whole colour would also replace the
    // player's alpha.
    P.classicActiveColor.R = Preset.Color.R;
    P.classicActiveColor.G = Preset.Color.G;
    P.classicActiveColor.B = Preset.Color.B;
    return true;
}

int32_t ZvkHelperLineDesignIndex(const FZvkPreferences& P)
{
    // Holds the index for reading only; the stored value stays as it is. The size is made signed
    // before 1 is taken off, so negative indexes compare correctly. The table must not be empty,
    // as callers index it with the result.
    return std::clamp(P.classicLine, 0, static_cast<int32_t>(ZvkHelperLineDesigns().size()) - 1);
}

void ZvkRestoreDefaultStrafehelper(FZvkPreferences& P)
{
    // Copies field by field, so settings of other pages, such as the field of view, keep their
    // pending values. A new helper option has to be added to this list or the restore will skip
    // it.
    const FZvkPreferences D = FZvkPreferences::MakeDefault();
    P.strafeHelperDesign = D.strafeHelperDesign;
    P.classicLines = D.classicLines;
    P.classicLineWidth = D.classicLineWidth;
    P.classicOffset = D.classicOffset;
    P.classicCutoff = D.classicCutoff;
    P.classicActiveColor = D.classicActiveColor;
    P.classicInactiveAlpha = D.classicInactiveAlpha;
    P.classicStyle = D.classicStyle;
    P.classicLine = D.classicLine;
    P.strafeHelperX = D.strafeHelperX;
    P.strafeHelperY = D.strafeHelperY;
    P.strafeHelperSize = D.strafeHelperSize;
}

std::shared_ptr<hv::Widget> ZvkMakeHelperLineToggle(FZvkSettingsWindow& Window, int32_t Bit, const char* Label)
{
    std::weak_ptr<FZvkSettingsWindow> Weak = Window.weak_from_this();
    // Shared by the font, text colour, bevel, fill and checked state below, so they cannot
    // disagree about the bit. It shifts without a range check, so Bit must be a valid line index.
    auto IsOn = ReadPending(Weak, false, [Bit](const FZvkPreferences& P) { return (P.classicLines & (1 << Bit)) != 0; });

    auto Text = ZvkSettingsText(std::string(Label), {}, {});
    Text->Font = ZvkBound([IsOn] { return ZvkUiWidgetFont(14.0f, IsOn()); });
    Text->ColorAndOpacity = ZvkBound([IsOn] { return IsOn() ? hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f} : ZvkSettingsSrgb(0xe3, 0xe7, 0xee); });
    auto Centre = hv::MakeWidget<hv::SizeBox>(Text);
    Centre->HorizontalAlignment = hv::HAlign::Center;
    Centre->VerticalAlignment = hv::VAlign::Center;

    auto Check = hv::MakeWidget<SZvkCheckBox>();
    // The face sits inside the check box and its brightness needs the hover state of that box. A
    // shared pointer in the closure would form an ownership cycle and keep both alive for good,
    // hence the raw one.
    SZvkCheckBox* Raw = Check.get();
    SZvkBevelBox::FArguments Face;
    Face.Bevel = ZvkBound([IsOn] { return IsOn() ? uint8_t{26} : uint8_t{1}; });
    Face.Fill = ZvkBound([IsOn] { return FZvkFill::Gradient(IsOn() ? "SegmentOn" : "MetalButton"); });
    Face.Padding = hv::UiMargin{12.0f, 0.0f, 12.0f, 0.0f};
    Face.Brightness = ZvkBound([Raw] { return Raw->IsHovered() ? 1.1f : 1.0f; });
    Face.Content = Centre;
    Check->SetContent(ZvkSettingsBox(SZvkBevelBox::Make(std::move(Face)), -1.0f, 30.0f));
    Check->Style = ZvkInvisibleButtonStyle();
    // The checked state comes from the pending copy and is not kept here, so Restore defaults
    // moves the toggle as well.
    Check->IsChecked = ZvkBound(IsOn);
    // The outer closure runs later and so owns its captures; the inner one may capture by
    // reference because EditPending calls it before returning.
    Check->OnChanged = [Weak, Bit](bool bOn) { EditPending(Weak, [&](FZvkPreferences& P) { return ZvkSetHelperLine(P, Bit, bOn); }); };

    // Drops each plus sign to form the tag, so "S+D" gives "HelperLine_SD". The result has to
    // agree with the suffix in the label table. Label must be a valid, null-terminated string.
    std::string Suffix;
    for (const char* At = Label; *At; ++At)
        if (*At != '+')
            Suffix += *At;
    return ZvkTaggedBox("HelperLine_" + Suffix, Check);
}

std::shared_ptr<hv::Widget> ZvkBuildHelperColourRow(FZvkSettingsWindow& Window)
{
    std::weak_ptr<FZvkSettingsWindow> Weak = Window.weak_from_this();
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    bool bFirst = true;
    for (const FZvkHelperColorPreset& Preset : ZvkHelperColorPresets())
    {
        // Captures a reference to the table entry, not a copy, so the preset table must outlive
        // the row's widgets.
        const auto Chosen = ReadPending(Weak, false, [&Preset](const FZvkPreferences& P) { return ZvkIsHelperColourChosen(P, Preset); });
        auto Face = hv::MakeWidget<hv::Border>();
        // The swatch is drawn with the preset's own alpha, scaled from 0..255 to 0..1, and not
        // with the pending alpha. It therefore looks the same wherever the alpha slider stands.
        Face->Background = hv::UiBrush::Color(ZvkSettingsSrgb(Preset.Color.R, Preset.Color.G, Preset.Color.B, Preset.Color.A / 255.0f));
        // The chosen swatch is ringed in white, the others in the dark label colour.
        auto Inset = hv::MakeWidget<hv::SizeBox>(Face);
        // The ring is the part of the outer border that this padding leaves uncovered: 2 on each
        // side of a 28 square, with 24 left for the colour.
        Inset->Padding = hv::UiMargin{2.0f, 2.0f, 2.0f, 2.0f};
        auto Ring = hv::MakeWidget<hv::Border>(Inset);
        // The brush is plain white so that the tint alone decides the ring's colour.
        Ring->Background = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
        Ring->BackgroundTint = ZvkBound([Chosen] { return Chosen() ? hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f} : ZvkSettingsSrgb(0x14, 0x17, 0x1d); });
        auto Square = ZvkSettingsBox(Ring, 28.0f, 28.0f);

        auto Button = hv::MakeWidget<hv::Button>();
        Button->SetContent(Square);
        Button->Style = ZvkInvisibleButtonStyle();
        Button->Tag = std::string("HelperColour_") + Preset.Name;
        Button->ToolTipText = std::string(Preset.Name);
        // The click handler keeps this pointer, which refers to the table entry and stays usable
        // after the loop has moved on.
        const FZvkHelperColorPreset* Chose = &Preset;
        Button->OnClicked = [Weak, Chose] { EditPending(Weak, [&](FZvkPreferences& P) { return ZvkSetHelperActiveColour(P, *Chose); }); };
        Row->AddSlot(Button).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({bFirst ? 0.0f : 10.0f, 0.0f, 0.0f, 0.0f});
        bFirst = false;
    }
    auto Outer = hv::MakeWidget<hv::HorizontalBox>();
    // An empty box takes the spare width and pushes the swatches to the right edge.
    Outer->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill();
    Outer->AddSlot(ZvkWrapDpiScaled(Row)).Align(hv::HAlign::Right, hv::VAlign::Center);
    return Outer;
}

std::shared_ptr<hv::Widget> ZvkBuildStrafehelperPage(FZvkSettingsWindow& Window)
{
    SZvkMainMenu& Menu = Window.GetMenu();
    std::weak_ptr<FZvkSettingsWindow> Weak = Window.weak_from_this();
    auto Scroll = Window.MakePageScrollBox();

    // The three conditions that the rows and headings share. Each falls back to false when the
    // window is gone, which collapses what depends on it.
    const auto IsClassic = ReadPending(Weak, false, [](const FZvkPreferences& P) { return P.strafeHelperDesign == ClassicDesign; });
    const auto IsFan = ReadPending(Weak, false, [](const FZvkPreferences& P) { return P.classicStyle == 0; });
    const auto NotDial = ReadPending(Weak, false, [](const FZvkPreferences& P) { return P.classicStyle != 2; });
    // Flags to be combined: Classic | NoDial asks for both conditions, and 0 leaves a row always
    // shown.
    enum EShown
    {
        Classic = 1,
        Fan = 2,
        NoDial = 4
    };
    // Turns the flags into row conditions, each with the note that explains a hidden row and the
    // name of the row that controls it. It captures by reference, so it may be called only while
    // the page is being built.
    auto RowArgs = [&](std::string Command, int32_t Shown) {
        FZvkSettingRowArgs Args;
        Args.Command = std::move(Command);
        if (Shown & Classic)
            Args.AddChoice(IsClassic, "Shown when Strafehelper is Classic lines", "Strafehelper");
        if (Shown & Fan)
            Args.AddChoice(IsFan, "Shown when Look is Fan", "Look");
        if (Shown & NoDial)
            Args.AddChoice(NotDial, "Hidden with the Blue dial look", "Look");
        return Args;
    };
    // Does for group headings what RowArgs does for rows. Collapsed, unlike merely hidden, takes
    // up no space. The group is returned so that the call can be nested in ZvkAddSettingsRow.
    auto ShownWhile = [](std::shared_ptr<hv::Widget> Group, std::function<bool()> Shown) {
        Group->VisibilityAttr = ZvkBound([Shown] { return Shown() ? hv::Visibility::Visible : hv::Visibility::Collapsed; });
        return Group;
    };

    auto DesignGroup = hv::MakeWidget<hv::VerticalBox>();
    DesignGroup->Tag = "HelperDesignGroup";
    DesignGroup->AddSlot(Window.BuildSettingsGroup("Design"));
    // The first closure turns the stored design into a segment index, 6 into 2 for example. A
    // stored number that is not in Designs gives -1, which matches no segment.
    auto Design = Window.BuildSegmentChoiceRow(
        "HelperDesign", {"Off", "Classic lines", "CGaz"}, ReadPending(Weak, -1, [](const FZvkPreferences& P) {
            const auto Found = std::find(Designs.begin(), Designs.end(), P.strafeHelperDesign);
            return Found == Designs.end() ? -1 : static_cast<int32_t>(Found - Designs.begin());
        }),
        [Weak](int32_t At) {
            if (const auto Live = Weak.lock())
                Live->Pending().strafeHelperDesign = Designs[static_cast<size_t>(std::clamp(At, 0, 2))];
        });
    FZvkSettingRowArgs DesignArgs = RowArgs("helper", 0);
    DesignArgs.bStacked = true;
    DesignGroup->AddSlot(ZvkTaggedBox("HelperDesign", Window.BuildSettingRow("Strafehelper", "", Design, std::move(DesignArgs))));
    ZvkAddSettingsRow(*Scroll, DesignGroup);

    ZvkAddSettingsRow(*Scroll, ShownWhile(Window.BuildSettingsGroup("Classic lines"), IsClassic));
    auto Lines = hv::MakeWidget<hv::WrapBox>();
    Lines->Tag = "HelperLines";
    Lines->InnerSlotPadding = hv::UiVec{4.0f, 4.0f};
    // The position in the label table is the bit number that gets stored, so reordering the labels
    // would change the meaning of saved lines.
    for (size_t Bit = 0; Bit < ZvkHelperLineLabels.size(); ++Bit)
        Lines->AddSlot(ZvkMakeHelperLineToggle(Window, static_cast<int32_t>(Bit), ZvkHelperLineLabels[Bit].Label));
    FZvkSettingRowArgs LinesArgs = RowArgs("helper_lines", Classic);
    LinesArgs.bStacked = true;
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("HelperClassicLines", Window.BuildSettingRow("Lines", "", Lines, std::move(LinesArgs))));
    // The labels follow the stored classicStyle values: Fan 0, Ticks 1 and Blue dial 2. IsFan and
    // NotDial compare against 0 and 2, so a new order here has to be carried over to them.
    ZvkAddSettingsRow(*Scroll,
                      ZvkTaggedBox("HelperClassicStyle",
                                   Window.BuildSettingRow("Look", "",
                                                          Window.BuildSegmentRow(&FZvkPreferences::classicStyle,
                                                                                 {"Fan", "Ticks", "Blue dial"}, "HelperLookChoice", 330.0f),
                                                          RowArgs("helper_look", Classic))));
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("HelperOffset", Window.BuildSettingRow("Offset", "Degrees past the best angle",
                                                                                   Window.BuildFloatSpinRow(&FZvkPreferences::classicOffset,
                                                                                                            0.0f, 2.0f, 0.05f, ""),
                                                                                   RowArgs("helper_offset", Classic))));
    // The one row that needs the Fan look as well as the Classic design; Ticks and Blue dial both
    // hide it.
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("HelperCutoff", Window.BuildSettingRow("Cutoff", "Hides the lower part of the lines",
                                                                                   Window.BuildFloatSpinRow(&FZvkPreferences::classicCutoff,
                                                                                                            0.0f, 230.0f, 5.0f, ""),
                                                                                   RowArgs("helper_cutoff", Classic | Fan))));

    // The heading repeats the combined condition of the rows beneath it, Classic | NoDial, so that
    // it does not stand alone above collapsed rows.
    ZvkAddSettingsRow(*Scroll,
                      ShownWhile(Window.BuildSettingsGroup("Line appearance"), [IsClassic, NotDial] { return IsClassic() && NotDial(); }));
    auto DesignLabels = std::make_shared<std::vector<std::string>>();
    for (const FZvkHelperLineDesign& Line : ZvkHelperLineDesigns())
        DesignLabels->push_back(Line.Label);
    // The selection shown is the held index, so a stored index beyond the table still selects a
    // real entry.
    auto Combo = ZvkMakeComboBox("HelperLineStyleCombo", DesignLabels,
                                 ZvkBound(ReadPending(Weak, 0, [](const FZvkPreferences& P) { return ZvkHelperLineDesignIndex(P); })),
                                 [Weak](int32_t At) {
                                     // Compares with the raw stored value, not the held one. If -3
                                     // is stored, Tube is shown, and picking Tube still writes 0
                                     // and marks the window dirty.
                                     EditPending(Weak, [At](FZvkPreferences& P) {
                                         if (At < 0 || At >= static_cast<int32_t>(ZvkHelperLineDesigns().size()) || P.classicLine == At)
                                             return false;
                                         P.classicLine = At;
                                         return true;
                                     });
                                 });
    auto ComboBox = ZvkSettingsBox(ZvkWrapDpiScaled(Combo), 333.33f, -1.0f);
    ComboBox->Tag = "RowCombo";
    auto ComboRow = hv::MakeWidget<hv::HorizontalBox>();
    ComboRow->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill();
    ComboRow->AddSlot(ComboBox).Align(hv::HAlign::Right, hv::VAlign::Center);
    // Follows the same held index as the combo box, so the description and the selection agree and
    // the table lookup stays in range.
    auto Described = ZvkSettingsText(ZvkBound(ReadPending(Weak, std::string(), [](const FZvkPreferences& P) {
                                         return std::string(ZvkHelperLineDesigns()[static_cast<size_t>(ZvkHelperLineDesignIndex(P))].Description);
                                     })),
                                     Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("SettingHint"));
    Described->Tag = "HelperLineStyleText";
    Described->bAutoWrapText = true;
    FZvkSettingRowArgs StyleArgs = RowArgs("helper_style", Classic | NoDial);
    StyleArgs.ExtraLine = Described;
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("HelperLineStyle", Window.BuildSettingRow("Line style", "", ComboRow, std::move(StyleArgs))));
    ZvkAddSettingsRow(
        *Scroll, ZvkTaggedBox("HelperLineWidth",
                              Window.BuildSettingRow("Line width", "",
                                                     Window.BuildFloatSpinRow(&FZvkPreferences::classicLineWidth, 0.25f, 5.0f, 0.25f, ""),
                                                     RowArgs("helper_width", Classic | NoDial))));
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("HelperActiveColour", Window.BuildSettingRow("Active colour", "The held keys\xE2\x80\x99 line",
                                                                                         ZvkBuildHelperColourRow(Window),
                                                                                         RowArgs("helper_color", Classic | NoDial))));
    // The slider works in doubles, and the cast drops any fraction before the edit function
    // applies its own limits. Its range of 25 to 255 repeats those limits and has to change with
    // them; 46 steps of 5 cover it exactly.
    auto Alpha = Window.MakeSliderRow(
        25.0, 255.0, 5.0, ReadPending(Weak, 0.0, [](const FZvkPreferences& P) { return static_cast<double>(P.classicActiveColor.A); }),
        [Weak](double Value) { EditPending(Weak, [Value](FZvkPreferences& P) { return ZvkSetHelperActiveAlpha(P, static_cast<int32_t>(Value)); }); },
        1.0f, "", true);
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("HelperActiveAlpha",
                                            Window.BuildSettingRow("Active alpha", "", Alpha, RowArgs("helper_alpha", Classic | NoDial))));
    // Unlike the active alpha, which is held to at least 25, this one may go down to 0.
    ZvkAddSettingsRow(*Scroll,
                      ZvkTaggedBox("HelperInactiveAlpha",
                                   Window.BuildSettingRow("Inactive alpha", "The other lines",
                                                          Window.BuildIntSpinRow(&FZvkPreferences::classicInactiveAlpha, 0, 255, 5, ""),
                                                          RowArgs("helper_inactive", Classic | NoDial))));

    // The restore also resets the helper's position and size, which have no rows on this page.
    ZvkAddSettingsRow(*Scroll, Window.BuildRestoreDefaultsRow("Restore default strafehelper", "The design and every Classic option",
                                                              "HelperDefaults",
                                                              [Weak]
                                                              {
                                                                  if (const auto Live = Weak.lock())
                                                                      ZvkRestoreDefaultStrafehelper(Live->Pending());
                                                              }));

    // The scroll box fills a tagged column; the page's tests look for this tag to tell that the
    // page is open.
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->Tag = "MenuHudHelper";
    Column->AddSlot(Scroll).Fill();
    return Column;
}
