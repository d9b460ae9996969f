// The console's demo commands reach the pawn's demo playback.
#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Pawn/Commands/ZvkPawnConsoleHost.h"
#include "Game/Pawn/Public/ZvkPawn.h"

bool FZvkPawnConsoleHost::PlayDemoFile(std::string_view Id)
{
    return Pawn.GetDemoPlayback().PlayDemoFile(Id);
}

bool FZvkPawnConsoleHost::PresentDemo(std::string_view Id)
{
    return Pawn.GetDemoPlayback().PresentDemo(Id);
}

bool FZvkPawnConsoleHost::WatchPresentation(std::string_view Id)
{
    return Pawn.GetDemoPlayback().WatchPresentation(Id);
}

std::vector<std::pair<std::string, std::string>> FZvkPawnConsoleHost::ListPresentations() const
{
    return Pawn.GetDemoPlayback().ListPresentations();
}

void FZvkPawnConsoleHost::OpenDemoFolder()
{
    std::string Message;
    Pawn.Demos->OpenFolder(Message);
    Pawn.ConsolePrint("CONSOLE", Message);
}

void FZvkPawnConsoleHost::FollowPresenter()
{
    Pawn.GetDemoPlayback().FollowPresenter();
}

// Also gives up a show being joined.
void FZvkPawnConsoleHost::StopDemoPlayback()
{
    Pawn.GetDemoPlayback().Stop();
}

void AZvkPawn::StopDemoPlayback()
{
    if (GetDemoPlayback().IsPlaying())
        GetDemoPlayback().Stop();
}

void FZvkPawnConsoleHost::PauseDemo()
{
    Pawn.GetDemoPlayback().Pause();
}

void FZvkPawnConsoleHost::ResumeDemo()
{
    Pawn.GetDemoPlayback().Resume();
}

bool FZvkPawnConsoleHost::IsPlayingDemo() const
{
    return Pawn.GetDemoPlayback().IsPlaying();
}

void FZvkPawnConsoleHost::SeekDemo(double Seconds)
{
    Pawn.GetDemoPlayback().Seek(Seconds);
}

void FZvkPawnConsoleHost::SetDemoSpeed(double Speed)
{
    Pawn.GetDemoPlayback().SetSpeed(static_cast<float>(Speed));
}

void FZvkPawnConsoleHost::SetDemoView(int32_t View)
{
    Pawn.GetDemoPlayback().SetView(View);
}

void FZvkPawnConsoleHost::StartFrameExport(int32_t FramesPerSecond)
{
    Pawn.GetDemoPlayback().StartFrameExport(FramesPerSecond);
}
