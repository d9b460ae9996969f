#pragma once

class AZvkPawn;
class FZvkLobbyClient;

// Tells the pawn's log what the server announces: players coming and going,
// finishes and records, votes, and other players' chat lines. The handlers lead to the pawn that owns
// the client, so they never outlive it.
void ZvkBindLobbyNotices(AZvkPawn& Pawn, FZvkLobbyClient& Client);
