/*
 * Builds the quick menu's footer and the question asked before quitting, along with the texts they
 * show. The two text functions accept a null host and are bound into the widgets, so server name,
 * roster and ping stay current while the menu is open; the choice of leave button is made once,
 * during the build. The footer's quit button merely switches the page to Quit, which makes the
 * veil with the question visible. From there the player either quits through the host or returns
 * to the race page.
 */
#include "Game/QuickMenu/Public/ZvkQuickMenu.h"

#include "Game/Desktop/Public/ZvkWindowChrome.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <cstdio>

namespace
{
// Button text with a half-transparent black shadow one unit below it.
std::shared_ptr<hv::TextBlock> FooterLabel(const std::string& Text, float Px)
{
    auto Label = ZvkMakeText(Text, Px, false, "ButtonText");
    Label->ShadowOffset = hv::UiVec{0.0f, 1.0f};
    Label->ShadowColor = ZvkUiDisplayColor(ZvkCachedCssColor("rgba(0,0,0,.5)"));
    return Label;
}
}

// No host, an offline host and an online host without a client all read as a local session.
// Otherwise the parts are joined in a fixed order and those with nothing to say are left out:
// "Frost Yard", 5 players, a limit of 16 and a ping of 31 give "Frost Yard · 5 / 16 · 31 ms".
std::string ZvkQuickSessionText(const IZvkQuickMenuHost* Host)
{
    const FZvkLobbyClient* Client = Host && Host->IsOnline() ? Host->GetLobbyClient() : nullptr;
    if (!Client)
        return "Local session";
    std::string Text = Client->GetServerName().empty() ? std::string("Online session") : Client->GetServerName();
    // Holds one numeric part at a time; two ints of at most 11 characters and the fixed words stay
    // well below 64 bytes. The server name goes straight into the string, so its length does not
    // matter here.
    char Part[64];
    const int32_t Count = int32_t(Client->Players.size());
    // An empty roster drops the seats altogether instead of showing 0 / 16.
    if (Count > 0)
    {
        // A limit below 1 counts as none, and the text then gives just the number of players
        // present.
        if (Client->MaxPlayers >= 1)
            std::snprintf(Part, sizeof Part, " \xC2\xB7 %d / %d", Count, int(Client->MaxPlayers));
        else
            std::snprintf(Part, sizeof Part, " \xC2\xB7 %d here", Count);
        Text += Part;
    }
    // A negative value means there is no ping to show; 0 is a valid one and is printed.
    if (Client->GetLastPingMs() >= 0)
    {
        std::snprintf(Part, sizeof Part, " \xC2\xB7 %d ms", int(Client->GetLastPingMs()));
        Text += Part;
    }
    return Text;
}

std::string ZvkQuitNoteText(const IZvkQuickMenuHost* Host)
{
    // Stored as a std::string first, because the + below could not join two plain literals.
    std::string Note = Host && Host->IsOnline() ? "You will leave the server. " : "";
    return Note + "Your times, ghosts and settings are already saved.";
}

// OnClick gets the menu as an argument, locked for the length of the call, so the callers' lambdas
// need to capture nothing. If the menu is gone, the click does nothing.
std::shared_ptr<hv::Widget> SZvkQuickMenu::MakeFooterButton(const std::string& Tag, const std::string& Icon, const std::string& Label, float Width,
                                                            std::function<void(SZvkQuickMenu&)> OnClick)
{
    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    auto IconBox = hv::MakeWidget<hv::SizeBox>(SZvkIcon::Make(Icon, 24.0f));
    IconBox->WidthOverride = 24.0f;
    IconBox->HeightOverride = 24.0f;
    IconBox->Padding = hv::UiMargin{-3.0f, -3.0f, -3.0f, -3.0f};
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(IconBox).Align(hv::HAlign::Fill, hv::VAlign::Center);
    Row->AddSlot(FooterLabel(Label, 14.0f)).Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({8.0f, 0.0f, 0.0f, 0.0f});
    auto Button = ZvkMakeButton(Tag, Row, [Self, OnClick] {
        if (const auto Menu = Self.lock())
            OnClick(*Menu);
    });
    auto Box = hv::MakeWidget<hv::SizeBox>(Button);
    // A fixed width, independent of how long the label is.
    Box->WidthOverride = Width;
    return Box;
}

// Lays out the session pill on the left and the two buttons on the right.
std::shared_ptr<hv::Widget> SZvkQuickMenu::BuildSessionFooter()
{
    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    auto PillRow = hv::MakeWidget<hv::HorizontalBox>();
    PillRow->AddSlot(ZvkMakeSkinImage(std::string("green"))).Align(hv::HAlign::Fill, hv::VAlign::Center);
    auto Text = ZvkMakeText(hv::Attribute<std::string>::Bind([Self] {
                                const auto Menu = Self.lock();
                                const auto Live = Menu ? Menu->Host.lock() : nullptr;
                                // Live may be null here; ZvkQuickSessionText then gives its local
                                // wording.
                                return ZvkQuickSessionText(Live.get());
                            }),
                            13.0f, false, "StatusText");
    Text->Tag = "QuickSessionText";
    PillRow->AddSlot(Text).Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({8.0f, 0.0f, 0.0f, 0.0f});
    SZvkBevelBox::FArguments Pill;
    Pill.Bevel = uint8_t{7};
    Pill.Padding = hv::UiMargin{10.0f, 0.0f, 10.0f, 0.0f};
    Pill.Content = PillRow;
    auto PillBox = hv::MakeWidget<hv::SizeBox>(SZvkBevelBox::Make(std::move(Pill)));
    PillBox->Tag = "QuickLive";
    PillBox->HeightOverride = 30.0f;

    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(PillBox).Align(hv::HAlign::Fill, hv::VAlign::Center);
    // An empty box that takes all the spare width and so pushes the buttons to the right edge.
    Row->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill(1.0f);
    // Fixed for this opening: the menu is made anew each time it opens.
    const auto Live = Host.lock();
    if (Live && Live->IsOnline())
        Row->AddSlot(MakeFooterButton("QuickLeave", "door0", "Leave server", 152.0f,
                                      [](SZvkQuickMenu& Menu) {
                                          // Locked again at the click, since the host may have
                                          // gone after the footer was built.
                                          if (const auto Held = Menu.Host.lock())
                                              Held->LeaveServer();
                                      }))
            .Align(hv::HAlign::Fill, hv::VAlign::Center);
    else
        Row->AddSlot(MakeFooterButton("QuickMainMenu", "door0", "Leave race", 137.0f,
                                      [](SZvkQuickMenu& Menu) {
                                          if (const auto Held = Menu.Host.lock())
                                              Held->LeaveRace();
                                      }))
            .Align(hv::HAlign::Fill, hv::VAlign::Center);
    // Quits nothing by itself: it opens the question, and the host is asked to quit only from
    // there.
    Row->AddSlot(MakeFooterButton("QuickQuit", "quit", "Quit game\xE2\x80\xA6", 143.0f, [](SZvkQuickMenu& Menu) { Menu.ShowPage(EZvkQuickPage::Quit); }))
        .Align(hv::HAlign::Fill, hv::VAlign::Center)
        .Pad({8.0f, 0.0f, 0.0f, 0.0f});
    auto Foot = hv::MakeWidget<hv::SizeBox>(Row);
    Foot->Tag = "QuickFoot";
    Foot->HeightOverride = 44.0f;
    return Foot;
}

// Wraps a fixed window in a veil over the menu. Its visibility follows Page, so once built it can
// be shown and dismissed any number of times without another build.
std::shared_ptr<hv::Widget> SZvkQuickMenu::BuildQuitConfirmation()
{
    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    // Shared by the Cancel button and the window's close button, so both leave the question in the
    // same way.
    const auto Back = [Self] {
        if (const auto Menu = Self.lock())
            Menu->ShowPage(EZvkQuickPage::Race);
    };
    auto Words = hv::MakeWidget<hv::VerticalBox>();
    Words->AddSlot(ZvkMakeText(std::string("Quit Halvorinth?"), 15.0f, true, "Ink"));
    auto Note = ZvkMakeText(hv::Attribute<std::string>::Bind([Self] {
                                const auto Menu = Self.lock();
                                const auto Live = Menu ? Menu->Host.lock() : nullptr;
                                return ZvkQuitNoteText(Live.get());
                            }),
                            13.0f, false, "Muted");
    Note->Tag = "QuitNote";
    // The online note is a sentence longer than the offline one and has to wrap beside the icon.
    Note->bAutoWrapText = true;
    Words->AddSlot(Note).Pad({0.0f, 4.0f, 0.0f, 0.0f});
    auto Message = hv::MakeWidget<hv::HorizontalBox>();
    Message->AddSlot(SZvkIcon::Make("quit", 40.0f)).Align(hv::HAlign::Fill, hv::VAlign::Top).Pad({0.0f, 0.0f, 14.0f, 0.0f});
    Message->AddSlot(Words).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Top);

    // Gives both buttons the same width although their labels differ in length.
    const auto Sized = [](std::shared_ptr<hv::Widget> Button) {
        auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Button));
        Box->WidthOverride = 96.0f;
        return Box;
    };
    auto Buttons = hv::MakeWidget<hv::HorizontalBox>();
    Buttons->AddSlot(Sized(ZvkMakeTextButton("QuitYes", std::string("Quit"),
                                             [Self] {
                                                 const auto Menu = Self.lock();
                                                 // The host is looked up at the click; without a menu
                                                 // or a host the button does nothing.
                                                 if (const auto Live = Menu ? Menu->Host.lock() : nullptr)
                                                     Live->QuitGame();
                                             },
                                             1)))
        .Pad({0.0f, 0.0f, 8.0f, 0.0f});
    Buttons->AddSlot(Sized(ZvkMakeTextButton("QuitNo", std::string("Cancel"), Back, 0)));

    auto Body = hv::MakeWidget<hv::VerticalBox>();
    Body->AddSlot(Message).Fill(1.0f).Pad({10.0f, 10.0f, 8.0f, 0.0f});
    Body->AddSlot(Buttons).Align(hv::HAlign::Right, hv::VAlign::Fill).Pad({0.0f, 6.0f, 8.0f, 8.0f});

    SZvkWindow::FArguments Window;
    // The window's parts take their tags from this id, such as Win.SessionQuit.Close for the close
    // button.
    Window.WindowId = "Win.SessionQuit";
    Window.Title = std::string("Quit Halvorinth");
    Window.Icon = std::string("quit");
    // The window keeps its place and size, so moving, minimizing, maximizing and the size grip are
    // all switched off.
    Window.CanMove = false;
    Window.ShowMinimize = Window.ShowMaximize = false;
    Window.ShowSizeGrip = false;
    Window.OnClose.Bind(Back);
    Window.Content = Body;
    auto Sized420 = hv::MakeWidget<hv::SizeBox>(SZvkWindow::Make(std::move(Window)));
    Sized420->WidthOverride = 420.0f;
    Sized420->HeightOverride = 190.0f;

    auto Veil = hv::MakeWidget<hv::Border>(Sized420);
    Veil->Tag = "QuickQuitConfirm";
    // Plain white, which leaves the colour and the opacity of .35 to the tint below.
    Veil->Background = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
    Veil->BackgroundTint = ZvkUiDisplayColor(ZvkCachedCssColor("rgba(7,8,11,.35)"));
    // Centring keeps the window at its own 420 by 190 in the middle while the veil covers the area
    // around it.
    Veil->HorizontalAlignment = hv::HAlign::Center;
    Veil->VerticalAlignment = hv::VAlign::Center;
    // Tied to Page alone, so whatever changes the page, be it a button or a key, also shows or
    // removes the question.
    Veil->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Self] {
        const auto Menu = Self.lock();
        return Menu && Menu->Page == EZvkQuickPage::Quit ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });
    return Veil;
}
