#pragma once

#include "Platform/Public/Objects/ZvkClassRegistry.h"

#include <memory>
#include <string>

class AZvkLevel;
struct FZvkSurfaceTree;

// The course in its map's own look, as the level loads and clears it: shown
// in place of the brushes when the course asks for it.
class IZvkLevelOriginalMap
{
public:
    virtual ~IZvkLevelOriginalMap() = default;

    virtual bool IsActive() const = 0;
    // The look's own floor, which landing shadows fall on.
    virtual std::shared_ptr<FZvkSurfaceTree> GetShadowSurfaces() const = 0;
    // Clears, then shows the look beside the map at Path, at the world scale
    // and with the player's full-bright and gamma. False with the sentence
    // of the first failure, and nothing shown.
    virtual bool Load(const std::string& Path, float WorldScale, bool bFullbright, float Gamma, std::string& OutError) = 0;
    virtual void Clear() = 0;
};

// No map's own look to show: a course that asks for one fails to load.
class FZvkNullLevelOriginalMap final : public IZvkLevelOriginalMap
{
public:
    bool IsActive() const override { return false; }
    std::shared_ptr<FZvkSurfaceTree> GetShadowSurfaces() const override { return nullptr; }
    bool Load(const std::string&, float, bool, float, std::string& OutError) override
    {
        OutError = "This course is drawn in its map's own look, which cannot be shown here.";
        return false;
    }
    void Clear() override {}
};

// What the Quake III subsystem adds to every level, handed in from a static
// object; the level takes the empty part until then.
struct FZvkLevelOriginalMapPart
{
    // In the level's constructor, after its mesh: makes what draws the look
    // and the form the level drives it through.
    std::shared_ptr<IZvkLevelOriginalMap> (*Make)(AZvkLevel& Level) = nullptr;
    // The level record's entries for what Make put on the level.
    void (*Reflect)(hv::ClassBuilder<AZvkLevel>& Builder) = nullptr;
};

struct FZvkLevelOriginalMapRegistrar
{
    explicit FZvkLevelOriginalMapRegistrar(const FZvkLevelOriginalMapPart& Part);
};

const FZvkLevelOriginalMapPart& ZvkLevelOriginalMapPart();
