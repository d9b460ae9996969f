#pragma once

#include "Game/Lobby/Public/Slots/ZvkServerCommands.h"
#include "Platform/Public/World/ZvkRandomStream.h"

#include <string>
#include <vector>

class AZvkPawn;
class FZvkLobbyClient;

// The pawn's server commands through its lobby: the client once the first
// join made it, the server joined last as the pawn's lobby keeps it.
class FZvkLobbyServerCommands final : public IZvkServerCommands
{
public:
    explicit FZvkLobbyServerCommands(AZvkPawn& InPawn);

    bool IsConnecting() const override;
    bool GetLastServer(std::string& OutHost, int32_t& OutPort) const override;
    void CallVote(const std::string& Arguments) override;
    void VoteForCourse(const std::string& CourseId) override;
    FZvkHideState GetHideState() const override;
    void SetLiveHide(bool bOn) override;
    void RandomMap() override;
    void AdminCommand(const std::string& Text) override;
    void MapCommand(const std::string& CourseId) override;

private:
    // Null unless connected.
    FZvkLobbyClient* ConnectedClient() const;
    bool IsMapVoteUnderWay(const FZvkLobbyClient& Client) const;
    void CallMapVote(FZvkLobbyClient& Client, const std::string& CourseName);
    std::vector<std::string> RandomMapCandidates(const FZvkLobbyClient* Client) const;
    void PickRandomCourseHere(const FZvkLobbyClient* Client, const std::vector<std::string>& Candidates, const std::string& Current);

    AZvkPawn& Pawn;
    hv::RandomStream Draws;
};
