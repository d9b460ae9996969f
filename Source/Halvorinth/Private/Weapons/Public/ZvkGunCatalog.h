#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <string>
#include <string_view>

// One hand gun: its names, the built-in model kind that shows it, its sounds
// and the tuning that shapes how a shot looks, sounds and kicks.
struct FZvkGunInfo
{
    const char* Id;
    const char* Name;
    const char* ShortName;
    int32_t ModelKind;
    const char* FireSound;
    const char* ReadySound;
    float FireVolume;
    float FirePitch;
    float KickPerShot;
    float KickMax;
    float ViewKickPitch;
    float ViewKickBack;
    float SideKickStep;
    float KickRecovery;
    float FlashScale;
    float FlashTime;
    float SpreadDegrees;
    float TracerWidth;
    float ImpactSize;
    float CasingLength;
    float CasingRadius;
    float CasingNeck;
};

// Gun indexes beside the rows 0..7.
inline constexpr int32_t ZvkNoGunIndex = -2;
inline constexpr int32_t ZvkGunNotFound = -1;

int32_t ZvkGunCount();
// The row at the index clamped to 0..7: callers that must tell "no gun"
// apart test the index first.
const FZvkGunInfo& ZvkGunInfoAt(int32_t Index);
// The accent colour (linear) of the gun's model kind; the index is clamped to a row.
hv::LinearColor ZvkGunAccentColor(int32_t Index);
// "none" gives -2, an exact id its row, anything else -1.
int32_t ZvkGunIndexFromId(std::string_view Id);
// The service pistol's row, which stands for Quake III's gauntlet; found
// when the program is built, as figures ask for it at every frame.
int32_t ZvkServicePistolIndex();
// A console argument: an id or short name in any letter case, a gun number
// 1..8, or none/off.
int32_t ZvkGunIndexFromArg(std::string_view Arg);
// The row of the movement library's first gun.
int32_t ZvkDefaultGunIndex();
std::string ZvkGunListText();
