#pragma once

#include "Game/Hud/Public/ZvkHudWatchedDemo.h"

#include <string>

// A playing demo as the spectator HUD follows it.
class IZvkWatchedDemo
{
public:
    virtual ~IZvkWatchedDemo() = default;
    // The demo on the course and its recorded racer (no HUD block is
    // recorded); false when none plays.
    virtual bool DescribeWatched(const std::string& CourseId, FZvkWatchedDemo& OutDemo, FZvkFollowedRacer& OutRacer) const = 0;
};
