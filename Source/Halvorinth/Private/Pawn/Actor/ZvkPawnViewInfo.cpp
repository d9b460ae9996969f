// The camera as the figures see it, as they fit their outlines to it.
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkViewInfo.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkViewport.h"
#include "Platform/Public/World/ZvkWorld.h"

FZvkViewInfo AZvkPawn::GetViewInfo() const
{
    FZvkViewInfo View;
    // With no camera the location and field of view keep the values FZvkViewInfo starts with.
    if (Camera)
    {
        View.Location = Camera->GetComponentLocation();
        View.FieldOfView = Camera->FieldOfView;
    }
    // Each link can be null, and the chain then ends in a viewport size of 0, which is still
    // passed on with the screen percentage.
    const hv::World* Where = GetWorld();
    const hv::Engine* Running = Where ? Where->GetEngine() : nullptr;
    const hv::GameViewportClient* Viewport = Running ? Running->GetGameViewport() : nullptr;
    View.RenderWidth = ZvkViewRenderWidth(Viewport ? Viewport->SizeX : 0, ZvkScreenPercentage());
    return View;
}
