// The camera as the figures see it: the view record, and every figure of
// the racers, the crowd and the lineup fitting its outline to it.
#include "FigureCrowd/ZvkFigureCrowdCommands.h"
#include "Figures/ZvkFigures.h"
#include "Pawn/ZvkPawn.h"
#include "Pawn/ZvkPawnRacers.h"
#include "Spectator/ZvkViewInfo.h"
#include "ZvkEngineLoop.h"
#include "ZvkViewport.h"
#include "ZvkWorld.h"

#include <vector>

// Without a camera the location and field of view keep the record's defaults, and without a
// viewport a width of 0 goes into the render width. World, engine and viewport are each tested
// before the next is asked for.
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

// Collects the figures from all sources first, then computes the view once, so every figure fits
// its outline to the same camera.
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
        // A frozen lineup gets no new view from here, while the live crowd still does. Placed
        // actors that are not racer figures are skipped.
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
