#pragma once

#include "Game/Quake3/Public/ZvkPk3Archives.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FZvkPreferences;

// Kinds of optional skin packs: the six weapons and the landing marker.
enum class EZvkQ3SkinKind : uint8_t
{
    Gauntlet = 0,
    Machinegun = 1,
    Marker = 2,
    Rocket = 3,
    Grenade = 4,
    Plasma = 5,
    Bfg = 6,
};

// The six weapon kinds in the order every loop visits them.
inline constexpr EZvkQ3SkinKind ZvkQ3WeaponSkinKinds[] = {EZvkQ3SkinKind::Gauntlet, EZvkQ3SkinKind::Machinegun, EZvkQ3SkinKind::Rocket,
                                                          EZvkQ3SkinKind::Grenade,  EZvkQ3SkinKind::Plasma,     EZvkQ3SkinKind::Bfg};

struct FZvkQ3Skin
{
    std::string Id;
    std::string Name;
    std::string Credit;
    EZvkQ3SkinKind Kind = EZvkQ3SkinKind::Gauntlet;
    std::vector<std::string> Files;
    std::vector<int64_t> FileSizes;
};

inline constexpr int64_t ZvkSkinsJsonLimit = 0x400000;

// skins.json, format "halvorinth-q3-skins-1". On failure the entries read
// so far stay in the list; the loader empties it.
bool ZvkParseSkinsJson(std::string_view Text, std::vector<FZvkQ3Skin>& OutSkins, std::string& OutError);
// The catalogue of a Q3Skins folder; empty on any failure.
std::vector<FZvkQ3Skin> ZvkLoadSkinCatalogFrom(const std::string& SkinsFolder);
// Q3Skins in the project's content folder.
std::string ZvkSkinsFolder();
std::vector<FZvkQ3Skin> ZvkLoadSkinCatalog();
// Read once, on first use, and kept until the process ends.
const std::vector<FZvkQ3Skin>& ZvkSkinCatalog();

const FZvkQ3Skin* ZvkFindSkin(const std::vector<FZvkQ3Skin>& Catalog, std::string_view Id, EZvkQ3SkinKind Kind);
std::vector<FZvkQ3Skin> ZvkListSkinsOfKind(const std::vector<FZvkQ3Skin>& Catalog, EZvkQ3SkinKind Kind);
// The catalogue entries the player chose, weapon kinds in their order.
std::vector<FZvkQ3Skin> ZvkChosenSkins(const std::vector<FZvkQ3Skin>& Catalog, const FZvkPreferences& Preferences);
// The Quake III weapon slot of a weapon kind; -1 for the marker.
int32_t ZvkQ3SlotForSkinKind(EZvkQ3SkinKind Kind);
std::optional<EZvkQ3SkinKind> ZvkSkinKindFromName(std::string_view Name);

// Lays the skin's files over the archive set as loose members.
bool ZvkMountSkinFrom(FZvkPk3Archives& Archives, const std::string& SkinsFolder, const FZvkQ3Skin& Skin, std::string& OutError);
bool ZvkMountSkin(FZvkPk3Archives& Archives, const FZvkQ3Skin& Skin, std::string& OutError);
