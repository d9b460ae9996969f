// Every level carries an original-map component under its mesh, which draws
// the course in its map's own look when the course asks for one.
#include "Game/Quake3/Public/Slots/ZvkLevelOriginalMap.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Quake3/Public/ZvkOriginalMapComponent.h"

namespace
{
class FZvkLevelOriginalMap final : public IZvkLevelOriginalMap
{
public:
    // The component is one of the level's own, so it lives as long as the level's slot.
    explicit FZvkLevelOriginalMap(UZvkOriginalMapComponent& InComponent) : Component(InComponent) {}

    bool IsActive() const override { return Component.IsActive(); }
    std::shared_ptr<FZvkSurfaceTree> GetShadowSurfaces() const override { return Component.GetShadowSurfaces(); }
    bool Load(const std::string& Path, float WorldScale, bool bFullbright, float Gamma, std::string& OutError) override
    {
        Component.SetFullbright(bFullbright);
        Component.SetGammaMultiplier(Gamma);
        return Component.LoadForMap(Path, WorldScale, OutError);
    }
    void Clear() override { Component.Clear(); }

private:
    UZvkOriginalMapComponent& Component;
};

std::shared_ptr<IZvkLevelOriginalMap> MakeOriginalMap(AZvkLevel& Level)
{
    Level.OriginalMap = Level.CreateDefaultSubobject<UZvkOriginalMapComponent>("OriginalMap");
    Level.OriginalMap->SetupAttachment(Level.Mesh);
    return std::make_shared<FZvkLevelOriginalMap>(*Level.OriginalMap);
}

void ReflectOriginalMap(hv::ClassBuilder<AZvkLevel>& Builder)
{
    Builder.Property("OriginalMap", &AZvkLevel::OriginalMap, hv::VisibleAnywhere);
}

const FZvkLevelOriginalMapRegistrar GLevelOriginalMap({.Make = &MakeOriginalMap, .Reflect = &ReflectOriginalMap});
}
