// The pawn's side of the console's input pre-processor, and the console
// joining the player's input.

#include "Game/Pawn/Commands/ZvkPawnConsoleHost.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkUiJson.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkKeyNames.h"
#include "Platform/Public/World/ZvkViewport.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"

// Members are built in the order the class declares them, not the order written here. Host must
// stay declared before Console, and InputHost and KeyWindows before InputProcessor, because the
// later ones are handed the earlier ones as they are built.
FZvkPawnConsole::FZvkPawnConsole(AZvkPawn& InPawn)
    : Pawn(InPawn), Host(InPawn), Console(Host, FZvkLocalProfile::Get()), InputHost(InPawn), KeyWindows(InPawn), InputProcessor(InputHost, KeyWindows)
{
}

FZvkPawnConsole::~FZvkPawnConsole()
{
    // The player's input holds a pointer to a member of this object, so it must be taken out
    // before the member is destroyed.
    if (RegisteredInput)
        RegisteredInput->RemovePreprocessor(&InputProcessor);
}

void FZvkPawnConsole::Tick()
{
    hv::PlayerController* Controller = Pawn.GetController();
    hv::PlayerInput* Input = Controller ? &Controller->GetPlayerInput() : nullptr;
    // Registration follows the pawn's controller by comparing pointers. Going from none to A adds
    // the processor to A, from A to B moves it, from A to none only removes it, and an unchanged
    // pointer does nothing, so it is not added again every frame.
    if (Input != RegisteredInput)
    {
        if (RegisteredInput)
            RegisteredInput->RemovePreprocessor(&InputProcessor);
        RegisteredInput = Input;
        if (RegisteredInput)
            RegisteredInput->AddPreprocessor(&InputProcessor);
    }
    // Runs every frame, also while no input is registered.
    InputProcessor.Tick();
}

void FZvkPawnConsole::RunAutoexecWhenDue()
{
    if (!bAutoexecDue)
        return;
    // The flag drops before the script runs, so a call that comes back here from within the
    // autoexec can't start it a second time.
    bAutoexecDue = false;
    Console.RunAutoexec();
}

void FZvkPawnConsole::ApplyStoredMute()
{
    // Read afresh, as the profile folder may have changed since the store's first use.
    const std::shared_ptr<hv::FZvkJson> Ui = ZvkReadUiJson(FZvkLocalProfile::Get().GetProfileFolder());
    // A missing ui.json gives -1, the same as nothing stored, and the volume is left alone. A
    // stored 1 sets the multiplier to 0.0, and a stored 0 sets it to 1.0.
    const int32_t Mute = Ui ? ZvkUiSettingsFromJson(*Ui).MuteWhenUnfocused : -1;
    if (Mute >= 0)
        Host.SetUnfocusedVolume(Mute == 1 ? 0.0f : 1.0f);
}

bool FZvkPawnKeyWindows::HasModalWindow() const
{
    return Pawn.FrontEnd->GetWindowManager().HasModalWindow();
}

bool FZvkPawnKeyWindows::IsQuickMenuAlone() const
{
    // The menu overlay is checked first, so the menus are not asked while it is closed.
    return Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu) && Pawn.FrontEnd->GetMenus().IsQuickMenuAlone();
}

bool FZvkPawnKeyWindows::QuickMenuHasFocus() const
{
    return Pawn.FrontEnd->GetMenus().QuickMenuHasFocus();
}

bool FZvkPawnKeyWindows::IsVoteShowing() const
{
    // Either kind of vote is enough: one running on the server, or a map vote that still takes
    // picks.
    return Pawn.HasRunningServerVote() || Pawn.IsMapVoteTakingPicks();
}

bool FZvkPawnKeyWindows::FocusIsEditableText() const
{
    hv::UiViewportHost* Host = hv::UiViewportHost::GetCurrent();
    const std::shared_ptr<hv::Widget> Focused = Host ? Host->GetApp().GetFocusedWidget() : nullptr;
    // With no viewport host or no focused widget the pointer is null, and the cast of a null
    // pointer gives null, so the answer is false. Widgets derived from EditableText count as well.
    return dynamic_cast<const hv::EditableText*>(Focused.get()) != nullptr;
}

bool FZvkPawnKeyWindows::IsScoreboardShown() const
{
    return Pawn.FrontEnd->GetRaceOverlay().IsBoardShown();
}

bool FZvkPawnKeyWindows::IsScoreboardPointerMode() const
{
    return Pawn.FrontEnd->GetRaceOverlay().IsBoardPointerMode();
}

bool FZvkPawnKeyWindows::HasRaceOverlay() const
{
    return Pawn.FrontEnd->GetRaceOverlay().IsPresent();
}

bool FZvkPawnKeyWindows::OverlayHasBoardSelection() const
{
    return Pawn.FrontEnd->GetRaceOverlay().HasBoardSelection();
}

bool FZvkPawnKeyWindows::OverlayTakesBoardKey() const
{
    return Pawn.FrontEnd->GetRaceOverlay().TakesBoardKey();
}

bool FZvkPawnKeyWindows::IsOverlayChatHidden() const
{
    return Pawn.FrontEnd->GetRaceOverlay().IsChatHidden();
}

bool FZvkPawnKeyWindows::IsStartMenuOpen() const
{
    return Pawn.FrontEnd->GetWindowManager().IsStartMenuOpen();
}

bool FZvkPawnKeyWindows::HasWindowManager() const
{
    return Pawn.FrontEnd->GetWindowManager().IsPresent();
}

std::string FZvkPawnKeyWindows::GetFocusedWindow() const
{
    return Pawn.FrontEnd->GetWindowManager().GetFocusedOpenWindow();
}

void FZvkPawnKeyWindows::OpenModifierLegend() { Pawn.FrontEnd->GetWindowManager().OpenModifierLegend(); }

// Press and release go through the pawn's key actions as one held state, so a press must be
// followed by ReleaseScoreboardKey to end it. The pointer mode below is set on the overlay
// directly.
void FZvkPawnKeyWindows::SetScoreboardKey() { Pawn.KeyActions->SetScoreboardKey(true); }

void FZvkPawnKeyWindows::ReleaseScoreboardKey() { Pawn.KeyActions->SetScoreboardKey(false); }

void FZvkPawnKeyWindows::SetScoreboardCursor(bool bOn) { Pawn.FrontEnd->GetRaceOverlay().SetBoardPointerMode(bOn); }

void FZvkPawnKeyWindows::JoinSelectedRacer() { Pawn.FrontEnd->GetRaceOverlay().JoinSelectedRacer(); }

void FZvkPawnKeyWindows::HideScoreboard() { Pawn.HideScoreboard(); }

void FZvkPawnKeyWindows::ToggleSegmentedBoard() { Pawn.ToggleSegmentedBoard(); }

void FZvkPawnKeyWindows::HandleBoardKey(std::string_view Key) { Pawn.FrontEnd->GetRaceOverlay().HandleBoardKey(Key); }

void FZvkPawnKeyWindows::ScrollBoard(int32_t Steps) { Pawn.FrontEnd->GetRaceOverlay().ScrollBoard(Steps); }

void FZvkPawnKeyWindows::ScrollChatLog(int32_t Lines) { Pawn.FrontEnd->GetRaceOverlay().ScrollChatLog(Lines); }

void FZvkPawnKeyWindows::CloseWindow(std::string_view Id) { Pawn.FrontEnd->GetWindowManager().CloseWindow(Id); }

void FZvkPawnKeyWindows::MinimizeWindow(std::string_view Id) { Pawn.FrontEnd->GetWindowManager().MinimizeWindow(Id); }

void FZvkPawnKeyWindows::HideRecordBook() { Pawn.HideRecordBook(); }

void FZvkPawnKeyWindows::QuickMenuKeyDown(std::string_view Key) { Pawn.FrontEnd->GetMenus().QuickMenuKeyDown(Key); }

// A live demo presentation drives the view itself.
bool FZvkPawnConsoleInput::IsInputElsewhere() const
{
    // The order matters: before play has begun the answer is true at once, and DemoPlayback is not
    // touched.
    return !Pawn.HasBegunPlay() || Pawn.DemoPlayback->IsInPresentation();
}

bool FZvkPawnConsoleInput::IsWindowActive() const
{
    const hv::World* Where = Pawn.GetWorld();
    const hv::Engine* Running = Where ? Where->GetEngine() : nullptr;
    const hv::GameViewportClient* Viewport = Running ? Running->GetGameViewport() : nullptr;
    // Only a viewport that reports lost focus makes this false. If the world, the engine or the
    // viewport is missing, the window counts as active.
    return !Viewport || Viewport->bWindowFocused;
}

bool FZvkPawnConsoleInput::IsTypingText() const
{
    return Pawn.Input().IsTypingText();
}

bool FZvkPawnConsoleInput::IsFrontEndOpen() const
{
    return Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu);
}

bool FZvkPawnConsoleInput::IsConsoleOpen() const
{
    return Pawn.Mode().HasOverlay(EZvkPawnOverlay::Console);
}

bool FZvkPawnConsoleInput::IsChatWindowOpen() const
{
    return Pawn.Mode().HasOverlay(EZvkPawnOverlay::Chat);
}

bool FZvkPawnConsoleInput::IsChatInputActive() const
{
    // The chat overlay decides this as it does IsChatWindowOpen, so the two answers agree.
    return Pawn.Mode().HasOverlay(EZvkPawnOverlay::Chat);
}

float FZvkPawnConsoleInput::GetSpeed() const
{
    return Pawn.GetSpeed();
}

bool FZvkPawnConsoleInput::HasCommandBind(std::string_view Key) const
{
    // The preferences are fetched on every call, so no copy of the binds has to be kept in step
    // here.
    return FZvkLocalProfile::Get().GetPreferences().HasCommandBind(hv::FZvkKey(Key));
}

std::string FZvkPawnConsoleInput::FindChatActionForKey(std::string_view Key) const
{
    // A key bound to no action gives an empty string, so callers test for empty.
    return FZvkLocalProfile::Get().GetPreferences().FindActionForKey(hv::FZvkKey(Key)).value_or(std::string());
}

void FZvkPawnConsoleInput::ToggleConsole()
{
    Pawn.ToggleConsole();
}

void FZvkPawnConsoleInput::CloseConsole()
{
    Pawn.CloseConsole();
}

void FZvkPawnConsoleInput::OpenQuickChat()
{
    // Sent as a console line instead of a direct call, so the key takes the same path as the typed
    // word. The Key source tells the console that a key press asked for it.
    Pawn.GetPlayerConsole().ExecuteConsoleLine("messagemode", EZvkCommandSource::Key);
}

void FZvkPawnConsoleInput::OpenChatWindow()
{
    // Same route as quick chat, with the word for the full chat window.
    Pawn.GetPlayerConsole().ExecuteConsoleLine("chatwindow", EZvkCommandSource::Key);
}
