#pragma once

#include "Game/Chat/Messenger/ZvkMessengerRoster.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FZvkWindowManager;
class SZvkImWindow;
namespace hv
{
class EditableText;
class VerticalBox;
class ScrollBox;
}

using FZvkRacerActionFunction = std::function<void(const std::string& Action, const std::string& Fingerprint)>;

inline constexpr const char* ZvkMessengerWindowId = "Win.Online";
inline constexpr const char* ZvkConversationWindowPrefix = "Win.IM.";
// The messenger keeps at most this many conversation windows for its life;
// a further correspondent is still answered from the chat's private channel.
inline constexpr size_t ZvkMostConversationWindows = 16;

// The name-tone pane that frames the avatars and lists: bevel look 6
// around a fill of the current name tone's base colour.
std::shared_ptr<hv::Widget> ZvkMakeNameTonePane(std::shared_ptr<hv::Widget> Content);

// What the Messenger window does: routes its actions, opens and keeps the
// conversation windows, and keeps their unread badges with the messages.
class FZvkMessenger : public std::enable_shared_from_this<FZvkMessenger>
{
public:
    ~FZvkMessenger();

    // Registers "Win.Online" closed and returns its controller.
    static std::shared_ptr<FZvkMessenger> OpenWindow(const std::shared_ptr<FZvkWindowManager>& Manager,
                                                     const std::shared_ptr<FZvkPrivateMessages>& Messages);

    void OnRacerAction(const std::string& Action, const std::string& Fingerprint);
    void OpenConversation(const std::string& Fingerprint, bool bFocus);
    void OnMessagesChanged(const std::string& Fingerprint);
    void OnWindowActivated(const std::string& WindowId);
    void OnConversationMenu(const std::string& Label, const std::string& Fingerprint);
    std::string GetConversationTitle(const std::string& Fingerprint) const;
    // A conversation window holds the keyboard.
    bool IsAnyConversationFocused() const;

    const std::shared_ptr<FZvkPrivateMessages>& GetMessages() const { return Messages; }
    std::shared_ptr<SZvkImWindow> FindConversationWindow(const std::string& Fingerprint) const;
    size_t GetConversationWindowCount() const { return ConversationWindows.size(); }
    const std::shared_ptr<class SZvkRacersOnline>& GetBody() const { return Body; }

    FZvkRacerActionFunction RacerAction;
    std::function<void()> ChooseServer;

private:
    struct FCaseless
    {
        bool operator()(const std::string& A, const std::string& B) const;
    };
    std::weak_ptr<FZvkWindowManager> Manager;
    std::shared_ptr<FZvkPrivateMessages> Messages;
    uint64_t WindowSubscription = 0;
    std::map<std::string, std::shared_ptr<SZvkImWindow>, FCaseless> ConversationWindows;
    std::shared_ptr<class SZvkRacersOnline> Body;
};

// The Messenger's body: who you are and your presence, the roster grouped
// by room, the actions on the selected racer, the status and privacy.
class SZvkRacersOnline : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        std::shared_ptr<FZvkPrivateMessages> Messages;
        FZvkRacerActionFunction OnRacerAction;
        std::function<void()> OnChooseServer;
    };
    explicit SZvkRacersOnline(FArguments InArguments);
    ~SZvkRacersOnline() override;
    static std::shared_ptr<SZvkRacersOnline> Make(FArguments Arguments);

    bool IsActionEnabled(const std::string& Action) const;
    void RebuildRoster();
    void RunAction(const std::string& Action);
    void SelectRow(size_t Row);
    void ActivateRow(size_t Row);
    // The racer's menu at a screen point; none while nobody is selected.
    bool OpenContextMenu(hv::UiVec Screen);
    int32_t GetPresenceIndex() const;
    int32_t GetPrivacyIndex() const;
    std::string GetStatusLabel() const;

    const std::string& GetSelectedFingerprint() const { return SelectedFingerprint; }
    const FZvkRosterRows& GetRows() const { return Rows; }

private:
    void Construct();
    std::shared_ptr<hv::Widget> MakeRow(size_t Row);

    FArguments Arguments;
    std::string SelectedFingerprint;
    FZvkRosterRows Rows;
    std::shared_ptr<hv::VerticalBox> RowBox;
    uint64_t ContextMenu = 0;
};

// One conversation with one racer: header, actions, the log, the entry and
// the status line. The log is a copy of what the messages keep.
class SZvkImWindow : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        std::shared_ptr<FZvkPrivateMessages> Messages;
        std::string Id;
        std::function<void()> OnEscape;
        FZvkRacerActionFunction OnAction;
    };
    explicit SZvkImWindow(FArguments InArguments);
    ~SZvkImWindow() override;
    static std::shared_ptr<SZvkImWindow> Make(FArguments Arguments);

    void OnActivated();
    void RebuildLog(const std::string& Key);
    void SendEntry();
    void ToggleBlock();
    void OnActionClicked(const std::string& Action);
    hv::Reply OnPreviewKeyDown(const hv::UiGeometry& Where, const hv::KeyEvent& Event) override;

    std::string GetHeaderName() const;
    std::string GetHeaderStatus() const;
    std::string GetActionLabel(const std::string& Action) const;
    std::string GetBlockLabel() const;
    std::string GetStatusText() const;
    std::string GetPresenceText() const;
    FZvkRosterPlayer GetRosterPlayer() const;
    // The lines as the log shows them: "<from>: <text>" and the note.
    const std::vector<FZvkPmLine>& GetLines() const { return Lines; }
    const std::string& GetId() const { return Arguments.Id; }
    const std::shared_ptr<hv::EditableText>& GetEntry() const { return Entry; }
    bool HoldsFocus() const;

private:
    void Construct();

    FArguments Arguments;
    std::string ResultText;
    std::shared_ptr<hv::EditableText> Entry;
    std::vector<FZvkPmLine> Lines;
    std::shared_ptr<hv::VerticalBox> LogBox;
    std::shared_ptr<hv::ScrollBox> LogScroll;
};
