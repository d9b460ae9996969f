/*
 * Writes the muzzle flash light into a world's shared material parameters, as one vector of
 * position and radius and one colour. Switching off goes through the same setter with radius 0.
 * Nothing here fades or times the light, so whoever lights a world must also put it out.
 */
#include "Game/Weapons/Viewmodel/ZvkWeaponLight.h"

#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Scene/ZvkMaterialParameterCollection.h"

#include <memory>

namespace
{
// Each world's values hold the collection; loaded again only once no world does.
std::shared_ptr<hv::MaterialParameterCollection> OriginalShaderParameters()
{
    static std::weak_ptr<hv::MaterialParameterCollection> Held;
    // The weak pointer doesn't keep the collection alive, so this gives null once the last owner
    // lets go. A load that returned null leaves it empty as well and is tried again on the next
    // call.
    std::shared_ptr<hv::MaterialParameterCollection> Loaded = Held.lock();
    if (!Loaded)
    {
        Loaded = hv::LoadAsset<hv::MaterialParameterCollection>(ZvkOriginalShaderParametersPath);
        Held = Loaded;
    }
    return Loaded;
}
}

void ZvkSetWeaponLight(hv::World* World, const hv::Vector3& Position, const hv::LinearColor& Colour, double Radius)
{
    if (!World)
        return;
    hv::MaterialParameterCollectionInstance* Values = World->GetParameterCollectionInstance(OriginalShaderParameters());
    if (!Values)
        return;
    Values->SetVectorParameterValue("WeaponLightPositionRadius", {static_cast<float>(Position.X), static_cast<float>(Position.Y),
                                                                  static_cast<float>(Position.Z), static_cast<float>(Radius)});
    Values->SetVectorParameterValue("WeaponLightColour", Colour);
}

hv::LinearColor ZvkQ3FlashLightColour(int32_t Slot)
{
    static constexpr hv::LinearColor Colours[6] = {
        {0.6f, 0.6f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 0.75f, 0.0f, 1.0f},
        {0.6f, 0.6f, 1.0f, 1.0f}, {1.0f, 0.7f, 0.0f, 1.0f}, {0.45f, 1.0f, 0.45f, 1.0f},
    };
    return Colours[Slot >= 0 && Slot < 6 ? Slot : 1];
}

void ZvkTurnOffWeaponLight(hv::World* World)
{
    ZvkSetWeaponLight(World, {}, {0.0f, 0.0f, 0.0f, 1.0f}, 0.0);
}
