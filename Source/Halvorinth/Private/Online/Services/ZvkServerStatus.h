#pragma once

#include "Game/Profile/Public/ZvkCourseNote.h"
#include "Game/Profile/Public/ZvkMapPackage.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct FZvkServerPlayer
{
    // Plain: colour codes removed.
    std::string Name;
    std::string Mode;
    // Seconds; -1 when none.
    double Best = -1.0;
    int32_t Connected = 0;
    std::string Loadout;
};

enum class EZvkServerState : uint8_t
{
    Waiting = 0,
    Answered = 1,
    Unreachable = 2,
    Unreadable = 3,
    OtherProtocol = 4,
};

struct FZvkIgnoreCaseLess
{
    bool operator()(const std::string& A, const std::string& B) const;
};

// One listed game server as its last status query found it.
struct FZvkServerStatus
{
    std::string Host;
    int32_t Port = 0;
    EZvkServerState State = EZvkServerState::Waiting;
    std::string StateText;
    int32_t Ping = -1;
    std::string Name;
    std::string Motd;
    std::string Course;
    std::string Mode;
    std::string Country;
    std::vector<std::string> Courses;
    std::vector<FZvkServerPlayer> Players;
    int32_t MaxPlayers = 0;
    int32_t Records = 0;
    int32_t Uptime = 0;
    std::string VoteCourse;
    int32_t VoteYes = 0;
    int32_t VoteNo = 0;
    int32_t VotesRequired = 0;
    int32_t VoteSecondsLeft = 0;
    bool bMapSessions = false;
    bool bCourseOnThisPc = false;
    bool bCourseDownloadable = false;
    std::map<std::string, std::string, FZvkIgnoreCaseLess> Titles;
    std::vector<FZvkCourseDescriptor> Maps;
    std::vector<FZvkPackageDescriptor> Packages;
    int32_t CourseCount = 0;
    bool bQueued = false;

    // The title to show for a course of this server.
    std::string GetCourseTitle(const std::string& CourseId) const;
    const FZvkCourseDescriptor* FindCourse(const std::string& CourseId) const;
    const FZvkPackageDescriptor* FindPackage(const std::string& CourseId) const;
};

// Reads a status reply line into the row. On failure only the row's state
// and state text change; false then.
bool ZvkReadServerStatus(const std::string& Line, FZvkServerStatus& Row);
