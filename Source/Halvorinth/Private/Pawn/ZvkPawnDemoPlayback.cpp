/*
 * Makes the demo playback on first use and keeps it afterwards.
 */
#include "DemoPlayback/ZvkDemoPlayback.h"
#include "Pawn/ZvkPawn.h"

FZvkDemoPlayback& AZvkPawn::GetDemoPlayback()
{
    if (!DemoPlayback)
        DemoPlayback = std::make_shared<FZvkDemoPlayback>(*this);
    return *DemoPlayback;
}
