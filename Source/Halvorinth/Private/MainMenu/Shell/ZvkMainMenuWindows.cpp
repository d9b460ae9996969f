/*
 * Puts the menu's pages into windows of a window manager and keeps CurrentPage in step with what
 * happens to those windows. BuildMenuBar gives each slot empty holder widgets, opens its window in
 * the closed state and then listens to the manager's shown, closed and focused events. A page is
 * built into its holder when the window is shown, and slots from 1 up let it go again when the
 * window closes; SlotBuilt records which holders are filled. Closing goes through the manager,
 * whose closed event comes back to release the slot and choose the next current page. The lambdas
 * made here hold the menu weakly, and the status texts ask the host anew each time they are read.
 */
#include "Game/Desktop/Public/ZvkWindowLayer.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Slot 0 alone gets this order; the other menu windows get 0.
constexpr int32_t PlayTaskbarOrder = -30;
// Boards per course: four styles times four modifier sets.
constexpr int32_t BoardsPerCourse = 16;

// Only a count of exactly 1 takes the singular, so 0 gives "0 courses".
std::string Plural(int32_t Count, const char* One, const char* Many)
{
    return Count == 1 ? One : Many;
}

// An empty label is allowed: the Back entry passes one and shows a content widget of its own
// instead.
FZvkMenuItem Item(std::string Label, std::function<void()> Action, std::string Hint = {})
{
    FZvkMenuItem Made;
    Made.Label = std::move(Label);
    Made.Hint = std::move(Hint);
    Made.OnClicked.Bind(std::move(Action));
    return Made;
}

FZvkMenuItem Separator()
{
    FZvkMenuItem Made;
    Made.bSeparator = true;
    return Made;
}

// An empty box whose content can be swapped, so that a window or status field keeps the same
// widget while the page inside it comes and goes.
std::shared_ptr<hv::SizeBox> Holder()
{
    return hv::MakeWidget<hv::SizeBox>();
}
}

// Calls shared_from_this, so the menu must already be owned by a shared_ptr; it can't be called
// from the constructor.
void SZvkMainMenu::BuildMenuBar()
{
    // The holders are made before the manager is looked for. The methods that fill or clear them
    // therefore find them even when there is no host or no manager and no window is opened.
    for (int32_t Slot = 0; Slot < ZvkMenuSlotCount; ++Slot)
    {
        SlotContent[static_cast<size_t>(Slot)] = Holder();
        SlotHint[static_cast<size_t>(Slot)] = Holder();
    }
    MapStatusPanels = {Holder(), Holder()};
    ServerStatusPanels = {Holder(), Holder()};
    SettingsStatusPanel = Holder();

    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    const std::shared_ptr<FZvkWindowManager> Manager = Live ? Live->GetWindowManager() : nullptr;
    if (!Manager)
        return;
    WindowManager = Manager;
    // A strong pointer in the callbacks below would keep the menu alive for as long as the
    // callbacks exist.
    const std::weak_ptr<SZvkMainMenu> Weak = std::static_pointer_cast<SZvkMainMenu>(shared_from_this());
    for (int32_t Slot = 0; Slot < ZvkMenuSlotCount; ++Slot)
    {
        const FZvkMenuWindowSpec& Row = ZvkMenuWindowSpecOf(Slot);
        FZvkWindowSpec Spec;
        Spec.Id = Row.WindowId;
        Spec.Title = std::string(Row.Title);
        Spec.Icon = Row.Icon;
        Spec.Position = {Row.Left, Row.Top};
        Spec.Size = {Row.Width, Row.Height};
        // Bound rather than stored, so the size is worked out when it is read and can follow the
        // desktop's width. Row is captured as a copy, so the table's size still serves once the
        // menu is gone.
        Spec.LiveSize = hv::Attribute<FZvkDesktopPoint>::Bind([Weak, Slot, Row] {
            const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
            const FZvkMenuWindowSize Size = Menu ? Menu->ClampedWindowSize(Slot) : FZvkMenuWindowSize{Row.Width, Row.Height};
            return FZvkDesktopPoint{Size.Width, Size.Height};
        });
        Spec.Content = SlotContent[static_cast<size_t>(Slot)];
        Spec.Layer = WindowLayer;
        Spec.StatusFields = BuildStatusFields(Slot);
        Spec.Menus = BuildWindowMenus(Slot);
        // A menu that is gone no longer objects, so its window can still be closed.
        Spec.CanClose = [Weak, Slot] {
            const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
            return !Menu || Menu->CanCloseMenuWindow(Slot);
        };
        Spec.TaskbarOrder = Slot == 0 ? PlayTaskbarOrder : 0;
        // A window already held under this id would carry another spec with other callbacks, so it
        // is removed before the new one is opened.
        if (Manager->HasWindow(Spec.Id))
            Manager->RemoveWindow(Spec.Id);
        // Starting closed puts off the cost of the page: BuildSlot runs when the shown event
        // reaches OnMenuWindowShown.
        Manager->OpenWindow(Spec, EZvkWindowState::Closed);
    }
    // Turns a handler into a listener that does nothing once the menu is gone.
    const auto Forward = [Weak](void (SZvkMainMenu::*Handler)(const std::string&)) {
        return [Weak, Handler](const std::string& Id) {
            if (const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock())
                ((*Menu).*Handler)(Id);
        };
    };
    // The listeners are added after the loop, so removing and opening windows above does not call
    // them. The handles are stored in the order shown, closed, focused.
    WindowListenerHandles[0] = Manager->OnWindowShown.Add(Forward(&SZvkMainMenu::OnMenuWindowShown));
    WindowListenerHandles[1] = Manager->OnWindowClosed.Add(Forward(&SZvkMainMenu::OnMenuWindowClosed));
    WindowListenerHandles[2] = Manager->OnWindowFocused.Add(Forward(&SZvkMainMenu::OnMenuWindowActivated));
}

// Puts the holders themselves into the fields, so they must exist before this runs. BuildSlot and
// PlaceMapStatusTexts later change what is inside them without touching the window's spec.
std::vector<FZvkStatusField> SZvkMainMenu::BuildStatusFields(int32_t Slot)
{
    const std::weak_ptr<SZvkMainMenu> Weak = std::static_pointer_cast<SZvkMainMenu>(shared_from_this());
    // Makes a text that calls the getter on each read and uses the fallback once the menu is gone.
    // The fallback is captured as a bare pointer, so it has to be a string literal or something
    // that lives as long as the binding.
    const auto Text = [Weak](std::string (SZvkMainMenu::*Getter)() const, const char* Fallback) {
        return hv::Attribute<std::string>::Bind([Weak, Getter, Fallback] {
            const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
            return Menu ? ((*Menu).*Getter)() : std::string(Fallback);
        });
    };
    const auto Panel = [](std::shared_ptr<hv::Widget> Widget, bool bFill = false, std::string Tag = {}) {
        FZvkStatusField Field;
        Field.Widget = std::move(Widget);
        Field.Fill = bFill;
        Field.Tag = std::move(Tag);
        return Field;
    };
    switch (Slot)
    {
    case 0:
    {
        FZvkStatusField Courses;
        Courses.Text = Text(&SZvkMainMenu::CoursesStatusText, "");
        Courses.Fill = true;
        Courses.Tag = "PlayStatusCourses";
        auto Servers = ZvkMakeText(Text(&SZvkMainMenu::ServersStatusText, "Servers not checked yet"), 13.0f, false, "StatusText");
        Servers->Tag = "PlayStatusServers";
        auto Row = hv::MakeWidget<hv::HorizontalBox>();
        // The image name is bound like the text beside it, so the light follows the server counts
        // without the row being rebuilt.
        Row->AddSlot(ZvkMakeSkinImage(Text(&SZvkMainMenu::ServersStatusLight, "off"))).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({0.0f, 0.0f, 6.0f, 0.0f});
        Row->AddSlot(Servers).Align(hv::HAlign::Left, hv::VAlign::Center);
        return {Panel(SlotHint[0]), Courses, Panel(Row, false, "PlayStatusServersPanel")};
    }
    case 1:
        return {Panel(MapStatusPanels[0]), Panel(MapStatusPanels[1], true), Panel(SlotHint[1])};
    case 2:
        return {Panel(ServerStatusPanels[0]), Panel(ServerStatusPanels[1], true), Panel(SlotHint[2])};
    case 3:
    {
        FZvkStatusField Connection;
        Connection.Text = Text(&SZvkMainMenu::ConnectionStatusText, "Offline \xC2\xB7 local times");
        return {Panel(SlotHint[3], true), Connection};
    }
    // Slot 4 lands here. The hint index is fixed at 4, so a further slot would need a case of its
    // own.
    default:
        return {Panel(SettingsStatusPanel, true, "SettingsStatusPanel"), Panel(SlotHint[4], false, "SettingsEscPanel")};
    }
}

std::vector<FZvkWindowMenu> SZvkMainMenu::BuildWindowMenus(int32_t Slot)
{
    const std::weak_ptr<SZvkMainMenu> Weak = std::static_pointer_cast<SZvkMainMenu>(shared_from_this());
    const auto Page = [Weak](EZvkMenuPage Target) {
        return [Weak, Target] {
            if (const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock())
                Menu->SetPage(Target);
        };
    };
    // The host is looked up through the menu at the moment of the click, so the item does nothing
    // when either of them is gone.
    const auto Host = [Weak](void (IZvkMainMenuHost::*Action)()) {
        return [Weak, Action] {
            const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
            if (const std::shared_ptr<IZvkMainMenuHost> Live = Menu ? Menu->PinHost() : nullptr)
                ((*Live).*Action)();
        };
    };
    const std::function<void()> Quit = OnMenu(&SZvkMainMenu::ShowQuitDialog);

    FZvkWindowMenu First;
    if (Slot == 0)
    {
        First.Title = "Game";
        First.Items = {Item("Local race", Page(EZvkMenuPage::Local)), Item("Find servers", Page(EZvkMenuPage::Servers)),
                       Item("My demos", Page(EZvkMenuPage::Demos)), Separator(), Item("Quit game\xE2\x80\xA6", Quit)};
    }
    else
    {
        First.Title = "File";
        // The label stays empty because the wording can change while the window is open: the bound
        // text below asks BackItemText each time it is read.
        FZvkMenuItem Back = Item({}, OnMenu(&SZvkMainMenu::MenuBack), "Esc");
        Back.Tag = std::string(ZvkMenuWindowSpecOf(Slot).WindowId) + ".FileBack";
        auto BackText = ZvkMakeText(hv::Attribute<std::string>::Bind([Weak, Slot] {
                                        const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
                                        return Menu ? Menu->BackItemText(Slot) : std::string("Back to Play");
                                    }),
                                    14.0f, false, "MenuText");
        Back.Content = BackText;
        First.Items = {Back, Separator(), Item("Quit game\xE2\x80\xA6", Quit)};
    }
    // LastSettingsPage is read when the item is clicked. Page() would fix the target at the time
    // the menus are built.
    const auto Settings = [Weak] {
        if (const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock())
            Menu->SetPage(Menu->LastSettingsPage);
    };
    FZvkWindowMenu View{"View", {Item("Player\xE2\x80\xA6", Page(EZvkMenuPage::Character)), Item("Settings\xE2\x80\xA6", Settings)}};
    FZvkWindowMenu Help{"Help",
                        {Item("Keys", Page(EZvkMenuPage::Controls)), Item("Modifier legend", Host(&IZvkMainMenuHost::OpenModifierLegend), "F1"),
                         Item("About Halvorinth", Host(&IZvkMainMenuHost::OpenAboutBox))}};
    return {First, View, Help};
}

// The width is passed by pointer so that null can mean "no desktop known", which a width of 0
// could not say clearly.
FZvkMenuWindowSize SZvkMainMenu::ClampedWindowSize(int32_t Slot) const
{
    const FZvkMenuWindowSpec& Row = ZvkMenuWindowSpecOf(Slot);
    const std::shared_ptr<FZvkWindowManager> Manager = WindowManager.lock();
    if (!Manager)
        return ZvkClampedMenuWindowSize(Row, nullptr);
    const double DesktopWidth = Manager->GetDesktopSize().X;
    return ZvkClampedMenuWindowSize(Row, &DesktopWidth);
}

// Only slot 4 can refuse, and only while the settings are dirty. Asking then has a side effect:
// the close is handed to SetPendingAction, to be done later by ForceCloseSlotWindow, and false
// stops the present attempt.
bool SZvkMainMenu::CanCloseMenuWindow(int32_t Slot)
{
    if (Slot != 4 || !IsSettingsDirty())
        return true;
    const std::weak_ptr<SZvkMainMenu> Weak = std::static_pointer_cast<SZvkMainMenu>(shared_from_this());
    SetPendingAction([Weak] {
        if (const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock())
            Menu->ForceCloseSlotWindow(4);
    });
    return false;
}

// Needs the page to be built as well as the window state to be Open; any other state counts as not
// open, even while the page still exists.
bool SZvkMainMenu::IsSettingsWindowOpen() const
{
    const std::shared_ptr<FZvkWindowManager> Manager = WindowManager.lock();
    return SlotBuilt[4] && Manager && !bTornDown && Manager->GetWindowState(ZvkMenuWindowSpecOf(4).WindowId) == EZvkWindowState::Open;
}

// Does not release the slot itself. That is left to the manager's closed event, which arrives in
// OnMenuWindowClosed.
void SZvkMainMenu::ForceCloseSlotWindow(int32_t Slot)
{
    if (const std::shared_ptr<FZvkWindowManager> Manager = WindowManager.lock())
        Manager->CloseWindow(ZvkMenuWindowSpecOf(Slot).WindowId, true, false);
}

std::shared_ptr<hv::Widget> SZvkMainMenu::GetSlotContent(int32_t Slot) const
{
    return Slot >= 0 && Slot < ZvkMenuSlotCount ? SlotContent[static_cast<size_t>(Slot)] : nullptr;
}

// An index out of range reads the last slot: -1 and ZvkMenuSlotCount both give the page of slot
// ZvkMenuSlotCount - 1.
EZvkMenuPage SZvkMainMenu::GetSlotPage(int32_t Slot) const
{
    return SlotPage[static_cast<size_t>(Slot >= 0 && Slot < ZvkMenuSlotCount ? Slot : ZvkMenuSlotCount - 1)];
}

bool SZvkMainMenu::IsSlotBuilt(int32_t Slot) const
{
    return Slot >= 0 && Slot < ZvkMenuSlotCount && SlotBuilt[static_cast<size_t>(Slot)];
}

// Does no range check, so the caller must pass a valid slot. SlotPage has to name the wanted page
// beforehand, since the content is built from it; slot 0 has a fixed page and ignores it.
void SZvkMainMenu::BuildSlot(int32_t Slot)
{
    const size_t Index = static_cast<size_t>(Slot);
    SlotContent[Index]->SetContent(Slot == 0 ? BuildPlayPage() : BuildMenuPage(SlotPage[Index]));
    SlotHint[Index]->SetContent(BuildMenuHint(Slot));
    // Set after the content is made, so code that runs while the page is being built still sees
    // the slot as not built.
    SlotBuilt[Index] = true;
    ActiveSlot = static_cast<int8_t>(Slot);
    ActiveSlotContent = SlotContent[Index];
}

// False means that the panels have not been made yet and nothing was placed.
bool SZvkMainMenu::PlaceMapStatusTexts(std::shared_ptr<hv::Widget> First, std::shared_ptr<hv::Widget> Second)
{
    if (!MapStatusPanels[0] || !MapStatusPanels[1])
        return false;
    MapStatusPanels[0]->SetContent(std::move(First));
    MapStatusPanels[1]->SetContent(std::move(Second));
    return true;
}

// Slot 0 is turned away here, so the play page stays once it is built. A slot that is not built is
// skipped too, so a second call for the same slot does nothing.
void SZvkMainMenu::ReleaseWindowSlot(int32_t Slot)
{
    if (Slot < 1 || Slot >= ZvkMenuSlotCount || !SlotBuilt[static_cast<size_t>(Slot)])
        return;
    const size_t Index = static_cast<size_t>(Slot);
    // The flag goes down before the content is dropped, so code that runs while the widgets are
    // destroyed already sees the slot as released.
    SlotBuilt[Index] = false;
    SlotContent[Index]->SetContent(nullptr);
    SlotHint[Index]->SetContent(nullptr);
    // Slots 1, 2 and 4 have status panels besides their hint, and these must be emptied as well or
    // the old page's widgets would stay in them. Slot 3 shows a bound text, so it has nothing more
    // to clear.
    if (Slot == 1)
        for (const std::shared_ptr<hv::SizeBox>& Panel : MapStatusPanels)
            Panel->SetContent(nullptr);
    else if (Slot == 2)
        for (const std::shared_ptr<hv::SizeBox>& Panel : ServerStatusPanels)
            Panel->SetContent(nullptr);
    else if (Slot == 4)
        SettingsStatusPanel->SetContent(nullptr);
}

void SZvkMainMenu::CloseWindowSlot(int32_t Slot)
{
    if (Slot < 1 || Slot >= ZvkMenuSlotCount)
        return;
    const std::shared_ptr<FZvkWindowManager> Manager = WindowManager.lock();
    const std::string Id = ZvkMenuWindowSpecOf(Slot).WindowId;
    // In these cases the release is not left to a closed event: there is no manager, the menu is
    // torn down, or the window is closed already.
    if (!Manager || bTornDown || Manager->GetWindowState(Id) == EZvkWindowState::Closed)
    {
        ReleaseWindowSlot(Slot);
        return;
    }
    // The manager's closed event releases the slot.
    Manager->CloseWindow(Id, true, true);
}

// Closes slot 1 and then passes the focus on, first to the window remembered in MapWindowReturnId
// and otherwise to the frontmost visible one.
void SZvkMainMenu::CloseMapWindow()
{
    CloseWindowSlot(1);
    if (const std::shared_ptr<FZvkWindowManager> Manager = WindowManager.lock())
    {
        if (!MapWindowReturnId.empty() && Manager->IsWindowVisibleInMode(MapWindowReturnId))
            Manager->FocusWindow(MapWindowReturnId);
        else
        {
            // The order runs from back to front, so the search starts at its end. With A, B, C in
            // the list and C not visible, B gets the focus; with none visible, no window is
            // focused.
            const std::vector<std::string> Order = Manager->GetWindowZOrder();
            const auto Top = std::find_if(Order.rbegin(), Order.rend(), [&](const std::string& Id) { return Manager->IsWindowVisibleInMode(Id); });
            if (Top != Order.rend())
                Manager->FocusWindow(*Top);
        }
    }
    // Cleared even without a manager, so that a remembered id serves one close only.
    MapWindowReturnId.clear();
}

// Finds the frontmost menu window above slot 0. The result is -1 both without a manager and
// without a match, which OnMenuWindowClosed takes as a return to the play page.
int32_t SZvkMainMenu::TopmostMenuSlot() const
{
    const std::shared_ptr<FZvkWindowManager> Manager = WindowManager.lock();
    if (!Manager)
        return -1;
    const std::vector<std::string> Order = Manager->GetWindowZOrder();
    for (auto Each = Order.rbegin(); Each != Order.rend(); ++Each)
    {
        const int32_t Slot = ZvkMenuSlotOfWindow(*Each);
        // The test for 1 comes first because windows that are not the menu's give a negative slot,
        // which must not index SlotBuilt. A window still being restored counts as open.
        if (Slot >= 1 && SlotBuilt[static_cast<size_t>(Slot)] &&
            (Manager->GetWindowState(*Each) == EZvkWindowState::Open || Manager->IsWindowRestoring(*Each)))
            return Slot;
    }
    return -1;
}

void SZvkMainMenu::OnMenuWindowShown(const std::string& WindowId)
{
    const int32_t Slot = ZvkMenuSlotOfWindow(WindowId);
    if (Slot < 0)
        return;
    // A window shown again with its page still built keeps that page and whatever state its
    // widgets hold.
    if (!SlotBuilt[static_cast<size_t>(Slot)])
        BuildSlot(Slot);
    CurrentPage = Slot == 0 ? EZvkMenuPage::Play : SlotPage[static_cast<size_t>(Slot)];
}

void SZvkMainMenu::OnMenuWindowClosed(const std::string& WindowId)
{
    const int32_t Slot = ZvkMenuSlotOfWindow(WindowId);
    if (Slot < 0)
        return;
    // Released before the search below: TopmostMenuSlot accepts built slots only, so it can't pick
    // the window that has just closed.
    ReleaseWindowSlot(Slot);
    // Closing a window in the background leaves the current page alone. If the current page
    // belongs to slot 3, closing slot 1 ends here.
    if (ZvkMenuPageSlot(CurrentPage) != Slot)
        return;
    const int32_t Topmost = TopmostMenuSlot();
    CurrentPage = Topmost >= 1 ? SlotPage[static_cast<size_t>(Topmost)] : EZvkMenuPage::Play;
}

void SZvkMainMenu::OnMenuWindowActivated(const std::string& WindowId)
{
    const int32_t Slot = ZvkMenuSlotOfWindow(WindowId);
    if (Slot < 0)
        return;
    // Set before FocusMenu is called, so that call already finds Play as the current page.
    CurrentPage = Slot == 0 ? EZvkMenuPage::Play : SlotPage[static_cast<size_t>(Slot)];
    if (Slot == 0)
        FocusMenu();
}

std::string SZvkMainMenu::CoursesStatusText() const
{
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    const int32_t Count = Live ? Live->CountCourses() : 0;
    char Text[96];
    // Two courses give "2 courses · 4 styles · 16 boards each". The space after each \xB7 is
    // needed: a hex escape takes in the digits that follow it, so a 4 right behind it would become
    // part of the escape.
    std::snprintf(Text, sizeof Text, "%d %s \xC2\xB7 4 styles \xC2\xB7 %d boards each", Count, Plural(Count, "course", "courses").c_str(), BoardsPerCourse);
    return Text;
}

std::string SZvkMainMenu::ServersStatusText() const
{
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    const IZvkMainMenuHost::FServerCounts Counts = Live ? Live->GetServerCounts() : IZvkMainMenuHost::FServerCounts{};
    // Comes first because a count of zero would otherwise read as "No servers online" before a
    // list was ever asked for.
    if (!Counts.bListed)
        return "Servers not checked yet";
    // Waits only for the first answer: with 3 answers in and the refresh still running, the text
    // is already "3 servers online".
    if (Counts.bRefreshing && Counts.Answered == 0)
        return "Looking for servers\xE2\x80\xA6";
    if (Counts.Answered == 0)
        return "No servers online";
    return std::to_string(Counts.Answered) + " " + Plural(Counts.Answered, "server", "servers") + " online";
}

// Green goes with the same conditions under which ServersStatusText shows a number, so light and
// text agree.
std::string SZvkMainMenu::ServersStatusLight() const
{
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    return Live && Live->GetServerCounts().bListed && Live->GetServerCounts().Answered > 0 ? "green" : "off";
}

std::string SZvkMainMenu::ConnectionStatusText() const
{
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    if (Live && Live->IsOnline())
        return "Online \xC2\xB7 " + Live->GetServerName();
    // The same words are the fallback in BuildStatusFields, so a change here belongs there too.
    return "Offline \xC2\xB7 local times";
}
