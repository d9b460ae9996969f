#pragma once

#include "Platform/Public/World/ZvkComponents.h"

#include <string>
#include <string_view>
#include <vector>

namespace hv
{
// A static mesh whose material slots carry names, as a mesh asset names the
// materials of its sections ("Body", "Sleeve", ...).
class NamedSlotMeshComponent : public StaticMeshComponent
{
    HV_CLASS(NamedSlotMeshComponent, StaticMeshComponent)

public:
    void SetMaterialSlotName(int32_t Slot, std::string Name);
    const std::vector<std::string>& GetMaterialSlotNames() const { return SlotNames; }

private:
    std::vector<std::string> SlotNames;
};

// The mesh's slot of that name; -1 when it names none (a mesh without slot
// names names none).
int32_t GetMaterialSlotIndex(const MeshComponent& Mesh, std::string_view Name);
}
