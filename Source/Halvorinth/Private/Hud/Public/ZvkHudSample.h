#pragma once

#include "Game/Hud/Public/ZvkHudFonts.h"
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Platform/Public/World/ZvkCanvas.h"

#include <memory>

// A still sample of the race HUD for settings that show what the
// preferences look like: the same panels the race draws, fed made-up
// readings instead of a pawn's.
struct FZvkHudSampleReadings
{
    float Speed = 1284.0f;
    float RunSeconds = 18.426f;
    // Shown only where the preferences turn them on.
    float StartSpeed = 412.4f;
    // Bit i holds movement key i (Forward, Left, Back, Right).
    uint32_t KeysHeld = 0b1001u;
    // The held catalogue gun's magazine, four fifths full.
    int32_t Rounds = 24;
    int32_t MagazineSize = 30;
    // Builds whose arsenal is Quake III's alone have no magazine to show.
    bool bCatalogueGuns = !ZvkQuakeArsenalOnly();
};

// The jump speeds the sample shows when they are on, oldest first.
inline constexpr float ZvkHudSampleJumpSpeeds[] = {398.0f, 521.0f, 611.0f, 693.0f, 768.0f, 836.0f, 829.0f, 905.0f};

// Draws the timer, the speedometer with its start and jump speeds, the
// crosshair and the movement keys as the race HUD does for these
// preferences, then the held gun's outline (showGun, a gun), its ammo
// readout (a gun, catalogue guns) and the strafe helper's sample, onto the
// whole canvas. A canvas without a text measurer is
// given the running renderer's, when there is one.
void ZvkDrawHudSample(hv::Canvas& Target, const FZvkHudFonts& Fonts, const FZvkPreferences& Prefs, const std::shared_ptr<hv::Texture>& Arrow,
                      const FZvkHudSampleReadings& Readings = {});

// The movement-key arrow the race HUD draws; null when it is missing.
std::shared_ptr<hv::Texture> ZvkLoadMovementArrow();
