// The camera as the figures see it: the view record, and every figure of
// the racers, the crowd and the lineup fitting its outline to it.
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Pawn/Public/ZvkViewInfo.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkViewport.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <vector>

FZvkViewInfo AZvkPawn::GetViewInfo() const
{
    FZvkViewInfo View;
    if (Camera)
    {
        View.Location = Camera->GetComponentLocation();
        View.FieldOfView = Camera->FieldOfView;
    }
    const hv::World* Where = GetWorld();
    const hv::Engine* Running = Where ? Where->GetEngine() : nullptr;
    const hv::GameViewportClient* Viewport = Running ? Running->GetGameViewport() : nullptr;
    View.RenderWidth = ZvkViewRenderWidth(Viewport ? Viewport->SizeX : 0, ZvkScreenPercentage());
    return View;
}

void AZvkPawn::UpdateFigureDetailForView()
{
    std::vector<AZvkRacerFigure*> RacerFigures;
    if (Racers)
    {
        Racers->GetAvatars().AppendFigures(RacerFigures);
        Racers->GetFigures().AppendFigures(RacerFigures);
    }
    Figures->FaceToward(GetViewInfo(), std::move(RacerFigures));
}
