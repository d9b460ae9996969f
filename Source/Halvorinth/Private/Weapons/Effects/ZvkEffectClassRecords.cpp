/*
 * Describes the weapon effect classes and the faded slot struct to the class registry, through
 * constants at file scope that each carry a callback for a package builder.
 */
#include "Game/Weapons/Public/ZvkPlasmaEffects.h"
#include "Game/Weapons/Public/ZvkRocketProjectileEffects.h"
#include "Game/Weapons/Public/ZvkWeaponDisplay.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"

// Returns the shared description of the struct; its fields are filled in by the display's record
// below.
const hv::StructInfo* FZvkFadedSlot::StaticStruct()
{
    return &hv::StructStorage<FZvkFadedSlot>::Get();
}

// The weapon classes, each handed over in the record of the header that
// declares it. The effects are rebuilt every session, so they are never
// saved.
namespace
{
constexpr const char* Package = "/Script/Halvorinth";
// For the two effect components; the display takes the transient flag alone.
constexpr uint32_t UnsavedComponent = hv::ClassTransient | hv::ClassDefaultToInstanced;

const hv::CompiledInRecord GPlasmaEffectsRecord(1, Package, [](hv::PackageBuilder& Builder) {
    Builder.Class<UZvkPlasmaEffects>("ZvkPlasmaEffects").Flags(UnsavedComponent);
});
const hv::CompiledInRecord GRocketProjectileEffectsRecord(5, Package, [](hv::PackageBuilder& Builder) {
    Builder.Class<UZvkRocketProjectileEffects>("ZvkRocketProjectileEffects").Flags(UnsavedComponent);
});
const hv::CompiledInRecord GWeaponDisplayRecord(7, Package, [](hv::PackageBuilder& Builder) {
    constexpr hv::MemberAccess Private = hv::MemberAccess::Private;
    // The registered names differ from the C++ ones: "Glass" reads GetMist and "Original" is
    // SavedMaterial, so a search for the member name alone misses these strings.
    Builder.Class<UZvkWeaponDisplay>("ZvkWeaponDisplay")
        .Flags(hv::ClassTransient)
        .ReadOnlyProperty("Glass", [](const UZvkWeaponDisplay& Display) { return Display.GetMist(); }, hv::PropertyNone, Private)
        .ReadOnlyProperty("Slots", [](const UZvkWeaponDisplay& Display) { return Display.GetSlots(); }, hv::PropertyNone, Private);
    Builder.Struct<FZvkFadedSlot>("ZvkFadedSlot").Property("Mesh", &FZvkFadedSlot::Component).Property("Original", &FZvkFadedSlot::SavedMaterial);
});
}
