/*
 * Builds the quick menu's navigation list and supplies the texts and tests its entries poll.
 * BuildNavigation picks the rows once, from the host's online state at that moment, and
 * MakeNavItem turns each into a button whose label, hint, enabled state and visibility are bound
 * to functions of the menu. Those functions lock the weak host pointer on every call and fall back
 * to a fixed answer when it is gone, so the list can outlive its host. Hide and spectating state
 * is read from the host and its lobby client and is not copied into the menu.
 */
#include "Game/QuickMenu/Public/ZvkQuickMenu.h"

#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "zvk.h"

#include <algorithm>

namespace
{
// Word carries its own leading space: 7 and " online" give "7 online". Zero or less gives an empty
// string, which leaves the hint blank.
std::string Counted(int64_t Count, const char* Word)
{
    return Count > 0 ? std::to_string(Count) + Word : std::string();
}
}

// The result follows the table's order, not the bits' numeric order: 9 is 8 + 1 and gives "hs",
// "rl". Bits outside the table are ignored, and 0 gives an empty list.
std::vector<std::string> ZvkModifierKeys(uint32_t Bits)
{
    static const struct
    {
        uint32_t Bit;
        const char* Key;
    } Order[] = {{8u, "hs"}, {1u, "rl"}, {2u, "pg"}, {4u, "fj"}};
    std::vector<std::string> Keys;
    for (const auto& Each : Order)
        if (Bits & Each.Bit)
            Keys.emplace_back(Each.Key);
    return Keys;
}

// On pages other than Race and Quit the entry reads plain "Back". A host that is gone counts as
// not spectating.
std::string SZvkQuickMenu::GetRaceItemLabel() const
{
    if (Page != EZvkQuickPage::Race && Page != EZvkQuickPage::Quit)
        return "Back";
    const auto Live = Host.lock();
    return Live && Live->IsSpectating() ? "Back to spectating" : "Back to race";
}

// No host, an empty name and a name that does not parse all give 0, the same as a loadout without
// modifiers.
uint32_t SZvkQuickMenu::GetLoadoutBits() const
{
    const auto Live = Host.lock();
    const std::string Name = Live ? Live->GetLoadoutName() : std::string();
    uint32_t Mask = 0;
    if (Name.empty() || !zvk_loadout_parse(Name.c_str(), &Mask))
        return 0;
    // Keeps the four bits ZvkModifierKeys has keys for, 8 + 4 + 2 + 1 = 15. A mask of 21 (16 + 4 +
    // 1) becomes 5.
    return Mask & 15u;
}

// A request still pending blocks the toggle, so a second one cannot be sent before the first is
// settled.
bool SZvkQuickMenu::CanToggleHide() const
{
    // Live stays in scope for as long as the plain client pointer is used, which keeps the host
    // from being destroyed in between. The other getters follow the same pattern.
    const auto Live = Host.lock();
    const FZvkLobbyClient* Client = Live ? Live->GetLobbyClient() : nullptr;
    return Client && Client->bConnected && Client->Features.bLiveHide && !Client->bLiveHidePending;
}

// The order of the tests sets the priority: no usable feature, then a pending request, then a
// pause, then the plain on or off flag.
std::string SZvkQuickMenu::GetHideStatusText() const
{
    const auto Live = Host.lock();
    const FZvkLobbyClient* Client = Live ? Live->GetLobbyClient() : nullptr;
    if (!Client || !Client->bConnected || !Client->Features.bLiveHide)
        return "OFF";
    if (Client->bLiveHidePending)
        return "\xE2\x80\xA6";
    const std::string Status = Client->GetLiveHideStatusText();
    // Cuts a longer status down to one word that fits the hint. It is tested before the flag, so a
    // paused Hide that is switched on reads "Paused" and not "ON".
    if (hv::ZvkStartsWithIgnoreCase(Status, "Paused"))
        return "Paused";
    return Client->bLiveHideOn ? "ON" : "OFF";
}

std::string SZvkQuickMenu::GetHideToolTip() const
{
    const auto Live = Host.lock();
    const FZvkLobbyClient* Client = Live ? Live->GetLobbyClient() : nullptr;
    // BuildNavigation repeats this sentence for a menu that is gone; keep the two the same.
    if (!Client)
        return "Connect to a server to use Hide.";
    if (Client->bConnected && Client->Features.bLiveHide)
        return Client->GetLiveHideHelpText();
    return "This server does not offer Hide.\n" + Client->GetLiveHideHelpText();
}

void SZvkQuickMenu::ToggleHide()
{
    const auto Live = Host.lock();
    // Asks CanToggleHide again at the moment of the call, since the state may have changed after
    // the button was last drawn as enabled. The request is for the opposite of the current flag.
    if (FZvkLobbyClient* Client = Live ? Live->GetLobbyClient() : nullptr; Client && CanToggleHide())
        Client->SetLiveHide(!Client->bLiveHideOn);
}

bool SZvkQuickMenu::CanSpectate() const
{
    const auto Live = Host.lock();
    const FZvkLobbyClient* Client = Live ? Live->GetLobbyClient() : nullptr;
    // Live needs no null test of its own here, because a non-null Client was obtained through it.
    return Client && !Live->IsSpectating() && Client->Features.bRoster;
}

std::string SZvkQuickMenu::GetRacingCountText() const
{
    const auto Live = Host.lock();
    const FZvkLobbyClient* Client = Live && Live->IsOnline() ? Live->GetLobbyClient() : nullptr;
    if (!Client)
        return {};
    // Counts list entries that are not spectating, without merging equal ids. With no racers
    // Counted leaves the hint blank.
    return Counted(std::count_if(Client->Players.begin(), Client->Players.end(), [](const FZvkLobbyPlayer& Player) { return !Player.bSpectating; }),
                   " racing");
}

// Unlike the hints made by Counted, this one keeps its zero: no host or no presentations reads "0
// live".
std::string SZvkQuickMenu::GetLiveCountText() const
{
    const auto Live = Host.lock();
    return std::to_string(Live ? Live->ListPresentations().size() : 0) + " live";
}

std::string SZvkQuickMenu::GetPersonalBestText() const
{
    const auto Live = Host.lock();
    const double Best = Live ? Live->GetBestSeconds() : 0.0;
    // Zero or less stands for no best time and gives a blank hint; 62.003 gives "PB 1:02.003".
    return Best > 0.0 ? "PB " + ZvkFormatRaceTime(Best) : std::string();
}

std::string SZvkQuickMenu::GetServersOnlineText() const
{
    const auto Live = Host.lock();
    // Does not ask whether the host is online, so the count also shows while the player is
    // offline.
    return Counted(Live ? Live->CountServersOnline() : 0, " online");
}

// Empty functions have a meaning: without Hint no hint widget is made, without Enabled the button
// is enabled while the menu exists, and without Visible its visibility is left unbound. The texts
// get tags derived from the button's, so "QuickDemos" yields "QuickDemosLabel" and
// "QuickDemosHint".
std::shared_ptr<hv::Widget> SZvkQuickMenu::MakeNavItem(const std::string& Tag, const std::string& Icon, FMenuText Label, FMenuText Hint,
                                                       FMenuTest Enabled, std::function<void(SZvkQuickMenu&)> OnClick, bool bBold, FMenuTest Visible)
{
    // Needs a menu already owned by a shared pointer, so it cannot run from the constructor. The
    // callbacks keep this weak copy because a strong one, stored in widgets the menu itself holds,
    // would keep the menu alive for good.
    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    // The colour callbacks are made before the button exists, so they share this holder, which is
    // filled once the button is made. It is weak inside because the button contains the texts that
    // own the callbacks, and a strong pointer would close a cycle.
    auto HeldButton = std::make_shared<std::weak_ptr<hv::Widget>>();
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    auto IconBox = hv::MakeWidget<hv::SizeBox>(SZvkIcon::Make(Icon, 24.0f));
    IconBox->WidthOverride = 24.0f;
    IconBox->HeightOverride = 24.0f;
    Row->AddSlot(IconBox).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto LabelText = ZvkMakeText(hv::Attribute<std::string>::Bind([Self, Label] {
                                     const auto Menu = Self.lock();
                                     return Menu ? Label(*Menu) : std::string();
                                 }),
                                 15.0f, bBold, "ButtonText");
    // The label takes the width left over by the icon and the hint, so a long one is cut with an
    // ellipsis instead of running into the hint.
    LabelText->bEllipsisOnOverflow = true;
    LabelText->Tag = Tag + "Label";
    Row->AddSlot(LabelText).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({10.0f, 0.0f, 0.0f, 0.0f});
    if (Hint)
    {
        auto HintText = ZvkMakeText(hv::Attribute<std::string>::Bind([Self, Hint] {
                                        const auto Menu = Self.lock();
                                        return Menu ? Hint(*Menu) : std::string();
                                    }),
                                    13.0f, false, "Muted");
        HintText->Tag = Tag + "Hint";
        // Brightens on hover only while the button is enabled.
        ZvkBindTextColor(*HintText, [HeldButton] {
            const auto Button = HeldButton->lock();
            return ZvkCachedCssColor(Button && Button->IsHovered() && Button->IsEnabled() ? "#e8eef6" : "#a9b1bf");
        });
        Row->AddSlot(HintText).Align(hv::HAlign::Right, hv::VAlign::Center).Pad({10.0f, 0.0f, 0.0f, 0.0f});
    }
    // The texts follow the button's hovered and enabled states.
    ZvkBindTextColor(*LabelText, [HeldButton] {
        const auto Button = HeldButton->lock();
        // Tested before hover, so a disabled entry stays grey under the pointer.
        if (Button && !Button->IsEnabled())
            return FZvkUiStyle::GetColor("ButtonTextDisabled");
        if (Button && Button->IsHovered())
            return hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f};
        return FZvkUiStyle::GetColor("ButtonText");
    });
    auto Padded = hv::MakeWidget<hv::SizeBox>(Row);
    Padded->Padding = hv::UiMargin{12.0f, 0.0f, 12.0f, 0.0f};
    Padded->VerticalAlignment = hv::VAlign::Center;
    auto Button = ZvkMakeButton(
        Tag, Padded,
        [Self, OnClick] {
            // The strong pointer lasts through the click, so the menu survives a handler that
            // closes it.
            if (const auto Menu = Self.lock())
                OnClick(*Menu);
        },
        9, false, hv::Attribute<bool>::Bind([Self, Enabled] {
            const auto Menu = Self.lock();
            return Menu && (!Enabled || Enabled(*Menu));
        }));
    *HeldButton = Button;
    Button->bIsFocusable = false;
    // Collapsed takes the entry out of the layout altogether, and it is also the answer once the
    // menu is gone.
    if (Visible)
        Button->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Self, Visible] {
            const auto Menu = Self.lock();
            return Menu && Visible(*Menu) ? hv::Visibility::Visible : hv::Visibility::Collapsed;
        });
    return Button;
}

// The choice between offline and online rows is made here and not revisited by the bindings. If
// the host goes offline later, QuickHide and QuickWatch collapse, but QuickChangeMap does not
// appear until the list is built again.
std::shared_ptr<hv::Widget> SZvkQuickMenu::BuildNavigation()
{
    auto List = hv::MakeWidget<hv::VerticalBox>();
    const auto Live = Host.lock();
    const bool bOnline = Live && Live->IsOnline();
    // An empty function, not one that returns true: MakeNavItem reads it as no condition. This is
    // why QuickBack still works after the host is gone.
    const FMenuTest Always;
    const FMenuText NoHint;
    // Greys out entries whose click would have nothing to call.
    const FMenuTest HostAlive = [](const SZvkQuickMenu& Menu) { return !Menu.Host.expired(); };
    // Keeps the bare pointer, so pass string literals; text from a temporary string would be gone
    // by the time the label is read. The same holds for Window below.
    const auto Fixed = [](const char* Text) { return FMenuText([Text](const SZvkQuickMenu&) { return std::string(Text); }); };
    const auto Window = [](const char* Name) {
        return [Name](SZvkQuickMenu& Menu) {
            // The host is looked up at click time, so a click after it has gone does nothing.
            if (const auto Held = Menu.Host.lock())
                Held->OpenFrontEndWindow(Name);
        };
    };
    const FMenuTest OnlineNow = [](const SZvkQuickMenu& Menu) {
        const auto Held = Menu.Host.lock();
        return Held && Held->IsOnline();
    };
    // QuickSpectate's visibility test captures this by value, because that test outlives the
    // present function.
    const FMenuTest Spectating = [](const SZvkQuickMenu& Menu) {
        const auto Held = Menu.Host.lock();
        return Held && Held->IsSpectating();
    };
    const auto Section = [&](const char* Caption) {
        // The first caption, added to an empty list, gets no gap above it; later ones get 2.
        const float Top = List->GetSlotCount() > 0 ? 2.0f : 0.0f;
        List->AddSlot(ZvkMakeText(std::string(Caption), 12.0f, true, "Muted")).Pad({12.0f, Top, 12.0f, 0.0f});
    };
    // A fixed height keeps the list's rows even whichever entries are collapsed.
    const auto Row = [&](std::shared_ptr<hv::Widget> Entry) {
        auto Box = hv::MakeWidget<hv::SizeBox>(Entry);
        Box->HeightOverride = 38.0f;
        // The box has to collapse along with its entry, or its fixed height would leave an empty
        // 38-unit gap in the list.
        Box->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Held = std::weak_ptr<hv::Widget>(Entry)] {
            const auto Shown = Held.lock();
            return Shown && Shown->GetVisibility() == hv::Visibility::Collapsed ? hv::Visibility::Collapsed : hv::Visibility::Visible;
        });
        List->AddSlot(Box);
    };

    Section("Race");
    Row(MakeNavItem(
        "QuickBack", "flag", [](const SZvkQuickMenu& Menu) { return Menu.GetRaceItemLabel(); }, Fixed("Esc"), Always,
        [](SZvkQuickMenu& Menu) { Menu.GoBack(); }, true, Always));
    // Both "Select map" entries open the same window and differ in tag. An online session for
    // which MapSessions is false gets the voting entries instead.
    if (!bOnline)
        Row(MakeNavItem("QuickChangeMap", "map", Fixed("Select map"), NoHint, HostAlive, Window("local"), false, Always));
    else if (MapSessions())
        Row(MakeNavItem("QuickSelectMap", "map", Fixed("Select map"), NoHint, HostAlive, Window("local"), false, Always));
    else
    {
        Row(MakeNavItem(
            "QuickCallVote", "map", Fixed("Call vote"), NoHint, [](const SZvkQuickMenu& Menu) { return Menu.CanCallVote(); },
            [](SZvkQuickMenu& Menu) { Menu.ShowPage(EZvkQuickPage::CallVote); }, false, Always));
        // Serves as both the enabled and the visible test, so the Vote row takes up room only
        // while a vote is running.
        const FMenuTest Running = [](const SZvkQuickMenu& Menu) { return Menu.RunningVote() != nullptr; };
        Row(MakeNavItem(
            "QuickVote", "flag", Fixed("Vote"), Fixed("F1 / F2"), Running, [](SZvkQuickMenu& Menu) { Menu.ShowPage(EZvkQuickPage::Vote); }, false,
            Running));
    }
    // Visibility asks for an online host, while the enabled state asks for the feature as well. On
    // a server without Hide the entry therefore stays visible but greyed, and the tooltip gives
    // the reason.
    auto Hide = MakeNavItem(
        "QuickHide", "eye", Fixed("Hide from everyone"), [](const SZvkQuickMenu& Menu) { return Menu.GetHideStatusText(); },
        [](const SZvkQuickMenu& Menu) { return Menu.CanToggleHide(); }, [](SZvkQuickMenu& Menu) { Menu.ToggleHide(); }, false, OnlineNow);
    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    Hide->ToolTipText = hv::Attribute<std::string>::Bind([Self] {
        const auto Menu = Self.lock();
        return Menu ? Menu->GetHideToolTip() : std::string("Connect to a server to use Hide.");
    });
    Row(Hide);

    Section("Watch");
    if (bOnline)
    {
        // Spectate and Join race have opposite visibility tests, so one of them shows at a time
        // and switching sides needs no rebuild. If the host goes away, Spectate is the one left
        // showing, disabled by CanSpectate.
        Row(MakeNavItem(
            "QuickSpectate", "eye", Fixed("Spectate"), [](const SZvkQuickMenu& Menu) { return Menu.GetRacingCountText(); },
            [](const SZvkQuickMenu& Menu) { return Menu.CanSpectate(); },
            [](SZvkQuickMenu& Menu) {
                // Held keeps the host alive across both calls. The navigation test expects this
                // order, the switch first and then the close.
                if (const auto Held = Menu.Host.lock())
                {
                    Held->StartSpectating();
                    Held->CloseMenu();
                }
            },
            false, [Spectating](const SZvkQuickMenu& Menu) { return !Spectating(Menu); }));
        Row(MakeNavItem(
            "QuickJoin", "flag", Fixed("Join race"), NoHint, Spectating,
            [](SZvkQuickMenu& Menu) {
                if (const auto Held = Menu.Host.lock())
                {
                    Held->StopSpectating();
                    Held->CloseMenu();
                }
            },
            false, Spectating));
    }
    // Built offline too, and collapsed until OnlineNow holds, so it can appear without the list
    // being rebuilt.
    Row(MakeNavItem(
        "QuickWatch", "film", Fixed("Live streaming"), [](const SZvkQuickMenu& Menu) { return Menu.GetLiveCountText(); }, OnlineNow,
        [](SZvkQuickMenu& Menu) { Menu.ShowPage(EZvkQuickPage::LiveStreaming); }, false, OnlineNow));
    Row(MakeNavItem(
        "QuickDemos", "film", Fixed("My demos"), [](const SZvkQuickMenu& Menu) { return Menu.GetPersonalBestText(); }, HostAlive, Window("demos"),
        false, Always));

    Section("Desktop");
    Row(MakeNavItem(
        "QuickServers", "globe", Fixed("Server list"), [](const SZvkQuickMenu& Menu) { return Menu.GetServersOnlineText(); }, HostAlive,
        Window("servers"), false, Always));
    // Goes through the host's own OpenRecordBook call, not through a named window like its
    // neighbours.
    Row(MakeNavItem(
        "QuickDatabase", "sdb_board", Fixed("Record Book"), NoHint, HostAlive,
        [](SZvkQuickMenu& Menu) {
            if (const auto Held = Menu.Host.lock())
                Held->OpenRecordBook();
        },
        false, Always));
    Row(MakeNavItem("QuickMusic", "note", Fixed("HalvAmp"), NoHint, HostAlive, Window("music"), false, Always));
    Row(MakeNavItem("QuickSettings", "gear", Fixed("Settings\xE2\x80\xA6"), NoHint, HostAlive, Window("options"), false, Always));
    Row(MakeNavItem("QuickPlayer", "person", Fixed("Player\xE2\x80\xA6"), NoHint, HostAlive, Window("player"), false, Always));
    Row(MakeNavItem(
        "QuickConsole", "term", Fixed("Console"), Fixed("~"), HostAlive,
        [](SZvkQuickMenu& Menu) {
            if (const auto Held = Menu.Host.lock())
            {
                // The menu closes before the console opens, and the navigation test checks for
                // that order.
                Held->CloseMenu();
                Held->OpenConsole();
            }
        },
        false, Always));
    return List;
}
