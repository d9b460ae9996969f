#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Platform/App/ZvkDisplayModes.h"

bool ZvkPushDisplayToLiveWindow(const FZvkDisplayChoice& Choice, std::string& OutError)
{
    hv::GlContext* Window = hv::GetLiveWindow();
    // Headless there is no window to change.
    if (!Window)
        return true;
    hv::WindowDisplaySettings Wanted;
    // Full screen is the borderless desktop-sized window the game opens with.
    Wanted.Mode = Choice.bFullscreen ? hv::WindowMode::Borderless : hv::WindowMode::Windowed;
    Wanted.Width = Choice.Size.Width;
    Wanted.Height = Choice.Size.Height;
    Wanted.bVsync = Choice.bVsync;
    return hv::ApplyWindowDisplay(*Window, Wanted, OutError);
}

namespace
{

const FZvkPreferences& Saved()
{
    return FZvkLocalProfile::Get().GetPreferences();
}
}

void FZvkSettingsWindow::ApplyPending()
{
    const FZvkDisplayChoice Before = ZvkDisplayChoiceOf(Saved());
    FZvkMenuPending& Edits = Menu.GetPending();
    Edits.Apply();
    const FZvkDisplayChoice After = ZvkDisplayChoiceOf(Saved());
    if (Before == After)
        return;
    // A change made while an earlier one waits for Keep is judged against the earlier.
    const FZvkDisplayChoice Kept = DisplayCountdown.IsActive() ? DisplayCountdown.Previous() : Before;
    std::string Error;
    if (!(PushDisplay ? PushDisplay : ZvkPushDisplayToLiveWindow)(After, Error))
    {
        DisplayCountdown.Keep();
        // The window stayed as it was; so does the saved choice, or the next start would open what failed.
        FZvkPreferences Others = Edits.PendingPreferences;
        ZvkSetDisplayChoice(Edits.PendingPreferences, Before);
        Edits.Apply();
        ZvkSetDisplayChoice(Others, Before);
        Edits.PendingPreferences = Others;
        Edits.MarkPendingEdited();
        Edits.SettingsStatusText = "The display could not change, so it stays as it was: " + Error;
        Edits.bSettingsStatusIsError = true;
        return;
    }
    if (ZvkDisplayChangeNeedsConfirm(Kept, After))
        DisplayCountdown.Start(Kept, Clock());
    else
        DisplayCountdown.Keep();
}

void FZvkSettingsWindow::TickDisplayCountdown()
{
    if (DisplayCountdown.Tick(Clock()) == FZvkKeepDisplayCountdown::EOutcome::Reverted)
    {
        // Revert does the same work; the count-down has already ended itself.
        const FZvkDisplayChoice Previous = DisplayCountdown.Previous();
        std::string Error;
        (PushDisplay ? PushDisplay : ZvkPushDisplayToLiveWindow)(Previous, Error);
        FZvkMenuPending& Edits = Menu.GetPending();
        FZvkPreferences Others = Edits.PendingPreferences;
        Edits.PendingPreferences = Saved();
        ZvkSetDisplayChoice(Edits.PendingPreferences, Previous);
        Edits.Apply();
        ZvkSetDisplayChoice(Others, Previous);
        Edits.PendingPreferences = Others;
        Edits.MarkPendingEdited();
        Edits.SettingsStatusText = Error.empty() ? "The display settings went back." : "The display settings could not go back: " + Error;
        Edits.bSettingsStatusIsError = !Error.empty();
    }
}

void FZvkSettingsWindow::KeepDisplay()
{
    if (DisplayCountdown.Keep() != FZvkKeepDisplayCountdown::EOutcome::Kept)
        return;
    Menu.GetPending().SettingsStatusText = "Display settings kept.";
    Menu.GetPending().bSettingsStatusIsError = false;
}

void FZvkSettingsWindow::RevertDisplay()
{
    if (!DisplayCountdown.IsActive())
        return;
    // Run the count-down out now: the tick puts the display back.
    DisplayCountdown.Start(DisplayCountdown.Previous(), Clock(), 0.0);
    TickDisplayCountdown();
}
