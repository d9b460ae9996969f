/*
 * Lists the textures and material instances the runtime still holds, and registers the runtime
 * class so that the object system sees that list as one transient, read-only property.
 */
#include "Game/Quake3/Public/ZvkQ3Runtime.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/World/ZvkAssets.h"

// The list is built anew on each call and lends raw pointers; ownership stays with the runtime's
// three containers.
std::vector<hv::Object*> UZvkQ3Runtime::GetRetainedAssets() const
{
    std::vector<hv::Object*> Assets;
    for (const auto& [Path, Texture] : Textures)
        Assets.push_back(Texture.get());
    for (const auto& [Shader, Instances] : Materials)
        for (const auto& Instance : Instances)
            Assets.push_back(Instance.get());
    for (const auto& Instance : Retained)
        Assets.push_back(Instance.get());
    return Assets;
}

namespace
{
// The runtime is rebuilt from the player's Quake III files every session,
// so it is never saved.
const hv::CompiledInRecord GQ3RuntimeRecord(3, "/Script/Halvorinth", [](hv::PackageBuilder& Builder) {
    Builder.Class<UZvkQ3Runtime>("ZvkQ3Runtime")
        .Flags(hv::ClassTransient)
        .ReadOnlyProperty("Retained", [](const UZvkQ3Runtime& Runtime) { return Runtime.GetRetainedAssets(); }, hv::Transient,
                          hv::MemberAccess::Private);
});
}
