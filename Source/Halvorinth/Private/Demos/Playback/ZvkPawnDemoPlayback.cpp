#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Pawn/Public/ZvkPawn.h"

FZvkDemoPlayback& AZvkPawn::GetDemoPlayback()
{
    if (!DemoPlayback)
        DemoPlayback = std::make_shared<FZvkDemoPlayback>(*this);
    return *DemoPlayback;
}

bool AZvkPawn::IsDemoActive() const
{
    return DemoPlayback && DemoPlayback->IsDemoActive();
}
