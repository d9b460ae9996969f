/*
 * Runs the emoji popup over the chat entry, either as suggestions for a shortcode being typed or
 * as the full picker. Both are an emoji picker placed in one host box, and both end in Insert,
 * which replaces a remembered range of the entry's text. That range comes from the shortcode
 * before the caret or, for a picker opened directly, from the selection. Ranges count code points,
 * so text is converted from UTF-8 before it is cut and converted back after.
 */
#include "Game/Chat/Public/ZvkChatEmojiPopup.h"

#include "Game/Chat/Public/ZvkChatState.h"
#include "Game/Chat/Public/ZvkEmojiPicker.h"
#include "Game/Chat/Public/ZvkShortcodeToken.h"
#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Game/Profile/Public/ZvkUtf16Text.h"
#include "Game/RaceOverlay/Public/ZvkAdminLoginLine.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <algorithm>

namespace
{
// Code points of UTF-8 text; broken bytes become U+FFFD.
std::u32string CodePoints(const std::string& Text)
{
    const std::u16string Units = ZvkUtf8ToUtf16(Text);
    std::u32string Points;
    for (size_t At = 0; At < Units.size(); ++At)
    {
        const char32_t Unit = Units[At];
        // A surrogate pair is joined into one point: D83D DE42 gives 0x10000 + (0x3D << 10) +
        // 0x242 = 0x1F642. Half a pair on its own becomes U+FFFD.
        if (Unit >= 0xD800 && Unit <= 0xDBFF && At + 1 < Units.size() && Units[At + 1] >= 0xDC00 && Units[At + 1] <= 0xDFFF)
        {
            Points += 0x10000 + ((Unit - 0xD800) << 10) + (Units[At + 1] - 0xDC00);
            ++At;
        }
        else
            Points += Unit >= 0xD800 && Unit <= 0xDFFF ? U'\uFFFD' : Unit;
    }
    return Points;
}

std::string Utf8Of(std::u32string_view Points)
{
    std::u16string Units;
    for (char32_t Point : Points)
    {
        if (Point >= 0x10000)
        {
            // The reverse split: 0x1F642 less 0x10000 is 0xF642, whose upper bits give D83D and
            // lower ten DE42.
            Units += static_cast<char16_t>(0xD800 + ((Point - 0x10000) >> 10));
            Units += static_cast<char16_t>(0xDC00 + ((Point - 0x10000) & 0x3FF));
        }
        else
            Units += static_cast<char16_t>(Point);
    }
    return ZvkUtf16ToUtf8(Units);
}
}

FZvkChatEmojiPopup::FZvkChatEmojiPopup(std::shared_ptr<hv::EditableText> InEntry, std::function<bool()> InIsChatOpen,
                                       const FZvkEmojiCatalog* InCatalog, FZvkUiSettings* InSettings)
    : Entry(std::move(InEntry)), IsChatOpen(std::move(InIsChatOpen)), Catalog(InCatalog), Settings(InSettings),
      Host(hv::MakeWidget<hv::SizeBox>())
{
    Host->Tag = "ChatEmojiPopup";
    Host->VisibilityAttr = hv::Visibility::Collapsed;
}

void FZvkChatEmojiPopup::Open(EZvkEmojiPopupMode NewMode)
{
    // Typing on calls this for every letter; keeping the open picker keeps its selection too.
    if (Picker && Mode == NewMode)
        return;
    // An administrator's login takes no emoji: its password stays plain text.
    if (ZvkIsAdminLoginLine(Entry->GetText()))
    {
        Close();
        return;
    }
    Close();
    FZvkEmojiPickerArgs Args;
    Args.bCompact = NewMode == EZvkEmojiPopupMode::Suggestions;
    Args.Catalog = Catalog;
    Args.Settings = Settings;
    // The popup lives as long as its entry's window, which owns it; the
    // picker is dropped on every close, so these pointers never dangle.
    Args.OnEmojiPicked.Bind([this](const FZvkEmojiEntry& Picked) { Insert(Picked); });
    Args.OnDismiss.Bind([this] { Dismiss(); });
    Picker = SZvkEmojiPicker::Make(std::move(Args));
    Mode = NewMode;
    Host->SetContent(Picker);
    Host->VisibilityAttr = hv::Visibility::Visible;
}

void FZvkChatEmojiPopup::OpenPicker()
{
    // From the suggestions, the picked emoji still replaces the typed word.
    if (Mode != EZvkEmojiPopupMode::Suggestions)
    {
        // With nothing selected both ends are the caret, so the emoji is inserted without
        // replacing text.
        const hv::TextEditState& Edit = Entry->GetEditState();
        TokenStart = static_cast<int32_t>(Edit.SelectionStart());
        TokenEnd = static_cast<int32_t>(Edit.SelectionEnd());
    }
    Open(EZvkEmojiPopupMode::Picker);
    // Open makes no picker on an administrator's login line.
    if (Picker)
        Picker->FocusSearch(Entry->GetApp());
}

void FZvkChatEmojiPopup::TogglePicker()
{
    if (Mode == EZvkEmojiPopupMode::Picker)
        Dismiss();
    else
        OpenPicker();
}

void FZvkChatEmojiPopup::Close()
{
    // The remembered range is left alone here: OpenPicker sets it before Open, and Open comes
    // through this method.
    Mode = EZvkEmojiPopupMode::None;
    if (Picker)
    {
        Host->VisibilityAttr = hv::Visibility::Collapsed;
        Host->SetContent(nullptr);
    }
    Picker.reset();
}

void FZvkChatEmojiPopup::Dismiss()
{
    Close();
    if (hv::UiApp* App = Entry->GetApp())
        App->SetKeyboardFocus(Entry);
}

bool FZvkChatEmojiPopup::HandleKey(const hv::KeyEvent& Event)
{
    if (!Event.bRepeat)
        bEnterLatch = false;
    // Tested before the picker, which a pick has already closed. While Enter is held its repeats
    // stop here, so they can't reach the entry as a fresh Enter; the next key press that is no
    // repeat lifts the latch.
    if (Event.Key == "Enter" && bEnterLatch)
        return true;
    if (!Picker)
        return false;
    if (Event.Key == "Escape")
    {
        if (!Event.bRepeat)
            Dismiss();
        return true;
    }
    if (Mode != EZvkEmojiPopupMode::Suggestions)
        return false;
    // With no results the move returns false, and the key stays free for others.
    if (Event.Key == "Up" || Event.Key == "Down")
        return Picker->MoveSelection(Event.Key == "Up" ? -1 : 1);
    if (Event.Key == "Enter")
    {
        if (!Event.bRepeat)
            Picker->CommitSelection();
        return true;
    }
    return false;
}

void FZvkChatEmojiPopup::UpdateSuggestions()
{
    // Typing in the entry, not in the picker's search, closes the picker.
    if (!bSuppressSuggestions && Mode == EZvkEmojiPopupMode::Picker && Entry->HasKeyboardFocus())
        Close();
    if (bSuppressSuggestions || Mode == EZvkEmojiPopupMode::Picker || !IsChatOpen())
        return;
    const hv::TextEditState& Edit = Entry->GetEditState();
    FZvkShortcodeToken Token;
    const bool bWord = !Edit.HasSelection() && ZvkFindShortcodeToken(CodePoints(Edit.GetText()), static_cast<int32_t>(Edit.GetCaret()), Token);
    bool bMatches = false;
    if (bWord)
    {
        // Opened before the filter is known to match, since the picker does the matching; if
        // nothing matches, the end of this method closes it again.
        Open(EZvkEmojiPopupMode::Suggestions);
        bMatches = Picker && Picker->SetFilter(Token.Query);
        if (bMatches)
        {
            TokenStart = Token.Start;
            TokenEnd = Token.End;
        }
    }
    if ((!bWord || !bMatches) && Mode == EZvkEmojiPopupMode::Suggestions)
        Close();
}

void FZvkChatEmojiPopup::Insert(const FZvkEmojiEntry& Picked)
{
    // Asked again here, because the text may have become a login line after the popup opened.
    if (ZvkIsAdminLoginLine(Entry->GetText()))
    {
        Dismiss();
        return;
    }
    const std::u32string Text = CodePoints(Entry->GetText());
    // The text may have changed since the range was stored, so both ends are brought inside it,
    // with End no earlier than Start. For "hi :sm ok" and the range 3 to 6, "hi " and " ok" stay,
    // and a one-point emoji leaves the caret at 4.
    const size_t Start = std::min(static_cast<size_t>(std::max(TokenStart, 0)), Text.size());
    const size_t End = std::clamp(static_cast<size_t>(std::max(TokenEnd, 0)), Start, Text.size());
    const std::u32string Sequence = CodePoints(ZvkUtf16ToUtf8(Picked.Sequence));
    const std::u32string Joined = Text.substr(0, Start) + Sequence + Text.substr(End);
    // While this is set UpdateSuggestions does nothing, so a call caused by the new text or caret
    // can't close or reopen the popup halfway through.
    bSuppressSuggestions = true;
    Entry->SetText(ZvkCleanEntryText(Utf8Of(Joined)));
    Entry->MoveCaretTo(Start + Sequence.size());
    bSuppressSuggestions = false;
    bEnterLatch = true;
    Dismiss();
}
