#pragma once

#include "Game/Chat/Public/ZvkChatState.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <memory>
#include <unordered_map>

class FZvkChatEmojiPopup;
class IZvkNameHitHost;
namespace hv
{
class ScrollBox;
}

// The chat window's body: the channel tabs, the log of the channel in use
// with its people column, and the entry with its Send button; its status
// line and key hints are the desktop window's. It sends nothing itself:
// lines go to the pawn.
class SZvkChatWindow : public hv::SingleChildWidget
{
public:
    explicit SZvkChatWindow(std::weak_ptr<IZvkChatWindowPawn> InPawn)
        : SharedState(std::make_shared<FZvkChatState>(std::move(InPawn))), State(*SharedState)
    {
    }
    static std::shared_ptr<SZvkChatWindow> Make(std::weak_ptr<IZvkChatWindowPawn> Pawn);

    FZvkChatState& GetState() { return State; }
    // For the quick chat, which shows the same channel and recipient.
    const std::shared_ptr<FZvkChatState>& GetSharedState() const { return SharedState; }
    const std::shared_ptr<hv::EditableText>& GetEntry() const { return Entry; }
    // Puts text in the entry as if typed, the caret at its end: cleaned,
    // a login line masked, a keycap drawn from the emoji face.
    void SetEntryText(const std::string& Text);
    const std::shared_ptr<FZvkChatEmojiPopup>& GetEmojiPopup() const { return EmojiPopup; }
    // A line came into the pawn's log, or the channel may have changed.
    void Refresh()
    {
        State.bRowsDirty = true;
        State.bNickListDirty = true;
        State.bPrivateDirty = true;
    }
    // Rows and people as the state now says, at once.
    void RebuildNow();
    bool CopySelection();
    void FocusEntry();
    int32_t GetNickRowCount() const { return NickRowCount; }
    // Row widgets made since the window was built: reused rows make none.
    uint64_t GetRowWidgetsMade() const { return RowWidgetsMade; }
    // The rows clicked on: Shift extends from the anchor.
    void ClickRow(uint64_t Key, bool bShift, bool bRight);
    // The key of the row painted under a screen point, or 0; Side says -1
    // above every row, +1 below them, 0 otherwise.
    uint64_t HitTestRow(hv::UiVec Screen, int32_t& OutSide) const;
    // A drag from the anchor reached a screen point: the selection follows,
    // and past the rows the log scrolls a line at most every 0.05 s.
    void DragSelection(hv::UiVec Screen, double Now);
    // Copy and Select all, at a screen point.
    void OpenLogMenu(hv::UiVec Screen);
    // Open while its pop-up is.
    bool IsLogMenuOpen() const;
    bool UsesKeycapFont() const { return bUsesKeycapFont; }
    // Rows of the last paint that stood inside the log's area, wholly or in part.
    int32_t GetRowsOnScreen() const;
    // The box of the public log's rows, which carries the overlay's
    // "ChatLines" while the window is open.
    const std::shared_ptr<hv::Widget>& GetLogList() const { return LogList; }
    // The racers the "to" button offers, at a screen point.
    void OpenPrivateToMenu(hv::UiVec Screen);
    bool IsPrivateToMenuOpen() const;

    hv::Reply OnPreviewKeyDown(const hv::UiGeometry& Where, const hv::KeyEvent& Event) override;
    hv::Reply OnMouseWheel(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    // A left press that no row took ends the selection, and goes on.
    hv::Reply OnMouseButtonDown(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    hv::Reply OnPreviewMouseButtonDown(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    void Tick(const hv::UiGeometry& Where, double Now, float DeltaSeconds) override;

private:
    void Build();
    std::shared_ptr<hv::Widget> MakeTab(int32_t Channel);
    std::shared_ptr<hv::Widget> MakeRowWidget(const std::shared_ptr<FZvkChatRow>& Row);
    void RebuildLogWidgets();
    void RebuildNickList();
    void RebuildPrivateWidgets();
    std::shared_ptr<hv::Widget> BuildPrivatePanel();
    std::shared_ptr<hv::Widget> BuildPrivateTo();
    void OnEntryChanged(const std::string& Text);
    void OnEntryCommitted(const std::string& Text, hv::TextCommit How);

    std::shared_ptr<FZvkChatState> SharedState;
    FZvkChatState& State;
    std::shared_ptr<hv::VerticalBox> LogBox;
    std::shared_ptr<hv::Widget> LogArea;
    std::shared_ptr<hv::VerticalBox> NickPanel;
    // What the people column's names ask: the pawn's racers and messages.
    std::shared_ptr<IZvkNameHitHost> NameHost;
    std::shared_ptr<hv::Widget> LogList;
    std::shared_ptr<hv::VerticalBox> PrivateBox;
    std::shared_ptr<hv::ScrollBox> PrivateScroll;
    std::shared_ptr<hv::EditableText> Entry;
    std::shared_ptr<FZvkChatEmojiPopup> EmojiPopup;
    std::shared_ptr<hv::Widget> EmojiButton;
    // The widget made for each row object, kept while the row is.
    std::unordered_map<const FZvkChatRow*, std::shared_ptr<hv::Widget>> RowWidgets;
    int32_t NickRowCount = 0;
    uint64_t RowWidgetsMade = 0;
    bool bPeopleShown = false;
    bool bSettingText = false;
    // The entry draws with the emoji font variant that covers ASCII.
    bool bUsesKeycapFont = false;
    double NextAutoScroll = 0.0;
    uint64_t LogMenu = 0;
    uint64_t PrivateToMenu = 0;
};
