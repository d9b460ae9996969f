/*
 * Builds the Messenger window with its roster and one window per conversation, and keeps them in
 * step with the private-message client. FZvkMessenger is the controller: it holds the conversation
 * windows by fingerprint and turns clicks into client calls or host callbacks. The client's
 * OnChanged list drives all updates: the body rebuilds its rows, each conversation window rebuilds
 * its log, and the controller creates missing windows and sets unread marks. Labels and enabled
 * states are bound and read live. Callbacks hold weak pointers, so one that outlives its widget
 * does nothing.
 */
#include "Game/Chat/Messenger/ZvkImWindows.h"
#include "Game/Chat/Messenger/ZvkInteriorBand.h"

#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkColoredName.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/Kit/Public/ZvkUiSizedBox.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <cstdio>

namespace
{
// Shown texts and the states sent to the client are paired by index, and GetPresenceIndex returns
// the same indices. A change to the order has to be made in all three places.
const char* const PresenceTexts[] = {"Available", "Away", "Appear offline"};
const char* const PresenceStates[] = {"menu", "away", "hidden"};
// Paired by index with PrivacyPolicies below and with the numbers GetPrivacyIndex returns.
const char* const PrivacyTexts[] = {"Messages from everyone", "This server only", "Messages off"};
const char* const PrivacyPolicies[] = {"all", "room", "none"};
const char* const BodyActions[] = {"Message", "Join", "Spectate", "Info"};
// Each action has its icon at the same index in ConversationIcons.
const char* const ConversationActions[] = {"Info", "Join", "Spectate"};
const char* const ConversationIcons[] = {"person", "flag", "eye"};
// Stands in the status line whenever the last send or block left no text of its own.
constexpr const char* EncryptionNotice = "Private messages are not encrypted.";
constexpr const char* SendingNote = "Sending\xE2\x80\xA6";

// Makes an attribute that reads from an object without keeping it alive. While the owner exists,
// Reader is asked on every read; afterwards the attribute yields Empty. Widgets bind to themselves
// through this, where a shared pointer would form a cycle and keep them from being freed.
template <class Owner, class Result, class Read>
hv::Attribute<Result> BindWeak(const std::weak_ptr<Owner>& Weak, Result Empty, Read Reader)
{
    return hv::Attribute<Result>::Bind([Weak, Empty = std::move(Empty), Reader]() -> Result {
        const std::shared_ptr<Owner> Live = Weak.lock();
        return Live ? Result(Reader(*Live)) : Empty;
    });
}

// Window ids are the fixed prefix followed by the fingerprint; OnWindowActivated builds them the
// same way to find a window again.
std::string WindowIdOf(const std::string& Fingerprint) { return std::string(ZvkConversationWindowPrefix) + Fingerprint; }

// Cuts blanks at both ends: for " Ann " First is 1 and the last kept index is 3, so three
// characters are taken from 1. Text made up of blanks alone has no First and returns empty before
// the subtraction.
std::string Trimmed(const std::string& Text)
{
    const size_t First = Text.find_first_not_of(" \t\r\n");
    if (First == std::string::npos)
        return {};
    return Text.substr(First, Text.find_last_not_of(" \t\r\n") - First + 1);
}

// Searches the widget tree depth first and compares by address. ForEachChild runs on over the
// remaining children, so bFound stops both further searching and the overwriting of a hit.
bool Contains(const hv::Widget& Root, const hv::Widget* Target)
{
    if (&Root == Target)
        return true;
    bool bFound = false;
    Root.ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
        if (!bFound && Child)
            bFound = Contains(*Child, Target);
    });
    return bFound;
}

// A roster row: a click selects it, a second click on the selected one or
// a double click acts on it.
class SRosterRow : public hv::Border
{
public:
    using hv::Border::Border;
    std::function<void()> OnSelect;
    std::function<void()> OnActivate;
    std::function<void(hv::UiVec)> OnContextMenu;

    // Selects on the press of either button, and does so before the menu opens because the menu
    // works on the current selection. Other buttons are left for someone else to handle.
    hv::Reply OnMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent& Event) override
    {
        const bool bRight = Event.Button == "RightMouseButton";
        if (Event.Button != "LeftMouseButton" && !bRight)
            return hv::Reply::Unhandled();
        if (OnSelect)
            OnSelect();
        if (bRight && OnContextMenu)
            OnContextMenu(Event.ScreenPosition);
        return hv::Reply::Handled();
    }
    // Runs OnActivate for the left button. The row's owner then decides whether the racer is
    // already selected and can be messaged.
    hv::Reply OnMouseDoubleClick(const hv::UiGeometry&, const hv::PointerEvent& Event) override
    {
        if (Event.Button != "LeftMouseButton")
            return hv::Reply::Unhandled();
        if (OnActivate)
            OnActivate();
        return hv::Reply::Handled();
    }
};

// Sets the tag and returns the same block, so a text can be tagged inside the expression that adds
// it to a slot.
std::shared_ptr<hv::TextBlock> Tagged(std::shared_ptr<hv::TextBlock> Block, std::string Tag)
{
    Block->Tag = std::move(Tag);
    return Block;
}
}

std::shared_ptr<hv::Widget> ZvkMakeNameTonePane(std::shared_ptr<hv::Widget> Content)
{
    SZvkBevelBox::FArguments Pane;
    Pane.Bevel = uint8_t{6};
    Pane.Padding = hv::UiMargin{2.0f, 2.0f, 2.0f, 2.0f};
    // The fill is bound rather than copied, so a pane follows a change of the name tone without
    // being rebuilt.
    Pane.Fill = hv::Attribute<FZvkFill>::Bind([] { return FZvkFill(ZvkGetCurrentNameTone().Base); });
    Pane.Content = std::move(Content);
    return SZvkBevelBox::Make(std::move(Pane));
}

// --- The controller ---

bool FZvkMessenger::FCaseless::operator()(const std::string& A, const std::string& B) const { return hv::ZvkCompareIgnoreCase(A, B) < 0; }

// The focus subscription is the one thing to undo here. The manager is held weakly and may already
// be gone, in which case there is nothing to remove from.
FZvkMessenger::~FZvkMessenger()
{
    if (const std::shared_ptr<FZvkWindowManager> Live = Manager.lock())
        Live->OnWindowFocused.Remove(WindowSubscription);
}

// Creates the controller, links it to the client and the window manager, and registers the main
// window as closed. Without a manager the result still has a body but no window; without a client
// the roster stays empty.
std::shared_ptr<FZvkMessenger> FZvkMessenger::OpenWindow(const std::shared_ptr<FZvkWindowManager>& InManager,
                                                         const std::shared_ptr<FZvkPrivateMessages>& InMessages)
{
    // The controller must be owned by a shared pointer, because OpenConversation calls
    // weak_from_this.
    auto Messenger = std::make_shared<FZvkMessenger>();
    Messenger->Manager = InManager;
    Messenger->Messages = InMessages;
    const std::weak_ptr<FZvkMessenger> Weak = Messenger;
    // Conversation windows append their own callbacks to this same list, and they can be created
    // from OnMessagesChanged, so the list can grow while it is being run.
    if (InMessages)
        InMessages->OnChanged.push_back([Weak](const std::string& Fingerprint) {
            if (const auto Live = Weak.lock())
                Live->OnMessagesChanged(Fingerprint);
        });
    if (InManager)
        Messenger->WindowSubscription = InManager->OnWindowFocused.Add([Weak](const std::string& Id) {
            if (const auto Live = Weak.lock())
                Live->OnWindowActivated(Id);
        });

    // The host's handler is looked up at the click, so it may be set or replaced after OpenWindow
    // has returned.
    const auto ChooseServer = [Weak] {
        const auto Live = Weak.lock();
        if (Live && Live->ChooseServer)
            Live->ChooseServer();
    };
    SZvkRacersOnline::FArguments Body;
    Body.Messages = InMessages;
    Body.OnRacerAction = [Weak](const std::string& Action, const std::string& Fingerprint) {
        if (const auto Live = Weak.lock())
            Live->OnRacerAction(Action, Fingerprint);
    };
    Body.OnChooseServer = ChooseServer;
    Messenger->Body = SZvkRacersOnline::Make(std::move(Body));
    // Everything below concerns the window, which needs a manager.
    if (!InManager)
        return Messenger;

    FZvkWindowSpec Spec;
    Spec.Id = ZvkMessengerWindowId;
    Spec.Title = std::string("Halvorinth Messenger");
    Spec.Icon = "chat";
    Spec.Position = {1460.0, 52.0};
    Spec.Size = {430.0, 672.0};
    Spec.VisibleInSession = true;
    Spec.ShowsTaskbarInSession = true;
    FZvkMenuItem SignIn;
    SignIn.Tag = "Online.Menu.SignIn";
    SignIn.Label = "Choose server";
    SignIn.OnClicked = ChooseServer;
    Spec.Menus.push_back({"Racers", {SignIn}});
    Spec.Content = Messenger->Body;
    // Registered but not shown; the content already exists and follows roster changes while the
    // window is closed.
    InManager->OpenWindow(Spec, EZvkWindowState::Closed);
    return Messenger;
}

// Splits the body's actions: Message opens a conversation here, provided the client is available,
// and is not passed on. The others go to the host's RacerAction, if one is set.
void FZvkMessenger::OnRacerAction(const std::string& Action, const std::string& Fingerprint)
{
    if (hv::ZvkEqualsIgnoreCase(Action, "Message"))
    {
        if (Messages && Messages->IsAvailable())
            OpenConversation(Fingerprint, true);
        return;
    }
    if (RacerAction)
        RacerAction(Action, Fingerprint);
}

// Ensures that a conversation and, up to the limit, a window for it exist. With bFocus the window
// is also brought forward; without it an existing window is left as it is and a new one starts
// minimized. It may therefore be called for every change.
void FZvkMessenger::OpenConversation(const std::string& Fingerprint, bool bFocus)
{
    const std::shared_ptr<FZvkWindowManager> Live = Manager.lock();
    if (!Live || !Messages)
        return;
    // The fingerprint serves as the name for someone who is not on the roster.
    std::string DisplayName = Fingerprint;
    if (const FZvkRosterPlayer* Player = ZvkFindRosterPlayer(Messages.get(), Fingerprint))
        DisplayName = Player->Name;
    // Comes before the window limit, so a conversation is kept by the client even when no window
    // can be made for it.
    if (!Messages->FindOrAddConversation(Fingerprint, DisplayName))
        return;
    const std::string Id = WindowIdOf(Fingerprint);
    std::shared_ptr<SZvkImWindow> Window = FindConversationWindow(Fingerprint);
    if (!Window)
    {
        // The limit applies to new windows. A conversation that already has one passes this block
        // and can still be focused.
        if (ConversationWindows.size() >= ZvkMostConversationWindows)
            return;
        // The controller owns the window, and the window owns these callbacks. Strong pointers
        // here would close a cycle and neither would be destroyed.
        const std::weak_ptr<FZvkMessenger> Weak = weak_from_this();
        const std::weak_ptr<FZvkWindowManager> WeakManager = Manager;
        SZvkImWindow::FArguments Arguments;
        Arguments.Messages = Messages;
        Arguments.Id = Fingerprint;
        // Escape minimizes rather than closes, so the window keeps its log, its unsent text and
        // its place in the map.
        Arguments.OnEscape = [Weak, WeakManager, Id] {
            const auto Owner = Weak.lock();
            const auto Windows = WeakManager.lock();
            if (Owner && Windows)
                Windows->MinimizeWindow(Id, false);
        };
        Arguments.OnAction = [Weak](const std::string& Action, const std::string& Who) {
            const auto Owner = Weak.lock();
            if (Owner && Owner->RacerAction)
                Owner->RacerAction(Action, Who);
        };
        Window = SZvkImWindow::Make(std::move(Arguments));

        // Counts the windows made before this one, as the new one enters the map further down. The
        // first gets 0, the sixth 5 * 36 = 180, and the seventh is back at 0.
        const double Step = double(ConversationWindows.size() % 6) * 36.0;
        FZvkWindowSpec Spec;
        Spec.Id = Id;
        // Bound, so the title follows the conversation's name when it changes.
        Spec.Title = hv::Attribute<std::string>::Bind([Weak, Fingerprint] {
            const auto Owner = Weak.lock();
            return Owner ? Owner->GetConversationTitle(Fingerprint) : Fingerprint + " \xE2\x80\x94 Message";
        });
        Spec.Icon = "chat";
        Spec.Size = {560.0, 540.0};
        Spec.Position = {880.0 + Step, 118.0 + Step};
        Spec.VisibleInSession = true;
        Spec.ShowsTaskbarInSession = true;
        Spec.Content = Window;
        FZvkWindowMenu Menu{"Conversation", {}};
        for (const char* Label : {"Info", "Join", "Spectate", "Block"})
        {
            FZvkMenuItem Item;
            Item.Tag = std::string("Im.Menu.") + Label;
            Item.Label = Label;
            // Copies the label into a string of its own, which the callback keeps after the loop
            // has ended.
            Item.OnClicked = [Weak, Label = std::string(Label), Fingerprint] {
                if (const auto Owner = Weak.lock())
                    Owner->OnConversationMenu(Label, Fingerprint);
            };
            Menu.Items.push_back(std::move(Item));
        }
        Spec.Menus.push_back(std::move(Menu));
        // Opened minimized in every case; the focus step below restores it when asked to.
        Live->OpenWindow(Spec, EZvkWindowState::Minimized);
        ConversationWindows[Fingerprint] = Window;
    }
    // Restores first, because OnActivated can focus the entry only while the entry has an app.
    // Activation also marks the conversation as read.
    if (bFocus)
    {
        Live->RestoreWindow(Id, false);
        Window->OnActivated();
    }
}

// Returns null when the conversation has no window, which does not mean that there is no
// conversation. The map compares fingerprints without regard to case.
std::shared_ptr<SZvkImWindow> FZvkMessenger::FindConversationWindow(const std::string& Fingerprint) const
{
    const auto Found = ConversationWindows.find(Fingerprint);
    return Found != ConversationWindows.end() ? Found->second : nullptr;
}

// Answers a change in one conversation by making sure of its window and then setting the unread
// mark. An empty fingerprint names no single conversation and is ignored here, as is a change for
// someone without a conversation.
void FZvkMessenger::OnMessagesChanged(const std::string& Fingerprint)
{
    if (Fingerprint.empty() || !Messages)
        return;
    const auto Conversation = Messages->Conversations.find(Fingerprint);
    if (Conversation == Messages->Conversations.end())
        return;
    OpenConversation(Fingerprint, false);
    const std::shared_ptr<FZvkWindowManager> Live = Manager.lock();
    if (!Live)
        return;
    const std::string Id = WindowIdOf(Fingerprint);
    const bool bActive = Live->IsActiveWindow(Id);
    // Looked up again: opening may have added the conversation's name.
    const auto Again = Messages->Conversations.find(Fingerprint);
    const int32_t Unread = Again != Messages->Conversations.end() ? Again->second.Unread : 0;
    // The three outcomes: active with 3 unread marks the conversation read and stops; active with
    // 0 clears the mark; inactive with 2 shows a 2 and asks for attention.
    if (bActive && Unread > 0)
    {
        Messages->MarkRead(Fingerprint);
        return;
    }
    Live->SetWindowUnread(Id, bActive ? 0 : Unread);
    Live->SetWindowAttention(Id, !bActive && Unread >= 1);
}

// Called for every window the manager focuses. Ids that belong to no conversation match nothing,
// and the others have their window focus the entry and mark the lines read.
void FZvkMessenger::OnWindowActivated(const std::string& WindowId)
{
    for (const auto& [Fingerprint, Window] : ConversationWindows)
        if (hv::ZvkEqualsIgnoreCase(WindowIdOf(Fingerprint), WindowId))
            Window->OnActivated();
}

// Block works as a switch here: it sets the opposite of the current state. The error text is
// dropped, since the menu has no place to show it. The other labels go straight to the host.
void FZvkMessenger::OnConversationMenu(const std::string& Label, const std::string& Fingerprint)
{
    if (hv::ZvkEqualsIgnoreCase(Label, "Block"))
    {
        if (!Messages)
            return;
        std::string Dropped;
        Messages->SetBlocked(Fingerprint, !Messages->IsBlocked(Fingerprint), Dropped);
        return;
    }
    if (RacerAction)
        RacerAction(Label, Fingerprint);
}

// Colour codes are removed before trimming, so blanks that stood behind a code go as well: "^3Cy"
// gives "Cy". If nothing is left, or there is no conversation, the fingerprint takes the name's
// place.
std::string FZvkMessenger::GetConversationTitle(const std::string& Fingerprint) const
{
    std::string Name;
    if (Messages)
    {
        const auto Found = Messages->Conversations.find(Fingerprint);
        if (Found != Messages->Conversations.end())
            Name = Trimmed(ZvkStripNameCodes(Found->second.Name));
    }
    return (Name.empty() ? Fingerprint : Name) + " \xE2\x80\x94 Message";
}

// Counts a window as focused when the keyboard focus is anywhere inside it, not just in its entry.
bool FZvkMessenger::IsAnyConversationFocused() const
{
    for (const auto& Entry : ConversationWindows)
        if (Entry.second->HoldsFocus())
            return true;
    return false;
}

// --- The Messenger's body ---

SZvkRacersOnline::SZvkRacersOnline(FArguments InArguments) : Arguments(std::move(InArguments)) { Tag = "Online.Body"; }

SZvkRacersOnline::~SZvkRacersOnline() = default;

// Construct is a separate step because it calls shared_from_this, which works only once a shared
// pointer owns the widget, not in the constructor.
std::shared_ptr<SZvkRacersOnline> SZvkRacersOnline::Make(FArguments Arguments)
{
    auto Body = hv::MakeWidget<SZvkRacersOnline>(std::move(Arguments));
    Body->Construct();
    return Body;
}

// Builds the fixed frame once: header, roster, actions and status row. Later changes reach it
// through bound attributes, except for the roster rows, which RebuildRoster replaces inside
// RowBox.
void SZvkRacersOnline::Construct()
{
    const std::weak_ptr<SZvkRacersOnline> Self = std::static_pointer_cast<SZvkRacersOnline>(shared_from_this());
    auto Column = hv::MakeWidget<hv::VerticalBox>();

    // Who you are and how you show.
    auto Header = hv::MakeWidget<hv::HorizontalBox>();
    auto Avatar = ZvkSizedBox(ZvkMakeNameTonePane(SZvkIcon::Make("person", 42.0f)), 52.0f, 52.0f);
    Header->AddSlot(Avatar).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center).Pad({0.0f, 0.0f, 10.0f, 0.0f});
    auto Who = hv::MakeWidget<hv::VerticalBox>();
    FZvkColoredNameArgs Name;
    // Read from the profile each time, so a new player name appears without a rebuild.
    Name.Name = hv::Attribute<std::string>::Bind([] { return FZvkLocalProfile::Get().GetPreferences().player; });
    Name.Font = ZvkUiWidgetFont(18.0f, true);
    Name.ShadowOffset = {0.0f, 0.0f};
    Name.bNoDarkOutline = true;
    Who->AddSlot(ZvkSizedBox(SZvkColoredName::Make(std::move(Name)), -1.0f, 25.39f, "Online.Name"));
    auto Presence = ZvkMakeComboBox("Online.Activity", std::make_shared<const std::vector<std::string>>(std::begin(PresenceTexts), std::end(PresenceTexts)),
                                    BindWeak(Self, int32_t{0}, [](const SZvkRacersOnline& Body) { return Body.GetPresenceIndex(); }),
                                    [Self](int32_t Index) {
                                        const auto Live = Self.lock();
                                        // Indices 0 and 1 are used as they are, and any other
                                        // becomes 2. An index of -1 for no choice therefore means
                                        // "hidden" and cannot read outside the table.
                                        if (Live && Live->Arguments.Messages)
                                            Live->Arguments.Messages->SetActivity(PresenceStates[Index >= 0 && Index < 2 ? Index : 2]);
                                    });
    Who->AddSlot(ZvkSizedBox(Presence, -1.0f, 26.0f)).Pad({0.0f, 5.0f, 0.0f, 0.0f});
    Header->AddSlot(Who).Fill(1.0f);
    Column->AddSlot(ZvkSizedBox(Header, -1.0f, 56.39f, "Online.Header")).Pad({0.0f, 2.0f, 0.0f, 6.0f});

    // The roster.
    RowBox = hv::MakeWidget<hv::VerticalBox>();
    auto Scroll = hv::MakeWidget<hv::ScrollBox>();
    Scroll->AddSlot(RowBox);
    auto Roster = hv::MakeWidget<hv::SizeBox>(ZvkMakeNameTonePane(Scroll));
    Roster->Tag = "Online.Roster";
    Column->AddSlot(Roster).Fill(1.0f);

    // The actions on the selected racer.
    auto Actions = hv::MakeWidget<hv::HorizontalBox>();
    // Block is not among these buttons; the roster offers it in the context menu.
    for (const char* Action : BodyActions)
    {
        const std::string Word = Action;
        // The button says "Send message", while its tag and its action keep the shorter word
        // "Message", which the enabling rules and the controller compare against.
        auto Button = ZvkMakeTextButton(
            std::string("Online.") + Action, Word == "Message" ? std::string("Send message") : Word,
            FZvkClick([Self, Word] {
                if (const auto Live = Self.lock())
                    Live->RunAction(Word);
            }),
            2, false, BindWeak(Self, false, [Word](const SZvkRacersOnline& Body) { return Body.IsActionEnabled(Word); }));
        Actions->AddSlot(Button).AutoSize().Pad({1.0f, 1.0f, 1.0f, 1.0f});
    }
    auto Hint = Tagged(ZvkMakeText(std::string("Select a racer"), 12.0f, false, "Ink"), "Online.SelectionHint");
    // Shown while nobody is selected. It takes no mouse input, and it collapses as soon as there
    // is a selection.
    Hint->VisibilityAttr = BindWeak(Self, hv::Visibility::Collapsed, [](const SZvkRacersOnline& Body) {
        return Body.SelectedFingerprint.empty() ? hv::Visibility::HitTestInvisible : hv::Visibility::Collapsed;
    });
    Actions->AddSlot(Hint).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({5.0f, 0.0f, 5.0f, 0.0f});
    Column->AddSlot(ZvkSizedBox(Actions, -1.0f, 26.0f, "Online.Actions")).Pad({0.0f, 6.0f, 0.0f, 0.0f});

    // Where you stand and who may write to you.
    auto Status = hv::MakeWidget<hv::HorizontalBox>();
    Status->AddSlot(ZvkMakeTextButton("Online.SignIn",
                                      BindWeak(Self, std::string("Offline \xC2\xB7 Choose server"),
                                               [](const SZvkRacersOnline& Body) { return Body.GetStatusLabel(); }),
                                      FZvkClick([Self] {
                                          const auto Live = Self.lock();
                                          if (Live && Live->Arguments.OnChooseServer)
                                              Live->Arguments.OnChooseServer();
                                      }),
                                      2))
        .Fill(1.0f);
    auto Privacy = ZvkMakeComboBox("Online.Accept", std::make_shared<const std::vector<std::string>>(std::begin(PrivacyTexts), std::end(PrivacyTexts)),
                                   BindWeak(Self, int32_t{0}, [](const SZvkRacersOnline& Body) { return Body.GetPrivacyIndex(); }),
                                   [Self](int32_t Index) {
                                       const auto Live = Self.lock();
                                       if (!Live || !Live->Arguments.Messages)
                                           return;
                                       std::string Unused;
                                       // As with presence, an unexpected index falls to the last
                                       // entry, here "none", which accepts the fewest messages.
                                       Live->Arguments.Messages->SetAcceptPolicy(PrivacyPolicies[Index >= 0 && Index < 2 ? Index : 2], Unused);
                                   });
    Status->AddSlot(ZvkSizedBox(Privacy, 250.0f, -1.0f, "Online.Privacy")).AutoSize().Pad({3.0f, 0.0f, 0.0f, 0.0f});
    Column->AddSlot(ZvkSizedBox(Status, -1.0f, 24.0f, "Online.Status")).Pad({0.0f, 4.0f, 0.0f, 0.0f});
    SetContent(Column);

    // The key is ignored: a change to a single conversation, such as a block, also rebuilds the
    // rows.
    if (Arguments.Messages)
        Arguments.Messages->OnChanged.push_back([Self](const std::string&) {
            if (const auto Live = Self.lock())
                Live->RebuildRoster();
        });
    // Shows the roster the client already has, since OnChanged reports later changes only.
    RebuildRoster();
}

// Translates the client's activity back into an index of PresenceTexts. Anything other than "away"
// or "hidden" is shown as Available.
int32_t SZvkRacersOnline::GetPresenceIndex() const
{
    if (!Arguments.Messages)
        return 0;
    const std::string& Activity = Arguments.Messages->Activity;
    if (hv::ZvkEqualsIgnoreCase(Activity, "away"))
        return 1;
    if (hv::ZvkEqualsIgnoreCase(Activity, "hidden"))
        return 2;
    return 0;
}

// Unlike presence, an unknown policy maps to the last entry, "Messages off". Without a client the
// box shows the first.
int32_t SZvkRacersOnline::GetPrivacyIndex() const
{
    if (!Arguments.Messages)
        return 0;
    const std::string& Policy = Arguments.Messages->AcceptPolicy;
    if (hv::ZvkEqualsIgnoreCase(Policy, "all"))
        return 0;
    return hv::ZvkEqualsIgnoreCase(Policy, "room") ? 1 : 2;
}

std::string SZvkRacersOnline::GetStatusLabel() const
{
    if (!Arguments.Messages || !Arguments.Messages->IsAvailable())
        return "Offline \xC2\xB7 Choose server";
    // A 64-bit count has at most 20 digits; with " online" and the terminator that makes 28
    // characters, within the 40.
    char Text[40];
    std::snprintf(Text, sizeof Text, "%zu online", Arguments.Messages->Roster.size());
    return Text;
}

bool SZvkRacersOnline::IsActionEnabled(const std::string& Action) const
{
    return ZvkIsRacerActionEnabled(Arguments.Messages.get(), SelectedFingerprint, Action);
}

// Asks again whether the action is allowed, because the roster or the block may have changed since
// the button was drawn. Without a selection the check fails and nothing is sent on.
void SZvkRacersOnline::RunAction(const std::string& Action)
{
    if (IsActionEnabled(Action) && Arguments.OnRacerAction)
        Arguments.OnRacerAction(Action, SelectedFingerprint);
}

// Headings have an empty fingerprint, so pressing one clears the selection. A row number past the
// end does the same.
void SZvkRacersOnline::SelectRow(size_t Row)
{
    SelectedFingerprint = Row < Rows.Rows.size() ? Rows.Rows[Row]->Fingerprint : std::string();
}

// Acts on a double click when the row is a racer, is the current selection and can be messaged.
void SZvkRacersOnline::ActivateRow(size_t Row)
{
    if (Row >= Rows.Rows.size() || Rows.Rows[Row]->IsHeading() || !Arguments.OnRacerAction)
        return;
    // Copied out of the row, because the action may change the client, and the rebuild that
    // follows replaces Rows.
    const std::string Fingerprint = Rows.Rows[Row]->Fingerprint;
    if (hv::ZvkEqualsIgnoreCase(Fingerprint, SelectedFingerprint) && IsActionEnabled("Message"))
        Arguments.OnRacerAction("Message", Fingerprint);
}

// Opens the menu for the selected racer and returns true, or returns false when there is no
// selection, no client or no app. A menu still open from before is closed first, so there is one
// at a time.
bool SZvkRacersOnline::OpenContextMenu(hv::UiVec Screen)
{
    if (SelectedFingerprint.empty() || !Arguments.Messages || !GetApp())
        return false;
    if (ContextMenu && GetApp()->IsPopupOpen(ContextMenu))
        GetApp()->ClosePopup(ContextMenu);
    const std::weak_ptr<SZvkRacersOnline> Self = std::static_pointer_cast<SZvkRacersOnline>(shared_from_this());
    std::vector<FZvkMenuItem> Items;
    for (const char* Action : {"Message", "Join", "Spectate", "Info", "Block"})
    {
        FZvkMenuItem Item;
        const std::string Word = Action;
        Item.Tag = "Online.Context." + Word;
        Item.Label = Word;
        // Settled when the menu opens; the entries do not follow later changes as the bound
        // buttons do.
        Item.IsEnabled = IsActionEnabled(Word);
        Item.OnClicked.Bind([Self, Word] {
            const auto Live = Self.lock();
            if (!Live)
                return;
            // The menu is closed before the action runs, so it is gone by the time a new window
            // takes the focus.
            if (Live->GetApp())
                Live->GetApp()->ClosePopup(Live->ContextMenu);
            if (Word == "Block")
            {
                // The menu offers no unblocking: the conversation window does.
                std::string Dropped;
                // Messages needs no check here, as the menu does not open without a client.
                Live->Arguments.Messages->SetBlocked(Live->SelectedFingerprint, true, Dropped);
            }
            else if (Live->Arguments.OnRacerAction)
                Live->Arguments.OnRacerAction(Word, Live->SelectedFingerprint);
        });
        Items.push_back(std::move(Item));
    }
    hv::UiApp::PopupOptions Options;
    Options.Owner = Self;
    ContextMenu = GetApp()->OpenPopup(ZvkMakeMenuContent(Items, 160.0f), Screen, Options);
    return true;
}

// Replaces all rows with ones built from the current roster, then settles the selection. The
// selection survives if its fingerprint is still listed in whatever room, and is cleared once the
// racer has left.
void SZvkRacersOnline::RebuildRoster()
{
    Rows = Arguments.Messages ? ZvkBuildRosterRows(Arguments.Messages->Roster) : FZvkRosterRows{};
    RowBox->ClearChildren();
    for (size_t Row = 0; Row < Rows.Rows.size(); ++Row)
        RowBox->AddSlot(MakeRow(Row));
    if (SelectedFingerprint.empty())
        return;
    for (const auto& Row : Rows.Rows)
        if (hv::ZvkEqualsIgnoreCase(Row->Fingerprint, SelectedFingerprint))
            return;
    SelectedFingerprint.clear();
}

// Turns one entry of Rows into a clickable line. It serves headings too, which get a bold name, no
// detail and no tag.
std::shared_ptr<hv::Widget> SZvkRacersOnline::MakeRow(size_t Row)
{
    const FZvkOnlineRacer& Item = *Rows.Rows[Row];
    const int32_t Repeat = Rows.Repeats[Row];
    const FZvkNameTone& Tone = ZvkGetCurrentNameTone();
    const std::weak_ptr<SZvkRacersOnline> Self = std::static_pointer_cast<SZvkRacersOnline>(shared_from_this());
    const std::string Fingerprint = Item.Fingerprint;

    auto Line = hv::MakeWidget<hv::HorizontalBox>();
    FZvkColoredNameArgs Name;
    Name.Name = Item.Name;
    // The first racer of a name has Repeat 0 and no trailer; the second in the same room is shown
    // with " (1)".
    if (Repeat >= 1)
        Name.Trailer = " (" + std::to_string(Repeat) + ")";
    Name.TrailerColor = Tone.Muted;
    Name.Font = ZvkUiWidgetFont(16.0f, Item.IsHeading());
    Name.ShadowOffset = {0.0f, 0.0f};
    Name.bNoDarkOutline = true;
    Line->AddSlot(SZvkColoredName::Make(std::move(Name))).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({10.0f, 0.0f, 10.0f, 0.0f});
    // Headings show nothing, a racer on a course shows the course and mode, and one without a
    // course shows the status.
    const std::string Detail = Item.IsHeading() ? std::string()
                               : !Item.Course.empty() ? Item.Course + " \xC2\xB7 " + ZvkReplaceStyleNamesForDisplay(Item.Mode)
                                                      : Item.Status;
    Line->AddSlot(ZvkMakeText(Detail, 12.0f, false, "NameInk")).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center).Pad({4.0f, 0.0f, 4.0f, 0.0f});

    auto Face = hv::MakeWidget<SRosterRow>(ZvkSizedBox(Line, -1.0f, 28.0f, Item.IsHeading() ? std::string() : "Online.Row." + Fingerprint));
    // The brush is plain white so that the tint alone decides the colour; an unselected row is
    // fully transparent.
    Face->Background = hv::UiBrush::Color(hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f});
    Face->BackgroundTint = hv::Attribute<hv::LinearColor>::Bind([Self, Fingerprint, Tone] {
        const auto Live = Self.lock();
        // The test for an empty fingerprint matters: with nobody selected, an empty selection
        // would equal every heading's empty fingerprint and light them all up.
        const bool bSelected = Live && !Fingerprint.empty() && hv::ZvkEqualsIgnoreCase(Live->SelectedFingerprint, Fingerprint);
        return bSelected ? ZvkUiDisplayColor(Tone.Selection) : hv::LinearColor{0.0f, 0.0f, 0.0f, 0.0f};
    });
    // The row number stays right because Rows and the row widgets are replaced together in
    // RebuildRoster.
    Face->OnSelect = [Self, Row] {
        if (const auto Live = Self.lock())
            Live->SelectRow(Row);
    };
    Face->OnActivate = [Self, Row] {
        if (const auto Live = Self.lock())
            Live->ActivateRow(Row);
    };
    Face->OnContextMenu = [Self](hv::UiVec Screen) {
        if (const auto Live = Self.lock())
            Live->OpenContextMenu(Screen);
    };
    return Face;
}

// --- A conversation window ---

SZvkImWindow::SZvkImWindow(FArguments InArguments) : Arguments(std::move(InArguments)) { Tag = "Im.Window"; }

SZvkImWindow::~SZvkImWindow() = default;

std::shared_ptr<SZvkImWindow> SZvkImWindow::Make(FArguments Arguments)
{
    auto Window = hv::MakeWidget<SZvkImWindow>(std::move(Arguments));
    Window->Construct();
    return Window;
}

// Builds the whole window once, then fills the log. Arguments.Id, the other person's fingerprint,
// stays fixed, and the header, labels and status texts look it up anew on each read.
void SZvkImWindow::Construct()
{
    const std::weak_ptr<SZvkImWindow> Self = std::static_pointer_cast<SZvkImWindow>(shared_from_this());
    auto Column = hv::MakeWidget<hv::VerticalBox>();

    // Who you write to and where they are.
    auto Header = hv::MakeWidget<hv::HorizontalBox>();
    Header->AddSlot(ZvkSizedBox(ZvkMakeNameTonePane(SZvkIcon::Make("person", 42.0f)), 48.0f, 48.0f))
        .AutoSize()
        .Align(hv::HAlign::Left, hv::VAlign::Center)
        .Pad({10.0f, 0.0f, 12.0f, 0.0f});
    auto Who = hv::MakeWidget<hv::VerticalBox>();
    FZvkColoredNameArgs Name;
    // The name keeps its colour codes here, because SZvkColoredName draws them; the window title
    // has them removed.
    Name.Name = BindWeak(Self, Arguments.Id, [](const SZvkImWindow& Window) { return Window.GetHeaderName(); });
    Name.Font = ZvkUiWidgetFont(18.0f, true);
    Name.ShadowOffset = {0.0f, 0.0f};
    Name.bNoDarkOutline = true;
    auto Named = SZvkColoredName::Make(std::move(Name));
    Named->Tag = "Im.Name";
    Who->AddSlot(Named);
    Who->AddSlot(Tagged(ZvkMakeText(BindWeak(Self, std::string("Offline"), [](const SZvkImWindow& Window) { return Window.GetHeaderStatus(); }), 13.0f,
                                    false, "Ink"),
                        "Im.HeaderStatus"))
        .Pad({0.0f, 4.0f, 0.0f, 0.0f});
    Header->AddSlot(Who).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);
    Header->AddSlot(ZvkMakeText(std::string("Personal best\n\xE2\x80\x94"), 13.0f, false, "Ink"))
        .AutoSize()
        .Align(hv::HAlign::Left, hv::VAlign::Center)
        .Pad({10.0f, 0.0f, 10.0f, 0.0f});
    auto Band = hv::MakeWidget<SZvkInteriorBand>(Header, 0.12f);
    Column->AddSlot(ZvkSizedBox(Band, -1.0f, 62.0f, "Im.Header")).Pad({0.0f, 4.0f, 0.0f, 0.0f});

    // What you can do with them.
    auto Actions = hv::MakeWidget<hv::HorizontalBox>();
    for (size_t Index = 0; Index < std::size(ConversationActions); ++Index)
    {
        const std::string Action = ConversationActions[Index];
        auto Face = hv::MakeWidget<hv::HorizontalBox>();
        Face->AddSlot(SZvkIcon::Make(ConversationIcons[Index], 14.0f)).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center).Pad({0.0f, 0.0f, 5.0f, 0.0f});
        Face->AddSlot(ZvkMakeText(BindWeak(Self, Action, [Action](const SZvkImWindow& Window) { return Window.GetActionLabel(Action); }), 13.0f, false,
                                  "Ink"))
            .AutoSize()
            .Align(hv::HAlign::Left, hv::VAlign::Center);
        Actions->AddSlot(ZvkMakeButton("Im." + Action, Face, FZvkClick([Self, Action] {
                                           if (const auto Live = Self.lock())
                                               Live->OnActionClicked(Action);
                                       }),
                                       2))
            .AutoSize()
            .Pad({0.0f, 0.0f, 4.0f, 0.0f});
    }
    // An empty box takes up the spare width and pushes the Block button to the right edge.
    Actions->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill(1.0f);
    Actions->AddSlot(ZvkMakeTextButton("Im.Block", BindWeak(Self, std::string("Block"), [](const SZvkImWindow& Window) { return Window.GetBlockLabel(); }),
                                       FZvkClick([Self] {
                                           if (const auto Live = Self.lock())
                                               Live->ToggleBlock();
                                       }),
                                       0))
        .AutoSize();
    Column->AddSlot(ZvkSizedBox(Actions, -1.0f, 26.0f, "Im.Actions")).Pad({0.0f, 6.0f, 0.0f, 2.0f});

    // The log.
    LogBox = hv::MakeWidget<hv::VerticalBox>();
    LogScroll = hv::MakeWidget<hv::ScrollBox>();
    LogScroll->AddSlot(LogBox);
    auto Log = hv::MakeWidget<hv::SizeBox>(ZvkMakeNameTonePane(LogScroll));
    Log->Tag = "Im.Log";
    Column->AddSlot(Log).Fill(1.0f).Pad({0.0f, 4.0f, 0.0f, 0.0f});

    // The entry.
    auto EntryRow = hv::MakeWidget<hv::HorizontalBox>();
    FZvkTextFieldArguments Field;
    Field.Tag = "Im.Entry";
    Field.HintText = std::string("Message\xE2\x80\xA6");
    // ZvkMakeTextField stores the text box in Entry through this pointer, so Entry is null until
    // that call. SendEntry and OnActivated check for it.
    Field.OutTextBox = &Entry;
    Field.OnTextCommitted = [Self](const std::string&, hv::TextCommit How) {
        const auto Live = Self.lock();
        // Committing by any other means than Enter, such as losing the focus, must not send the
        // line.
        if (Live && How == hv::TextCommit::OnEnter)
            Live->SendEntry();
    };
    EntryRow->AddSlot(ZvkMakeTextField(std::move(Field))).Fill(1.0f);
    EntryRow
        ->AddSlot(ZvkSizedBox(ZvkMakeTextButton("Im.Send", std::string("Send"),
                                                FZvkClick(
                                                    [Self]
                                                    {
                                                        if (const auto Live = Self.lock())
                                                            Live->SendEntry();
                                                    }),
                                                1),
                              96.0f, -1.0f))
        .AutoSize()
        .Pad({4.0f, 0.0f, 0.0f, 0.0f});
    Column->AddSlot(ZvkSizedBox(EntryRow, -1.0f, 30.0f, "Im.EntryRow")).Pad({0.0f, 4.0f, 0.0f, 0.0f});

    // The outcome of the last send and where they are.
    const auto StatusBox = [](std::shared_ptr<hv::Widget> Text) {
        SZvkBevelBox::FArguments Box;
        Box.Bevel = uint8_t{7};
        Box.Padding = hv::UiMargin{8.0f, 3.0f, 8.0f, 3.0f};
        Box.Content = std::move(Text);
        return SZvkBevelBox::Make(std::move(Box));
    };
    auto Status = hv::MakeWidget<hv::HorizontalBox>();
    Status->AddSlot(StatusBox(Tagged(ZvkMakeText(BindWeak(Self, std::string(EncryptionNotice), [](const SZvkImWindow& Window) { return Window.GetStatusText(); }),
                                                 13.0f, false, "Ink"),
                                     "Im.StatusText")))
        .Fill(1.0f);
    Status->AddSlot(StatusBox(Tagged(ZvkMakeText(BindWeak(Self, std::string("Offline"), [](const SZvkImWindow& Window) { return Window.GetPresenceText(); }),
                                                 13.0f, false, "Ink"),
                                     "Im.Presence")))
        .AutoSize()
        .Pad({3.0f, 0.0f, 0.0f, 0.0f});
    Column->AddSlot(ZvkSizedBox(Status, -1.0f, 24.0f, "Im.Status")).Pad({0.0f, 4.0f, 0.0f, 0.0f});
    SetContent(Column);

    if (Arguments.Messages)
        Arguments.Messages->OnChanged.push_back([Self](const std::string& Key) {
            if (const auto Live = Self.lock())
                Live->RebuildLog(Key);
        });
    // Needed for a window made while a change is being reported: it shows the lines that are
    // already there without waiting for its own callback.
    RebuildLog(Arguments.Id);
}

// Redraws the log when the key is this conversation's or empty; an empty key means the change is
// not tied to one conversation. Lines is a copy, so GetLines matches what is on screen until the
// next rebuild.
void SZvkImWindow::RebuildLog(const std::string& Key)
{
    if (!Key.empty() && !hv::ZvkEqualsIgnoreCase(Key, Arguments.Id))
        return;
    Lines.clear();
    if (Arguments.Messages)
    {
        // A conversation that is not found leaves the log empty.
        const auto Found = Arguments.Messages->Conversations.find(Arguments.Id);
        if (Found != Arguments.Messages->Conversations.end())
            Lines = Found->second.Lines;
    }
    LogBox->ClearChildren();
    for (size_t Index = 0; Index < Lines.size(); ++Index)
    {
        const FZvkPmLine& Line = Lines[Index];
        auto Row = hv::MakeWidget<hv::VerticalBox>();
        Row->Tag = ZvkMakeIndexedName("Im.Line", int32_t(Index));
        FZvkColoredNameArgs Said;
        // The sender is the coloured name and the text its suffix, which makes them one wrapping
        // paragraph.
        Said.Name = Line.Sender;
        Said.Suffix = ": " + Line.Text;
        Said.Font = ZvkUiWidgetFont(15.0f, false);
        Said.ShadowOffset = {0.0f, 0.0f};
        Said.bAutoWrapText = true;
        Said.bSuffixEmoji = true;
        Said.bNoDarkOutline = true;
        Row->AddSlot(SZvkColoredName::Make(std::move(Said)));
        auto Note = Tagged(ZvkMakeText(Line.Status, 12.0f, false, "NameInk"), ZvkMakeIndexedName("Im.Note", int32_t(Index)));
        // The note exists on every line, so its number always equals the line's, but it takes no
        // room when the status is empty.
        Note->VisibilityAttr = Line.Status.empty() ? hv::Visibility::Collapsed : hv::Visibility::Visible;
        Row->AddSlot(Note);
        LogBox->AddSlot(Row).Pad({8.0f, 1.0f, 8.0f, 1.0f});
    }
    // An offset far beyond any log's height, which brings the newest line into view. This happens
    // on every rebuild, also when someone has scrolled up.
    if (!Lines.empty())
        LogScroll->SetScrollOffset(1.0e9f);
}

// Returns a copy, or an entry with all defaults when the person is not on the roster. Callers
// recognise that by its empty fields.
FZvkRosterPlayer SZvkImWindow::GetRosterPlayer() const
{
    const FZvkRosterPlayer* Found = ZvkFindRosterPlayer(Arguments.Messages.get(), Arguments.Id);
    return Found ? *Found : FZvkRosterPlayer{};
}

// Falls back to the fingerprint when the client holds no conversation for it.
std::string SZvkImWindow::GetHeaderName() const
{
    if (Arguments.Messages)
    {
        const auto Found = Arguments.Messages->Conversations.find(Arguments.Id);
        if (Found != Arguments.Messages->Conversations.end())
            return Found->second.Name;
    }
    return Arguments.Id;
}

std::string SZvkImWindow::GetHeaderStatus() const
{
    const FZvkRosterPlayer Player = GetRosterPlayer();
    // An empty fingerprint is the sign of the default entry, that is, of someone not on the
    // roster.
    if (Player.Fingerprint.empty())
        return "Offline";
    return Player.Status + " \xC2\xB7 " + Player.Course + " \xC2\xB7 " + ZvkReplaceStyleNamesForDisplay(Player.Mode);
}

// Join names the course when one is known; every other action, and Join without a course, shows
// its own word. The button's tag and action do not change with the label.
std::string SZvkImWindow::GetActionLabel(const std::string& Action) const
{
    if (Action == "Join")
    {
        const FZvkRosterPlayer Player = GetRosterPlayer();
        if (!Player.Course.empty())
            return "Join \xC2\xB7 " + ZvkCourseDisplayName(Player.Course);
    }
    return Action;
}

std::string SZvkImWindow::GetBlockLabel() const
{
    return Arguments.Messages && Arguments.Messages->IsBlocked(Arguments.Id) ? "Unblock" : "Block";
}

// ResultText lasts until the next send or block replaces it, so "Sending" stays even after the
// server has answered.
std::string SZvkImWindow::GetStatusText() const { return ResultText.empty() ? std::string(EncryptionNotice) : ResultText; }

std::string SZvkImWindow::GetPresenceText() const
{
    const FZvkRosterPlayer Player = GetRosterPlayer();
    return Player.Room.empty() ? std::string("Offline") : Player.Room;
}

// Clears the entry only when the client accepts the line. A refused line stays in place to be
// corrected, with the client's reason in the status row.
void SZvkImWindow::SendEntry()
{
    if (!Arguments.Messages || !Entry)
        return;
    std::string Error;
    if (Arguments.Messages->Send(Arguments.Id, Entry->GetText(), Error))
    {
        Entry->SetText(std::string());
        ResultText = SendingNote;
    }
    else
        ResultText = Error;
}

// Reads the current state and sets the opposite. The outcome replaces ResultText even when it is
// empty, which removes an earlier "Sending" and brings back the notice.
void SZvkImWindow::ToggleBlock()
{
    if (!Arguments.Messages)
        return;
    std::string Error;
    Arguments.Messages->SetBlocked(Arguments.Id, !Arguments.Messages->IsBlocked(Arguments.Id), Error);
    ResultText = Error;
}

void SZvkImWindow::OnActionClicked(const std::string& Action)
{
    if (Arguments.OnAction)
        Arguments.OnAction(Action, Arguments.Id);
}

// Runs as a preview, before the focused entry sees the key, so Escape hides the window even while
// someone is typing. It counts as handled without an OnEscape callback too; other keys take the
// normal route.
hv::Reply SZvkImWindow::OnPreviewKeyDown(const hv::UiGeometry& Where, const hv::KeyEvent& Event)
{
    if (Event.Key == "Escape")
    {
        if (Arguments.OnEscape)
            Arguments.OnEscape();
        return hv::Reply::Handled();
    }
    return hv::SingleChildWidget::OnPreviewKeyDown(Where, Event);
}

// Called both when the manager focuses the window and directly by OpenConversation, so it must
// bear being repeated. The two steps are independent: the lines are marked read even if the entry
// has no app to take the focus.
void SZvkImWindow::OnActivated()
{
    if (Entry && Entry->GetApp())
        Entry->GetApp()->SetKeyboardFocus(Entry, hv::FocusCause::SetDirectly);
    if (Arguments.Messages)
        Arguments.Messages->MarkRead(Arguments.Id);
}

// The focused widget is usually nested deep inside, such as the entry, so the whole tree below the
// window is searched. Without an app or a focused widget the answer is no.
bool SZvkImWindow::HoldsFocus() const
{
    if (!GetApp())
        return false;
    const std::shared_ptr<hv::Widget> Focused = GetApp()->GetFocusedWidget();
    return Focused && Contains(*this, Focused.get());
}
