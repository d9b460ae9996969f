#pragma once

#include "Game/Profile/Public/ZvkCityPalette.h"
#include "Game/Profile/Public/ZvkCourseNote.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FZvkCourseInfo
{
    std::string Id;
    std::string Title;
    std::string Description;
    std::string Kind;
    bool bWeapons = false;
    std::string Credit;
    // "Maps/<id>.map" relative to the project folder when the file ships with the game.
    std::string BuiltInMapPath;
    // Absolute path of the course file in the maps folder, or of a bundled
    // course in Content/Courses when the maps folder has none.
    std::string LocalMapPath;
    std::string Server;
    std::optional<FZvkCourseNote> Theme;
    bool bGameplay = false;
    bool bPatches = false;
    bool bMapWeapons = false;
};

struct FZvkBuiltInCourse
{
    FZvkCourseInfo Info;
    bool bOwnCourse = false;
};

// Every course the game knows: the built-in table, the course files that
// come with the game in Content/Courses, the course files in the maps folder with their notes, and the courses servers have described.
// Rebuilt lazily: changes only mark a rescan, the next reader rebuilds.
// Game thread only. Pointers into it stay valid until the next rescan.
class FZvkCourseCatalog
{
public:
    // The process-wide catalogue, rescanned first when a rescan is pending.
    static FZvkCourseCatalog& Get();

    static const std::vector<FZvkBuiltInCourse>& BuiltInCourses();

    // The folder "maps" inside the profile folder.
    static std::string GetMapsDir();

    // Ids compare ignoring case.
    const FZvkCourseInfo* Find(std::string_view CourseId);
    // The courses with a course file on this PC.
    const std::vector<FZvkCourseInfo>& GetCourseIds();
    // Every course, sorted by title.
    const std::vector<FZvkCourseInfo>& GetCourses();

    void Rescan();
    FZvkCourseCatalog& MarkForRescan();
    void MergeServerCourses(const std::vector<FZvkCourseDescriptor>& Courses);

private:
    void RescanIfPending();
    void AddCourse(FZvkCourseInfo Course);
    void ScanBundledCourses(const std::string& ProjectDir);
    void ScanMapsFolder(const std::unordered_map<std::string, size_t>& ServerIndex);

    std::vector<FZvkCourseInfo> Courses;
    std::vector<FZvkCourseInfo> LocalCourses;
    std::unordered_map<std::string, size_t> IdIndex;
    std::vector<FZvkCourseDescriptor> ServerCourses;
    bool bRescanPending = true;
};

std::string ZvkCourseDisplayName(std::string_view CourseId);
bool ZvkIsCourseAvailable(std::string_view CourseId);
bool ZvkHasBuiltInMapFile(std::string_view CourseId);

// The course's file on this PC with the given map hash (and SHA-256 when one
// is expected); the empty text when there is none.
std::string ZvkCourseVariantPath(std::string_view CourseId, uint32_t MapHash, std::string_view ExpectedSha256);

// On a weapons course only Force Jump and Haste of the loadout apply.
std::string ZvkCourseEffectiveLoadout(std::string_view CourseId, std::string_view Loadout);

FZvkCityPalette ZvkLoadCoursePalette(std::string_view CourseId);
