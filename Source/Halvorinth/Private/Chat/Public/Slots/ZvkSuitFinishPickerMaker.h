#pragma once

#include "Game/Profile/Public/ZvkSurfaceColors.h"
#include "Platform/Ui/Core/ZvkUiAttribute.h"

#include <cstdint>
#include <functional>
#include <memory>

struct FZvkPreferences;
namespace hv
{
class Widget;
}

// What the host lends the suit finish picker. The picker stores nothing of
// its own: it reads Colors, reports new colours, and writes presets into
// the lent preferences (none hides the presets).
struct FZvkSuitFinishPickerArgs
{
    hv::Attribute<FZvkSurfaceColors> Colors{FZvkSurfaceColors{}};
    // The character's settable surfaces: bit 0 fabric, bit 1 armor, bit 2 visor.
    hv::Attribute<int32_t> SurfaceMask{7};
    FZvkPreferences* Preferences = nullptr;
    std::function<void(const FZvkSurfaceColors&)> OnColorsChanged;
    std::function<void()> OnPresetsChanged;
};

// The suit finish picker, tagged "SuitFinishPicker".
std::shared_ptr<hv::Widget> ZvkMakeSuitFinishPicker(FZvkSuitFinishPickerArgs Arguments);
