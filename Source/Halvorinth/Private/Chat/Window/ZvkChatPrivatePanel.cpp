// The chat window's private channel: the conversation with the chosen racer
// in place of the public log, and the "to" button that chooses them.
#include "Game/Chat/Messenger/ZvkMessengerRoster.h"
#include "Game/Chat/Public/ZvkChatWindow.h"
#include "Game/Kit/Public/ZvkColoredName.h"
#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/Kit/Public/ZvkUiScrollBar.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr int32_t Private = FZvkChatChannels::Private;

// Worked out from the current tone at each call. The panels bind to this function instead of
// keeping one brush, so they follow a change of tone.
hv::UiBrush ToneFill() { return hv::UiBrush::Color(ZvkUiDisplayColor(ZvkGetCurrentNameTone().Base)); }

// Makes a visibility that is evaluated whenever it is read: a widget passing true shows on the
// private channel only, one passing false on the others. Once the window is gone the channel
// counts as not private, so the former collapse.
hv::Attribute<hv::Visibility> OnPrivate(std::weak_ptr<SZvkChatWindow> Weak, bool bShownThere)
{
    return hv::Attribute<hv::Visibility>::Bind([Weak, bShownThere] {
        const auto Self = Weak.lock();
        const bool bPrivate = Self && Self->GetState().GetChannel() == Private;
        return bPrivate == bShownThere ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });
}

// One racer the "to" menu offers.
struct FPrivateTarget
{
    // Identifies the racer; names can repeat and are for display only.
    std::string Fingerprint;
    std::string Name;
    std::string Room;
    // When false, the racer is still listed but cannot be picked.
    bool bAccepts = true;
};

// Everyone the private-message client knows across the network, once each,
// without the player and the blocked; without a client, the room's racers.
std::vector<FPrivateTarget> PrivateTargets(const FZvkChatState& State)
{
    std::vector<FPrivateTarget> Targets;
    const std::shared_ptr<IZvkChatWindowPawn> Live = State.LivePawn();
    // An empty list is a normal result; the menu then shows a single disabled line.
    if (!Live || !Live->HasPrivateMessages())
        return Targets;
    const FZvkPrivateMessages* Messages = Live->GetPrivateMessages();
    if (!Messages)
    {
        // Candidates from the room come without a room name and count as accepting messages.
        for (const FZvkChatPerson& Person : State.GetPrivateCandidates())
            Targets.push_back({Person.Fingerprint, Person.Name, {}, true});
        return Targets;
    }
    for (const FZvkRosterPlayer& Player : Messages->Roster)
    {
        // The roster may hold a racer more than once. Fingerprints are compared without regard to
        // case, so "ab12" and "AB12" are one racer, and the first entry's name and room are kept.
        const bool bKept = std::any_of(Targets.begin(), Targets.end(),
                                       [&](const FPrivateTarget& Kept) { return hv::ZvkEqualsIgnoreCase(Kept.Fingerprint, Player.Fingerprint); });
        // An entry without a fingerprint is skipped because picking it would set an empty
        // recipient, which means that nobody is chosen.
        if (Player.Fingerprint.empty() || bKept || Player.bIsSelf || Messages->IsBlocked(Player.Fingerprint))
            continue;
        Targets.push_back({Player.Fingerprint, Player.Name, ZvkStripServerPrefix(Player.Room), Player.bAcceptsPm});
    }
    return Targets;
}
}

std::shared_ptr<hv::Widget> SZvkChatWindow::BuildPrivatePanel()
{
    // The bindings below hold the window weakly: it owns this panel, so a strong pointer in them
    // would form a cycle and keep both alive. shared_from_this needs the window to be owned by a
    // shared_ptr already, so this cannot run in its constructor.
    const std::weak_ptr<SZvkChatWindow> Weak = std::static_pointer_cast<SZvkChatWindow>(shared_from_this());
    // Kept as a member because RebuildPrivateWidgets empties and refills it; here it starts
    // without rows.
    PrivateBox = hv::MakeWidget<hv::VerticalBox>();
    PrivateBox->Tag = "ChatPrivateLog";
    auto Hint = ZvkMakeText(hv::Attribute<std::string>::Bind([Weak] {
                                const auto Self = Weak.lock();
                                return Self && !Self->State.GetPrivateRecipient().empty()
                                           ? std::string("No messages with this racer yet. Private messages are not encrypted.")
                                           : std::string("Choose who to message with \"to\" below, double-click a name, or type /msg name message. "
                                                         "Private messages are not encrypted.");
                            }),
                            14.0f, false, "NameInk");
    Hint->Tag = "ChatPrivateHint";
    Hint->bAutoWrapText = true;
    Hint->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Weak] {
        // The hint shows only while the conversation has no lines. It lies over the scroll box, so
        // it is made invisible to hit tests and lets the mouse through.
        const auto Self = Weak.lock();
        return Self && Self->State.GetPrivateLines().empty() ? hv::Visibility::HitTestInvisible : hv::Visibility::Collapsed;
    });
    // The conversation scrolls; a short one sits at the bottom as a log does.
    PrivateScroll = hv::MakeWidget<hv::ScrollBox>();
    PrivateScroll->Tag = "ChatPrivateScroll";
    PrivateScroll->bFollowsEnd = true;
    PrivateScroll->AddSlot(PrivateBox);
    auto Scrolled = ZvkMakeScrollBoxWithBar(PrivateScroll, "ChatPrivateScrollBar");
    auto Layers = hv::MakeWidget<hv::Overlay>();
    Layers->AddSlot(Scrolled).Align(hv::HAlign::Fill, hv::VAlign::Bottom);
    Layers->AddSlot(Hint).Align(hv::HAlign::Fill, hv::VAlign::Top);
    auto Panel = hv::MakeWidget<hv::Border>(Layers);
    Panel->Tag = "ChatPrivatePanel";
    Panel->bClipToBounds = true;
    Panel->Padding = hv::UiMargin{10.0f, 8.0f, 10.0f, 8.0f};
    Panel->Background = hv::Attribute<hv::UiBrush>::Bind([] { return ToneFill(); });
    Panel->VisibilityAttr = OnPrivate(Weak, true);
    return Panel;
}

std::shared_ptr<hv::Widget> SZvkChatWindow::BuildPrivateTo()
{
    const std::weak_ptr<SZvkChatWindow> Weak = std::static_pointer_cast<SZvkChatWindow>(shared_from_this());
    auto To = ZvkMakeText(std::string("to"), 13.0f, false, "Ink");
    ZvkBindTextColor(*To, [] {
        hv::LinearColor Css;
        ZvkParseCssColor("#cdd3dd", Css);
        return Css;
    });
    FZvkColoredNameArgs Look;
    // Read from the state each time, so a newly chosen recipient appears without rebuilding the
    // button.
    Look.Name = hv::Attribute<std::string>::Bind([Weak] {
        const auto Self = Weak.lock();
        const std::string Name = Self ? Self->State.GetPrivateRecipientName() : std::string();
        return Name.empty() ? std::string("choose\xE2\x80\xA6") : Name;
    });
    Look.Font = ZvkToWidgetFont(FZvkUiStyle::UiFont(13.0f, true));
    Look.ColorAndOpacity = FZvkUiStyle::GetColor("NameInk");
    Look.ShadowColorAndOpacity = {0.0f, 0.0f, 0.0f, 0.0f};
    Look.bNoDarkOutline = true;
    auto Name = SZvkColoredName::Make(std::move(Look));
    Name->Tag = "ChatPrivateToName";
    auto NamePlate = hv::MakeWidget<hv::Border>(Name);
    NamePlate->Padding = hv::UiMargin{6.0f, 0.0f, 6.0f, 0.0f};
    NamePlate->Background = hv::Attribute<hv::UiBrush>::Bind([] { return ToneFill(); });
    auto Face = hv::MakeWidget<hv::HorizontalBox>();
    Face->AddSlot(To).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center).Pad({0.0f, 0.0f, 6.0f, 0.0f});
    Face->AddSlot(NamePlate).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Button = ZvkMakeButton("ChatPrivateTo", Face, FZvkClick([Weak] {
                                    if (const auto Self = Weak.lock())
                                    {
                                        const hv::UiRect Rect = Self->GetLastGeometry().ScreenRect();
                                        // The menu opens at the entry's lower left corner. Without
                                        // an entry the window's own rectangle stands in, which
                                        // puts it under the window.
                                        const hv::UiRect Entry = Self->Entry ? Self->Entry->GetLastGeometry().ScreenRect() : Rect;
                                        Self->OpenPrivateToMenu({Entry.X, Entry.Y + Entry.H});
                                    }
                                }));
    auto Box = hv::MakeWidget<hv::SizeBox>(Button);
    Box->HeightOverride = 24.0f;
    Box->VisibilityAttr = OnPrivate(Weak, true);
    return Box;
}

// A nonzero id means only that a menu was opened at some time. It is not reset when the popup
// closes, so the app is asked whether it is still open.
bool SZvkChatWindow::IsPrivateToMenuOpen() const { return PrivateToMenu != 0 && GetApp() && GetApp()->IsPopupOpen(PrivateToMenu); }

void SZvkChatWindow::OpenPrivateToMenu(hv::UiVec Screen)
{
    hv::UiApp* App = GetApp();
    if (!App)
        return;
    // The id is overwritten below, so an open menu is closed first; otherwise it would stay up
    // with nothing here able to close it.
    if (IsPrivateToMenuOpen())
        App->ClosePopup(PrivateToMenu);
    const std::weak_ptr<SZvkChatWindow> Weak = std::static_pointer_cast<SZvkChatWindow>(shared_from_this());
    const std::vector<FPrivateTarget> Targets = PrivateTargets(State);
    std::vector<std::string> Names;
    for (const FPrivateTarget& Target : Targets)
        Names.push_back(Target.Name);
    // Names, Repeats and Targets run in parallel, so one index serves all three.
    const std::vector<int32_t> Repeats = ZvkDuplicateNameIndices(Names);
    std::vector<FZvkMenuItem> Items;
    for (size_t At = 0; At < Targets.size(); ++At)
    {
        const FPrivateTarget& Target = Targets[At];
        FZvkMenuItem Item;
        Item.Tag = "ChatPrivateTo." + Target.Fingerprint;
        std::string Suffix;
        // An index of 2, for example, adds " (2)" after the name, and anything below 1 adds
        // nothing. That tells racers of the same name apart.
        if (Repeats[At] >= 1)
        {
            // Large enough for any 32-bit number: the longest result has 14 characters and a
            // terminator.
            char Number[24];
            std::snprintf(Number, sizeof Number, " (%d)", static_cast<int>(Repeats[At]));
            Suffix = Number;
        }
        if (!Target.Room.empty())
            Suffix += "  \xC2\xB7  " + Target.Room;
        FZvkColoredNameArgs Look;
        Look.Name = Target.Name;
        Look.Suffix = Suffix;
        Look.Font = ZvkToWidgetFont(FZvkUiStyle::UiFont(14.0f, false));
        Look.ColorAndOpacity = FZvkUiStyle::GetColor("MenuText");
        Look.ShadowOffset = {0.0f, 0.0f};
        Item.Content = SZvkColoredName::Make(std::move(Look));
        Item.Content->Tag = Item.Tag + ".Name";
        Item.IsEnabled = Target.bAccepts;
        // The fingerprint is copied into the handler because Targets is local and gone by the time
        // an item is clicked.
        Item.OnClicked.Bind([Weak, Fingerprint = Target.Fingerprint] {
            const auto Self = Weak.lock();
            if (!Self)
                return;
            // The menu closes first and the entry takes the keyboard last, so the player can type
            // to the new recipient at once. The Refresh between them comes after the state has
            // changed, so it works with the new recipient.
            if (hv::UiApp* Menus = Self->GetApp())
                Menus->ClosePopup(Self->PrivateToMenu);
            Self->State.SetPrivateRecipient(Fingerprint);
            Self->Refresh();
            Self->FocusEntry();
        });
        Items.push_back(std::move(Item));
    }
    // A disabled line explains the empty list, so the button never opens a blank menu.
    if (Items.empty())
    {
        FZvkMenuItem None;
        None.Tag = "ChatPrivateTo.None";
        None.Label = "No racers to message here yet";
        None.IsEnabled = false;
        Items.push_back(std::move(None));
    }
    hv::UiApp::PopupOptions Options;
    Options.Owner = Weak;
    PrivateToMenu = App->OpenPopup(ZvkMakeMenuContent(Items, 240.0f), Screen, Options);
}

void SZvkChatWindow::RebuildPrivateWidgets()
{
    // The state is rebuilt even when the panel has not been made, because the lines are read from
    // it elsewhere too, as by the hint.
    State.RebuildPrivateLog();
    if (!PrivateBox)
        return;
    // The whole conversation is made anew each time, so the numbers in the tags start again from 0
    // and always match the line's position.
    PrivateBox->ClearChildren();
    const std::string Recipient = State.GetPrivateRecipientName();
    // A recipient whose name is not known is shown by fingerprint, so outgoing lines still say
    // whom they went to.
    const std::string Shown = Recipient.empty() ? State.GetPrivateRecipient() : Recipient;
    int32_t Index = 0;
    for (const FZvkPmLine& Line : State.GetPrivateLines())
    {
        FZvkColoredNameArgs Look;
        Look.Prefix = std::string(Line.bOutgoing ? "^xdbf[Private] ^7to " : "^xdbf[Private] ");
        // An outgoing line names the recipient after "to", an incoming one its sender. A line sent
        // to Ben reads "[Private] to Ben: hi", and his answer "[Private] Ben: hi".
        Look.Name = Line.bOutgoing ? Shown : Line.Sender;
        Look.Suffix = ": " + ZvkCleanShownText(Line.Text);
        Look.bSuffixEmoji = true;
        Look.Font = ZvkToWidgetFont(FZvkUiStyle::UiFont(15.0f, false));
        Look.NameFont = ZvkToWidgetFont(FZvkUiStyle::UiFont(15.0f, true));
        Look.ColorAndOpacity = FZvkUiStyle::GetColor("NameInk");
        Look.ShadowColorAndOpacity = {0.0f, 0.0f, 0.0f, 0.0f};
        Look.bNoDarkOutline = true;
        Look.bAutoWrapText = true;
        Look.WrapTextAt = 560.0f;
        auto Text = SZvkColoredName::Make(std::move(Look));
        char Tag[40];
        // Index goes up here, so the row's tag below takes Index - 1: the first line gives
        // ChatPrivateLine_0 inside ChatPrivateRow_0.
        std::snprintf(Tag, sizeof Tag, "ChatPrivateLine_%d", static_cast<int>(Index++));
        Text->Tag = Tag;
        auto Row = hv::MakeWidget<hv::Border>(Text);
        Row->Padding = hv::UiMargin{4.0f, 1.0f, 4.0f, 1.0f};
        std::snprintf(Tag, sizeof Tag, "ChatPrivateRow_%d", static_cast<int>(Index - 1));
        Row->Tag = Tag;
        PrivateBox->AddSlot(Row).AutoSize();
    }
}
