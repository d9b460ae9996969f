#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace hv
{
class Widget;
}

// The chat window's side of the chat bridge: its entry, popup, log list,
// selection and private channel. The window itself belongs to the chat.
class IZvkOverlayChatWindow
{
public:
    virtual ~IZvkOverlayChatWindow() = default;

    // The quick field's entry or the window's; null while it is not built.
    virtual std::shared_ptr<hv::Widget> GetEntry(bool bQuick) const = 0;
    // A click at this screen point lands in the open popup.
    virtual bool PopupContains(float ScreenX, float ScreenY) const = 0;
    // Closes the open popup; the input goes back to its entry.
    virtual void ClosePopup() = 0;
    // The popup (emoji picker) takes a key first; true when it used it.
    virtual bool HandlePopupKey(const std::string& Key) = 0;
    // The popup holds the input: the overlay leaves keys and wheel alone.
    virtual bool IsPopupOpen() const = 0;
    // Rows the log list shows now; -1 without a log list.
    virtual int32_t CountVisibleLogRows() const = 0;
    virtual int32_t CountSelectedLines() const = 0;
    virtual bool EntryHasSelectedText() const = 0;
    virtual void CopySelection() = 0;
    virtual bool CanUsePrivateChat() const = 0;
    virtual bool IsPrivateMode() const = 0;
    // Into or out of the private channel.
    virtual void SetChatChannel(int32_t Channel) = 0;
    // From the quick field to the window: asks the race to switch.
    virtual void OpenWindow() = 0;
    virtual void RebuildRows() = 0;

    // The window's body and the quick field; null while not built.
    virtual std::shared_ptr<hv::Widget> GetBody() const = 0;
    virtual std::shared_ptr<hv::Widget> GetQuickField() const = 0;
    // The window's title line, and its key hints for the status bar.
    virtual std::string GetStatusText() const = 0;
    virtual std::string GetHintText() const = 0;
    // Lines the window's log is scrolled back by, and the lines it shows.
    virtual int32_t GetScrollBack() const = 0;
    virtual int32_t GetShownLineCount() const = 0;
    // The chat moved from the quick field to the window: the window's
    // entry takes the quick text, its cursor at the end.
    virtual void TakeQuickText() = 0;
    // The chat closed: both entries empty, the popup shut, no selection.
    virtual void ClearEntries() = 0;
    // The box of the window's log rows, looked at without taking a share of
    // it (the overlay retags it every step); null while not built.
    virtual hv::Widget* PeekLogList() const { return nullptr; }
};

// No chat window yet: no popup, no log list, no selection, no private
// channel; the quick field stays where it is.
class FZvkNullOverlayChatWindow final : public IZvkOverlayChatWindow
{
public:
    std::shared_ptr<hv::Widget> GetEntry(bool) const override { return nullptr; }
    bool PopupContains(float, float) const override { return false; }
    void ClosePopup() override {}
    bool HandlePopupKey(const std::string&) override { return false; }
    bool IsPopupOpen() const override { return false; }
    int32_t CountVisibleLogRows() const override { return -1; }
    int32_t CountSelectedLines() const override { return 0; }
    bool EntryHasSelectedText() const override { return false; }
    void CopySelection() override {}
    bool CanUsePrivateChat() const override { return false; }
    bool IsPrivateMode() const override { return false; }
    void SetChatChannel(int32_t) override {}
    void OpenWindow() override {}
    void RebuildRows() override {}
    std::shared_ptr<hv::Widget> GetBody() const override { return nullptr; }
    std::shared_ptr<hv::Widget> GetQuickField() const override { return nullptr; }
    std::string GetStatusText() const override { return std::string(); }
    std::string GetHintText() const override { return std::string(); }
    int32_t GetScrollBack() const override { return 0; }
    int32_t GetShownLineCount() const override { return 0; }
    void TakeQuickText() override {}
    void ClearEntries() override {}
};
