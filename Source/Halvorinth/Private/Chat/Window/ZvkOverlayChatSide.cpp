/*
 * Answers the race overlay's chat calls by passing them on to the window body or the quick field.
 * Popup calls go through ActivePopup, which asks IsQuick anew each time and so follows the surface
 * in use at that moment. Channel, selection, scroll and status are read from the body's state,
 * whichever surface is open.
 */
#include "Game/Chat/Window/ZvkOverlayChatSide.h"

#include "Game/Chat/Public/ZvkChatEmojiPopup.h"
#include "Game/Pawn/Public/ZvkChatRecords.h"
#include "Platform/Ui/Core/ZvkUiEvents.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

FZvkOverlayChatSide::FZvkOverlayChatSide(std::shared_ptr<SZvkChatWindow> InBody, std::shared_ptr<SZvkQuickChat> InQuick, std::function<bool()> InIsQuick,
                                         std::function<void()> InSwitchToWindow)
    : Body(std::move(InBody)), Quick(std::move(InQuick)), IsQuick(std::move(InIsQuick)), SwitchToWindow(std::move(InSwitchToWindow))
{
}

std::shared_ptr<hv::Widget> FZvkOverlayChatSide::GetEntry(bool bQuick) const
{
    if (bQuick)
        return Quick->GetEntry();
    return Body->GetEntry();
}

// IsQuick is called without a test, so it must be set. The result may be null and is only borrowed
// from its surface; use it at once rather than keeping it.
FZvkChatEmojiPopup* FZvkOverlayChatSide::ActivePopup() const
{
    const std::shared_ptr<FZvkChatEmojiPopup>& Popup = IsQuick() ? Quick->GetEmojiPopup() : Body->GetEmojiPopup();
    return Popup.get();
}

// Suggestions and picker both count. The mode is tested first, so a popup that is not up matches
// no point, whatever geometry its host last had.
bool FZvkOverlayChatSide::PopupContains(float ScreenX, float ScreenY) const
{
    const FZvkChatEmojiPopup* Popup = ActivePopup();
    return Popup && Popup->GetMode() != EZvkEmojiPopupMode::None && Popup->GetHost()->GetLastGeometry().ContainsScreenPoint({ScreenX, ScreenY});
}

void FZvkOverlayChatSide::ClosePopup()
{
    if (FZvkChatEmojiPopup* Popup = ActivePopup(); Popup && Popup->GetMode() != EZvkEmojiPopupMode::None)
        Popup->Dismiss();
}

// The suggestions under a typed word take their keys (arrows, Enter, Escape)
// before the chat's own.
bool FZvkOverlayChatSide::HandlePopupKey(const std::string& Key)
{
    FZvkChatEmojiPopup* Popup = ActivePopup();
    // In picker mode this returns false; the picker is reported through IsPopupOpen instead.
    if (!Popup || Popup->GetMode() != EZvkEmojiPopupMode::Suggestions)
        return false;
    return Popup->HandleKey(hv::KeyEvent{Key, {}, false});
}

// The picker holds the input while it is up.
bool FZvkOverlayChatSide::IsPopupOpen() const
{
    const FZvkChatEmojiPopup* Popup = ActivePopup();
    return Popup && Popup->GetMode() == EZvkEmojiPopupMode::Picker;
}

int32_t FZvkOverlayChatSide::CountVisibleLogRows() const { return Body->GetRowsOnScreen(); }

int32_t FZvkOverlayChatSide::CountSelectedLines() const { return Body->GetState().GetSelectedCount(); }

// Looks at the window's entry only; a selection in the quick field does not count.
bool FZvkOverlayChatSide::EntryHasSelectedText() const { return Body->GetEntry() && Body->GetEntry()->GetEditState().HasSelection(); }

void FZvkOverlayChatSide::CopySelection() { Body->CopySelection(); }

bool FZvkOverlayChatSide::CanUsePrivateChat() const { return Body->GetState().IsOffered(FZvkChatChannels::Private); }

bool FZvkOverlayChatSide::IsPrivateMode() const { return Body->GetState().GetChannel() == FZvkChatChannels::Private; }

// The state changes before the refresh, so the rows are rebuilt for the new channel.
void FZvkOverlayChatSide::SetChatChannel(int32_t Channel)
{
    Body->GetState().SetChannel(Channel);
    Body->Refresh();
}

void FZvkOverlayChatSide::OpenWindow()
{
    // With no function given, the call does nothing.
    if (SwitchToWindow)
        SwitchToWindow();
}

void FZvkOverlayChatSide::RebuildRows() { Body->Refresh(); }

hv::Widget* FZvkOverlayChatSide::PeekLogList() const { return Body->GetLogList().get(); }

std::string FZvkOverlayChatSide::GetStatusText() const { return Body->GetState().GetStatusText(); }

std::string FZvkOverlayChatSide::GetHintText() const { return Body->GetState().GetHintText(); }

int32_t FZvkOverlayChatSide::GetScrollBack() const { return Body->GetState().GetScrollBack(); }

int32_t FZvkOverlayChatSide::GetShownLineCount() const { return Body->GetState().GetShownCount(); }

void FZvkOverlayChatSide::TakeQuickText()
{
    const std::string Text = Quick->GetEntry()->GetText();
    // An empty quick field must not wipe a draft already in the window's entry.
    if (Text.empty())
        return;
    // Text is a copy, so the field can be emptied before the window gets the words.
    Quick->GetEntry()->SetText(std::string());
    Body->SetEntryText(Text);
}

void FZvkOverlayChatSide::ClearEntries()
{
    // Cleans both surfaces, not just the open one, so IsQuick is not asked. Either popup may be
    // null, but the quick entry must exist.
    for (const std::shared_ptr<FZvkChatEmojiPopup>& Popup : {Quick->GetEmojiPopup(), Body->GetEmojiPopup()})
        if (Popup)
            Popup->Close();
    Quick->GetEntry()->SetText(std::string());
    Body->SetEntryText(std::string());
    Body->GetState().ClearSelection();
}
