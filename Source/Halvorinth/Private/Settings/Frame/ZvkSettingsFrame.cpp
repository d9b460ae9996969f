/*
 * Builds the settings screen around one page and runs what the pages share: the tab rail, the
 * search, the jump to a found row, the review list and the footer. BuildFrame makes a fresh widget
 * tree for the page asked for and clears the search and review state, while the window object
 * stays with its menu and keeps weak handles to the new widgets. Callbacks hold the window weakly
 * too. A chosen hit switches the page, is looked up again in the registry and leaves a pending
 * scroll, which is carried out once the row has been painted.
 */
#include "Game/Desktop/Public/ZvkUiMotion.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Pawn/Public/ZvkGameplaySounds.h"
#include "Game/Pawn/Public/ZvkMusicCatalog.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Settings/Public/Slots/ZvkSettingsWindow.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/PreviewPane/ZvkSettingsPreview.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <chrono>
#include <limits>

namespace
{
struct FHeader
{
    const char* Icon;
    const char* Subtitle;
};

// Audio's subtitle here is only the starting text, as BuildFrame replaces it with one that follows
// the music. Pages without a case get the logo and an empty subtitle.
FHeader HeaderOf(EZvkMenuPage Page)
{
    switch (Page)
    {
    case EZvkMenuPage::Audio:
        return {"speaker", "No music is playing."};
    case EZvkMenuPage::Controls:
        return {"gear", "Click a key, then press the new one. A used key swaps."};
    case EZvkMenuPage::Graphics:
        return {"map", "Display, lighting and desktop effects."};
    case EZvkMenuPage::Quick:
        return {"pencil", "Common race settings."};
    case EZvkMenuPage::HudSpeedo:
        return {"eye", "Speedometer, timer, crosshair, movement keys and scoreboard."};
    case EZvkMenuPage::Helper:
        return {"eye", "Only Classic lines has options. CGaz has none."};
    case EZvkMenuPage::Camera:
        return {"eye", "Every view, field-of-view and zoom setting."};
    case EZvkMenuPage::Ghosts:
        return {"eye", "Drawn in the world, not on the HUD."};
    case EZvkMenuPage::Character:
        return {"person", "Your name, character and colours."};
    case EZvkMenuPage::Race:
        return {"flag", "Movement style + modifiers = the board your runs count on."};
    case EZvkMenuPage::Sounds:
        return {"bell", "Preview or change a sound. Changes save immediately."};
    case EZvkMenuPage::Startup:
        return {"logo", "What happens when Halvorinth opens. Launching the game is the power-on."};
    default:
        return {"logo", ""};
    }
}

// The title of the track the pawn's music plays; empty when none plays.
std::string PlayingMusicTitle(const AZvkPawn* Pawn)
{
    if (!Pawn || !Pawn->GameplaySounds)
        return {};
    FZvkMusicPlayer& Music = Pawn->GameplaySounds->GetMusic();
    const int32_t Track = Music.GetShuffle().Current;
    return Music.IsReady() && Track >= 0 ? ZvkMusicTrackName(Track) : std::string();
}

bool IsBlankText(std::string_view Text)
{
    return Text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string TrimmedText(std::string_view Text)
{
    const size_t First = Text.find_first_not_of(" \t\r\n");
    if (First == std::string_view::npos)
        return {};
    const size_t Last = Text.find_last_not_of(" \t\r\n");
    // For two spaces, fov and one space, First is 2 and Last is 4, which gives a length of 3.
    return std::string(Text.substr(First, Last - First + 1));
}

std::string GroupBranch(EZvkMenuPage Page)
{
    if (ZvkIsHudGroupPage(Page))
        return "HUD & camera \xE2\x80\xBA";
    if (Page == EZvkMenuPage::Audio || Page == EZvkMenuPage::Sounds)
        return "Audio \xE2\x80\xBA";
    return {};
}

// Any tag but TabHudCamera is taken for the audio group, so the caller has to make sure first that
// the tag is a group header, as BuildRail does.
bool InGroup(const char* HeaderTag, EZvkMenuPage Page)
{
    if (std::string_view(HeaderTag) == "TabHudCamera")
        return ZvkIsHudGroupPage(Page);
    return Page == EZvkMenuPage::Audio || Page == EZvkMenuPage::Sounds;
}

// Headers are told by tag because the page cannot do it: TabHudCamera shares HudSpeedo with the
// child below it, and TabAudio shares Audio with TabAudioVolume.
bool IsGroupHeader(const FZvkSettingsRailTab& Tab)
{
    return std::string_view(Tab.Tag) == "TabHudCamera" || std::string_view(Tab.Tag) == "TabAudio";
}

// The search box's keys before the text box sees them.
class SSearchKeys : public hv::SingleChildWidget
{
public:
    using hv::SingleChildWidget::SingleChildWidget;
    std::function<bool(const std::string&)> OnKey;
    // The preview pass reaches this wrapper before the text box inside it. A key the handler takes
    // goes no further; the others travel on and can be typed.
    hv::Reply OnPreviewKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event) override
    {
        return OnKey && OnKey(Event.Key) ? hv::Reply::Handled() : hv::Reply::Unhandled();
    }
};

// The frame; once its page is painted it lets the window finish a jump to
// a row built since.
class SFrame : public hv::Overlay
{
public:
    std::function<void()> OnPainted;

protected:
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override
    {
        // The children are painted first, so that the callback finds the rows of a new page
        // already painted and with a place on the screen.
        const int32_t Top = hv::Overlay::OnPaint(Context, Geometry, Clip, Layer);
        if (OnPainted)
            OnPainted();
        return Top;
    }
};

// One settings window per live menu.
struct FWindowEntry
{
    std::weak_ptr<hv::Widget> Menu;
    std::shared_ptr<FZvkSettingsWindow> Window;
};
std::vector<FWindowEntry>& Windows()
{
    static std::vector<FWindowEntry> Entries;
    return Entries;
}
}

const std::vector<FZvkSettingsRailTab>& ZvkSettingsRailTabs()
{
    // The order is the order on the rail. A header stands directly before its children and repeats
    // the first child's page, and children have no icon, which BuildRail takes as a sign to leave
    // the icon out.
    static const std::vector<FZvkSettingsRailTab> Tabs = {
        {EZvkMenuPage::Quick, "TabQuick", "pencil", "Quick access", false},
        {EZvkMenuPage::Controls, "TabControls", "gear", "Controls", false},
        {EZvkMenuPage::HudSpeedo, "TabHudCamera", "eye", "HUD & camera", false},
        {EZvkMenuPage::HudSpeedo, "TabHud_Speedometer", "", "Race HUD", true},
        {EZvkMenuPage::Helper, "TabHud_Strafehelper", "", "Strafehelper", true},
        {EZvkMenuPage::Camera, "TabHud_Camera", "", "Camera", true},
        {EZvkMenuPage::Ghosts, "TabHud_Ghosts", "", "Ghosts & markers", true},
        {EZvkMenuPage::Audio, "TabAudio", "speaker", "Audio", false},
        {EZvkMenuPage::Audio, "TabAudioVolume", "", "Volume", true},
        {EZvkMenuPage::Sounds, "TabSounds", "", "Event sounds", true},
        {EZvkMenuPage::Startup, "TabStartup", "logo", "Startup", false},
        {EZvkMenuPage::Graphics, "TabGraphics", "map", "Graphics", false},
        {EZvkMenuPage::Character, "TabCharacter", "person", "Character & profile", false},
        {EZvkMenuPage::Race, "TabRace", "flag", "Race setup", false},
    };
    return Tabs;
}

std::shared_ptr<hv::Widget> ZvkBuildSettingsWindow(SZvkMainMenu& Menu, EZvkMenuPage Page)
{
    return FZvkSettingsWindow::Of(Menu)->BuildFrame(Page);
}

// shared_from_this needs a menu already owned by a shared pointer, so no window can be made from
// within the menu's constructor. The steady clock counts in seconds and does not jump when the
// system time is set, which the flash and the countdown need; a caller may put its own clock in
// its place.
FZvkSettingsWindow::FZvkSettingsWindow(SZvkMainMenu& InMenu) : MenuWidget(InMenu.shared_from_this()), Menu(InMenu)
{
    Clock = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
}

// Gives back the same window for as long as the menu lives, so that the registered rows and
// pending jumps outlast a change of page. Entries of dead menus go first, and an entry matches
// only by the address of a menu that is still alive.
std::shared_ptr<FZvkSettingsWindow> FZvkSettingsWindow::Of(SZvkMainMenu& Menu)
{
    std::vector<FWindowEntry>& Entries = Windows();
    std::erase_if(Entries, [](const FWindowEntry& Each) { return Each.Menu.expired(); });
    for (const FWindowEntry& Each : Entries)
        if (Each.Menu.lock().get() == &Menu)
            return Each.Window;
    Entries.push_back({Menu.shared_from_this(), std::make_shared<FZvkSettingsWindow>(Menu)});
    return Entries.back().Window;
}

// A reference into the menu's pending state: writing through it changes the values but marks
// nothing, which takes a call of MarkDirty.
FZvkPreferences& FZvkSettingsWindow::Pending()
{
    return Menu.GetPending().PendingPreferences;
}

void FZvkSettingsWindow::MarkDirty()
{
    Menu.MarkSettingsDirty();
}

std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildFrame(EZvkMenuPage Page)
{
    // The first settings page shown builds the others once, so that a search finds their rows.
    if (!bRegisteredAll)
        RegisterAllRows(Page);
    // The page and its preview are arguments of one call, and C++ does not fix which is built
    // first, so neither may count on the other having run.
    std::shared_ptr<hv::Widget> Content = ZvkPlaceSettingsPreview(*this, BuildPage(Page), ZvkBuildSettingsPreview(*this, Page));

    // The new search box starts empty, so the state behind it has to as well; otherwise the popup
    // would open over the new page with old hits.
    SearchQuery.clear();
    SearchResults.clear();
    SearchHighlight = 0;
    bReviewOpen = false;
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();

    // The search box.
    FZvkTextFieldArguments Field;
    Field.Tag = "SettingsSearch";
    Field.HintText = std::string("Find a setting\xE2\x80\xA6");
    Field.OnTextChanged = [Weak](const std::string& Text) {
        if (const auto Window = Weak.lock())
            Window->OnSearchTextChanged(Text);
    };
    std::shared_ptr<hv::EditableText> Box;
    // The field maker fills Box through this pointer, so SearchBox can be set only after the call.
    // It keeps the box weakly, as the frame owns it.
    Field.OutTextBox = &Box;
    auto FieldWidget = ZvkMakeTextField(std::move(Field));
    SearchBox = Box;
    auto SearchLine = hv::MakeWidget<hv::HorizontalBox>();
    SearchLine->AddSlot(SZvkIcon::Make("search", 16.0f)).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({0.0f, 0.0f, 6.0f, 0.0f});
    auto Keys = hv::MakeWidget<SSearchKeys>(FieldWidget);
    Keys->OnKey = [Weak](const std::string& Key) {
        const auto Window = Weak.lock();
        return Window && Window->OnSearchKey(Key);
    };
    SearchLine->AddSlot(Keys).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center);
    auto SearchBoxHolder = ZvkSettingsBox(SearchLine, 440.0f, 30.0f);
    SearchBoxHolder->Tag = "SettingsSearchBox";

    // Top row: the way back and the search.
    auto Top = hv::MakeWidget<hv::HorizontalBox>();
    // The label is bound and follows the race while the screen is open: it offers the way back
    // only if the menu was opened over a race and is still in one.
    auto Back = ZvkMakeTextButton(
        "NavPlay", ZvkBound([Weak]() -> std::string {
            const auto Window = Weak.lock();
            return Window && Window->Menu.IsOpenedOverRace() && Window->Menu.IsInRace() ? "\xE2\x97\x80 Back to race" : "\xE2\x97\x80 Play";
        }),
        [Weak] {
            if (const auto Window = Weak.lock())
                Window->Menu.MenuBack();
        },
        2);
    Top->AddSlot(Back).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({0.0f, 0.0f, 4.0f, 0.0f});
    Top->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill();
    Top->AddSlot(SearchBoxHolder).Align(hv::HAlign::Right, hv::VAlign::Center);

    // Header: icon, group branch, title, subtitle.
    const FHeader Header = HeaderOf(Page);
    auto HeaderRow = hv::MakeWidget<hv::HorizontalBox>();
    auto IconBox = ZvkSettingsBox(SZvkIcon::Make(Header.Icon, 28.0f), 28.0f, Page == EZvkMenuPage::Startup ? 28.0f : 33.25f);
    IconBox->Tag = "SettingsTitleIcon";
    HeaderRow->AddSlot(IconBox).Align(hv::HAlign::Left, hv::VAlign::Center);
    const std::string Branch = GroupBranch(Page);
    if (!Branch.empty())
    {
        auto BranchText = ZvkSettingsText(Branch, ZvkUiWidgetFont(20.0f, false), ZvkSettingsSrgb(195, 202, 213));
        BranchText->Tag = "SettingsTitleBranch";
        HeaderRow->AddSlot(BranchText).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({12.0f, 0.0f, 0.0f, 0.0f});
    }
    auto TitleText = ZvkSettingsText(ZvkMenuPageTitle(ZvkMenuPageId(Page)), ZvkUiWidgetFont(20.0f, true), ZvkSettingsSrgb(232, 236, 242));
    TitleText->Tag = "SettingsTitle";
    HeaderRow->AddSlot(TitleText).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({Branch.empty() ? 12.0f : 4.5f, 0.0f, 0.0f, 0.0f});
    // An attribute holds a fixed text or a function asked for it anew. Audio gets the function,
    // because the track can change while the page is open; a missing host or pawn reads as no
    // music.
    hv::Attribute<std::string> SubtitleText = std::string(Header.Subtitle);
    if (Page == EZvkMenuPage::Audio)
        SubtitleText = ZvkBound([Weak]() -> std::string {
            const auto Window = Weak.lock();
            const auto Host = Window ? Window->Menu.GetHost().lock() : nullptr;
            const std::string Title = Host ? PlayingMusicTitle(Host->GetPawn()) : std::string();
            return Title.empty() ? std::string("No music is playing.") : "Now playing: " + Title;
        });
    auto Subtitle = ZvkSettingsText(std::move(SubtitleText), ZvkUiWidgetFont(15.0f, false), ZvkSettingsSrgb(170, 178, 192));
    Subtitle->Tag = "SettingsSubtitle";
    Subtitle->bAutoWrapText = true;
    HeaderRow->AddSlot(Subtitle).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({12.0f, 0.0f, 0.0f, 0.0f});

    // The page at three quarters.
    auto Inner = hv::MakeWidget<hv::SizeBox>(Content);
    // Measured before the scaling: at three quarters 18.667 becomes 14 and 5.333 becomes 4 on the
    // screen.
    Inner->Padding = hv::UiMargin{18.667f, 5.333f, 0.0f, 5.333f};
    auto Scaler = hv::MakeWidget<hv::DpiScaler>(Inner);
    Scaler->DpiScale = ZvkSettingsPageScale;
    SZvkBevelBox::FArguments PaneLook;
    PaneLook.Bevel = uint8_t{6};
    PaneLook.Fill = FZvkFill::Palette("Pane");
    PaneLook.Content = Scaler;
    auto Pane = SZvkBevelBox::Make(std::move(PaneLook));
    Pane->Tag = "SettingsPane";

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(HeaderRow).Pad({4.0f, 0.0f, 4.0f, 8.0f});
    Column->AddSlot(Pane).Fill();

    auto Middle = hv::MakeWidget<hv::HorizontalBox>();
    Middle->AddSlot(ZvkSettingsBox(BuildRail(), 245.0f));
    Middle->AddSlot(Column).Fill().Pad({10.0f, 0.0f, 0.0f, 0.0f});

    // The results drop below the search box over the page.
    auto Results = hv::MakeWidget<hv::VerticalBox>();
    SearchResultsBox = Results;
    SZvkBevelBox::FArguments ResultsLook;
    ResultsLook.Bevel = uint8_t{10};
    ResultsLook.Fill = FZvkFill::Gradient("Metal");
    ResultsLook.Padding = hv::UiMargin{3.0f};
    ResultsLook.Content = Results;
    auto ResultsFrame = SZvkBevelBox::Make(std::move(ResultsLook));
    ResultsFrame->Tag = "SettingsResults";
    auto Popup = ZvkSettingsBox(ResultsFrame, 560.0f);
    // Shown while there are hits or any text that is not blank, so a query without hits still has
    // room for its sentence. A window already gone counts as nothing to show.
    Popup->VisibilityAttr = ZvkBound([Weak] {
        const auto Window = Weak.lock();
        if (!Window || (Window->SearchResults.empty() && IsBlankText(Window->SearchQuery)))
            return hv::Visibility::Collapsed;
        return hv::Visibility::Visible;
    });

    auto Base = hv::MakeWidget<hv::VerticalBox>();
    Base->AddSlot(Top).Pad({0.0f, 2.0f, 0.0f, 8.0f});
    Base->AddSlot(Middle).Fill();
    Base->AddSlot(BuildReviewList());
    Base->AddSlot(BuildFooter());

    auto Frame = hv::MakeWidget<SFrame>();
    Frame->Tag = "SettingsFrame";
    // Called after every paint; a row asked for before it was laid out is scrolled to here, once a
    // paint has shown it.
    Frame->OnPainted = [Weak] {
        if (const auto Window = Weak.lock())
            Window->ScrollPendingRow();
    };
    Frame->AddSlot(Base);
    // Added after Base, so it is drawn over the page. 34 comes to 2 more than the top row's upper
    // padding of 2 and the search box's height of 30 together.
    Frame->AddSlot(Popup).Align(hv::HAlign::Right, hv::VAlign::Top).Pad({0.0f, 34.0f, 0.0f, 0.0f});
    BuildSearchResults();
    ShownFrame = Frame;
    return Frame;
}

std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildFooter()
{
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    FZvkMenuPending& Pending = Menu.GetPending();
    auto Discard = ZvkMakeTextButton("DiscardPreferences", std::string("Discard"), [Weak] {
        if (const auto Window = Weak.lock())
            Window->Menu.GetPending().Discard();
    });
    auto Apply = ZvkMakeTextButton(
        "ApplyPreferences", ZvkBound([Weak]() -> std::string {
            const auto Window = Weak.lock();
            return Window && Window->Menu.GetPending().PendingChangesBoard() ? "Apply race changes" : "Apply changes";
        }),
        [Weak] {
            if (const auto Window = Weak.lock())
                Window->ApplyPending();
        },
        1);
    auto Review = ZvkMakeTextButton("ReviewPreferences", std::string("Review changes"), [Weak] {
        if (const auto Window = Weak.lock())
            Window->bReviewOpen = !Window->bReviewOpen;
    });
    Review->VisibilityAttr = ZvkBound([Weak] {
        const auto Window = Weak.lock();
        return Window && Window->Menu.IsSettingsDirty() ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });

    auto Status = hv::MakeWidget<hv::TextBlock>(ZvkBound([Weak]() -> std::string {
        const auto Window = Weak.lock();
        if (!Window)
            return std::string();
        // A display change waiting for Keep counts down here, on every page.
        Window->TickPageWork();
        if (Window->DisplayCountdown.IsActive())
            return Window->DisplayCountdown.PromptText(Window->Clock());
        return Window->Menu.GetPending().GetStatusText();
    }));
    Status->Tag = "SettingsStatus";
    Status->Font = ZvkUiWidgetFont(14.0f, false);
    Status->ColorAndOpacity = ZvkBound([Weak] {
        const auto Window = Weak.lock();
        return Window && Window->Menu.GetPending().IsStatusError() ? ZvkSettingsSrgb(0xf1, 0x9e, 0x9d) : ZvkSettingsPalette("Muted");
    });
    Status->bAutoWrapText = true;

    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(Status).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({4.0f, 0.0f, 12.0f, 0.0f});
    Row->AddSlot(Review).Align(hv::HAlign::Right, hv::VAlign::Center);
    auto DiscardBox = hv::MakeWidget<hv::SizeBox>(Discard);
    DiscardBox->MinDesiredWidth = 110.0f;
    Row->AddSlot(DiscardBox).Align(hv::HAlign::Right, hv::VAlign::Center).Pad({8.0f, 0.0f, 8.0f, 0.0f});
    auto ApplyBox = hv::MakeWidget<hv::SizeBox>(Apply);
    ApplyBox->MinDesiredWidth = 170.0f;
    Row->AddSlot(ApplyBox).Align(hv::HAlign::Right, hv::VAlign::Center);

    // Each frame makes new buttons, so they are registered anew. The refresh comes last so that it
    // covers both, rather than leaving them as built until the next change.
    Pending.RegisterApplyButton(Discard, true);
    Pending.RegisterApplyButton(Apply, true);
    Pending.RefreshApplyButtons();
    auto Footer = hv::MakeWidget<hv::SizeBox>(Row);
    Footer->Padding = hv::UiMargin{0.0f, 8.0f, 0.0f, 0.0f};
    return Footer;
}

std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildReviewList()
{
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    auto Lines = hv::MakeWidget<hv::TextBlock>(ZvkBound([Weak]() -> std::string {
        const auto Window = Weak.lock();
        if (!Window)
            return {};
        std::string Text;
        for (const std::string& Line : Window->Menu.GetPending().ReviewPanelLines())
            Text += (Text.empty() ? "" : "\n") + Line;
        return Text;
    }));
    Lines->Tag = "ReviewList";
    Lines->Font = ZvkUiWidgetFont(14.0f, false);
    Lines->ColorAndOpacity = ZvkSettingsPalette("MenuText");
    SZvkBevelBox::FArguments Look;
    Look.Bevel = uint8_t{10};
    Look.Fill = FZvkFill::Gradient("Metal");
    Look.Padding = hv::UiMargin{10.0f, 6.0f};
    Look.Content = Lines;
    auto Panel = SZvkBevelBox::Make(std::move(Look));
    Panel->VisibilityAttr = ZvkBound([Weak] {
        const auto Window = Weak.lock();
        // The flag alone is not enough: once nothing is dirty any more the list goes away,
        // although this test leaves bReviewOpen as it is.
        return Window && Window->bReviewOpen && Window->Menu.IsSettingsDirty() ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });
    auto Holder = hv::MakeWidget<hv::SizeBox>(Panel);
    Holder->HorizontalAlignment = hv::HAlign::Right;
    Holder->Padding = hv::UiMargin{0.0f, 8.0f, 0.0f, 0.0f};
    return Holder;
}

std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildRail()
{
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    const std::vector<FZvkSettingsRailTab>& Tabs = ZvkSettingsRailTabs();
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    for (size_t Index = 0; Index < Tabs.size(); ++Index)
    {
        const FZvkSettingsRailTab& Tab = Tabs[Index];
        const bool bHeader = IsGroupHeader(Tab);
        const EZvkMenuPage Current = Menu.GetCurrentPage();
        // A header never counts as selected, since it shares its page with a child and both would
        // be filled. On Ghosts, TabHud_Ghosts is selected and lit while TabHudCamera is only lit.
        // Both flags are fixed for this frame, so a change of page needs a new rail.
        const bool bSelected = !bHeader && Tab.Page == Current;
        const bool bLit = bSelected || (bHeader && InGroup(Tab.Tag, Current));

        auto Line = hv::MakeWidget<hv::HorizontalBox>();
        if (Tab.Icon[0] != '\0')
            Line->AddSlot(SZvkIcon::Make(Tab.Icon, 22.0f)).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({0.0f, 0.0f, 9.0f, 0.0f});
        auto Label = ZvkSettingsText(std::string(Tab.Label), ZvkUiWidgetFont(Tab.bChild ? 14.0f : 15.0f, bLit),
                                     bLit ? hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f} : ZvkSettingsSrgb(219, 226, 238));
        Label->Tag = std::string(Tab.Tag) + "Label";
        Line->AddSlot(Label).Align(hv::HAlign::Left, hv::VAlign::Center);

        auto Button = hv::MakeWidget<hv::Button>();
        // A plain pointer, because the fill lives inside the button's own content: a shared one
        // would make the button own itself and never be freed.
        auto* Raw = Button.get();
        SZvkBevelBox::FArguments Look;
        Look.Bevel = uint8_t{0};
        Look.Padding = hv::UiMargin{Tab.bChild ? 48.0f : 11.0f, 0.0f, 12.0f, 0.0f};
        Look.Fill = ZvkBound([bSelected, Raw] {
            if (bSelected)
                return FZvkFill::Palette("Accent");
            if (Raw->IsHovered())
            {
                hv::LinearColor Hi = FZvkUiStyle::GetColor("AccentHi");
                Hi.A *= 0.1f;
                return FZvkFill(Hi);
            }
            return FZvkFill();
        });
        Look.FocusDotsInset = bSelected ? 2 : -1;
        Look.FocusDotsColor = hv::LinearColor{1.0f, 1.0f, 1.0f, 0.7f};
        Look.Content = Line;
        Button->SetContent(ZvkSettingsBox(SZvkBevelBox::Make(std::move(Look)), -1.0f, Tab.bChild ? 30.0f : 38.0f));
        Button->Style = ZvkInvisibleButtonStyle();
        Button->HorizontalAlignment = hv::HAlign::Fill;
        Button->Tag = Tab.Tag;
        const EZvkMenuPage Target = Tab.Page;
        // The HUD header goes back to the HUD page seen last, asked for at the click; the audio
        // header has no such memory and opens the page in its tab.
        const bool bHudHeader = std::string_view(Tab.Tag) == "TabHudCamera";
        Button->OnClicked = [Weak, Target, bHudHeader] {
            if (const auto Window = Weak.lock())
                Window->Menu.SetPage(bHudHeader ? Window->Menu.GetLastHudPage() : Target);
        };
        Column->AddSlot(Button);
    }
    auto Scroll = hv::MakeWidget<hv::ScrollBox>();
    Scroll->AddSlot(Column);
    SZvkBevelBox::FArguments RailLook;
    RailLook.Bevel = uint8_t{6};
    RailLook.Fill = FZvkFill::Palette("Pane");
    RailLook.Padding = hv::UiMargin{0.0f, 4.0f, 0.0f, 4.0f};
    RailLook.Content = Scroll;
    auto Rail = SZvkBevelBox::Make(std::move(RailLook));
    Rail->Tag = "SettingsRail";
    return Rail;
}

// Stops the loop with SetSearchQuery, which stores the query before it writes the box, so the
// box's own report finds the same text and ends here. A change of letter case alone starts no new
// search.
void FZvkSettingsWindow::OnSearchTextChanged(const std::string& Text)
{
    if (!hv::ZvkEqualsIgnoreCase(Text, SearchQuery))
        SetSearchQuery(Text);
}

// Serves typing and queries set from code alike. The highlight returns to the first row, since an
// old number may lie past the new hits, and a blank text gives no results without asking the
// registry. The box is written only if it differs, so typing does not write back into it.
void FZvkSettingsWindow::SetSearchQuery(const std::string& Text)
{
    SearchQuery = Text;
    SearchHighlight = 0;
    SearchResults = IsBlankText(Text) ? std::vector<FZvkSettingRowInfo>{} : Registry->Search(Text, 8);
    if (const std::shared_ptr<hv::EditableText> Box = SearchBox.lock(); Box && !hv::ZvkEqualsIgnoreCase(Box->GetText(), Text))
        Box->SetText(Text);
    BuildSearchResults();
}

bool FZvkSettingsWindow::OnSearchKey(const std::string& Key)
{
    const int32_t Count = static_cast<int32_t>(SearchResults.size());
    if ((Key == "Down" || Key == "Up") && Count >= 1)
    {
        // Adding Count before taking one away keeps the number from going below zero. With three
        // hits, Down from 2 gives 3 % 3 = 0 and Up from 0 gives 2 % 3 = 2. The test above for at
        // least one hit also keeps the division from being by zero.
        SearchHighlight = Key == "Down" ? (SearchHighlight + 1) % Count : (SearchHighlight + Count - 1) % Count;
        return true;
    }
    if (Key == "Enter" && SearchHighlight >= 0 && SearchHighlight < Count)
    {
        // A copy: opening the hit rebuilds the frame, which clears the results.
        const FZvkSettingRowInfo Hit = SearchResults[static_cast<size_t>(SearchHighlight)];
        OpenSettingsPage(Hit);
        return true;
    }
    // The first Escape only empties the search. With no query left the key is not taken, so it can
    // go on to whatever handles it next.
    if (Key == "Escape" && !SearchQuery.empty())
    {
        SetSearchQuery({});
        return true;
    }
    return false;
}

// Makes the rows afresh from SearchResults. Moving the highlight needs no call, because each row
// compares its number with SearchHighlight whenever its colours are asked for.
void FZvkSettingsWindow::BuildSearchResults()
{
    const std::shared_ptr<hv::VerticalBox> Box = SearchResultsBox.lock();
    if (!Box)
        return;
    Box->ClearChildren();
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    for (size_t Index = 0; Index < SearchResults.size(); ++Index)
    {
        const FZvkSettingRowInfo& Hit = SearchResults[Index];
        const int32_t Number = static_cast<int32_t>(Index);
        std::string Note = HiddenRowNote(Hit);
        if (!Note.empty())
            Note[0] = hv::ZvkLowerAsciiChar(Note[0]);
        const EZvkMenuPage HitPage = ZvkMenuPageFromId(Hit.PageId);
        std::string Path = ZvkMenuPageTitle(Hit.PageId);
        // Audio pages are told by id and HUD pages by their group, and each gets its branch in
        // front, as in the page header; other pages show the title alone. The arrow is put before
        // the whole path last.
        if (hv::ZvkEqualsIgnoreCase(Hit.PageId, "audio") || hv::ZvkEqualsIgnoreCase(Hit.PageId, "sounds"))
            Path = "Audio \xE2\x80\xBA " + Path;
        else if (ZvkIsHudGroupPage(HitPage))
            Path = "HUD & camera \xE2\x80\xBA " + Path;
        Path = "\xE2\x86\x92 " + Path;

        auto Button = hv::MakeWidget<hv::Button>();
        auto* Raw = Button.get();
        // Copied into each bound colour below. Pointer and keyboard light a row alike, so two rows
        // can be lit at once when the pointer rests on one that is not highlighted.
        auto Lit = [Weak, Number, Raw] {
            const auto Window = Weak.lock();
            return Raw->IsHovered() || (Window && Window->SearchHighlight == Number);
        };
        auto LabelLine = hv::MakeWidget<hv::HorizontalBox>();
        auto Label = ZvkSettingsText(Hit.Label, ZvkUiWidgetFont(14.0f, false), {});
        Label->ColorAndOpacity = ZvkBound([Lit] { return Lit() ? hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f} : ZvkSettingsPalette("MenuText"); });
        LabelLine->AddSlot(Label).Align(hv::HAlign::Left, hv::VAlign::Center);
        if (!Note.empty())
        {
            auto Why = ZvkSettingsText(Note, ZvkUiWidgetFont(12.0f, false), {});
            Why->Tag = ZvkMakeIndexedName("SettingsResultWhy", Number);
            Why->ColorAndOpacity = ZvkBound([Lit] { return Lit() ? hv::LinearColor{1.0f, 1.0f, 1.0f, 0.85f} : ZvkSettingsSrgb(0x9b, 0xa5, 0xb6); });
            LabelLine->AddSlot(Why).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({10.0f, 0.0f, 0.0f, 0.0f});
        }
        auto Command = ZvkSettingsText(Hit.RowName, ZvkToWidgetFont(FZvkUiStyle::MonoFont(12.0f, false)), {});
        Command->ColorAndOpacity = ZvkBound([Lit] { return Lit() ? hv::LinearColor{1.0f, 1.0f, 1.0f, 0.85f} : ZvkSettingsPalette("CommandTag"); });
        auto PathText = ZvkSettingsText(Path, ZvkUiWidgetFont(14.0f, false), {});
        PathText->ColorAndOpacity = ZvkBound([Lit] { return ZvkSettingsPalette(Lit() ? "ButtonText" : "Muted"); });
        auto Line = hv::MakeWidget<hv::HorizontalBox>();
        Line->AddSlot(LabelLine).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center);
        Line->AddSlot(Command).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({12.0f, 0.0f, 0.0f, 0.0f});
        Line->AddSlot(PathText).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({16.0f, 0.0f, 0.0f, 0.0f});
        SZvkBevelBox::FArguments Look;
        Look.Padding = hv::UiMargin{26.0f, 0.0f, 12.0f, 0.0f};
        Look.Bevel = uint8_t{0};
        Look.Fill = ZvkBound([Lit] { return Lit() ? FZvkFill::Palette("Accent") : FZvkFill(); });
        Look.Content = Line;
        Button->SetContent(ZvkSettingsBox(SZvkBevelBox::Make(std::move(Look)), -1.0f, 26.0f));
        Button->Style = ZvkInvisibleButtonStyle();
        Button->HorizontalAlignment = hv::HAlign::Fill;
        Button->Tag = ZvkMakeIndexedName("SettingsResult", Number);
        // Hit refers into SearchResults here, but the capture copies it, so the click still has
        // its row after the list has been cleared or replaced.
        Button->OnClicked = [Weak, Hit] {
            if (const auto Window = Weak.lock())
                Window->OpenSettingsPage(Hit);
        };
        Box->AddSlot(Button);
    }
    if (SearchResults.empty() && !IsBlankText(SearchQuery))
    {
        const std::string Query = TrimmedText(SearchQuery).substr(0, 40);
        auto None = ZvkSettingsText("No setting matches \"" + Query + "\"", ZvkUiWidgetFont(14.0f, false), ZvkSettingsPalette("MenuTextDisabled"));
        None->Tag = "SettingsNoResults";
        auto Holder = ZvkSettingsBox(None, -1.0f, 26.0f);
        Holder->VerticalAlignment = hv::VAlign::Center;
        Holder->Padding = hv::UiMargin{26.0f, 0.0f, 12.0f, 0.0f};
        Box->AddSlot(Holder);
    }
}

// Gives false without moving if the id names no settings page. It also gives false if the page has
// opened but the row is not in the registry, or its widget is gone, so a false result does not
// mean the page stayed.
bool FZvkSettingsWindow::OpenSettingsPage(const FZvkSettingRowInfo& Hit)
{
    const EZvkMenuPage Page = ZvkMenuPageFromId(Hit.PageId);
    if (!ZvkIsSettingsPage(Page))
        return false;
    Menu.SetPage(Page);
    // Looked up after the page is set, because building the page registers its rows anew and the
    // hit may still point at a widget from an earlier build.
    const FZvkSettingRowInfo* Row = Registry->Find(Hit.PageId, Hit.Label);
    if (!Row)
        return false;
    // A hidden row leads to the row whose value would show it.
    if (const FZvkShownCondition* Failing = ZvkFirstFailingCondition(Row->Conditions))
        if (!Failing->Note.empty() && !Failing->ControllerTitle.empty())
            if (const FZvkSettingRowInfo* Controller = Registry->Find(Hit.PageId, Failing->ControllerTitle))
                Row = Controller;
    const FZvkSettingRowInfo Target = *Row;
    return ScrollToRow(Target, true);
}

bool FZvkSettingsWindow::ScrollToRow(const FZvkSettingRowInfo& Row, bool bFlash)
{
    const std::shared_ptr<hv::Widget> Widget = Row.RowWidget.lock();
    if (!Widget)
        return false;
    PendingScrollRow = Widget;
    PendingScrollPlacement = hv::ScrollPlacement::Centre;
    bPendingScrollEased = ZvkIsUiMotionEnabled();
    PendingScrollFrames = 1;
    // A row that is already painted is scrolled to at once; otherwise the request stays and the
    // frame's paint callback tries again.
    ScrollPendingRow();
    if (bFlash)
        Registry->StartFlash(Widget.get(), Clock());
    return true;
}

void FZvkSettingsWindow::ScrollPendingRow()
{
    if (const std::shared_ptr<hv::ScrollBox> End = PendingEndScroll.lock(); End && PendingEndFrames > 0 && End->WasPainted())
    {
        // The largest float asks for the end without knowing the height, and the scroll box holds
        // it to its range. It is asked again on each pass until the count runs out, so content
        // that grows between paints is still followed.
        End->SetScrollOffset(std::numeric_limits<float>::max());
        if (--PendingEndFrames == 0)
            PendingEndScroll.reset();
    }
    const std::shared_ptr<hv::Widget> Widget = PendingScrollRow.lock();
    // A row not yet painted has no place to scroll to, so the request stays and its frame count is
    // not spent.
    if (!Widget || !Widget->WasPainted())
        return;
    // With a count of 1 the request is dropped here but still carried out below, since Widget
    // holds the row for the rest of the call.
    if (--PendingScrollFrames <= 0)
        PendingScrollRow.reset();
    // Goes outward from the row and stops at the nearest scroll box, so boxes further out are not
    // moved.
    for (std::shared_ptr<hv::Widget> Each = Widget->GetPaintParent(); Each; Each = Each->GetPaintParent())
        if (const auto Scroll = std::dynamic_pointer_cast<hv::ScrollBox>(Each))
        {
            Scroll->ScrollDescendantIntoView(Widget, PendingScrollPlacement, bPendingScrollEased);
            return;
        }
}

float FZvkSettingsWindow::RowFlashOpacity(const hv::Widget* Row) const
{
    const FZvkUiMotionSources Motion = ZvkCurrentUiMotionSources();
    return Registry->FlashOpacity(Row, Clock(), Motion.bReduceMotion || Motion.bSystemReducesMotion);
}

std::string FZvkSettingsWindow::HiddenRowNote(const FZvkSettingRowInfo& Row) const
{
    // A failing condition with a note gives the reason itself. Otherwise the row and its parents
    // are walked, so a row inside a collapsed group is found too. An empty note means that nothing
    // seen here hides the row, which also holds for a row whose widget is gone.
    if (const FZvkShownCondition* Failing = ZvkFirstFailingCondition(Row.Conditions); Failing && !Failing->Note.empty())
        return Failing->Note;
    if (const std::shared_ptr<hv::Widget> Widget = Row.RowWidget.lock())
        for (std::shared_ptr<hv::Widget> Each = Widget->GetPaintParent(); Each; Each = Each->GetPaintParent())
            if (Each->GetVisibility() == hv::Visibility::Collapsed || Each->GetVisibility() == hv::Visibility::Hidden)
                return "Hidden right now on its page";
    return {};
}
