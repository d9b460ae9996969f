#pragma once

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkMath.h"

#include <string>
#include <vector>

namespace hv
{
class World;
}

// Pictures of local courses (downloaded or made, with their own .map file)
// rendered by the game from the course's start, kept as 512x288 PNG files
// in the profile's MapThumbnails folder under a key that follows the
// course file and its sidecar, so an edited course gets a new picture.
class FZvkLocalMapThumbnails
{
public:
    static std::string GetFolder();
    // Empty for a built-in course or one without a course file.
    static std::string GetCacheKey(const std::string& CourseId);
};

// Renders the course once from the transform, 90 degrees wide, and stores
// the picture under the key. The scene capture is drawn with the next
// frame, so a rendering takes two calls: the first asks for the capture
// and the frame after it the second reads it back.
class FZvkThumbnailRendering
{
public:
    // True with nothing to do when a valid picture exists already; false
    // with a sentence when nothing can be rendered.
    bool Start(hv::World* Where, const hv::Vector3& Location, const hv::Rotator& Rotation, const std::string& Folder, const std::string& Key,
               std::string& OutError);
    bool IsWaiting() const { return CaptureActor.Get() != nullptr; }
    // After a drawn frame: the picture read back and stored.
    bool Finish(std::string& OutError);
    ~FZvkThumbnailRendering();

private:
    void Release();

    hv::Handle<hv::Actor> CaptureActor;
    std::string Folder;
    std::string Key;
};
