/*
 * Builds the main menu as one overlay that stacks wallpaper, title backdrop, desk with its window
 * layer, title screen, dialogs and update layer. Make creates the widget and then runs Construct,
 * which reads remembered values from the host, builds the tree and fills the Play slot; SetPage
 * builds further slots when they are needed. Going from title to desktop rebuilds nothing, because
 * bound attributes read flags such as bTitleShown when the UI asks. Host and window manager are
 * held weakly and must be locked at each use. Teardown takes listeners and windows back out of the
 * manager once.
 */
#include "Game/MainMenu/Public/ZvkMainMenu.h"

#include "Game/Desktop/Public/ZvkUpdateLayer.h"
#include "Game/Desktop/Public/ZvkWindowLayer.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/MainMenu/Public/ZvkLaunchCards.h"
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"
#include "Game/MainMenu/Public/ZvkMenuThemeColors.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkScaleBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{
// Taken when the stored last course normalizes to an empty id.
constexpr const char* FallbackCourse = "hv_vector";
// Title canvas, scaled to fit the screen.
constexpr float TitleWidth = 1440.0f;
constexpr float TitleHeight = 810.0f;
// A click that left the title keeps the desk from taking clicks this long.
constexpr double TitleClickShield = 0.5;
}

// shared_from_this cannot work during construction, so the hooks made here can only capture a
// plain this.
SZvkMainMenu::SZvkMainMenu() : Pending(MakePendingHooks()) {}

FZvkMenuPendingHooks SZvkMainMenu::MakePendingHooks()
{
    // The pending copy lives inside the menu, so it may hold the menu plainly.
    FZvkMenuPendingHooks Hooks;
    // The host is pinned on each call, so a host that has gone gives a null pawn instead of a
    // dangling pointer.
    Hooks.GetPawn = [this]() -> AZvkPawn* {
        const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
        return Live ? Live->GetPawn() : nullptr;
    };
    Hooks.IsInRace = [this] { return IsInRace(); };
    Hooks.IsSettingsWindowOpen = [this] { return IsSettingsWindowOpen(); };
    // Slot 4 is the settings pages' slot; Construct puts LastSettingsPage into it.
    Hooks.RebuildSettingsPage = [this] { BuildSlot(4); };
    return Hooks;
}

SZvkMainMenu::~SZvkMainMenu()
{
    // Does nothing if the menu was already detached, since bTornDown lets the work run once.
    DetachFromWindowManager();
}

std::shared_ptr<SZvkMainMenu> SZvkMainMenu::Make(std::weak_ptr<IZvkMainMenuHost> Host)
{
    // Two steps, because BuildChildTree calls shared_from_this, which needs a shared_ptr that
    // already owns the menu.
    auto Menu = hv::MakeWidget<SZvkMainMenu>();
    Menu->Construct(std::move(Host));
    return Menu;
}

void SZvkMainMenu::Construct(std::weak_ptr<IZvkMainMenuHost> InHost)
{
    Host = std::move(InHost);
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    if (Live)
        PlaySources = Live->GetPlaySources();

    std::string RememberedHost;
    int32_t RememberedPort = 0;
    if (Live && Live->GetRememberedServer(RememberedHost, RememberedPort) && !RememberedHost.empty())
    {
        // Reached only for a non-empty remembered host; otherwise address and port keep their
        // defaults.
        JoinAddress = RememberedHost;
        JoinPort = RememberedPort;
    }

    // Three sources in rising priority: the fallback, the stored last course, the course being
    // raced. With nothing stored the id is "hv_vector", but during a race on a course with a valid
    // id, that course wins.
    CourseId = ZvkNormalizeCourseId(Pending.PendingPreferences.lastCourse);
    if (CourseId.empty())
        CourseId = FallbackCourse;
    if (Live && IsInRace())
        if (const std::string Racing = ZvkNormalizeCourseId(Live->GetCourseId()); !Racing.empty())
            CourseId = Racing;

    if (Live)
    {
        // A remembered id counts only if it resolves to a page of the right kind, so a stale or
        // foreign id leaves the default page in place.
        if (const EZvkMenuPage Settings = ZvkMenuPageFromId(Live->GetRememberedSettingsPage()); ZvkIsSettingsPage(Settings))
            LastSettingsPage = Settings;
        if (const EZvkMenuPage Hud = ZvkMenuPageFromId(Live->GetRememberedHudPage()); ZvkIsHudGroupPage(Hud))
            LastHudPage = Hud;
    }
    SlotPage[4] = LastSettingsPage;

    // The gun pictures come with the settings pages that show them.
    RefreshTheme();
    std::vector<std::string> PictureIds;
    for (const FZvkCourseInfo& Course : FZvkCourseCatalog::Get().GetCourses())
        PictureIds.push_back(Course.Id);
    CoursePictures = std::make_shared<const FZvkCoursePictures>(FZvkCoursePictures::Load(PictureIds));
    // Without a live host the menu starts past the title.
    bTitleShown = Live && !Live->IsTitleDismissed();
    // Must exist before BuildChildTree, which places it in the desk. It covers the desktop icons,
    // so it takes no hits itself and leaves them to its windows and to what lies beneath.
    WindowLayer = hv::MakeWidget<SZvkWindowLayer>();
    WindowLayer->VisibilityAttr = hv::Visibility::SelfHitTestInvisible;
    SetContent(BuildChildTree());
    BuildMenuBar();

    // Set directly and not through SetPage, which for Play would also tell the host to leave the
    // race for the menu.
    CurrentPage = EZvkMenuPage::Play;
    BuildSlot(0);
}

std::shared_ptr<hv::Widget> SZvkMainMenu::BuildChildTree()
{
    // The tree belongs to the menu, so callbacks stored in it hold the menu weakly; a strong
    // capture would form a cycle and the menu would never be destroyed.
    const std::weak_ptr<SZvkMainMenu> Weak = std::static_pointer_cast<SZvkMainMenu>(shared_from_this());
    // Wraps a getter for use in an attribute: it runs against the live menu, or gives the fallback
    // once the menu is gone.
    const auto Read = [Weak](auto Getter, auto Fallback) {
        return [Weak, Getter, Fallback] {
            const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
            return Menu ? Getter(*Menu) : Fallback;
        };
    };
    auto Root = hv::MakeWidget<hv::Overlay>();

    auto Wallpaper = SZvkWallpaper::Make();
    Wallpaper->Tag = "DesktopWallpaper";
    Wallpaper->VisibilityAttr = hv::Visibility::HitTestInvisible;
    Root->AddSlot(Wallpaper);

    auto DeskVeil = hv::MakeWidget<hv::Border>();
    hv::LinearColor HalfDesk = ZvkUiDisplayColor(ThemeColors::MenuDesk);
    HalfDesk.A = 0.5f;
    DeskVeil->Background = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
    DeskVeil->BackgroundTint = HalfDesk;
    auto BackdropLayers = hv::MakeWidget<hv::Overlay>();
    BackdropLayers->AddSlot(BuildCourseArt(CourseId));
    BackdropLayers->AddSlot(DeskVeil);
    auto Backdrop = hv::MakeWidget<hv::SizeBox>(BackdropLayers);
    Backdrop->Tag = "MenuTitleBackdrop";
    Backdrop->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind(Read(
        [](const SZvkMainMenu& Menu) { return Menu.bTitleShown ? hv::Visibility::HitTestInvisible : hv::Visibility::Collapsed; },
        hv::Visibility::Collapsed));
    Root->AddSlot(Backdrop);

    auto Desk = hv::MakeWidget<hv::Overlay>();
    Desk->AddSlot(BuildDesktopIcons()).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({26.0f, 26.0f, 0.0f, 0.0f});
    auto QuitBox = hv::MakeWidget<hv::SizeBox>(BuildShortcutBadge("MenuQuit", "Quit", "quit", OnMenu(&SZvkMainMenu::ShowQuitDialog)));
    QuitBox->WidthOverride = 110.0f;
    Desk->AddSlot(QuitBox).Align(hv::HAlign::Right, hv::VAlign::Bottom).Pad({0.0f, 0.0f, 22.0f, 54.0f});
    // Added after the icons and the Quit badge, so windows draw above them.
    Desk->AddSlot(WindowLayer);
    auto Main = hv::MakeWidget<hv::VerticalBox>();
    Main->Tag = "MenuMain";
    Main->AddSlot(Desk).Fill(1.0f);
    Main->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind(Read(
        [](const SZvkMainMenu& Menu) {
            if (Menu.bTitleShown)
                return hv::Visibility::Collapsed;
            // For a moment after a click left the title, the desk is drawn but takes no hits, so a
            // quick second click cannot land on an icon that has just appeared.
            return Menu.IsDesktopHitTestPaused() ? hv::Visibility::HitTestInvisible : hv::Visibility::Visible;
        },
        hv::Visibility::Collapsed));
    Root->AddSlot(Main);

    auto TitleCanvas = hv::MakeWidget<hv::SizeBox>(BuildTitleScreen());
    TitleCanvas->WidthOverride = TitleWidth;
    TitleCanvas->HeightOverride = TitleHeight;
    TitleCanvas->VisibilityAttr = hv::Visibility::SelfHitTestInvisible;
    auto TitleScale = hv::MakeWidget<hv::ScaleBox>(TitleCanvas);
    // On a 1920 x 1080 screen both ratios are 1.333 (1920 / 1440 and 1080 / 810), so the title
    // fills it; on other shapes the smaller ratio decides.
    TitleScale->Stretching = hv::Stretch::ScaleToFit;
    TitleScale->VisibilityAttr = hv::Visibility::SelfHitTestInvisible;
    Root->AddSlot(TitleScale);

    // The dialogs come after the title in the overlay, so the quit dialog can stand over it. The
    // key and mouse handlers test bQuitDialogShown along with bTitleShown for that case.
    Root->AddSlot(BuildQuitDialog());
    Root->AddSlot(BuildUnappliedDialog());

    SZvkUpdateLayer::FArguments Update;
    Update.OnQuit = [Weak] {
        if (const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock())
            if (const std::shared_ptr<IZvkMainMenuHost> Live = Menu->PinHost())
                Live->QuitGame();
    };
    // The server list's choice comes with the Servers page.
    Update.GetServerName = [] { return std::string(); };
    // Update windows wait while the title or a dialog is up. The unapplied-changes dialog counts
    // only while the settings are still dirty, the same test that Escape uses.
    Update.CanShow = Read(
        [](const SZvkMainMenu& Menu) { return !Menu.bTitleShown && !Menu.bQuitDialogShown && !(Menu.IsUnappliedDialogShown() && Menu.IsSettingsDirty()); },
        false);
    const std::shared_ptr<SZvkUpdateLayer> UpdateLayer = SZvkUpdateLayer::Make(std::move(Update));
    // Clicks pass through it to the menu unless one of its windows is up.
    const std::weak_ptr<SZvkUpdateLayer> WeakLayer = UpdateLayer;
    // The attribute is stored in the layer itself, so capturing the layer strongly would make it
    // keep itself alive.
    UpdateLayer->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([WeakLayer] {
        const std::shared_ptr<SZvkUpdateLayer> Layer = WeakLayer.lock();
        return Layer && (Layer->ShowsNotice() || Layer->ShowsRequired()) ? hv::Visibility::SelfHitTestInvisible : hv::Visibility::HitTestInvisible;
    });
    Root->AddSlot(UpdateLayer);
    return Root;
}

double SZvkMainMenu::MonotonicSeconds()
{
    return hv::MonotonicSeconds();
}

bool SZvkMainMenu::IsDesktopHitTestPaused() const
{
    // A negative time means no click has left the title. After a click at 10.0 s the desk is
    // paused at 10.4 s and takes clicks again from 10.5 s.
    return TitleLeftTime >= 0.0 && MonotonicSeconds() - TitleLeftTime < TitleClickShield;
}

std::function<void()> SZvkMainMenu::OnMenu(void (SZvkMainMenu::*Action)())
{
    // The returned callback may outlive the menu and then does nothing. Call this only once a
    // shared_ptr owns the menu.
    const std::weak_ptr<SZvkMainMenu> Weak = std::static_pointer_cast<SZvkMainMenu>(shared_from_this());
    return [Weak, Action] {
        if (const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock())
            ((*Menu).*Action)();
    };
}

void SZvkMainMenu::FocusMenu()
{
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    hv::UiApp* App = Live && Live->GetApp() ? Live->GetApp() : GetApp();
    if (App)
        App->SetKeyboardFocus(shared_from_this(), hv::FocusCause::SetDirectly);
}

void SZvkMainMenu::DetachFromWindowManager()
{
    if (bTornDown)
        return;
    // Set before the manager is checked, so even a menu whose manager has gone counts as torn
    // down. SetPage and the other navigation methods then leave windows alone.
    bTornDown = true;
    const std::shared_ptr<FZvkWindowManager> Manager = WindowManager.lock();
    if (!Manager)
        return;
    Manager->OnWindowShown.Remove(WindowListenerHandles[0]);
    Manager->OnWindowClosed.Remove(WindowListenerHandles[1]);
    Manager->OnWindowFocused.Remove(WindowListenerHandles[2]);
    // An adopted window gives up its layer only if this menu's layer still holds it; one that has
    // moved to another layer is left there.
    for (const std::string& Id : AdoptedWindowIds)
        if (WindowLayer && WindowLayer->HasWindow(Id))
            Manager->SetWindowLayer(Id, nullptr);
    AdoptedWindowIds.clear();
    // A later menu may have put windows of its own under these ids.
    for (int32_t Slot = 0; Slot < ZvkMenuSlotCount; ++Slot)
    {
        const std::string Id = ZvkMenuWindowSpecOf(Slot).WindowId;
        const FZvkWindowRecord* Record = Manager->FindWindowRecord(Id);
        // The content pointer tells whose window this is: the id alone would also match a window
        // that another menu registered.
        if (Record && Record->Spec.Content == SlotContent[static_cast<size_t>(Slot)])
            Manager->RemoveWindow(Id);
    }
}
