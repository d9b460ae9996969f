#pragma once

#include "Game/Profile/Public/ZvkCityPalette.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A course as a server describes it, and as its note beside a downloaded
// course file records it.
struct FZvkCourseDescriptor
{
    std::string Id;
    std::string Title;
    std::string Credit;
    std::string Description;
    bool bWeapons = false;
    bool bGameplay = false;
    bool bPatches = false;
    bool bMapWeapons = false;
    int64_t Size = 0;
    uint32_t MapHash = 0;
    std::string Sha256;
    std::optional<FZvkCourseNote> Theme;
};

// A server's description of one course: true with the descriptor filled
// when every required member passes; false with it left empty otherwise.
bool ZvkReadCourseJson(const hv::FZvkJson& Object, FZvkCourseDescriptor& OutCourse);

// Reads <id>.json: false only when the file gives no JSON object; the
// descriptor and the server label start empty either way.
bool ZvkReadCourseNote(const std::string& NotePath, FZvkCourseDescriptor& OutNote, std::string& OutServer);

// The note written beside a course downloaded now from the named server.
hv::FZvkJson ZvkMakeCourseNote(const FZvkCourseDescriptor& Course, std::string_view ServerLabel);

// Refreshes the theme of the note of a course whose file lies in MapsDir and
// whose note belongs to the same file (same SHA-256). True when rewritten.
bool ZvkWriteCourseNote(const std::string& MapsDir, const FZvkCourseDescriptor& Course);

// The cleaned text of a string member, at most MaxChars characters; empty
// when the member holds no string.
std::string ZvkReadJsonText(const hv::FZvkJson& Object, const char* Key, int MaxChars);

// The object's "theme" when the city palette reader accepts it under the
// palette key of the course id; none otherwise.
std::optional<FZvkCourseNote> ZvkReadCourseTheme(const hv::FZvkJson& Object, std::string_view CourseId);

// A JSON object from a file of 1 to 65,536 bytes.
std::optional<hv::FZvkJson> ZvkLoadJsonObjectFile(const std::string& Path);
bool ZvkWriteJsonObjectFile(const std::string& Path, const hv::FZvkJson& Object, std::string& OutError);

// The target ends up unchanged or wholly replaced: a temporary file beside
// it, flushed, then one rename.
bool ZvkReplaceFileContents(const std::string& Path, const void* Bytes, size_t Length, std::string& OutError);
