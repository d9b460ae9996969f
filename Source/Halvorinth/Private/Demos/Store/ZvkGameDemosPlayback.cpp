// The demos' playback side is the pawn's demo playback.
#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Demos/Public/ZvkGameDemos.h"
#include "Game/Pawn/Public/ZvkPawn.h"

bool FZvkGameDemos::IsPlaying() const
{
    // Asked about twenty-five times a frame: the playback that is in answers
    // here, without the call; before there is one, asking makes it, as
    // GetDemoPlayback() does.
    if (const FZvkDemoPlayback* Held = Pawn.DemoPlayback.As<FZvkDemoPlayback>())
        return Held->IsPlaying();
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
