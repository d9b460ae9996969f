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
// Tests: every lookup answers from Rows (row 0 the default) while this
// lives, for characters the compiled roster lacks (one that glows).
class FZvkScopedCharacterRoster
{
public:
    explicit FZvkScopedCharacterRoster(std::span<const FZvkCharacterInfo> Rows);
    ~FZvkScopedCharacterRoster();
    FZvkScopedCharacterRoster(const FZvkScopedCharacterRoster&) = delete;
    FZvkScopedCharacterRoster& operator=(const FZvkScopedCharacterRoster&) = delete;

private:
    std::span<const FZvkCharacterInfo> Saved;
};
// ASCII letter case ignored; row 0 when nothing matches.
const FZvkCharacterInfo& ZvkFindCharacter(std::string_view Id);
std::string ZvkCharacterMeshPath(std::string_view Id);
// The relay character always has its built-in body; others need their mesh's package.
bool ZvkCharacterMeshExists(std::string_view Id);
