#pragma once

#include "ZvkComponents.h"
#include "ZvkGameFramework.h"

#include <memory>
#include <string>

struct FZvkSurfaceTree;

// The original look of Quake III and Xonotic maps; no presentation can be
// loaded until the Quake III content lands, so it never becomes active.
class UZvkOriginalMapComponent : public hv::SceneComponent
{
    HV_CLASS(UZvkOriginalMapComponent, hv::SceneComponent)

public:
    bool LoadForMap(const std::string& Path, float WorldScale, std::string& OutError);
    void Clear() { bActive = false; }
    void SetFullbright(bool bOn) { bFullbright = bOn; }
    void SetGammaMultiplier(float Gamma);
    bool IsActive() const { return bActive; }
    bool IsFullbright() const { return bFullbright; }
    float GetGammaMultiplier() const { return GammaMultiplier; }
    const std::shared_ptr<FZvkSurfaceTree>& GetShadowSurfaces() const { return ShadowSurfaces; }

private:
    bool bActive = false;
    bool bFullbright = false;
    float GammaMultiplier = 1.0f;
    std::shared_ptr<FZvkSurfaceTree> ShadowSurfaces;
};
