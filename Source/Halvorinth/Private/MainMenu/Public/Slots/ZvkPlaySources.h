#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A server of the master list as the Play page reads it.
struct FZvkPlayServer
{
    std::string Name;
    std::string Host;
    int32_t Port = 0;
    // Negative when not measured.
    int32_t PingMs = -1;
    int32_t Players = 0;
    bool bAnswered = false;
};

// What the Play page reads beyond the menu's host. Until the front end gives
// a source: no servers, no best time, the best demos of the demo folder,
// the courses on this PC listed, and Start opens the course picker.
struct FZvkPlaySources
{
    std::function<std::vector<FZvkPlayServer>()> Servers;
    // The best time on the board of the pending style as "mm:ss.mmm", or "No time yet".
    std::function<std::string(const std::string& CourseId, const FZvkPreferences& Pending)> BestTimeText;
    // The master-server list's own line, for a readout without servers.
    std::function<std::string()> ServerSummary;
    std::function<int32_t()> CountBestDemos;
    std::function<int32_t()> ServerPlayerCount;
    // The server's course for the room; empty when it announced none.
    std::function<std::string()> RoomCourseId;
    std::function<bool()> PerPlayerCourses;
    std::function<bool()> CourseVotes;
    std::function<bool(const std::string& CourseId)> IsCourseListed;
    std::function<void(const std::string& CourseId, const FZvkPreferences& Pending)> SelectCourse;
    std::function<void()> OpenRecordBook;
    // Asks the master server again when the list is older than a minute,
    // was never filled and no refresh runs.
    std::function<void()> RefreshServersIfStale;
};
