// The Servers page's widgets. Nothing shown is copied: every text, colour
// and state is a getter over the list, the browser's entries and the host.
#include "Game/MainMenu/Servers/ZvkServersPage.h"

#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/MainMenu/Public/ZvkCountryFlag.h"
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"
#include "Game/MainMenu/Public/ZvkMenuThemeColors.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Panels/ZvkScaleBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>

namespace
{
const char* const Dash = "\xE2\x80\x94";
// The page looks for changes ten times a second and not at every frame.
constexpr double PollSeconds = 0.1;

// Callers pass -1 for a side they do not fix, which leaves that side to the layout.
std::shared_ptr<hv::SizeBox> Boxed(std::shared_ptr<hv::Widget> Content, float Width, float Height = -1.0f)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->WidthOverride = Width;
    Box->HeightOverride = Height;
    return Box;
}

// The 9 units on each side match the padding of the sort headers, so texts start right under their
// labels. Width must equal that of the column's header.
std::shared_ptr<hv::Widget> Cell(std::shared_ptr<hv::Widget> Content, float Width)
{
    auto Box = Boxed(std::move(Content), Width);
    Box->Padding = hv::UiMargin(9.0f, 0.0f, 9.0f, 0.0f);
    return Box;
}

std::shared_ptr<hv::TextBlock> CutText(hv::Attribute<std::string> Text, float Px, bool bBold, std::string_view Color)
{
    auto Block = ZvkMakeText(std::move(Text), Px, bBold, Color);
    Block->bEllipsisOnOverflow = true;
    return Block;
}

// Shown parts let the mouse through, so a click on a text or tag inside a row reaches the row
// itself. Don't use this for anything that holds buttons or fields.
hv::Visibility ShownIf(bool bShown, hv::Visibility Otherwise = hv::Visibility::Collapsed)
{
    return bShown ? hv::Visibility::HitTestInvisible : Otherwise;
}
}

// Builds no widgets, because the Build methods call shared_from_this, which works only once a
// shared pointer owns the page. Create the page through Make, which does both steps.
SZvkServersPage::SZvkServersPage(FArguments InArguments)
    : Host(std::move(InArguments.Host)), IsSettingsDirty(std::move(InArguments.IsSettingsDirty)), WindowWidth(std::move(InArguments.WindowWidth)),
      JoinAddress(ZvkDirectAddressInput(InArguments.JoinAddress)), JoinPort(InArguments.JoinPort)
{
    Tag = "MenuServers";
}

std::shared_ptr<SZvkServersPage> SZvkServersPage::Make(FArguments Arguments)
{
    auto Page = hv::MakeWidget<SZvkServersPage>(std::move(Arguments));
    // A stale list is asked for again when the page opens.
    if (FZvkServerBrowser* Live = Page->MutableBrowser(); Live && !Live->IsRefreshing() && Live->SecondsSinceRefresh() > 60.0)
        Live->Refresh();

    auto Lists = hv::MakeWidget<hv::VerticalBox>();
    Lists->AddSlot(Page->BuildServerListPane());
    Lists->AddSlot(Page->BuildPlayersPane()).Pad(hv::UiMargin(0.0f, 10.0f, 0.0f, 0.0f)).Fill();
    auto Body = hv::MakeWidget<hv::HorizontalBox>();
    Body->AddSlot(Lists).Fill().Pad(hv::UiMargin(0.0f, 0.0f, 10.0f, 0.0f));
    auto DetailsBox = hv::MakeWidget<hv::SizeBox>(Page->BuildDetails());
    // The page owns its widgets, so a getter that held the page strongly would form a ring and
    // neither would be freed. The getters here lock a weak pointer and give a plain fallback once
    // the page is gone.
    std::weak_ptr<SZvkServersPage> Weak = Page;
    DetailsBox->WidthOverride = hv::Attribute<float>::Bind([Weak] {
        const auto Live = Weak.lock();
        return Live ? Live->DetailsWidth() : 400.0f;
    });
    Body->AddSlot(DetailsBox);
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(Boxed(Page->BuildToolRow(), -1.0f, 26.0f));
    Column->AddSlot(Body).Pad(hv::UiMargin(0.0f, 8.0f, 0.0f, 0.0f)).Fill();
    Page->SetContent(Column);
    Page->Padding = hv::UiMargin(16.0f);

    // Remembering the revision now spares the first poll a second rebuild of the rows made just
    // below.
    if (const FZvkServerBrowser* Live = Page->Browser())
        Page->LastRevision = Live->GetRevision();
    // Comes after the panes are built, since it needs the list view to show the selection.
    Page->RefreshServerRows();
    // RefreshServerRows rebuilds the players only when the key changes, so the first player list
    // is asked for here whatever happened there.
    Page->RebuildPlayers();
    Page->LastKey = Page->List.SelectedKey();
    return Page;
}

// One method makes both status texts. The choice is fixed at creation, while the text itself is
// read anew through the browser.
std::shared_ptr<hv::Widget> SZvkServersPage::MakeStatusText(bool bRefreshed)
{
    std::weak_ptr<SZvkServersPage> Weak = std::static_pointer_cast<SZvkServersPage>(shared_from_this());
    auto Text = ZvkMakeText(hv::Attribute<std::string>::Bind([Weak, bRefreshed] {
        const auto Live = Weak.lock();
        const FZvkServerBrowser* Found = Live ? Live->Browser() : nullptr;
        return bRefreshed ? ZvkServerRefreshedText(Found) : ZvkServerCountText(Found);
    }), 13.0f, false, "StatusText");
    Text->Tag = bRefreshed ? "ServerRefreshed" : "ServerCount";
    return Text;
}

// Points into the browser's own storage, so use it at once and don't keep it past a call that may
// change the entries.
const FZvkServerEntries* SZvkServersPage::Entries() const
{
    const FZvkServerBrowser* Live = Browser();
    return Live ? &Live->GetServers() : nullptr;
}

const FZvkServerBrowser* SZvkServersPage::Browser() const
{
    return MutableBrowser();
}

// Null when the host is gone or has no browser. Callers must check, and the text helpers take null
// as the sign to show their fallback.
FZvkServerBrowser* SZvkServersPage::MutableBrowser() const
{
    const std::shared_ptr<IZvkMainMenuHost> Live = Host.lock();
    // The host keeps the browser alive for the frame.
    return Live ? Live->GetServerBrowser().get() : nullptr;
}

// Online alone is not enough: the host must also name the server. If it cannot, the result matches
// no server, so no row is marked as joined.
FZvkJoinedServer SZvkServersPage::Joined() const
{
    FZvkJoinedServer Joined;
    if (const std::shared_ptr<IZvkMainMenuHost> Live = Host.lock(); Live && Live->IsOnline())
        Joined.bOnline = Live->GetRememberedServer(Joined.Host, Joined.Port);
    return Joined;
}

// A negative LastPoll means no poll has run yet, so the first tick polls at once. After that, with
// a last poll at 5.00, a tick at 5.05 is skipped.
void SZvkServersPage::Tick(const hv::UiGeometry&, double Now, float)
{
    if (LastPoll >= 0.0 && Now - LastPoll < PollSeconds)
        return;
    LastPoll = Now;
    Poll();
}

// Carries the browser's news to the page. A new revision rebuilds the rows, and a changed key
// alone rebuilds just the players. Without a browser the revision counts as 0, so losing the
// browser shows up as a change and empties the list.
void SZvkServersPage::Poll()
{
    const FZvkServerBrowser* Live = Browser();
    const int32_t Revision = Live ? Live->GetRevision() : 0;
    bool bPlayersChanged = false;
    if (Revision != LastRevision)
    {
        LastRevision = Revision;
        RefreshServerRows();
        // Set even if the same server stays selected, because its players may be what changed.
        bPlayersChanged = true;
    }
    else
        bPlayersChanged = !hv::ZvkEqualsIgnoreCase(List.SelectedKey(), LastKey);
    if (bPlayersChanged)
        RebuildPlayers();
    // Read again at the end, because RefreshServerRows may have moved the selection.
    LastKey = List.SelectedKey();
}

// Changes the data first and then asks the view to draw again. The view does not exist until its
// pane is built, hence the check.
void SZvkServersPage::RebuildPlayers()
{
    List.RebuildPlayers(Entries());
    if (PlayerListView)
        PlayerListView->RequestRefresh();
}

// The order matters: the rows are rebuilt, the selection is settled against the new rows, the view
// is told to refresh, and only then is the index set, which counts in the new rows. Call this
// after any change to the filters, the sort or the entries.
void SZvkServersPage::RefreshServerRows()
{
    // The key as it was, to tell at the end whether the selection moved to another server.
    const std::string KeyBefore = List.SelectedKey();
    List.Rebuild(Entries(), Joined());
    const int32_t Select = List.KeepSelection(Entries());
    if (!ServerListView)
        return;
    ServerListView->RequestRefresh();
    // Marks the selection below as the program's own. Without it, a selection reported by the view
    // would pass for a click and query the server again, and each answer could set off the next
    // query. It must be reset straight after.
    bSelectingByProgram = true;
    if (Select >= 0)
        ServerListView->SetSelection(Select);
    else
        ServerListView->ClearSelection();
    bSelectingByProgram = false;
    // A filter may have hidden the selected server and moved the key, and then the players shown
    // belong to the wrong one.
    if (List.SelectedKey() != KeyBefore)
        RebuildPlayers();
}

// Takes both the user's clicks and the selections set by RefreshServerRows. An index outside the
// rows, such as that of a cleared selection, leaves the key alone, so a server that drops out for
// a moment can be selected again.
void SZvkServersPage::OnServerSelected(int32_t Index, bool bByUser)
{
    if (Index < 0 || Index >= static_cast<int32_t>(List.Rows.size()))
        return;
    // A copy, so the address stays good even if the rows are replaced during the calls below.
    const FZvkServerRow Row = *List.Rows[static_cast<size_t>(Index)];
    List.SelectedHost = Row.Host;
    List.SelectedPort = Row.Port;
    // Only a real click asks the server for fresh data; selections made by the program would do so
    // at every refresh.
    if (bByUser)
        if (FZvkServerBrowser* Live = MutableBrowser())
            Live->RequeryServer(Row.Host, Row.Port);
    RebuildPlayers();
}

// Three conditions: the server answered, its course is here or can be downloaded, and the player
// is not on it already. The join button and the double click share this test, so they agree on
// what can be joined.
bool SZvkServersPage::IsJoinable(const FZvkServerStatus* Entry) const
{
    return Entry && Entry->State == EZvkServerState::Answered && (Entry->bCourseOnThisPc || Entry->bCourseDownloadable) &&
           !Joined().Is(Entry->Host, Entry->Port);
}

void SZvkServersPage::OnServerDoubleClicked(int32_t Index)
{
    if (Index < 0 || Index >= static_cast<int32_t>(List.Rows.size()) || !Browser())
        return;
    // The row gives just the address. The entry is looked up now, so the test uses the server's
    // latest state and not the one at the time the row was drawn.
    const FZvkServerRow& Row = *List.Rows[static_cast<size_t>(Index)];
    const FZvkServerStatus* Entry = Browser()->FindServer(Row.Host, Row.Port);
    if (IsJoinable(Entry))
        Join(Entry->Host, Entry->Port);
}

// The join button, the double click and direct connect all end here, so the check for unsaved
// settings is made in one place. A refusal leaves a note under the buttons and keeps the address
// and port as they were.
void SZvkServersPage::Join(const std::string& JoinHost, int32_t Port)
{
    if (IsSettingsDirty && IsSettingsDirty())
    {
        Note = "Apply or discard your settings before joining a server.";
        bNoteIsError = true;
        return;
    }
    // The address is kept for later direct connects, cut like typed text so that it obeys the same
    // limit.
    JoinAddress = ZvkDirectAddressInput(JoinHost);
    JoinPort = Port;
    Note.clear();
    bNoteIsError = false;
    if (const std::shared_ptr<IZvkMainMenuHost> Live = Host.lock())
        Live->JoinServer(JoinHost, Port);
}

// Asks about the settings as well, so the button is greyed out where Join would only answer with a
// note.
bool SZvkServersPage::CanJoinSelected() const
{
    return IsJoinable(Selected()) && !(IsSettingsDirty && IsSettingsDirty());
}

// Looks the selected entry up again and does nothing if it is gone. The button's enabled state
// comes from CanJoinSelected, which holds the remaining conditions.
void SZvkServersPage::JoinSelected()
{
    if (const FZvkServerStatus* Entry = Selected())
        Join(Entry->Host, Entry->Port);
}

// Checks only what can be told while typing: a host to connect through, clean settings, some text,
// and not the current server. Whether the address is well formed is left to ConnectDirect, which
// can explain the problem.
bool SZvkServersPage::CanConnectDirect() const
{
    const std::shared_ptr<IZvkMainMenuHost> Live = Host.lock();
    return Live && !(IsSettingsDirty && IsSettingsDirty()) && !JoinAddress.empty() && !Joined().Is(JoinAddress, JoinPort);
}

// Parses into locals, so the typed address and port are not altered by a failed try. The error
// sentence goes straight into Note, and only the flag for its colour is left to set here.
void SZvkServersPage::ConnectDirect()
{
    std::string ServerHost;
    int32_t Port = 0;
    if (!ZvkResolveDirectConnect(JoinAddress, JoinPort, ServerHost, Port, Note))
    {
        bNoteIsError = true;
        return;
    }
    Join(ServerHost, Port);
}

// A new order moves the rows, so the selection has to be found again at its new index, which the
// refresh does.
void SZvkServersPage::ClickSortHeader(EZvkServerSortColumn Column)
{
    List.ClickHeader(Column);
    RefreshServerRows();
}

// If this hides the selected server, the refresh moves the selection to the first row, provided
// that server answered.
void SZvkServersPage::SetHideFull(bool bOn)
{
    List.bHideFull = bOn;
    RefreshServerRows();
}

void SZvkServersPage::SetShowEmpty(bool bOn)
{
    List.bShowEmpty = bOn;
    RefreshServerRows();
}

// Takes 38 percent of the window between 400 and 560: a window of 1200 gives 456, one of 1000
// would give 380 and gets 400. Without a width getter, 1480 gives 562.4 and so 560.
float SZvkServersPage::DetailsWidth() const
{
    const float Width = WindowWidth ? WindowWidth() : 1480.0f;
    return std::clamp(0.38f * Width, 400.0f, 560.0f);
}

std::shared_ptr<hv::Widget> SZvkServersPage::BuildToolRow()
{
    std::weak_ptr<SZvkServersPage> Weak = std::static_pointer_cast<SZvkServersPage>(shared_from_this());
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    auto RefreshContent = hv::MakeWidget<hv::HorizontalBox>();
    RefreshContent->AddSlot(SZvkIcon::Make("refresh", 18.0f)).Align(hv::HAlign::Left, hv::VAlign::Center).Pad(hv::UiMargin(0.0f, 0.0f, 6.0f, 0.0f));
    RefreshContent->AddSlot(ZvkMakeText(std::string("Refresh servers"), 14.0f, false, "ButtonText")).Align(hv::HAlign::Left, hv::VAlign::Center);
    Row->AddSlot(ZvkMakeButton(
        "RefreshServers", RefreshContent,
        FZvkClick([Weak] {
            if (const auto Live = Weak.lock())
                if (FZvkServerBrowser* Found = Live->MutableBrowser())
                    Found->Refresh();
        }),
        0, false, hv::Attribute<bool>::Bind([Weak] {
            // Disabled while a refresh runs, so a second one cannot be started on top of it.
            const auto Live = Weak.lock();
            return Live && Live->Browser() && !Live->Browser()->IsRefreshing();
        })));
    // Holds Row by reference, which is fine because it is called only inside this method. Don't
    // hand it to a widget.
    const auto Check = [&Row](std::shared_ptr<hv::Widget> Box) {
        Row->AddSlot(std::move(Box)).Align(hv::HAlign::Left, hv::VAlign::Center).Pad(hv::UiMargin(14.0f, 0.0f, 0.0f, 0.0f));
    };
    Check(ZvkMakeCheckBox(
        "ServerHideFull", hv::Attribute<bool>::Bind([Weak] { return Weak.lock() && Weak.lock()->List.bHideFull; }),
        [Weak](bool bOn) {
            if (const auto Live = Weak.lock())
                Live->SetHideFull(bOn);
        },
        std::string("Hide full")));
    Check(ZvkMakeCheckBox(
        "ServerShowEmpty", hv::Attribute<bool>::Bind([Weak] { return Weak.lock() && Weak.lock()->List.bShowEmpty; }),
        [Weak](bool bOn) {
            if (const auto Live = Weak.lock())
                Live->SetShowEmpty(bOn);
        },
        std::string("Show empty")));
    // An empty box that takes the spare width and so pushes the readout to the right edge.
    Row->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill();

    auto Readout = hv::MakeWidget<hv::HorizontalBox>();
    Readout->AddSlot(ZvkMakeSkinImage(hv::Attribute<std::string>::Bind([Weak] {
        const auto Live = Weak.lock();
        // Green from the first answer on, not when all servers have answered.
        return std::string(Live && ZvkCountAnsweredServers(Live->Browser()) >= 1 ? "green" : "off");
    }))).Align(hv::HAlign::Left, hv::VAlign::Center).Pad(hv::UiMargin(0.0f, 0.0f, 8.0f, 0.0f));
    auto Answered = ZvkMakeText(hv::Attribute<std::string>::Bind([Weak] {
        const auto Live = Weak.lock();
        return Live ? ZvkServerAnsweredText(Live->Browser()) : std::string("Server list unavailable");
    }), 14.0f, false, "ReadoutText");
    Answered->Tag = "ServerAnswered";
    Readout->AddSlot(Answered).Align(hv::HAlign::Left, hv::VAlign::Center);
    SZvkBevelBox::FArguments Field;
    Field.Bevel = uint8_t{6};
    Field.Fill = FZvkFill::Palette("Field");
    Field.Padding = hv::UiMargin(10.0f, 0.0f, 10.0f, 0.0f);
    Field.Content = Readout;
    auto Ro = SZvkBevelBox::Make(std::move(Field));
    Ro->Tag = "ServerAnsweredRo";
    Row->AddSlot(Ro);
    return Row;
}

// The label is copied into the getter, so it outlives the call, and the arrow follows the list's
// sort without rebuilding the header. The label is also part of the tag, so renaming a column
// renames its tag.
std::shared_ptr<hv::Widget> SZvkServersPage::BuildSortHeader(const std::string& Label, EZvkServerSortColumn Column, float Width)
{
    std::weak_ptr<SZvkServersPage> Weak = std::static_pointer_cast<SZvkServersPage>(shared_from_this());
    auto Text = ZvkMakeText(hv::Attribute<std::string>::Bind([Weak, Label, Column] {
        const auto Live = Weak.lock();
        return Live ? Live->List.HeaderText(Label, Column) : Label;
    }), 13.0f, false, "ReadoutText");
    SZvkBevelBox::FArguments Face;
    Face.Bevel = uint8_t{2};
    Face.Fill = FZvkFill::Gradient("MetalButton");
    Face.Padding = hv::UiMargin(9.0f, 0.0f, 9.0f, 0.0f);
    auto Centred = hv::MakeWidget<hv::VerticalBox>();
    Centred->AddSlot(Text).Align(hv::HAlign::Left, hv::VAlign::Center).Fill();
    Face.Content = Centred;
    // A bare button around the header's own face: the face fills the column.
    auto Button = hv::MakeWidget<SZvkKitButton>(Boxed(SZvkBevelBox::Make(std::move(Face)), Width, 26.0f));
    Button->Tag = "ServerSort_" + Label;
    // The bevelled face inside draws the header, so the button around it draws nothing and just
    // takes the click.
    Button->Style = ZvkInvisibleButtonStyle();
    Button->HorizontalAlignment = hv::HAlign::Fill;
    Button->VerticalAlignment = hv::VAlign::Fill;
    Button->OnClicked.Bind([Weak, Column] {
        if (const auto Live = Weak.lock())
            Live->ClickSortHeader(Column);
    });
    return Button;
}

// Stacks the headers over the list, with the empty text laid over the list. The widths of 135, 105
// and 90 are repeated in BuildServerRow and must be changed in both places.
std::shared_ptr<hv::Widget> SZvkServersPage::BuildServerListPane()
{
    std::weak_ptr<SZvkServersPage> Weak = std::static_pointer_cast<SZvkServersPage>(shared_from_this());
    auto Headers = hv::MakeWidget<hv::HorizontalBox>();
    Headers->AddSlot(BuildSortHeader("Server", EZvkServerSortColumn::Server, -1.0f)).Fill();
    Headers->AddSlot(BuildSortHeader("Country", EZvkServerSortColumn::Country, 135.0f));
    Headers->AddSlot(BuildSortHeader("Ping", EZvkServerSortColumn::Ping, 105.0f));
    Headers->AddSlot(BuildSortHeader("Players", EZvkServerSortColumn::Players, 90.0f));

    ServerListView = hv::MakeWidget<hv::ListView>();
    ServerListView->Tag = "ServerList";
    ServerListView->RowHeight = 50.0f;
    // The view draws no highlight of its own, because each row is given a getter for whether it is
    // selected and shows that itself.
    ServerListView->SelectedBrush = hv::UiBrush::NoDrawing();
    // The view asks for the count, so it follows Rows without being told the number. It still
    // needs RequestRefresh after a rebuild to make its rows anew.
    ServerListView->ItemCount = hv::Attribute<int32_t>::Bind([Weak] {
        const auto Live = Weak.lock();
        return Live ? static_cast<int32_t>(Live->List.Rows.size()) : 0;
    });
    ServerListView->OnGenerateRow = [Weak](int32_t Index) -> std::shared_ptr<hv::Widget> {
        const auto Live = Weak.lock();
        return Live ? Live->BuildServerRow(Index) : nullptr;
    };
    // The flag is read when the event arrives, not when it is bound, and this is how a click is
    // told from a selection set by the program.
    ServerListView->OnSelectionChanged.Bind([Weak](int32_t Index) {
        if (const auto Live = Weak.lock())
            Live->OnServerSelected(Index, !Live->bSelectingByProgram);
    });
    ServerListView->OnItemDoubleClicked.Bind([Weak](int32_t Index) {
        if (const auto Live = Weak.lock())
            Live->OnServerDoubleClicked(Index);
    });
    auto Empty = ZvkMakeText(hv::Attribute<std::string>::Bind([Weak] {
        const auto Live = Weak.lock();
        return ZvkServerListEmptyText(Live ? Live->Browser() : nullptr);
    }), 15.0f, false, "Muted");
    Empty->Tag = "ServerListEmpty";
    // Shown over the list whenever there are no rows, whether servers are still being sought, none
    // are listed or the filters hid them all.
    Empty->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Weak] {
        const auto Live = Weak.lock();
        return ShownIf(!Live || Live->List.Rows.empty());
    });
    auto ListOverlay = hv::MakeWidget<hv::Overlay>();
    ListOverlay->AddSlot(ServerListView);
    ListOverlay->AddSlot(Empty).Align(hv::HAlign::Center, hv::VAlign::Center);

    auto Pane = hv::MakeWidget<hv::VerticalBox>();
    Pane->AddSlot(Headers);
    Pane->AddSlot(ListOverlay).Fill();
    SZvkBevelBox::FArguments Frame;
    Frame.Bevel = uint8_t{6};
    Frame.Fill = FZvkFill::Palette("Pane");
    Frame.Content = Pane;
    auto Framed = Boxed(SZvkBevelBox::Make(std::move(Frame)), -1.0f);
    Framed->Tag = "ServerListPane";
    // Read again at each layout, so the pane grows with the rows and the players pane below, which
    // fills the rest, gives up the space.
    Framed->HeightOverride = hv::Attribute<float>::Bind([Weak] {
        const auto Live = Weak.lock();
        return ZvkServerListPaneHeight(Live ? Live->List.Rows.size() : 0);
    });
    return Framed;
}

// Builds one row whose texts are getters. Changes in the browser's data show up by themselves; the
// row is made again only when the list is refreshed.
std::shared_ptr<hv::Widget> SZvkServersPage::BuildServerRow(int32_t Index)
{
    if (Index < 0 || Index >= static_cast<int32_t>(List.Rows.size()))
        return nullptr;
    std::weak_ptr<SZvkServersPage> Weak = std::static_pointer_cast<SZvkServersPage>(shared_from_this());
    // Copied by value, since the getters outlive this call and the list may drop its row object
    // before the widget goes.
    const FZvkServerRow Row = *List.Rows[static_cast<size_t>(Index)];
    // Every getter finds the entry again: the browser may rebuild its rows.
    const auto Entry = [Weak, Row]() -> const FZvkServerStatus* {
        const auto Live = Weak.lock();
        const FZvkServerBrowser* Found = Live ? Live->Browser() : nullptr;
        return Found ? Found->FindServer(Row.Host, Row.Port) : nullptr;
    };
    const auto Answered = [Entry] {
        const FZvkServerStatus* Found = Entry();
        return Found && Found->State == EZvkServerState::Answered;
    };

    auto NameBox = hv::MakeWidget<hv::HorizontalBox>();
    auto Flag = SZvkCountryFlag::Make({hv::Attribute<std::string>::Bind([Entry] {
        const FZvkServerStatus* Found = Entry();
        return Found ? ZvkServerShownText(Found->Country, 2) : std::string();
    })});
    auto FlagBox = Boxed(Flag, 32.0f, 20.0f);
    // Hidden and not collapsed: the flag keeps its space, so the names of servers without a
    // country still line up with the others.
    FlagBox->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Entry] {
        const FZvkServerStatus* Found = Entry();
        return ShownIf(Found && !Found->Country.empty(), hv::Visibility::Hidden);
    });
    FlagBox->ToolTipText = hv::Attribute<std::string>::Bind([Entry] {
        const FZvkServerStatus* Found = Entry();
        return Found ? ZvkServerLocationLabel(ZvkServerShownText(Found->Country, 2)) : std::string();
    });
    NameBox->AddSlot(FlagBox).Align(hv::HAlign::Left, hv::VAlign::Center).Pad(hv::UiMargin(0.0f, 0.0f, 7.0f, 0.0f));
    auto Name = CutText(hv::Attribute<std::string>::Bind([Entry, Row] { return ZvkServerRowName(Entry(), Row); }), 17.0f, true, "Ink");
    Name->Tag = "ServerName";
    // A server that has not answered is muted, so its address does not look like a proper server
    // name.
    ZvkBindTextColor(*Name, [Answered] { return FZvkUiStyle::GetColor(Answered() ? "Ink" : "Muted"); });
    NameBox->AddSlot(Name).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center);
    SZvkBevelBox::FArguments TagFace;
    TagFace.Bevel = uint8_t{23};
    TagFace.Fill = FZvkFill(hv::LinearColor{0.0252f, 0.0497f, 0.0976f, 1.0f});
    TagFace.Padding = hv::UiMargin(6.0f, 0.0f, 6.0f, 0.0f);
    auto JoinedText = ZvkMakeText(std::string("Joined"), 12.0f, true, "Ink");
    ZvkBindTextColor(*JoinedText, [] { return hv::LinearColor{0.8070f, 0.8550f, 0.9216f, 1.0f}; });
    TagFace.Content = JoinedText;
    auto JoinedTag = Boxed(SZvkBevelBox::Make(std::move(TagFace)), -1.0f, 20.0f);
    JoinedTag->Tag = "ServerJoinedTag";
    // Asks the host each time, so the tag moves as soon as the player joins or leaves, without a
    // rebuild of the rows.
    JoinedTag->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Weak, Row] {
        const auto Live = Weak.lock();
        return ShownIf(Live && Live->Joined().Is(Row.Host, Row.Port));
    });
    NameBox->AddSlot(JoinedTag).Align(hv::HAlign::Left, hv::VAlign::Center).Pad(hv::UiMargin(7.0f, 0.0f, 0.0f, 0.0f));

    auto Country = CutText(hv::Attribute<std::string>::Bind([Entry] {
        const FZvkServerStatus* Found = Entry();
        return Found ? ZvkCountryName(ZvkServerShownText(Found->Country, 2)) : std::string(Dash);
    }), 15.0f, false, "Ink");
    Country->Tag = "RoomCountry";

    auto Ping = hv::MakeWidget<hv::HorizontalBox>();
    const auto PingOf = [Entry] { return ZvkServerRowPing(Entry()); };
    auto Bars = hv::MakeWidget<SZvkSkinImage>(SZvkSkinImage::FArguments{
        hv::Attribute<std::string>::Bind([PingOf] { return "T_Ping_" + std::to_string(std::max(1, ZvkPingBars(PingOf()))); }), {18.0f, 14.0f}, 1.0f});
    Bars->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([PingOf] { return ShownIf(PingOf() >= 0); });
    Ping->AddSlot(Bars).Align(hv::HAlign::Left, hv::VAlign::Center).Pad(hv::UiMargin(0.0f, 0.0f, 7.0f, 0.0f));
    auto PingText = ZvkMakeText(hv::Attribute<std::string>::Bind([PingOf] { return ZvkPingText(PingOf()); }), 17.0f, false, "Ink");
    PingText->Tag = "ServerPing";
    Ping->AddSlot(PingText).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Asking = ZvkMakeText(std::string("\xE2\x80\xA6"), 17.0f, false, "Ink");
    // The dots show only while the server is being asked, and vanish on an answer or a failure.
    Asking->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Entry] {
        const FZvkServerStatus* Found = Entry();
        return ShownIf(Found && Found->State == EZvkServerState::Waiting);
    });
    auto PingCell = hv::MakeWidget<hv::Overlay>();
    PingCell->AddSlot(Ping);
    PingCell->AddSlot(Asking).Align(hv::HAlign::Left, hv::VAlign::Center);

    auto Players = ZvkMakeText(hv::Attribute<std::string>::Bind([Entry] { return ZvkServerPlayersText(Entry()); }), 17.0f, false, "Ink");
    Players->Tag = "ServerPlayerCount";

    auto Line = hv::MakeWidget<hv::HorizontalBox>();
    // The name takes what the fixed columns leave, so a long name is cut with an ellipsis and does
    // not push the others aside.
    Line->AddSlot(NameBox).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center).Pad(hv::UiMargin(9.0f, 0.0f, 9.0f, 0.0f));
    Line->AddSlot(Cell(Country, 135.0f)).Align(hv::HAlign::Left, hv::VAlign::Center);
    Line->AddSlot(Cell(PingCell, 105.0f)).Align(hv::HAlign::Left, hv::VAlign::Center);
    Line->AddSlot(Cell(Players, 90.0f)).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Sized = Boxed(Line, -1.0f, 50.0f);
    Sized->Tag = ZvkMakeIndexedName("ServerRow", Index);
    // The view holds the rows, so the row holds the view weakly to avoid a ring.
    const std::weak_ptr<hv::ListView> View = ServerListView;
    return SZvkPlainRow::Make({Sized, hv::Attribute<bool>::Bind([View, Index] {
                                   const auto Live = View.lock();
                                   return Live && Live->IsSelected(Index);
                               }),
                               false});
}

std::shared_ptr<hv::Widget> SZvkServersPage::BuildPlayersPane()
{
    std::weak_ptr<SZvkServersPage> Weak = std::static_pointer_cast<SZvkServersPage>(shared_from_this());
    auto Headers = hv::MakeWidget<hv::HorizontalBox>();
    Headers->AddSlot(ZvkMakeHeaderBar(std::string("Player"), hv::HAlign::Left)).Fill();
    // The widths here must match those of the cells in BuildPlayerRow. The player's name has none
    // and fills the rest.
    for (const auto& [Label, Width] : {std::pair{"Map", 200.0f}, {"Style", 150.0f}, {"Best", 110.0f}, {"Ping", 100.0f}})
        Headers->AddSlot(Boxed(ZvkMakeHeaderBar(std::string(Label), hv::HAlign::Left), Width));

    PlayerListView = hv::MakeWidget<hv::ListView>();
    PlayerListView->Tag = "ServerPlayers";
    PlayerListView->RowHeight = 30.0f;
    PlayerListView->SelectedBrush = hv::UiBrush::NoDrawing();
    PlayerListView->ItemCount = hv::Attribute<int32_t>::Bind([Weak] {
        const auto Live = Weak.lock();
        return Live ? static_cast<int32_t>(Live->List.PlayerRows.size()) : 0;
    });
    PlayerListView->OnGenerateRow = [Weak](int32_t Index) -> std::shared_ptr<hv::Widget> {
        const auto Live = Weak.lock();
        return Live ? Live->BuildPlayerRow(Index) : nullptr;
    };
    // Shown only for a server that answered with no players. While it is waiting, has failed or
    // nothing is selected, the list stays blank, since the number of players is not known.
    auto Nobody = ZvkMakeText(std::string("No players in this room."), 15.0f, false, "Ink");
    Nobody->Tag = "ServerNoPlayers";
    Nobody->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Weak] {
        const auto Live = Weak.lock();
        const FZvkServerStatus* Entry = Live ? Live->Selected() : nullptr;
        return ShownIf(Entry && Entry->State == EZvkServerState::Answered && Live->List.PlayerRows.empty());
    });
    auto ListOverlay = hv::MakeWidget<hv::Overlay>();
    ListOverlay->AddSlot(PlayerListView);
    ListOverlay->AddSlot(Nobody).Align(hv::HAlign::Center, hv::VAlign::Center);
    auto Pane = hv::MakeWidget<hv::VerticalBox>();
    Pane->Tag = "ServerPlayersPane";
    Pane->AddSlot(Headers);
    Pane->AddSlot(ListOverlay).Fill();
    // The title follows the selection through its getter, so a new selection needs no rebuild of
    // the pane.
    auto Group = ZvkMakeGroupBox(hv::Attribute<std::string>::Bind([Weak] {
        const auto Live = Weak.lock();
        return ZvkServerPlayersTitle(Live ? Live->Selected() : nullptr);
    }), Pane);
    Group->Tag = "ServerPlayersGroup";
    return Group;
}

// Unlike a server row, this takes its texts once and binds no getters. That is enough because
// RebuildPlayers replaces the player rows and asks the view to make its widgets again.
std::shared_ptr<hv::Widget> SZvkServersPage::BuildPlayerRow(int32_t Index)
{
    if (Index < 0 || Index >= static_cast<int32_t>(List.PlayerRows.size()))
        return nullptr;
    const FServerPlayerRow Player = *List.PlayerRows[static_cast<size_t>(Index)];
    auto Line = hv::MakeWidget<hv::HorizontalBox>();
    auto Name = CutText(Player.Name, 15.0f, true, "NameInk");
    Name->Tag = "ServerPlayerName";
    Line->AddSlot(Name).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center).Pad(hv::UiMargin(9.0f, 0.0f, 9.0f, 0.0f));
    // The title is empty for map sessions, and the dash takes its place.
    Line->AddSlot(Cell(CutText(Player.CourseTitle.empty() ? std::string(Dash) : Player.CourseTitle, 15.0f, false, "NameInk"), 200.0f))
        .Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Style = hv::MakeWidget<hv::HorizontalBox>();
    auto Mode = ZvkMakeText(Player.bNoMode ? std::string(Dash) : ZvkReplaceStyleNamesForDisplay(Player.Mode), 15.0f, false, "NameInk");
    Mode->Tag = "ServerPlayerMode";
    Style->AddSlot(Mode).Align(hv::HAlign::Left, hv::VAlign::Center).Pad(hv::UiMargin(0.0f, 0.0f, 6.0f, 0.0f));
    const std::vector<std::string> Chips = ZvkServerModifierChips(Player.Modifiers);
    // The width is 17 a chip less one at the end: two chips take 33, three take 50. Without chips
    // no slot is added.
    if (!Chips.empty())
        Style->AddSlot(ZvkMakeModifierChips(Chips, 17.0f * static_cast<float>(Chips.size()) - 1.0f)).Align(hv::HAlign::Left, hv::VAlign::Center);
    Line->AddSlot(Cell(Style, 150.0f)).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Best = ZvkMakeText(ZvkServerPlayerBestText(Player), 15.0f, false, "NameInk");
    Best->Tag = "ServerPlayerBest";
    Line->AddSlot(Cell(Best, 110.0f)).Align(hv::HAlign::Left, hv::VAlign::Center);
    // The player rows carry no ping, so this column holds a dash to keep the line in step with its
    // headers.
    Line->AddSlot(Cell(ZvkMakeText(std::string(Dash), 15.0f, false, "NameInk"), 100.0f)).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Sized = Boxed(Line, -1.0f, 30.0f);
    Sized->Tag = ZvkMakeIndexedName("ServerPlayerRow", Index);
    // The fixed false means a player row is not drawn as selected; picking a player has no effect
    // on the page.
    return SZvkPlainRow::Make({Sized, false, true});
}

// Built once for the life of the page. What changes with the selection goes through the getter
// Entry or the page's own state, so a new selection shows up here without building anything again.
std::shared_ptr<hv::Widget> SZvkServersPage::BuildDetails()
{
    std::weak_ptr<SZvkServersPage> Weak = std::static_pointer_cast<SZvkServersPage>(shared_from_this());
    // The entry is looked up at each read and may be null, so each user of it must cope with null,
    // as the text helpers do. Don't keep the result between reads.
    const auto Entry = [Weak]() -> const FZvkServerStatus* {
        const auto Live = Weak.lock();
        return Live ? Live->Selected() : nullptr;
    };
    auto About = hv::MakeWidget<hv::VerticalBox>();
    auto Header = hv::MakeWidget<hv::HorizontalBox>();
    auto Flag = hv::MakeWidget<hv::DpiScaler>(SZvkCountryFlag::Make({hv::Attribute<std::string>::Bind([Entry] {
        const FZvkServerStatus* Found = Entry();
        return Found && Found->State == EZvkServerState::Answered ? ZvkServerShownText(Found->Country, 2) : std::string();
    })}));
    // A row boxes the flag at 32 by 20. Scaled by 1.875 that is 60 by 37.5, which suits the box of
    // 60 by 37 below.
    Flag->DpiScale = 1.875f;
    auto FlagBox = Boxed(Flag, 60.0f, 37.0f);
    // Here the flag collapses, so the two lines beside it move to the left edge; no column has to
    // line up as in the list.
    FlagBox->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Entry] {
        const FZvkServerStatus* Found = Entry();
        return ShownIf(Found && Found->State == EZvkServerState::Answered && !Found->Country.empty());
    });
    Header->AddSlot(FlagBox).Align(hv::HAlign::Left, hv::VAlign::Center).Pad(hv::UiMargin(0.0f, 0.0f, 14.0f, 0.0f));
    auto Lines = hv::MakeWidget<hv::VerticalBox>();
    auto Where = CutText(hv::Attribute<std::string>::Bind([Entry] { return ZvkServerWhereText(Entry()); }), 17.0f, true, "Ink");
    Where->Tag = "ServerWhere";
    auto Room = CutText(hv::Attribute<std::string>::Bind([Entry] { return ZvkServerRoomText(Entry()); }), 15.0f, false, "Muted");
    Room->Tag = "ServerAddressLine";
    Lines->AddSlot(Boxed(Where, -1.0f, 20.0f));
    Lines->AddSlot(Boxed(Room, -1.0f, 20.0f));
    Header->AddSlot(Lines).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center);
    About->AddSlot(Header);
    auto Stats = CutText(hv::Attribute<std::string>::Bind([Entry] { return ZvkServerStatsText(Entry()); }), 14.0f, false, "ReadoutText");
    Stats->Tag = "ServerStats";
    SZvkBevelBox::FArguments StatsFace;
    StatsFace.Bevel = uint8_t{6};
    StatsFace.Fill = FZvkFill::Palette("Field");
    StatsFace.Padding = hv::UiMargin(10.0f, 0.0f, 10.0f, 0.0f);
    auto StatsColumn = hv::MakeWidget<hv::VerticalBox>();
    StatsColumn->AddSlot(Stats).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center);
    StatsFace.Content = StatsColumn;
    auto StatsRo = SZvkBevelBox::Make(std::move(StatsFace));
    StatsRo->Tag = "ServerStatsRo";
    About->AddSlot(Boxed(StatsRo, -1.0f, 30.0f)).Pad(hv::UiMargin(0.0f, 12.0f, 0.0f, 0.0f));
    auto Course = ZvkMakeText(hv::Attribute<std::string>::Bind([Entry] { return ZvkServerCourseLineText(Entry()); }), 15.0f, false, "Ink");
    Course->Tag = "ServerDownload";
    // Some of these sentences are longer than the pane is wide, so they wrap and are not cut like
    // the lines above.
    Course->bAutoWrapText = true;
    ZvkBindTextColor(*Course, [Entry] {
        return ZvkServerCourseLineWarns(Entry()) ? ThemeColors::MenuDanger : hv::LinearColor{0.6724f, 0.7157f, 0.7835f, 1.0f};
    });
    // Looks at the block's own text, so an empty line takes no space and the rule for when there
    // is something to say stays in one place. The block is held weakly, because a strong pointer
    // to itself would keep it alive for good.
    Course->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Course = std::weak_ptr<hv::TextBlock>(Course)] {
        const auto Live = Course.lock();
        return Live && !Live->Text.Get().empty() ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });
    About->AddSlot(Course).Pad(hv::UiMargin(0.0f, 8.0f, 0.0f, 0.0f));
    auto AboutGroup = Boxed(ZvkMakeGroupBox(hv::Attribute<std::string>::Bind([Entry] { return ZvkServerAboutTitle(Entry()); }), About), -1.0f);
    AboutGroup->Tag = "ServerAboutGroup";

    // On the server the player is already on, the button reads "Connected", and CanJoinSelected
    // disables it through the same comparison.
    auto Join = ZvkMakeTextButton(
        "JoinServer", hv::Attribute<std::string>::Bind([Weak, Entry] {
            const auto Live = Weak.lock();
            const FZvkServerStatus* Found = Entry();
            return std::string(Live && Found && Live->Joined().Is(Found->Host, Found->Port) ? "Connected" : "Join server \xE2\x96\xB6");
        }),
        FZvkClick([Weak] {
            if (const auto Live = Weak.lock())
                Live->JoinSelected();
        }),
        8, false, hv::Attribute<bool>::Bind([Weak] { return Weak.lock() && Weak.lock()->CanJoinSelected(); }));
    Join->ToolTipText = hv::Attribute<std::string>::Bind([Weak, Entry] {
        const auto Live = Weak.lock();
        if (!Live)
            return std::string();
        // Unsaved settings come first, as in Join, so the tip names the obstacle that has to be
        // cleared before any server can be joined.
        if (Live->IsSettingsDirty && Live->IsSettingsDirty())
            return std::string("Apply or discard your settings before joining.");
        const FZvkServerStatus* Found = Entry();
        if (Found && Live->Joined().Is(Found->Host, Found->Port))
            return std::string("You are on this server.");
        return std::string("Join this server. Double-clicking a server joins it too.");
    });

    // Only flips a flag. The address group reads it through its visibility getter, so the fields
    // keep their text while hidden.
    auto Toggle = ZvkMakeTextButton(
        "ServerDirectToggle", hv::Attribute<std::string>::Bind([Weak] {
            const auto Live = Weak.lock();
            return std::string(Live && Live->bShowDirectConnect ? "Hide address fields" : "Direct connect\xE2\x80\xA6");
        }),
        FZvkClick([Weak] {
            if (const auto Live = Weak.lock())
                Live->bShowDirectConnect = !Live->bShowDirectConnect;
        }),
        2);
    auto Buttons = hv::MakeWidget<hv::HorizontalBox>();
    Buttons->AddSlot(Toggle);
    auto Leave = Boxed(ZvkMakeTextButton("ServerDisconnect", std::string("Leave server"), FZvkClick([Weak] {
                                             if (const auto Live = Weak.lock())
                                                 if (const std::shared_ptr<IZvkMainMenuHost> Front = Live->Host.lock())
                                                     Front->LeaveServer();
                                         }),
                                         2),
                       -1.0f);
    Leave->Padding = hv::UiMargin(8.0f, 0.0f, 0.0f, 0.0f);
    // Depends on being online alone, not on the selection, so the player can leave while looking
    // at another server.
    Leave->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Weak] {
        const auto Live = Weak.lock();
        const std::shared_ptr<IZvkMainMenuHost> Front = Live ? Live->Host.lock() : nullptr;
        return Front && Front->IsOnline() ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });
    Buttons->AddSlot(Leave);

    FZvkTextFieldArguments AddressArguments;
    AddressArguments.Tag = "LobbyAddress";
    // A starting value only; from here on the field reports its changes and JoinAddress follows
    // them.
    AddressArguments.Text = JoinAddress;
    AddressArguments.HintText = std::string("Server address");
    AddressArguments.OnTextChanged.Bind([Weak](const std::string& Text) {
        if (const auto Live = Weak.lock())
            Live->JoinAddress = ZvkDirectAddressInput(Text);
    });
    FZvkTextFieldArguments PortArguments;
    PortArguments.Tag = "LobbyPort";
    PortArguments.Text = std::to_string(JoinPort);
    PortArguments.HintText = std::string("Port");
    // The result is ignored on purpose of the rule for ports: text that is not a valid port leaves
    // JoinPort at its last good value. After 7777, an emptied field still means 7777.
    PortArguments.OnTextChanged.Bind([Weak](const std::string& Text) {
        if (const auto Live = Weak.lock())
            ZvkDirectPortInput(Text, Live->JoinPort);
    });
    auto Fields = hv::MakeWidget<hv::HorizontalBox>();
    Fields->AddSlot(ZvkMakeTextField(std::move(AddressArguments))).Fill().Pad(hv::UiMargin(0.0f, 0.0f, 8.0f, 0.0f));
    auto PortBox = Boxed(ZvkMakeTextField(std::move(PortArguments)), 100.0f);
    PortBox->Tag = "LobbyPortBox";
    Fields->AddSlot(PortBox).Pad(hv::UiMargin(0.0f, 0.0f, 8.0f, 0.0f));
    // Enabled by CanConnectDirect and read anew, so it reacts while the address is being typed.
    Fields->AddSlot(ZvkMakeTextButton("ServerConnect", std::string("Connect"), FZvkClick([Weak] {
                                          if (const auto Live = Weak.lock())
                                              Live->ConnectDirect();
                                      }),
                                      0, false, hv::Attribute<bool>::Bind([Weak] { return Weak.lock() && Weak.lock()->CanConnectDirect(); })));
    auto Direct = hv::MakeWidget<hv::VerticalBox>();
    Direct->AddSlot(Fields);
    auto AddressGroup = Boxed(ZvkMakeGroupBox(std::string("Direct connect"), Direct), -1.0f);
    AddressGroup->Tag = "ServerAddressGroup";
    AddressGroup->Padding = hv::UiMargin(0.0f, 8.0f, 0.0f, 0.0f);
    // Fully visible and not made by ShownIf, because the fields and the button inside must take
    // the mouse and the keyboard.
    AddressGroup->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Weak] {
        const auto Live = Weak.lock();
        return Live && Live->bShowDirectConnect ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });

    // The one place for messages from Join and ConnectDirect. It sits outside the address group,
    // so a refusal can be read even when the address fields are hidden.
    auto NoteText = ZvkMakeText(hv::Attribute<std::string>::Bind([Weak] {
        const auto Live = Weak.lock();
        return Live ? Live->Note : std::string();
    }), 14.0f, false, "Ink");
    NoteText->Tag = "ServerJoinNote";
    NoteText->bAutoWrapText = true;
    ZvkBindTextColor(*NoteText, [Weak] {
        const auto Live = Weak.lock();
        return Live && Live->bNoteIsError ? ThemeColors::MenuDanger : FZvkUiStyle::GetColor("Ink");
    });
    // Join clears the note once it goes ahead, and the line then collapses.
    NoteText->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Weak] {
        const auto Live = Weak.lock();
        return ShownIf(Live && !Live->Note.empty());
    });

    auto Motd = ZvkMakeText(hv::Attribute<std::string>::Bind([Entry] { return ZvkServerMotdText(Entry()); }), 15.0f, false, "Ink");
    Motd->Tag = "ServerMotdText";
    Motd->bAutoWrapText = true;
    Motd->LineHeightScale = 1.3745704f;
    ZvkBindTextColor(*Motd, [] { return hv::LinearColor{0.7913f, 0.8070f, 0.8388f, 1.0f}; });
    SZvkBevelBox::FArguments MotdFace;
    MotdFace.Bevel = uint8_t{6};
    MotdFace.Fill = FZvkFill::Palette("Field");
    MotdFace.Padding = hv::UiMargin(14.0f, 10.0f, 14.0f, 10.0f);
    MotdFace.Content = Motd;
    auto MotdBox = SZvkBevelBox::Make(std::move(MotdFace));
    MotdBox->Tag = "ServerMotd";
    auto MotdGroup = Boxed(ZvkMakeGroupBox(std::string("Message of the day"), MotdBox), -1.0f);
    MotdGroup->Tag = "ServerMotdGroup";
    MotdGroup->Padding = hv::UiMargin(0.0f, 10.0f, 0.0f, 0.0f);
    // Uses the cleaned text, so a message of nothing but blanks hides the whole group and leaves
    // no empty frame.
    MotdGroup->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Entry] {
        return ZvkServerMotdText(Entry()).empty() ? hv::Visibility::Collapsed : hv::Visibility::Visible;
    });

    // The order from top to bottom. The groups that collapse bring their gap as padding of their
    // own, so it disappears with them.
    auto Details = hv::MakeWidget<hv::VerticalBox>();
    Details->Tag = "ServerDetails";
    Details->AddSlot(AboutGroup).Pad(hv::UiMargin(0.0f, 2.0f, 0.0f, 0.0f));
    Details->AddSlot(Boxed(Join, -1.0f, 38.0f)).Pad(hv::UiMargin(0.0f, 8.0f, 0.0f, 0.0f));
    Details->AddSlot(Buttons).Pad(hv::UiMargin(0.0f, 8.0f, 0.0f, 0.0f));
    Details->AddSlot(AddressGroup);
    Details->AddSlot(NoteText).Pad(hv::UiMargin(0.0f, 8.0f, 0.0f, 0.0f));
    Details->AddSlot(MotdGroup);
    return Details;
}
