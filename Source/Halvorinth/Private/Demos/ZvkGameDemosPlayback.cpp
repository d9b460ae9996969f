// The demos' playback side is the pawn's demo playback.
#include "DemoPlayback/ZvkDemoPlayback.h"
#include "Demos/ZvkGameDemos.h"
#include "Pawn/ZvkPawn.h"

bool FZvkGameDemos::IsPlaying() const
{
    return Pawn.GetDemoPlayback().IsPlaying();
}

void FZvkGameDemos::TickPlayback(float DeltaSeconds)
{
    Pawn.GetDemoPlayback().Tick(DeltaSeconds);
}

void FZvkGameDemos::ReleaseOnEndPlay()
{
    Pawn.GetDemoPlayback().ReleaseOnEndPlay();
}
