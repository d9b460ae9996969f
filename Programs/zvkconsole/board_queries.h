#pragma once

#include "Game/Console/Public/ZvkBoardQueries.h"

#include <cstdint>
#include <string>

class FZvkLocalProfile;

namespace zvkconsole
{
// The course the program races for the board queries; no id without --course.
struct FCourse
{
    std::string Id;
    uint32_t MapHash = 0;
};

// The course file's id and map hash, as the game's level names and hashes
// it; false with a sentence when the file cannot be read.
bool ReadCourse(const std::string& Path, FCourse& OutCourse, std::string& OutError);

// What the queries read: the profile, the course and style raced, and
// whether a server is pretended.
struct FRace
{
    const FZvkLocalProfile& Profile;
    const FCourse& Course;
    std::string Style;
    bool bOnline = false;
};

// top, rank, pb, splits and players (by their canonical names) answered
// from the profile's own runs, as the game answers them before its first
// run on the course; false for any other name.
bool AnswerBoardQuery(const std::string& Name, const std::string& Rest, const FRace& Race, FZvkQueryAnswer& OutAnswer);
}
