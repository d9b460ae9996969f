/*
 * Tells whether a board row is the local player's: by fingerprint when the lobby identifies
 * players, otherwise by both names with their name codes stripped.
 */
#include "Game/Pawn/Public/ZvkOwnBoardRow.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkPlayerNames.h"

bool ZvkIsOwnBoardRow(const IZvkLobbyClient& Lobby, std::string_view PlayerName, std::string_view RowName, std::string_view Fingerprint)
{
    if (Lobby.IsConnected() && Lobby.IsWelcomed() && Lobby.IdentifiesPlayers())
    {
        if (Lobby.IsIdentified())
            return !Fingerprint.empty() && Lobby.IsOwnFingerprint(Fingerprint);
        // Before this player is identified, a row with a fingerprint never counts as own.
        if (!Fingerprint.empty())
            return false;
    }
    return ZvkSameName(ZvkStripNameCodes(RowName), ZvkStripNameCodes(PlayerName));
}
