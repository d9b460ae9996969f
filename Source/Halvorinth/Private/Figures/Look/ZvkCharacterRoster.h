#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The characters a racer can appear as, compiled into the game. Row 0 is
// the default: every lookup that finds nothing answers it.
struct FZvkCharacterInfo
{
    const char* Id;
    const char* DisplayName;
    // Shown under the portrait by the character picker when the mesh is present.
    const char* Description;
    // Folder and asset stem of the skeletal mesh under /Game/Characters.
    const char* NativeFolder;
    // Settable suit surfaces: bit 0 fabric, bit 1 armor, bit 2 visor.
    uint8_t MaterialColors;
    uint8_t bGlows;
};

std::span<const FZvkCharacterInfo> ZvkGetCharacterRoster();
// ASCII letter case ignored; row 0 when nothing matches.
const FZvkCharacterInfo& ZvkFindCharacter(std::string_view Id);
std::string ZvkCharacterMeshPath(std::string_view Id);
// The relay character always has its built-in body; others need their mesh's package.
bool ZvkCharacterMeshExists(std::string_view Id);
