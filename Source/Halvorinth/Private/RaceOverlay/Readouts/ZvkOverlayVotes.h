#pragma once

#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Lobby/Public/ZvkVoteLines.h"

#include <string>

// What the left column reads of the server's plans: the announced course
// change, the end-of-race map vote, a called vote and the time limit.
// Votes is null while offline (or without a pawn); then every panel hides.
struct FZvkOverlayVoteReading
{
    const FZvkLobbyVotes* Votes = nullptr;
    // The player's own answers by vote id; null for none.
    const FZvkVoteNotices* Answers = nullptr;
    double Now = 0.0;
};

bool ZvkIsMapChangeCountdownShown(const FZvkOverlayVoteReading& Reading);
std::string ZvkNextMapText(const FZvkOverlayVoteReading& Reading);
std::string ZvkMapChangeCountdownText(const FZvkOverlayVoteReading& Reading);

bool ZvkIsCallVoteShown(const FZvkOverlayVoteReading& Reading);
std::string ZvkVoteTimerText(const FZvkOverlayVoteReading& Reading);
std::string ZvkVoteQuestionText(const FZvkOverlayVoteReading& Reading);
std::string ZvkVoteTallyText(const FZvkOverlayVoteReading& Reading);
std::string ZvkVoteHintText(const FZvkOverlayVoteReading& Reading);

// Seconds left of the server's time limit; -1 when none runs.
double ZvkMapClockSeconds(const FZvkOverlayVoteReading& Reading);

