#pragma once

#include <memory>

class AZvkPawn;
namespace hv
{
class UiApp;
}

// Puts the end-of-race map vote's cards on the viewport for the pawn's map
// vote code, and takes them down; until then the pawn draws none.
void ZvkAttachMapVoteCards(AZvkPawn& Pawn, hv::UiApp& App);
void ZvkDetachMapVoteCards(AZvkPawn& Pawn);
// Gives the cards the keyboard; false when none are up.
bool ZvkFocusMapVoteCards(AZvkPawn& Pawn);
