#pragma once

#include "Game/Profile/Public/ZvkWeaponPosition.h"
#include "Game/Weapons/Viewmodel/ZvkViewmodelSway.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

class AZvkRacerFigure;
class UZvkQ3Runtime;
#include <optional>
#include <string>

// The weapon of the racer the pawn watches, as its state line or demo frame
// carries it.
struct FZvkWatchedWeapon
{
    static constexpr uint32_t OnGroundFlag = 0x1;
    static constexpr uint32_t WeaponHiddenFlag = 0x10;

    int32_t Weapon = 0;
    int32_t GunIndex = -2;
    int32_t ShotCounter = -1;
    int32_t FireState = 0;
    hv::Vector3 Velocity;
    uint32_t Flags = 0;
    // The state line's own flags as the racer sent them (0 from a demo).
    uint32_t RacerFlags = 0;
    float ReloadLeftMs = 0.0f;
    float ReloadTotalMs = 0.0f;
};

// The Quake III look is active, and its runtime holds the weapons (the
// BFG among them), as a view frame tells them.
struct FZvkQuakeLookState
{
    bool bQuakeLookActive = false;
    bool bQuakeWeaponsLoaded = false;
};

// What of a view frame keeps the gun's view away even where the gun itself
// could show: the shot camera, noclip, a weapon tool's preview.
struct FZvkGunViewBlocks
{
    bool bShotCamera = false;
    bool bNoclip = false;
    int32_t PreviewKind = -1;
};

// What the first-person weapon reads of the pawn in one frame.
struct FZvkWeaponViewFrame
{
    // Begun play with a camera, a level and its collision world.
    bool bReady = false;
    bool bFrontEndOpen = false;
    bool bCourseEditor = false;
    bool bShotCamera = false;
    bool bThirdPerson = false;
    bool bNoclip = false;
    // Spectating a racer or playing a demo.
    bool bWatching = false;
    bool bDemoPlaying = false;
    // The playing demo's rate as it shows, and whether it stands paused.
    float DemoRate = 1.0f;
    bool bDemoPaused = false;
    // The followed racer; empty for the free camera.
    std::string FollowTarget;
    bool bDemoThirdPerson = false;
    std::optional<FZvkWatchedWeapon> Watched;
    float ZoomBlend = 0.0f;

    bool bShowGun = true;
    bool bTranslucentGun = false;
    FZvkWeaponPositions Positions;

    // The own movement weapon (0 when none is armed), gun and its state.
    int32_t MovementWeapon = 0;
    int32_t GunIndex = -2;
    bool bHasGunModel = false;
    float ReloadLeftMs = 0.0f;
    float ReloadTotalMs = 0.0f;
    double HorizontalSpeed = 0.0;
    bool bOnGround = false;
    // The movement library reports slick ground under the player.
    bool bSlick = false;
    // The player's own view bob, which the trial models sway by.
    FZvkSwayBob Bob;

    // The weapon-position preview's forced kind, -1 none.
    int32_t PreviewKind = -1;
    bool bPreviewFiring = false;

    // The Quake arsenal replaces the catalogue guns and no Quake III
    // weapons are there to show for them.
    bool bQuakeArsenalWithoutAssets = true;
    // The player's own figure in third person, and whether it shows now.
    AZvkRacerFigure* OwnFigure = nullptr;
    bool bOwnFigureShown = false;
    bool bOwnFigureHoldsWeapon = false;
    bool bQuakeLookActive = false;
    // The Quake III weapons runtime while the look is active, else none.
    UZvkQ3Runtime* QuakeRuntime = nullptr;
    float FieldOfView = 90.0f;
    // The player's sound volume (the snd scale).
    float SoundVolume = 1.0f;
    // The player holds fire.
    bool bFireHeld = false;
    // The gun is the weapon in view and its trigger is the player's: shown
    // in place of a movement weapon, no menu, editor, noclip, shot camera,
    // preview or gun pose in the way.
    bool bGunViewActive = false;
    // Force Jump's flag 8 holds the gun's trigger back.
    bool bForceJumpHeld = false;
    bool bQuakeWeaponsLoaded = false;
    double WorldScale = 1.0;
    // Seconds of world time, for the glow's pulse.
    double WorldTime = 0.0;
};
