#pragma once

#include "Game/Profile/Public/ZvkCourseNote.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A downloadable course that brings files of its own: ID.map, its render
// sidecar ID.original.json and the files the sidecar names, all listed with
// size and SHA-256 in package.json. Everything here is pure checking.

// A package as a server announces it.
struct FZvkPackageDescriptor
{
    std::string Id;
    std::string Title;
    std::string Credit;
    std::string Description;
    std::string License;
    bool bWeapons = false;
    bool bGameplay = false;
    bool bPatches = false;
    bool bMapWeapons = false;
    // package.json plus every listed file, in bytes.
    int64_t Size = 0;
    // Listed files, the map and the sidecar included, package.json not.
    int32_t Files = 0;
    int64_t ManifestSize = 0;
    // Of package.json: it names the package version.
    std::string Sha256;
    uint32_t MapHash = 0;
    std::string MapSha256;
    int64_t MapSize = 0;
};

struct FZvkPackageFile
{
    // Relative to the courses folder, '/' between parts.
    std::string Path;
    int64_t Size = 0;
    std::string Sha256;
};

// A parsed package.json.
struct FZvkPackageManifest
{
    std::string Id;
    std::string Title;
    std::string Credit;
    std::string Description;
    std::string License;
    std::string RenderFormat;
    bool bWeapons = false;
    bool bGameplay = false;
    bool bPatches = false;
    bool bMapWeapons = false;
    uint32_t MapHash = 0;
    std::vector<FZvkPackageFile> Files;
    // package.json plus every listed file, in bytes.
    int64_t TotalSize = 0;

    // The manifest is emptied first; on failure OutError holds a lower-case
    // fragment without a final stop.
    static bool Parse(std::string_view Bytes, std::string_view ExpectedId, FZvkPackageManifest& OutManifest,
                      std::string& OutError);
};

inline constexpr const char* ZvkPackageFormat = "halvorinth-map-package-1";
inline constexpr int64_t ZvkPackageMaxSize = 201326592;
inline constexpr int64_t ZvkPackageManifestMaxSize = 1048576;
inline constexpr int64_t ZvkPackageMapMaxSize = 67108864;
inline constexpr int64_t ZvkPackageSidecarMaxSize = 33554432;
inline constexpr int32_t ZvkPackageMaxFiles = 4096;

// False for anything that breaks a rule of the description; a refused
// entry has no reason, it is simply left out. OutPackage is emptied first.
bool ZvkParsePackageDescriptor(const hv::FZvkJson& Object, FZvkPackageDescriptor& OutPackage);

// Empty when the path may name a file of package Id inside the courses
// folder; otherwise why not. Refuses anything that could climb out of the
// folder, name a device or collide with the game's own files.
std::string ZvkCheckPackagePath(std::string_view Path, std::string_view Id);

// True when the render sidecar belongs to this package's map and names
// exactly the package's other files.
bool ZvkCheckRenderSidecar(std::string_view SidecarBytes, const FZvkPackageManifest& Manifest, std::string_view MapSha256,
                           std::string& OutError);

// The game's own courses, never packages.
bool ZvkIsBuiltInCourseId(std::string_view Text);

// None unless the text is one JSON object; one trailing zero byte is allowed.
std::optional<hv::FZvkJson> ZvkParseJsonObject(std::string_view Bytes);

// The package as a plain course entry: its map stands for the course.
FZvkCourseDescriptor ZvkPackageToCourseDescriptor(const FZvkPackageDescriptor& Package);
