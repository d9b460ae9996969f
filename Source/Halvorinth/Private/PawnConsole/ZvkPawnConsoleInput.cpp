// The pawn's side of the console's input pre-processor, and the console
// joining the player's input.

#include "DemoPlayback/ZvkDemoPlayback.h"
#include "Pawn/ZvkPawn.h"
#include "PawnConsole/ZvkPawnConsoleHost.h"
#include "Profile/ZvkLocalProfile.h"
#include "ZvkEngineLoop.h"
#include "ZvkKeyNames.h"
#include "ZvkViewport.h"
#include "ZvkWorld.h"

// Members are initialised in the order the class declares them, not the order written here, so the
// hosts and key windows belong ahead of the console and processor that take them.
FZvkPawnConsole::FZvkPawnConsole(AZvkPawn& InPawn)
    : Pawn(InPawn), Host(InPawn), Console(Host, FZvkLocalProfile::Get()), InputHost(InPawn), KeyWindows(InPawn), InputProcessor(InputHost, KeyWindows)
{
}

FZvkPawnConsole::~FZvkPawnConsole()
{
    // The player input was given the address of a member of this object, so it must be taken back
    // before that member is destroyed.
    if (RegisteredInput)
        RegisteredInput->RemovePreprocessor(&InputProcessor);
}

void FZvkPawnConsole::Tick()
{
    hv::PlayerController* Controller = Pawn.GetController();
    hv::PlayerInput* Input = Controller ? &Controller->GetPlayerInput() : nullptr;
    // Follows the pawn from one controller to the next: the first tick with a controller registers
    // the processor, and losing the controller unregisters it. The old input is still called here,
    // so it must be alive at that point.
    if (Input != RegisteredInput)
    {
        if (RegisteredInput)
            RegisteredInput->RemovePreprocessor(&InputProcessor);
        // Overwritten only after the removal above, since this is the one record of where the
        // processor is registered.
        RegisteredInput = Input;
        if (RegisteredInput)
            RegisteredInput->AddPreprocessor(&InputProcessor);
    }
    InputProcessor.Tick();
}

void FZvkPawnKeyWindows::SetScoreboardKey() { Pawn.KeyActions->SetScoreboardKey(true); }

void FZvkPawnKeyWindows::ReleaseScoreboardKey() { Pawn.KeyActions->SetScoreboardKey(false); }

void FZvkPawnKeyWindows::HideScoreboard() { Pawn.HideScoreboard(); }

void FZvkPawnKeyWindows::HideRecordBook() { Pawn.HideRecordBook(); }

// A live demo presentation drives the view itself.
bool FZvkPawnConsoleInput::IsInputElsewhere() const
{
    return !Pawn.bBegunPlay || Pawn.GetDemoPlayback().IsInPresentation();
}

bool FZvkPawnConsoleInput::IsWindowActive() const
{
    const hv::World* Where = Pawn.GetWorld();
    const hv::Engine* Running = Where ? Where->GetEngine() : nullptr;
    const hv::GameViewportClient* Viewport = Running ? Running->GetGameViewport() : nullptr;
    // Without a viewport the window counts as active, so a missing window does not block input.
    return !Viewport || Viewport->bWindowFocused;
}

bool FZvkPawnConsoleInput::IsTypingText() const
{
    return Pawn.IsTypingText();
}

bool FZvkPawnConsoleInput::IsFrontEndOpen() const
{
    return Pawn.bFrontEndOpen;
}

bool FZvkPawnConsoleInput::IsConsoleOpen() const
{
    return Pawn.bConsoleOpen;
}

bool FZvkPawnConsoleInput::IsChatWindowOpen() const
{
    return Pawn.bChatOpen;
}

bool FZvkPawnConsoleInput::IsChatInputActive() const
{
    // The same flag answers for the chat window, so the two can never differ here.
    return Pawn.bChatOpen;
}

float FZvkPawnConsoleInput::GetSpeed() const
{
    return Pawn.GetSpeed();
}

bool FZvkPawnConsoleInput::HasCommandBind(std::string_view Key) const
{
    // Preferences are read at each call, so a changed bind counts from the next key on.
    return FZvkLocalProfile::Get().GetPreferences().HasCommandBind(FZvkKey(Key));
}

std::string FZvkPawnConsoleInput::FindChatActionForKey(std::string_view Key) const
{
    // A key without an action gives an empty string.
    return FZvkLocalProfile::Get().GetPreferences().FindActionForKey(FZvkKey(Key)).value_or(std::string());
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
    // Runs as a console line with a key as its source, and GetPlayerConsole creates the console
    // first if there is none.
    Pawn.GetPlayerConsole().ExecuteConsoleLine("messagemode", EZvkCommandSource::Key);
}

void FZvkPawnConsoleInput::OpenChatWindow()
{
    Pawn.GetPlayerConsole().ExecuteConsoleLine("chatwindow", EZvkCommandSource::Key);
}
