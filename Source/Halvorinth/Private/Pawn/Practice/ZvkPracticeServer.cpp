/*
 * Puts the practice tools' requests through to the lobby client and answers which features the
 * joined server offers. Only Offers looks at the welcome: the sending methods pass their arguments
 * on unchecked, so callers ask Offers first.
 */
#include "Game/Pawn/Practice/ZvkPracticeServer.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include <cstring>

bool FZvkLobbyPracticeServer::Offers(const char* Feature) const
{
    struct FFlag
    {
        const char* Name;
        bool FZvkServerFeatures::*Member;
    };
    static const FFlag Flags[] = {{"personal_sync", &FZvkServerFeatures::bPersonalSync},
                                  {"force_jump", &FZvkServerFeatures::bForceJump},
                                  {"haste_boards", &FZvkServerFeatures::bHasteBoards},
                                  {"splits64", &FZvkServerFeatures::bSplits64},
                                  {"segmented_runs", &FZvkServerFeatures::bSegmentedRuns}};
    if (!Client.bWelcomed)
        return false;
    // The compare is exact, so names must be lower case. A listed name is answered by its flag
    // even when that is false; only other names reach the feature set's own lookup.
    for (const FFlag& Flag : Flags)
        if (std::strcmp(Feature, Flag.Name) == 0)
            return Client.Features.*Flag.Member;
    return Client.Features.Offers(Feature);
}

void FZvkLobbyPracticeServer::SendPersonalPut(const hv::FZvkJson& Message)
{
    Client.SendPersonalPut(Message);
}

void FZvkLobbyPracticeServer::RequestSegmentedRecords(const FZvkBoardKey& Board)
{
    Client.RequestSegmentedRecords(Board);
}

void FZvkLobbyPracticeServer::SubmitSegmentedRun(const FZvkBoardKey& Board, double Seconds, const std::vector<double>& Splits,
                                                 const FZvkRunSpeedStats& Speeds, const std::string& RunId)
{
    Client.SubmitSegmentedRun(Board, Seconds, Splits, Speeds, RunId);
}
