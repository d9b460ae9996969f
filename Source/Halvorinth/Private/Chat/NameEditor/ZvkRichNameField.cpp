/*
 * Runs a one-line name input whose text and colours live in an edit model, with the platform's
 * editable text as its display and the source of caret moves. Handlers that change the text take
 * the widget's caret into the model, edit the model, then push text and selection back with
 * ShowModel. The model counts UTF-16 units and the widget counts code points, so positions are
 * converted whenever they cross. ShownAnchor and ShownCaret hold the selection last exchanged,
 * which tells a move made in the widget from one made by the model.
 */
#include "Game/Chat/NameEditor/ZvkRichNameField.h"

#include "Game/Chat/Public/ZvkChatEmojiFont.h"
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Game/Profile/Public/ZvkUtf16Text.h"
#include "Platform/Ui/Core/ZvkUiApp.h"

#include <algorithm>

namespace
{
// Below this luminance a colour gets a grey ring, or it vanishes on the
// dark field.
constexpr float OutlinedBelow = 0.07f;
constexpr hv::LinearColor DarkOutline{0.48f, 0.51f, 0.55f, 1.0f};

// A lone surrogate, or a high one at the very end, is not a pair and counts as one unit, so loops
// stepping by this test still move forward and stay inside the text.
bool IsPair(const std::u16string& Units, size_t At)
{
    return At + 1 < Units.size() && ZvkIsHighSurrogate(Units[At]) && ZvkIsLowSurrogate(Units[At + 1]);
}

// In "a", an emoji stored as a pair, then "b", offset 3 gives 2 code points. Offset 2, inside the
// pair, also gives 2, as the pair is stepped over whole. Negative offsets give 0 and offsets past
// the end give the full count.
size_t CodePointOf(const std::u16string& Units, int32_t Offset)
{
    size_t Points = 0;
    for (size_t At = 0; At < Units.size() && At < static_cast<size_t>(std::max(Offset, 0)); ++Points)
        At += IsPair(Units, At) ? 2 : 1;
    return Points;
}

// The way back: in the same text code point 2 gives offset 3. A count past the end stops at the
// text's size.
int32_t OffsetOf(const std::u16string& Units, size_t CodePoint)
{
    size_t At = 0;
    for (size_t Points = 0; At < Units.size() && Points < CodePoint; ++Points)
        At += IsPair(Units, At) ? 2 : 1;
    return static_cast<int32_t>(At);
}

float Luminance(const hv::LinearColor& Color)
{
    return 0.3f * Color.R + 0.59f * Color.G + 0.11f * Color.B;
}

// Windows reports AltGr as Ctrl+Alt, so Alt rules a chord out; otherwise characters typed with
// AltGr would be lost.
bool IsControlChord(const hv::ModifierKeys& Keys)
{
    return Keys.bControl && !Keys.bAlt;
}
}

SZvkRichNameField::SZvkRichNameField(FArguments InArguments)
    : Catalog(InArguments.Catalog ? *InArguments.Catalog : FZvkEmojiCatalog::Get()), Edit(Catalog),
      Font(InArguments.bFontSet ? InArguments.Font : ZvkToWidgetFont(FZvkUiStyle::UiFont(22.0f, true))),
      FontVariants{ZvkMakeChatEmojiWidgetFont(Font, false, &Catalog), ZvkMakeChatEmojiWidgetFont(Font, true, &Catalog)},
      OnTextChanged(std::move(InArguments.OnTextChanged))
{
    // Edit.OnTextChanged is not connected until Build, so the initial name is not reported as an
    // edit.
    Edit.SetNameText(InArguments.Text);
}

// U+20E3 is the combining mark that ends keycap emoji such as a boxed 1. One is enough to switch
// the whole field to the second font variant, because the widget has a single font.
bool SZvkRichNameField::UsesKeycapFont() const
{
    return Edit.GetShownUnits().find(u'\u20E3') != std::u16string::npos;
}

// Build needs shared_from_this, which works only once a shared_ptr owns the object, so it cannot
// be part of the constructor.
std::shared_ptr<SZvkRichNameField> SZvkRichNameField::Make(FArguments Arguments)
{
    const std::string Initial = Arguments.Text;
    auto Made = hv::MakeWidget<SZvkRichNameField>(std::move(Arguments));
    Made->Build(Initial);
    return Made;
}

void SZvkRichNameField::Build(std::string_view)
{
    const std::weak_ptr<SZvkRichNameField> Weak = std::static_pointer_cast<SZvkRichNameField>(shared_from_this());
    // The model is a member of this widget, so a strong capture here would be a cycle and the
    // field would never be freed.
    Edit.OnTextChanged = [Weak](const std::string& Coded) {
        if (const auto Self = Weak.lock())
            Self->OnTextChanged.Execute(Coded);
    };
    Text = hv::MakeWidget<hv::EditableText>();
    Text->Tag = "PlayerNameInput";
    Text->HintText = std::string("Player name");
    Text->Font = hv::Attribute<hv::UiFontSpec>::Bind([Weak] {
        const auto Self = Weak.lock();
        return Self ? Self->FontVariants[Self->UsesKeycapFont() ? 1 : 0] : hv::UiFontSpec{};
    });
    Text->TextColor = {1.0f, 1.0f, 1.0f, 1.0f};
    Text->bMultiLine = false;
    Text->bSelectAllOnFocus = false;
    Text->bRevertOnEscape = false;
    // A selection outlives the colour popup taking the keyboard.
    Text->bClearSelectionOnFocusLoss = false;
    // The text passed in is ignored and the runs come from the model, so they fit only while the
    // widget shows the model's plain text.
    Text->Marshaller = [Weak](const std::string&) {
        const auto Self = Weak.lock();
        return Self ? Self->StyledRuns() : std::vector<hv::TextStyleRun>{};
    };
    Text->OnPreviewKeyChar = [Weak](const hv::CharEvent& Event) {
        const auto Self = Weak.lock();
        return Self ? Self->HandleKeyChar(Event) : hv::Reply::Unhandled();
    };
    SetContent(Text);
    ShowModel();
}

// Replaces everything, so unlike the edits below it does not ask the widget for its caret first.
void SZvkRichNameField::SetNameText(std::string_view CodedText)
{
    Edit.SetNameText(CodedText);
    ShowModel();
}

// Start and End are UTF-16 offsets into the shown text, not the widget's code point positions.
void SZvkRichNameField::ReplaceRange(int32_t Start, int32_t End, std::string_view Utf8)
{
    TakeCaretFromEditable();
    Edit.ReplaceRange(Start, End, ZvkUtf8ToUtf16(Utf8, ZvkNameMaxInput));
    ShowModel();
}

void SZvkRichNameField::ApplyColor(const hv::LinearColor& Color)
{
    // The model colours its own selection, so it needs the one the user last made in the widget.
    TakeCaretFromEditable();
    Edit.ApplyColor(Color);
    ShowModel();
}

void SZvkRichNameField::FocusField()
{
    Edit.EndCaretSequence();
    TakeCaretFromEditable();
    // The selection is read before the focus moves and set again afterwards, so that taking the
    // focus cannot change what was selected.
    const int32_t Anchor = Edit.GetAnchorOffset();
    const int32_t Caret = Edit.GetCaretOffset();
    if (hv::UiApp* App = GetApp())
        App->SetKeyboardFocus(Text, hv::FocusCause::SetDirectly);
    Edit.Select(Anchor, Caret);
    ShowModel();
}

// Does nothing while the widget still has the selection last exchanged, so it can run before every
// edit and on every frame without disturbing the model. After a click or an arrow key the two
// differ, and the new positions are converted and selected in the model.
void SZvkRichNameField::TakeCaretFromEditable()
{
    if (!Text)
        return;
    const hv::TextEditState& State = Text->GetEditState();
    if (State.GetAnchor() == ShownAnchor && State.GetCaret() == ShownCaret)
        return;
    ShownAnchor = State.GetAnchor();
    ShownCaret = State.GetCaret();
    const std::u16string& Units = Edit.GetShownUnits();
    Edit.Select(OffsetOf(Units, ShownAnchor), OffsetOf(Units, ShownCaret));
}

// The text goes first because the selection is counted in the new text. Storing the positions
// before Select lets the next TakeCaretFromEditable see that nothing moved.
void SZvkRichNameField::ShowModel()
{
    if (!Text)
        return;
    const std::u16string& Units = Edit.GetShownUnits();
    if (Text->GetText() != Edit.GetPlainText())
        Text->SetText(Edit.GetPlainText());
    ShownAnchor = CodePointOf(Units, Edit.GetAnchorOffset());
    ShownCaret = CodePointOf(Units, Edit.GetCaretOffset());
    Text->Select(ShownAnchor, ShownCaret);
}

// Walks the shown text and joins neighbours with the same colour code and the same emoji state
// into one run. Two red letters followed by one emoji give runs of length 2 and 1.
std::vector<hv::TextStyleRun> SZvkRichNameField::StyledRuns() const
{
    std::vector<hv::TextStyleRun> Runs;
    const std::u16string& Units = Edit.GetShownUnits();
    std::string RunCode;
    bool bRunEmoji = false;
    for (size_t At = 0; At < Units.size();)
    {
        int32_t Length = 0;
        const bool bEmoji = Catalog.MatchAt(Units, static_cast<int32_t>(At), Length) && Length > 0;
        // Without a catalog match the step is one character, so the loop always advances.
        if (!bEmoji)
            Length = IsPair(Units, At) ? 2 : 1;
        // Length is in UTF-16 units but runs are measured in code points: an emoji stored as one
        // pair has Length 2 and adds 1 to its run.
        size_t Points = 0;
        for (size_t Each = At; Each < At + static_cast<size_t>(Length); Each += IsPair(Units, Each) ? 2 : 1)
            ++Points;
        const std::string Code = Edit.CodeAt(static_cast<int32_t>(At));
        if (Runs.empty() || Code != RunCode || bEmoji != bRunEmoji)
        {
            hv::TextStyleRun Run;
            // Emoji keep their own colours.
            hv::LinearColor Linear{1.0f, 1.0f, 1.0f, 1.0f};
            std::string Read;
            // Text without a readable code is white, whatever the failed read left in Linear.
            if (!bEmoji && !ZvkReadNameCodeAt(Code, 0, Read, &Linear))
                Linear = {1.0f, 1.0f, 1.0f, 1.0f};
            Run.Color = ZvkUiDisplayColor(Linear);
            if (!bEmoji && Luminance(Linear) < OutlinedBelow)
            {
                Run.OutlineSize = 1.0f;
                Run.OutlineColor = ZvkUiDisplayColor(DarkOutline);
            }
            Runs.push_back(Run);
            RunCode = Code;
            bRunEmoji = bEmoji;
        }
        Runs.back().Length += Points;
        At += static_cast<size_t>(Length);
    }
    return Runs;
}

hv::Reply SZvkRichNameField::HandleKeyChar(const hv::CharEvent& Event)
{
    // Chords are left to the key handler and the widget, so Ctrl+V does not also type a letter.
    if (IsControlChord(Event.Modifiers))
        return hv::Reply::Unhandled();
    TakeCaretFromEditable();
    const std::u16string Typed = ZvkUtf8ToUtf16(Event.Utf8, 16);
    bool bAny = false;
    for (size_t At = 0; At < Typed.size(); ++At)
    {
        // Control characters are dropped here because OnPreviewKeyDown already handles Backspace;
        // taking 0x08 again would delete twice.
        if (Typed[At] < 0x20 || Typed[At] == 0x7F)
            continue;
        bAny = true;
        // TypeChar takes a single unit, so a pair replaces the selection in one step and is never
        // split; the extra increment then skips its low half.
        if (IsPair(Typed, At))
        {
            const int32_t Start = std::min(Edit.GetAnchorOffset(), Edit.GetCaretOffset());
            const int32_t End = std::max(Edit.GetAnchorOffset(), Edit.GetCaretOffset());
            Edit.ReplaceRange(Start, End, std::u16string_view(Typed).substr(At, 2));
            ++At;
        }
        else
            Edit.TypeChar(Typed[At]);
    }
    ShowModel();
    // Handled keeps the widget from inserting the same characters itself.
    return bAny ? hv::Reply::Handled() : hv::Reply::Unhandled();
}

hv::Reply SZvkRichNameField::OnPreviewKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event)
{
    if (!Text || !Text->HasKeyboardFocus())
        return hv::Reply::Unhandled();
    const std::string& Key = Event.Key;
    const bool bChord = IsControlChord(Event.Modifiers);
    if (bChord || Key == "Escape" || Key == "Enter" || Key == "Tab")
        Edit.EndCaretSequence();
    TakeCaretFromEditable();
    if ((Event.Modifiers.bControl && Key == "V") || (Event.Modifiers.bShift && Key == "Insert"))
    {
        Paste();
        return hv::Reply::Handled();
    }
    if (bChord && Key == "X")
    {
        // The copy must come first, since Cut removes the selection it reads.
        CopySelection();
        Edit.Cut();
        ShowModel();
        return hv::Reply::Handled();
    }
    if (!bChord && Key == "BackSpace")
    {
        // Backspace goes through the model's typing path as character 0x08.
        Edit.TypeChar(0x08);
        ShowModel();
        return hv::Reply::Handled();
    }
    // A selection is removed as a whole. At the end of the text with nothing selected no edit is
    // made, but the key still counts as handled.
    if (!bChord && Key == "Delete")
    {
        const int32_t Start = std::min(Edit.GetAnchorOffset(), Edit.GetCaretOffset());
        const int32_t End = std::max(Edit.GetAnchorOffset(), Edit.GetCaretOffset());
        if (Start != End)
            Edit.ReplaceRange(Start, End, u"");
        else if (End < static_cast<int32_t>(Edit.GetShownUnits().size()))
            Edit.ReplaceRange(Start, End + 1, u"");
        ShowModel();
        return hv::Reply::Handled();
    }
    // Other keys, such as the arrows, go on to the widget, and the caret move they cause is picked
    // up by the next TakeCaretFromEditable.
    return hv::Reply::Unhandled();
}

hv::Reply SZvkRichNameField::OnPreviewMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent&)
{
    Edit.EndCaretSequence();
    // Left unhandled so that the click still reaches the widget and places the caret.
    return hv::Reply::Unhandled();
}

hv::Reply SZvkRichNameField::OnMouseButtonUp(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    if (Event.Button != "RightMouseButton")
        return hv::Reply::Unhandled();
    OpenContextMenu(Event.ScreenPosition);
    return hv::Reply::Handled();
}

void SZvkRichNameField::OnFocusPathChanged(bool bOnPath, hv::FocusCause)
{
    bOnFocusPath = bOnPath;
    Edit.EndCaretSequence();
}

void SZvkRichNameField::Tick(const hv::UiGeometry&, double, float)
{
    // The widget moves its caret by itself on clicks and arrow keys, so this keeps the model's
    // caret current even when no edit follows.
    TakeCaretFromEditable();
}

// Pastes at the model's selection as it stands; both the key handler and OpenContextMenu take the
// widget's caret beforehand.
void SZvkRichNameField::Paste()
{
    if (hv::UiApp* App = GetApp())
        Edit.Paste(App->GetClipboard().GetText());
    ShowModel();
}

void SZvkRichNameField::CopySelection() const
{
    hv::UiApp* App = GetApp();
    const std::string Selected = Edit.Copy();
    // With nothing selected the clipboard keeps what it had, so Ctrl+X on an empty selection does
    // not wipe it.
    if (!App || Selected.empty())
        return;
    std::string Problem;
    App->GetClipboard().SetText(Selected, Problem);
}

void SZvkRichNameField::OpenContextMenu(hv::UiVec At)
{
    hv::UiApp* App = GetApp();
    if (!App)
        return;
    TakeCaretFromEditable();
    const std::weak_ptr<SZvkRichNameField> Weak = std::static_pointer_cast<SZvkRichNameField>(shared_from_this());
    // Read once as the menu opens, so Cut and Copy stay enabled or disabled until it closes.
    const bool bSelected = Edit.GetAnchorOffset() != Edit.GetCaretOffset();
    // The popup's id is known only after OpenPopup returns, but the items that close it are built
    // earlier. They share this box, which is filled in last.
    const std::shared_ptr<uint64_t> Shown = std::make_shared<uint64_t>(0);
    auto Item = [&](std::string Tag, std::string Label, bool bEnabled, std::function<void(SZvkRichNameField&)> Do) {
        FZvkMenuItem Made;
        Made.Tag = std::move(Tag);
        Made.Label = std::move(Label);
        Made.IsEnabled = bEnabled;
        Made.OnClicked.Bind([App, Shown, Weak, Do = std::move(Do)] {
            App->ClosePopup(*Shown);
            // If the field is gone by the time of the click, the item only closes the menu.
            if (const auto Self = Weak.lock())
                Do(*Self);
        });
        return Made;
    };
    std::vector<FZvkMenuItem> Items;
    Items.push_back(Item("NameFieldCut", "Cut", bSelected, [](SZvkRichNameField& Self) {
        Self.CopySelection();
        Self.Edit.Cut();
        Self.ShowModel();
    }));
    Items.push_back(Item("NameFieldCopy", "Copy", bSelected, [](SZvkRichNameField& Self) { Self.CopySelection(); }));
    Items.push_back(Item("NameFieldPaste", "Paste", true, [](SZvkRichNameField& Self) { Self.Paste(); }));
    Items.push_back(Item("NameFieldSelectAll", "Select all", true, [](SZvkRichNameField& Self) {
        Self.Edit.Select(0, static_cast<int32_t>(Self.Edit.GetShownUnits().size()));
        Self.ShowModel();
    }));
    hv::UiApp::PopupOptions Options;
    // Passed as a weak pointer, so the menu does not keep the field alive.
    Options.Owner = weak_from_this();
    *Shown = App->OpenPopup(ZvkMakeMenuContent(Items, 0.0f), At, std::move(Options));
}
