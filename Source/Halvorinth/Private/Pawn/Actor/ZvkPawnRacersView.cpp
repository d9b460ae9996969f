// The camera as the figures see it: the view record, and every figure of
// the racers, the crowd and the lineup fitting its outline to it.
#include "Game/Figures/Public/ZvkFigureCrowdCommands.h"
#include "Game/Figures/Public/ZvkFigures.h"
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
    std::vector<AZvkRacerFigure*> Figures;
    if (Racers)
    {
        Racers->GetAvatars().AppendFigures(Figures);
        Racers->GetFigures().AppendFigures(Figures);
    }
    if (const FZvkFigureCrowdScene* Scene = ZvkFigureCrowdSceneOf(*this))
    {
        const std::vector<AZvkRacerFigure*> Crowd = Scene->LiveCrowdFigures();
        Figures.insert(Figures.end(), Crowd.begin(), Crowd.end());
        if (!Scene->bLineupFrozen)
            for (const hv::Handle<hv::Actor>& Placed : Scene->Lineup)
                if (AZvkRacerFigure* Figure = hv::Cast<AZvkRacerFigure>(Placed.Get()))
                    Figures.push_back(Figure);
    }
    if (Figures.empty())
        return;
    const FZvkFigureView View = ZvkFigureViewOf(GetViewInfo());
    for (AZvkRacerFigure* Figure : Figures)
        Figure->FaceToward(View);
}
