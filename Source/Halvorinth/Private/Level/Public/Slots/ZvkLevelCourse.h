#pragma once

#include "Platform/Public/World/ZvkMath.h"
#include "zvk.h"

#include <cstdint>
#include <memory>
#include <string>

struct FZvkSurfaceTree;
namespace hv
{
class Texture;
}

// The course id of no course: an empty string that lives as long as the program.
inline const std::string& ZvkNoCourseId()
{
    static const std::string None;
    return None;
}

// The course the pawn races on, as the world's level holds it: the loaded
// collision world and entities, where a run starts, and what the level
// draws of the run (the clip-brush overlay, the movers, the mirror).
class IZvkLevelCourse
{
public:
    virtual ~IZvkLevelCourse() = default;

    // Null while no collision world is loaded.
    virtual const zvk_course* GetLoadedCourse() const = 0;
    const zvk_world* GetCollisionWorld() const
    {
        const zvk_course* Course = GetLoadedCourse();
        return Course ? Course->world : nullptr;
    }
    // The entities of the last course read, kept by the level; null without
    // a level. They hold something only when HasMapEntities says so.
    virtual const zvk_map* GetMapEntities() const = 0;
    virtual bool HasMapEntities() const = 0;
    // The FNV-1a hash of the loaded course text; 0 without a course.
    virtual uint32_t GetMapHash() const = 0;
    // Counts the loads, so that a new collision world at the old one's
    // address is still seen as new.
    virtual uint64_t GetBuildNumber() const = 0;
    // The course file's base name as a catalogued course id; empty when
    // unknown. It reads so until the course changes; keep a copy past that.
    virtual const std::string& GetCourseId() const = 0;
    virtual std::shared_ptr<FZvkSurfaceTree> GetShadowSurfaces() const = 0;

    virtual bool HasPlayerStart() const = 0;
    // The first info_player_start the style may use, else the level's spawn.
    virtual void FindPlayerStart(uint32_t Style, float OutOrigin[3], float& OutYaw) const = 0;

    // Unloads the course, then loads the file at Path in its place.
    virtual void LoadCourseFile(const std::string& Path) = 0;

    virtual void SetClipBrushesShown(bool bShown) = 0;
    // The overlay was built for a course with entities and found no clip brush.
    virtual bool HasNoClipBrushes() const = 0;
    virtual void PlaceClipBrushMesh(int32_t Key, const hv::Vector3& Origin, const hv::Vector3& Pivot, const hv::Rotator& Angles,
                                    bool bVisible) = 0;
    // Door overlays and door sections to where the state's door timers put them.
    virtual void UpdateClipBrushMovers(const zvk_player_state& State) = 0;

    // What the course's materials read of the pawn's mirror.
    virtual void SetReflectionTexture(std::shared_ptr<hv::Texture> Texture) = 0;
    virtual void SetReflectionStrength(float Strength) = 0;
};

// No level in the world: no course is loaded, nothing is drawn.
class FZvkNullLevelCourse : public IZvkLevelCourse
{
public:
    const zvk_course* GetLoadedCourse() const override { return nullptr; }
    const zvk_map* GetMapEntities() const override { return nullptr; }
    bool HasMapEntities() const override { return false; }
    uint32_t GetMapHash() const override { return 0; }
    uint64_t GetBuildNumber() const override { return 0; }
    const std::string& GetCourseId() const override { return ZvkNoCourseId(); }
    std::shared_ptr<FZvkSurfaceTree> GetShadowSurfaces() const override { return nullptr; }
    bool HasPlayerStart() const override { return false; }
    void FindPlayerStart(uint32_t, float[3], float&) const override {}
    void LoadCourseFile(const std::string&) override {}
    void SetClipBrushesShown(bool) override {}
    bool HasNoClipBrushes() const override { return false; }
    void PlaceClipBrushMesh(int32_t, const hv::Vector3&, const hv::Vector3&, const hv::Rotator&, bool) override {}
    void UpdateClipBrushMovers(const zvk_player_state&) override {}
    void SetReflectionTexture(std::shared_ptr<hv::Texture>) override {}
    void SetReflectionStrength(float) override {}
};
