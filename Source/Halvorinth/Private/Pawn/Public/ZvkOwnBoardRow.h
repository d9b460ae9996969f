#pragma once

#include <string_view>

class IZvkLobbyClient;

// Whether a record row (name, identity fingerprint) is the player's own. On
// a welcomed server that identifies players the fingerprint decides: an
// identified client owns exactly the rows of its own fingerprint, and one
// not identified owns no row that has a fingerprint. Otherwise the names
// decide, colour codes and letter case aside.
bool ZvkIsOwnBoardRow(const IZvkLobbyClient& Lobby, std::string_view PlayerName, std::string_view RowName, std::string_view Fingerprint);
