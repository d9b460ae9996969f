/*
 * Lets the lagometer read the lobby client's tracks without copying them; the pointers and
 * references it hands out refer to the client's own maps.
 */
#include "Game/Lobby/Session/ZvkLobbyLagometerNet.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

bool FZvkLobbyLagometerNet::IsConnected() const
{
    return Client->IsConnected();
}

const FZvkRacerTrack* FZvkLobbyLagometerNet::FindWatchTrack(std::string_view Name) const
{
    // Starts as the name itself, so a name missing from the roster is still tried as an id.
    std::string Id(Name);
    for (const FZvkLobbyPlayer& Player : Client->Players)
        if (hv::ZvkEqualsIgnoreCase(Player.Name, Name))
        {
            Id = Player.Id;
            break;
        }
    const auto Found = Client->SpectateTracks.find(Id);
    return Found == Client->SpectateTracks.end() ? nullptr : &Found->second;
}

void FZvkLobbyLagometerNet::ForEachRaceTrack(const std::function<void(const FZvkRacerTrack&)>& Visit) const
{
    // Racers not on the roster are visited too; only a listed one can be hidden.
    for (const auto& [Id, Track] : Client->RaceTracks)
        if (const FZvkLobbyPlayer* Player = Client->FindPlayer(Id); Player == nullptr || Client->ShouldShowRacer(*Player))
            Visit(Track);
}
