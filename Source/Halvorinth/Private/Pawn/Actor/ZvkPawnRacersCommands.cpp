// The console switches for other racers: shown or not, their chat
// bubbles, and the body their figures wear.
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"

void AZvkPawn::racers(int32_t bOn)
{
    bRacersShown = bOn != 0;
    if (FZvkLobbyClient* Client = GetLobbyClient())
        Client->SetRacersVisible(bRacersShown);
    if (!bRacersShown)
        Racers->Release();
}

void AZvkPawn::chatbubbles(int32_t bOn)
{
    bChatBubbles = bOn != 0;
}

void AZvkPawn::racerfigure(int32_t Style)
{
    Racers->SetFigureKind(Style > 0 ? 1 : 0);
}
