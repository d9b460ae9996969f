/*
 * Makes the pawn's demo playback on first request and keeps it in the pawn's slot, so later
 * requests get the same object.
 */
#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Pawn/Public/ZvkPawn.h"

FZvkDemoPlayback& AZvkPawn::GetDemoPlayback()
{
    if (FZvkDemoPlayback* Held = DemoPlayback.As<FZvkDemoPlayback>())
        return *Held;
    auto Made = std::make_shared<FZvkDemoPlayback>(*this);
    DemoPlayback.Set(Made);
    return *Made;
}

bool AZvkPawn::IsDemoActive() const
{
    // Asks whatever the slot holds and creates nothing.
    return DemoPlayback->IsDemoActive();
}
