#pragma once

#include "Game/Profile/Public/ZvkCourseNote.h"

#include <cstdint>
#include <string>
#include <vector>

// Checking a course a game server sent and storing it in the maps folder.

// A course file this game accepts: 1 byte to Largest, strict UTF-8 text, a
// map the movement library reads with brushes and a start.
bool ZvkCheckCourseFile(const std::vector<uint8_t>& Bytes, int64_t Largest, std::string& OutError);

// Checks a finished download against its description and stores it with
// its note in the maps folder. Runs on a worker thread. OutKept, when given,
// names the copy the player's own file of that name was kept as (see
// ZvkKeepOwnCourseFile), empty when none was needed.
bool ZvkSaveDownloadedCourse(const std::string& MapsDir, const FZvkCourseDescriptor& Course,
                             const std::vector<uint8_t>& Bytes, const std::string& ServerLabel, std::string& OutError,
                             std::string* OutKept = nullptr);

// Before a download takes the name <id>.map in the maps folder: a file there
// that no download brought (its note does not name its SHA-256), and whose
// bytes differ from IncomingSha256, is the player's own, made in the editor
// or copied in. It is copied to <id>-own.map (or -own-2 to -own-99 when
// taken), a name the editor opens. OutKept gets the copy's file name, empty
// when nothing needed keeping. False, with the file left alone, when no
// copy could be made.
bool ZvkKeepOwnCourseFile(const std::string& MapsDir, const std::string& CourseId, const std::string& IncomingSha256,
                          std::string& OutKept, std::string& OutError);

// What the player is told when their own file was kept aside.
std::string ZvkOwnCourseKeptText(const std::string& CourseId, const std::string& Kept, const std::string& DisplayName);
