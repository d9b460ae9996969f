#include "Game/Quake3/Public/ZvkOriginalMirrors.h"
#include "Game/Quake3/Public/ZvkQ3Effects.h"
#include "Game/Quake3/Public/ZvkQ3ShadowComponent.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"

// The Quake III presentation classes, each handed over in the record of the
// header that declares it. The effects are rebuilt every session, so they
// are never saved; the mirrors belong to a placed map and are.
namespace
{
constexpr const char* Package = "/Script/Halvorinth";
constexpr uint32_t UnsavedComponent = hv::ClassTransient | hv::ClassDefaultToInstanced;

const hv::CompiledInRecord GQ3EffectsRecord(2, Package, [](hv::PackageBuilder& Builder) {
    Builder.Class<UZvkQ3Effects>("ZvkQ3Effects").Flags(UnsavedComponent);
});
const hv::CompiledInRecord GQ3ShadowRecord(4, Package, [](hv::PackageBuilder& Builder) {
    Builder.Class<UZvkQ3ShadowComponent>("ZvkQ3ShadowComponent").Flags(UnsavedComponent);
});
const hv::CompiledInRecord GOriginalMirrorsRecord(20, Package, [](hv::PackageBuilder& Builder) {
    Builder.Class<UZvkOriginalMirrors>("ZvkOriginalMirrors").Flags(hv::ClassDefaultToInstanced);
});
}
