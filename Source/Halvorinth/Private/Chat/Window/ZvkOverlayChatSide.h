#pragma once

#include "Game/Chat/Public/ZvkChatWindow.h"
#include "Game/Chat/Public/ZvkQuickChat.h"
#include "Game/RaceOverlay/Public/ZvkOverlayChatWindow.h"

#include <functional>
#include <memory>

// The chat window body and the quick field as the race overlay asks them:
// which entry types, the emoji popup of the surface in use, the log's rows
// and selection, the channel, and the text that goes with the chat from
// the quick field to the window.
class FZvkOverlayChatSide final : public IZvkOverlayChatWindow
{
public:
    // IsQuick: the open chat is the quick field; SwitchToWindow asks the race
    // to move the chat from the quick field to the window.
    FZvkOverlayChatSide(std::shared_ptr<SZvkChatWindow> InBody, std::shared_ptr<SZvkQuickChat> InQuick, std::function<bool()> InIsQuick,
                        std::function<void()> InSwitchToWindow);

    std::shared_ptr<hv::Widget> GetEntry(bool bQuick) const override;
    bool PopupContains(float ScreenX, float ScreenY) const override;
    void ClosePopup() override;
    bool HandlePopupKey(const std::string& Key) override;
    bool IsPopupOpen() const override;
    int32_t CountVisibleLogRows() const override;
    int32_t CountSelectedLines() const override;
    bool EntryHasSelectedText() const override;
    void CopySelection() override;
    bool CanUsePrivateChat() const override;
    bool IsPrivateMode() const override;
    void SetChatChannel(int32_t Channel) override;
    void OpenWindow() override;
    void RebuildRows() override;
    std::shared_ptr<hv::Widget> GetBody() const override { return Body; }
    hv::Widget* PeekLogList() const override;
    std::shared_ptr<hv::Widget> GetQuickField() const override { return Quick; }
    std::string GetStatusText() const override;
    std::string GetHintText() const override;
    int32_t GetScrollBack() const override;
    int32_t GetShownLineCount() const override;
    void TakeQuickText() override;
    void ClearEntries() override;

private:
    // The popup of the surface the chat is open on.
    FZvkChatEmojiPopup* ActivePopup() const;

    std::shared_ptr<SZvkChatWindow> Body;
    std::shared_ptr<SZvkQuickChat> Quick;
    std::function<bool()> IsQuick;
    std::function<void()> SwitchToWindow;
};
