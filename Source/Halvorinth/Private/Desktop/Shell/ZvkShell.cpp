/*
 * Builds the desktop as one stack and keeps it in step with the window manager. From back to front
 * lie the click-away catcher, the windows, the flying ghosts, the taskbar and the start menu, so
 * presses meet the front ones first. Bound getters decide what shows, from the manager's mode and
 * two values of the shell: whether the start menu is open and how far the taskbar is hidden. Tick
 * passes the size and a bound taskbar wish to the manager, advances it and then slides the bar. In
 * return the manager asks the shell where a ghost should fly.
 */
#include "Game/Desktop/Public/ZvkShell.h"

#include "Game/Desktop/Public/ZvkWindowLayer.h"
#include "Game/Kit/Public/Slots/ZvkUiFontFamilies.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Core/ZvkWeakPeek.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <cmath>

namespace
{
// The whole slide takes 0.15 s.
constexpr float SlidePerSecond = 6.6666665f;
constexpr float SlideDistance = 64.0f;
}

hv::Reply SZvkClickAway::OnMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent&)
{
    bPressed = true;
    // With the mouse captured, the release comes back here even when the pointer has left the
    // widget.
    return hv::Reply::Handled().CaptureMouse(shared_from_this());
}

hv::Reply SZvkClickAway::OnMouseButtonUp(const hv::UiGeometry&, const hv::PointerEvent&)
{
    if (!bPressed)
        return hv::Reply::Handled();
    // Cleared before the handler runs, so that a loss of capture that follows finds no press and
    // does not click a second time.
    bPressed = false;
    OnClicked.Execute();
    return hv::Reply::Handled().ReleaseMouseCapture();
}

// Losing the capture in the middle of a press completes the click instead of dropping it.
void SZvkClickAway::OnMouseCaptureLost()
{
    if (!bPressed)
        return;
    bPressed = false;
    OnClicked.Execute();
}

SZvkShell::SZvkShell(FArguments InArguments)
    : WindowManager(InArguments.WindowManager ? InArguments.WindowManager : FZvkWindowManager::Make()),
      ShowTaskbarInSession(InArguments.ShowTaskbarInSession)
{
    VisibilityAttr = hv::Visibility::SelfHitTestInvisible;
}

SZvkShell::~SZvkShell()
{
    // A manager outliving the shell stops flying ghosts to a taskbar that is gone.
    WindowManager->AnimationTargetProvider = nullptr;
}

// Build needs shared_from_this, which does not work until a shared pointer owns the widget, so it
// can't be part of the constructor.
std::shared_ptr<SZvkShell> SZvkShell::Make(FArguments Arguments)
{
    auto Made = hv::MakeWidget<SZvkShell>(Arguments);
    Made->Build(Arguments);
    return Made;
}

void SZvkShell::Build(FArguments& Arguments)
{
    FZvkUiStyle::PreloadSkinTextures();
    if (Arguments.FontMeasurer)
        FZvkUiStyle::PrewarmFonts(*Arguments.FontMeasurer);
    // The manager and the child widgets keep the callbacks made here, and the shell in turn owns
    // them. A shared pointer in those callbacks would close the circle and the shell would never
    // be destroyed.
    const std::weak_ptr<SZvkShell> Weak = std::static_pointer_cast<SZvkShell>(shared_from_this());
    WindowManager->AnimationTargetProvider = [Weak](const std::string& Id, EZvkAnimationTarget Target)
    {
        const auto Shell = Weak.lock();
        return Shell ? Shell->GetTaskButtonRect(Id, Target) : std::nullopt;
    };
    // An unbound false is not passed on, so it leaves alone a wish the manager already has; a
    // bound value counts either way.
    if (ShowTaskbarInSession.IsBound() || ShowTaskbarInSession.Get())
        WindowManager->SetSessionTaskbar(ShowTaskbarInSession.Get());
    TaskbarHide = WindowManager->IsTaskbarVisible() ? 0.0f : 1.0f;

    auto Stack = hv::MakeWidget<hv::Overlay>();
    Stack->VisibilityAttr = hv::Visibility::SelfHitTestInvisible;

    auto Catcher = hv::MakeWidget<SZvkClickAway>();
    Catcher->Tag = "Shell.ClickAway";
    Catcher->OnClicked = [Weak]
    {
        // Asked again at the release, since the session window may have closed after the press.
        // The lock keeps the shell alive while the handler runs.
        const auto Shell = Weak.lock();
        if (Shell && Shell->CatchesClickAway())
            Shell->OnClickAway();
    };
    // The getters below are asked in every pass of every frame: they look at
    // the shell without taking a share of it.
    const hv::WeakPeek<SZvkShell> Peek(Weak);
    Catcher->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind(
        [Peek]
        {
            const SZvkShell* Shell = Peek.Get();
            return Shell && Shell->CatchesClickAway() ? hv::Visibility::Visible : hv::Visibility::Collapsed;
        });
    Stack->AddSlot(Catcher);
    Stack->AddSlot(WindowManager->DefaultLayer);
    Ghost = hv::MakeWidget<SZvkWindowGhost>(WindowManager);
    Ghost->VisibilityAttr = hv::Visibility::HitTestInvisible;
    Stack->AddSlot(Ghost);

    SZvkTaskbar::FArguments Bar;
    Bar.WindowManager = WindowManager;
    Bar.StartMenuOpen = hv::Attribute<bool>::Bind(
        [Peek]
        {
            const SZvkShell* Shell = Peek.Get();
            return Shell && Shell->StartButtonPressed();
        });
    Bar.OnStartClicked = [Weak]
    {
        if (const auto Shell = Weak.lock())
            Shell->OnStartButtonClicked();
    };
    Bar.StatusText = Arguments.StatusText;
    Bar.Tray = Arguments.Tray;
    Bar.StatusDisplay = Arguments.StatusDisplay;
    Taskbar = SZvkTaskbar::Make(std::move(Bar));
    Taskbar->Transform = hv::Attribute<hv::RenderTransform>::Bind(
        [Peek]
        {
            hv::RenderTransform Slide;
            if (const SZvkShell* Shell = Peek.Get())
                Slide.Translation = {0.0f, Shell->TaskbarHide * SlideDistance};
            return Slide;
        });
    Taskbar->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind(
        [Peek]
        {
            const SZvkShell* Shell = Peek.Get();
            return !Shell || Shell->TaskbarHide >= 1.0f ? hv::Visibility::Hidden : hv::Visibility::Visible;
        });
    // Slid out of view, the bar is neither painted nor hit, and only the
    // shell's own measure could read its size: the shell is a layer, laid
    // out to the viewport whatever it measures.
    Taskbar->bKeepsMeasureWhileHidden = true;
    Stack->AddSlot(Taskbar).Align(hv::HAlign::Fill, hv::VAlign::Bottom);

    if (Arguments.MakeStartMenu)
        StartMenu = Arguments.MakeStartMenu(
            [Weak]
            {
                if (const auto Shell = Weak.lock())
                    Shell->bStartMenuOpen = false;
            });
    if (StartMenu)
    {
        StartMenu->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind(
            [Peek]
            {
                const SZvkShell* Shell = Peek.Get();
                // The mode is checked here too, so the menu vanishes once session mode begins,
                // without waiting for Tick to clear the flag.
                return Shell && Shell->bStartMenuOpen && Shell->WindowManager->GetMode() == EZvkDesktopMode::Desktop
                           ? hv::Visibility::Visible
                           : hv::Visibility::Collapsed;
            });
        // Just above the 40-unit taskbar.
        Stack->AddSlot(StartMenu).Align(hv::HAlign::Left, hv::VAlign::Bottom).Pad({4.0f, 0.0f, 0.0f, 42.0f});
    }
    SetContent(Stack);
}

bool SZvkShell::CatchesClickAway() const
{
    if (!OnClickAway)
        return false;
    const FZvkWindowManager& Manager = *WindowManager;
    return Manager.GetMode() == EZvkDesktopMode::Session && !Manager.SessionWindowId.empty() &&
           Manager.GetWindowState(Manager.SessionWindowId) == EZvkWindowState::Open;
}

void SZvkShell::SetStartMenuOpen(bool bOpen)
{
    bStartMenuOpen = bOpen && WindowManager->GetMode() == EZvkDesktopMode::Desktop;
}

bool SZvkShell::TakeStartMenuOpen()
{
    const bool bWasOpen = bStartMenuOpen;
    bStartMenuOpen = false;
    return bWasOpen;
}

bool SZvkShell::StartButtonPressed() const
{
    if (WindowManager->GetMode() == EZvkDesktopMode::Desktop)
        return bStartMenuOpen;
    const std::string& Session = WindowManager->SessionWindowId;
    return !Session.empty() &&
           (WindowManager->GetWindowState(Session) == EZvkWindowState::Open || WindowManager->IsWindowRestoring(Session));
}

void SZvkShell::OnStartButtonClicked()
{
    if (WindowManager->GetMode() == EZvkDesktopMode::Desktop)
    {
        bStartMenuOpen = !bStartMenuOpen;
        return;
    }
    if (OnSessionStart)
    {
        OnSessionStart();
        return;
    }
    // A copy, so the id stays the same even if a listener changes SessionWindowId during the calls
    // below.
    const std::string Session = WindowManager->SessionWindowId;
    if (Session.empty())
        bStartMenuOpen = false;
    else if (WindowManager->GetWindowState(Session) == EZvkWindowState::Open || WindowManager->IsWindowRestoring(Session))
        WindowManager->MinimizeWindow(Session, false);
    else
        WindowManager->RestoreWindow(Session, false);
}

// The taskbar gives rectangles in its own space, and they are moved to the desktop's. On a
// 1080-high desktop a button at 4 to 36 becomes 1044 to 1076 when the bar is visible and 1080 to
// 1112 when it isn't.
std::optional<FZvkDesktopRect> SZvkShell::GetTaskButtonRect(const std::string& Id, EZvkAnimationTarget Target) const
{
    // The manager gets its provider before Build makes the taskbar, so a question in between finds
    // none.
    if (!Taskbar)
        return std::nullopt;
    std::optional<FZvkDesktopRect> Rect =
        Target == EZvkAnimationTarget::StartButton ? Taskbar->GetStartButtonRect() : Taskbar->GetTaskButtonRect(Id);
    if (!Rect)
        return std::nullopt;
    const float H = GetLastGeometry().Size.Y;
    // Goes by whether the bar is to be visible, not by how far it has slid, so a ghost flies to
    // where the button will end up.
    if (WindowManager->IsTaskbarVisible())
    {
        Rect->Top += H - SZvkTaskbar::Height;
        Rect->Bottom += H - SZvkTaskbar::Height;
    }
    else
    {
        // Just below the bottom edge.
        const float Tall = Rect->Bottom - Rect->Top;
        Rect->Top = H;
        Rect->Bottom = H + Tall;
    }
    return Rect;
}

void SZvkShell::Tick(const hv::UiGeometry& Geometry, double, float DeltaSeconds)
{
    // Presses anywhere, also on what lies below the desktop, are seen first.
    if (hv::UiApp* App = GetApp(); App && App != PressSource)
    {
        // Remembers the app, so the listener is added once and not again in each frame.
        PressSource = App;
        const std::weak_ptr<SZvkShell> Weak = std::static_pointer_cast<SZvkShell>(shared_from_this());
        App->OnAnyMouseButtonDown.Add(
            [Weak](const hv::PointerEvent& Event)
            {
                if (const auto Shell = Weak.lock())
                    Shell->OnPreviewMouseButtonDown(Shell->GetLastGeometry(), Event);
            });
    }
    const hv::UiVec Size = Geometry.Size;
    if (std::fabs(Size.X - LastDesktopSize.X) > 0.01 || std::fabs(Size.Y - LastDesktopSize.Y) > 0.01)
    {
        LastDesktopSize = {Size.X, Size.Y};
        WindowManager->SetDesktopSize(LastDesktopSize);
    }
    if (ShowTaskbarInSession.IsBound())
        WindowManager->SetSessionTaskbar(ShowTaskbarInSession.Get());
    WindowManager->Tick(DeltaSeconds);
    const float Target = WindowManager->IsTaskbarVisible() ? 0.0f : 1.0f;
    // At its target the taskbar stays there whether it slides or jumps, so
    // motion, which reads the settings file's store, is asked only while it
    // is away from it.
    if (TaskbarHide != Target && DeltaSeconds > 0.0f && WindowManager->MotionEnabled && WindowManager->MotionEnabled())
    {
        // A 0.05 s frame moves the value by a third. Clamping at the target means that a frame
        // longer than the slide ends it without passing its place.
        const float Step = DeltaSeconds * SlidePerSecond;
        TaskbarHide = TaskbarHide < Target ? std::min(TaskbarHide + Step, Target) : std::max(TaskbarHide - Step, Target);
    }
    else
        TaskbarHide = Target;
    // Dropped for good, so the menu is not open again when desktop mode returns.
    if (WindowManager->GetMode() == EZvkDesktopMode::Session)
        bStartMenuOpen = false;
}

// Watches presses before they reach their widget and closes an open menu for those elsewhere. It
// returns Unhandled in each case, so the press still goes on to what it was aimed at.
hv::Reply SZvkShell::OnPreviewMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    if (!bStartMenuOpen)
        return hv::Reply::Unhandled();
    const hv::UiVec P = Event.ScreenPosition;
    bool bKeep = false;
    if (StartMenu && StartMenu->GetLastGeometry().ContainsScreenPoint(P))
        bKeep = true;
    // Also keeps the menu when the press lands outside its rectangle but the widgets found there
    // include it, as with a child that reaches beyond its bounds.
    if (!bKeep && StartMenu && GetApp())
        for (const std::shared_ptr<hv::Widget>& Under : GetApp()->HitTest(P))
            bKeep = bKeep || Under == StartMenu;
    if (!bKeep && Taskbar && Taskbar->GetLastGeometry().ContainsScreenPoint(P))
        if (const std::optional<FZvkDesktopRect> Start = Taskbar->GetStartButtonRect())
        {
            // The start button toggles the menu itself.
            const hv::UiVec Local = Taskbar->GetLastGeometry().ToLocal(P);
            // Start is in the bar's own units, hence the converted point. Left and top count as
            // inside, right and bottom don't.
            bKeep = Local.X >= Start->Left && Local.X < Start->Right && Local.Y >= Start->Top && Local.Y < Start->Bottom;
        }
    if (!bKeep)
        bStartMenuOpen = false;
    return hv::Reply::Unhandled();
}
