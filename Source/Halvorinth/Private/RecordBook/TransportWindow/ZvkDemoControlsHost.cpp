/*
 * Decides when the demo transport is on screen and where: Step notices that the player has
 * changed, ShowDemoControls builds the widget and hands the input to the UI, CloseDemoControls
 * hides or closes it and hands the input back. The widget lives in a desktop window when there is
 * a manager and no presentation, otherwise in a viewport layer. A null Widget means the controls
 * are hidden, which can be so while a demo still plays. Window events come back through listeners,
 * which stay quiet while the busy flag is set.
 */
#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Desktop/Public/ZvkWindowChrome.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/Binds/ZvkActions.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/RecordBook/Presentations/ZvkPresentationJoinWidget.h"
#include "Game/RecordBook/Public/Slots/ZvkDemoControlsMaker.h"
#include "Game/RecordBook/TransportWindow/ZvkDemoControls.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Public/World/ZvkKeyNames.h"
#include "Platform/Ui/Core/ZvkUiApp.h"

#include <algorithm>

namespace
{
constexpr const char* WindowId = "Win.DemoTransport";
constexpr int32_t ViewportLayer = 65;
constexpr double WindowWidth = 1040.0;

// Set while the host moves its own window, so that its listeners do not
// answer their own doing.
bool GDemoControlsBusy = false;

// Restores the value it found instead of clearing the flag, so an inner scope ending leaves the
// flag set for the outer one.
class FBusy
{
public:
    FBusy() : bWas(GDemoControlsBusy) { GDemoControlsBusy = true; }
    ~FBusy() { GDemoControlsBusy = bWas; }
    FBusy(const FBusy&) = delete;
    FBusy& operator=(const FBusy&) = delete;

private:
    bool bWas;
};

class FDemoControlsHost final : public IZvkDemoControls, public std::enable_shared_from_this<FDemoControlsHost>
{
public:
    FDemoControlsHost(AZvkPawn& InPawn, std::shared_ptr<FZvkWindowManager> InManager, hv::UiApp& InApp)
        : Pawn(InPawn), Manager(std::move(InManager)), App(InApp)
    {
        // The join overlay of a show is drawn on the same viewport.
        Playback().SetPresentationJoinView(JoinView);
    }

    ~FDemoControlsHost() override
    {
        JoinView->Detach();
        if (Manager)
            for (const auto& [Event, Handle] : Listeners)
                Event->Remove(Handle);
        if (Widget && !Widget->IsInDesktopWindow())
            App.RemoveLayer(Widget);
    }

    // Acts on a change of player, not on playback as such: none to A shows the controls, A to A
    // does nothing, so controls that were hidden stay hidden, and A to none closes them.
    void Step() override
    {
        const FZvkDemoPlayer* Now = Playback().GetPlayer();
        if (Now && Now != LastPlayer)
            ShowDemoControls();
        else if (!Now && LastPlayer)
            CloseDemoControls();
        LastPlayer = Now;
    }

    void ShowDemoControls() override
    {
        if (!Playback().IsPlaying())
            return;
        // Let go before the UI takes the keyboard, or the release of a key still held might not
        // reach the pawn.
        Pawn.Input().ReleaseHeldInput();
        const bool bWindowHost = !Playback().IsInPresentation() && Manager;
        // Opening the record also adds the listeners, so this must not be repeated while the
        // record stands.
        if (bWindowHost && !Manager->HasWindow(WindowId))
            OpenWindowRecord();
        if (!Widget)
        {
            SZvkDemoControls::FArguments Arguments;
            Arguments.Source = MakeSource();
            Arguments.bStandalone = !bWindowHost;
            const std::weak_ptr<FDemoControlsHost> Weak = weak_from_this();
            Arguments.Title = hv::Attribute<std::string>::Bind([Weak] {
                const auto Live = Weak.lock();
                return Live ? Live->Playback().GetWindowTitle() : std::string();
            });
            Arguments.CheckpointTimes = Playback().GetMarks();
            Widget = SZvkDemoControls::Make(std::move(Arguments));
            if (!bWindowHost)
                App.AddLayer(Widget, ViewportLayer);
        }
        // Both tests are needed: a widget built standalone stays a viewport layer even if a window
        // could host it now.
        if (bWindowHost && Widget->IsInDesktopWindow())
            PlaceInWindow();
        GiveInput();
    }

    // A demo that has ended gets its window closed and the body dropped; one still playing only
    // has it minimised, so that it can be restored.
    void CloseDemoControls() override
    {
        // A null Widget counts as hosted by the window: after the controls were hidden, the end of
        // playback must still close the minimised window.
        const bool bWindowHosts = Manager && Manager->HasWindow(WindowId) && (!Widget || Widget->IsInDesktopWindow());
        if (bWindowHosts && Manager->GetWindowState(WindowId) != EZvkWindowState::Closed)
        {
            // Closing or minimising could otherwise reach the Hidden listener, which shuts the
            // front end.
            FBusy Busy;
            if (!Playback().IsPlaying())
            {
                Manager->CloseWindow(WindowId, true, false);
                if (const std::shared_ptr<SZvkWindow> Frame = Manager->GetWindow(WindowId))
                    Frame->SetBody(nullptr);
            }
            else if (Manager->GetWindowState(WindowId) == EZvkWindowState::Open || Manager->IsWindowRestoring(WindowId))
                Manager->MinimizeWindow(WindowId, true);
        }
        if (Widget && !Widget->IsInDesktopWindow())
            App.RemoveLayer(Widget);
        // Playback stopped under the controls with no menu to go to: the
        // race takes the keyboard and mouse back.
        if (Widget && !Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu) && !Pawn.Mode().IsTyping())
            if (hv::PlayerController* Controller = Pawn.GetController())
            {
                Controller->SetInputMode(hv::InputMode::GameOnly);
                Controller->bShowMouseCursor = false;
            }
        // Comes last because the layer removal and the return of the input both depend on Widget.
        // The next ShowDemoControls then builds a new one with the marks of that moment.
        Widget.reset();
    }

    bool HasDemoControls() const override { return Widget != nullptr; }

    // Returns false when there is nothing to focus. ShowDemoControls ends by calling this again
    // through GiveInput, but Widget is set by then, so the nesting stops at one level.
    bool FocusDemoControls() override
    {
        // The chat handing the screen back to a playing demo brings the
        // transport back, unless the demo is being written out as frames.
        if (!Widget && Playback().IsPlaying() && !Playback().IsExporting())
            ShowDemoControls();
        if (!Widget)
            return false;
        App.SetKeyboardFocus(Widget);
        return true;
    }

    std::shared_ptr<hv::Widget> GetWidget() const override { return Widget; }

private:
    FZvkDemoPlayback& Playback() const { return Pawn.GetDemoPlayback(); }

    std::shared_ptr<IZvkDemoTransportSource> MakeSource()
    {
        // The hooks hold the host weakly: the host owns the widget, the widget the source and the
        // source the hooks, so a strong pointer would close a ring that never frees.
        const std::weak_ptr<FDemoControlsHost> Weak = weak_from_this();
        const auto Self = [Weak]() -> FDemoControlsHost* { return Weak.lock().get(); };
        FZvkDemoTransportHooks Hooks;
        Hooks.CloseFrontEnd = [Self] {
            if (FDemoControlsHost* Live = Self())
                Live->Pawn.SetFrontEndOpen(false, false);
        };
        Hooks.OpenMenuPage = [Self](const std::string& Page) {
            if (FDemoControlsHost* Live = Self())
                Live->Pawn.OpenFrontEndWindow(Page);
        };
        Hooks.OpenChat = [Self] {
            if (FDemoControlsHost* Live = Self())
                Live->Pawn.KeyActions->OpenChatWindow();
        };
        Hooks.OpenQuickChat = [Self] {
            if (FDemoControlsHost* Live = Self())
                Live->Pawn.KeyActions->OpenQuickChat();
        };
        Hooks.ChatActionForKey = [](const std::string& Key) -> std::optional<std::string> {
            const std::optional<std::string> Action = FZvkLocalProfile::Get().GetPreferences().FindActionForKey(hv::FZvkKey(Key));
            if (Action)
                for (const char* Chat : ZvkChatActionNames())
                    if (*Action == Chat)
                        return Action;
            return std::nullopt;
        };
        Hooks.IsCameraKey = [](const std::string& Key) {
            const std::optional<std::string> Action = FZvkLocalProfile::Get().GetPreferences().FindQ3ActionForKey(hv::FZvkKey(Key));
            return Action && *Action == "Camera";
        };
        return ZvkMakePlaybackTransportSource(
            [Self]() -> FZvkDemoPlayback* {
                FDemoControlsHost* Live = Self();
                return Live && Live->Playback().IsPlaying() ? &Live->Playback() : nullptr;
            },
            std::move(Hooks));
    }

    void OpenWindowRecord()
    {
        FZvkWindowSpec Spec;
        Spec.Id = WindowId;
        const std::weak_ptr<FDemoControlsHost> Weak = weak_from_this();
        Spec.Title = hv::Attribute<std::string>::Bind([Weak] {
            const auto Live = Weak.lock();
            return Live ? Live->Playback().GetWindowTitle() : std::string();
        });
        Spec.TaskbarTitle = hv::Attribute<std::string>(std::string("Demo playback"));
        Spec.Icon = "film";
        // 440 centres the 1040 wide window on a desktop 1920 wide. PlaceInWindow works out the
        // place again once the height is known, unless a position is stored.
        Spec.Position = {440.0, 744.0};
        Spec.Size = {WindowWidth, 0.0};
        Spec.ShowMinimize = Spec.ShowMaximize = false;
        Spec.ShowClose = true;
        Spec.ShowSizeGrip = false;
        Spec.TaskbarPresence = EZvkTaskbarPresence::Never;
        Spec.VisibleOnDesktop = false;
        Spec.VisibleInSession = true;
        Spec.AnimationTarget = EZvkAnimationTarget::None;
        // While a demo plays the close button only hides the window.
        Spec.CanClose = [Weak] {
            // True lets the close go ahead, as when playback has ended. The minimise below runs
            // outside FBusy, so the Hidden listener can act on it.
            const auto Live = Weak.lock();
            if (!Live || !Live->Playback().IsPlaying() || !Live->Manager)
                return true;
            Live->Manager->MinimizeWindow(WindowId, true);
            return false;
        };
        Manager->OpenWindow(Spec, EZvkWindowState::Closed);
        Listen(Manager->OnWindowShown, [Weak](const std::string& Id) {
            const auto Live = Weak.lock();
            if (!Live || GDemoControlsBusy || Id != WindowId)
                return;
            if (!Live->Widget)
                Live->ShowDemoControls();
            else
                Live->FocusDemoControls();
        });
        const auto Hidden = [Weak](const std::string& Id) {
            const auto Live = Weak.lock();
            if (!Live || GDemoControlsBusy || Id != WindowId)
                return;
            if (Live->Widget)
                Live->Pawn.SetFrontEndOpen(false, false);
        };
        Listen(Manager->OnWindowMinimized, Hidden);
        Listen(Manager->OnWindowClosed, Hidden);
    }

    // Keeps a raw pointer to the event for the removal in the destructor; the events belong to
    // Manager, which the host holds for its whole life.
    void Listen(hv::MulticastUiDelegate<const std::string&>& Event, std::function<void(const std::string&)> Handler)
    {
        Listeners.push_back({&Event, Event.Add(std::move(Handler))});
    }

    void PlaceInWindow()
    {
        FBusy Busy;
        const std::shared_ptr<SZvkWindow> Frame = Manager->GetWindow(WindowId);
        if (!Frame)
            return;
        Frame->SetBody(Widget);
        Manager->SetMode(EZvkDesktopMode::Session);
        Manager->RestoreWindow(WindowId, true);
        // Laid out once, shown, so that its height is known.
        Frame->Prepass(hv::LayoutContext{App.GetShaper(), 0});
        const double Height = Frame->GetDesiredSize().Y;
        // Only without a stored position. On a desktop of 1920 by 1080 with a height of 200, x is
        // (1920 - 1040) / 2 = 440 and y is 1080 - 166 - 200 = 714. A desktop too small for that
        // gives 0, not a negative place.
        if (!ZvkFindWindowPosition(FZvkUiSettings::Get().Current(), WindowId))
        {
            const FZvkDesktopPoint Desktop = Manager->GetDesktopSize();
            Manager->MoveWindow(WindowId, {std::max(0.0, (Desktop.X - WindowWidth) * 0.5), std::max(0.0, Desktop.Y - 166.0 - Height)}, false);
        }
    }

    void GiveInput()
    {
        if (hv::PlayerController* Controller = Pawn.GetController())
        {
            Controller->SetInputMode(hv::InputMode::UiOnly);
            Controller->bShowMouseCursor = true;
        }
        FocusDemoControls();
    }

    AZvkPawn& Pawn;
    std::shared_ptr<FZvkWindowManager> Manager;
    hv::UiApp& App;
    std::shared_ptr<SZvkDemoControls> Widget;
    // Only compared with the current player, never read through.
    const FZvkDemoPlayer* LastPlayer = nullptr;
    // Its initialiser uses App, so it has to stay declared after it.
    std::shared_ptr<FZvkPresentationJoinView> JoinView = std::make_shared<FZvkPresentationJoinView>(App);
    std::vector<std::pair<hv::MulticastUiDelegate<const std::string&>*, uint64_t>> Listeners;
};
}  // namespace

// Has to be a shared pointer: the host takes weak_from_this for its bindings, hooks and listeners,
// and without a shared owner those would find no host.
std::shared_ptr<IZvkDemoControls> ZvkMakeDemoControls(AZvkPawn& Pawn, std::shared_ptr<FZvkWindowManager> Manager, hv::UiApp& App)
{
    return std::make_shared<FDemoControlsHost>(Pawn, std::move(Manager), App);
}
