/*
 * Plain data that the lobby client keeps or passes on: the identity and feature flags of a
 * welcome, parsed finishes and records, and traffic counts. The flags decide which message types
 * ZvkLobbyDispatch.cpp lets through to a handler. The parsers in ZvkLobbyMessages.cpp fill the
 * finish and record structs, whose defaults stand for values the server did not send.
 */
#pragma once

#include "Game/Lobby/Public/ZvkBoardKey.h"
#include "Game/Lobby/Racers/ZvkNetReadout.h"
#include "Game/Profile/Public/ZvkRunHistory.h"

#include <cstdint>
#include <string>
#include <vector>

// What the server said about this player's identity in its welcome.
struct FZvkServerIdentityInfo
{
    bool bPresent = false;
    bool bNew = false;
    bool bOwned = false;
    int32_t Legacy = 0;
    std::vector<std::string> Names;
    std::vector<std::string> Released;
};

// The feature flags a welcome sets; all false while offline.
struct FZvkServerFeatures
{
    bool bMapSessions = false;
    bool bNetworkChat = false;
    bool bMapChat = false;
    bool bPersonalSync = false;
    bool bLoadouts = false;
    bool bForceJump = false;
    bool bHasteBoards = false;
    bool bRoster = false;
    bool bLiveHide = false;
    bool bHideQuota = false;
    bool bCallVote = false;
    bool bAdmin = false;
    bool bMaps = false;
    bool bPackages = false;
    bool bGhosts = false;
    bool bIdentity = false;
    bool bNamedTimes = false;
    bool bRunSpeeds = false;
    bool bSpeedRecords = false;
    bool bSplits64 = false;
    bool bSegmentedRuns = false;
    bool bDemos = false;
    bool bPresenting = false;
    bool bRacers = false;
    bool bWeaponRelay = false;
    bool bRemoteVitals = false;
    bool bSpectateInfo = false;
    bool bAppearance = false;
    bool bSurfaceColors = false;
    bool bCharacters = false;

    bool bGhostV7 = false;
    // records_db, records_rankings, records_browser, network_roster,
    // private_messages, activity, map_ratings: lower case.
    std::vector<std::string> Offered;

    // Asks for a feature that has no flag of its own; the gates in ZvkLobbyDispatch.cpp pass
    // lower-case names such as "records_db".
    bool Offers(const char* Name) const;
};

// Speeds start at -1.0, so a real speed of 0 stays distinct from one not yet filled in.
struct FZvkBoardSpeeds
{
    double AwardSpeed = -1.0;
    std::string AwardHolder;
    double AllTimeSpeed = -1.0;
    std::string AllTimeHolder;
};

struct FZvkFinishInfo
{
    std::string Player;
    std::string Course;
    std::string Mode;
    double Seconds = 0.0;
    // Stays -1.0 when the message has no usable earlier time.
    double Previous = -1.0;
    bool bPersonalBest = false;
    bool bRecord = false;
    // 0 means no rank; the parser takes 1 to 1,000,000.
    int32_t Rank = 0;
    int32_t Ranked = 0;
    std::string Loadout;
    std::string Identity;
};

struct FZvkRecordAnnouncement
{
    std::string Player;
    std::string Course;
    std::string Mode;
    double Seconds = 0.0;
    // Never below Seconds once parsed, except for -1.0, which means no earlier record.
    double Previous = -1.0;
    std::string PreviousPlayer;
    std::string Loadout;
    std::string Identity;
};

// Byte counts and round trips of the connection.
struct FZvkNetStats
{
    uint64_t BytesIn = 0;
    uint64_t BytesOut = 0;
    int64_t LateArrivals = 0;
    int64_t LinesHandled = 0;
    std::vector<double> RoundTrips;
    FZvkNetReadout Readout;

    // Updates the count and the readout together, so that both have seen the same samples.
    void NoteSample(bool bLate, double Now)
    {
        LateArrivals += bLate ? 1 : 0;
        Readout.NoteSample(bLate, Now);
    }
};
