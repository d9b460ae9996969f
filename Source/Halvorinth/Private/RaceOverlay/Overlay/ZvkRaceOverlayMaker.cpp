/*
 * Wires one pawn's race overlay together: one host over the pawn serves the overlay, another its
 * board.
 */
#include "Game/RaceOverlay/Overlay/ZvkPawnBoardHost.h"
#include "Game/RaceOverlay/Overlay/ZvkPawnOverlayHost.h"
#include "Game/RaceOverlay/Overlay/ZvkRaceOverlay.h"
#include "Game/RaceOverlay/Public/Slots/ZvkRaceOverlayLayer.h"

std::shared_ptr<IZvkRaceOverlayLayer> ZvkMakeRaceOverlay(AZvkPawn& Pawn, std::shared_ptr<IZvkOverlayChatWindow> ChatWindow)
{
    auto Host = std::make_shared<FZvkPawnOverlayHost>(Pawn);
    std::shared_ptr<SZvkRaceOverlay> Overlay = SZvkRaceOverlay::Make(Host, std::move(ChatWindow), std::make_shared<FZvkPawnBoardHost>(Pawn));
    // Make got Host unmoved because it is still needed here.
    Overlay->OwnHost(std::move(Host));
    return Overlay;
}
