// The console switches for other racers: shown or not, their chat
// bubbles, and the body their figures wear.
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"

void AZvkPawn::racers(int32_t bOn)
{
    Racers->SetShown(bOn != 0);
    if (FZvkLobbyClient* Client = GetLobbyClient())
        Client->SetRacersVisible(Racers->AreShown());
    if (!Racers->AreShown())
        Racers->Release();
}

void AZvkPawn::chatbubbles(int32_t bOn)
{
    Racers->SetChatBubbles(bOn != 0);
}

void AZvkPawn::racerfigure(int32_t Style)
{
    Racers->SetFigureKind(Style > 0 ? 1 : 0);
}
