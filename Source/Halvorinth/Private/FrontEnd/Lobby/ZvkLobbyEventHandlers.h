#pragma once

#include <memory>
#include <string>

class AZvkPawn;
class IZvkLobbyViews;

// The lobby client's event handlers that tell the player what the server
// says: chat on each channel, players coming and going, finishes and
// records, votes and the map vote, admin replies, the board's records,
// errors, the connection's status, live hide and roster changes. Each holds
// the pawn weakly and does nothing once the pawn is gone. The client's own
// parts (practice, downloads, identity, record ghosts) bind theirs when the
// client is made.
void ZvkBindLobbyEventHandlers(AZvkPawn& Pawn, std::shared_ptr<IZvkLobbyViews> Views);
// The handlers the front end takes back when it is taken down.
void ZvkUnbindLobbyEventHandlers(AZvkPawn& Pawn);

// What the handlers do, for the pawn they hold.
void ZvkOnLobbyAdminReply(AZvkPawn& Pawn, bool bOk, const std::string& Text);
void ZvkOnLobbyLiveHide(AZvkPawn& Pawn, bool bOn);
// "Hide on · 2:06 left" and the like.
std::string ZvkLiveHideNotice(bool bOn, bool bAllowanceKnown, double SecondsLeft);
