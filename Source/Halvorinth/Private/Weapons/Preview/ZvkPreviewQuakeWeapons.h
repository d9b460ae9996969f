#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <memory>
#include <string>

struct FZvkPreferences;
class UZvkQ3Runtime;

// The weapon position preview's own Quake III weapons: a runtime of its
// own for the folder and skins the page's preferences choose, mounted on
// the first complete set of files and made again only when the folder or
// a skin changes, apart from the game's own.
class FZvkPreviewQuakeWeapons
{
public:
    FZvkPreviewQuakeWeapons();
    ~FZvkPreviewQuakeWeapons();
    FZvkPreviewQuakeWeapons(const FZvkPreviewQuakeWeapons&) = delete;
    FZvkPreviewQuakeWeapons& operator=(const FZvkPreviewQuakeWeapons&) = delete;

    // The runtime for the preferences; null while no complete set mounts.
    UZvkQ3Runtime* Find(const FZvkPreferences& Preferences);
    UZvkQ3Runtime* Get() const;
    // The slot's arena weapon held at rest, as the race holds it: its hand
    // model's weapon tag at frame 0 (none without the model), no sway,
    // bob, recoil or landing dip, at the field of view and world scale.
    hv::Transform PoseAtRest(int32_t Slot, float FieldOfView, float WorldScale) const;

private:
    std::unique_ptr<UZvkQ3Runtime> Runtime;
    std::string Key;
};
