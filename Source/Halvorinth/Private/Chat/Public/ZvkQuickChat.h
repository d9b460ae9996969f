#pragma once

#include "Game/Chat/Public/ZvkChatState.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <memory>

class FZvkChatEmojiPopup;

// The one-line chat over the race: the channel's prefix in its colour and
// an entry. Enter sends the line and closes the chat; an empty line only
// closes it; a private line that did not go stays, and so does the chat.
class SZvkQuickChat : public hv::SingleChildWidget
{
public:
    // Shares the window's state, so both show one channel and recipient.
    explicit SZvkQuickChat(std::shared_ptr<FZvkChatState> InState) : State(std::move(InState)) {}
    static std::shared_ptr<SZvkQuickChat> Make(std::shared_ptr<FZvkChatState> State);

    const std::shared_ptr<hv::EditableText>& GetEntry() const { return Entry; }
    const std::shared_ptr<FZvkChatEmojiPopup>& GetEmojiPopup() const { return EmojiPopup; }
    bool UsesKeycapFont() const { return bUsesKeycapFont; }
    // The emoji suggestions take their keys before the entry.
    hv::Reply OnPreviewKeyDown(const hv::UiGeometry& Where, const hv::KeyEvent& Event) override;

private:
    void Build();
    void OnCommitted(const std::string& Text, hv::TextCommit How);

    std::shared_ptr<FZvkChatState> State;
    std::shared_ptr<hv::EditableText> Entry;
    std::shared_ptr<FZvkChatEmojiPopup> EmojiPopup;
    bool bSettingText = false;
    // The entry draws with the emoji font variant that covers ASCII.
    bool bUsesKeycapFont = false;
};
