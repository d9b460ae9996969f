#pragma once

#include "Platform/Public/World/ZvkComponents.h"

#include <memory>
#include <vector>

// One material slot of a weapon mesh under the mist, with the material it
// had before.
struct FZvkFadedSlot
{
    static const hv::StructInfo* StaticStruct();
    hv::Handle<hv::MeshComponent> Component;
    std::shared_ptr<hv::MaterialInterface> SavedMaterial;
    uint32_t SlotIndex = 0;
};

// The viewmodel mist: puts a see-through material on every slot of a weapon
// mesh and gives the real materials back when cleared.
class UZvkWeaponDisplay : public hv::Object
{
    HV_CLASS(UZvkWeaponDisplay, hv::Object)

public:
    static constexpr const char* MistMaterialPath = "/Game/Materials/Weapons/Viewmodel/M_WeaponMist.M_WeaponMist";

    void ApplyMist(hv::MeshComponent* Component);
    void ClearMist();
    // The slot's material as it would show without the mist, so that
    // parameter changes reach the real material while the mist is on.
    std::shared_ptr<hv::MaterialInterface> GetUnderlyingMaterial(const hv::MeshComponent* Component, int32_t Slot) const;

    size_t GetMistSlotCount() const { return Slots.size(); }
    const std::shared_ptr<hv::MaterialInterface>& GetMist() const { return Mist; }
    const std::vector<FZvkFadedSlot>& GetSlots() const { return Slots; }

    // The static meshes whose triangle sorting the mist switched on.
    const std::vector<hv::Handle<hv::StaticMeshComponent>>& GetSortedMeshes() const { return SortedMeshes; }

private:
    std::shared_ptr<hv::MaterialInterface> Mist;
    std::vector<FZvkFadedSlot> Slots;
    std::vector<hv::Handle<hv::StaticMeshComponent>> SortedMeshes;
};
