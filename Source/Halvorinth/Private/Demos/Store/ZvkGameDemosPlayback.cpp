// The demos' playback side is the pawn's demo playback.
#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Demos/Public/ZvkGameDemos.h"
#include "Game/Pawn/Public/ZvkPawn.h"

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
