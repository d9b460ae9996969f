/*
 * Hides the sleeve of a weapon mesh by putting a fully faded instance of the ghost material on its
 * "Sleeve" slot. The instance is recognised later by its name alone, so the naming and the check
 * must agree on the base name and the numeric suffix.
 */
#include "Game/Weapons/Public/ZvkGhostSleeve.h"

#include "Platform/Scene/ZvkNamedSlotMesh.h"

#include <atomic>
#include <string>
#include <string_view>

namespace
{
constexpr const char* GhostMaterial = "/Game/Materials/Ghosts/M_ReplayGhost.M_ReplayGhost";
constexpr std::string_view HiddenSleeveName = "LivewireSleeveHidden";

// The atomic counter gives each instance its own suffix, _0, _1 and so on, even when calls come
// from several threads.
std::string UniqueSleeveName()
{
    static std::atomic<uint64_t> Made{0};
    return std::string(HiddenSleeveName) + "_" + std::to_string(Made.fetch_add(1));
}
}

bool ZvkIsGhostSleeveMaterial(const hv::MaterialInterface* Material)
{
    if (!Material)
        return false;
    std::string_view Name = Material->GetName();
    // Cuts one numeric suffix: "LivewireSleeveHidden_17" compares as "LivewireSleeveHidden".
    if (const size_t Cut = Name.find_last_of('_'); Cut != std::string_view::npos && Cut + 1 < Name.size() &&
                                                     Name.find_first_not_of("0123456789", Cut + 1) == std::string_view::npos)
        Name = Name.substr(0, Cut);
    return Name == HiddenSleeveName;
}

int32_t ZvkApplyGhostSleeveMaterial(hv::MeshComponent* Mesh)
{
    if (!Mesh)
        return -1;
    const int32_t Slot = hv::GetMaterialSlotIndex(*Mesh, "Sleeve");
    if (Slot < 0)
        return -1;
    // A sleeve hidden earlier keeps its instance, so repeated calls create nothing new.
    if (ZvkIsGhostSleeveMaterial(Mesh->GetMaterial(Slot).get()))
        return Slot;
    std::shared_ptr<hv::MaterialInterface> Ghost = hv::LoadAsset<hv::MaterialInterface>(GhostMaterial);
    if (!Ghost)
        return -1;
    std::shared_ptr<hv::MaterialInstanceDynamic> Hidden = hv::MaterialInstanceDynamic::Create(Ghost, Mesh, UniqueSleeveName());
    Hidden->SetScalarParameterValue("Fade", 0.0f);
    Mesh->SetMaterial(Slot, Hidden);
    return Slot;
}
