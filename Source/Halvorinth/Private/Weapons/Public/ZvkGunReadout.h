#pragma once

#include <cstdint>
#include <string>

// What the HUD shows of the held catalogue gun: the rounds left of its
// magazine, its short name and its reload, at the readout's opacity.
struct FZvkGunReadout
{
    bool bVisible = false;
    float Opacity = 0.0f;
    int32_t Rounds = 0;
    int32_t MagazineSize = 0;
    std::string ShortName;
    bool bReloading = false;
    float ReloadProgress = 0.0f;
};
