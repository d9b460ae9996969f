#pragma once

// Sections, in order:
//   Fonts and control looks
//   The main menu
//     Construction
//     The front end's side
//     Input
//     Pages and window slots
//     The quit and "Settings not applied" windows
//     Status and title texts
//     The Play page
//     The theme
//     What tests and the front end read
//     The settings pages' pending copy
//     Private: building
//     Private: the title and adopted windows
//     Private: state

#include "Game/Desktop/Public/ZvkWindowChrome.h"
#include "Game/Kit/Public/Slots/ZvkUiFontFamilies.h"
#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"
#include "Game/MainMenu/Public/Slots/ZvkPlaySources.h"
#include "Game/MainMenu/Public/ZvkMenuPages.h"
#include "Game/MainMenu/Public/ZvkMenuPending.h"
#include "Game/MainMenu/Public/ZvkSegmentRows.h"
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Controls/ZvkSpinBox.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SZvkWindowLayer;
class FZvkCoursePictures;
namespace hv
{
class HarfBuzzShaper;
}

// --- Fonts and control looks ---

// A font face of the menu's own, kept while the menu lives; empty when it
// did not load.
struct FZvkMenuFontAsset
{
    std::shared_ptr<const FZvkFontFace> Face;
};

// The menu's font faces as a family of one typeface "Default"; empty when
// the face at Path does not load. Holder keeps the face, released when
// it changes or fails.
std::shared_ptr<const FZvkFontFamily> ZvkLoadUiFont(const std::string& Path, FZvkMenuFontAsset& Holder);

// The menu's own button looks, made from the palette by RefreshTheme.
struct FZvkMenuButtonStyles
{
    hv::ButtonStyle Metal;
    hv::ButtonStyle Accent;
    hv::ButtonStyle Clear;
    hv::ButtonStyle Small;
    hv::ButtonStyle Bare;
    hv::ButtonStyle Field;
};

// The menu's looks of its other controls, made beside the button looks for
// the pages that show fields, toggles, spin boxes and lists.
struct FZvkMenuFieldStyle
{
    hv::UiBrush Normal;
    hv::UiBrush Hovered;
    hv::UiBrush Focused;
    hv::UiBrush ReadOnly;
    float FontSize = 20.0f;
    hv::LinearColor Foreground{};
    hv::LinearColor ReadOnlyForeground{};
    hv::UiMargin Padding;
};

// A toggle is drawn as a button: one look unchecked, one checked.
struct FZvkMenuToggleStyle
{
    hv::ButtonStyle Unchecked;
    hv::ButtonStyle Checked;
    hv::LinearColor Foreground{};
};

struct FZvkMenuSpinStyle
{
    // Background, hovered background, the inactive fill (as the range
    // fill), the foreground and the text padding.
    hv::SpinBoxStyle Box;
    hv::UiBrush ActiveBackground;
    hv::UiBrush ActiveFill;
    hv::UiBrush HoveredFill;
    hv::UiBrush Arrows;
};

struct FZvkMenuRowStyle
{
    hv::UiBrush Even;
    hv::UiBrush Odd;
    hv::UiBrush Hovered;
    hv::LinearColor Text{};
    hv::LinearColor SelectedText{};
};

struct FZvkMenuControlStyles
{
    FZvkMenuFieldStyle Field;
    FZvkMenuFieldStyle SmallField;
    FZvkMenuToggleStyle Toggle;
    FZvkMenuSpinStyle Spin;
    FZvkMenuSpinStyle BareSpin;
    FZvkMenuRowStyle Row;
    hv::UiBrush ListBackground;
};

// --- The main menu ---

// The main menu: the wallpaper, the title screen, the desk, the quit and
// "Settings not applied" windows and the five desktop windows of its pages.
// Everything that changes is a getter over the menu, its host and the stores.
class SZvkMainMenu : public hv::SingleChildWidget, public IZvkMainMenu
{
public:
    // --- Construction ---
    SZvkMainMenu();
    ~SZvkMainMenu() override;
    // Made and built at once, as the front end needs it.
    static std::shared_ptr<SZvkMainMenu> Make(std::weak_ptr<IZvkMainMenuHost> Host);
    void Construct(std::weak_ptr<IZvkMainMenuHost> InHost);

    // --- The front end's side ---
    std::shared_ptr<hv::Widget> GetWidget() override { return shared_from_this(); }
    void OnFrontEndOpened() override;
    bool ShowFrontEndPage(std::string_view Name, std::string& OutError) override;
    void MarkOpenedOverRace() override { bOpenedOverRace = true; }
    void ShowQuitDialog() override;
    void DetachFromWindowManager() override;

    // --- Input ---
    hv::Reply OnKeyDown(const hv::UiGeometry& Geometry, const hv::KeyEvent& Event) override;
    hv::Reply OnMouseButtonDown(const hv::UiGeometry& Geometry, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseDoubleClick(const hv::UiGeometry& Geometry, const hv::PointerEvent& Event) override;
    bool SupportsKeyboardFocus() const override { return true; }
    void Tick(const hv::UiGeometry& Geometry, double Now, float DeltaSeconds) override;

    // --- Pages and window slots ---
    void SetPage(EZvkMenuPage Page);
    void CloseWindowSlot(int32_t Slot);
    void CloseMapWindow();
    void ReleaseWindowSlot(int32_t Slot);
    // Slot 1 to 4 of the topmost menu window that is built and open or
    // restoring; -1 when none.
    int32_t TopmostMenuSlot() const;
    void OnMenuWindowShown(const std::string& WindowId);
    void OnMenuWindowClosed(const std::string& WindowId);
    void OnMenuWindowActivated(const std::string& WindowId);
    FZvkMenuWindowSize ClampedWindowSize(int32_t Slot) const;
    // Settings with unapplied changes ask first; every other window may close.
    bool CanCloseMenuWindow(int32_t Slot);
    void ForceCloseSlotWindow(int32_t Slot);
    void MenuBack();
    bool IsInRace() const;
    bool IsOnline() const;
    void ReturnToRun();
    void ReturnToServer();
    // Races a course the player picked: offline or where racers pick the
    // course it is selected, else it goes to the lobby as a course vote.
    // Nothing while settings are pending.
    void VoteCourse(const std::string& CourseId);

    // --- The quit and "Settings not applied" windows ---
    void HideQuitDialog();
    void QuitFromDialog();
    void SetPendingAction(std::function<void()> Action);
    void CancelUnappliedDialog();
    void RunPendingAction();
    void ApplyFromDialog();
    void DiscardFromDialog();
    std::string QuitNoteText() const;
    std::string UnappliedNoteText() const;

    // --- Status and title texts ---
    // Texts the status bars and the title screen show.
    std::string CoursesStatusText() const;
    std::string ServersStatusText() const;
    std::string ServersStatusLight() const;
    std::string ConnectionStatusText() const;
    std::string BackItemText(int32_t Slot) const;
    // The line under a menu window: the way Escape leads, or the settings'
    // message while that window is the current one; read every frame.
    std::string MenuHintText(int32_t Slot) const;
    hv::LinearColor MenuHintColor(int32_t Slot) const;
    std::string TitleCourseCountText() const;
    hv::LinearColor TitlePromptColor() const;
    static hv::LinearColor TitlePromptColorAt(double Seconds);
    // The monotonic clock the title's pulse and its click shield read.
    static double MonotonicSeconds();

    // --- The Play page ---
    // Its texts and actions.
    std::string DefaultCourseId() const;
    std::string GetConnectedServerName() const;
    std::vector<FZvkTextSegment> GetLocalReadoutLines() const;
    std::vector<FZvkTextSegment> GetOnlineReadoutLines() const;
    std::string LocalCardDescription() const;
    std::string LocalCardStatus() const;
    std::string OnlineCardDescription() const;
    std::string OnlineCardStatus() const;
    std::string OnlineCardCourseId() const;
    std::string ConnectedDetailsText() const;
    std::string ReturnButtonText() const;
    void StartLocalRace();
    void OpenOnline();
    // The same texts from given values.
    static std::string ReturnButtonTextFor(const std::string& ServerName);
    static std::string OnlineDescriptionFor(const std::vector<FZvkPlayServer>& Servers);
    static std::string OnlineStatusFor(bool bListed, const std::vector<FZvkPlayServer>& Servers);
    static std::vector<FZvkTextSegment> LocalReadoutFor(int32_t Courses, const std::string& BestText, const std::string& CourseName);
    static std::vector<FZvkTextSegment> OnlineReadoutFor(std::vector<FZvkPlayServer> Servers, const std::string& Summary);
    static std::string DemoCountText(int32_t Demos);
    FZvkPlaySources PlaySources;

    // --- The theme ---
    void RefreshTheme();
    hv::UiFontSpec GetFont(float Size, bool bBold, bool bDisplay) const;
    // The theme's own faces into a shaper (the running window's is done by RefreshTheme).
    void RegisterThemeFonts(hv::HarfBuzzShaper& Shaper) const;
    const FZvkMenuButtonStyles& GetButtonStyles() const { return *Styles; }
    const FZvkMenuControlStyles& GetControlStyles() const { return *ControlStyles; }

    // --- What tests and the front end read ---
    EZvkMenuPage GetCurrentPage() const { return CurrentPage; }
    EZvkMenuPage GetLastSettingsPage() const { return LastSettingsPage; }
    EZvkMenuPage GetLastHudPage() const { return LastHudPage; }
    EZvkMenuPage GetSlotPage(int32_t Slot) const;
    bool IsSlotBuilt(int32_t Slot) const;
    // The box a menu window's page stands in; null for a slot out of range.
    std::shared_ptr<hv::Widget> GetSlotContent(int32_t Slot) const;
    bool IsTitleShown() const { return bTitleShown; }
    bool IsQuitDialogShown() const { return bQuitDialogShown; }
    bool IsUnappliedDialogShown() const { return Pending.bUnappliedPromptOpen; }
    bool HasPendingAction() const { return static_cast<bool>(PendingAction); }
    bool IsOpenedOverRace() const { return bOpenedOverRace; }
    void SetOpenedOverRace(bool bOn) { bOpenedOverRace = bOn; }
    const std::string& GetCourseId() const { return CourseId; }
    const std::string& GetJoinAddress() const { return JoinAddress; }
    int32_t GetJoinPort() const { return JoinPort; }
    const std::vector<std::string>& GetAdoptedWindowIds() const { return AdoptedWindowIds; }
    const std::shared_ptr<SZvkWindowLayer>& GetWindowLayer() const { return WindowLayer; }
    std::weak_ptr<IZvkMainMenuHost> GetHost() const { return Host; }

    // --- The settings pages' pending copy ---
    // Its dirty flag is the one every guard, the not-applied window and
    // the quit note read.
    FZvkMenuPending& GetPending() { return Pending; }
    const FZvkMenuPending& GetPending() const { return Pending; }
    bool IsSettingsDirty() const { return Pending.bSettingsDirty; }
    // The step every edit of the pending copy ends with.
    void MarkSettingsDirty() { Pending.MarkPendingEdited(); }
    // A console change of the stored preferences.
    void SyncFromPreferences() { Pending.SyncFromPreferences(); }
    // The Character page opens with its Profile Key details shown the next
    // time it is built; the page takes the request as it builds.
    bool TakeProfileKeyDetailsShown() { return std::exchange(bProfileKeyDetailsShown, false); }
    // The Local page's two places in the status bar, empty until the page
    // fills them; false when the bar has none.
    bool PlaceMapStatusTexts(std::shared_ptr<hv::Widget> First, std::shared_ptr<hv::Widget> Second);

private:
    // --- Private: building ---
    FZvkMenuPendingHooks MakePendingHooks();
    bool IsSettingsWindowOpen() const;
    std::shared_ptr<hv::Widget> BuildChildTree();
    std::shared_ptr<hv::Widget> BuildTitleScreen();
    std::shared_ptr<hv::Widget> BuildQuitDialog();
    std::shared_ptr<hv::Widget> BuildUnappliedDialog();
    std::shared_ptr<hv::Widget> BuildDesktopIcons();
    std::shared_ptr<hv::Widget> BuildShortcutBadge(std::string Tag, std::string Label, std::string Icon, std::function<void()> Action);
    std::shared_ptr<hv::Widget> BuildLaunchCards(std::string Tag, std::string Title, hv::Attribute<std::string> CardCourseId,
                                                 hv::Attribute<std::string> BadgeText, hv::Attribute<std::string> BlurbText,
                                                 std::shared_ptr<hv::Widget> Readout, std::string ActionTag, std::string ActionLabel,
                                                 std::function<void()> OnCard, std::function<void()> OnAction);
    std::shared_ptr<hv::Widget> BuildCourseArt(const std::string& ArtCourseId) const;
    void BuildMenuBar();
    std::vector<FZvkWindowMenu> BuildWindowMenus(int32_t Slot);
    std::vector<FZvkStatusField> BuildStatusFields(int32_t Slot);
    std::shared_ptr<hv::Widget> BuildPlayPage();
    std::shared_ptr<hv::Widget> BuildMenuPage(EZvkMenuPage Page);
    std::shared_ptr<hv::Widget> BuildConnectedRow();
    std::shared_ptr<hv::Widget> BuildDemosButton();
    std::vector<FZvkPlayServer> PlayServers() const;
    void MaybeRefreshServerList();
    std::function<void()> OnMenuPage(EZvkMenuPage Page);
    std::shared_ptr<hv::Widget> BuildMenuHint(int32_t Slot);
    void BuildSlot(int32_t Slot);

    // --- Private: the title and adopted windows ---
    // Leaving the title and the desktop windows the menu takes in.
    void LeaveTitle();
    void AdoptDesktopWindows();
    void FocusMenu();
    // Runs Action on the menu when it still lives.
    std::function<void()> OnMenu(void (SZvkMainMenu::*Action)());
    std::shared_ptr<IZvkMainMenuHost> PinHost() const { return Host.lock(); }
    bool IsDesktopHitTestPaused() const;

    // --- Private: state ---
    std::weak_ptr<IZvkMainMenuHost> Host;
    std::weak_ptr<FZvkWindowManager> WindowManager;
    std::array<uint64_t, 3> WindowListenerHandles{};
    bool bTornDown = false;

    EZvkMenuPage CurrentPage = EZvkMenuPage::Play;
    EZvkMenuPage LastSettingsPage = EZvkMenuPage::Quick;
    EZvkMenuPage LastHudPage = EZvkMenuPage::HudSpeedo;
    bool bTitleShown = false;
    bool bOpenedOverRace = false;
    bool bProfileKeyDetailsShown = false;
    std::string MapWindowReturnId;
    double TitleLeftTime = -1.0;
    std::string CourseId;
    std::string JoinAddress = "127.0.0.1";
    int32_t JoinPort = 27961;
    bool bQuitDialogShown = false;
    std::function<void()> PendingAction;
    FZvkMenuPending Pending;

    std::shared_ptr<const FZvkCoursePictures> CoursePictures;
    // A Play page was built: the next frame looks at the server list once.
    bool bServerCheckDue = false;

    std::array<FZvkMenuFontAsset, 4> ThemeFontAssets;
    std::array<std::shared_ptr<const FZvkFontFamily>, 4> ThemeFonts;
    std::unique_ptr<FZvkMenuButtonStyles> Styles;
    std::unique_ptr<FZvkMenuControlStyles> ControlStyles;
    hv::LinearColor MenuTextColor;

    std::shared_ptr<SZvkWindowLayer> WindowLayer;
    std::array<std::shared_ptr<hv::SizeBox>, ZvkMenuSlotCount> SlotContent;
    std::array<std::shared_ptr<hv::SizeBox>, ZvkMenuSlotCount> SlotHint;
    std::array<std::shared_ptr<hv::SizeBox>, 2> MapStatusPanels;
    std::array<std::shared_ptr<hv::SizeBox>, 2> ServerStatusPanels;
    std::shared_ptr<hv::SizeBox> SettingsStatusPanel;
    std::array<EZvkMenuPage, ZvkMenuSlotCount> SlotPage{EZvkMenuPage::Play, EZvkMenuPage::Local, EZvkMenuPage::Servers, EZvkMenuPage::Demos,
                                                        EZvkMenuPage::Quick};
    std::array<bool, ZvkMenuSlotCount> SlotBuilt{};
    int8_t ActiveSlot = -1;
    std::shared_ptr<hv::SizeBox> ActiveSlotContent;
    std::vector<std::string> AdoptedWindowIds;
    bool bAdopted = false;
};
