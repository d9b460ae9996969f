#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"

#include <cstdint>
#include <memory>
#include <string>

namespace hv
{
class TextureRenderTarget2D;
}

// The first-person weapon picture the settings show, as a face: the scene
// itself stays with the weapon visuals.
class IZvkWeaponPreviewScene
{
public:
    virtual ~IZvkWeaponPreviewScene() = default;
    // Poses and draws the slot's weapon at a size in widget units; false,
    // touching nothing, when it cannot draw at that size or world scale.
    virtual bool Update(double Width, double Height, const FZvkPreferences& Preferences, int32_t Slot, float WorldScale, double Now) = 0;
    virtual std::shared_ptr<hv::TextureRenderTarget2D> GetRenderTarget() const = 0;
    virtual int32_t GetCaptureCount() const = 0;
    virtual int32_t GetPendingCaptures() const = 0;
    virtual bool IsModelShown() const = 0;
    virtual bool IsLoading() const = 0;
    virtual std::string GetStatusText() const = 0;
};

std::shared_ptr<IZvkWeaponPreviewScene> ZvkMakeWeaponPreviewScene();
