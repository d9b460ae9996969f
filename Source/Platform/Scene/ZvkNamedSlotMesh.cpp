/*
 * Keeps material slot names by slot index and finds a slot by its name.
 */
#include "Platform/Scene/ZvkNamedSlotMesh.h"

namespace hv
{
void NamedSlotMeshComponent::SetMaterialSlotName(int32_t Slot, std::string Name)
{
    if (Slot < 0)
        return;
    // Naming slot 2 on an empty list grows it to three, leaving slots 0 and 1 with empty names.
    if (SlotNames.size() <= static_cast<size_t>(Slot))
        SlotNames.resize(static_cast<size_t>(Slot) + 1);
    SlotNames[static_cast<size_t>(Slot)] = std::move(Name);
}

// An empty name is refused up front, since it would match unnamed slots. When two slots share a
// name, the lower one is returned.
int32_t GetMaterialSlotIndex(const MeshComponent& Mesh, std::string_view Name)
{
    const auto* Named = dynamic_cast<const NamedSlotMeshComponent*>(&Mesh);
    if (!Named || Name.empty())
        return -1;
    const std::vector<std::string>& Names = Named->GetMaterialSlotNames();
    for (size_t Slot = 0; Slot < Names.size(); ++Slot)
        if (Names[Slot] == Name)
            return static_cast<int32_t>(Slot);
    return -1;
}
}
