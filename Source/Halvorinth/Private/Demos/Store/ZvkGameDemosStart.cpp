// Every attempt of the game is recorded: the pawn's demos are in from the
// start of its play.
#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Demos/Public/ZvkGameDemos.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"

namespace
{
void PutInDemos(AZvkPawn& Pawn)
{
    Pawn.Demos.Set(std::make_shared<FZvkGameDemos>(Pawn, Pawn.GetDemoUploadLobby()));
    // The pawn's own demo words reach the playback through its slot.
    Pawn.GetDemoPlayback();
}

const FZvkPawnStartRegistrar GDemosStart({"demos", &PutInDemos, nullptr});
}
