// The console's demo commands reach the pawn's demo playback.
#include "Game/Pawn/Commands/ZvkPawnConsoleHost.h"
#include "Game/Pawn/Public/ZvkPawn.h"

bool FZvkPawnConsoleHost::PlayDemoFile(std::string_view Id)
{
    return Pawn.DemoPlayback->PlayDemoFile(Id);
}

bool FZvkPawnConsoleHost::PresentDemo(std::string_view Id)
{
    return Pawn.DemoPlayback->PresentDemo(Id);
}

bool FZvkPawnConsoleHost::WatchPresentation(std::string_view Id)
{
    return Pawn.DemoPlayback->WatchPresentation(Id);
}

std::vector<std::pair<std::string, std::string>> FZvkPawnConsoleHost::ListPresentations() const
{
    return Pawn.DemoPlayback->ListPresentations();
}

void FZvkPawnConsoleHost::OpenDemoFolder()
{
    // OpenFolder gets Message to fill, and the text is printed without a check on how the call
    // went, so the console shows whatever it reported.
    std::string Message;
    Pawn.Demos->OpenFolder(Message);
    Pawn.ConsolePrint("CONSOLE", Message);
}

void FZvkPawnConsoleHost::FollowPresenter()
{
    Pawn.DemoPlayback->FollowPresenter();
}

// Also gives up a show being joined.
void FZvkPawnConsoleHost::StopDemoPlayback()
{
    Pawn.DemoPlayback->Stop();
}

// The pawn's own stop calls Stop only while IsPlaying answers true. The console command above has
// no such check and reaches Stop in any state.
void AZvkPawn::StopDemoPlayback()
{
    if (DemoPlayback->IsPlaying())
        DemoPlayback->Stop();
}

void FZvkPawnConsoleHost::PauseDemo()
{
    Pawn.DemoPlayback->Pause();
}

void FZvkPawnConsoleHost::ResumeDemo()
{
    Pawn.DemoPlayback->Resume();
}

bool FZvkPawnConsoleHost::IsPlayingDemo() const
{
    return Pawn.DemoPlayback->IsPlaying();
}

void FZvkPawnConsoleHost::SeekDemo(double Seconds)
{
    Pawn.DemoPlayback->Seek(Seconds);
}

void FZvkPawnConsoleHost::SetDemoSpeed(double Speed)
{
    // Playback takes its speed as a float, so the console's double is narrowed: 0.5 arrives
    // exactly, 0.1 as the nearest float. Seek keeps the full double, and no range is checked here
    // for either.
    Pawn.DemoPlayback->SetSpeed(static_cast<float>(Speed));
}

void FZvkPawnConsoleHost::SetDemoView(int32_t View)
{
    Pawn.DemoPlayback->SetView(View);
}

void FZvkPawnConsoleHost::StartFrameExport(int32_t FramesPerSecond)
{
    Pawn.DemoPlayback->StartFrameExport(FramesPerSecond);
}
