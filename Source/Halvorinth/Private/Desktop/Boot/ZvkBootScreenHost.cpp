/*
 * Decides whether the boot screen is shown, puts it on the app as a layer and connects its
 * callbacks to the hooks supplied by the game. Everything the callbacks need sits in one shared
 * state object, which they hold weakly, so a screen that outlives its host calls into nothing.
 * Show starts a run and Remove ends it; a finished screen stays in its layer, collapsed, until one
 * of the two clears it away.
 */
#include "Game/Desktop/Public/ZvkBootScreenHost.h"

#include "Game/Kit/Public/ZvkUiSettingsStartup.h"
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Ui/Core/ZvkUiApp.h"

struct FZvkBootScreenHost::FState
{
    std::string ProfileFolder;
    FZvkBootHooks Hooks;
    // Not owned. Remove, which the destructor also calls, uses it while a screen is held, so the
    // app has to outlive that screen's stay here.
    hv::UiApp* App = nullptr;
    std::shared_ptr<SZvkBootScreen> Screen;
    EZvkBootMode Mode = EZvkBootMode::Full;
    bool bChimePlayed = false;
    // What M gives back after muting; this boot screen's own.
    float RememberedVolume = FZvkPreferences().volume;
    std::string SaveError;

    bool IsBuilt() const { return Hooks.IsFrontEndBuilt && Hooks.IsFrontEndBuilt(); }

    // Called when the artwork appears and again at the finish, so a player who skips during the
    // report still hears the chime, and one who watches it all hears it once.
    void PlayChimeOnce()
    {
        if (bChimePlayed)
            return;
        bChimePlayed = true;
        if (Hooks.PlayStartupChime)
            Hooks.PlayStartupChime(Mode == EZvkBootMode::Fast);
    }

    void ToggleMute()
    {
        if (!Hooks.GetVolume || !Hooks.ApplyVolume)
            return;
        const float Volume = Hooks.GetVolume();
        if (Volume > 0.0f)
        {
            RememberedVolume = Volume;
            Hooks.ApplyVolume(0.0f);
            return;
        }
        // With a volume of 0.7, M stores 0.7 and applies 0, and the next M brings 0.7 back. If the
        // sound was already at zero before the first M, the default volume set by Show is applied.
        Hooks.ApplyVolume(RememberedVolume > 0.0f ? RememberedVolume : FZvkPreferences().volume);
    }

    void Finished()
    {
        // A failed write only means the next start shows the full screen again.
        ZvkMarkBootSeen(ProfileFolder, SaveError);
        if (Hooks.OpenSignIn)
            Hooks.OpenSignIn();
        PlayChimeOnce();
    }
};

namespace
{
FZvkBootScreenHost* LiveHost = nullptr;
}

FZvkBootScreenHost::FZvkBootScreenHost(std::string ProfileFolder, FZvkBootHooks Hooks) : State(std::make_shared<FState>())
{
    LiveHost = this;
    State->ProfileFolder = std::move(ProfileFolder);
    State->Hooks = std::move(Hooks);
}

FZvkBootScreenHost::~FZvkBootScreenHost()
{
    // A newer host may have taken over the pointer, and destroying the older one must not clear
    // it.
    if (LiveHost == this)
        LiveHost = nullptr;
    Remove();
}

// Returns true only when a new screen was put up. bForce overrides the unattended check alone: a
// mode of Off, or a screen still running, gives false regardless.
bool FZvkBootScreenHost::Show(hv::UiApp* App, bool bForce, bool bUnattended, std::string_view ModeOverride)
{
    if (!App || (bUnattended && !bForce))
        return false;
    if (State->Screen)
    {
        if (State->Screen->GetPhase() != EZvkBootPhase::Finished)
            return false;
        Remove();
    }
    const FZvkBootSettings Stored = ZvkReadBootSettings(State->ProfileFolder);
    const EZvkBootMode Mode = ZvkBootModeFor(ModeOverride, Stored.BootAnimation, Stored.bBootSeen);
    if (Mode == EZvkBootMode::Off)
        return false;

    const std::weak_ptr<FState> Weak = State;
    SZvkBootScreen::FArguments Arguments;
    Arguments.Mode = Mode;
    Arguments.BootInfo = hv::Attribute<FZvkBootInfo>::Bind([Weak] {
        const auto Held = Weak.lock();
        return Held && Held->Hooks.BootInfo ? Held->Hooks.BootInfo() : FZvkBootInfo();
    });
    Arguments.IsReady = hv::Attribute<bool>::Bind([Weak] {
        const auto Held = Weak.lock();
        return Held && Held->IsBuilt();
    });
    // Progress has just two values, so the bar stays empty until the front end is built and then
    // jumps to where time allows. In full mode, built at 6 s, half of it lights at once.
    Arguments.Progress = hv::Attribute<float>::Bind([Weak] {
        const auto Held = Weak.lock();
        return Held && Held->IsBuilt() ? 1.0f : 0.0f;
    });
    Arguments.OnFinished = [Weak] {
        if (const auto Held = Weak.lock())
            Held->Finished();
    };
    Arguments.OnOpenSettings = [Weak] {
        if (const auto Held = Weak.lock(); Held && Held->Hooks.OpenStartupSettings)
            Held->Hooks.OpenStartupSettings();
    };
    Arguments.OnToggleMute = [Weak] {
        if (const auto Held = Weak.lock())
            Held->ToggleMute();
    };
    Arguments.OnArtworkShown = [Weak] {
        if (const auto Held = Weak.lock())
            Held->PlayChimeOnce();
    };

    State->App = App;
    State->Mode = Mode;
    State->bChimePlayed = false;
    State->RememberedVolume = FZvkPreferences().volume;
    State->Screen = SZvkBootScreen::Make(std::move(Arguments));
    App->AddLayer(State->Screen, ZvkBootScreenZOrder);
    App->SetKeyboardFocus(State->Screen, hv::FocusCause::SetDirectly);
    return true;
}

void FZvkBootScreenHost::Remove()
{
    if (State->Screen && State->App)
        State->App->RemoveLayer(State->Screen);
    State->Screen.reset();
}

std::shared_ptr<SZvkBootScreen> FZvkBootScreenHost::GetScreen() const
{
    return State->Screen;
}

bool FZvkBootScreenHost::HasChimePlayed() const
{
    return State->bChimePlayed;
}

std::string FZvkBootScreenHost::GetSaveError() const
{
    return State->SaveError;
}

FZvkBootScreenHost* FZvkBootScreenHost::GetLive()
{
    return LiveHost;
}
