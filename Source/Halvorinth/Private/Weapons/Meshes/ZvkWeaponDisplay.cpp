#include "Game/Weapons/Public/ZvkWeaponDisplay.h"

#include "Game/Weapons/Public/ZvkGhostSleeve.h"

namespace
{
// The record of a component's slot, const or not as the list is.
template <class Records>
auto FindRecord(Records& Slots, const hv::MeshComponent* Component, int32_t Slot) -> decltype(&Slots.front())
{
    for (auto& Record : Slots)
        if (Record.Component.Get() == Component && static_cast<int32_t>(Record.SlotIndex) == Slot)
            return &Record;
    return nullptr;
}
}

void UZvkWeaponDisplay::ApplyMist(hv::MeshComponent* Component)
{
    if (!Component || !Component->IsRegistered())
        return;
    // A material that does not load now may load on a later call.
    if (!Mist)
        Mist = hv::LoadAsset<hv::MaterialInterface>(MistMaterialPath);
    if (!Mist)
        return;
    // A see-through mesh drawn in its own triangle order shows its far
    // side over its near side wherever the far triangles come later.
    if (auto* Static = dynamic_cast<hv::StaticMeshComponent*>(Component); Static && !Static->bSortTriangles)
    {
        Static->bSortTriangles = true;
        SortedMeshes.emplace_back(Static);
    }
    for (int32_t Slot = 0; Slot < Component->GetNumMaterials(); ++Slot)
    {
        const std::shared_ptr<hv::MaterialInterface> Current = Component->GetMaterial(Slot);
        if (!Current || ZvkIsGhostSleeveMaterial(Current.get()))
            continue;
        FZvkFadedSlot* Record = FindRecord(Slots, Component, Slot);
        if (Record && Current == Mist)
            continue;
        if (!Record)
            Record = &Slots.emplace_back(FZvkFadedSlot{Component, nullptr, static_cast<uint32_t>(Slot)});
        Record->SavedMaterial = Current;
        Component->SetMaterial(Slot, Mist);
    }
}

std::shared_ptr<hv::MaterialInterface> UZvkWeaponDisplay::GetUnderlyingMaterial(const hv::MeshComponent* Component, int32_t Slot) const
{
    if (!Component)
        return nullptr;
    std::shared_ptr<hv::MaterialInterface> Current = Component->GetMaterial(Slot);
    const FZvkFadedSlot* Record = FindRecord(Slots, Component, Slot);
    if (Record && Mist && Current == Mist)
        return Record->SavedMaterial;
    return Current;
}

void UZvkWeaponDisplay::ClearMist()
{
    for (const FZvkFadedSlot& Record : Slots)
    {
        hv::MeshComponent* Component = Record.Component.Get();
        if (!Component || Component->IsBeingDestroyed())
            continue;
        const int32_t Slot = static_cast<int32_t>(Record.SlotIndex);
        // A slot something else changed meanwhile keeps that change.
        if (Slot < Component->GetNumMaterials() && Component->GetMaterial(Slot) == Mist)
            Component->SetMaterial(Slot, Record.SavedMaterial);
    }
    Slots.clear();
    for (const hv::Handle<hv::StaticMeshComponent>& Sorted : SortedMeshes)
        if (hv::StaticMeshComponent* Static = Sorted.Get())
            Static->bSortTriangles = false;
    SortedMeshes.clear();
}
