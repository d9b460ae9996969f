/*
 * Puts the weapon position preview's scene behind the IZvkWeaponPreviewScene interface, so callers
 * of the factory at the end hold only the interface and every call is forwarded to the one scene
 * inside.
 */
#include "Game/Weapons/Preview/ZvkWeaponPositionPreviewScene.h"
#include "Game/Weapons/Public/ZvkWeaponPreviewScene.h"

namespace
{
class FZvkWeaponPreviewSceneFace final : public IZvkWeaponPreviewScene
{
public:
    bool Update(double Width, double Height, const FZvkPreferences& Preferences, int32_t Slot, float WorldScale, double Now) override
    {
        return Scene.Update(Width, Height, Preferences, Slot, WorldScale, Now);
    }
    // A caller that keeps this pointer keeps the target alive even after the face and its scene
    // are gone.
    std::shared_ptr<hv::TextureRenderTarget2D> GetRenderTarget() const override { return Scene.GetRenderTarget(); }
    int32_t GetCaptureCount() const override { return Scene.GetCaptureCount(); }
    int32_t GetPendingCaptures() const override { return Scene.GetPendingCaptures(); }
    bool IsModelShown() const override { return Scene.IsModelShown(); }
    bool IsLoading() const override { return Scene.IsAwaitingStreaming(); }
    std::string GetStatusText() const override { return Scene.GetStatusText(); }

private:
    FZvkWeaponPositionPreviewScene Scene;
};
}

// Each call makes a new face with its own scene, which is destroyed with the last pointer to it.
std::shared_ptr<IZvkWeaponPreviewScene> ZvkMakeWeaponPreviewScene()
{
    return std::make_shared<FZvkWeaponPreviewSceneFace>();
}
