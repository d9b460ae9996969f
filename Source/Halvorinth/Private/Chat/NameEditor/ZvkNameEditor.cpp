/*
 * Lets the player edit a name with colour codes and emoji, while the owner keeps the value. An
 * edit goes from the field through OnFieldTextChanged to the owner, and Tick brings the owner's
 * value back into the field when the two differ. Colours come from a popup that acts on the field.
 * Emoji come from a popup or from suggestions under the field, and both end in HandleEmojiPicked,
 * which replaces the range between ReplaceStart and ReplaceEnd. That range therefore has to be set
 * before a pick can arrive.
 */
#include "Game/Chat/NameEditor/ZvkNameEditor.h"

#include "Game/Chat/ColourPicker/ZvkNameColorPicker.h"
#include "Game/Chat/NameEditor/ZvkRichNameField.h"
#include "Game/Chat/Public/ZvkEmojiButtonFace.h"
#include "Game/Chat/Public/ZvkEmojiPicker.h"
#include "Game/Chat/Names/ZvkCodedText.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Kit/Public/ZvkUiToolTip.h"
#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkUtf16Text.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Controls/ZvkCustomPaintLeaf.h"
#include "Platform/Ui/Controls/ZvkMenuAnchor.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>

namespace
{
// A linear colour; the places that show it pass it through ZvkUiDisplayColor first.
constexpr hv::LinearColor WarningColor{0.98f, 0.52f, 0.29f, 1.0f};

// The padded area round the field: a left press anywhere in it puts the
// keyboard in the field.
class SNameHitArea : public hv::SingleChildWidget
{
public:
    using hv::SingleChildWidget::SingleChildWidget;
    std::function<void()> OnPressed;

    hv::Reply OnMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent& Event) override
    {
        // Other buttons, and presses while no callback is set, stay unhandled so that another
        // widget can take them.
        if (Event.Button != "LeftMouseButton" || !OnPressed)
            return hv::Reply::Unhandled();
        OnPressed();
        return hv::Reply::Handled();
    }
};

// Depth-first search that starts with From itself and returns the first match, or null when there
// is none.
std::shared_ptr<hv::Widget> FindTagged(const std::shared_ptr<hv::Widget>& From, const std::string& Tag)
{
    if (!From)
        return nullptr;
    if (From->Tag == Tag)
        return From;
    std::shared_ptr<hv::Widget> Found;
    // The visit is not cut short after a hit; the test on Found keeps the remaining children from
    // being searched and the result from being replaced.
    From->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
        if (!Found)
            Found = FindTagged(Child, Tag);
    });
    return Found;
}
}

SZvkNameEditor::SZvkNameEditor(FArguments InArguments)
    : Name(std::move(InArguments.Name)), OnNameChanged(std::move(InArguments.OnNameChanged)), EmojiSettings(InArguments.EmojiSettings)
{
    // Starting from the owner's value gives Build the text for the field and leaves the first Tick
    // nothing to correct unless the owner has changed it since.
    CurrentText = Name.Get();
}

std::shared_ptr<SZvkNameEditor> SZvkNameEditor::Make(FArguments Arguments)
{
    // Font and Catalog are read before the arguments are moved away. Build is a separate step
    // because it calls shared_from_this, which needs the finished shared pointer.
    const hv::UiFontSpec Font = Arguments.bFontSet ? Arguments.Font : ZvkToWidgetFont(FZvkUiStyle::UiFont(20.0f, true));
    const FZvkEmojiCatalog* Catalog = Arguments.Catalog;
    auto Made = hv::MakeWidget<SZvkNameEditor>(std::move(Arguments));
    Made->Build(Font, Catalog);
    return Made;
}

std::shared_ptr<SZvkNameColorPicker> SZvkNameEditor::GetOpenColorPicker() const
{
    // The weak pointer may still lock for a moment after the popup has closed, so the anchor
    // decides whether a picker counts as open.
    return ColorAnchor && ColorAnchor->IsOpen() ? ColorPicker.lock() : nullptr;
}

// Finds the shortcode being typed at the caret: a colon, then at least one word character up to
// the caret. OutStart is the colon and OutEnd is one past the last unit to replace. In "a:smile:b"
// with the caret at 4 the query is "sm" and the range is 1 to 8, which covers the whole ":smile:".
// On false the outputs are untouched.
bool ZvkFindNameShortcodeAt(std::u16string_view Text, int32_t Caret, int32_t& OutStart, int32_t& OutEnd, std::string& OutQuery)
{
    // Word characters are ASCII only, which is why the query below can be narrowed to char without
    // loss.
    const auto IsWord = [](char16_t Unit) {
        return (Unit >= u'a' && Unit <= u'z') || (Unit >= u'A' && Unit <= u'Z') || (Unit >= u'0' && Unit <= u'9') || Unit == u'+' || Unit == u'-' ||
               Unit == u'_';
    };
    const int32_t Length = static_cast<int32_t>(Text.size());
    // At caret 0 there is nothing to the left to look at, and a caret beyond the text would read
    // out of bounds.
    if (Caret <= 0 || Caret > Length)
        return false;
    int32_t First = Caret;
    while (First > 0 && IsWord(Text[static_cast<size_t>(First - 1)]))
        --First;
    // First == Caret means no word character stands before the caret, as after a lone colon or
    // just behind a closing one. First == 0 means there is no room for a colon, and testing it
    // first keeps the index from going below zero.
    if (First == Caret || First == 0 || Text[static_cast<size_t>(First - 1)] != u':')
        return false;
    OutStart = First - 1;
    OutQuery.clear();
    for (int32_t At = First; At < Caret; ++At)
        OutQuery += static_cast<char>(Text[static_cast<size_t>(At)]);
    int32_t End = Caret;
    // The query stops at the caret, but the range runs on over the rest of the word and one
    // closing colon, so that a pick leaves no remains behind.
    while (End < Length && IsWord(Text[static_cast<size_t>(End)]))
        ++End;
    if (End < Length && Text[static_cast<size_t>(End)] == u':')
        ++End;
    OutEnd = End;
    return true;
}

void SZvkNameEditor::Build(const hv::UiFontSpec& Font, const FZvkEmojiCatalog* InCatalog)
{
    // The catalogue comes in as a plain pointer and is passed on to the field and both pickers, so
    // the caller has to keep it alive as long as they use it.
    Catalog = InCatalog;
    // The child widgets store these callbacks and the editor owns the children, so a shared
    // pointer here would be a cycle. Live locks the editor for the length of one call and gives
    // null once it is gone.
    const std::weak_ptr<SZvkNameEditor> Weak = std::static_pointer_cast<SZvkNameEditor>(shared_from_this());
    auto Live = [Weak] { return Weak.lock(); };
    // Shared by the counter's colour and the warning line, so both switch at the same moment.
    auto TooLong = [Live] {
        const auto Self = Live();
        return Self && ZvkNameIsTruncated(Self->CurrentText);
    };

    SZvkRichNameField::FArguments FieldArguments;
    FieldArguments.Text = CurrentText;
    FieldArguments.Font = Font;
    FieldArguments.bFontSet = true;
    FieldArguments.Catalog = Catalog;
    FieldArguments.OnTextChanged.Bind([Live](const std::string& Text) {
        if (const auto Self = Live())
            Self->OnFieldTextChanged(Text);
    });
    Field = SZvkRichNameField::Make(std::move(FieldArguments));
    Field->Tag = "PlayerNameEntry";

    auto Counter = ZvkMakeText(hv::Attribute<std::string>::Bind([Live] {
                                   const auto Self = Live();
                                   return ZvkNameCounterText(Self ? Self->CurrentText : std::string());
                               }),
                               13.0f, false, "Muted");
    Counter->Tag = "NameCount";
    // A press on the counter falls through to the hit area and so still puts the keyboard in the
    // field.
    Counter->VisibilityAttr = hv::Visibility::HitTestInvisible;
    ZvkBindTextColor(*Counter, [TooLong] { return ZvkUiDisplayColor(TooLong() ? WarningColor : FZvkUiStyle::GetColor("Muted")); });

    auto Inside = hv::MakeWidget<hv::HorizontalBox>();
    Inside->AddSlot(Field).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);
    Inside->AddSlot(Counter).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center).Pad({8.0f, 0.0f, 0.0f, 0.0f});

    SZvkBevelBox::FArguments Sunken;
    // The focus is asked for at each read, so the frame follows it without a focus event. Field
    // was set above, which is why no null check is needed.
    Sunken.Bevel = hv::Attribute<uint8_t>::Bind([Live] {
        const auto Self = Live();
        return Self && Self->Field->IsFieldFocused() ? uint8_t{25} : uint8_t{6};
    });
    Sunken.Fill = FZvkFill::Palette("Field");
    Sunken.Padding = hv::UiMargin(9.0f, 3.0f, 9.0f, 3.0f);
    Sunken.Content = Inside;
    auto Tall = hv::MakeWidget<hv::SizeBox>(SZvkBevelBox::Make(std::move(Sunken)));
    Tall->MinDesiredHeight = 44.0f;
    auto Hit = hv::MakeWidget<SNameHitArea>(Tall);
    Hit->Tag = "NameFieldHitArea";
    Hit->Cursor = hv::CursorKind::TextEdit;
    Hit->OnPressed = [Live] {
        if (const auto Self = Live())
            Self->Field->FocusField();
    };

    // The swatch shows the colour in effect at the caret or the selection.
    auto Swatch = hv::MakeWidget<hv::CustomPaintLeaf>();
    Swatch->Tag = "NameColorSwatch";
    Swatch->DesiredSize = hv::UiVec{12.0f, 12.0f};
    // The colour is fetched while painting, so moving the caret needs no notice to the swatch.
    Swatch->OnPaintElements.Bind([Live](const hv::CustomPaintArgs& Args) {
        const auto Self = Live();
        const hv::LinearColor Color = Self && Self->Field ? Self->Field->GetCurrentColor() : hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f};
        Args.Out.AddBox(Args.Layer, Args.Geometry, Args.Clip, hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f}), Args.Tinted(ZvkUiDisplayColor(Color)));
        return Args.Layer;
    });
    SZvkBevelBox::FArguments SwatchFrame;
    SwatchFrame.Bevel = uint8_t{6};
    SwatchFrame.Fill = FZvkFill::Palette("Field");
    SwatchFrame.Padding = hv::UiMargin(1.0f, 1.0f, 1.0f, 1.0f);
    SwatchFrame.Content = Swatch;
    auto SwatchBox = hv::MakeWidget<hv::SizeBox>(SZvkBevelBox::Make(std::move(SwatchFrame)));
    SwatchBox->WidthOverride = 14.0f;
    SwatchBox->HeightOverride = 14.0f;
    auto Face = hv::MakeWidget<hv::HorizontalBox>();
    Face->AddSlot(SwatchBox).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center);
    Face->AddSlot(ZvkMakeText(std::string("Colour"), 14.0f, false, "ButtonText"))
        .AutoSize()
        .Align(hv::HAlign::Left, hv::VAlign::Center)
        .Pad({6.0f, 0.0f, 0.0f, 0.0f});
    FZvkClick OpenColour;
    OpenColour.Bind([Live] {
        if (const auto Self = Live())
            Self->OpenColorPopup();
    });
    auto ColourButton = ZvkMakeButton("NameColorButton", Face, std::move(OpenColour), 0);
    ColourButton->ToolTipText = std::string("Colour the selected letters, or choose a colour for what you type next.");
    ColorAnchor = hv::MakeWidget<hv::MenuAnchor>(ColourButton);
    ColorAnchor->Placement = hv::MenuPlacement::BelowAnchorRight;
    // Each call makes a new picker, so the popup starts from the colour in effect when it opens.
    ColorAnchor->OnGetMenuContent = [Live] {
        const auto Self = Live();
        return Self ? Self->MakeColorPopup() : nullptr;
    };
    // However the popup goes (a colour, Cancel, Escape, a click away, the
    // Colour button again), the keyboard goes back to the name.
    ColorAnchor->OnMenuOpenChanged.Bind([Live](bool bOpen) {
        if (const auto Self = Live(); Self && !bOpen)
            Self->Field->FocusField();
    });

    FZvkClick OpenEmoji;
    OpenEmoji.Bind([Live] {
        if (const auto Self = Live())
            Self->OpenEmojiPopup();
    });
    auto EmojiButton = ZvkMakeButton("PlayerNameEmoji", ZvkMakeEmojiButtonFace(ZvkToWidgetFont(FZvkUiStyle::UiFont(14.0f, false))), std::move(OpenEmoji), 0);
    EmojiButton->ToolTipText = std::string("Emoji (or type : followed by its name)");
    EmojiAnchor = hv::MakeWidget<hv::MenuAnchor>(EmojiButton);
    EmojiAnchor->Placement = hv::MenuPlacement::BelowAnchorRight;
    EmojiAnchor->OnGetMenuContent = [Live] {
        const auto Self = Live();
        return Self ? Self->MakeEmojiPopup() : nullptr;
    };

    auto NameRow = hv::MakeWidget<hv::HorizontalBox>();
    NameRow->AddSlot(Hit).Fill(1.0f);
    NameRow->AddSlot(ColorAnchor).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center).Pad({7.0f, 0.0f, 0.0f, 0.0f});
    NameRow->AddSlot(EmojiAnchor).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center).Pad({5.0f, 0.0f, 0.0f, 0.0f});

    auto Warning = ZvkMakeText(std::string("This name is too long. Applying will trim the end."), 13.0f, false, "Ink");
    Warning->Tag = "NameLengthWarning";
    ZvkBindTextColor(*Warning, [] { return ZvkUiDisplayColor(WarningColor); });
    Warning->bAutoWrapText = true;
    // Collapsed takes up no space, so the column closes up when the name fits.
    Warning->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([TooLong] { return TooLong() ? hv::Visibility::Visible : hv::Visibility::Collapsed; });

    // The same picker class as in the popup, here built into the column. It has no dismiss
    // callback; Escape is dealt with in OnPreviewKeyDown.
    FZvkEmojiPickerArgs Compact;
    Compact.bCompact = true;
    Compact.Catalog = Catalog;
    Compact.Settings = EmojiSettings;
    Compact.OnEmojiPicked.Bind([Live](const FZvkEmojiEntry& Entry) {
        if (const auto Self = Live())
            Self->HandleEmojiPicked(Entry);
    });
    Suggestions = SZvkEmojiPicker::Make(std::move(Compact));
    Suggestions->Tag = "NameEmojiSuggestions";
    Suggestions->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Live] {
        const auto Self = Live();
        return Self && Self->bShowSuggestions ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(NameRow).AutoSize();
    Column->AddSlot(Suggestions).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Top);
    Column->AddSlot(Warning).AutoSize();
    SetContent(Column);
}

void SZvkNameEditor::Tick(const hv::UiGeometry&, double, float)
{
    // The owner's value wins when it changes without an edit here, a change
    // of letter case too: the field never shows a name the owner does not
    // hold, and its next edit would write the old case back.
    const std::string Owner = Name.Get();
    // After a long name is applied, for example, the owner holds the trimmed one. It differs from
    // CurrentText, so the field is given the trimmed text.
    if (Owner != CurrentText)
    {
        CurrentText = Owner;
        if (Field)
            Field->SetNameText(Owner);
    }
    // The caret can move without any change of text, so the suggestions are looked at on each tick
    // and not just after an edit.
    UpdateSuggestions();
}

// Decides whether the suggestions show and which range a pick would replace. It works only when
// the text or the selection has changed since the last look. That also keeps a list closed with
// Escape from coming back on the next tick.
void SZvkNameEditor::UpdateSuggestions()
{
    const bool bPopupOpen = (ColorAnchor && ColorAnchor->IsOpen()) || (EmojiAnchor && EmojiAnchor->IsOpen());
    // Returning here while a popup is open also protects the range that OpenEmojiPopup has stored
    // for its pick.
    if (!Field || !Field->IsFieldFocused() || bPopupOpen)
    {
        bShowSuggestions = false;
        // No real caret is -1, so the next look after the focus returns does not take the
        // unchanged text for one already seen.
        SeenCaret = -1;
        return;
    }
    const auto [Anchor, Caret] = Field->GetSelection();
    const std::u16string& Shown = Field->GetShownUnits();
    if (Shown == SeenText && Caret == SeenCaret && Anchor == SeenAnchor)
        return;
    SeenText = Shown;
    SeenCaret = Caret;
    SeenAnchor = Anchor;
    int32_t Start = 0;
    int32_t End = 0;
    std::string Query;
    // The order matters: SetFilter runs only for an empty selection inside a shortcode, and its
    // result decides whether there is anything to show.
    bShowSuggestions = Anchor == Caret && ZvkFindNameShortcodeAt(Shown, Caret, Start, End, Query) && Suggestions && Suggestions->SetFilter(Query);
    // The range is in UTF-16 units of the shown text, not in bytes of CurrentText, which carries
    // the colour codes.
    if (bShowSuggestions)
    {
        ReplaceStart = Start;
        ReplaceEnd = End;
    }
}

hv::Reply SZvkNameEditor::OnPreviewKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event)
{
    // Text or caret may have changed since the last tick, so the state is brought up to date
    // before the key is judged by it.
    UpdateSuggestions();
    // With no list showing, every key goes on to the field as usual.
    if (!bShowSuggestions)
        return hv::Reply::Unhandled();
    if (Event.Key == "Escape")
    {
        // The remembered text and caret stay as they are, so the list remains closed until one of
        // them changes.
        bShowSuggestions = false;
        return hv::Reply::Handled();
    }
    if (Event.Key == "Up" || Event.Key == "Down")
    {
        // Handled here, so the arrows move through the list and not the caret in the field.
        Suggestions->MoveSelection(Event.Key == "Up" ? -1 : 1);
        return hv::Reply::Handled();
    }
    if (Event.Key == "Enter")
    {
        // The picker reports the choice through the callback bound in Build, which leads to
        // HandleEmojiPicked.
        Suggestions->CommitSelection();
        return hv::Reply::Handled();
    }
    return hv::Reply::Unhandled();
}

void SZvkNameEditor::OnFieldTextChanged(const std::string& Text)
{
    // Noted before the owner is told, so the next Tick sees no difference if the owner keeps the
    // text. If the owner keeps its old value instead, that Tick puts it back into the field.
    CurrentText = Text;
    OnNameChanged.Execute(Text);
}

void SZvkNameEditor::OpenColorPopup()
{
    if (!ColorAnchor)
        return;
    // The button works as a toggle: a second press closes the popup.
    if (ColorAnchor->IsOpen())
    {
        CloseColorPopup();
        return;
    }
    // Opening creates the content through MakeColorPopup, so the wheel can be searched for only
    // after this call.
    ColorAnchor->SetIsOpen(true);
    // The keyboard goes into the popup, onto the wheel.
    if (hv::UiApp* App = GetApp())
        if (const std::shared_ptr<hv::Widget> Wheel = FindTagged(ColorAnchor->GetOpenMenu(), "NameColorWheel"))
            App->SetKeyboardFocus(Wheel, hv::FocusCause::SetDirectly);
}

std::shared_ptr<hv::Widget> SZvkNameEditor::MakeColorPopup()
{
    const std::weak_ptr<SZvkNameEditor> Weak = std::static_pointer_cast<SZvkNameEditor>(shared_from_this());
    SZvkNameColorPicker::FArguments Arguments;
    Arguments.bMaterialMode = false;
    const hv::LinearColor Current = Field ? Field->GetCurrentColor() : hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The field works with linear colours and the picker with 8-bit sRGB, so each channel is
    // converted. Alpha is fixed at 255, and without a field the start is white.
    Arguments.Color = {static_cast<uint8_t>(ZvkLinearToSrgb8(Current.R)), static_cast<uint8_t>(ZvkLinearToSrgb8(Current.G)),
                       static_cast<uint8_t>(ZvkLinearToSrgb8(Current.B)), 255};
    Arguments.OnColorChosen.Bind([Weak](FZvkColor8 Color) {
        if (const auto Self = Weak.lock())
            Self->HandleColorChosen(Color);
    });
    Arguments.OnCancel.Bind([Weak] {
        if (const auto Self = Weak.lock())
            Self->CloseColorPopup();
    });
    const std::shared_ptr<SZvkNameColorPicker> Picker = SZvkNameColorPicker::Make(std::move(Arguments));
    // Held weakly; the returned pointer leaves the popup's lifetime to the menu that shows it.
    ColorPicker = Picker;
    return Picker;
}

void SZvkNameEditor::HandleColorChosen(FZvkColor8 Color)
{
    // Converted back to linear and applied before the popup closes and the focus moves to the
    // field.
    if (Field)
        Field->ApplyColor(ZvkColor8ToLinear(Color));
    CloseColorPopup();
}

void SZvkNameEditor::CloseColorPopup()
{
    if (ColorAnchor && ColorAnchor->IsOpen())
        ColorAnchor->SetIsOpen(false);
    // Done even when the popup was closed already, so a caller ends with the keyboard in the name
    // either way.
    if (Field)
        Field->FocusField();
}

std::shared_ptr<SZvkEmojiPicker> SZvkNameEditor::GetOpenEmojiPicker() const
{
    return EmojiAnchor && EmojiAnchor->IsOpen() ? EmojiPicker.lock() : nullptr;
}

void SZvkNameEditor::OpenEmojiPopup()
{
    if (!EmojiAnchor || !Field)
        return;
    if (EmojiAnchor->IsOpen())
    {
        CloseEmojiPopup();
        return;
    }
    // The range is fixed before the popup opens, because the keyboard then moves to its search
    // box.
    const auto [Anchor, Caret] = Field->GetSelection();
    // A selection made backwards has its anchor behind the caret: anchor 5 and caret 2 give the
    // range 2 to 5.
    ReplaceStart = std::min(Anchor, Caret);
    ReplaceEnd = std::max(Anchor, Caret);
    // With nothing selected, a half-typed shortcode at the caret is replaced. Otherwise the range
    // stays empty and the emoji is inserted there.
    if (ReplaceStart == ReplaceEnd)
    {
        int32_t Start = 0;
        int32_t End = 0;
        std::string Query;
        if (ZvkFindNameShortcodeAt(Field->GetShownUnits(), Caret, Start, End, Query))
        {
            ReplaceStart = Start;
            ReplaceEnd = End;
        }
    }
    // Hides the inline list at once, without waiting for the next tick to notice the popup.
    bShowSuggestions = false;
    EmojiAnchor->SetIsOpen(true);
    // MakeEmojiPopup has set EmojiPicker during SetIsOpen, so it can be locked now. If no picker
    // was made, the focus is left alone.
    if (const std::shared_ptr<SZvkEmojiPicker> Picker = EmojiPicker.lock())
        Picker->FocusSearch(GetApp());
}

std::shared_ptr<hv::Widget> SZvkNameEditor::MakeEmojiPopup()
{
    const std::weak_ptr<SZvkNameEditor> Weak = std::static_pointer_cast<SZvkNameEditor>(shared_from_this());
    FZvkEmojiPickerArgs Args;
    Args.Catalog = Catalog;
    Args.Settings = EmojiSettings;
    Args.OnEmojiPicked.Bind([Weak](const FZvkEmojiEntry& Entry) {
        if (const auto Self = Weak.lock())
            Self->HandleEmojiPicked(Entry);
    });
    Args.OnDismiss.Bind([Weak] {
        if (const auto Self = Weak.lock())
            Self->CloseEmojiPopup();
    });
    const std::shared_ptr<SZvkEmojiPicker> Picker = SZvkEmojiPicker::Make(std::move(Args));
    EmojiPicker = Picker;
    return Picker;
}

void SZvkNameEditor::HandleEmojiPicked(const FZvkEmojiEntry& Entry)
{
    bShowSuggestions = false;
    // The picker reports from inside its own click: keep it alive until the popup has closed.
    const std::shared_ptr<SZvkEmojiPicker> Keep = EmojiPicker.lock();
    // Serves the popup and the inline list alike: the range was stored by whichever of them was in
    // use. In "Hi :smi" with the caret at the end, units 3 to 7 give way to the emoji. The
    // sequence is UTF-16 and the field takes UTF-8, hence the conversion.
    if (Field)
        Field->ReplaceRange(ReplaceStart, ReplaceEnd, ZvkUtf16ToUtf8(Entry.Sequence));
    CloseEmojiPopup();
}

void SZvkNameEditor::CloseEmojiPopup()
{
    // A pick from the inline list arrives with no popup open, so this step is skipped and only the
    // focus is set.
    if (EmojiAnchor && EmojiAnchor->IsOpen())
        EmojiAnchor->SetIsOpen(false);
    if (Field)
        Field->FocusField();
}
