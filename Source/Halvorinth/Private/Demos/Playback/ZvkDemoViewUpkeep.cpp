// What the live frame keeps of the view goes on while a demo plays: the zoom
// eases, the field of view follows the demo's first or third person, and
// the live racer's landing shadow stays out of the picture.
#include "Game/Demos/Public/ZvkDemoPlayback.h"

#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"

void FZvkDemoPlayback::UpdateViewUpkeep(float DeltaSeconds)
{
    // The recorded racer's shadow follows the setting on its own; the live
    // one would stand where the run was left.
    if (Pawn.Racers)
        Pawn.Racers->ReleaseAll();
    auto* Chase = dynamic_cast<FZvkChaseView*>(&Pawn.ViewHelpers.Get());
    if (!Chase || !Pawn.Camera || Pawn.Mode().Is(EZvkPawnMode::Posed))
        return;
    Chase->ZoomAmount = ZvkStepZoom(Chase->ZoomAmount, Chase->bZoomHeld, DeltaSeconds);
    const float Base = bThirdPerson ? Chase->ThirdPersonFov : Chase->FirstPersonFov;
    const float Wanted = ZvkZoomedFov(Base, Chase->ZoomFov, Chase->ZoomAmount);
    if (Pawn.Camera->FieldOfView != Wanted)
        Pawn.Camera->FieldOfView = Wanted;
}
