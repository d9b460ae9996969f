/*
 * Answers the console's server queries from the pawn's lobby at each call. It keeps nothing but a
 * reference, so the lobby must outlive it. Until the lobby has a client, the name and lists are
 * empty, the player limit is 0 and the ping -1. The host and port are the lobby's own and need no
 * client.
 */
#include "Game/Lobby/Session/ZvkLobbyServerRoster.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/Profile/Public/ZvkText.h"

std::string FZvkLobbyServerRoster::GetServerName() const { return Lobby.Client ? Lobby.Client->ServerName : std::string(); }

std::string FZvkLobbyServerRoster::GetHost() const { return Lobby.LastHost; }

int32_t FZvkLobbyServerRoster::GetPort() const { return Lobby.LastPort; }

int32_t FZvkLobbyServerRoster::GetPlayerLimit() const { return Lobby.Client ? Lobby.Client->MaxPlayers : 0; }

int32_t FZvkLobbyServerRoster::GetPing() const { return Lobby.Client ? Lobby.Client->RoundTripMs : -1; }

std::vector<FZvkConsolePlayer> FZvkLobbyServerRoster::GetRoster() const
{
    std::vector<FZvkConsolePlayer> Rows;
    if (!Lobby.Client)
        return Rows;
    for (const FZvkLobbyPlayer& Player : Lobby.Client->Players)
    {
        FZvkConsolePlayer& Row = Rows.emplace_back();
        Row.Name = Player.Name;
        Row.Course = Player.Course.empty() ? std::string() : ZvkCourseDisplayName(Player.Course);
        // The loadout tag goes on before the style names are replaced. An empty mode stays empty
        // instead of becoming a lone tag.
        Row.Board = Player.Mode.empty() ? std::string() : ZvkReplaceStyleNamesForDisplay(ZvkAppendLoadoutTag(Player.Mode, Player.Loadout, false));
        Row.Best = Player.BestSeconds;
        Row.Ping = Player.PingMs;
        // Two empty ids would compare equal, so a row without an id is ruled out first; otherwise
        // it would be marked as the player while OwnId is still empty.
        Row.bYou = !Player.Id.empty() && Player.Id == Lobby.Client->OwnId;
        Row.bWatching = Player.bSpectating;
        Row.bLoading = Player.bLoading;
    }
    return Rows;
}

std::vector<std::string> FZvkLobbyServerRoster::GetOffers() const
{
    std::vector<std::string> Offers;
    if (!Lobby.Client)
        return Offers;
    const FZvkServerFeatures& Features = Lobby.Client->Features;
    // With a client the list has at least this entry, so an empty list means there is no client.
    Offers.push_back(Features.bMapSessions ? "your own map" : "one course for the room");
    // Offers come out in the order listed here. With only bNetworkChat and bDemos set, the result
    // is "one course for the room", "Global chat", "demos".
    const struct
    {
        bool bOffered;
        const char* Words;
    } Listed[] = {
        {Features.bMapChat && Features.bMapSessions, "Nearby chat"},
        {Features.bNetworkChat, "Global chat"},
        {Features.bIdentity, "identities"},
        {Features.bSegmentedRuns, "TAS boards"},
        {Features.bLoadouts, "RL / PG boards"},
        {Features.bForceJump, "Force Jump boards"},
        {Features.bHasteBoards, "Haste boards"},
        {Features.Offers("private_messages"), "private messages"},
        {Features.bLiveHide, "hide"},
        {Features.bGhosts, "record ghosts"},
        {Features.bMaps || Features.bPackages, "map downloads"},
        {Features.bDemos, "demos"},
        {Features.bAdmin, "admin"},
    };
    for (const auto& Offer : Listed)
        if (Offer.bOffered)
            Offers.push_back(Offer.Words);
    return Offers;
}
