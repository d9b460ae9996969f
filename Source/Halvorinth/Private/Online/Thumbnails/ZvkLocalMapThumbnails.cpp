/*
 * Gives each of the player's own courses a cache key that follows its files, and renders the
 * picture stored under that key. GetCacheKey remembers the last key per course and takes new
 * digests only when a path, size or time has changed. A rendering takes two steps: Start places a
 * capture actor in the world, and after the engine has ticked, Finish reads its target back, turns
 * it into bytes and saves it. The actor lives only between the two, and Release removes it on
 * every way out.
 */
#include "Game/Online/Thumbnails/ZvkLocalMapThumbnails.h"

#include "Game/Online/Thumbnails/ZvkThumbnailFiles.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkMapHashCache.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Render/ZvkGlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>

namespace
{
// The last stamp of each course id (lower case) and the key made for it.
struct FKeyMemo
{
    // Both paths followed by the size and time of both files, as GetCacheKey puts them together.
    std::string Stamp;
    std::string Key;
};

std::map<std::string, FKeyMemo>& KeyMemos()
{
    // Made at first use and kept until the program ends, with one entry per course id asked for.
    static std::map<std::string, FKeyMemo> Memos;
    return Memos;
}

// <dir>/<name>.package.json when it exists, else <dir>/<name>.json.
std::string SidecarOf(const std::string& CourseFile)
{
    std::filesystem::path Package(CourseFile);
    // Replaces the course's own extension: hv_my_course.map becomes hv_my_course.package.json. The
    // fallback below is returned without a check, so callers must expect a file that is not there.
    Package.replace_extension(".package.json");
    if (hv::ZvkFileExists(Package.string()))
        return Package.string();
    std::filesystem::path Note(CourseFile);
    Note.replace_extension(".json");
    return Note.string();
}

// Size and modification time in ticks of 100 ns; -1 and 0 when missing.
std::string FileStatus(const std::string& Path)
{
    // With an error code the calls report a missing file instead of throwing, so a missing sidecar
    // simply becomes part of the stamp.
    std::error_code Failure;
    const auto Size = std::filesystem::file_size(Path, Failure);
    if (Failure)
        return ":-1:0";
    const auto Written = std::filesystem::last_write_time(Path, Failure);
    const long long Ticks = Failure ? 0 : std::chrono::duration_cast<std::chrono::nanoseconds>(Written.time_since_epoch()).count() / 100;
    return ":" + std::to_string(static_cast<long long>(Size)) + ":" + std::to_string(Ticks);
}

uint8_t DisplayByte(float Linear, float Gamma)
{
    // Clamping keeps the result within a byte. With a gamma of 2.2, a linear 0.5 becomes about
    // 0.73 and is stored as 186.
    const float Shown = std::pow(std::clamp(Linear, 0.0f, 1.0f), 1.0f / Gamma);
    return static_cast<uint8_t>(std::lround(Shown * 255.0f));
}
}

std::string FZvkLocalMapThumbnails::GetFolder()
{
    return (std::filesystem::path(FZvkLocalProfile::Get().GetProfileFolder()) / "MapThumbnails").string();
}

std::string FZvkLocalMapThumbnails::GetCacheKey(const std::string& CourseId)
{
    const FZvkCourseInfo* Course = FZvkCourseCatalog::Get().Find(CourseId);
    // Only the player's own courses get a key. Unknown and built-in ones give an empty string,
    // which Start refuses.
    if (!Course || !Course->BuiltInMapPath.empty() || Course->LocalMapPath.empty())
        return {};
    const std::string& CourseFile = Course->LocalMapPath;
    const std::string Sidecar = SidecarOf(CourseFile);
    const std::string Stamp = CourseFile + Sidecar + FileStatus(CourseFile) + FileStatus(Sidecar);
    // A new id gets an empty memo here. Its empty stamp cannot match one that holds a path, so the
    // first call always makes the key.
    FKeyMemo& Memo = KeyMemos()[hv::ZvkLowerAscii(CourseId)];
    if (hv::ZvkEqualsIgnoreCase(Memo.Stamp, Stamp))
        return Memo.Key;
    // Only a changed size or time costs new digests.
    Memo.Stamp = Stamp;
    const std::string CourseDigest = ZvkGetMapFileSha256(CourseFile);
    // An empty course digest gives an empty key, which is remembered like any other. A missing
    // sidecar adds nothing to the text.
    Memo.Key = CourseDigest.empty() ? std::string()
                                    : ZvkMakeThumbnailKey(CourseId, ZvkGetMapFileHash(CourseFile),
                                                          CourseDigest + (hv::ZvkFileExists(Sidecar) ? ZvkGetMapFileSha256(Sidecar) : std::string()));
    return Memo.Key;
}

// True means either that the picture is already stored or that a capture now waits for Finish. The
// caller must tell the two apart, and let the engine tick before finishing.
bool FZvkThumbnailRendering::Start(hv::World* Where, const hv::Vector3& Location, const hv::Rotator& Rotation, const std::string& InFolder,
                                   const std::string& InKey, std::string& OutError)
{
    OutError.clear();
    // A capture left from an earlier Start is removed first, so one object never holds two actors.
    Release();
    hv::Engine* Running = hv::Engine::GetRunning();
    // Finish reads the target back through the OpenGL renderer, so any other renderer is turned
    // down before an actor is spawned.
    const bool bRenders = Running && dynamic_cast<hv::GlRenderer*>(&Running->GetRenderer()) != nullptr;
    const bool bFinite = std::isfinite(Rotation.Pitch) && std::isfinite(Rotation.Yaw) && std::isfinite(Rotation.Roll);
    if (!Where || !bRenders || ZvkThumbnailPath(InFolder, InKey).empty() || !bFinite)
    {
        OutError = "A rendered local map is required.";
        return false;
    }
    std::vector<uint8_t> Existing;
    // The pixels are loaded, not just the file looked for, so a file that does not load as a
    // thumbnail is rendered again.
    if (ZvkLoadThumbnailPixels(InFolder, InKey, Existing))
        return true;
    Folder = InFolder;
    Key = InKey;
    hv::Actor* Spawned = Where->SpawnActor<hv::Actor>();
    if (!Spawned)
    {
        OutError = "A rendered local map is required.";
        return false;
    }
    // Remembered at once, so that Release can find the actor from here on.
    CaptureActor = Spawned;
    auto Target = hv::NewSharedObject<hv::TextureRenderTarget2D>(Spawned, "LocalMapThumbnail");
    Target->InitAutoFormat(ZvkThumbnailWidth, ZvkThumbnailHeight);
    Target->ClearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    auto* Capture = Spawned->NewComponent<hv::SceneCaptureComponent2D>("ThumbnailCapture");
    Spawned->SetRootComponent(Capture);
    Capture->TextureTarget = Target;
    // The picture is wanted once, so neither a new frame nor a movement may set off another
    // capture. Target, view and place are all set before the component is registered.
    Capture->bCaptureEveryFrame = false;
    Capture->bCaptureOnMovement = false;
    Capture->FieldOfView = 90.0f;
    Capture->SetWorldLocationAndRotation(Location, Rotation);
    Capture->RegisterComponent();
    return true;
}

bool FZvkThumbnailRendering::Finish(std::string& OutError)
{
    OutError.clear();
    hv::Engine* Running = hv::Engine::GetRunning();
    hv::GlRenderer* Renderer = Running ? dynamic_cast<hv::GlRenderer*>(&Running->GetRenderer()) : nullptr;
    const hv::Actor* Held = CaptureActor.Get();
    const auto* Capture = Held ? dynamic_cast<const hv::SceneCaptureComponent2D*>(Held->GetRootComponent()) : nullptr;
    std::vector<hv::LinearColor> Colors;
    // The size is checked because the loop below writes by Colors' index into a buffer made for
    // exactly ZvkThumbnailPixels. Without a waiting capture this fails as well.
    if (!Renderer || !Capture || !Renderer->ReadRenderTarget(*Capture->TextureTarget, Colors) || Colors.size() != ZvkThumbnailPixels)
    {
        Release();
        OutError = "Could not read local map capture.";
        return false;
    }
    std::vector<uint8_t> Rgba(ZvkThumbnailPixels * 4);
    for (size_t Index = 0; Index < Colors.size(); ++Index)
    {
        Rgba[Index * 4] = DisplayByte(Colors[Index].R, Running->DisplayGamma);
        Rgba[Index * 4 + 1] = DisplayByte(Colors[Index].G, Running->DisplayGamma);
        Rgba[Index * 4 + 2] = DisplayByte(Colors[Index].B, Running->DisplayGamma);
        // The target's own alpha is not used; stored pictures are fully opaque.
        Rgba[Index * 4 + 3] = 255;
    }
    // Colors holds its own copy by now, so the actor can go before the save and is gone even if
    // the save fails.
    Release();
    return ZvkSaveThumbnail(Folder, Key, Rgba, OutError);
}

// A rendering dropped between Start and Finish must not leave its actor in the world.
FZvkThumbnailRendering::~FZvkThumbnailRendering()
{
    Release();
}

// May be called at any time and more than once: without a living actor it only clears the handle.
void FZvkThumbnailRendering::Release()
{
    if (hv::Actor* Held = CaptureActor.Get())
        Held->Destroy();
    CaptureActor = nullptr;
}
